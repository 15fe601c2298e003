#pragma once

#include <string_view>

#include "progression/save/nrbf_graph.hpp"
#include "progression/save/result.hpp"
#include "progression/save/saved_records.hpp"

namespace progression::save {

/// The library our record classes are written under.
inline constexpr std::string_view kLibraryName =
    "TenthWave, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The object graph of a menu record: lists as the runtime's generic list class with a
/// capacity grown 0, 4, 8, 16 ... as by appending; holders shared between rows stay one
/// object; equal strings are written once.
Graph MenuToGraph(const progression::DataToSaveMenu& menu);
/// The object graph of a gameplay record.
Graph GameplayToGraph(const progression::DataToSaveGameplay& gameplay);

/// A menu record from a graph. Classes are matched by plain name, whatever library the stream
/// names; members by name. Refuses a root of another class, missing or mistyped members, null
/// rows or holders and list sizes beyond their arrays. Rows that share a holder object in the
/// graph share one holder after the load.
Result<progression::DataToSaveMenu> MenuFromGraph(const Graph& graph);
/// A gameplay record from a graph; the same rules.
Result<progression::DataToSaveGameplay> GameplayFromGraph(const Graph& graph);

/// The list capacity after appending `count` elements one by one to an empty list.
std::size_t ListCapacity(std::size_t count);

}  // namespace progression::save
