/*
 * Maps the menu and gameplay records to object graphs and back. On the way out a GraphBuilder
 * declares class layouts, adds objects and links them, using hash tables to share equal strings
 * and identical holders. On the way in, small lookup helpers check class names, member names and
 * primitive kinds and throw a RecordError at the first mismatch, which the two public readers turn
 * into a failed Result. Both directions spell out the same names and types separately, so a change
 * to a layout has to be made on both sides.
 */
#include "progression/save/record_graph.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace progression::save {
namespace {

using progression::DataToSaveGameplay;
using progression::DataToSaveMenu;
using progression::HeavyShopGunsData;
using progression::HeavyWeaponUpgradeHolder;
using progression::ShopGunsData;
using progression::WeaponUpgradeHolder;

// Used both to build list names and to recognise them when reading, so the two sides cannot drift
// apart.
const std::string kListPrefix = "System.Collections.Generic.List`1[[";

MemberType Primitive(PrimitiveType type) {
    MemberType t;
    t.binaryType = BinaryType::Primitive;
    t.primitive = type;
    return t;
}

MemberType OurClass(std::string name) {
    MemberType t;
    t.binaryType = BinaryType::Class;
    t.className = std::move(name);
    t.library = std::string(kLibraryName);
    return t;
}

// For the element ShopGunsData this gives the prefix, then "ShopGunsData, ", the library name and
// "]]".
std::string ListClassName(const std::string& element) {
    return kListPrefix + element + ", " + std::string(kLibraryName) + "]]";
}

MemberType ListType(const std::string& element) {
    MemberType t;
    t.binaryType = BinaryType::SystemClass;
    t.className = ListClassName(element);
    return t;
}

// Finds the object already made for a key. Open addressing in one vector: a record may have
// a hundred thousand rows, and a node per entry would cost more than writing the stream.
template <class Key>
class FlatIndex {
  public:
    // Makes room for `count` keys with at most half the slots in use. For 100 keys the capacity
    // doubles from 16 up to 256, the first power of two that is at least 200. The table never
    // shrinks.
    void Reserve(std::size_t count) {
        std::size_t capacity = 16;
        while (capacity < 2 * count) capacity *= 2;
        if (capacity > slots_.size()) Rehash(capacity);
    }

    /// The slot for `key`: null when the key is new (the caller then stores its object).
    Object*& operator[](const Key& key) {
        // Grows before the search, so that at least half the slots stay free even if the key turns
        // out to be new. An empty table starts at 16 slots. Growing moves the slots, so a returned
        // reference must be used before the next lookup.
        if (2 * (used_ + 1) > slots_.size()) Rehash(std::max<std::size_t>(16, 2 * slots_.size()));
        Slot& slot = Find(key);
        if (!slot.used) {
            slot.used = true;
            slot.key = key;
            ++used_;
        }
        return slot.object;
    }

  private:
    // The flag is needed beside the key because a default key, such as an empty string, can be a
    // real one.
    struct Slot {
        Key key{};
        Object* object = nullptr;
        bool used = false;
    };

    Slot& Find(const Key& key) {
        // Masking replaces a modulo and works only because the capacity is a power of two. The
        // search walks on from the hashed slot, wraps at the end and stops at the key or at the
        // first free slot; the free half of the table guarantees that it ends.
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = std::hash<Key>{}(key)&mask;; i = (i + 1) & mask) {
            if (!slots_[i].used || slots_[i].key == key) return slots_[i];
        }
    }

    void Rehash(std::size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        // Positions depend on the capacity, so every used slot is searched for again. The keys are
        // distinct, so Find returns a free slot each time, and used_ stays as it was.
        for (const Slot& slot : old) {
            if (slot.used) Find(slot.key) = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// Builds the graph of one record: one class layout per class, strings shared by value,
// holders shared by identity.
class GraphBuilder {
  public:
    // Moves the graph out, which makes this the last call on a builder.
    Graph TakeGraph() { return std::move(graph_); }

    // The members and types are matched by position. Callers keep the returned reference while
    // adding further classes, so they depend on the graph not moving its ClassInfo objects.
    const ClassInfo& OurClassInfo(std::string name, std::vector<std::string> members,
                                  std::vector<MemberType> types) {
        ClassInfo info;
        info.name = std::move(name);
        info.library = std::string(kLibraryName);
        info.memberNames = std::move(members);
        info.memberTypes = std::move(types);
        return graph_.AddClass(std::move(info));
    }

    // Callers hold the returned object by reference or pointer while more are added, so objects
    // must not move within the graph either.
    Object& New(const ClassInfo& info) { return graph_.AddObject(info); }

    // `text` must outlive the builder (it is a field of the record being written).
    Value String(const std::string& text) {
        // Rows with equal names get the same string object, so the stream holds the text once and
        // later uses are references. The slot is filled in place, before any other lookup could
        // move it.
        Object*& object = strings_[text];
        if (object == nullptr) object = &graph_.AddString(text);
        return Value::Ref(*object);
    }

    // Sized for the case where every row has its own name and its own holder, so the tables need
    // not grow while the rows are added.
    void Reserve(std::size_t objects) {
        strings_.Reserve(objects);
        holders_.Reserve(objects);
    }

    template <class Holder>
    Value SharedHolder(const std::shared_ptr<Holder>& holder, const ClassInfo& info) {
        // Sharing goes by the holder's address, not its level: two rows with one holder point to
        // one object, while two holders that both have level 3 stay separate. The level is stored
        // when the holder is first met. One table serves both holder types, since different live
        // holders have different addresses.
        if (!holder) return Value::Null();
        Object*& object = holders_[holder.get()];
        if (object == nullptr) {
            object = &New(info);
            object->values[0] = Value::Int32(holder->level);
        }
        return Value::Ref(*object);
    }

    // A list as the runtime lays it out: the element array as long as the capacity.
    Value List(const std::string& elementClass, const std::vector<Object*>& elements) {
        // Each call adds a new list layout, so it is meant to be called once per element class.
        ClassInfo info;
        info.name = ListClassName(elementClass);
        info.memberNames = {"_items", "_size", "_version"};
        info.memberTypes = {OurClass(elementClass + "[]"), Primitive(PrimitiveType::Int32),
                            Primitive(PrimitiveType::Int32)};
        Object& list = New(graph_.AddClass(std::move(info)));
        ArrayInfo items;
        // With 5 elements the array has 8 slots, of which the loop fills the first 5. _size tells
        // a reader where the real elements end.
        items.lengths = {static_cast<std::int32_t>(ListCapacity(elements.size()))};
        items.elementType = OurClass(elementClass);
        Object& array = graph_.AddArray(std::move(items));
        for (std::size_t i = 0; i < elements.size(); ++i)
            array.values[i] = Value::Ref(*elements[i]);
        // The count also serves as _version, the value a .NET list reaches after that many Add
        // calls.
        auto size = static_cast<std::int32_t>(elements.size());
        list.Assign({Value::Ref(array), Value::Int32(size), Value::Int32(size)});
        return Value::Ref(list);
    }

    // Public so that the mapping functions can set the root themselves.
    Graph graph_;

  private:
    FlatIndex<std::string_view> strings_;
    FlatIndex<const void*> holders_;
};

// Thrown inside the mapping when a graph is not the record it should be.
class RecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers use a checked pointer right after the test, without a return
// path for the failure.
[[noreturn]] void Fail(const std::string& what) {
    throw RecordError(what);
}

std::string ClassName(const Object& o) {
    if (o.kind == ObjectKind::String) return "a string";
    if (o.kind == ObjectKind::Array) return "an array";
    return o.classInfo->name;
}

// Describes what was found, for error messages. Null and primitives are dealt with first because
// only an object value has a target to look at.
std::string ClassName(const Value& v) {
    if (v.IsNull()) return "null";
    if (v.Kind() == ValueKind::Primitive) return PrimitiveTypeName(v.Primitive());
    return ClassName(*v.Target());
}

// `what` names the place for the message; it is only called when something is wrong.
template <class What>
const Object& ClassObject(const Value& v, std::string_view className, What what) {
    // The order of the tests matters: the target is read only for an object value, and classInfo
    // only for a class object. The library is not compared, just the class name.
    if (v.Kind() != ValueKind::Object || v.Target()->kind != ObjectKind::Class ||
        v.Target()->classInfo->name != className) {
        Fail(std::string(what()) + " is " + ClassName(v) + ", not " + std::string(className));
    }
    return *v.Target();
}

const Value& Member(const Object& o, const char* name) {
    // A missing member is an error here, while a member that is present but null is returned for
    // the caller to judge. Lookup is by name, so the order of members in the stream does not
    // matter and extra members are ignored.
    const Value* v = o.Member(name);
    if (v == nullptr) Fail(o.classInfo->name + " has no member " + name);
    return *v;
}

const Value& PrimitiveMember(const Object& o, const char* name, PrimitiveType type) {
    const Value& v = Member(o, name);
    // The kind must match exactly and nothing is converted: an Int32 where a Single is expected is
    // refused.
    if (!v.IsPrimitive(type)) {
        Fail(o.classInfo->name + "." + name + " is " + ClassName(v) + ", not " +
             PrimitiveTypeName(type));
    }
    return v;
}

float Single(const Object& o, const char* name) {
    return PrimitiveMember(o, name, PrimitiveType::Single).AsSingle();
}
bool Boolean(const Object& o, const char* name) {
    return PrimitiveMember(o, name, PrimitiveType::Boolean).AsBoolean();
}
std::int32_t Int32(const Object& o, const char* name) {
    return PrimitiveMember(o, name, PrimitiveType::Int32).AsInt32();
}

// A null string reads as empty: the game never compares saved names.
std::string Text(const Object& o, const char* name) {
    const Value& v = Member(o, name);
    if (v.IsNull()) return {};
    if (v.Kind() != ValueKind::Object || v.Target()->kind != ObjectKind::String) {
        Fail(o.classInfo->name + "." + name + " is " + ClassName(v) + ", not a string");
    }
    return v.Target()->text;
}

// The first `_size` elements of a generic list of `elementClass`, whichever library the
// stream names for the list or its elements.
std::vector<const Object*> ListElements(const Value& v, const std::string& elementClass,
                                        const std::string& what) {
    // The closing comma makes the match end at the full class name. Without it, a list of a class
    // whose name merely starts with `elementClass` would pass as well.
    std::string prefix = kListPrefix + elementClass + ",";
    if (v.Kind() != ValueKind::Object || v.Target()->kind != ObjectKind::Class ||
        v.Target()->classInfo->name.compare(0, prefix.size(), prefix) != 0) {
        Fail(what + " is " + ClassName(v) + ", not a list of " + elementClass);
    }
    const Object& list = *v.Target();
    const Value& items = Member(list, "_items");
    // The array's declared element type is not looked at, because each element in use is checked
    // on its own below.
    if (items.Kind() != ValueKind::Object || items.Target()->kind != ObjectKind::Array ||
        items.Target()->arrayInfo->lengths.size() != 1) {
        Fail(what + "._items is " + ClassName(items) + ", not an array of rank 1");
    }
    const Object& array = *items.Target();
    std::int32_t size = Int32(list, "_size");
    // The negative case is tested first, since the cast would turn it into a huge number. With 8
    // slots, sizes 0 to 8 pass and 9 fails. The check also keeps the reserve below within the size
    // of an array that really exists.
    if (size < 0 || static_cast<std::size_t>(size) > array.values.size()) {
        Fail(what + " has _size " + std::to_string(size) + " but room for " +
             std::to_string(array.values.size()));
    }
    std::vector<const Object*> elements;
    elements.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
        // A null among the first _size elements is refused, whereas the slots after them are never
        // read. The lambda builds a name such as "shopGunsData[2]" only if the check fails, so
        // good rows cost no string work.
        elements.push_back(&ClassObject(array.values[static_cast<std::size_t>(i)], elementClass,
                                        [&] { return what + "[" + std::to_string(i) + "]"; }));
    }
    // The pointers lead into the graph, which must outlive the result.
    return elements;
}

// Holders keep their identity: one object in the graph, one shared holder in the record.
template <class Holder>
class HolderMap {
  public:
    // One slot per object in the graph, so the index of any object of this graph is in range and
    // no hashing is needed.
    HolderMap(const char* className, const Graph& graph)
        : className_(className), byIndex_(graph.ObjectCount()) {}

    template <class What>
    std::shared_ptr<Holder> Get(const Value& v, What what) {
        const Object& o = ClassObject(v, className_, what);
        // The first request for an object creates the holder and reads its level; later ones
        // return the same pointer. Rows that shared a holder when saved therefore share it again,
        // and an upgrade made through one shows in the other.
        std::shared_ptr<Holder>& holder = byIndex_[o.index];
        if (!holder) {
            holder = std::make_shared<Holder>();
            holder->level = Int32(o, "level");
        }
        return holder;
    }

  private:
    std::string className_;
    std::vector<std::shared_ptr<Holder>> byIndex_;  // by Object::index
};

const Object& Root(const Graph& graph, const std::string& className) {
    const Object* root = graph.Root();
    // Checked before anything else reads the root, because an absent root is a null pointer here.
    if (root == nullptr) Fail("the stream has no root");
    if (root->kind != ObjectKind::Class || root->classInfo->name != className) {
        Fail("the root is " + ClassName(*root) + ", not " + className);
    }
    return *root;
}

}  // namespace

std::size_t ListCapacity(std::size_t count) {
    // Follows the growth of a .NET list: 0 stays 0, 1 to 4 give 4, 5 gives 8 and 9 gives 16.
    if (count == 0) return 0;
    std::size_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return capacity;
}

Graph MenuToGraph(const DataToSaveMenu& menu) {
    GraphBuilder b;
    b.Reserve(menu.shopGunsData.size() + menu.heavyShopGunsData.size());
    // The root object is made first but receives its values last, once the lists and the wallet it
    // points to exist. Creation order does not shape the stream, since the writer numbers objects
    // as it meets them.
    const auto& menuInfo = b.OurClassInfo(
        "DataToSaveMenu", {"shopGunsData", "heavyShopGunsData", "scoreMenuData"},
        {ListType("ShopGunsData"), ListType("HeavyShopGunsData"), OurClass("ScoreMenuData")});
    Object& root = b.New(menuInfo);
    b.graph_.SetRoot(root);

    const auto& holderInfo =
        b.OurClassInfo("WeaponUpgradeHolder", {"level"}, {Primitive(PrimitiveType::Int32)});
    const auto& heavyHolderInfo =
        b.OurClassInfo("HeavyWeaponUpgradeHolder", {"level"}, {Primitive(PrimitiveType::Int32)});
    // The order of names, types and the values passed to Assign below must agree, as they are tied
    // together by position alone.
    const auto& rowInfo = b.OurClassInfo(
        "ShopGunsData",
        {"weaponUpgradeHolder", "name", "price", "isUnlocked", "isEquipped", "upgradePrice"},
        {OurClass("WeaponUpgradeHolder"),
         MemberType{BinaryType::String, PrimitiveType::Null, {}, {}},
         Primitive(PrimitiveType::Single), Primitive(PrimitiveType::Boolean),
         Primitive(PrimitiveType::Boolean), Primitive(PrimitiveType::Single)});
    // Heavy rows have no upgradePrice, and their holder member starts with a capital H. The reader
    // looks for exactly this spelling.
    const auto& heavyRowInfo =
        b.OurClassInfo("HeavyShopGunsData",
                       {"HeavyweaponUpgradeHolder", "name", "price", "isUnlocked", "isEquipped"},
                       {OurClass("HeavyWeaponUpgradeHolder"),
                        MemberType{BinaryType::String, PrimitiveType::Null, {}, {}},
                        Primitive(PrimitiveType::Single), Primitive(PrimitiveType::Boolean),
                        Primitive(PrimitiveType::Boolean)});
    const auto& walletInfo =
        b.OurClassInfo("ScoreMenuData", {"khinkali", "coin"},
                       {Primitive(PrimitiveType::Single), Primitive(PrimitiveType::Single)});

    std::vector<Object*> rows;
    rows.reserve(menu.shopGunsData.size());
    // The rows are taken by reference, not copied: the string table keeps views of their names,
    // and a copy would be gone after each pass.
    for (const ShopGunsData& row : menu.shopGunsData) {
        Object& o = b.New(rowInfo);
        o.Assign({b.SharedHolder(row.weaponUpgradeHolder, holderInfo), b.String(row.name),
                  Value::Single(row.price), Value::Boolean(row.isUnlocked),
                  Value::Boolean(row.isEquipped), Value::Single(row.upgradePrice)});
        rows.push_back(&o);
    }
    std::vector<Object*> heavyRows;
    heavyRows.reserve(menu.heavyShopGunsData.size());
    for (const HeavyShopGunsData& row : menu.heavyShopGunsData) {
        Object& o = b.New(heavyRowInfo);
        o.Assign({b.SharedHolder(row.HeavyweaponUpgradeHolder, heavyHolderInfo), b.String(row.name),
                  Value::Single(row.price), Value::Boolean(row.isUnlocked),
                  Value::Boolean(row.isEquipped)});
        heavyRows.push_back(&o);
    }
    Object& wallet = b.New(walletInfo);
    wallet.Assign(
        {Value::Single(menu.scoreMenuData.khinkali), Value::Single(menu.scoreMenuData.coin)});
    // List needs the finished rows, so both lists are built only now.
    root.Assign(
        {b.List("ShopGunsData", rows), b.List("HeavyShopGunsData", heavyRows), Value::Ref(wallet)});
    return b.TakeGraph();
}

Graph GameplayToGraph(const DataToSaveGameplay& gameplay) {
    // There are no strings, lists or holders here, so the lookup tables stay empty and need no
    // Reserve.
    GraphBuilder b;
    const auto& rootInfo =
        b.OurClassInfo("DataToSaveGameplay", {"playerScoreData"}, {OurClass("PlayerScoreData")});
    const auto& totalsInfo =
        b.OurClassInfo("PlayerScoreData", {"khinkali", "coin"},
                       {Primitive(PrimitiveType::Single), Primitive(PrimitiveType::Single)});
    Object& root = b.New(rootInfo);
    Object& totals = b.New(totalsInfo);
    totals.Assign({Value::Single(gameplay.playerScoreData.khinkali),
                   Value::Single(gameplay.playerScoreData.coin)});
    root.Assign({Value::Ref(totals)});
    b.graph_.SetRoot(root);
    return b.TakeGraph();
}

Result<DataToSaveMenu> MenuFromGraph(const Graph& graph) {
    // Only RecordError is turned into a failed Result; other exceptions, such as running out of
    // memory, pass through to the caller.
    try {
        const Object& root = Root(graph, "DataToSaveMenu");
        DataToSaveMenu menu;
        // Each map lives for the whole read so that sharing is kept across rows. The two holder
        // classes need separate maps because their C++ types differ.
        HolderMap<WeaponUpgradeHolder> holders("WeaponUpgradeHolder", graph);
        HolderMap<HeavyWeaponUpgradeHolder> heavyHolders("HeavyWeaponUpgradeHolder", graph);
        auto rows = ListElements(Member(root, "shopGunsData"), "ShopGunsData", "shopGunsData");
        menu.shopGunsData.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Object& o = *rows[i];
            ShopGunsData row;
            // The lambda supplies the full path of the member, so an error names the row it came
            // from.
            row.weaponUpgradeHolder = holders.Get(Member(o, "weaponUpgradeHolder"), [&] {
                return "shopGunsData[" + std::to_string(i) + "].weaponUpgradeHolder";
            });
            row.name = Text(o, "name");
            row.price = Single(o, "price");
            row.isUnlocked = Boolean(o, "isUnlocked");
            row.isEquipped = Boolean(o, "isEquipped");
            row.upgradePrice = Single(o, "upgradePrice");
            // The row is added only after all its members passed. A failure in any row discards
            // the whole menu, so no partial record is returned.
            menu.shopGunsData.push_back(std::move(row));
        }
        auto heavyRows = ListElements(Member(root, "heavyShopGunsData"), "HeavyShopGunsData",
                                      "heavyShopGunsData");
        menu.heavyShopGunsData.reserve(heavyRows.size());
        for (std::size_t i = 0; i < heavyRows.size(); ++i) {
            const Object& o = *heavyRows[i];
            HeavyShopGunsData row;
            row.HeavyweaponUpgradeHolder =
                heavyHolders.Get(Member(o, "HeavyweaponUpgradeHolder"), [&] {
                    return "heavyShopGunsData[" + std::to_string(i) + "].HeavyweaponUpgradeHolder";
                });
            row.name = Text(o, "name");
            row.price = Single(o, "price");
            row.isUnlocked = Boolean(o, "isUnlocked");
            row.isEquipped = Boolean(o, "isEquipped");
            menu.heavyShopGunsData.push_back(std::move(row));
        }
        const Object& wallet = ClassObject(Member(root, "scoreMenuData"), "ScoreMenuData",
                                           [] { return "scoreMenuData"; });
        menu.scoreMenuData.khinkali = Single(wallet, "khinkali");
        menu.scoreMenuData.coin = Single(wallet, "coin");
        return Result<DataToSaveMenu>::Ok(std::move(menu));
    } catch (const RecordError& e) {
        // The result reads, for example, "not a menu save: shopGunsData has _size 9 but room for
        // 8".
        return Result<DataToSaveMenu>::Fail(std::string("not a menu save: ") + e.what());
    }
}

Result<DataToSaveGameplay> GameplayFromGraph(const Graph& graph) {
    try {
        const Object& root = Root(graph, "DataToSaveGameplay");
        // A null or wrongly typed playerScoreData fails here, before its totals are read.
        const Object& totals = ClassObject(Member(root, "playerScoreData"), "PlayerScoreData",
                                           [] { return "playerScoreData"; });
        DataToSaveGameplay gameplay;
        gameplay.playerScoreData.khinkali = Single(totals, "khinkali");
        gameplay.playerScoreData.coin = Single(totals, "coin");
        return Result<DataToSaveGameplay>::Ok(gameplay);
    } catch (const RecordError& e) {
        return Result<DataToSaveGameplay>::Fail(std::string("not a gameplay save: ") + e.what());
    }
}

}  // namespace progression::save
