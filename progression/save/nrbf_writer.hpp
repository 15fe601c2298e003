#pragma once

#include <cstdint>
#include <vector>

#include "progression/save/nrbf_graph.hpp"

namespace progression::save {

/// Writes `graph` (its root must be set) as one save stream, laid out as the usual producer of
/// the format does: the header (root id 1, header id -1, version 1.0), then the root, then
/// every further object in the order it was first referenced, each written once and referred
/// to by id; strings inline where first met; a class's layout once, later objects of the class
/// as ClassWithId; each library once, before its first use; null runs in arrays as one record;
/// the end record last. Ids are numbered from 1 in the order objects and libraries are met.
/// Every object referenced must belong to `graph`.
std::vector<std::uint8_t> WriteStream(const Graph& graph);

}  // namespace progression::save
