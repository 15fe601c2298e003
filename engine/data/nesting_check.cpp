/*
 * Measures how deep parsed objects nest and throws at the first excess it finds, before recursive
 * code has to walk them. CheckNesting keeps its own stack of objects still to visit, each with its
 * path and depth. Lists under "children" add entries to that stack, while other values go to
 * ValueDepth, which walks them in the same way. The path is carried along only for the error text.
 */
#include "engine/data/nesting_check.hpp"

#include <utility>
#include <vector>

#include "engine/data/json_reader.hpp"
#include "engine/data/load_error.hpp"

namespace engine {
namespace {

constexpr std::size_t kLongestShownPath = 120;

// The parser refuses deep text first, but lets through objects nested a little past the
// object bound (each level is two: "children": [{...}]), so that this check names them.
static_assert(kMaxJsonDepth > 2 * kMaxObjectDepth + 8);

[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& key,
                       const std::string& message) {
    throw LoadError(file + ": object '" + ShortObjectPath(path) + "': field '" + key +
                    "': " + message);
}

// The deepest nesting below `value` (a number or string is 0), stopping once past `limit`.
int ValueDepth(const Json& value, int limit) {
    // Each entry pairs a value with the number of containers around it. For [[1]] the outer array
    // gives 1, the inner one 2, and the number adds nothing; an empty array still counts as 1.
    std::vector<std::pair<const Json*, int>> stack{{&value, 0}};
    int deepest = 0;
    while (!stack.empty()) {
        auto [j, depth] = stack.back();
        stack.pop_back();
        if (!j->is_structured()) continue;
        if (depth + 1 > deepest) deepest = depth + 1;
        // Past the limit the exact depth no longer matters, so the result never exceeds limit + 1.
        if (deepest > limit) return deepest;
        for (const Json& item : *j) stack.emplace_back(&item, depth + 1);
    }
    return deepest;
}

std::string ObjectLabel(const Json& object) {
    if (!object.is_object()) return "?";
    auto name = object.find("name");
    if (name != object.end() && name->is_string()) return name->get<std::string>();
    auto placed = object.find("template");
    if (placed != object.end() && placed->is_string()) return placed->get<std::string>();
    return "?";
}

}  // namespace

std::string ShortObjectPath(const std::string& path) {
    if (path.size() <= kLongestShownPath) return path;
    // The end is kept because it names the object itself: 130 characters become "..." and the last
    // 120.
    return "..." + path.substr(path.size() - kLongestShownPath);
}

void CheckNesting(const Json& objects, const std::string& file) {
    struct Entry {
        const Json* object;
        std::string path;
        int depth;
    };
    std::vector<Entry> stack;
    if (objects.is_array()) {
        for (const Json& top : objects) stack.push_back({&top, ObjectLabel(top), 1});
    } else {
        stack.push_back({&objects, ObjectLabel(objects), 1});
    }
    while (!stack.empty()) {
        Entry entry = std::move(stack.back());
        stack.pop_back();
        if (!entry.object->is_object()) continue;  // the compiler reports what it is
        for (const auto& [key, value] : entry.object->items()) {
            // A "children" value that is not a list is measured like other fields.
            if (key == "children" && value.is_array()) {
                for (const Json& child : value) {
                    // Top-level objects have depth 1, so one at depth 200 may hold an empty list
                    // but no child. The error names the parent.
                    if (entry.depth + 1 > kMaxObjectDepth) {
                        Fail(file, entry.path, key,
                             "objects nested more than " + std::to_string(kMaxObjectDepth) +
                                 " deep");
                    }
                    stack.push_back(
                        {&child, entry.path + "/" + ObjectLabel(child), entry.depth + 1});
                }
            } else if (ValueDepth(value, kMaxValueDepth) > kMaxValueDepth) {
                Fail(file, entry.path, key,
                     "value nested more than " + std::to_string(kMaxValueDepth) + " deep");
            }
        }
    }
}

}  // namespace engine
