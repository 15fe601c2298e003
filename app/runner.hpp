#pragma once

#include "app/options.hpp"

namespace app {

/// Runs the game as the options say; returns the process exit status (0 on a normal end,
/// non-zero after printing one line for a scene or data error).
int Run(const Options& options);

}  // namespace app
