/*
 * Ignores the constructor's flag, so true and false behave alike here.
 */
#include "engine/platform/library_chatter.hpp"

namespace engine {

QuietLibraryChatter::QuietLibraryChatter(bool /*quiet*/) {}

QuietLibraryChatter::~QuietLibraryChatter() = default;

}  // namespace engine
