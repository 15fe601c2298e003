#pragma once

namespace engine {

/// Called after a file in the data directory was written. On the desktop the write is
/// already on disk and this does nothing; in the browser the data directory is a copy in
/// memory of the page's persistent storage (IndexedDB), and this starts copying it back, so
/// a save survives a closed tab or a reload.
void PersistDataFiles();

}  // namespace engine
