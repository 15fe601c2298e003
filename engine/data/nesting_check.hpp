#pragma once

#include <string>

#include "engine/data/describe.hpp"

namespace engine {

/// How deep objects may sit below a file's top level (through "children" and placed
/// templates). The object builder and the scene graph walk objects recursively; this keeps
/// them well inside the stack, also under the sanitizers, and is far more than a level needs.
inline constexpr int kMaxObjectDepth = 200;
/// How deep any other value of an object (a component list, a field) may nest.
inline constexpr int kMaxValueDepth = 32;

/// Throws LoadError naming `file`, the object and the key when the objects of `objects` (a list
/// of objects, or one object) nest deeper than the limits above. Walks without recursion, so
/// it may run on any parsed file before anything copies or compiles it. (The JSON reader has
/// already refused text nested past kMaxJsonDepth, before this could name the object.)
void CheckNesting(const Json& objects, const std::string& file);

/// "Hero/Arm/Gun", shortened at the front when it would make an unreadably long line.
std::string ShortObjectPath(const std::string& path);

}  // namespace engine
