#include "progression/save/save_pair.hpp"

#include <cstdio>
#include <system_error>

#include "engine/storage/atomic_file.hpp"
#include "progression/save/record_codec.hpp"
#include "progression/save/save_file.hpp"

namespace progression::save {
namespace {

namespace fs = std::filesystem;

// Enough free names for any number of damaged files a player could collect.
constexpr int kMaxKeptAside = 100;

// The steps of a commit after its journal is durable; each writes whole bytes, so doing
// them again after a cut-off run is harmless. The backups go first: once a new .dat file
// is in place, the pair it replaced is already kept.
bool ApplyJournal(const SavePaths& paths, const JournalFiles& files, std::string* error) {
    const std::pair<fs::path, const std::optional<Bytes>*> steps[] = {
        {SaveFile::BackupPath(paths.menu), &files.menuBackup},
        {SaveFile::BackupPath(paths.gameplay), &files.gameplayBackup},
        {paths.menu, &files.menu},
        {paths.gameplay, &files.gameplay}};
    for (const auto& [target, bytes] : steps) {
        if (!*bytes) continue;
        if (!engine::WriteFileAtomically(target, **bytes, engine::KeepBackup::No, error)) {
            return false;
        }
    }
    std::error_code ec;
    fs::remove(paths.journal, ec);
    if (ec) {
        if (error) *error = "cannot remove " + paths.journal.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The bytes of a save file when it exists and reads as a good one of its kind.
template <class ReadFile>
std::optional<Bytes> GoodBytes(const fs::path& path, ReadFile read, std::string& problem) {
    auto file = read(path);
    if (!file.record) {
        if (file.exists) problem = file.error;
        return std::nullopt;
    }
    return engine::ReadWholeFile(path, kMaxSaveFileBytes);
}

// A file that exists but cannot be read is moved out of the way before anything is written
// under its name; false (and `error`) when it cannot be.
bool ClearUnreadable(const fs::path& path, const std::string& problem, std::string* error) {
    if (problem.empty()) return true;
    if (KeepAside(path)) return true;
    if (error)
        *error = path.string() + " cannot be read and cannot be kept aside; not written over";
    return false;
}

}  // namespace

SavePaths SavePaths::In(const fs::path& dataDir) {
    return {dataDir / "DataMenu.dat", dataDir / "DataGameplay.dat", dataDir / "DataSave.journal"};
}

std::optional<fs::path> KeepAside(const fs::path& file) {
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) return std::nullopt;
    for (int n = 0; n < kMaxKeptAside; ++n) {
        fs::path aside = file;
        aside += n == 0 ? std::string(".unreadable") : ".unreadable" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (std::rename(file.c_str(), aside.c_str()) != 0) return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

bool CommitPair(const SavePaths& paths, const PairCommit& commit, std::string* error) {
    // The pair now in place becomes the backup pair only when both of its files are good:
    // a damaged file must never push out the last good backup, and backups are only ever
    // replaced two at a time.
    std::string menuProblem;
    std::string gameplayProblem;
    auto oldMenu = GoodBytes(paths.menu, &SaveFile::ReadMenuFile, menuProblem);
    auto oldGameplay = GoodBytes(paths.gameplay, &SaveFile::ReadGameplayFile, gameplayProblem);
    if (!ClearUnreadable(paths.menu, menuProblem, error) ||
        !ClearUnreadable(paths.gameplay, gameplayProblem, error)) {
        return false;
    }
    const bool pairIsGood = oldMenu && oldGameplay;
    JournalFiles files;
    if (pairIsGood) {
        files.menuBackup = oldMenu;
        files.gameplayBackup = oldGameplay;
    }
    files.menu = commit.menu ? commit.menu : oldMenu;  // a wallet-only save keeps the weapons
    files.gameplay = commit.gameplay;
    if (!engine::WriteFileAtomically(paths.journal, EncodeJournal(files), engine::KeepBackup::No,
                                     error)) {
        return false;
    }
    return ApplyJournal(paths, files, error);
}

PairRead ReadPair(const SavePaths& paths) {
    PairRead out;
    // A commit cut off by a kill: finish it, so the pair below is the new one. Should that
    // fail, the journal's own records are the save (they are the newer pair).
    std::optional<progression::DataToSaveMenu> journalMenu;
    std::optional<progression::DataToSaveGameplay> journalGameplay;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(paths.journal, ec))) {
        auto bytes = engine::ReadWholeFile(paths.journal, kMaxJournalBytes);
        auto files = bytes ? DecodeJournal(*bytes) : std::nullopt;
        std::string error;
        if (!files) {
            auto aside = KeepAside(paths.journal);
            out.problems.push_back(paths.journal.filename().string() +
                                   ": not a whole save journal; left unused" +
                                   (aside ? ", kept as " + aside->string() : std::string()));
        } else if (!ApplyJournal(paths, *files, &error)) {
            out.problems.push_back("The last save could not be finished: " + error);
            if (files->menu) journalMenu = SaveFile::DecodeMenuFile(*files->menu, "journal").record;
            if (files->gameplay) {
                journalGameplay = SaveFile::DecodeGameplayFile(*files->gameplay, "journal").record;
            }
        }
    }

    auto menu = SaveFile::ReadMenuFile(paths.menu);
    auto gameplay = SaveFile::ReadGameplayFile(paths.gameplay);
    const fs::path menuBackupPath = SaveFile::BackupPath(paths.menu);
    const fs::path gameplayBackupPath = SaveFile::BackupPath(paths.gameplay);
    auto menuBackup = SaveFile::ReadMenuFile(menuBackupPath);
    auto gameplayBackup = SaveFile::ReadGameplayFile(gameplayBackupPath);
    // Unusable: damaged, or gone while a good backup is there (which no save of ours leaves).
    const bool menuUnusable = menu.exists ? !menu.record : menuBackup.record.has_value();
    const bool gameplayUnusable =
        gameplay.exists ? !gameplay.record : gameplayBackup.record.has_value();

    auto report = [&out](const fs::path& path, const auto& read, const std::string& restored) {
        std::string line = path.filename().string() + " ";
        line += read.exists ? "cannot be read (" + read.error + ")" : std::string("is missing");
        if (read.exists) {
            auto aside = KeepAside(path);
            line += aside ? "; kept as " + aside->string() : "; left where it is";
        }
        out.problems.push_back(line + "; " + restored);
    };

    if (!menuUnusable && !gameplayUnusable) {
        out.menu = std::move(menu.record);
        out.gameplay = std::move(gameplay.record);
    } else if (menuBackup.record && gameplayBackup.record) {
        // The backups were saved together: both are taken, never one beside a newer file.
        const std::string restored = "progress restored from " +
                                     menuBackupPath.filename().string() + " and " +
                                     gameplayBackupPath.filename().string();
        if (menuUnusable) report(paths.menu, menu, restored);
        if (gameplayUnusable) report(paths.gameplay, gameplay, restored);
        out.menu = std::move(menuBackup.record);
        out.gameplay = std::move(gameplayBackup.record);
        out.restore = Restore::FromBackup;
    } else {
        // No whole backup pair: each file on its own, from itself or else from its backup.
        auto pick = [&](const fs::path& path, auto& main, auto& backup, bool unusable, auto& into) {
            if (!unusable) {
                into = std::move(main.record);
                return;
            }
            if (backup.record) {
                report(path, main, "progress restored from its backup");
                into = std::move(backup.record);
                if (out.restore == Restore::None) out.restore = Restore::FromBackup;
                return;
            }
            report(path, main,
                   "no good backup either" +
                       (backup.exists ? " (" + backup.error + ")" : std::string()) +
                       "; its progress could not be restored");
            out.restore = Restore::Lost;
        };
        pick(paths.menu, menu, menuBackup, menuUnusable, out.menu);
        pick(paths.gameplay, gameplay, gameplayBackup, gameplayUnusable, out.gameplay);
    }
    if (journalMenu) out.menu = std::move(journalMenu);
    if (journalGameplay) out.gameplay = std::move(journalGameplay);
    // What was restored becomes the current pair at once, so that the next read finds it
    // without help (and a later save does not push the backups out).
    if (out.restore == Restore::FromBackup && out.menu && out.gameplay) {
        std::string error;
        if (!CommitPair(paths, {EncodeMenu(*out.menu), EncodeGameplay(*out.gameplay)}, &error)) {
            out.problems.push_back("The restored progress could not be saved yet: " + error);
        }
    }
    return out;
}

}  // namespace progression::save
