// Save files come from outside: every malformed stream is refused with a message, without a
// crash, a hang or an allocation out of proportion to the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "progression/save/nrbf_reader.hpp"
#include "progression/save/nrbf_writer.hpp"
#include "progression/save/record_codec.hpp"
#include "progression/save/record_graph.hpp"
#include "save_rig.hpp"

namespace progression::save::testing {
namespace {

// Everything the reader allocates for a stream of n bytes stays below this.
std::size_t AllocationBound(std::size_t n) {
    // The fixed 262144 bytes dominate for small streams: an empty input may cost 262144 bytes and
    // a 1000-byte one 64000 + 262144 = 326144.
    return 64 * n + (256u << 10);
}

// Common opening of most streams below. The library id 2 given here is the one that later class
// records quote, so the two must change together. The builder is a temporary, so its content is
// moved into the returned value before it dies.
StreamBuilder Start() {
    return std::move(StreamBuilder().Header().Library(2, "L"));
}

// A class "C" (id 1) with one member of type Object; the caller writes the member's value.
StreamBuilder ObjectMember() {
    // The closing I32(2) is the library id from Start(). The stream stops where the member's value
    // record is due, so whatever the caller appends is read as a member and not as an array
    // element.
    return std::move(Start()
                         .Record(RecordType::ClassWithMembersAndTypes)
                         .I32(1)
                         .Str("C")
                         .I32(1)
                         .Str("m")
                         .U8(static_cast<std::uint8_t>(BinaryType::Object))
                         .I32(2));
}

// `depth` objects nested inline below the root, each the only member of the one above.
Bytes Nested(int depth) {
    // The root takes object id 1 and the library id 2, so nested objects are numbered from 3. The
    // depth does not count the root.
    StreamBuilder b = Start();
    b.Record(RecordType::ClassWithMembersAndTypes)
        .I32(1)
        .Str("Node")
        .I32(1)
        .Str("next")
        .U8(2)
        .I32(2);
    // Each record names its own id and then 1, the object whose class layout it reuses. Depth 2
    // gives objects 3 and 4, where 4 is the value of "next" in 3 and 3 is the value of "next" in
    // the root.
    for (int d = 1; d <= depth; ++d) b.Record(RecordType::ClassWithId).I32(d + 2).I32(1);
    // The innermost object still owes a value for "next"; the null supplies it, so the stream is
    // complete and depth is the one thing that can be refused.
    return b.Record(RecordType::ObjectNull).End().Take();
}

// The message is a fragment to be found in the reader's error, not the whole text; the label is
// used only in failure output.
struct ErrorCase {
    const char* what;
    Bytes bytes;
    const char* message;
};

// Many streams stop right after the faulty field, without an end record. Their check has to fire
// before the reader asks for more bytes, or the error would speak of truncation instead of the
// expected reason. Streams closed with End() carry their fault in complete records.
std::vector<ErrorCase> ErrorCases() {
    // String lengths are stored seven bits per byte, low bits first, with the top bit meaning that
    // another byte follows. Four 0xFF bytes give 28 one bits and 0x07 adds three more, making
    // 2147483647. A fifth byte of 0xFF still asks for a sixth, which is refused as a bad length.
    // The rectangular case has three dimensions of 2147483647, whose product is near 2^93, so a
    // plain 64-bit multiplication would wrap.
    return {
        {"empty file", {}, "empty file"},
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}, "no stream header"},
        {"truncated header", {0, 1, 0}, "truncated"},
        {"other version",
         StreamBuilder()
             .Record(RecordType::SerializedStreamHeader)
             .I32(1)
             .I32(-1)
             .I32(2)
             .I32(0)
             .Take(),
         "unsupported stream version 2.0"},
        {"unknown record type", Start().U8(0x20).Take(), "unknown record type 32"},
        {"remote call record", Start().U8(21).Take(), "unknown record type 21"},
        {"second header", Start().Header().Take(), "not allowed at the top level"},
        {"primitive at top level",
         Start().Record(RecordType::MemberPrimitiveTyped).U8(8).I32(1).Take(),
         "not allowed at the top level"},
        {"no end record", Start().Record(RecordType::BinaryObjectString).I32(1).Str("x").Take(),
         "truncated"},
        {"negative member count",
         Start().Record(RecordType::ClassWithMembersAndTypes).I32(1).Str("C").I32(-1).Take(),
         "negative member count"},
        {"member count beyond the file",
         Start().Record(RecordType::ClassWithMembersAndTypes).I32(1).Str("C").I32(1000000).Take(),
         "1000000 members but only"},
        {"string longer than the file",
         Start()
             .Record(RecordType::BinaryObjectString)
             .I32(1)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0x07)
             .Take(),
         "string of 2147483647 bytes but only"},
        {"string length of six bytes",
         Start()
             .Record(RecordType::BinaryObjectString)
             .I32(1)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0xFF)
             .U8(0x01)
             .Take(),
         "bad string length"},
        {"negative array length",
         Start().Record(RecordType::ArraySingleObject).I32(1).I32(-5).Take(),
         "negative array length"},
        {"primitive array beyond the file",
         Start().Record(RecordType::ArraySinglePrimitive).I32(1).I32(100000000).U8(8).End().Take(),
         "array of 100000000 Int32 values but only"},
        {"object array beyond what the file can hold",
         Start()
             .Record(RecordType::ArraySingleObject)
             .I32(1)
             .I32(0x7FFFFFFF)
             .Record(RecordType::ObjectNullMultiple)
             .I32(0x7FFFFFFF)
             .End()
             .Take(),
         "larger than a stream of this size can hold"},
        {"rectangular array beyond what the file can hold",
         Start()
             .Record(RecordType::BinaryArray)
             .I32(1)
             .U8(2)
             .I32(3)
             .I32(0x7FFFFFFF)
             .I32(0x7FFFFFFF)
             .I32(0x7FFFFFFF)
             .U8(2)
             .End()
             .Take(),
         "larger than a stream of this size can hold"},
        {"null run past the array",
         Start()
             .Record(RecordType::ArraySingleObject)
             .I32(1)
             .I32(3)
             .Record(RecordType::ObjectNullMultiple256)
             .U8(4)
             .End()
             .Take(),
         "null run of 4 overflows the array (3 slots left)"},
        {"negative null run",
         Start()
             .Record(RecordType::ArraySingleObject)
             .I32(1)
             .I32(3)
             .Record(RecordType::ObjectNullMultiple)
             .I32(-1)
             .End()
             .Take(),
         "negative null count"},
        {"empty null run",
         Start()
             .Record(RecordType::ArraySingleObject)
             .I32(1)
             .I32(3)
             .Record(RecordType::ObjectNullMultiple256)
             .U8(0)
             .End()
             .Take(),
         "empty null run"},
        {"null run as a member",
         ObjectMember().Record(RecordType::ObjectNullMultiple256).U8(2).End().Take(),
         "null run outside an array"},
        {"reference to a missing id",
         ObjectMember().Record(RecordType::MemberReference).I32(99).End().Take(),
         "reference to missing object id 99"},
        {"missing root",
         StreamBuilder()
             .Header(5)
             .Record(RecordType::BinaryObjectString)
             .I32(1)
             .Str("x")
             .End()
             .Take(),
         "root object id 5 is missing"},
        {"id defined twice",
         Start()
             .Record(RecordType::BinaryObjectString)
             .I32(1)
             .Str("x")
             .Record(RecordType::BinaryObjectString)
             .I32(1)
             .Str("y")
             .End()
             .Take(),
         "object id 1 defined twice"},
        {"object id 0", Start().Record(RecordType::BinaryObjectString).I32(0).Str("x").End().Take(),
         "object id 0"},
        {"library defined twice", Start().Library(2, "again").Take(), "library id 2 defined twice"},
        {"unknown library", Start().IntClass(1, "C", {"x"}, 7).I32(0).End().Take(),
         "unknown library id 7"},
        {"unknown class metadata",
         Start().Record(RecordType::ClassWithId).I32(1).I32(9).End().Take(),
         "class metadata id 9 is unknown"},
        {"bad primitive type",
         Start()
             .Record(RecordType::ClassWithMembersAndTypes)
             .I32(1)
             .Str("C")
             .I32(1)
             .Str("x")
             .U8(0)
             .U8(4)
             .I32(2)
             .Take(),
         "bad primitive type 4"},
        {"unknown member type",
         Start()
             .Record(RecordType::ClassWithMembersAndTypes)
             .I32(1)
             .Str("C")
             .I32(1)
             .Str("x")
             .U8(8)
             .I32(2)
             .Take(),
         "unknown member type 8"},
        {"single array of rank 2",
         Start().Record(RecordType::BinaryArray).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2).Take(),
         "bad array rank 2"},
        {"unknown array shape",
         Start().Record(RecordType::BinaryArray).I32(1).U8(9).I32(1).I32(1).U8(2).Take(),
         "unknown array shape 9"},
        {"bad Char",
         Start().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).U8(3).U8(0xFF).End().Take(),
         "bad Char"},
        {"nesting past the limit", Nested(kMaxNesting + 1), "nested deeper than 64"},
    };
}

TEST(StreamErrors, EachMalformedStreamIsRefusedWithItsReason) {
    for (const ErrorCase& c : ErrorCases()) {
        // Declared outside the lambda so that the result can be inspected after the measurement
        // has ended.
        Result<Graph> read;
        std::size_t allocated = BytesAllocatedDuring([&] { read = ReadStream(c.bytes); });
        // An accepted stream ends the test, since there is no error text to examine; the checks
        // after it let the remaining cases run.
        ASSERT_FALSE(read.Ok()) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos)
            << c.what << ": got \"" << read.error << "\"";
        // Messages must fit on one line, even when they report values taken from the stream.
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << c.what;
        // This catches a reader that reserves memory before checking a claimed count: 100000000
        // Int32 values would need 400 MB, while the tiny stream claiming them is allowed little
        // more than 256 KB.
        EXPECT_LE(allocated, AllocationBound(c.bytes.size())) << c.what;
    }
}

// Together with the case one level deeper in ErrorCases(), this pins the limit exactly:
// kMaxNesting levels below the root are read and one more is refused.
TEST(StreamErrors, NestingUpToTheLimitIsRead) {
    auto read = ReadStream(Nested(kMaxNesting));
    EXPECT_TRUE(read.Ok()) << read.error;
}

// Each slot a stream asks for costs bytes of it: many arrays that each claim a long null run
// in a few bytes are refused once they claim more than the stream could have held.
TEST(StreamErrors, NullRunsCannotClaimMoreThanASmallMultipleOfTheFile) {
    StreamBuilder b = Start();
    // One pass writes 14 bytes, 9 for the array record and 5 for the null run, and claims 100000
    // slots. The whole stream is about 14 KB and claims 100 million. Ids start at 10 and stay
    // distinct, so no duplicate id is involved.
    for (int i = 0; i < 1000; ++i) {
        b.Record(RecordType::ArraySingleObject)
            .I32(i + 10)
            .I32(100000)
            .Record(RecordType::ObjectNullMultiple)
            .I32(100000);
    }
    Bytes bytes = b.End().Take();
    Result<Graph> read;
    std::size_t allocated = BytesAllocatedDuring([&] { read = ReadStream(bytes); });
    EXPECT_FALSE(read.Ok());
    EXPECT_LE(allocated, AllocationBound(bytes.size()));
}

// The bound the reader promises, for the game and the save tool alike: a file claiming one
// null run three times its size is refused before any slot exists, and a byte array as long
// as the file (the most slots a byte can really give) is read within the promised bound.
TEST(StreamErrors, HugeNullRunOrArrayStaysWithinTheReadersBound) {
    constexpr std::int32_t kLength = 1 << 20;
    // The parameter makes the arithmetic start from a std::size_t instead of the 32-bit kLength.
    // The bound uses the payload length, slightly less than the real stream size, so it is a
    // little stricter than one taken from the file.
    const std::size_t bound = [](std::size_t n) {
        return kMaxGraphBytesPerInputByte * n + kGraphByteAllowance + 8 * n;  // + the id table
    }(kLength);
    {
        StreamBuilder b = Start();
        // The length is 3145728, which still fits a 32-bit signed count, so the refusal has to
        // come from comparing it with the stream size and not from a negative length.
        b.Record(RecordType::ArraySingleObject).I32(10).I32(3 * kLength);
        // The run fills the array exactly, so it neither overflows it nor leaves slots without a
        // value.
        b.Record(RecordType::ObjectNullMultiple).I32(3 * kLength);
        // The string brings the file up to about a third of the claimed slot count. It comes after
        // the array, so the array has to be judged by the size of the whole stream.
        b.Record(RecordType::BinaryObjectString).I32(11).Str(std::string(kLength, 'a'));
        Bytes bytes = b.End().Take();
        Result<Graph> read;
        std::size_t allocated = BytesAllocatedDuring([&] { read = ReadStream(bytes); });
        EXPECT_FALSE(read.Ok());
        // The text is checked because a refusal alone would not show that the array's size was the
        // reason.
        EXPECT_NE(read.error.find("array is larger than a stream of this size can hold"),
                  std::string::npos)
            << read.error;
        // Tighter than the general bound above, because a refused array must not have had its
        // slots built.
        EXPECT_LE(allocated, 2 * bytes.size() + kGraphByteAllowance);
    }
    {
        StreamBuilder b = Start();
        b.Record(RecordType::ArraySinglePrimitive)
            .I32(1)
            .I32(kLength)
            .U8(static_cast<std::uint8_t>(PrimitiveType::Byte));
        // Primitive array elements follow each other with no record byte between them, so each
        // input byte becomes one element. The cast wraps the values, so element 256 is 0 again.
        for (std::int32_t i = 0; i < kLength; ++i) b.U8(static_cast<std::uint8_t>(i));
        Bytes bytes = b.End().Take();
        Result<Graph> read;
        std::size_t allocated = BytesAllocatedDuring([&] { read = ReadStream(bytes); });
        ASSERT_TRUE(read.Ok()) << read.error;
        // The first limit applies to what the finished graph reports holding, the second to what
        // was allocated while reading it.
        EXPECT_LE(read.value->ValueBytes(), kMaxGraphBytesPerInputByte * bytes.size());
        EXPECT_LE(allocated, bound);
    }
}

// Covers files written by the Mono runtime as well as our own, so cuts fall inside the records of
// both.
TEST(StreamErrors, ValidSaveCutAtEveryOffsetIsRefused) {
    std::vector<std::pair<std::string, Bytes>> saves = {
        {"mono menu", Fixture("mono_menu.dat")},
        {"mono gameplay", Fixture("mono_gameplay.dat")},
        {"our menu", EncodeMenu(SampleMenu(5, 2))},
    };
    for (const auto& [name, bytes] : saves) {
        // The uncut stream must be readable first, otherwise the refusals below would prove
        // nothing about the cut.
        ASSERT_TRUE(ReadStream(bytes).Ok()) << name;
        // The lengths run from 0, the empty file, to one byte short of the whole.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            // A view of the first n bytes, without a copy; it stays valid because the saves
            // outlive the loop body.
            std::span<const std::uint8_t> cut(bytes.data(), n);
            Result<Graph> read;
            std::size_t allocated = BytesAllocatedDuring([&] { read = ReadStream(cut); });
            ASSERT_FALSE(read.Ok()) << name << " cut at " << n;
            ASSERT_FALSE(read.error.empty());
            ASSERT_LE(allocated, AllocationBound(n)) << name << " cut at " << n;
            // Both decoders get each cut whatever kind of save it came from, so neither may accept
            // a partial stream.
            ASSERT_FALSE(DecodeMenu(cut).Ok());
            ASSERT_FALSE(DecodeGameplay(cut).Ok());
        }
    }
}

TEST(StreamErrors, ValidSaveStaysWithinTheAllocationBound) {
    Bytes bytes = EncodeMenu(SampleMenu(3000, 300));
    // Measures the full decode into records, where the tests above measure ReadStream alone.
    std::size_t allocated = BytesAllocatedDuring([&] { EXPECT_TRUE(DecodeMenu(bytes).Ok()); });
    EXPECT_LE(allocated, AllocationBound(bytes.size()));
}

// Graphs that are valid streams but not the saved records.
Value& MemberSlot(Object& o, const char* name) {
    return o.values[static_cast<std::size_t>(o.classInfo->MemberIndex(name))];
}

// Builds a gameplay root holding one PlayerScoreData whose members the caller chooses. The names
// and types are parallel lists and must have the same length.
Graph PlayerScoreGraph(std::vector<std::string> members, std::vector<MemberType> types) {
    Graph g;
    ClassInfo root{"DataToSaveGameplay",
                   std::string(kLibraryName),
                   {"playerScoreData"},
                   {MemberType{BinaryType::Class, PrimitiveType::Null, "PlayerScoreData",
                               std::string(kLibraryName)}},
                   true};
    // The library differs from the one the root's member type names. The cases using this graph
    // expect complaints about a member, so the library must not be what gets it refused.
    ClassInfo totals{"PlayerScoreData", "Elsewhere", std::move(members), std::move(types), true};
    Object& r = g.AddObject(g.AddClass(root));
    // The reference to the root object is used again after this second AddObject, so the graph has
    // to keep objects at a fixed address while it grows.
    Object& t = g.AddObject(g.AddClass(totals));
    for (std::size_t i = 0; i < t.values.size(); ++i) {
        // Each zero takes the type its member declares, so a wrongly typed member is still a
        // consistent stream and only the record decoder can object to it.
        t.values[i] = Value::Bits(t.classInfo->memberTypes[i].primitive, 0);
    }
    r.values[0] = Value::Ref(t);
    g.SetRoot(r);
    return g;
}

TEST(RecordErrors, GraphsThatAreNotTheRecordsAreRefused) {
    const MemberType single{BinaryType::Primitive, PrimitiveType::Single, {}, {}};
    const MemberType int32{BinaryType::Primitive, PrimitiveType::Int32, {}, {}};
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        // Selects the decoder: DecodeMenu when true, DecodeGameplay when false.
        bool menu;
        const char* message;
    };
    std::vector<Case> cases = {
        {"gameplay file read as menu", [] { return Fixture("mono_gameplay.dat"); }, true,
         "the root is DataToSaveGameplay, not DataToSaveMenu"},
        {"menu file read as gameplay", [] { return Fixture("mono_menu.dat"); }, false,
         "the root is DataToSaveMenu, not DataToSaveGameplay"},
        {"string root",
         [] { return Start().Record(RecordType::BinaryObjectString).I32(1).Str("x").End().Take(); },
         false, "the root is a string"},
        {"missing member", [&] { return WriteStream(PlayerScoreGraph({"khinkali"}, {single})); },
         false, "PlayerScoreData has no member coin"},
        {"mistyped member",
         [&] {
             // Both names are right and khinkali has the right type, so the error has to single
             // out coin.
             return WriteStream(PlayerScoreGraph({"khinkali", "coin"}, {single, int32}));
         },
         false, "PlayerScoreData.coin is Int32, not Single"},
        {"list size beyond its array",
         [] {
             Graph g = MenuToGraph(SampleMenu(1, 0));
             Object& list = *MemberSlot(*g.Root(), "shopGunsData").Target();
             // One row gets a capacity of 4, so 5 is the smallest size that runs past the array.
             MemberSlot(list, "_size") = Value::Int32(5);
             return WriteStream(g);
         },
         true, "shopGunsData has _size 5 but room for 4"},
        {"null row",
         [] {
             Graph g = MenuToGraph(SampleMenu(2, 0));
             Object& list = *MemberSlot(*g.Root(), "shopGunsData").Target();
             // Two rows sit in four slots. Nulls in slots 2 and 3 are ordinary spare capacity, but
             // slot 1 lies below _size and must hold a row.
             MemberSlot(list, "_items").Target()->values[1] = Value::Null();
             return WriteStream(g);
         },
         true, "shopGunsData[1] is null, not ShopGunsData"},
        {"null holder",
         [] {
             DataToSaveMenu menu = SampleMenu(0, 1);
             // Here the null is set in the record and not in the graph: encoding accepts it, and
             // the decoder is what reports it.
             menu.heavyShopGunsData[0].HeavyweaponUpgradeHolder = nullptr;
             return EncodeMenu(menu);
         },
         true,
         "heavyShopGunsData[0].HeavyweaponUpgradeHolder is null, not HeavyWeaponUpgradeHolder"},
        {"lists swapped",
         [] {
             Graph g = MenuToGraph(SampleMenu(1, 1));
             // Both lists stay well formed and only trade places, so the mistake shows only in the
             // class of their elements.
             std::swap(MemberSlot(*g.Root(), "shopGunsData"),
                       MemberSlot(*g.Root(), "heavyShopGunsData"));
             return WriteStream(g);
         },
         true, "not a list of ShopGunsData"},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.make();
        // The error is copied into a string because the decode result is a temporary. A decode
        // that yields no error text fails the search below too.
        std::string error = c.menu ? DecodeMenu(bytes).error : DecodeGameplay(bytes).error;
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.what << ": got \"" << error << "\"";
    }
}

// Another producer of the same record classes may name its library differently.
TEST(RecordErrors, ClassesMatchByPlainNameWhateverTheLibrary) {
    DataToSaveMenu menu = SampleMenu(5, 2);
    Bytes bytes = EncodeMenu(menu);
    const std::string ours(kLibraryName);
    std::string theirs = "Another.Build, Version=0.9.1.0, Culture=neutral, PublicKeyToken=abc";
    // Strings in the stream carry their length in front, so the replacement must be exactly as
    // long as the original; otherwise everything after it would be read from the wrong offset.
    theirs.resize(ours.size(), ' ');
    std::size_t replaced = 0;
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), ours.begin(), ours.end())) != bytes.end(); ++replaced) {
        // The copy returns the position just after the replaced text, so the next search starts
        // there and the loop moves forward.
        it = std::copy(theirs.begin(), theirs.end(), it);
    }
    // Without this check, a search that found nothing would leave the bytes unchanged and the test
    // would pass without testing anything.
    EXPECT_GE(replaced, 3u);  // the library record and the two list class names
    auto decoded = DecodeMenu(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.error;
    // Describe() takes both records; the same default gameplay on each side means that only the
    // menus can make the texts differ.
    DataToSaveGameplay none;
    EXPECT_EQ(Describe(*decoded.value, none), Describe(menu, none));
}

}  // namespace
}  // namespace progression::save::testing
