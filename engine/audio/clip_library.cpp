/*
 * Turns JSON parameter files under the assets folder into playable clips. Load finds a file by
 * name, parses it at once and wraps the parameters in a source that synthesizes later; Register
 * hands that source to a device. One cache is keyed by name and another by parameters, so
 * differently named files with equal parameters share one source.
 */
#include "engine/audio/clip_library.hpp"

#include <algorithm>
#include <system_error>

#include "engine/audio/json_fields.hpp"
#include "engine/audio/music_track.hpp"
#include "engine/audio/sound_params.hpp"
#include "engine/audio/sound_synthesizer.hpp"
#include "engine/data/load_error.hpp"
#include "engine/storage/atomic_file.hpp"

namespace engine {
namespace {

// Parameter files are a few kilobytes; anything bigger is not one.
constexpr std::size_t kMaxFileBytes = 1u << 20;

// Without dots or slashes, a name joined to a folder stays directly inside it.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// A folder that cannot be opened gives an empty list, since its error is taken and not thrown.
// Sorting is needed because directory order is unspecified.
std::vector<std::string> NamesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".json" && IsPlainName(entry.path().stem().string())) {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadParameterFile(const std::filesystem::path& file) {
    const auto bytes = ReadWholeFile(file, kMaxFileBytes);
    if (!bytes) ThrowAudioDataError(file.string(), "", "cannot be read (missing, or over 1 MiB)");
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

// What decides the samples: the bus and the parameters, however the file spaces them.
std::string ParametersKey(std::string_view text, std::string_view label, AudioBus bus) {
    // Dumping the parsed JSON drops spacing and sorts object keys, so {"b": 1, "a": 2} becomes
    // {"a":2,"b":1}. Numbers keep their kind: 1 and 1.0 give different keys.
    nlohmann::json root = ParseAudioJson(text, label);
    if (root.is_object()) root.erase("comment");
    return (bus == AudioBus::Music ? "music " : "sound ") + root.dump();
}

}  // namespace

// Renders straight away on each call, using neither cache of ClipLibrary.
PcmClip SynthesizeFile(const std::filesystem::path& file, AudioBus bus) {
    const std::string label = file.string();
    const std::string text = ReadParameterFile(file);
    if (bus == AudioBus::Music) return RenderMusicTrack(ParseMusicTrack(text, label));
    return SynthesizeSound(ParseSoundParams(text, label));
}

ClipLibrary::ClipLibrary(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

const LibraryClip& ClipLibrary::Load(std::string_view name) {
    if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (!IsPlainName(name)) {
        throw LoadError("sound clip name '" + std::string(name) +
                        "' is not a plain name (letters, digits, '_' and '-')");
    }
    const std::string fileName = std::string(name) + ".json";
    LibraryClip clip;
    clip.name = std::string(name);
    clip.file = assetsDir_ / "sounds" / fileName;
    std::error_code error;
    // Sounds are looked up first, so a name present in both folders gives the sound. A failed
    // check counts as absent, because this overload then returns false.
    if (!std::filesystem::exists(clip.file, error)) {
        clip.file = assetsDir_ / "music" / fileName;
        clip.bus = AudioBus::Music;
        if (!std::filesystem::exists(clip.file, error)) {
            throw LoadError("sound clip '" + clip.name + "': no " + fileName + " in " +
                            (assetsDir_ / "sounds").string() + " or " +
                            (assetsDir_ / "music").string());
        }
    }
    // Parsed now, for the load errors and the length; synthesized when first played.
    const std::string label = clip.file.string();
    const std::string text = ReadParameterFile(clip.file);
    std::shared_ptr<ClipSource> source;
    if (clip.bus == AudioBus::Music) {
        MusicTrack track = ParseMusicTrack(text, label);
        // Counted in its own statement because the lambda below moves the track away, and the
        // evaluation order of arguments is unspecified.
        const std::size_t count = TrackSampleCount(track);
        source = std::make_shared<ClipSource>(
            count, [track = std::move(track)] { return RenderMusicTrack(track); });
    } else {
        SoundParams params = ParseSoundParams(text, label);
        const std::size_t count = SoundSampleCount(params);
        source = std::make_shared<ClipSource>(
            count, [params = std::move(params)] { return SynthesizeSound(params); });
    }
    // A second file with the same parameters plays the first one's clip.
    clip.source = byParameters_.emplace(ParametersKey(text, label, clip.bus), std::move(source))
                      .first->second;
    // Reached only when parsing succeeded, so a file that failed is read again at the next Load.
    return clips_.emplace(clip.name, std::move(clip)).first->second;
}

// Counts distinct parameter sets, so two names sharing one synthesized source add 1, not 2.
std::size_t ClipLibrary::SynthesizedCount() const {
    return static_cast<std::size_t>(
        std::count_if(byParameters_.begin(), byParameters_.end(),
                      [](const auto& entry) { return entry.second->Synthesized(); }));
}

std::size_t ClipLibrary::LoadAll() {
    const std::vector<std::string> names = AvailableNames();
    // The first file that fails throws and ends the loop; clips loaded before it stay cached.
    for (const std::string& name : names) Load(name);
    return names.size();
}

ClipId ClipLibrary::Register(AudioDevice& device, std::string_view name) {
    const LibraryClip& clip = Load(name);
    return device.RegisterClip(clip.name, clip.source, clip.bus);
}

std::vector<std::string> ClipLibrary::AvailableNames() const {
    std::vector<std::string> names = NamesIn(assetsDir_ / "sounds");
    // With sounds holding b and music holding a and b, the result is b, a: sorted within each
    // folder, not overall, and listing a shared name once, as Load resolves it.
    for (std::string& name : NamesIn(assetsDir_ / "music")) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

}  // namespace engine
