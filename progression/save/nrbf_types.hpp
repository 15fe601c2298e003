#pragma once

#include <cstdint>
#include <string>

namespace progression::save {

/// The kind byte that starts every record of a save stream.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

/// Primitive value kinds; 4 is unused by the format, Null and String only appear as type tags.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

/// How a member or an array element is typed in class and array records.
enum class BinaryType : std::uint8_t {
    Primitive = 0,       ///< raw value of `MemberType::primitive`, no record
    String = 1,          ///< a string record, reference or null
    Object = 2,          ///< any record
    SystemClass = 3,     ///< an object of the runtime library's class `MemberType::className`
    Class = 4,           ///< an object of `MemberType::className` from `MemberType::library`
    ObjectArray = 5,     ///< object[]
    StringArray = 6,     ///< string[]
    PrimitiveArray = 7,  ///< array of `MemberType::primitive`
};

/// Shape of a BinaryArray record.
enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// The declared type of one member of a class, or of the elements of an array.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;     ///< which kind of type
    PrimitiveType primitive = PrimitiveType::Null;  ///< for Primitive and PrimitiveArray
    std::string className;                          ///< for SystemClass and Class
    std::string library;                            ///< library name, for Class only

    bool operator==(const MemberType&) const = default;
};

/// True for the primitive kinds that can carry a value (not Null or String, not the gap at 4).
bool IsValuePrimitive(PrimitiveType type);

/// The type name used in messages, e.g. "Int32".
const char* PrimitiveTypeName(PrimitiveType type);

}  // namespace progression::save
