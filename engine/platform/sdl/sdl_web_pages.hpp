#pragma once

#include <string>

#include "engine/platform/web_pages.hpp"

namespace engine {

/// Opens web addresses with SDL_OpenURL (the desktop's own handler; no shell is involved).
class SdlWebPages final : public WebPages {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace engine
