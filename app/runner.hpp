#pragma once

#include "app/options.hpp"

namespace app {

/// What a run of the game got through, for benchmarks that time the game through this same
/// runner.
struct RunSummary {
    long long frames = 0;    ///< frames run
    double gameSeconds = 0;  ///< scaled game time simulated (a pause counts nothing)
    double loopSeconds = 0;  ///< wall seconds of the frame loop alone (no start-up)
};

/// Runs the game as the options say; returns the process exit status (0 on a normal end,
/// non-zero after printing one line for a scene or data error). `summary`, when given, is
/// filled once the frames have run.
int Run(const Options& options, RunSummary* summary = nullptr);

}  // namespace app
