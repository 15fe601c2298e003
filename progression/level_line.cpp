#include "progression/level_line.hpp"

namespace game {
namespace {

// "LEVEL" in the Latin letters the Georgian face turns into Georgian script.
constexpr const char* kGeorgianLevelWord = "done :";

}  // namespace

std::string LevelLine(bool english, int level) {
    std::string text = english ? "LEVEL :" : kGeorgianLevelWord;
    if (level != kNoWeaponLevel) text += " " + std::to_string(level);
    return text;
}

}  // namespace game
