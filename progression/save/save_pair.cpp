#include "progression/save/save_pair.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

#include "engine/storage/atomic_file.hpp"
#include "progression/save/record_codec.hpp"
#include "progression/save/save_file.hpp"

namespace progression::save {
namespace {

namespace fs = std::filesystem;

constexpr char kJournalMagic[] = "TWSAVEJ1";
constexpr std::size_t kMagicBytes = sizeof(kJournalMagic) - 1;
constexpr std::size_t kJournalEntries = 4;
// Four files of the largest size a save may have, and the framing.
constexpr std::size_t kMaxJournalBytes = kJournalEntries * (kMaxSaveFileBytes + 5) + 64;
// Enough free names for any number of damaged files a player could collect.
constexpr int kMaxKeptAside = 100;

std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutEntry(Bytes& out, const std::optional<Bytes>& entry) {
    out.push_back(entry ? 1 : 0);
    if (!entry) return;
    PutU32(out, static_cast<std::uint32_t>(entry->size()));
    out.insert(out.end(), entry->begin(), entry->end());
}

// The four entries of a journal in the order written; none for a journal that is not whole.
std::optional<std::array<std::optional<Bytes>, kJournalEntries>> DecodeJournal(const Bytes& bytes) {
    if (bytes.size() < kMagicBytes + 8 ||
        !std::equal(kJournalMagic, kJournalMagic + kMagicBytes, bytes.begin())) {
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - 8;
    std::uint64_t stored = 0;
    for (int i = 0; i < 8; ++i) stored |= std::uint64_t(bytes[body + i]) << (8 * i);
    if (Fnv1a({bytes.data(), body}) != stored) return std::nullopt;
    std::array<std::optional<Bytes>, kJournalEntries> entries;
    std::size_t at = kMagicBytes;
    for (auto& entry : entries) {
        if (at >= body) return std::nullopt;
        const std::uint8_t present = bytes[at++];
        if (present > 1) return std::nullopt;
        if (!present) continue;
        if (body - at < 4) return std::nullopt;
        std::uint32_t size = 0;
        for (int i = 0; i < 4; ++i) size |= std::uint32_t(bytes[at + i]) << (8 * i);
        at += 4;
        if (size > kMaxSaveFileBytes || body - at < size) return std::nullopt;
        entry = Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    if (at != body) return std::nullopt;
    return entries;
}

// The steps of a commit after its journal is durable; each writes whole bytes, so doing
// them again after a cut-off run is harmless. The backups go first: once a new .dat file
// is in place, the pair it replaced is already kept.
bool ApplyJournal(const SavePaths& paths,
                  const std::array<std::optional<Bytes>, kJournalEntries>& entries,
                  std::string* error) {
    const fs::path targets[kJournalEntries] = {SaveFile::BackupPath(paths.menu),
                                               SaveFile::BackupPath(paths.gameplay), paths.menu,
                                               paths.gameplay};
    for (std::size_t i = 0; i < kJournalEntries; ++i) {
        if (!entries[i]) continue;
        if (!engine::WriteFileAtomically(targets[i], *entries[i], engine::KeepBackup::No, error)) {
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

Bytes EncodeJournal(const std::optional<Bytes>& menuBackup,
                    const std::optional<Bytes>& gameplayBackup, const PairCommit& commit) {
    Bytes out(kJournalMagic, kJournalMagic + kMagicBytes);
    PutEntry(out, menuBackup);
    PutEntry(out, gameplayBackup);
    PutEntry(out, commit.menu);
    PutEntry(out, commit.gameplay);
    const std::uint64_t hash = Fnv1a(out);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(hash >> (8 * i)));
    return out;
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
    PairCommit whole = commit;
    if (!whole.menu) whole.menu = oldMenu;  // a wallet-only save keeps the weapons on disk
    const Bytes journal = EncodeJournal(pairIsGood ? oldMenu : std::nullopt,
                                        pairIsGood ? oldGameplay : std::nullopt, whole);
    if (!engine::WriteFileAtomically(paths.journal, journal, engine::KeepBackup::No, error)) {
        return false;
    }
    return ApplyJournal(paths, *DecodeJournal(journal), error);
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
        auto entries = bytes ? DecodeJournal(*bytes) : std::nullopt;
        std::string error;
        if (!entries) {
            auto aside = KeepAside(paths.journal);
            out.problems.push_back(paths.journal.filename().string() +
                                   ": not a whole save journal; left unused" +
                                   (aside ? ", kept as " + aside->string() : std::string()));
        } else if (!ApplyJournal(paths, *entries, &error)) {
            out.problems.push_back("The last save could not be finished: " + error);
            if ((*entries)[2]) {
                journalMenu = SaveFile::DecodeMenuFile(*(*entries)[2], "journal").record;
            }
            journalGameplay = SaveFile::DecodeGameplayFile(*(*entries)[3], "journal").record;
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
