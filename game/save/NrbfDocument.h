#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vorna {

// The object graph of one binary object stream, as the decoder read it: libraries, class
// layouts and the objects by id. Values that the game never stores (decimals, chars, elements
// of arrays of other types) are checked and skipped rather than kept.
class NrbfDocument {
public:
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
        MethodCall = 21,
        MethodReturn = 22,
    };
    enum class BinaryType : std::uint8_t {
        Primitive = 0,
        String = 1,
        Object = 2,
        SystemClass = 3,
        Class = 4,
        ObjectArray = 5,
        StringArray = 6,
        PrimitiveArray = 7,
    };
    enum class PrimitiveType : std::uint8_t {
        None = 0,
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

    struct MemberType {
        BinaryType binaryType = BinaryType::Object;
        PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
        std::string className;                          // SystemClass and Class
        std::int32_t libraryId = 0;                     // Class
    };
    struct ClassLayout {
        std::string name;
        bool system = false;         // a class of the platform's own library
        std::int32_t libraryId = 0;  // when not system
        std::vector<std::string> memberNames;
        bool typed = false;  // member types were given
        std::vector<MemberType> memberTypes;
    };
    // One member or element value.
    struct Value {
        enum class Kind { Null, Primitive, Reference } kind = Kind::Null;
        PrimitiveType primitive = PrimitiveType::None;
        std::uint64_t bits = 0;  // the little-endian value of fixed-size primitives
        std::int32_t id = 0;     // the referenced object
    };
    struct Object {
        enum class Kind { Class, String, Array } kind = Kind::Class;
        std::size_t layout = 0;      // Class: index into layouts
        std::vector<Value> members;  // Class: in layout order
        std::string text;            // String
        // Array:
        BinaryType elementType = BinaryType::Object;
        PrimitiveType elementPrimitive = PrimitiveType::None;
        bool singleZeroBased = true;  // one dimension starting at 0, like a plain array field
        std::int64_t length = 0;
        std::vector<std::int32_t> ints;                        // elements of 32-bit integer arrays
        std::vector<std::pair<std::int64_t, Value>> elements;  // non-null elements of other arrays
    };

    std::int32_t rootId = 0;
    std::map<std::int32_t, std::string> libraries;
    std::vector<ClassLayout> layouts;
    std::map<std::int32_t, Object> objects;

    const Object* Find(std::int32_t id) const {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : &it->second;
    }
};

}  // namespace vorna
