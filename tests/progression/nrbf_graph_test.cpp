// The stream reader and writer on general object graphs: every primitive type, every array
// record, classes with and without member types, sharing and cycles.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "progression/save/nrbf_reader.hpp"
#include "progression/save/nrbf_writer.hpp"
#include "save_rig.hpp"

namespace progression::save::testing {
namespace {

// Empty when the graphs have the same shape and values (objects paired one to one, so that
// sharing and cycles must match too); else the first difference.
std::string Difference(const Graph& a, const Graph& b) {
    // Maps each object of a to its partner in b. It also serves as the list of objects already
    // seen, which is what ends the walk on a cycle.
    std::map<const Object*, const Object*> paired;
    // An explicit work list takes the place of recursion, so long chains of references do not use
    // up the call stack. A pair enters it when its first object is met for the first time.
    std::vector<std::pair<const Object*, const Object*>> work{{a.Root(), b.Root()}};
    paired[a.Root()] = b.Root();
    while (!work.empty()) {
        // The pair is copied out, not bound by reference, because pop_back destroys the entry.
        auto [x, y] = work.back();
        work.pop_back();
        if (x->kind != y->kind) return "object kinds differ";
        if (x->text != y->text) return "strings differ: " + x->text + " / " + y->text;
        if (x->kind == ObjectKind::Class) {
            const ClassInfo& p = *x->classInfo;
            const ClassInfo& q = *y->classInfo;
            if (p.name != q.name || p.library != q.library || p.memberNames != q.memberNames ||
                p.typed != q.typed || p.memberTypes != q.memberTypes) {
                // Tests the fields in the order of the condition above, so the first that differs
                // gives the name and what is left must be the member types.
                std::string what = p.name != q.name                 ? "name"
                                   : p.library != q.library         ? "library"
                                   : p.memberNames != q.memberNames ? "member names"
                                   : p.typed != q.typed             ? "typed"
                                                                    : "member types";
                // The two type lists may differ in length, so the loop stops at the shorter one;
                // each differing position adds the member's name to the message.
                for (std::size_t i = 0; i < p.memberTypes.size() && i < q.memberTypes.size(); ++i) {
                    if (!(p.memberTypes[i] == q.memberTypes[i])) what += " at " + p.memberNames[i];
                }
                return "class " + p.name + ": " + what + " differ";
            }
        }
        if (x->kind == ObjectKind::Array) {
            const ArrayInfo& p = *x->arrayInfo;
            const ArrayInfo& q = *y->arrayInfo;
            if (p.shape != q.shape || p.lengths != q.lengths || p.lowerBounds != q.lowerBounds ||
                !(p.elementType == q.elementType)) {
                return "array shapes differ";
            }
        }
        // Checked before the loop, which uses the same index in both lists.
        if (x->values.size() != y->values.size()) return "value counts differ";
        for (std::size_t i = 0; i < x->values.size(); ++i) {
            const Value& v = x->values[i];
            const Value& w = y->values[i];
            std::string at = " at value " + std::to_string(i);
            if (v.Kind() != w.Kind() || v.Primitive() != w.Primitive()) return "kinds differ" + at;
            // Bits are compared instead of numbers, so that 0.0 and -0.0 count as different and a
            // NaN matches itself.
            if (v.RawBits() != w.RawBits()) return "bits differ" + at;
            // A decimal keeps its digits as text in a target object. The texts are compared and
            // the target is not paired, so whether two decimals share one text object does not
            // matter.
            if (v.Primitive() == PrimitiveType::Decimal) {
                if (v.Target()->text != w.Target()->text) return "decimals differ" + at;
                continue;
            }
            if (v.Kind() != ValueKind::Object) continue;
            // emplace leaves an existing entry alone, so a target met before must lead to the
            // partner recorded then. If a holds one string twice and b holds two equal copies, the
            // second value finds the first copy on record and reports a sharing difference.
            auto [it, fresh] = paired.emplace(v.Target(), w.Target());
            if (!fresh && it->second != w.Target()) return "sharing differs" + at;
            if (fresh) work.emplace_back(v.Target(), w.Target());
        }
    }
    return {};
}

MemberType Prim(PrimitiveType t) {
    return MemberType{BinaryType::Primitive, t, {}, {}};
}
// For the types that need no further detail; Null fills the unused primitive slot.
MemberType Of(BinaryType t) {
    return MemberType{t, PrimitiveType::Null, {}, {}};
}

// One graph that uses every record the format has for classes, strings and arrays.
Graph EverythingGraph() {
    Graph g;
    const std::string lib = "Sample.Library, Version=2.0.0.0";
    // The chars take one, three and two bytes in UTF-8, in that order, so a reader that assumes a
    // fixed width loses its place in the stream.
    std::vector<std::pair<std::string, Value>> primitives = {
        {"b", Value::Boolean(true)},
        {"u8", Value::Byte(250)},
        {"i8", Value::SByte(-7)},
        {"c1", Value::Char(u'A')},
        {"c2", Value::Char(u'\u10D0')},
        {"c3", Value::Char(u'\u00E9')},
        {"i16", Value::Int16(-30000)},
        {"u16", Value::UInt16(65000)},
        {"i32", Value::Int32(-2000000000)},
        {"u32", Value::UInt32(4000000000u)},
        {"i64", Value::Int64(-(1ll << 60))},
        {"u64", Value::UInt64(~0ull)},
        {"f", Value::Single(0.1f)},
        {"d", Value::Double(-1e300)},
        {"ts", Value::TimeSpan(-12345678)},
        {"dt", Value::DateTime(0x48D1234567890ABCull)},
    };
    ClassInfo all;
    all.name = "All.Primitives";
    all.library = lib;
    // The declared type is taken from the value itself, so the two cannot disagree.
    for (auto& [name, value] : primitives) {
        all.memberNames.push_back(name);
        all.memberTypes.push_back(Prim(value.Primitive()));
    }
    // These ten members must stay in the order in which the values are stored through k further
    // down, since values are matched to members by position.
    for (auto [name, type] :
         {std::pair{"dec", Prim(PrimitiveType::Decimal)}, std::pair{"text", Of(BinaryType::String)},
          std::pair{"again", Of(BinaryType::String)}, std::pair{"untyped", Of(BinaryType::Object)},
          std::pair{"ints", MemberType{BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}}},
          std::pair{"strings", Of(BinaryType::StringArray)},
          std::pair{"objects", Of(BinaryType::ObjectArray)},
          std::pair{"grid", Of(BinaryType::Object)},
          std::pair{"self",
                    MemberType{BinaryType::Class, PrimitiveType::Null, "All.Primitives", lib}},
          std::pair{"nothing", Of(BinaryType::Object)}}) {
        all.memberNames.push_back(name);
        all.memberTypes.push_back(type);
    }
    Object& root = g.AddObject(g.AddClass(all));
    g.SetRoot(root);
    // Values are written by index, so the object must already have one slot for each member, which
    // is why the class is complete before AddObject.
    for (std::size_t i = 0; i < primitives.size(); ++i) root.values[i] = primitives[i].second;
    // Continues after the 16 primitives; the ten stores through k fill slots 16 to 25.
    std::size_t k = primitives.size();
    // The lowest value a .NET decimal can hold, -(2^96 - 1), with all 29 digits.
    root.values[k++] = Value::Decimal(g.AddString("-79228162514264337593543950335"));
    // The last character takes three bytes, so the text has 11 characters but 13 bytes, and a
    // length prefix counted in characters would be wrong.
    Object& hello = g.AddString("gamarjoba \xe1\x83\x92");
    root.values[k++] = Value::Ref(hello);
    // The same object a second time, so reading must give one shared string and not two equal
    // ones.
    root.values[k++] = Value::Ref(hello);

    // A class written without member types, so its primitives are typed records; and a
    // runtime-library class, also without types.
    ClassInfo loose;
    loose.name = "Loose";
    loose.library = lib;
    loose.typed = false;
    loose.memberNames = {"n", "s", "boxed"};
    Object& looseObject = g.AddObject(g.AddClass(loose));
    ClassInfo boxed;
    boxed.name = "System.Int64";
    boxed.typed = false;
    boxed.memberNames = {"m_value"};
    Object& boxedObject = g.AddObject(g.AddClass(boxed));
    boxedObject.Assign({Value::Int64(99)});
    looseObject.Assign({Value::Double(2.5), Value::Ref(hello), Value::Ref(boxedObject)});
    root.values[k++] = Value::Ref(looseObject);

    ArrayInfo ints;
    ints.lengths = {3};
    ints.elementType = Prim(PrimitiveType::Int32);
    Object& intArray = g.AddArray(ints);
    intArray.Assign({Value::Int32(1), Value::Int32(-2), Value::Int32(3)});
    root.values[k++] = Value::Ref(intArray);

    ArrayInfo strings;
    strings.lengths = {6};
    strings.elementType = Of(BinaryType::String);
    Object& stringArray = g.AddArray(strings);
    // Slots 1, 2, 4 and 5 stay null. The empty string in slot 3 is an object of its own and must
    // not come back as null.
    stringArray.values[0] = Value::Ref(hello);
    stringArray.values[3] = Value::Ref(g.AddString(""));
    root.values[k++] = Value::Ref(stringArray);

    // Null runs of every length class between objects.
    ArrayInfo objects;
    // 307 slots: the root at 0, a null at 1, a number at 2, nulls at 3 and 4, the int array at 5,
    // 300 nulls from 6 to 305, and the array itself at 306.
    objects.lengths = {1 + 1 + 1 + 2 + 1 + 300 + 1};
    objects.elementType = Of(BinaryType::Object);
    Object& objectArray = g.AddArray(objects);
    // Closes a cycle through the root; slot 306 below closes a shorter one, from the array to
    // itself.
    objectArray.values[0] = Value::Ref(root);
    // A bare number among object references, so it has to carry its own type in the stream.
    objectArray.values[2] = Value::Int32(5);
    objectArray.values[5] = Value::Ref(intArray);
    objectArray.values[306] = Value::Ref(objectArray);
    root.values[k++] = Value::Ref(objectArray);

    // A rectangular array with lower bounds, of Int16, and a jagged array of arrays.
    ArrayInfo grid;
    grid.shape = ArrayShape::RectangularOffset;
    grid.lengths = {2, 3};
    // The first index runs from 1 to 2 and the second from -1 to 1; the six values are still
    // stored as one flat list.
    grid.lowerBounds = {1, -1};
    grid.elementType = Prim(PrimitiveType::Int16);
    Object& gridArray = g.AddArray(grid);
    for (std::size_t i = 0; i < 6; ++i)
        gridArray.values[i] = Value::Int16(static_cast<std::int16_t>(i * 7));
    ArrayInfo jagged;
    jagged.shape = ArrayShape::Jagged;
    jagged.lengths = {3};
    jagged.elementType = MemberType{BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}};
    Object& jaggedArray = g.AddArray(jagged);
    jaggedArray.Assign({Value::Ref(intArray), Value::Null(), Value::Ref(gridArray)});
    root.values[k++] = Value::Ref(jaggedArray);
    root.values[k++] = Value::Ref(root);
    root.values[k++] = Value::Null();
    return g;
}

TEST(StreamGraph, EveryRecordKindRoundTrips) {
    Graph original = EverythingGraph();
    Bytes bytes = WriteStream(original);
    auto read = ReadStream(bytes);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(Difference(original, *read.value), "");
    // Written again from what was read, the stream is the same.
    EXPECT_EQ(WriteStream(*read.value), bytes);
}

// A run of n nulls in an object array: ObjectNull for one, ObjectNullMultiple256 up to 255,
// ObjectNullMultiple beyond.
TEST(StreamGraph, NullRunsUseTheShortestRecord) {
    struct Case {
        std::int32_t nulls;
        Bytes run;
    };
    // The count after 14 is a four-byte little-endian number: 256 is 0x100, giving 0, 1, 0, 0, and
    // 4000 is 0xFA0, giving A0, 0F, 0, 0. 255 is the largest count that fits the single byte after
    // 13.
    std::vector<Case> cases = {{1, {10}},
                               {2, {13, 2}},
                               {255, {13, 255}},
                               {256, {14, 0, 1, 0, 0}},
                               {4000, {14, 0xA0, 0x0F, 0, 0}}};
    for (const Case& c : cases) {
        Graph g;
        ArrayInfo info;
        // No value is assigned, so all slots stay null and form a single run up to the end of the
        // array.
        info.lengths = {c.nulls};
        info.elementType = Of(BinaryType::Object);
        g.SetRoot(g.AddArray(info));
        Bytes expected = StreamBuilder()
                             .Header()
                             .Record(RecordType::ArraySingleObject)
                             .I32(1)
                             .I32(c.nulls)
                             .Take();
        expected.insert(expected.end(), c.run.begin(), c.run.end());
        // 11 is the record that ends a stream.
        expected.push_back(11);
        EXPECT_EQ(WriteStream(g), expected) << c.nulls;
        auto read = ReadStream(expected);
        ASSERT_TRUE(read.Ok()) << read.error;
        // The run must expand to one slot per null, not one per record.
        EXPECT_EQ(read.value->Root()->values.size(), static_cast<std::size_t>(c.nulls));
    }
}

// Ids need not be contiguous or ascending, objects may be referenced before they appear, and
// anything after the end record (an old longer file's tail) is ignored.
TEST(StreamGraph, SparseIdsForwardReferencesAndTrailingBytes) {
    // The root, 70000, names -3 and 2000000000 before either exists. The second follows at once as
    // a ClassWithId that borrows the root's class, with a null and a reference back to the root as
    // its members. The string -3 comes last, and six stray bytes follow the end record.
    Bytes bytes = StreamBuilder()
                      .Header(70000)
                      .Library(5, "Lib")
                      .Record(RecordType::ClassWithMembersAndTypes)
                      .I32(70000)
                      .Str("Pair")
                      .I32(2)
                      .Str("a")
                      .Str("b")
                      .U8(2)
                      .U8(2)
                      .I32(5)
                      .Record(RecordType::MemberReference)
                      .I32(-3)
                      .Record(RecordType::MemberReference)
                      .I32(2000000000)
                      .Record(RecordType::ClassWithId)
                      .I32(2000000000)
                      .I32(70000)
                      .Record(RecordType::ObjectNull)
                      .Record(RecordType::MemberReference)
                      .I32(70000)
                      .Record(RecordType::BinaryObjectString)
                      .I32(-3)
                      .Str("late")
                      .End()
                      .U8(0xFF)
                      .U8(0x42)
                      .I32(12345)
                      .Take();
    auto read = ReadStream(bytes);
    ASSERT_TRUE(read.Ok()) << read.error;
    const Object& root = *read.value->Root();
    EXPECT_EQ(root.values[0].Target()->text, "late");
    const Object& other = *root.values[1].Target();
    // ClassWithId carries no member list of its own, so both objects must share one class
    // description.
    EXPECT_EQ(other.classInfo, root.classInfo);
    // Comparing addresses shows that the back reference leads to the root itself and not to an
    // equal copy.
    EXPECT_EQ(other.values[1].Target(), &root);
}

}  // namespace
}  // namespace progression::save::testing
