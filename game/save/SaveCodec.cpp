/*
 * Converts player and quest records to and from the bytes of a binary object stream. The encoders
 * write a fixed sequence of records straight through NrbfWriter: the header with the game's
 * library, one root class record with its values, the arrays it refers to and the end record.
 * Decode goes the other way through NrbfReader, picks the record by the root's class name and lets
 * a Mapper fetch each member by name and check its type. Member order is therefore fixed when
 * writing and free when reading.
 */
#include "game/save/SaveCodec.h"

#include "engine/DeviceClock.h"
#include "game/save/NrbfDocument.h"
#include "game/save/NrbfReader.h"
#include "game/save/NrbfWriter.h"

#include <initializer_list>

namespace vorna {
namespace {
using Doc = NrbfDocument;
using BT = Doc::BinaryType;
using PT = Doc::PrimitiveType;

// The root object has id 1 and further objects start at 3, so no object in a written file shares
// this number.
constexpr std::int32_t kLibraryId = 2;
// The order is that of the values in EncodePlayer: seven numbers, then five branches. The member
// count, type codes and values there must change together with this list, as must the names in
// Decode.
constexpr const char* kPlayerMembers[] = {"currentXP", "level",      "bestDistance", "bestXP",
                                          "bestCoin",  "bestStreak", "skillPoint",   "Branch0",
                                          "Branch1",   "Branch2",    "Branch3",      "Branch4"};
// Tied in the same way to the type codes and values in EncodeQuest and to the names in Decode.
constexpr const char* kQuestMembers[] = {"questName",     "typeQuest",     "timeStart",    "isComplete",
                                         "isNew",         "isQuestEnable", "currentValue", "countKill",
                                         "countNoneKill", "countCollect",  "countOver"};
// A stored date keeps its ticks in the low 62 bits and its kind in the top two.
constexpr std::uint64_t kTicksMask = (std::uint64_t(1) << 62) - 1;
constexpr std::uint64_t kKindLocal = 2;

// Must come first in the bytes. The library record follows at once because the reader refuses a
// class whose library is not declared before it.
void Header(NrbfWriter& w) {
    w.U8(0x00);
    w.I32(1);   // root object
    w.I32(-1);  // header id
    w.I32(SaveCodec::kFormatMajor);
    w.I32(SaveCodec::kFormatMinor);
    w.U8(0x0C);
    w.I32(kLibraryId);
    w.Text(SaveCodec::kLibraryName);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A library name is a short name, optionally followed by ", Key=Value" parts (version, culture,
// key); only the short name identifies the library.
bool IsOurLibrary(std::string_view full) {
    // Without a comma, substr takes the whole text and the loop below does not run, so the bare
    // short name is enough.
    std::size_t comma = full.find(',');
    if (Trim(full.substr(0, comma)) != SaveCodec::kLibraryName) return false;
    while (comma != std::string_view::npos) {
        std::size_t next = full.find(',', comma + 1);
        std::string_view part =
            Trim(full.substr(comma + 1, next == std::string_view::npos ? next : next - comma - 1));
        // Each part needs a key before its equals sign, while an empty value passes. An empty part
        // has no equals sign, so the first test ends the check before front() could touch it.
        if (part.find('=') == std::string_view::npos || part.front() == '=') return false;
        comma = next;
    }
    return true;
}

// Reads the members of one object by name, checking the type of each. Members must succeed before
// any getter is called: it sets the object, and Value dereferences the index it finds without a
// test. Getters may ask only for names from that list. The document must outlive the mapper.
class Mapper {
public:
    explicit Mapper(const Doc& doc) : doc_(doc) {}
    std::string error;

    bool Fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }

    bool LibraryIsOurs(std::int32_t id) const {
        auto it = doc_.libraries.find(id);
        return it != doc_.libraries.end() && IsOurLibrary(it->second);
    }
    std::string LibraryName(std::int32_t id) const {
        auto it = doc_.libraries.find(id);
        return it == doc_.libraries.end() ? std::string("?") : it->second;
    }

    // The object's members by name: exactly the expected ones, each once, in any order.
    bool Members(const Doc::Object& obj, std::initializer_list<const char*> names) {
        const Doc::ClassLayout& l = doc_.layouts[obj.layout];
        if (l.memberNames.size() != names.size())
            return Fail("class " + l.name + " has " + std::to_string(l.memberNames.size()) +
                        " members, not " + std::to_string(names.size()));
        // Index searches the layout of this object, so it has to be set before the loop.
        obj_ = &obj;
        // With equal counts and distinct expected names, finding each of them leaves no room for
        // an unknown or repeated member.
        for (const char* n : names)
            if (!Index(n)) return Fail("class " + l.name + " has no member " + n);
        return true;
    }

    // Takes exactly the 32-bit signed type; a 16-bit or 64-bit number is refused rather than
    // converted. On failure out keeps its value.
    bool Int(const char* name, std::int32_t& out) {
        const Doc::Value& v = Value(name);
        if (v.kind != Doc::Value::Kind::Primitive || v.primitive != PT::Int32)
            return Fail(std::string("member ") + name + " is not a 32-bit integer");
        out = std::int32_t(std::uint32_t(v.bits));
        return true;
    }

    bool Flag(const char* name, bool& out) {
        const Doc::Value& v = Value(name);
        if (v.kind != Doc::Value::Kind::Primitive || v.primitive != PT::Boolean)
            return Fail(std::string("member ") + name + " is not a flag");
        out = v.bits != 0;
        return true;
    }

    bool IntArray(const char* name, std::vector<std::int32_t>& out) {
        const Doc::Value& v = Value(name);
        if (v.kind == Doc::Value::Kind::Null) {  // a missing branch reads as one without skills
            out.clear();
            return true;
        }
        // A value that is not a reference becomes a null pointer here, so one test below covers it
        // together with a target of the wrong kind.
        const Doc::Object* a = v.kind == Doc::Value::Kind::Reference ? doc_.Find(v.id) : nullptr;
        if (!a || a->kind != Doc::Object::Kind::Array || a->elementType != BT::Primitive ||
            a->elementPrimitive != PT::Int32 || !a->singleZeroBased)
            return Fail(std::string("member ") + name + " is not an array of 32-bit integers");
        out = a->ints;
        return true;
    }

    // A null becomes an empty optional, which stays distinct from a stored empty string.
    bool Text(const char* name, std::optional<std::string>& out) {
        const Doc::Value& v = Value(name);
        if (v.kind == Doc::Value::Kind::Null) {
            out.reset();
            return true;
        }
        const Doc::Object* s = v.kind == Doc::Value::Kind::Reference ? doc_.Find(v.id) : nullptr;
        if (!s || s->kind != Doc::Object::Kind::String)
            return Fail(std::string("member ") + name + " is not text");
        out = s->text;
        return true;
    }

    bool Date(const char* name, const DeviceClock& clock, DateTime& out) {
        const Doc::Value& v = Value(name);
        if (v.kind != Doc::Value::Kind::Primitive || v.primitive != PT::DateTime)
            return Fail(std::string("member ") + name + " is not a date and time");
        const std::uint64_t kind = v.bits >> 62;
        // The mask leaves at most 2^62 - 1, so the signed value cannot be negative and only the
        // upper limit needs a test.
        const auto ticks = std::int64_t(v.bits & kTicksMask);
        if (ticks > DateTime::kMaxTicks)
            return Fail(std::string("member ") + name + " is past the year 9999");
        if (kind == 0) {
            // No zone given: a wall-clock reading in the device's zone.
            std::int64_t wall = DateTime::UnixMillisFromTicks(ticks);
            DateTime asUtc{wall, 0};
            out = DateTime::FromLocalParts(asUtc.Local(), clock);
        } else {
            // UTC, or local written as its UTC instant (3 marks an ambiguous local hour).
            out = DateTime::FromUnixMillis(DateTime::UnixMillisFromTicks(ticks), clock);
        }
        // A local reading within a zone's offset of year 1 or 9999 can name an instant outside
        // the file's range; keep it inside, so that it is written back as read.
        const std::int64_t inRange = DateTime::UnixMillisFromTicks(out.UtcTicks());
        if (inRange != out.unixMillis) out = DateTime::FromUnixMillis(inRange, clock);
        return true;
    }

    // The inline enumeration record: class TypeQuest of our library with one 32-bit value__.
    bool Quest(const char* name, TypeQuest& out) {
        const Doc::Object& owner = *obj_;
        const Doc::ClassLayout& ol = doc_.layouts[owner.layout];
        const std::size_t i = *Index(name);
        // Only a typed layout declares member types. A declared class must be TypeQuest itself,
        // while a plain object is let through because the record is checked below in any case.
        if (ol.typed) {
            const Doc::MemberType& t = ol.memberTypes[i];
            if (t.binaryType == BT::Class && (t.className != "TypeQuest" || !LibraryIsOurs(t.libraryId)))
                return Fail(std::string("member ") + name + " is declared as " + t.className +
                            ", not TypeQuest");
            if (t.binaryType != BT::Class && t.binaryType != BT::Object)
                return Fail(std::string("member ") + name + " is not declared as a class");
        }
        const Doc::Value& v = owner.members[i];
        const Doc::Object* e = v.kind == Doc::Value::Kind::Reference ? doc_.Find(v.id) : nullptr;
        if (!e || e->kind != Doc::Object::Kind::Class)
            return Fail(std::string("member ") + name + " is not a TypeQuest");
        const Doc::ClassLayout& el = doc_.layouts[e->layout];
        // A platform class names no library, so that flag is tested before the library id is
        // looked up.
        if (el.name != "TypeQuest" || el.system || !LibraryIsOurs(el.libraryId))
            return Fail(std::string("member ") + name + " holds class " + el.name + ", not TypeQuest");
        // A second mapper keeps this one pointed at the quest record, whose remaining members are
        // still to be read. Its error has to be copied over.
        Mapper inner(doc_);
        std::int32_t value = 0;
        if (!inner.Members(*e, {"value__"}) || !inner.Int("value__", value)) return Fail(inner.error);
        // An integer that matches no quest kind comes back empty and fails the whole record
        // instead of being cast.
        std::optional<TypeQuest> type = TypeQuestFromValue(value);
        if (!type) return Fail(std::to_string(value) + " is not a quest kind");
        out = *type;
        return true;
    }

private:
    const Doc& doc_;
    const Doc::Object* obj_ = nullptr;

    std::optional<std::size_t> Index(const char* name) const {
        const Doc::ClassLayout& l = doc_.layouts[obj_->layout];
        for (std::size_t i = 0; i < l.memberNames.size(); ++i)
            if (l.memberNames[i] == name) return i;
        return std::nullopt;
    }
    const Doc::Value& Value(const char* name) const { return obj_->members[*Index(name)]; }
};

}  // namespace

// Writes the root with its seven numbers inline and its five branches as forward references to
// arrays that follow it. The branches cannot stand inside the record, as the reader takes arrays
// only at the top level.
std::string SaveCodec::EncodePlayer(const PlayerData& data) {
    NrbfWriter w;
    Header(w);
    w.U8(0x05);
    w.I32(1);
    w.Text("PlayerData");
    w.I32(12);
    for (const char* name : kPlayerMembers) w.Text(name);
    // All twelve type codes come first and then the twelve primitive codes, the order in which
    // MemberTypeInfo reads them.
    for (int i = 0; i < 7; ++i) w.U8(0x00);   // primitive
    for (int i = 0; i < 5; ++i) w.U8(0x07);   // primitive array
    for (int i = 0; i < 12; ++i) w.U8(0x08);  // of 32-bit integers
    w.I32(kLibraryId);
    // Declared as primitive, so the values carry no record type byte.
    for (std::int32_t v : {data.currentXP, data.level, data.bestDistance, data.bestXP, data.bestCoin,
                           data.bestStreak, data.skillPoint})
        w.I32(v);
    for (int b = 0; b < PlayerData::kBranchCount; ++b) {
        w.U8(0x09);
        // Branches 0 to 4 get ids 3 to 7; the arrays below must use the same numbers.
        w.I32(3 + b);
    }
    for (int b = 0; b < PlayerData::kBranchCount; ++b) {
        w.U8(0x0F);
        w.I32(3 + b);
        // A branch without skills is written as an array of length 0, not as null; both read back
        // as an empty list.
        w.I32(std::int32_t(data.branches[std::size_t(b)].size()));
        w.U8(0x08);
        for (std::int32_t v : data.branches[std::size_t(b)]) w.I32(v);
    }
    w.U8(0x0B);
    // A member of a local is not moved implicitly on return, so without the move the bytes would
    // be copied.
    return std::move(w.bytes);
}

// Writes the quest as one class record with its text and its quest kind nested inline, so no
// records follow it but the end record.
std::string SaveCodec::EncodeQuest(const QuestData& data) {
    NrbfWriter w;
    Header(w);
    w.U8(0x05);
    w.I32(1);
    w.Text("QuestData");
    w.I32(11);
    for (const char* name : kQuestMembers) w.Text(name);
    w.U8(0x01);  // text
    w.U8(0x04);  // class
    for (int i = 0; i < 9; ++i) w.U8(0x00);
    // The details follow in member order: the text has none, the class gives its name and library,
    // and the other nine give a primitive code each.
    w.Text("TypeQuest");
    w.I32(kLibraryId);
    w.U8(0x0D);  // date and time
    // Here 1 is the primitive code of a flag, not the type code for text used above.
    for (int i = 0; i < 3; ++i) w.U8(0x01);
    for (int i = 0; i < 5; ++i) w.U8(0x08);
    w.I32(kLibraryId);
    // With a name, the text takes id 3 and the quest kind 4; without one, the quest kind takes 3.
    std::int32_t nextId = 3;
    if (data.questName) {
        w.U8(0x06);
        w.I32(nextId++);
        w.Text(*data.questName);
    } else {
        w.U8(0x0A);
    }
    // The quest kind is a nested class record with a single 32-bit member, the form that
    // Mapper::Quest expects.
    w.U8(0x05);
    w.I32(nextId);
    w.Text("TypeQuest");
    w.I32(1);
    w.Text("value__");
    w.U8(0x00);
    w.U8(0x08);
    w.I32(kLibraryId);
    w.I32(std::int32_t(data.typeQuest));
    // The ticks must leave the top two bits free for the kind. Zero ticks give 0x8000000000000000,
    // from which Date reads kind 2 and ticks 0 again.
    w.U64(std::uint64_t(data.timeStart.UtcTicks()) | (kKindLocal << 62));
    w.U8(data.isComplete ? 1 : 0);
    w.U8(data.isNew ? 1 : 0);
    w.U8(data.isQuestEnable ? 1 : 0);
    for (std::int32_t v :
         {data.currentValue, data.countKill, data.countNoneKill, data.countCollect, data.countOver})
        w.I32(v);
    w.U8(0x0B);
    return std::move(w.bytes);
}

// Reports failure through error, with the record it was filling reset to defaults. The clock is
// needed only for the quest's date.
SaveCodec::Decoded SaveCodec::Decode(std::string_view bytes, const DeviceClock& clock) {
    Decoded out;
    NrbfDocument doc;
    if (!NrbfReader::Read(bytes, doc, out.error)) return out;
    // A successful Read has already checked that the root exists.
    const Doc::Object& root = *doc.Find(doc.rootId);
    // A stream may also have a string or an array as its root, and those have no layout to look up
    // below.
    if (root.kind != Doc::Object::Kind::Class) {
        out.error = "the root object is not a record";
        return out;
    }
    const Doc::ClassLayout& layout = doc.layouts[root.layout];
    Mapper m(doc);
    const bool known = layout.name == "PlayerData" || layout.name == "QuestData";
    // The class name alone does not decide: a class of the same name from another library, or from
    // the platform, is refused.
    if (!known || layout.system || !m.LibraryIsOurs(layout.libraryId)) {
        out.error = "the file holds a record of class " + layout.name + " of library " +
                    (layout.system ? std::string("(platform)") : m.LibraryName(layout.libraryId)) +
                    ", not one of the game's";
        return out;
    }
    if (layout.name == "PlayerData") {
        PlayerData& p = out.player;
        // Members has to stand first in the chain, since it sets the object the getters read; the
        // first failure skips the rest.
        bool ok = m.Members(root, {"currentXP", "level", "bestDistance", "bestXP", "bestCoin", "bestStreak",
                                   "skillPoint", "Branch0", "Branch1", "Branch2", "Branch3", "Branch4"}) &&
                  m.Int("currentXP", p.currentXP) && m.Int("level", p.level) &&
                  m.Int("bestDistance", p.bestDistance) && m.Int("bestXP", p.bestXP) &&
                  m.Int("bestCoin", p.bestCoin) && m.Int("bestStreak", p.bestStreak) &&
                  m.Int("skillPoint", p.skillPoint) && m.IntArray("Branch0", p.branches[0]) &&
                  m.IntArray("Branch1", p.branches[1]) && m.IntArray("Branch2", p.branches[2]) &&
                  m.IntArray("Branch3", p.branches[3]) && m.IntArray("Branch4", p.branches[4]);
        if (!ok) {
            out.error = m.error;
            // Members read before the failure are already in place, so the record is cleared.
            out.player = {};
            return out;
        }
        out.kind = Decoded::Kind::Player;
        return out;
    }
    // Only the quest class can get here, because any other name has returned above.
    QuestData& q = out.quest;
    bool ok = m.Members(root, {"questName", "typeQuest", "timeStart", "isComplete", "isNew", "isQuestEnable",
                               "currentValue", "countKill", "countNoneKill", "countCollect", "countOver"}) &&
              m.Text("questName", q.questName) && m.Quest("typeQuest", q.typeQuest) &&
              m.Date("timeStart", clock, q.timeStart) && m.Flag("isComplete", q.isComplete) &&
              m.Flag("isNew", q.isNew) && m.Flag("isQuestEnable", q.isQuestEnable) &&
              m.Int("currentValue", q.currentValue) && m.Int("countKill", q.countKill) &&
              m.Int("countNoneKill", q.countNoneKill) && m.Int("countCollect", q.countCollect) &&
              m.Int("countOver", q.countOver);
    if (!ok) {
        out.error = m.error;
        out.quest = {};
        return out;
    }
    // Set last, after every member has been read and accepted.
    out.kind = Decoded::Kind::Quest;
    return out;
}

}  // namespace vorna
