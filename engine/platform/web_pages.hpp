#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Opens a web address in the player's browser. The platform provides one as a runtime
/// service (Runtime::Provide<WebPages>); without one, the game's links do nothing.
class WebPages {
  public:
    virtual ~WebPages() = default;
    /// Asks the platform to show `url`. Only http and https addresses are opened (see
    /// IsWebAddress); anything else is refused and logged. Returns whether it was handed on.
    virtual bool Open(const std::string& url) = 0;
};

/// Whether `url` is an http:// or https:// address without spaces or control characters:
/// the only kind the game's links may hand to the platform, so a settings file cannot make
/// it start a program or open a local file.
bool IsWebAddress(std::string_view url);

}  // namespace engine
