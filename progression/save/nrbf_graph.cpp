/*
 * Builds an object graph in memory: a layout is stored first with AddClass, then AddObject,
 * AddArray and AddString create objects whose slots are filled with Values. Layouts, shapes and
 * objects sit in deques that grow only at the end, and value blocks are never resized, so the
 * pointers and spans linking them stay valid as the graph grows. Member lookup goes from an object
 * through its shared layout to a slot index.
 */
#include "progression/save/nrbf_graph.hpp"

#include <algorithm>
#include <bit>
#include <cassert>

namespace progression::save {

Value Value::Single(float v) {
    return Bits(PrimitiveType::Single, std::bit_cast<std::uint32_t>(v));
}

Value Value::Double(double v) {
    return Bits(PrimitiveType::Double, std::bit_cast<std::uint64_t>(v));
}

Value Value::Decimal(Object& text) {
    Value v;
    v.kind_ = ValueKind::Primitive;
    v.primitive_ = PrimitiveType::Decimal;
    // Decimal is the one primitive that keeps an object pointer in the union instead of bits, so
    // RawBits() gives 0 for it.
    v.object_ = &text;
    return v;
}

Value Value::Ref(Object& target) {
    Value v;
    v.kind_ = ValueKind::Object;
    v.object_ = &target;
    return v;
}

Value Value::Bits(PrimitiveType type, std::uint64_t bits) {
    Value v;
    v.kind_ = ValueKind::Primitive;
    v.primitive_ = type;
    v.bits_ = bits;
    return v;
}

float Value::AsSingle() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(RawBits()));
}

double Value::AsDouble() const {
    return std::bit_cast<double>(RawBits());
}

int ClassInfo::MemberIndex(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) return static_cast<int>(i);
    }
    return -1;
}

void Object::Assign(std::initializer_list<Value> all) {
    assert(all.size() == values.size());
    // With assertions off, a list of the wrong length copies only the common prefix; any later
    // slots keep their values.
    std::copy(all.begin(), all.begin() + std::min(all.size(), values.size()), values.begin());
}

const Value* Object::Member(std::string_view member) const {
    if (kind != ObjectKind::Class || classInfo == nullptr) return nullptr;
    int i = classInfo->MemberIndex(member);
    return i < 0 ? nullptr : &values[static_cast<std::size_t>(i)];
}

const ClassInfo& Graph::AddClass(ClassInfo info) {
    return classes_.emplace_back(std::move(info));
}

Object& Graph::NewObject() {
    Object& o = objects_.emplace_back();
    o.index = static_cast<std::uint32_t>(objects_.size() - 1);
    return o;
}

// Small requests share blocks; a large array gets a block of its own.
std::span<Value> Graph::NewValues(std::size_t count) {
    constexpr std::size_t kBlock = 2048;
    if (count == 0) return {};
    if (count > kBlock / 4) {
        largeBlocks_.push_back(std::make_unique<Value[]>(count));
        valueBytes_ += count * sizeof(Value);
        return {largeBlocks_.back().get(), count};
    }
    // With 2000 of 2048 values used, a request for 100 starts a new block and leaves the last 48
    // unused.
    if (blocks_.empty() || blockUsed_ + count > kBlock) {
        blocks_.push_back(std::make_unique<Value[]>(kBlock));
        valueBytes_ += kBlock * sizeof(Value);
        blockUsed_ = 0;
    }
    Value* start = blocks_.back().get() + blockUsed_;
    blockUsed_ += count;
    return {start, count};
}

Object& Graph::AddObject(const ClassInfo& info) {
    Object& o = NewObject();
    o.kind = ObjectKind::Class;
    o.classInfo = &info;
    o.values = NewValues(info.memberNames.size());
    return o;
}

Object& Graph::AddArray(ArrayInfo info) {
    const ArrayInfo& stored = arrays_.emplace_back(std::move(info));
    Object& o = NewObject();
    o.kind = ObjectKind::Array;
    o.arrayInfo = &stored;
    // A default Value is null. Decimal elements keep it, because zero bits would be a null object
    // pointer there, not a number.
    Value fill;
    if (stored.elementType.binaryType == BinaryType::Primitive &&
        stored.elementType.primitive != PrimitiveType::Decimal) {
        fill = Value::Bits(stored.elementType.primitive, 0);
    }
    o.values = NewValues(ElementCount(stored));
    std::fill(o.values.begin(), o.values.end(), fill);
    return o;
}

Object& Graph::AddString(std::string text) {
    Object& o = NewObject();
    o.kind = ObjectKind::String;
    o.text = std::move(text);
    return o;
}

std::size_t ElementCount(const ArrayInfo& info) {
    // No lengths give 1; a zero length gives 0.
    std::size_t n = 1;
    for (auto length : info.lengths) n *= static_cast<std::size_t>(length);
    return n;
}

}  // namespace progression::save
