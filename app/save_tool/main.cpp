// tenthwave-save: looks into save files and writes them again.
//   dump FILE         the file's object graph as JSON
//   check FILE        whether FILE is a valid menu or gameplay save
//   rewrite IN OUT    reads a menu or gameplay save and writes it again with our writer
// A file that cannot be read gives one line on stderr and exit status 1; bad usage gives 2.

#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/atomic_file.hpp"
#include "progression/save/graph_json.hpp"
#include "progression/save/nrbf_reader.hpp"
#include "progression/save/record_graph.hpp"
#include "progression/save/save_file.hpp"

namespace {

using progression::save::Graph;

constexpr const char* kUsage = "usage: tenthwave-save dump FILE | check FILE | rewrite IN OUT\n";

int Fail(const std::string& file, const std::string& why) {
    std::cerr << "tenthwave-save: " << file << ": " << why << "\n";
    return 1;
}

std::string Number(float v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// The graph of a file, or the reason there is none.
progression::save::Result<Graph> ReadGraph(const std::string& file) {
    auto bytes = engine::ReadWholeFile(file);
    if (!bytes) return progression::save::Result<Graph>::Fail("cannot read the file");
    return progression::save::ReadStream(*bytes);
}

using AnySave = std::variant<progression::DataToSaveMenu, progression::DataToSaveGameplay>;

// A menu or gameplay record, told apart by the root's class.
progression::save::Result<AnySave> ReadSave(const Graph& graph) {
    using R = progression::save::Result<AnySave>;
    const auto& root = *graph.Root();
    std::string rootClass =
        root.kind == progression::save::ObjectKind::Class
            ? root.classInfo->name
            : (root.kind == progression::save::ObjectKind::Array ? "an array" : "a string");
    if (rootClass == "DataToSaveGameplay") {
        auto record = progression::save::GameplayFromGraph(graph);
        return record.value ? R::Ok(*record.value) : R::Fail(record.error);
    }
    if (rootClass == "DataToSaveMenu") {
        auto record = progression::save::MenuFromGraph(graph);
        return record.value ? R::Ok(std::move(*record.value)) : R::Fail(record.error);
    }
    return R::Fail("not a menu or gameplay save: the root is " + rootClass);
}

std::string Describe(const AnySave& save) {
    if (const auto* menu = std::get_if<progression::DataToSaveMenu>(&save)) {
        return "valid menu save: " + std::to_string(menu->shopGunsData.size()) + " light rows, " +
               std::to_string(menu->heavyShopGunsData.size()) + " heavy rows, wallet record " +
               Number(menu->scoreMenuData.khinkali) + " khinkali and " +
               Number(menu->scoreMenuData.coin) + " coins";
    }
    const auto& totals = std::get<progression::DataToSaveGameplay>(save).playerScoreData;
    return "valid gameplay save: " + Number(totals.khinkali) + " khinkali and " +
           Number(totals.coin) + " coins";
}

int Dump(const std::string& file) {
    auto graph = ReadGraph(file);
    if (!graph.value) return Fail(file, graph.error);
    progression::save::WriteGraphJson(*graph.value, std::cout);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "tenthwave-save: cannot write the dump\n";
        return 1;
    }
    return 0;
}

int Check(const std::string& file) {
    auto graph = ReadGraph(file);
    if (!graph.value) return Fail(file, graph.error);
    auto save = ReadSave(*graph.value);
    if (!save.value) return Fail(file, save.error);
    std::cout << file << ": " << Describe(*save.value) << "\n";
    return 0;
}

int Rewrite(const std::string& in, const std::string& out) {
    auto graph = ReadGraph(in);
    if (!graph.value) return Fail(in, graph.error);
    auto save = ReadSave(*graph.value);
    if (!save.value) return Fail(in, save.error);
    std::string error;
    bool ok = std::visit(
        [&](const auto& record) { return progression::save::SaveFile::Write(out, record, &error); },
        *save.value);
    if (!ok) return Fail(out, error);
    std::cout << "wrote " << out << " (" << Describe(*save.value) << ")\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view command = argc > 1 ? argv[1] : "";
    // Reading reports bad files itself; what is left (no memory, a failed stream) still gets
    // one line and status 1 instead of an abort.
    try {
        if (command == "dump" && argc == 3) return Dump(argv[2]);
        if (command == "check" && argc == 3) return Check(argv[2]);
        if (command == "rewrite" && argc == 4) return Rewrite(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "tenthwave-save: " << e.what() << "\n";
        return 1;
    } catch (...) {
        std::cerr << "tenthwave-save: unknown error\n";
        return 1;
    }
    std::cerr << kUsage;
    return 2;
}
