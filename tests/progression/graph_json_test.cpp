// The JSON picture of a graph that the save tool prints.

#include "progression/save/graph_json.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "progression/save/nrbf_reader.hpp"
#include "progression/save/nrbf_writer.hpp"
#include "progression/save/record_codec.hpp"
#include "save_rig.hpp"

namespace progression::save::testing {
namespace {

using Json = nlohmann::ordered_json;

TEST(GraphJson, SharedObjectIsWrittenOnceAndMarked) {
    auto graph = ReadStream(Fixture("mono_menu.dat"));
    ASSERT_TRUE(graph.Ok()) << graph.error;
    Json j = GraphToJson(*graph.value);
    const Json& items = j["root"]["members"]["shopGunsData"]["members"]["_items"];
    EXPECT_EQ(items["array"], "ShopGunsData");
    // The list's backing array is printed at its full length, so unused places such as row 5
    // appear as null.
    EXPECT_EQ(items["lengths"], Json::array({8}));
    const Json& rows = items["elements"];
    ASSERT_EQ(rows.size(), 8u);
    const Json& holder = rows[0]["members"]["weaponUpgradeHolder"];
    // Rows 0 and 3 share one holder. The first place it is met carries its members and an $id; the
    // later one holds just a $ref with the same value. Objects used once get no $id.
    ASSERT_TRUE(holder.contains("$id"));
    EXPECT_EQ(holder["members"]["level"], 3);
    EXPECT_EQ(rows[3]["members"]["weaponUpgradeHolder"], Json({{"$ref", holder["$id"]}}));
    EXPECT_FALSE(rows[1]["members"]["weaponUpgradeHolder"].contains("$id"));  // not shared
    EXPECT_EQ(rows[1]["members"]["name"], "M16A4");
    // Compares the printed text, so a value widened on the way, such as 0.10000000149011612, would
    // fail. NaN has no JSON number form and is therefore written as a string.
    EXPECT_EQ(rows[1]["members"]["upgradePrice"].dump(), "0.1");
    EXPECT_EQ(rows[2]["members"]["upgradePrice"], "NaN");
    EXPECT_TRUE(rows[5].is_null());
    EXPECT_EQ(j["root"]["library"],
              "TenthWave, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
}

// A long chain (each object referring to the next) is printed with bounded nesting, every
// object exactly once.
TEST(GraphJson, LongChainsAreSplitIntoBoundedPieces) {
    Graph g;
    ClassInfo node{"Node",
                   "L",
                   {"next", "n"},
                   {MemberType{BinaryType::Class, PrimitiveType::Null, "Node", "L"},
                    MemberType{BinaryType::Primitive, PrimitiveType::Int32, {}, {}}},
                   true};
    const ClassInfo& info = g.AddClass(node);
    Object* previous = nullptr;
    for (int i = 0; i < 5000; ++i) {
        Object& o = g.AddObject(info);
        o.values[1] = Value::Int32(i);
        // Each object points back to the one made before it, so the last one made is the head of
        // the chain and has to be the root for all 5000 to be reachable.
        if (previous) o.values[0] = Value::Ref(*previous);
        previous = &o;
    }
    g.SetRoot(*previous);
    auto read = ReadStream(WriteStream(g));  // as a file would give it
    ASSERT_TRUE(read.Ok()) << read.error;
    Json j = GraphToJson(*read.value);

    std::size_t objects = 0;
    std::size_t maxDepth = 0;
    // Counts entries with a class key, so a bare $ref is not taken for a second copy. Nested
    // plainly, the chain would go at least 5000 levels deep, against the limit of 100 checked
    // below.
    std::function<void(const Json&, std::size_t)> walk = [&](const Json& v, std::size_t depth) {
        maxDepth = std::max(maxDepth, depth);
        if (v.is_object() && v.contains("class")) ++objects;
        if (v.is_structured()) {
            for (const auto& e : v) walk(e, depth + 1);
        }
    };
    walk(j, 0);
    EXPECT_EQ(objects, 5000u);
    EXPECT_LT(maxDepth, 100u);
    // The pieces cut off from the root's nesting are listed here, so an empty list would mean the
    // chain was not split.
    EXPECT_FALSE(j["more"].empty());
}

}  // namespace
}  // namespace progression::save::testing
