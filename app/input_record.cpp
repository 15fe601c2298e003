/*
 * Lays out recorded input as JSON with a line for each event, then replaces the target file with
 * that text in one step. The engine's serialiser supplies the values; only the outer layout is
 * built by hand.
 */
#include "app/input_record.hpp"

#include <cstdint>
#include <span>

#include "engine/storage/atomic_file.hpp"

namespace app {

std::string InputRecordText(const InputRecord& record) {
    const nlohmann::json doc =
        engine::InputScript::ToJson(record.events, record.seed, record.frameTimes);
    std::string text = "{\"seed\": " + std::to_string(record.seed) + ", \"events\": [";
    const nlohmann::json& list = doc["events"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The separator goes before each event, so no comma follows the last. Without events the
        // list closes as "[]" on the same line.
        text += i == 0 ? "\n  " : ",\n  ";
        text += list[i].dump();
    }
    text += list.empty() ? "]" : "\n]";
    if (doc.contains("frameTimes")) text += ",\n\"frameTimes\": " + doc["frameTimes"].dump();
    return text + "}\n";
}

bool WriteInputRecord(const std::filesystem::path& file, const InputRecord& record,
                      std::string* error) {
    const std::string text = InputRecordText(record);
    // The span only points into `text`, which must therefore live until the write returns.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size());
    return engine::WriteFileAtomically(file, bytes, engine::KeepBackup::No, error);
}

}  // namespace app
