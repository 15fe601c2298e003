#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "progression/save/nrbf_graph.hpp"

namespace progression::save {

/// A readable picture of a graph for the save tool: {"root": <value>, "more": [...]}. Objects
/// are written inline where first met: {"class", "library", "members"} or {"array",
/// "lengths", "elements"}; an object reached more than once carries "$id" (its stream id) and
/// is {"$ref": id} wherever it is met again. Objects nested deeper than a fixed depth are
/// written as references and listed under "more", so that any graph gives a bounded nesting.
/// Strings are plain JSON strings as stored (dump with error_handler_t::replace when the bytes
/// may not be UTF-8); Single and Double values as numbers (non-finite ones as "NaN",
/// "Infinity", "-Infinity"); Decimal, TimeSpan and DateTime as {"$Decimal": text} and so on.
nlohmann::ordered_json GraphToJson(const Graph& graph);

/// GraphToJson written to `out` with two-space indents (invalid UTF-8 replaced) and a newline,
/// as the save tool's dump prints it.
void WriteGraphJson(const Graph& graph, std::ostream& out);

}  // namespace progression::save
