// Menu and gameplay records through our writer and reader, and our layout against the files
// the Mono runtime writes for the same classes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "progression/save/graph_json.hpp"
#include "progression/save/nrbf_reader.hpp"
#include "progression/save/record_codec.hpp"
#include "progression/save/record_graph.hpp"
#include "progression/save/shop_guns.hpp"
#include "save_rig.hpp"

namespace progression::save::testing {
namespace {

const Object& ListItems(const Graph& graph, const char* list) {
    return *graph.Root()->Member(list)->Target()->Member("_items")->Target();
}

std::size_t Occurrences(const Bytes& bytes, std::string_view needle) {
    std::size_t n = 0;
    auto it = bytes.begin();
    while ((it = std::search(it, bytes.end(), needle.begin(), needle.end())) != bytes.end()) {
        ++n;
        ++it;
    }
    return n;
}

// One list size per case; the capacity grows as by appending, the empty slots are null. (How
// null runs are encoded is checked in the writer tests.)
struct ListCase {
    std::size_t rows;
    std::size_t capacity;
};

class ListLayout : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListLayout, RoundTripsWithCapacityAndEmptySlots) {
    const ListCase c = GetParam();
    DataToSaveMenu menu = SampleMenu(c.rows, c.rows);
    Bytes bytes = EncodeMenu(menu);

    auto decoded = DecodeMenu(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    DataToSaveGameplay none;
    EXPECT_EQ(Describe(*decoded.value, none), Describe(menu, none));

    auto graph = ReadStream(bytes);
    ASSERT_TRUE(graph.Ok()) << graph.error;
    for (const char* list : {"shopGunsData", "heavyShopGunsData"}) {
        const Object& items = ListItems(*graph.value, list);
        ASSERT_EQ(items.values.size(), c.capacity) << list;
        for (std::size_t i = 0; i < c.capacity; ++i) {
            EXPECT_EQ(items.values[i].IsNull(), i >= c.rows) << list << " slot " << i;
        }
        const Value& size = *graph.value->Root()->Member(list)->Target()->Member("_size");
        EXPECT_EQ(size.AsInt32(), static_cast<std::int32_t>(c.rows));
    }
}

INSTANTIATE_TEST_SUITE_P(Capacities, ListLayout,
                         ::testing::Values(ListCase{0, 0}, ListCase{1, 4}, ListCase{3, 4},
                                           ListCase{4, 4}, ListCase{5, 8}, ListCase{7, 8},
                                           ListCase{9, 16}, ListCase{17, 32}));

TEST(SavedRecords, SharedHolderIsOneObjectWithTwoReferences) {
    DataToSaveMenu menu = SampleMenu(4, 0);
    ASSERT_EQ(menu.shopGunsData[0].weaponUpgradeHolder, menu.shopGunsData[1].weaponUpgradeHolder);
    Bytes bytes = EncodeMenu(menu);

    // Written once: one holder object record with the full class layout, plus ClassWithId
    // records for the two other rows' own holders.
    auto graph = ReadStream(bytes);
    ASSERT_TRUE(graph.Ok()) << graph.error;
    const Object& items = ListItems(*graph.value, "shopGunsData");
    const Object* first = items.values[0].Target()->Member("weaponUpgradeHolder")->Target();
    const Object* second = items.values[1].Target()->Member("weaponUpgradeHolder")->Target();
    const Object* third = items.values[2].Target()->Member("weaponUpgradeHolder")->Target();
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);

    auto decoded = DecodeMenu(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    auto& rows = decoded.value->shopGunsData;
    EXPECT_EQ(rows[0].weaponUpgradeHolder, rows[1].weaponUpgradeHolder);
    EXPECT_NE(rows[0].weaponUpgradeHolder, rows[2].weaponUpgradeHolder);
    EXPECT_EQ(rows[1].weaponUpgradeHolder->level, 3);

    // After a load a catalogue row takes the saved row's holder; an upgrade through the row
    // then shows in the saved record, and is what the next save writes.
    ShopGuns catalogueRow;
    catalogueRow.weaponUpgradeHolder = rows[0].weaponUpgradeHolder;
    catalogueRow.weaponUpgradeHolder->level = 4;
    EXPECT_EQ(rows[1].weaponUpgradeHolder->level, 4);
    auto again = DecodeMenu(EncodeMenu(*decoded.value));
    ASSERT_TRUE(again.Ok()) << again.error;
    EXPECT_EQ(again.value->shopGunsData[0].weaponUpgradeHolder->level, 4);
    EXPECT_EQ(again.value->shopGunsData[0].weaponUpgradeHolder,
              again.value->shopGunsData[1].weaponUpgradeHolder);
}

TEST(SavedRecords, EqualStringIsWrittenOnceAndReferenced) {
    DataToSaveMenu menu = SampleMenu(3, 0);
    Bytes bytes = EncodeMenu(menu);
    EXPECT_EQ(Occurrences(bytes, "AK-47"), 1u);
    auto decoded = DecodeMenu(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(decoded.value->shopGunsData[0].name, "AK-47");
    EXPECT_EQ(decoded.value->shopGunsData[1].name, "AK-47");
}

TEST(SavedRecords, GameplayRoundTripsBitExactly) {
    DataToSaveGameplay gameplay{{0.1f, -3.5e7f}};
    auto decoded = DecodeGameplay(EncodeGameplay(gameplay));
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    EXPECT_EQ(decoded.value->playerScoreData.khinkali, 0.1f);
    EXPECT_EQ(decoded.value->playerScoreData.coin, -3.5e7f);
}

// The same values give the same bytes as the Mono runtime's formatter.
TEST(SavedRecords, GameplayBytesMatchTheMonoFile) {
    Bytes mono = Fixture("mono_gameplay.dat");
    DataToSaveGameplay gameplay{{42.5f, 1234.0f}};
    EXPECT_EQ(EncodeGameplay(gameplay), mono);
}

// Ids aside (the Mono formatter leaves gaps in its numbering), the menu file has the same
// records in the same order: same length, same object graph, same sharing.
TEST(SavedRecords, MenuLayoutMatchesTheMonoFile) {
    Bytes mono = Fixture("mono_menu.dat");
    auto menu = DecodeMenu(mono);
    ASSERT_TRUE(menu.Ok()) << menu.error;
    Bytes ours = EncodeMenu(*menu.value);
    EXPECT_EQ(ours.size(), mono.size());

    // Compare the two graphs as JSON with ids renumbered in order of appearance.
    std::function<void(nlohmann::ordered_json&, std::map<std::int64_t, std::int64_t>&)> renumber =
        [&](nlohmann::ordered_json& j, std::map<std::int64_t, std::int64_t>& ids) {
            if (j.is_object()) {
                for (auto& [key, value] : j.items()) {
                    if (key == "$id" || key == "$ref") {
                        auto id = value.get<std::int64_t>();
                        value = ids.emplace(id, static_cast<std::int64_t>(ids.size()) + 1)
                                    .first->second;
                    } else {
                        renumber(value, ids);
                    }
                }
            } else if (j.is_array()) {
                for (auto& e : j) renumber(e, ids);
            }
        };
    auto a = GraphToJson(*ReadStream(mono).value);
    auto b = GraphToJson(*ReadStream(ours).value);
    std::map<std::int64_t, std::int64_t> idsA, idsB;
    renumber(a, idsA);
    renumber(b, idsB);
    EXPECT_EQ(a.dump(1), b.dump(1));
}

TEST(SavedRecords, ListCapacityGrowsByDoubling) {
    std::vector<std::pair<std::size_t, std::size_t>> cases = {
        {0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {100000, 131072}};
    for (auto [count, capacity] : cases) EXPECT_EQ(ListCapacity(count), capacity) << count;
}

}  // namespace
}  // namespace progression::save::testing
