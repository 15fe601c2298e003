#pragma once

#include <stdexcept>

namespace engine {

/// A scene, template or asset file that cannot be used. The message is one line that names
/// the file and, where it applies, the object path and the field.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
