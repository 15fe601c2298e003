#pragma once

#include <optional>

namespace app {

/// The program's resident memory in kilobytes (VmRSS of /proc/self/status); nullopt where
/// the system does not say.
std::optional<long long> ResidentKilobytes();

}  // namespace app
