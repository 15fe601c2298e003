/*
 * Chains two steps in each direction: a record becomes an object graph and then bytes, or bytes
 * become a graph that is then checked against the expected record. No state survives a call.
 */
#include "progression/save/record_codec.hpp"

#include "progression/save/nrbf_reader.hpp"
#include "progression/save/nrbf_writer.hpp"
#include "progression/save/record_graph.hpp"

namespace progression::save {

std::vector<std::uint8_t> EncodeMenu(const progression::DataToSaveMenu& menu) {
    return WriteStream(MenuToGraph(menu));
}

std::vector<std::uint8_t> EncodeGameplay(const progression::DataToSaveGameplay& gameplay) {
    return WriteStream(GameplayToGraph(gameplay));
}

Result<progression::DataToSaveMenu> DecodeMenu(std::span<const std::uint8_t> bytes) {
    auto graph = ReadStream(bytes);
    // A stream error is passed on unchanged, before any mapping; a wrong kind of record fails in
    // the next step.
    if (!graph.value) return Result<progression::DataToSaveMenu>::Fail(graph.error);
    return MenuFromGraph(*graph.value);
}

Result<progression::DataToSaveGameplay> DecodeGameplay(std::span<const std::uint8_t> bytes) {
    auto graph = ReadStream(bytes);
    if (!graph.value) return Result<progression::DataToSaveGameplay>::Fail(graph.error);
    return GameplayFromGraph(*graph.value);
}

}  // namespace progression::save
