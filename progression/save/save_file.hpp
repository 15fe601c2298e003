#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progression/save/saved_records.hpp"

namespace progression::save {

/// Save files are a few kilobytes; anything much larger is not one of ours.
inline constexpr std::size_t kMaxSaveFileBytes = 4u << 20;

/// Which file a record was read from.
enum class SaveSource {
    None,    ///< nothing was read
    Main,    ///< the file itself
    Backup,  ///< "<file>.bak", because the file itself was missing or could not be read
};

/// The outcome of reading a save file.
template <class Record>
struct SaveRead {
    std::optional<Record> record;          ///< set when the file or its backup was read
    SaveSource source = SaveSource::None;  ///< which one was read
    bool missing = false;                  ///< neither exists (a fresh game; not an error)
    std::string error;                     ///< why neither could be read, when they exist
};

/// The outcome of reading one file, without its backup.
template <class Record>
struct FileRead {
    std::optional<Record> record;  ///< set when the file was read
    bool exists = false;           ///< something is there under the name
    std::string error;             ///< why it could not be read, when it exists
};

/// Reading and writing the two save files. A write never leaves a half-written file: the new
/// stream goes to a temporary file beside the old one, is flushed, and is renamed over it, and
/// the previous good file is kept as "<file>.bak". A read falls back to the .bak when the file
/// itself cannot be read.
class SaveFile {
  public:
    /// "<path>.bak".
    static std::filesystem::path BackupPath(const std::filesystem::path& path);

    /// Writes a menu file; false with `error` set when it could not be written (the old file
    /// is then untouched).
    static bool Write(const std::filesystem::path& path, const progression::DataToSaveMenu& menu,
                      std::string* error = nullptr);
    /// Writes a gameplay file; as above.
    static bool Write(const std::filesystem::path& path,
                      const progression::DataToSaveGameplay& gameplay,
                      std::string* error = nullptr);

    /// Writes the bytes of a menu file already encoded (EncodeMenu), by the same rules as
    /// Write; the save writer's thread does this part of a save.
    static bool WriteMenuBytes(const std::filesystem::path& path,
                               const std::vector<std::uint8_t>& bytes,
                               std::string* error = nullptr);
    /// The same for a gameplay file (EncodeGameplay).
    static bool WriteGameplayBytes(const std::filesystem::path& path,
                                   const std::vector<std::uint8_t>& bytes,
                                   std::string* error = nullptr);

    /// Reads one menu file, its backup not looked at. A record holding a value the game could
    /// not have written (record_bounds.hpp) counts as a file that cannot be read.
    static FileRead<progression::DataToSaveMenu> ReadMenuFile(const std::filesystem::path& path);
    /// The same for a gameplay file.
    static FileRead<progression::DataToSaveGameplay> ReadGameplayFile(
        const std::filesystem::path& path);
    /// A menu record from bytes, checked as a read file is; the error names `name`.
    static FileRead<progression::DataToSaveMenu> DecodeMenuFile(std::span<const std::uint8_t> bytes,
                                                                const std::string& name);
    /// The same for a gameplay record.
    static FileRead<progression::DataToSaveGameplay> DecodeGameplayFile(
        std::span<const std::uint8_t> bytes, const std::string& name);

    /// Reads a menu file, or its backup.
    static SaveRead<progression::DataToSaveMenu> ReadMenu(const std::filesystem::path& path);
    /// Reads a gameplay file, or its backup.
    static SaveRead<progression::DataToSaveGameplay> ReadGameplay(
        const std::filesystem::path& path);
};

}  // namespace progression::save
