/*
 * Reads and writes menu and gameplay save files through one set of templates that take the record
 * type and its decoder. Bytes from a main file, a backup or memory all pass through DecodeChecked,
 * which decodes them and then refuses out-of-range values. Writing depends on reading: the file in
 * place is read first, and the outcome decides whether it may become the backup. No state is kept
 * between calls.
 */
#include "progression/save/save_file.hpp"

#include <system_error>

#include "engine/storage/atomic_file.hpp"
#include "progression/save/record_bounds.hpp"
#include "progression/save/record_codec.hpp"

namespace progression::save {
namespace {

template <class Record>
using Decoder = Result<Record> (*)(std::span<const std::uint8_t>);

// A record from a file's bytes, refused when it holds a value the game could not write.
template <class Record>
Result<Record> DecodeChecked(std::span<const std::uint8_t> bytes, Decoder<Record> decode,
                             const std::string& name) {
    auto record = decode(bytes);
    if (!record.Ok()) return Result<Record>::Fail(name + ": " + record.error);
    // Record selects the ImplausibleValue overload. The check dereferences the value, so a failed
    // decode has to return before this.
    if (std::string why = ImplausibleValue(*record.value); !why.empty()) {
        return Result<Record>::Fail(name + ": holds a value no save has: " + why);
    }
    return record;
}

// A missing file comes out with exists false and an empty error, which lets a caller tell it from
// a damaged one; the "missing" text from ReadOne is dropped here.
template <class Record>
FileRead<Record> ToFileRead(Result<Record> result, bool exists) {
    FileRead<Record> read;
    read.exists = exists;
    read.record = std::move(result.value);
    if (!read.record && exists) read.error = std::move(result.error);
    return read;
}

// One file: its record, or why not; `exists` tells a missing file from a bad one.
template <class Record>
Result<Record> ReadOne(const std::filesystem::path& path, Decoder<Record> decode, bool& exists) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone is not taken for a
    // missing file.
    exists = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    if (!exists) return Result<Record>::Fail(path.filename().string() + ": missing");
    auto bytes = engine::ReadWholeFile(path, kMaxSaveFileBytes);
    if (!bytes) {
        return Result<Record>::Fail(path.filename().string() + ": cannot be read (or larger than " +
                                    std::to_string(kMaxSaveFileBytes) + " bytes)");
    }
    return DecodeChecked(*bytes, decode, path.filename().string());
}

template <class Record>
SaveRead<Record> ReadWithBackup(const std::filesystem::path& path, Decoder<Record> decode) {
    SaveRead<Record> result;
    bool mainExists = false;
    bool backupExists = false;
    auto main = ReadOne(path, decode, mainExists);
    if (main.Ok()) {
        result.record = std::move(main.value);
        result.source = SaveSource::Main;
        return result;
    }
    // The backup is opened only after the main file has failed. With the main file missing and the
    // backup damaged, result.missing stays false and the error joins both reasons, as in
    // "DataMenu.dat: missing; DataMenu.dat.bak: ...".
    auto backup = ReadOne(SaveFile::BackupPath(path), decode, backupExists);
    if (backup.Ok()) {
        result.record = std::move(backup.value);
        result.source = SaveSource::Backup;
        return result;
    }
    result.missing = !mainExists && !backupExists;
    if (!result.missing) result.error = main.error + "; " + backup.error;
    return result;
}

template <class Record>
bool WriteRecord(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                 Decoder<Record> decode, std::string* error) {
    // The file about to be replaced becomes the backup only if it is a good save itself;
    // otherwise a damaged file would push out the last good one.
    bool exists = false;
    // A missing file fails ReadOne too, so a first write asks for no backup. The decoder must fit
    // the kind of file at path, or a good file there would fail to decode and not be kept.
    bool currentIsGood = ReadOne(path, decode, exists).Ok();
    auto keep = currentIsGood ? engine::KeepBackup::Yes : engine::KeepBackup::No;
    return engine::WriteFileAtomically(path, bytes, keep, error);
}

}  // namespace

std::filesystem::path SaveFile::BackupPath(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    // += extends the name itself, so DataMenu.dat becomes DataMenu.dat.bak in the same directory;
    // /= would name a child of it instead.
    backup += ".bak";
    return backup;
}

bool SaveFile::Write(const std::filesystem::path& path, const progression::DataToSaveMenu& menu,
                     std::string* error) {
    return WriteRecord<progression::DataToSaveMenu>(path, EncodeMenu(menu), &DecodeMenu, error);
}

bool SaveFile::Write(const std::filesystem::path& path,
                     const progression::DataToSaveGameplay& gameplay, std::string* error) {
    return WriteRecord<progression::DataToSaveGameplay>(path, EncodeGameplay(gameplay),
                                                        &DecodeGameplay, error);
}

bool SaveFile::WriteMenuBytes(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& bytes, std::string* error) {
    // DecodeMenu is applied only to the file being replaced. The new bytes are written as given,
    // so the caller must pass a whole encoded menu.
    return WriteRecord<progression::DataToSaveMenu>(path, bytes, &DecodeMenu, error);
}

bool SaveFile::WriteGameplayBytes(const std::filesystem::path& path,
                                  const std::vector<std::uint8_t>& bytes, std::string* error) {
    return WriteRecord<progression::DataToSaveGameplay>(path, bytes, &DecodeGameplay, error);
}

FileRead<progression::DataToSaveMenu> SaveFile::ReadMenuFile(const std::filesystem::path& path) {
    bool exists = false;
    // ReadOne sets exists through a reference, so it needs its own statement: nested in the
    // ToFileRead call, exists could be copied before it was set.
    auto result = ReadOne<progression::DataToSaveMenu>(path, &DecodeMenu, exists);
    return ToFileRead(std::move(result), exists);
}

FileRead<progression::DataToSaveGameplay> SaveFile::ReadGameplayFile(
    const std::filesystem::path& path) {
    bool exists = false;
    auto result = ReadOne<progression::DataToSaveGameplay>(path, &DecodeGameplay, exists);
    return ToFileRead(std::move(result), exists);
}

FileRead<progression::DataToSaveMenu> SaveFile::DecodeMenuFile(std::span<const std::uint8_t> bytes,
                                                               const std::string& name) {
    // Passing true marks the bytes as present, so ToFileRead keeps the error when decoding fails.
    return ToFileRead(DecodeChecked<progression::DataToSaveMenu>(bytes, &DecodeMenu, name), true);
}

FileRead<progression::DataToSaveGameplay> SaveFile::DecodeGameplayFile(
    std::span<const std::uint8_t> bytes, const std::string& name) {
    return ToFileRead(DecodeChecked<progression::DataToSaveGameplay>(bytes, &DecodeGameplay, name),
                      true);
}

SaveRead<progression::DataToSaveMenu> SaveFile::ReadMenu(const std::filesystem::path& path) {
    return ReadWithBackup<progression::DataToSaveMenu>(path, &DecodeMenu);
}

SaveRead<progression::DataToSaveGameplay> SaveFile::ReadGameplay(
    const std::filesystem::path& path) {
    return ReadWithBackup<progression::DataToSaveGameplay>(path, &DecodeGameplay);
}

}  // namespace progression::save
