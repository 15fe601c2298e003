/*
 * Hands a web address to SDL only after IsWebAddress accepts it; a refusal or an SDL error is
 * logged and returned as false.
 */
#include "engine/platform/sdl/sdl_web_pages.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"

namespace engine {

bool SdlWebPages::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Warn("Refused to open '" + url + "': not a web address");
        return false;
    }
    Log("Open web page " + url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Warn("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
