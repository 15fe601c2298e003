#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/pcm_clip.hpp"

namespace engine {

/// A clip of the library with where it came from.
struct LibraryClip {
    std::string name;                    ///< file name without ".json" ("Jump")
    AudioBus bus = AudioBus::Effects;    ///< Effects for sounds/, Music for music/
    std::filesystem::path file;          ///< the parameter file
    std::shared_ptr<const PcmClip> pcm;  ///< the synthesized clip
};

/// The game's sounds and music by name: "Jump" is synthesized from <assets>/sounds/Jump.json,
/// a track from <assets>/music/<name>.json. Each file is synthesized once, on first use (or
/// all at once by LoadAll), and kept for the life of the library, across scenes.
class ClipLibrary {
  public:
    explicit ClipLibrary(std::filesystem::path assetsDir);

    /// The clip named `name`, synthesized if not yet loaded. Throws LoadError when the name
    /// is not a plain file name, has no file in either folder, or its file is bad.
    const LibraryClip& Load(std::string_view name);
    /// Loads every file of both folders (throwing for the first bad one); returns how many.
    std::size_t LoadAll();
    /// The clip's id on `device` (registered there on first use). Throws as Load does.
    ClipId Register(AudioDevice& device, std::string_view name);
    /// Names of every parameter file of both folders, sorted (sounds first, then music).
    std::vector<std::string> AvailableNames() const;
    /// Every clip loaded so far, by name.
    const std::map<std::string, LibraryClip, std::less<>>& Loaded() const { return clips_; }

  private:
    std::filesystem::path assetsDir_;
    std::map<std::string, LibraryClip, std::less<>> clips_;
};

/// The clip a parameter file describes: a sound effect when `bus` is Effects, a music track
/// when it is Music. Throws LoadError naming the file (and the field) when it is bad.
PcmClip SynthesizeFile(const std::filesystem::path& file, AudioBus bus);

}  // namespace engine
