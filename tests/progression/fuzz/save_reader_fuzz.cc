// libFuzzer target for the save stream reader (built by scripts/fuzz-save, not by CMake: the
// .cc name keeps it out of the test program). Beyond not crashing, hanging or leaking, what
// the reader accepts must be writable, and writing is stable: write(read(write(g))) ==
// write(g).

#include <cstddef>
#include <cstdint>
#include <span>

#include "progression/save/graph_json.hpp"
#include "progression/save/nrbf_reader.hpp"
#include "progression/save/nrbf_writer.hpp"
#include "progression/save/record_graph.hpp"

using namespace progression::save;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto graph = ReadStream(std::span<const std::uint8_t>(data, size));
    if (!graph.Ok()) {
        if (graph.error.empty()) __builtin_trap();
        return 0;
    }
    (void)MenuFromGraph(*graph.value);
    (void)GameplayFromGraph(*graph.value);
    (void)GraphToJson(*graph.value)
        .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    auto written = WriteStream(*graph.value);
    auto reread = ReadStream(written);
    if (!reread.Ok()) {
        // Our own stream may be shorter than the input (trailing bytes, long names written
        // once), so only the size budget may refuse it.
        if (reread.error.find("larger than a stream of this size") == std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    if (WriteStream(*reread.value) != written) __builtin_trap();
    return 0;
}
