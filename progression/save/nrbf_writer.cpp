/*
 * Serialises an object graph breadth first into one byte vector. Write gives the root an id,
 * writes it, then drains a queue that WriteValueRecord fills when it meets a class object or array
 * for the first time. The ids_ table ties the two together: an entry still at 0 means not met yet,
 * so an object has its id before its record is written, and a cycle ends in a reference instead of
 * endless recursion. Looking up a new library emits its record as a side effect, so that lookup
 * has to happen before the record that needs it is begun.
 */
#include "progression/save/nrbf_writer.hpp"

#include <cassert>
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "progression/save/byte_sink.hpp"

namespace progression::save {
namespace {

// Holds the state of one run: the ids, known layouts and counter are never reset, and Write moves
// the buffer out at its end, so an instance serves for a single call.
class StreamWriter {
  public:
    StreamWriter() : sink_(out_) {}

    std::vector<std::uint8_t> Write(const Graph& graph) {
        const Object* root = graph.Root();
        assert(root != nullptr);
        ids_.assign(graph.ObjectCount(), 0);
        out_.reserve(std::size_t{64} * 1024);
        sink_.U8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        // The root gets its id before its members are written, so a member that points back to the
        // root becomes a plain reference to 1.
        sink_.I32(NewId(*root));
        sink_.I32(-1);
        sink_.I32(1);
        sink_.I32(0);
        WriteObject(*root);
        // Writing an object may append more objects, hence the test for an empty queue instead of
        // a fixed count. An object is queued only when it receives its id, so it cannot be queued
        // twice.
        while (!queue_.empty()) {
            const Object* next = queue_.front();
            queue_.pop_front();
            WriteObject(*next);
        }
        sink_.U8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(out_);
    }

  private:
    void Record(RecordType type) { sink_.U8(static_cast<std::uint8_t>(type)); }

    // Objects and libraries draw from the same counter, so an id names one or the other and never
    // both.
    std::int32_t NewId(const Object& object) {
        std::int32_t id = nextId_++;
        ids_[object.index] = id;
        return id;
    }

    // Returns the id of a library and, on first use, writes its record on the spot. Calling this
    // for a new library halfway through another record would put the library record among that
    // record's fields.
    std::int32_t LibraryId(const std::string& library) {
        auto it = libraryIds_.find(library);
        if (it != libraryIds_.end()) return it->second;
        std::int32_t id = nextId_++;
        libraryIds_.emplace(library, id);
        Record(RecordType::BinaryLibrary);
        sink_.I32(id);
        sink_.LengthPrefixedString(library);
        return id;
    }

    // Library records must come before the record that names them.
    void DeclareLibraries(const MemberType& type) {
        if (type.binaryType == BinaryType::Class) LibraryId(type.library);
    }

    void WriteObject(const Object& object) {
        std::int32_t id = ids_[object.index];
        switch (object.kind) {
            case ObjectKind::String:
                Record(RecordType::BinaryObjectString);
                sink_.I32(id);
                sink_.LengthPrefixedString(object.text);
                return;
            case ObjectKind::Class:
                WriteClass(object, id);
                return;
            case ObjectKind::Array:
                WriteArray(object, id);
                return;
        }
    }

    void WriteClass(const Object& object, std::int32_t id) {
        const ClassInfo& info = *object.classInfo;
        // Layouts are recognised by the address of their ClassInfo, not by name: two ClassInfo
        // objects with the same name would each be written in full.
        auto known = classIds_.find(&info);
        if (known != classIds_.end()) {
            Record(RecordType::ClassWithId);
            sink_.I32(id);
            sink_.I32(known->second);
        } else {
            // The id of the first object written with a layout also stands for the layout. If that
            // object has id 3, a later one with id 7 is written as ClassWithId, 7, 3, followed by
            // its values.
            classIds_.emplace(&info, id);
            // An empty library name marks a class of the runtime library, which is written without
            // a library id.
            bool system = info.library.empty();
            if (!system) LibraryId(info.library);
            if (info.typed) {
                // Libraries named by member types are declared now, while no record is open. The
                // at() lookups further down rely on it and would throw for a library not yet
                // declared.
                for (const MemberType& type : info.memberTypes) DeclareLibraries(type);
            }
            if (info.typed) {
                Record(system ? RecordType::SystemClassWithMembersAndTypes
                              : RecordType::ClassWithMembersAndTypes);
            } else {
                Record(system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
            }
            sink_.I32(id);
            sink_.LengthPrefixedString(info.name);
            sink_.I32(static_cast<std::int32_t>(info.memberNames.size()));
            for (const std::string& name : info.memberNames) sink_.LengthPrefixedString(name);
            if (info.typed) {
                // Two passes are needed: the kind bytes of all members come first as one block,
                // then the extra details of those members that have some.
                for (const MemberType& type : info.memberTypes) {
                    sink_.U8(static_cast<std::uint8_t>(type.binaryType));
                }
                for (const MemberType& type : info.memberTypes) WriteAdditionalInfo(type);
            }
            if (!system) sink_.I32(libraryIds_.at(info.library));
        }
        // A primitive whose type the layout declares is written as bare bytes, everything else as
        // a record that states its own kind. In an untyped layout even primitives take the second
        // path. Nulls are written one by one here, since only array elements are merged into runs.
        for (std::size_t i = 0; i < object.values.size(); ++i) {
            if (info.typed && info.memberTypes[i].binaryType == BinaryType::Primitive) {
                WritePrimitive(object.values[i], info.memberTypes[i].primitive);
            } else {
                WriteValueRecord(object.values[i]);
            }
        }
    }

    void WriteAdditionalInfo(const MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                sink_.U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                sink_.LengthPrefixedString(type.className);
                break;
            case BinaryType::Class:
                sink_.LengthPrefixedString(type.className);
                sink_.I32(libraryIds_.at(type.library));
                break;
            default:
                break;
        }
    }

    // Picks the most compact record that can describe the array. Three Int32 values in a plain
    // one-dimensional array become ArraySinglePrimitive, the id, the length 3, the kind byte 8 and
    // twelve bytes of data. Arrays with class elements, several dimensions or lower bounds need
    // the general BinaryArray record.
    void WriteArray(const Object& object, std::int32_t id) {
        const ArrayInfo& info = *object.arrayInfo;
        const MemberType& element = info.elementType;
        // An array of shape SingleOffset also has one length, but the short records have no place
        // for its lower bound, so the shape is tested too.
        bool single = info.shape == ArrayShape::Single && info.lengths.size() == 1;
        auto length = static_cast<std::int32_t>(object.values.size());
        if (single && element.binaryType == BinaryType::Primitive) {
            Record(RecordType::ArraySinglePrimitive);
            sink_.I32(id);
            sink_.I32(length);
            sink_.U8(static_cast<std::uint8_t>(element.primitive));
            for (const Value& v : object.values) WritePrimitive(v, element.primitive);
            return;
        }
        if (single && (element.binaryType == BinaryType::Object ||
                       element.binaryType == BinaryType::String)) {
            Record(element.binaryType == BinaryType::Object ? RecordType::ArraySingleObject
                                                            : RecordType::ArraySingleString);
            sink_.I32(id);
            sink_.I32(length);
            WriteElements(object.values);
            return;
        }
        DeclareLibraries(element);
        Record(RecordType::BinaryArray);
        sink_.I32(id);
        sink_.U8(static_cast<std::uint8_t>(info.shape));
        sink_.I32(static_cast<std::int32_t>(info.lengths.size()));
        for (std::int32_t n : info.lengths) sink_.I32(n);
        // The three shapes with lower bounds have the highest enum values, 3 to 5, which makes
        // this comparison enough. A dimension without a stored bound is written with 0.
        if (info.shape >= ArrayShape::SingleOffset) {
            for (std::size_t d = 0; d < info.lengths.size(); ++d) {
                sink_.I32(d < info.lowerBounds.size() ? info.lowerBounds[d] : 0);
            }
        }
        sink_.U8(static_cast<std::uint8_t>(element.binaryType));
        WriteAdditionalInfo(element);
        if (element.binaryType == BinaryType::Primitive) {
            for (const Value& v : object.values) WritePrimitive(v, element.primitive);
        } else {
            WriteElements(object.values);
        }
    }

    // Expects a count of at least 1. One null takes the record without a count, 2 to 255 fit a
    // one-byte count, and from 256 on the count takes four bytes.
    void WriteNulls(std::size_t count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            sink_.U8(static_cast<std::uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            sink_.I32(static_cast<std::int32_t>(count));
        }
    }

    // Collects neighbouring nulls and writes them just before the next real element. For null,
    // null, A, null this gives a run of 2, the record for A, then a single ObjectNull from the
    // check after the loop.
    void WriteElements(std::span<const Value> values) {
        std::size_t nulls = 0;
        for (const Value& v : values) {
            if (v.IsNull()) {
                ++nulls;
                continue;
            }
            if (nulls > 0) WriteNulls(nulls);
            nulls = 0;
            WriteValueRecord(v);
        }
        if (nulls > 0) WriteNulls(nulls);
    }

    void WriteValueRecord(const Value& value) {
        switch (value.Kind()) {
            case ValueKind::Null:
                Record(RecordType::ObjectNull);
                return;
            case ValueKind::Primitive:
                Record(RecordType::MemberPrimitiveTyped);
                sink_.U8(static_cast<std::uint8_t>(value.Primitive()));
                WritePrimitive(value, value.Primitive());
                return;
            case ValueKind::Object:
                break;
        }
        const Object& target = *value.Target();
        assert(target.index < ids_.size());  // objects of another graph cannot be referenced
        if (std::int32_t known = ids_[target.index]; known != 0) {
            Record(RecordType::MemberReference);
            sink_.I32(known);
            return;
        }
        // The id is set before anything is written, so further references to the same target find
        // it. A string can be written in place because it refers to nothing else; other targets
        // are queued and referred to ahead of their own record.
        std::int32_t id = NewId(target);
        if (target.kind == ObjectKind::String) {
            WriteObject(target);
            return;
        }
        queue_.push_back(&target);
        Record(RecordType::MemberReference);
        sink_.I32(id);
    }

    // Encodes one UTF-16 unit as one to three UTF-8 bytes. The caller narrows to 16 bits, so a
    // four-byte form cannot occur. For example 0x416 becomes 0xD0 0x96, and 0x20AC becomes 0xE2
    // 0x82 0xAC.
    void WriteChar(std::uint32_t c) {
        if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // a lone surrogate has no UTF-8 form
        if (c < 0x80) {
            sink_.U8(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            sink_.U8(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            sink_.U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            sink_.U8(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            sink_.U8(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            sink_.U8(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
    }

    // The given type, not the value's own kind, decides the width, because a reader of a typed
    // layout has nothing else to go by. Narrow types keep the low bits of the stored pattern, so
    // signed and unsigned kinds can share a case.
    void WritePrimitive(const Value& value, PrimitiveType type) {
        std::uint64_t bits = value.RawBits();
        switch (type) {
            case PrimitiveType::Boolean:
                sink_.U8(bits != 0 ? 1 : 0);
                break;
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
                sink_.U8(static_cast<std::uint8_t>(bits));
                break;
            case PrimitiveType::Char:
                WriteChar(static_cast<std::uint16_t>(bits));
                break;
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                sink_.U16(static_cast<std::uint16_t>(bits));
                break;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                sink_.U32(static_cast<std::uint32_t>(bits));
                break;
            case PrimitiveType::Decimal:
                // A decimal is held as text in a target object. It is written inline, without an
                // id or a string record of its own.
                sink_.LengthPrefixedString(value.Target() ? value.Target()->text : "0");
                break;
            default:
                // Double, Int64, UInt64, TimeSpan and DateTime take all eight bytes unchanged.
                sink_.U64(bits);
                break;
        }
    }

    // Declared before sink_, since members are constructed in declaration order and sink_ is built
    // on this vector.
    std::vector<std::uint8_t> out_;
    ByteSink sink_;
    std::vector<std::int32_t> ids_;  // by Object::index; 0 until the object has an id
    std::unordered_map<const ClassInfo*, std::int32_t> classIds_;
    std::unordered_map<std::string, std::int32_t> libraryIds_;
    // Objects that have an id and were already referred to, but whose records are still to be
    // written.
    std::deque<const Object*> queue_;
    std::int32_t nextId_ = 1;
};

}  // namespace

std::vector<std::uint8_t> WriteStream(const Graph& graph) {
    return StreamWriter().Write(graph);
}

}  // namespace progression::save
