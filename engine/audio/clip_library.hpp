#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/clip_source.hpp"
#include "engine/audio/pcm_clip.hpp"

namespace engine {

/// A clip of the library with where it came from.
struct LibraryClip {
    std::string name;                    ///< file name without ".json" ("Jump")
    AudioBus bus = AudioBus::Effects;    ///< Effects for sounds/, Music for music/
    std::filesystem::path file;          ///< the parameter file
    std::shared_ptr<ClipSource> source;  ///< its samples, synthesized on first use
};

/// The game's sounds and music by name: "Jump" comes from <assets>/sounds/Jump.json, a track
/// from <assets>/music/<name>.json. A file is read and checked when its name is first loaded
/// (so a bad file is a load error of the scene that names it), but synthesized only when a
/// device first needs its samples, and then once: files with the same parameters share one
/// clip, and clips are kept for the life of the library, across scenes.
class ClipLibrary {
  public:
    explicit ClipLibrary(std::filesystem::path assetsDir);

    /// The clip named `name`, read if not yet loaded. Throws LoadError when the name is not a
    /// plain file name, has no file in either folder, or its file is bad.
    const LibraryClip& Load(std::string_view name);
    /// Loads every file of both folders (throwing for the first bad one); returns how many.
    std::size_t LoadAll();
    /// The clip's id on `device` (registered there on first use). Throws as Load does.
    ClipId Register(AudioDevice& device, std::string_view name);
    /// Names of every parameter file of both folders, sorted (sounds first, then music).
    std::vector<std::string> AvailableNames() const;
    /// Every clip loaded so far, by name.
    const std::map<std::string, LibraryClip, std::less<>>& Loaded() const { return clips_; }
    /// How many different clips (by parameters) were synthesized so far.
    std::size_t SynthesizedCount() const;

  private:
    std::filesystem::path assetsDir_;
    std::map<std::string, LibraryClip, std::less<>> clips_;
    // By bus and parameters (the file's JSON without its comment, keys in order).
    std::map<std::string, std::shared_ptr<ClipSource>, std::less<>> byParameters_;
};

/// The clip a parameter file describes: a sound effect when `bus` is Effects, a music track
/// when it is Music. Throws LoadError naming the file (and the field) when it is bad.
PcmClip SynthesizeFile(const std::filesystem::path& file, AudioBus bus);

}  // namespace engine
