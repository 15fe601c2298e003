#include "engine/platform/file_sync.hpp"

namespace engine {

void PersistDataFiles() {}

}  // namespace engine
