#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "progression/save/nrbf_types.hpp"

namespace progression::save {

struct Object;

/// What a member or array slot holds.
enum class ValueKind : std::uint8_t {
    Null,       ///< no value (a null reference)
    Primitive,  ///< a primitive of type `Value::Primitive()`
    Object,     ///< a reference to an object of the graph (class, array or string)
};

/// One member or array slot: null, a primitive (kept as its raw bits) or a reference.
class Value {
  public:
    Value() = default;
    static Value Null() { return {}; }
    static Value Boolean(bool v) { return Bits(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Byte(std::uint8_t v) { return Bits(PrimitiveType::Byte, v); }
    static Value SByte(std::int8_t v) { return Signed(PrimitiveType::SByte, v); }
    static Value Char(char16_t v) { return Bits(PrimitiveType::Char, v); }
    static Value Int16(std::int16_t v) { return Signed(PrimitiveType::Int16, v); }
    static Value UInt16(std::uint16_t v) { return Bits(PrimitiveType::UInt16, v); }
    static Value Int32(std::int32_t v) { return Signed(PrimitiveType::Int32, v); }
    static Value UInt32(std::uint32_t v) { return Bits(PrimitiveType::UInt32, v); }
    static Value Int64(std::int64_t v) { return Signed(PrimitiveType::Int64, v); }
    static Value UInt64(std::uint64_t v) { return Bits(PrimitiveType::UInt64, v); }
    static Value Single(float v);
    static Value Double(double v);
    /// `ticks`: 100 ns units.
    static Value TimeSpan(std::int64_t ticks) { return Signed(PrimitiveType::TimeSpan, ticks); }
    /// `raw`: 62-bit ticks plus the 2-bit kind, as stored.
    static Value DateTime(std::uint64_t raw) { return Bits(PrimitiveType::DateTime, raw); }
    /// `text`: a String object of the same graph holding the decimal's text.
    static Value Decimal(Object& text);
    /// A reference to `target` (class, array or string object of the same graph).
    static Value Ref(Object& target);
    /// A primitive from its raw bits as read from a stream (zero- or sign-extended to 64).
    static Value Bits(PrimitiveType type, std::uint64_t bits);

    ValueKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == ValueKind::Null; }
    bool IsPrimitive(PrimitiveType type) const {
        return kind_ == ValueKind::Primitive && primitive_ == type;
    }
    /// The primitive type; Null when this is not a primitive.
    PrimitiveType Primitive() const { return primitive_; }
    /// The raw bits of a primitive other than Decimal.
    std::uint64_t RawBits() const { return HoldsObject() ? 0 : bits_; }
    /// The referenced object (for Object values, and the text of a Decimal); else null.
    Object* Target() const { return HoldsObject() ? object_ : nullptr; }

    bool AsBoolean() const { return RawBits() != 0; }
    std::int32_t AsInt32() const { return static_cast<std::int32_t>(RawBits()); }
    std::int64_t AsInt64() const { return static_cast<std::int64_t>(RawBits()); }
    float AsSingle() const;
    double AsDouble() const;

    /// Makes this slot a reference to `target`; used when a forward reference is resolved.
    void Resolve(Object& target) { object_ = &target; }

  private:
    bool HoldsObject() const {
        return kind_ == ValueKind::Object || primitive_ == PrimitiveType::Decimal;
    }
    static Value Signed(PrimitiveType type, std::int64_t v) {
        return Bits(type, static_cast<std::uint64_t>(v));
    }

    ValueKind kind_ = ValueKind::Null;
    PrimitiveType primitive_ = PrimitiveType::Null;
    union {
        std::uint64_t bits_ = 0;
        Object* object_;
    };
};

/// The layout of a class as a stream describes it; shared by every object of the class.
struct ClassInfo {
    std::string name;                      ///< class name as written, e.g. "ShopGunsData"
    std::string library;                   ///< library name; empty for runtime library classes
    std::vector<std::string> memberNames;  ///< in stream order
    std::vector<MemberType> memberTypes;   ///< one per member when `typed`
    bool typed = true;                     ///< false: members are written as full records

    /// Index of the member called `member`, or -1.
    int MemberIndex(std::string_view member) const;
};

/// The shape of one array object.
struct ArrayInfo {
    ArrayShape shape = ArrayShape::Single;  ///< Single for one-dimensional zero-based arrays
    std::vector<std::int32_t> lengths;      ///< one per dimension (rank = lengths.size())
    std::vector<std::int32_t> lowerBounds;  ///< one per dimension for the Offset shapes, else empty
    MemberType elementType;                 ///< the declared element type
};

/// What an object of the graph is.
enum class ObjectKind : std::uint8_t { Class, Array, String };

/// One object of a graph. Objects are owned by their Graph and refer to each other by pointer.
struct Object {
    ObjectKind kind = ObjectKind::Class;   ///< class instance, array or string
    std::int32_t id = 0;                   ///< id in the stream it was read from; 0 if built
    std::uint32_t index = 0;               ///< position in its graph, 0 to ObjectCount() - 1
    const ClassInfo* classInfo = nullptr;  ///< for Class objects
    const ArrayInfo* arrayInfo = nullptr;  ///< for Array objects
    std::span<Value> values;               ///< members in class order, or elements (row-major)
    std::string text;                      ///< for String objects (UTF-8 as stored)

    /// Sets every value at once; `all` has exactly `values.size()` entries.
    void Assign(std::initializer_list<Value> all);
    /// The member called `member` of a Class object, or null when there is none.
    const Value* Member(std::string_view member) const;
};

/// An object graph with one root, as read from or written to one save stream. Movable; the
/// objects keep their addresses when the graph is moved. The values of all objects live in
/// a few large blocks owned by the graph, not in one allocation per object.
class Graph {
  public:
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    /// Adds a class layout; objects created with it point at the stored copy.
    const ClassInfo& AddClass(ClassInfo info);
    /// Adds an object of `info` with every member null.
    Object& AddObject(const ClassInfo& info);
    /// Adds an array of the given shape with every element null (or zero for primitives).
    Object& AddArray(ArrayInfo info);
    /// Adds a string object.
    Object& AddString(std::string text);

    Object* Root() const { return root_; }
    void SetRoot(Object& root) { root_ = &root; }
    std::size_t ObjectCount() const { return objects_.size(); }
    /// Bytes taken by the value blocks of all objects (what the reader's budget bounds).
    std::size_t ValueBytes() const { return valueBytes_; }

  private:
    Object& NewObject();
    std::span<Value> NewValues(std::size_t count);

    std::deque<ClassInfo> classes_;
    std::vector<std::unique_ptr<Value[]>> blocks_;       // shared by small objects
    std::vector<std::unique_ptr<Value[]>> largeBlocks_;  // one per large array
    std::size_t blockUsed_ = 0;                          // values taken from blocks_.back()
    std::size_t valueBytes_ = 0;
    std::deque<ArrayInfo> arrays_;
    std::deque<Object> objects_;
    Object* root_ = nullptr;
};

/// Number of elements of an array of these lengths (product of the lengths).
std::size_t ElementCount(const ArrayInfo& info);

}  // namespace progression::save
