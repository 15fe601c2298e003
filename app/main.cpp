/*
 * Turns the command line into options, then refuses it with one line on stderr and status 2,
 * prints the help with the folders this same command line would use, or starts the run, whose
 * status becomes the program's.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/runner.hpp"
#include "engine/core/runtime.hpp"
#include "engine/storage/data_dir.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tenthwave: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        const std::string text =
            app::HelpText() + app::WhereText(engine::DataDirectoryPath(options->dataDir),
                                             engine::RuntimeOptions::DefaultAssetsDir());
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    return app::Run(*options);
}
