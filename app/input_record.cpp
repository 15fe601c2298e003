#include "app/input_record.hpp"

#include <cstdint>
#include <span>

#include "engine/storage/atomic_file.hpp"

namespace app {

std::string InputRecordText(const std::vector<engine::ScriptEvent>& events, std::uint64_t seed) {
    const nlohmann::json doc = engine::InputScript::ToJson(events, seed);
    std::string text = "{\"seed\": " + std::to_string(seed) + ", \"events\": [";
    const nlohmann::json& list = doc["events"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        text += i == 0 ? "\n  " : ",\n  ";
        text += list[i].dump();
    }
    text += list.empty() ? "]}\n" : "\n]}\n";
    return text;
}

bool WriteInputRecord(const std::filesystem::path& file,
                      const std::vector<engine::ScriptEvent>& events, std::uint64_t seed,
                      std::string* error) {
    const std::string text = InputRecordText(events, seed);
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size());
    return engine::WriteFileAtomically(file, bytes, engine::KeepBackup::No, error);
}

}  // namespace app
