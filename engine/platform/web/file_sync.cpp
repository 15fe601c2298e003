#include "engine/platform/file_sync.hpp"

#include <emscripten.h>

namespace engine {

// The page (engine/platform/web/page/tenthwave.js) mounts the data directory and owns the
// copy to IndexedDB: one copy at a time, and a write during a copy asks for one more after it.
EM_JS(void, TwPersistDataFiles, (), {
    if (Module.twPersistData) Module.twPersistData();
});

void PersistDataFiles() {
    TwPersistDataFiles();
}

}  // namespace engine
