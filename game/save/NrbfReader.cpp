/*
 * Decodes one binary object stream into libraries, class layouts and objects. Read hands an
 * emptied document to a Parser, whose Run checks the stream header and then lets TopLevel dispatch
 * on one record type byte after another until the end record. The helpers share one read position
 * and return false once an error is recorded, which callers pass upward. Class and RecordValue
 * call each other for records written inside records, while arrays are taken at the top level.
 * References and member types' libraries may point forward, so they are queued with offsets and
 * checked in Finish.
 */
#include "game/save/NrbfReader.h"

#include <limits>
#include <set>

// Sections: byte reading | primitives | records at the top level | classes | values | arrays | end checks

namespace vorna {
namespace {
using Doc = NrbfDocument;
using RT = Doc::RecordType;
using BT = Doc::BinaryType;
using PT = Doc::PrimitiveType;

// Deeper nesting than any save record needs; it keeps the decoder's stack bounded.
constexpr int kMaxDepth = 64;
// The platform allows at most 32 array dimensions.
constexpr std::int32_t kMaxRank = 32;

// Codes 0, 4 and everything from 17 up are refused. Bytes from the stream pass this test before
// they are used as a PrimitiveType.
bool IsValueType(std::uint8_t t) {
    return (t >= 1 && t <= 3) || (t >= 5 && t <= 16);
}

// Size in bytes of a fixed-size primitive; 0 for the variable ones (char, decimal).
int FixedSize(PT t) {
    switch (t) {
        case PT::Boolean:
        case PT::Byte:
        case PT::SByte:
            return 1;
        case PT::Int16:
        case PT::UInt16:
            return 2;
        case PT::Int32:
        case PT::UInt32:
        case PT::Single:
            return 4;
        case PT::Int64:
        case PT::UInt64:
        case PT::Double:
        case PT::TimeSpan:
        case PT::DateTime:
            return 8;
        // Primitive takes 0 as the sign to use its variable-length branches, and PrimitiveElements
        // counts such an element as at least one byte.
        default:
            return 0;
    }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Compared as unsigned: where char is signed, a byte such as 0xC3 would be negative and
        // pass for ASCII below.
        auto c = std::uint8_t(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only start overlong forms, so the range begins at 0xC2 and two-byte
        // sequences need no minimum check later.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else
            return false;
        // The lead byte is still counted in what remains, so a sequence with n followers needs n +
        // 1 bytes: with two bytes left and n = 2 it is cut short.
        if (s.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            auto cc = std::uint8_t(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each follower adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
            // 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 80 decodes to 0, which is overlong,
        // and ED A0 80 decodes to 0xD800, a surrogate.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// State of a single pass over one stream. Position, seen ids and error are not reset, so an
// instance serves one Run. The bytes are viewed rather than copied and the document is held by
// reference, so both must outlive the parser.
class Parser {
public:
    Parser(std::string_view bytes, Doc& doc) : bytes_(bytes), doc_(doc) {}
    bool Run();
    std::string error;

private:
    std::string_view bytes_;
    Doc& doc_;
    // Offset of the next unread byte. It moves only after a bounds check and so stays within the
    // size; otherwise the unsigned subtraction in Left would wrap to a huge number.
    std::size_t pos_ = 0;
    // How many Class and Array calls are active, counted by DepthGuard.
    int depth_ = 0;
    std::set<std::int32_t> ids_;                                       // every object id seen so far
    std::map<std::int32_t, std::size_t> layoutOf_;                     // object id -> the layout it declared
    std::vector<std::pair<std::int32_t, std::size_t>> references_;     // id, offset
    std::vector<std::pair<std::int32_t, std::size_t>> typeLibraries_;  // library id, offset

    // Counts one level for the lifetime of a call. The destructor takes it back on every return
    // path, failures included, so sibling records do not add up.
    struct DepthGuard {
        int& d;
        explicit DepthGuard(int& depth) : d(++depth) {}
        ~DepthGuard() { --d; }
    };

    // ---- byte reading
    std::size_t Left() const { return bytes_.size() - pos_; }
    bool Fail(const std::string& why) { return FailAt(why, pos_); }
    // Keeps the first reason and ignores later ones, so the innermost failure is what gets
    // reported. It returns false in every case, which lets callers fail and return in one
    // statement.
    bool FailAt(const std::string& why, std::size_t at) {
        if (error.empty()) error = why + " (at byte " + std::to_string(at) + ")";
        return false;
    }
    // Checks without consuming; the caller moves the position itself.
    bool Need(std::size_t n, const char* what) {
        if (Left() < n) return Fail(std::string("the file ends inside ") + what);
        return true;
    }
    // Reads n bytes, low byte first, into the low end of v: 2A 01 gives 0x012A, which is 298. n
    // may be at most 8, or the shift would leave the 64-bit value.
    bool Bits(std::size_t n, std::uint64_t& v, const char* what) {
        if (!Need(n, what)) return false;
        v = 0;
        // The step through an unsigned byte keeps a negative char from spreading sign bits over
        // the higher bytes.
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t(std::uint8_t(bytes_[pos_ + i])) << (8 * i);
        pos_ += n;
        return true;
    }
    bool U8(std::uint8_t& v, const char* what) {
        std::uint64_t b;
        if (!Bits(1, b, what)) return false;
        v = std::uint8_t(b);
        return true;
    }
    bool I32(std::int32_t& v, const char* what) {
        std::uint64_t b;
        if (!Bits(4, b, what)) return false;
        // Going through the unsigned 32-bit value restores the sign: FF FF FF FF reads as -1.
        v = std::int32_t(std::uint32_t(b));
        return true;
    }
    // A signed 32-bit number that must not be negative; zero passes. Callers rely on this when
    // they cast the result to an unsigned size.
    bool Count(std::int32_t& v, const char* what) {
        if (!I32(v, what)) return false;
        if (v < 0) return Fail(std::string("negative ") + what + " " + std::to_string(v));
        return true;
    }
    // Reads a length in groups of seven bits, low group first, where a set high bit means another
    // group follows, and then that many bytes. The length AC 02 is 0x2C + (2 << 7) = 300. An empty
    // string is allowed.
    bool Text(std::string& s, const char* what) {
        std::uint32_t len = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b;
            if (!U8(b, what)) return false;
            // Four groups fill 28 bits, so a fifth may add just three more; that caps the length
            // at 2147483647.
            if (i == 4 && b > 0x07) return Fail(std::string("the length of ") + what + " is out of range");
            len |= std::uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) return Fail(std::string("the length of ") + what + " is out of range");
        }
        // Tested before the copy, so a length that the stream cannot back allocates nothing.
        if (len > Left())
            return Fail(std::string("the length ") + std::to_string(len) + " of " + what +
                        " is more than the " + std::to_string(Left()) + " bytes left");
        s.assign(bytes_.substr(pos_, len));
        // The position has not moved yet, so the error names the first byte of the text.
        if (!ValidUtf8(s)) return Fail(std::string(what) + " is not valid UTF-8");
        pos_ += len;
        return true;
    }
    // Claims an id for an object. Callers do this before they read the object's contents, so a
    // nested record cannot take the id of the object around it. Negative ids are accepted.
    bool NewId(std::int32_t id, const char* what) {
        if (id == 0) return Fail(std::string(what) + " has object id 0");
        if (!ids_.insert(id).second) return Fail("object id " + std::to_string(id) + " is used twice");
        return true;
    }

    // ---- primitives
    bool Primitive(std::uint8_t type, Doc::Value& v) {
        if (!IsValueType(type))
            return Fail("primitive type code " + std::to_string(type) + " is not a value type");
        v.kind = Doc::Value::Kind::Primitive;
        v.primitive = PT(type);
        v.bits = 0;
        if (int n = FixedSize(v.primitive)) {
            if (!Bits(std::size_t(n), v.bits, "a primitive value")) return false;
            // The byte is already consumed, hence the offset one back.
            if (v.primitive == PT::Boolean && v.bits > 1)
                return FailAt("flag byte " + std::to_string(v.bits) + " is neither 0 nor 1", pos_ - 1);
            return true;
        }
        if (v.primitive == PT::Char) {
            std::uint8_t lead;
            if (!U8(lead, "a char")) return false;
            // Number of bytes after the lead byte: 0xE2 gives 2. Bytes that cannot lead a
            // sequence, such as 0x80, get a number here too and are refused by ValidUtf8 below.
            std::size_t n = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            if (!Need(n, "a char")) return false;
            // Starts one byte back so that the lead byte is validated together with its followers.
            if (!ValidUtf8(bytes_.substr(pos_ - 1, n + 1)))
                return FailAt("a char is not valid UTF-8", pos_ - 1);
            pos_ += n;
            return true;
        }
        std::string dec;  // decimal: its text
        if (!Text(dec, "a decimal")) return false;
        if (dec.empty() || dec.find_first_not_of("0123456789.-") != std::string::npos)
            return Fail("decimal \"" + dec + "\" is not a number");
        return true;
    }

    // The stream lists the type codes of all members first and the details afterwards, which is
    // why there are two passes. For an integer, a string and a flag the bytes are 00 01 00 and
    // then 08 01, since the string has no details.
    bool MemberTypeInfo(std::int32_t count, std::vector<Doc::MemberType>& types) {
        // Every member takes at least one type byte, so an impossible count fails before the list
        // grows.
        if (!Need(std::size_t(count), "the member types")) return false;
        for (std::int32_t i = 0; i < count; ++i) {
            std::uint8_t bt = 0;
            if (!U8(bt, "the member types")) return false;
            if (bt > 7) return FailAt("member type code " + std::to_string(bt) + " is unknown", pos_ - 1);
            Doc::MemberType t;
            t.binaryType = BT(bt);
            types.push_back(std::move(t));
        }
        for (Doc::MemberType& t : types) {
            if (!AdditionalInfo(t)) return false;
        }
        return true;
    }

    // Reads the details that belong to one type code: a primitive code, a class name, a class name
    // with library id, or nothing. Members and the element type of a BinaryArray share it.
    bool AdditionalInfo(Doc::MemberType& t) {
        switch (t.binaryType) {
            case BT::Primitive:
            case BT::PrimitiveArray: {
                std::uint8_t p;
                if (!U8(p, "a member's primitive type")) return false;
                if (!IsValueType(p))
                    return FailAt("primitive type code " + std::to_string(p) + " is not a value type",
                                  pos_ - 1);
                t.primitive = PT(p);
                return true;
            }
            case BT::SystemClass:
                return Text(t.className, "a member's class name");
            case BT::Class:
                if (!Text(t.className, "a member's class name")) return false;
                if (!I32(t.libraryId, "a member's library id")) return false;
                // The id was just read, so it starts four bytes back. The library may be declared
                // later in the stream, so nothing is looked up yet.
                typeLibraries_.emplace_back(t.libraryId, pos_ - 4);
                return true;
            default:
                return true;
        }
    }

    // ---- records at the top level
    bool Library() {
        std::int32_t id;
        std::string name;
        if (!I32(id, "a library record") || !Text(name, "a library name")) return false;
        if (id <= 0) return Fail("library id " + std::to_string(id) + " is not positive");
        // A second declaration of an id fails even if it repeats the same name.
        if (!doc_.libraries.emplace(id, std::move(name)).second)
            return Fail("library id " + std::to_string(id) + " is declared twice");
        return true;
    }

    // ---- classes
    bool Class(RT type, std::int32_t& id) {
        DepthGuard guard(depth_);
        // The guard has already counted this level, so 64 nested records decode and a 65th inside
        // them fails.
        if (depth_ > kMaxDepth) return Fail("objects are nested too deeply");
        std::size_t layout = 0;
        if (type == RT::ClassWithId) {
            std::int32_t metadataId;
            if (!I32(id, "a class record") || !I32(metadataId, "a class record")) return false;
            // Layouts are filed under the object that declared them. A record that reuses a layout
            // adds no entry, so the id here must be that of the declaring object.
            auto it = layoutOf_.find(metadataId);
            if (it == layoutOf_.end())
                return Fail("a class record reuses the layout of object " + std::to_string(metadataId) +
                            ", which declared none before it");
            layout = it->second;
            if (!NewId(id, "a class record")) return false;
        } else {
            Doc::ClassLayout l;
            std::int32_t count;
            if (!I32(id, "a class record") || !Text(l.name, "a class name") || !Count(count, "member count"))
                return false;
            // Each member name needs at least its length byte, so a larger count cannot be met.
            if (std::size_t(count) > Left())
                return Fail("class " + l.name + " declares " + std::to_string(count) + " members but only " +
                            std::to_string(Left()) + " bytes are left");
            for (std::int32_t i = 0; i < count; ++i) {
                std::string name;
                if (!Text(name, "a member name")) return false;
                l.memberNames.push_back(std::move(name));
            }
            l.typed = type == RT::SystemClassWithMembersAndTypes || type == RT::ClassWithMembersAndTypes;
            if (l.typed && !MemberTypeInfo(count, l.memberTypes)) return false;
            l.system = type == RT::SystemClassWithMembers || type == RT::SystemClassWithMembersAndTypes;
            if (!l.system) {
                if (!I32(l.libraryId, "a class record")) return false;
                // Unlike the library of a member type, the library of the class itself must
                // already be declared at this point.
                if (!doc_.libraries.count(l.libraryId))
                    return FailAt("class " + l.name + " names library " + std::to_string(l.libraryId) +
                                      ", which is not declared before it",
                                  pos_ - 4);
            }
            if (!NewId(id, "a class record")) return false;
            // The layout is filed before the member values are read, so an object nested inside
            // this one can already reuse it. After the move, l is spent and the layout is reached
            // through its index.
            layout = doc_.layouts.size();
            doc_.layouts.push_back(std::move(l));
            layoutOf_[id] = layout;
        }
        Doc::Object obj;
        obj.kind = Doc::Object::Kind::Class;
        obj.layout = layout;
        const std::size_t count = doc_.layouts[layout].memberNames.size();
        for (std::size_t i = 0; i < count; ++i) {
            Doc::Value v;
            if (doc_.layouts[layout].typed) {
                Doc::MemberType t =
                    doc_.layouts[layout].memberTypes[i];  // a copy: nested records grow the list
                // A member declared primitive is stored as its bare value. Any other member starts
                // with a record type byte, and so does every member of an untyped layout. The null
                // last argument makes RecordValue refuse runs of nulls here.
                if (t.binaryType == BT::Primitive) {
                    if (!Primitive(std::uint8_t(t.primitive), v)) return false;
                } else if (!RecordValue(&t, v, nullptr)) {
                    return false;
                }
            } else if (!RecordValue(nullptr, v, nullptr)) {
                return false;
            }
            obj.members.push_back(v);
        }
        // The object enters the document after its members, so one that refers back to its owner
        // names an object not stored yet; Finish can resolve it.
        doc_.objects.emplace(id, std::move(obj));
        return true;
    }

    // Stores the text as an object of its own and hands back the id, so an inline string ends up
    // as a reference like any other.
    bool StringRecord(std::int32_t& id) {
        Doc::Object obj;
        obj.kind = Doc::Object::Kind::String;
        if (!I32(id, "a string record") || !Text(obj.text, "a string")) return false;
        if (!NewId(id, "a string record")) return false;
        doc_.objects.emplace(id, std::move(obj));
        return true;
    }

    // ---- values: one record standing for a member or an array element.
    // `declared` is the member's declared type (null when the layout gives none); `nullRun`
    // receives the count of a run of nulls, which only arrays allow.
    bool RecordValue(const Doc::MemberType* declared, Doc::Value& v, std::int64_t* nullRun) {
        // Without a declared type the value is treated as a plain object, which accepts every kind
        // of value record.
        const BT d = declared ? declared->binaryType : BT::Object;
        // Loops only for library records, which may stand before the value; every other record
        // returns.
        for (;;) {
            // Start of the record, kept so that errors point at its type byte and not at the place
            // where reading stopped.
            const std::size_t at = pos_;
            std::uint8_t t;
            if (!U8(t, "an object's values")) return false;
            auto refuse = [&](const char* what) {
                return FailAt(std::string(what) + " cannot stand for a member of declared type " +
                                  std::to_string(int(d)),
                              at);
            };
            switch (RT(t)) {
                case RT::BinaryLibrary:
                    if (!Library()) return false;
                    continue;
                case RT::MemberPrimitiveTyped: {
                    if (d != BT::Object) return refuse("a typed primitive");
                    std::uint8_t p;
                    if (!U8(p, "a typed primitive")) return false;
                    return Primitive(p, v);
                }
                case RT::MemberReference:
                    if (d == BT::Primitive) return refuse("a reference");
                    v.kind = Doc::Value::Kind::Reference;
                    if (!I32(v.id, "a reference")) return false;
                    // The id is only noted here, since its object may come later in the stream.
                    if (v.id == 0) return FailAt("a reference to object id 0", at);
                    references_.emplace_back(v.id, at);
                    return true;
                case RT::ObjectNull:
                    v.kind = Doc::Value::Kind::Null;
                    return true;
                case RT::ObjectNullMultiple256:
                case RT::ObjectNullMultiple: {
                    if (!nullRun) return FailAt("a run of nulls outside an array", at);
                    std::int32_t n = 0;
                    // The two forms differ in the width of the count: one unsigned byte or a
                    // signed 32-bit number.
                    if (RT(t) == RT::ObjectNullMultiple256) {
                        std::uint8_t b;
                        if (!U8(b, "a run of nulls")) return false;
                        n = b;
                    } else if (!I32(n, "a run of nulls")) {
                        return false;
                    }
                    // ObjectElements takes a run of 0 as "no run", so an empty or negative run let
                    // through here would count as one null element.
                    if (n <= 0) return FailAt("a run of " + std::to_string(n) + " nulls", at);
                    *nullRun = n;
                    v.kind = Doc::Value::Kind::Null;
                    return true;
                }
                case RT::BinaryObjectString:
                    if (d != BT::String && d != BT::Object) return refuse("a string");
                    v.kind = Doc::Value::Kind::Reference;
                    return StringRecord(v.id);
                case RT::ClassWithId:
                case RT::SystemClassWithMembers:
                case RT::ClassWithMembers:
                case RT::SystemClassWithMembersAndTypes:
                case RT::ClassWithMembersAndTypes:
                    if (d != BT::Object && d != BT::Class && d != BT::SystemClass) return refuse("an object");
                    v.kind = Doc::Value::Kind::Reference;
                    return Class(RT(t), v.id);
                case RT::BinaryArray:
                case RT::ArraySinglePrimitive:
                case RT::ArraySingleObject:
                case RT::ArraySingleString:
                    return FailAt("an array written inside an object (arrays stand at the top level)", at);
                case RT::MessageEnd:
                    return FailAt("the end record comes inside an object", at);
                default:
                    return FailAt("record type " + std::to_string(t) + " cannot hold a member value", at);
            }
        }
    }

    // ---- arrays
    bool PrimitiveElements(Doc::Object& obj, PT type) {
        const std::size_t minSize = FixedSize(type) ? std::size_t(FixedSize(type)) : 1;
        // The product fits easily, as lengths stay below 2^31 and sizes are at most 8. An Int32
        // array of 1000 elements must have 4000 bytes left before anything is reserved.
        if (std::uint64_t(obj.length) * minSize > Left())
            return Fail("an array declares " + std::to_string(obj.length) + " elements but only " +
                        std::to_string(Left()) + " bytes are left");
        if (type == PT::Int32) obj.ints.reserve(std::size_t(obj.length));
        for (std::int64_t i = 0; i < obj.length; ++i) {
            Doc::Value v;
            if (!Primitive(std::uint8_t(type), v)) return false;
            if (type == PT::Int32) obj.ints.push_back(std::int32_t(std::uint32_t(v.bits)));
        }
        return true;
    }

    // Stores elements sparsely, as index and value, and leaves nulls out. With length 5, a run of
    // 3 nulls, a string and a null, only the string is kept, at index 3. No check against the
    // bytes left is needed first, because nothing is reserved and each turn consumes a record.
    bool ObjectElements(Doc::Object& obj, const Doc::MemberType& declared) {
        std::int64_t i = 0;
        while (i < obj.length) {
            Doc::Value v;
            std::int64_t run = 0;
            if (!RecordValue(&declared, v, &run)) return false;
            if (run > 0) {
                // Compared with the elements still open, not the whole length: at index 3 of 5 a
                // run may cover at most 2.
                if (run > obj.length - i)
                    return Fail("a run of " + std::to_string(run) + " nulls overruns its array");
                i += run;
            } else {
                if (v.kind != Doc::Value::Kind::Null) obj.elements.emplace_back(i, v);
                ++i;
            }
        }
        return true;
    }

    // Reads an array record after its type byte. BinaryArray spells out shape, rank, lengths,
    // bounds and element type; the three single forms carry just a length, plus a primitive code
    // for ArraySinglePrimitive. In both cases the id is claimed before the elements are read.
    bool Array(RT type) {
        DepthGuard guard(depth_);
        if (depth_ > kMaxDepth) return Fail("objects are nested too deeply");
        Doc::Object obj;
        obj.kind = Doc::Object::Kind::Array;
        std::int32_t id = 0;
        if (!I32(id, "an array record")) return false;
        if (type == RT::BinaryArray) {
            std::uint8_t shape;
            std::int32_t rank;
            if (!U8(shape, "an array record")) return false;
            if (shape > 5) return FailAt("array shape " + std::to_string(shape) + " is unknown", pos_ - 1);
            if (!Count(rank, "array rank")) return false;
            // These shapes accept rank 1 alone; shapes 2 and 5 take 1 to 32 dimensions.
            const bool single = shape == 0 || shape == 1 || shape == 3 || shape == 4;
            if (rank < 1 || rank > kMaxRank || (single && rank != 1))
                return Fail("array rank " + std::to_string(rank) + " does not fit its shape");
            std::int64_t total = 1;
            for (std::int32_t r = 0; r < rank; ++r) {
                std::int32_t len;
                if (!Count(len, "array length")) return false;
                // Both factors are below 2^31, so the 64-bit product cannot overflow before the
                // test. In 32 bits, 65536 by 65536 would wrap to 0 and pass.
                total *= len;
                if (total > std::numeric_limits<std::int32_t>::max())
                    return Fail("an array declares more than 2147483647 elements");
            }
            bool zeroBased = true;
            // From shape 3 on, one lower bound per dimension follows the lengths. It has to be
            // read even though only the question of whether all are zero is kept.
            if (shape >= 3) {
                for (std::int32_t r = 0; r < rank; ++r) {
                    std::int32_t lower;
                    if (!I32(lower, "array lower bound")) return false;
                    zeroBased = zeroBased && lower == 0;
                }
            }
            // The save mapper accepts integer arrays only when this is set.
            obj.singleZeroBased = rank == 1 && zeroBased;
            obj.length = total;
            std::uint8_t bt;
            if (!U8(bt, "an array's element type")) return false;
            if (bt > 7) return FailAt("element type code " + std::to_string(bt) + " is unknown", pos_ - 1);
            Doc::MemberType et;
            et.binaryType = BT(bt);
            if (!AdditionalInfo(et)) return false;
            obj.elementType = et.binaryType;
            obj.elementPrimitive = et.primitive;
            if (!NewId(id, "an array record")) return false;
            // Elements declared as primitive arrays go the other way: each is a reference or null,
            // since RecordValue refuses an inline array.
            if (et.binaryType == BT::Primitive) {
                if (!PrimitiveElements(obj, et.primitive)) return false;
            } else if (!ObjectElements(obj, et)) {
                return false;
            }
        } else {
            std::int32_t len;
            if (!Count(len, "array length")) return false;
            obj.length = len;
            if (!NewId(id, "an array record")) return false;
            if (type == RT::ArraySinglePrimitive) {
                std::uint8_t p;
                if (!U8(p, "an array's element type")) return false;
                if (!IsValueType(p))
                    return FailAt("primitive type code " + std::to_string(p) + " is not a value type",
                                  pos_ - 1);
                obj.elementType = BT::Primitive;
                obj.elementPrimitive = PT(p);
                if (!PrimitiveElements(obj, PT(p))) return false;
            } else {
                Doc::MemberType et;
                // These two records name no element type, so one is supplied for RecordValue to
                // check each element against.
                et.binaryType = type == RT::ArraySingleString ? BT::String : BT::Object;
                obj.elementType = et.binaryType;
                if (!ObjectElements(obj, et)) return false;
            }
        }
        doc_.objects.emplace(id, std::move(obj));
        return true;
    }

    // ---- end checks
    bool Finish() {
        if (Left() > 0) return Fail(std::to_string(Left()) + " bytes follow the end record");
        for (auto [id, at] : references_)
            if (!doc_.objects.count(id))
                return FailAt(
                    "a member refers to object " + std::to_string(id) + ", which the file never defines", at);
        for (auto [id, at] : typeLibraries_)
            if (!doc_.libraries.count(id))
                return FailAt(
                    "a member type names library " + std::to_string(id) + ", which the file never declares",
                    at);
        // SaveCodec::Decode dereferences the root without a test and depends on this check.
        if (!doc_.objects.count(doc_.rootId))
            return Fail("the root object " + std::to_string(doc_.rootId) + " is missing");
        return true;
    }

public:
    bool TopLevel() {
        for (;;) {
            const std::size_t at = pos_;
            std::uint8_t t;
            // Running out of bytes here means that no end record was met.
            if (!U8(t, "the record list (no end record)")) return false;
            // The record files itself in the document, so the id matters only to callers that
            // store a reference; here it is dropped.
            std::int32_t id = 0;
            switch (RT(t)) {
                case RT::BinaryLibrary:
                    if (!Library()) return false;
                    break;
                case RT::MessageEnd:
                    return Finish();
                case RT::ClassWithId:
                case RT::SystemClassWithMembers:
                case RT::ClassWithMembers:
                case RT::SystemClassWithMembersAndTypes:
                case RT::ClassWithMembersAndTypes:
                    if (!Class(RT(t), id)) return false;
                    break;
                case RT::BinaryObjectString:
                    if (!StringRecord(id)) return false;
                    break;
                case RT::BinaryArray:
                case RT::ArraySinglePrimitive:
                case RT::ArraySingleObject:
                case RT::ArraySingleString:
                    if (!Array(RT(t))) return false;
                    break;
                case RT::SerializedStreamHeader:
                    return FailAt("a second stream header", at);
                case RT::MethodCall:
                case RT::MethodReturn:
                    return FailAt("a remote method call is not a saved record", at);
                case RT::MemberPrimitiveTyped:
                case RT::MemberReference:
                case RT::ObjectNull:
                case RT::ObjectNullMultiple256:
                case RT::ObjectNullMultiple:
                    return FailAt("record type " + std::to_string(t) + " cannot stand outside an object", at);
                default:
                    return FailAt("unknown record type " + std::to_string(t), at);
            }
        }
    }
};

// Reads the 17-byte header: a zero type byte and four 32-bit numbers. The header id is read to
// move past it and not judged.
bool Parser::Run() {
    if (bytes_.empty()) return Fail("the file is empty");
    std::uint8_t t;
    // Cannot fail after the test for an empty input, so t is set.
    U8(t, "the header");
    if (t != 0) return FailAt("the file does not begin with a stream header", 0);
    std::int32_t root, headerId, major, minor;
    if (!I32(root, "the header") || !I32(headerId, "the header") || !I32(major, "the header") ||
        !I32(minor, "the header"))
        return false;
    if (major != 1 || minor != 0)
        return Fail("stream version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    // Whether the root exists can be told only at the end, so just the reserved id 0 is refused
    // here.
    if (root == 0) return Fail("the header names no root object");
    doc_.rootId = root;
    return TopLevel();
}

}  // namespace

bool NrbfReader::Read(std::string_view bytes, NrbfDocument& doc, std::string& error) {
    // Leftovers of an earlier read would clash with new library ids or satisfy references that
    // this stream leaves open.
    doc = NrbfDocument{};
    Parser p(bytes, doc);
    bool ok = p.Run();
    error = ok ? std::string() : p.error;
    // A failed run may have stored some objects already; the caller gets an empty document instead
    // of a partial one.
    if (!ok) doc = NrbfDocument{};
    return ok;
}

}  // namespace vorna
