#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "progression/save/save_journal.hpp"
#include "progression/save/saved_records.hpp"

namespace progression::save {

/// The two save files are one save: the menu file (weapon progress) and the gameplay file
/// (the wallet) are always written together, as one commit, so that a purchase never shows
/// in one file and not in the other, even when the program is killed half-way.
///
/// How a commit is made durable (the .dat files themselves keep their format, so other tools
/// still read them): the commit is first written whole to a small journal,
/// "DataSave.journal" beside the saves (save_journal.hpp), flushed and renamed into place. It
/// holds the new bytes of both files and the backup pair. Only then are the files written,
/// each atomically: first "DataMenu.dat.bak" and "DataGameplay.dat.bak" (the pair that was
/// current before, when both of its files were good), then the two .dat files; then the
/// journal is removed. A journal found at the next read belongs to a commit that may have
/// been cut off: it is rolled forward (every step writes whole bytes from the journal, so
/// doing it again is harmless), so the pair read is always the old pair or the new one.
struct SavePaths {
    std::filesystem::path menu;
    std::filesystem::path gameplay;
    std::filesystem::path journal;

    static SavePaths In(const std::filesystem::path& dataDir);
};

/// What one commit writes. `menu` empty: the menu file stays as it is on disk.
struct PairCommit {
    std::optional<Bytes> menu;
    Bytes gameplay;
};

/// Writes `commit` as one save; false with `error` set when it could not be made durable
/// (the journal, when written, is rolled forward at the next read). A save file that exists
/// but cannot be read is first kept aside (see KeepAside), never written over.
bool CommitPair(const SavePaths& paths, const PairCommit& commit, std::string* error = nullptr);

/// How the last read came by its records.
enum class Restore {
    None,        ///< the files themselves (or a fresh game)
    FromBackup,  ///< a file could not be read, and the backups gave its progress back
    Lost,        ///< a file could not be read, and no good backup was there for it
};

/// The records of the two files, read as one save.
struct PairRead {
    std::optional<progression::DataToSaveMenu> menu;          ///< none: no file to read
    std::optional<progression::DataToSaveGameplay> gameplay;  ///< likewise
    Restore restore = Restore::None;
    std::vector<std::string> problems;  ///< one line per file that could not be read
};

/// Reads the pair: a pending journal is rolled forward first. Then the files themselves
/// when neither is damaged; else both backups when both are good (they were saved together);
/// else each file on its own, from itself or its backup. Every save file that exists but
/// cannot be read is kept aside, and a line in `problems` names it and says why.
PairRead ReadPair(const SavePaths& paths);

/// Moves a file that cannot be read out of the way, to the first free
/// "<file>.unreadable", "<file>.unreadable1", ...; the path it now has, or none (nothing
/// was moved) when no name is free or it cannot be renamed. Only regular files and links
/// are moved: anything else is left where it is.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);

}  // namespace progression::save
