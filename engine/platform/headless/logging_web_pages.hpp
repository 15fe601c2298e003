#pragma once

#include <string>
#include <vector>

#include "engine/platform/web_pages.hpp"

namespace engine {

/// Headless runs and tests: addresses are logged ("Open web page <url>") and kept, never
/// opened.
class LoggingWebPages final : public WebPages {
  public:
    bool Open(const std::string& url) override;
    /// Every address handed on, in order.
    const std::vector<std::string>& Opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
