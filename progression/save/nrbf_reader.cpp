/*
 * Parses a binary save stream into a Graph, or returns the message of the StreamError that stopped
 * it. StreamReader checks the header, then takes top-level records until MessageEnd; ReadObject
 * dispatches each one, and objects nested in members or elements come back to it through ReadValue
 * one level deeper. Objects are registered by id before their contents are read, so back
 * references resolve at once, while references to later ids wait in a fixup list until the last
 * record. Graph storage is charged to a shared budget before it is created.
 */
#include "progression/save/nrbf_reader.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "progression/save/byte_cursor.hpp"

namespace progression::save {
namespace {

// Everything the reader creates is charged in slots (one member or element; objects count as
// several) at the memory a slot takes, against a budget of a fixed number of bytes per input
// byte, so that a few crafted bytes cannot ask for gigabytes: a null run of five bytes may
// claim two billion array slots, for example, and is refused before any slot exists. The
// budget is what a byte array needs (one slot per byte); a real save stays far below it, and
// within the allowance alone.
constexpr std::size_t kBytesPerInputByte = kMaxGraphBytesPerInputByte;
constexpr std::size_t kByteAllowance = kGraphByteAllowance;
static_assert(kBytesPerInputByte >= sizeof(Value), "a byte array must fit its budget");
// Fixed charge for an object on top of its values, so even an empty one costs budget. A repeated
// class with 3 members, for example, is charged 8 + 3 = 11 slots.
constexpr std::size_t kObjectSlots = 8;
constexpr std::size_t kArraySlots = 16;
constexpr std::int32_t kMaxRank = 32;

// Least number of bytes one value takes in the stream, for testing a claimed count against the
// bytes left. The default of 1 also covers Char (one to three bytes) and Decimal (text with a
// length prefix).
std::size_t MinPrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 1;
    }
}

// Tells records that define an object from references, nulls and control records. The list must
// match the cases of ReadObject: a type accepted here but not handled there ends in its final
// Fail.
bool IsObjectRecord(RecordType type) {
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

std::string RecordName(RecordType type) {
    switch (type) {
        case RecordType::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
    }
    return "?";
}

// Object ids are chosen by whoever wrote the file, so they are not hashed (crafted ids could
// make every lookup walk one long bucket). Writers number objects from 1 upwards, a little
// sparsely at most, so ids up to a bound that grows with the input go in a flat table and any
// others in an ordered map.
class IdTable {
  public:
    // A 1000-byte input gives a limit of 564, so ids 1 to 563 use the flat table; negative and
    // larger ids go in the map.
    explicit IdTable(std::size_t inputSize) : denseLimit_(inputSize / 2 + 64) {}

    Object* Find(std::int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) < denseLimit_) {
            auto i = static_cast<std::size_t>(id);
            return i < dense_.size() ? dense_[i] : nullptr;
        }
        auto it = sparse_.find(id);
        return it == sparse_.end() ? nullptr : it->second;
    }

    /// False when `id` is taken already.
    bool Insert(std::int32_t id, Object& object) {
        if (id > 0 && static_cast<std::size_t>(id) < denseLimit_) {
            auto i = static_cast<std::size_t>(id);
            if (i >= dense_.size()) {
                // Doubling keeps repeated inserts cheap, and the cap stops growth at the limit.
                // With a limit of 564, id 100 sizes an empty table to 101 entries and id 101 then
                // grows it to 202.
                dense_.resize(std::min(std::max(i + 1, dense_.size() * 2), denseLimit_), nullptr);
            }
            if (dense_[i] != nullptr) return false;
            dense_[i] = &object;
            return true;
        }
        return sparse_.emplace(id, &object).second;
    }

  private:
    std::size_t denseLimit_;
    std::vector<Object*> dense_;
    std::map<std::int32_t, Object*> sparse_;
};

// Reads one stream in a single forward pass. An instance serves one Read() call only, because that
// call moves the graph out while the id table still points at its objects.
class StreamReader {
  public:
    explicit StreamReader(std::span<const std::uint8_t> bytes)
        : in_(bytes),
          budget_(bytes.size() * kBytesPerInputByte + kByteAllowance),
          objects_(bytes.size()) {}

    Graph Read() {
        ReadHeader();
        for (;;) {
            std::size_t at = in_.Offset();
            RecordType type = ReadRecordType();
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(type)) {
                Fail(at, RecordName(type) + " record is not allowed at the top level");
            }
            ReadObject(type, at, 0);
        }
        // Forward references can be settled only now that the last object is registered. No slot
        // may still point at the reader's placeholder once the graph leaves.
        ResolveReferences();
        Object* root = objects_.Find(rootId_);
        if (root == nullptr) {
            Fail(rootAt_, "root object id " + std::to_string(rootId_) + " is missing");
        }
        graph_.SetRoot(*root);
        // graph_ is a member, so it would not be moved implicitly, and Graph cannot be copied.
        return std::move(graph_);
    }

  private:
    // A slot waiting for an object not read yet. The pointer stays good because value blocks are
    // never resized; `at` is the offset of the reference record, kept for the error message.
    struct Fixup {
        Value* slot;
        std::int32_t id;
        std::size_t at;
    };

    [[noreturn]] static void Fail(std::size_t at, const std::string& what) {
        ByteCursor::Fail(at, what);
    }

    // Charges slots at sizeof(Value) bytes each and fails when too little budget is left.
    // Comparing by division avoids overflow in the product when `slots` is huge. Nothing is ever
    // given back, so the budget bounds the sum of all charges.
    void Spend(std::size_t slots, std::size_t at, const char* what) {
        if (slots > budget_ / sizeof(Value)) {
            Fail(at, std::string(what) + " is larger than a stream of this size can hold");
        }
        budget_ -= slots * sizeof(Value);
    }

    void ReadHeader() {
        if (in_.Remaining() == 0) Fail(0, "empty file");
        if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail(0, "not a save stream (no stream header)");
        }
        rootAt_ = in_.Offset();
        rootId_ = in_.I32();
        in_.I32();  // header id: the writer's business, not ours
        std::int32_t major = in_.I32();
        std::int32_t minor = in_.I32();
        if (major != 1 || minor != 0) {
            // The major version follows two four-byte fields that start at offset 1, so it stands
            // at 1 + 8 = 9.
            Fail(rootAt_ + 8, "unsupported stream version " + std::to_string(major) + "." +
                                  std::to_string(minor));
        }
    }

    RecordType ReadRecordType() {
        std::size_t at = in_.Offset();
        std::uint8_t b = in_.U8();
        // Record types are numbered from 0 without gaps, so one upper bound is enough for the cast
        // below to give a named enumerator.
        if (b > static_cast<std::uint8_t>(RecordType::ArraySingleString)) {
            Fail(at, "unknown record type " + std::to_string(b));
        }
        return static_cast<RecordType>(b);
    }

    // Library records may stand before any record; they name a library for what follows.
    RecordType ReadRecordTypeAfterLibraries() {
        for (;;) {
            RecordType type = ReadRecordType();
            if (type != RecordType::BinaryLibrary) return type;
            ReadLibrary();
        }
    }

    void ReadLibrary() {
        std::size_t at = in_.Offset();
        std::int32_t id = in_.I32();
        std::string name = in_.LengthPrefixedString();
        // The name is charged by length too: 160 bytes cost 8 + 160 / 16 = 18 slots. This must
        // come before the next statement, which moves the name away.
        Spend(kObjectSlots + name.size() / 16, at, "library table");
        if (!libraries_.emplace(id, std::move(name)).second) {
            Fail(at, "library id " + std::to_string(id) + " defined twice");
        }
    }

    // A library must be defined before its first use, as there is no fixup for library ids. The
    // reference points into the map, whose entries stay in place as others are added.
    const std::string& Library(std::size_t at, std::int32_t id) const {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail(at, "unknown library id " + std::to_string(id));
        return it->second;
    }

    // Enters an object under its stream id, which must be nonzero and new; negative ids are
    // accepted.
    void Register(std::int32_t id, Object& object, std::size_t at) {
        if (id == 0) Fail(at, "object id 0");
        if (!objects_.Insert(id, object)) {
            Fail(at, "object id " + std::to_string(id) + " defined twice");
        }
        object.id = id;
    }

    PrimitiveType ReadPrimitiveType() {
        std::size_t at = in_.Offset();
        auto type = static_cast<PrimitiveType>(in_.U8());
        if (!IsValuePrimitive(type)) {
            Fail(at, "bad primitive type " + std::to_string(static_cast<int>(type)));
        }
        return type;
    }

    // Reads the data that follows a type code, if that code has any. Other codes consume nothing,
    // so a wrong case here would shift every later read.
    MemberType ReadAdditionalInfo(BinaryType binaryType) {
        MemberType type;
        type.binaryType = binaryType;
        switch (binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = ReadPrimitiveType();
                break;
            case BinaryType::SystemClass:
                type.className = in_.LengthPrefixedString();
                break;
            case BinaryType::Class: {
                type.className = in_.LengthPrefixedString();
                std::size_t at = in_.Offset();
                // `at` is taken in its own statement because the evaluation order of call
                // arguments is unspecified, and the error must point at the first byte of the id.
                type.library = Library(at, in_.I32());
                break;
            }
            default:
                break;
        }
        return type;
    }

    BinaryType ReadBinaryType() {
        std::size_t at = in_.Offset();
        std::uint8_t b = in_.U8();
        if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            Fail(at, "unknown member type " + std::to_string(b));
        }
        return static_cast<BinaryType>(b);
    }

    // Reads one value stored inline, without a record header. Small signed integers are cast to
    // their own type first so that they are sign-extended: the SByte byte 0xFF becomes -1 and is
    // kept as 64 one bits.
    Value ReadPrimitive(PrimitiveType type) {
        std::size_t at = in_.Offset();
        switch (type) {
            case PrimitiveType::Boolean:
                return Value::Boolean(in_.U8() != 0);
            case PrimitiveType::Byte:
                return Value::Byte(in_.U8());
            case PrimitiveType::SByte:
                return Value::SByte(static_cast<std::int8_t>(in_.U8()));
            case PrimitiveType::Char:
                return Value::Char(ReadChar());
            case PrimitiveType::Int16:
                return Value::Int16(static_cast<std::int16_t>(in_.U16()));
            case PrimitiveType::UInt16:
                return Value::UInt16(in_.U16());
            case PrimitiveType::Int32:
                return Value::Int32(in_.I32());
            case PrimitiveType::UInt32:
                return Value::UInt32(in_.U32());
            case PrimitiveType::Single:
                return Value::Bits(type, in_.U32());
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                return Value::Bits(type, in_.U64());
            case PrimitiveType::Decimal: {
                std::string text = in_.LengthPrefixedString();
                Spend(kObjectSlots + text.size() / 16, at, "decimal");
                return Value::Decimal(graph_.AddString(std::move(text)));
            }
            default:
                break;
        }
        Fail(at, "bad primitive type " + std::to_string(static_cast<int>(type)));
    }

    // One UTF-16 code unit stored as UTF-8 (one to three bytes).
    char16_t ReadChar() {
        std::size_t at = in_.Offset();
        std::uint8_t lead = in_.U8();
        if (lead < 0x80) return lead;
        int more = 0;
        std::uint32_t code = 0;
        // The lead byte gives the length and the top bits. 0xC0 and 0xC1 could only start overlong
        // forms, and 0xF0 upwards would need more than 16 bits, so these are refused.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0Fu;
        } else {
            Fail(at, "bad Char");
        }
        for (int i = 0; i < more; ++i) {
            std::uint8_t b = in_.U8();
            if ((b & 0xC0) != 0x80) Fail(at, "bad Char");
            // Each continuation byte adds six bits: for E2 82 AC the code goes from 0x2 to 0x82 to
            // 0x20AC.
            code = (code << 6) | (b & 0x3Fu);
        }
        // Refuses three-byte forms of codes that fit in fewer, such as E0 80 80. Surrogates pass,
        // since a Char is a single code unit and may be half of a pair.
        if (code < 0x80 || (more == 2 && code < 0x800)) Fail(at, "bad Char");
        return static_cast<char16_t>(code);
    }

    // Reads the object whose record type has just been consumed, with everything nested in it.
    // Top-level records start at depth 0 and ReadValue adds 1 per level; the check bounds the
    // recursion, and with it the use of the call stack.
    Object& ReadObject(RecordType type, std::size_t at, int depth) {
        if (depth > kMaxNesting) {
            Fail(at, "records nested deeper than " + std::to_string(kMaxNesting));
        }
        switch (type) {
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(at, true, false, depth);
            case RecordType::SystemClassWithMembersAndTypes:
                return ReadClass(at, true, true, depth);
            case RecordType::ClassWithMembers:
                return ReadClass(at, false, false, depth);
            case RecordType::SystemClassWithMembers:
                return ReadClass(at, false, true, depth);
            case RecordType::ClassWithId:
                return ReadClassWithId(at, depth);
            case RecordType::BinaryObjectString: {
                std::int32_t id = in_.I32();
                std::string text = in_.LengthPrefixedString();
                Spend(kObjectSlots + text.size() / 16, at, "string");
                Object& s = graph_.AddString(std::move(text));
                Register(id, s, at);
                return s;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
            case RecordType::ArraySinglePrimitive:
                return ReadSingleArray(type, at, depth);
            case RecordType::BinaryArray:
                return ReadBinaryArray(at, depth);
            default:
                break;
        }
        Fail(at, RecordName(type) + " record is not an object");
    }

    // Reads a record that carries its own class layout, then the first object of that layout.
    // `typed` says that member types are stored, `system` that no library id follows them.
    Object& ReadClass(std::size_t at, bool typed, bool system, int depth) {
        ClassInfo info;
        info.typed = typed;
        std::int32_t id = in_.I32();
        info.name = in_.LengthPrefixedString();
        std::size_t countAt = in_.Offset();
        std::int32_t count = in_.I32();
        if (count < 0) Fail(countAt, "negative member count");
        // Every member needs at least one byte for its name.
        if (static_cast<std::size_t>(count) > in_.Remaining()) {
            Fail(countAt, std::to_string(count) + " members but only " +
                              std::to_string(in_.Remaining()) + " bytes left");
        }
        // Two slots per member here against one in ReadClassWithId, since this record also creates
        // the names and types. The charge precedes the reserve calls, so a refused count reserves
        // nothing.
        Spend(kObjectSlots + 2 * static_cast<std::size_t>(count), at, "class");
        info.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            info.memberNames.push_back(in_.LengthPrefixedString());
        }
        if (typed) {
            // The stream stores all type codes first and their additional data afterwards, hence
            // two loops.
            std::vector<BinaryType> kinds;
            kinds.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
            info.memberTypes.reserve(kinds.size());
            for (BinaryType kind : kinds) info.memberTypes.push_back(ReadAdditionalInfo(kind));
        }
        if (!system) {
            std::size_t libAt = in_.Offset();
            info.library = Library(libAt, in_.I32());
        }
        const ClassInfo& stored = graph_.AddClass(std::move(info));
        Object& object = graph_.AddObject(stored);
        // Registering before the members are read lets a member refer to this object, or a nested
        // ClassWithId record reuse its layout, as in a linked list of nodes.
        Register(id, object, at);
        ReadMembers(object, depth);
        return object;
    }

    // Reads an object that borrows the layout of an earlier one, named by that object's id. The
    // earlier object may still be in the middle of its own members.
    Object& ReadClassWithId(std::size_t at, int depth) {
        std::int32_t id = in_.I32();
        std::size_t metaAt = in_.Offset();
        std::int32_t metadataId = in_.I32();
        Object* meta = objects_.Find(metadataId);
        // Strings and arrays share the id space but have no classInfo, so the kind is checked
        // before that pointer is followed.
        if (meta == nullptr || meta->kind != ObjectKind::Class) {
            Fail(metaAt, "class metadata id " + std::to_string(metadataId) + " is unknown");
        }
        const ClassInfo& info = *meta->classInfo;
        Spend(kObjectSlots + info.memberNames.size(), at, "object");
        Object& object = graph_.AddObject(info);
        Register(id, object, at);
        ReadMembers(object, depth);
        return object;
    }

    // Fills the members in layout order. Primitive members of a typed class are bare values; the
    // others, and every member of an untyped class, are records, where a primitive comes as
    // MemberPrimitiveTyped.
    void ReadMembers(Object& object, int depth) {
        const ClassInfo& info = *object.classInfo;
        for (std::size_t i = 0; i < object.values.size(); ++i) {
            // `typed` must be tested first, since memberTypes is empty otherwise.
            if (info.typed && info.memberTypes[i].binaryType == BinaryType::Primitive) {
                object.values[i] = ReadPrimitive(info.memberTypes[i].primitive);
            } else {
                std::size_t at = in_.Offset();
                RecordType type = ReadRecordTypeAfterLibraries();
                ReadValue(type, at, object.values[i], depth);
            }
        }
    }

    // A member or element value written as a record (not a null run).
    void ReadValue(RecordType type, std::size_t at, Value& slot, int depth) {
        switch (type) {
            case RecordType::ObjectNull:
                slot = Value::Null();
                return;
            case RecordType::MemberReference: {
                std::int32_t id = in_.I32();
                Spend(1, at, "reference table");
                if (Object* target = objects_.Find(id)) {
                    slot = Value::Ref(*target);
                } else {
                    // The placeholder gives the slot its Object kind now, because Resolve() later
                    // replaces only the pointer.
                    slot = Value::Ref(unresolved_);
                    fixups_.push_back({&slot, id, at});
                }
                return;
            }
            case RecordType::MemberPrimitiveTyped:
                slot = ReadPrimitive(ReadPrimitiveType());
                return;
            case RecordType::ObjectNullMultiple:
            case RecordType::ObjectNullMultiple256:
                // ReadElements consumes runs itself before it calls here, so one that arrives
                // stands for a class member.
                Fail(at, "null run outside an array");
            default:
                break;
        }
        if (!IsObjectRecord(type)) Fail(at, RecordName(type) + " record is not allowed here");
        slot = Value::Ref(ReadObject(type, at, depth + 1));
    }

    // Fills an array of records. Slots covered by a null run need no write, since AddArray has
    // already made them null.
    void ReadElements(Object& array, int depth) {
        std::size_t n = array.values.size();
        std::size_t i = 0;
        while (i < n) {
            std::size_t at = in_.Offset();
            RecordType type = ReadRecordTypeAfterLibraries();
            std::size_t nulls = 0;
            if (type == RecordType::ObjectNullMultiple256) {
                nulls = in_.U8();
            } else if (type == RecordType::ObjectNullMultiple) {
                std::int32_t count = in_.I32();
                if (count < 0) Fail(at, "negative null count");
                nulls = static_cast<std::size_t>(count);
            } else {
                ReadValue(type, at, array.values[i], depth);
                ++i;
                continue;
            }
            // An empty run would use up input without filling a slot; refusing it means that each
            // pass through the loop advances i.
            if (nulls == 0) Fail(at, "empty null run");
            // i is below n here, so n - i cannot wrap. In a 10-element array with i = 7, a run of
            // 3 is accepted and a run of 4 is refused.
            if (nulls > n - i) {
                Fail(at, "null run of " + std::to_string(nulls) + " overflows the array (" +
                             std::to_string(n - i) + " slots left)");
            }
            i += nulls;
        }
    }

    std::size_t ReadLength() {
        std::size_t at = in_.Offset();
        std::int32_t length = in_.I32();
        if (length < 0) Fail(at, "negative array length");
        return static_cast<std::size_t>(length);
    }

    void ReadPrimitiveElements(Object& array, PrimitiveType type) {
        for (auto& value : array.values) value = ReadPrimitive(type);
    }

    // Refuses an element count the remaining input cannot supply. Dividing the bytes left avoids
    // overflow: 399 bytes hold at most 399 / 4 = 99 Int32 values, so a count of 100 fails.
    void CheckPrimitiveRoom(std::size_t count, PrimitiveType type, std::size_t at) const {
        if (count > in_.Remaining() / MinPrimitiveSize(type)) {
            Fail(at, "array of " + std::to_string(count) + " " + PrimitiveTypeName(type) +
                         " values but only " + std::to_string(in_.Remaining()) + " bytes left");
        }
    }

    Object& ReadSingleArray(RecordType type, std::size_t at, int depth) {
        std::int32_t id = in_.I32();
        std::size_t length = ReadLength();
        ArrayInfo info;
        info.lengths = {static_cast<std::int32_t>(length)};
        if (type == RecordType::ArraySinglePrimitive) {
            info.elementType.binaryType = BinaryType::Primitive;
            info.elementType.primitive = ReadPrimitiveType();
            CheckPrimitiveRoom(length, info.elementType.primitive, at);
        } else {
            info.elementType.binaryType =
                type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
        // Arrays of records cannot be checked against the bytes left, because a short null run may
        // fill many slots, so the budget alone limits their length.
        Spend(kArraySlots + length, at, "array");
        Object& array = graph_.AddArray(std::move(info));
        Register(id, array, at);
        if (type == RecordType::ArraySinglePrimitive) {
            ReadPrimitiveElements(array, array.arrayInfo->elementType.primitive);
        } else {
            ReadElements(array, depth);
        }
        return array;
    }

    // Reads the general array record. Whatever the rank, the elements follow as one flat row-major
    // list, so they are read just like those of a single array.
    Object& ReadBinaryArray(std::size_t at, int depth) {
        std::int32_t id = in_.I32();
        std::size_t shapeAt = in_.Offset();
        std::uint8_t shape = in_.U8();
        if (shape > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
            Fail(shapeAt, "unknown array shape " + std::to_string(shape));
        }
        ArrayInfo info;
        info.shape = static_cast<ArrayShape>(shape);
        std::size_t rankAt = in_.Offset();
        std::int32_t rank = in_.I32();
        if (rank < 1 || rank > kMaxRank || (info.shape == ArrayShape::Single && rank != 1)) {
            Fail(rankAt, "bad array rank " + std::to_string(rank));
        }
        std::size_t total = 1;
        for (std::int32_t d = 0; d < rank; ++d) {
            std::size_t length = ReadLength();
            info.lengths.push_back(static_cast<std::int32_t>(length));
            // Saturate instead of overflowing; the budget below refuses anything that large.
            total = (length != 0 && total > budget_ / length) ? budget_ + 1 : total * length;
        }
        // Relies on the Offset shapes having the highest numbers in ArrayShape; the other shapes
        // store no lower bounds.
        if (shape >= static_cast<std::uint8_t>(ArrayShape::SingleOffset)) {
            for (std::int32_t d = 0; d < rank; ++d) info.lowerBounds.push_back(in_.I32());
        }
        info.elementType = ReadAdditionalInfo(ReadBinaryType());
        bool primitive = info.elementType.binaryType == BinaryType::Primitive;
        if (primitive) CheckPrimitiveRoom(total, info.elementType.primitive, at);
        Spend(kArraySlots + total, at, "array");
        Object& array = graph_.AddArray(std::move(info));
        Register(id, array, at);
        if (primitive) {
            ReadPrimitiveElements(array, array.arrayInfo->elementType.primitive);
        } else {
            ReadElements(array, depth);
        }
        return array;
    }

    // Points each waiting slot at its object. An id that never appeared fails with the offset of
    // the reference that asked for it.
    void ResolveReferences() {
        for (const Fixup& fixup : fixups_) {
            Object* target = objects_.Find(fixup.id);
            if (target == nullptr) {
                Fail(fixup.at, "reference to missing object id " + std::to_string(fixup.id));
            }
            fixup.slot->Resolve(*target);
        }
    }

    ByteCursor in_;
    std::size_t budget_;  // bytes
    Graph graph_;
    IdTable objects_;
    std::map<std::int32_t, std::string> libraries_;
    std::vector<Fixup> fixups_;
    // Placeholder target of pending forward references; it belongs to the reader, not to the
    // graph.
    Object unresolved_;
    std::int32_t rootId_ = 0;
    std::size_t rootAt_ = 1;
};

}  // namespace

// Turns a StreamError raised while parsing into a failed Result with its message; the partly built
// graph is destroyed with the reader.
Result<Graph> ReadStream(std::span<const std::uint8_t> bytes) {
    try {
        StreamReader reader(bytes);
        return Result<Graph>::Ok(reader.Read());
    } catch (const StreamError& e) {
        return Result<Graph>::Fail(e.what());
    }
}

}  // namespace progression::save
