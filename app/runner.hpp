#pragma once

#include "app/options.hpp"

namespace app {

/// What a run of the game got through, for benchmarks that time the game through this same
/// runner.
struct RunReport {
    long long frames = 0;    ///< frames run
    double gameSeconds = 0;  ///< scaled game time simulated (a pause counts nothing)
    double loopSeconds = 0;  ///< wall seconds of the frame loop alone (no start-up)
};

/// Runs the game as the options say; returns the process exit status (0 on a normal end,
/// non-zero after printing one line for a scene or data error). `report`, when given, is
/// filled once the frames have run.
int Run(const Options& options, RunReport* report = nullptr);

}  // namespace app
