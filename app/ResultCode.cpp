/*
 * Turns a daily run into a line of text and back. Encode puts the header before the packed frames,
 * and Seal adds the game version, a checksum and base64. Decode goes the other way through Unseal,
 * ReadHeader and FrameUnpacker, adds every frame to a new ResultCode and accepts the text only if
 * encoding that gives the same text. Older reads the deflated layout into the same class, so its
 * result encodes in the present one. Play and Mismatch serve to replay a run and compare its
 * outcome with the claim.
 */
#include "app/ResultCode.h"

// [bytes]    numbers and floats in the code's data
// [text]     base64 and the checksum around the data
// [header]   the run's date, loadout and claim
// [older]    reading a code of the older, deflated layout
// [code]     ResultCode

#include <bit>
#include <cstring>

#include <zlib.h>

#include "engine/Storage.h"
#include "game/save/GameVersion.h"
#include "game/scenes/MainSceneBuilder.h"

namespace vorna {
namespace {
constexpr std::string_view kPrefix = "vorna3:";
constexpr std::string_view kOlderPrefix = "vorna2:";    // the run's data deflated
constexpr std::string_view kSteppedPrefix = "vorna1:";  // codes that held a time step in each frame
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// ---- [bytes] ----
void PutVar(std::string& out, std::uint64_t v) {
    // Seven bits a byte, the lowest first; the high bit says that more follow. 300 becomes AC 02.
    while (v >= 0x80) {
        out.push_back(char(v | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}
void PutU32(std::string& out, std::uint32_t v) {
    // Low byte first whatever the device's own byte order, so a code reads the same everywhere.
    for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i)));
}
void PutFloat(std::string& out, float f) {
    PutU32(out, std::bit_cast<std::uint32_t>(f));
}

// A read that fails clears `ok` and gives 0, and nothing sets `ok` again, so a caller may read
// several values and check once. `at` never passes the end of `in`.
struct Reader {
    std::string_view in;
    std::size_t at = 0;
    bool ok = true;
    // The shortest form only: no zero high byte, nothing past 64 bits.
    std::uint64_t Var() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= in.size()) break;
            const auto b = std::uint8_t(in[at++]);
            // At shift 63 only one bit is left, so a byte above 1 would overflow. A zero byte
            // after the first is a longer spelling of the same number, such as 80 00 for 0.
            if ((shift == 63 && b > 1) || (shift > 0 && b == 0)) break;
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    std::uint32_t U32() {
        // `at` is at most the size, so the subtraction cannot wrap.
        if (in.size() - at < 4) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(in[at++])) << (8 * i);
        return v;
    }
    float Float() { return std::bit_cast<float>(U32()); }
    std::uint8_t Byte() {
        if (at >= in.size()) {
            ok = false;
            return 0;
        }
        return std::uint8_t(in[at++]);
    }
    std::int64_t Signed() {  // zig-zag
        const std::uint64_t v = Var();
        // The lowest bit carries the sign: 0, 1, 2, 3 stand for 0, -1, 1, -2.
        return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
    }
};

// ---- [text]: base64url, no padding; a decoder that takes only the canonical text ----
std::string ToBase64(std::string_view bytes) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : bytes) {
        // Bits pushed out at the top of acc were written already; fewer than six are ever waiting
        // here.
        acc = (acc << 8) | std::uint8_t(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(acc >> bits) & 63]);
        }
    }
    // The last bits are filled up with zeros, which FromBase64 insists on. A single byte FF
    // becomes "_w".
    if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
    return out;
}
std::optional<std::string> FromBase64(std::string_view text) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        // strchr would find the alphabet's own terminator for a NUL, so that character is ruled
        // out first.
        const char* p = c ? std::strchr(kAlphabet, c) : nullptr;
        if (!p) return std::nullopt;
        acc = (acc << 6) | std::uint32_t(p - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char(acc >> bits));
        }
    }
    // Left-over bits must be zero and fewer than a byte, or two texts would read the same.
    if (bits >= 6 || (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

std::uint32_t Crc(std::string_view a, std::string_view b) {
    // Chained over both parts, which gives the checksum of the two joined without building that
    // string.
    uLong crc = crc32(0, nullptr, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(a.data()), uInt(a.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(b.data()), uInt(b.size()));
    return std::uint32_t(crc);
}

std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
    // The hash so far is passed in, so calls can be chained over several pieces, and their order
    // counts.
    for (char c : bytes) h = (h ^ std::uint8_t(c)) * 0x100000001B3ull;
    return h;
}

// Only white space a paste may add; a NUL is part of the text (and makes it no code).
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    while (!text.empty() && kSpace.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
    while (!text.empty() && kSpace.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
    return text;
}

using Fault = ResultCode::Fault;
struct Unsealed {
    std::string version;
    std::string data;
};
// The version and the data of a code with `prefix`, its checksum right; else why not.
std::optional<Unsealed> Unseal(std::string_view text, std::string_view prefix, Fault& fault,
                               std::string& error) {
    fault = Fault::Damaged;
    // The version is what stands between the prefix and the next colon, at most 64 characters of
    // it.
    const std::size_t colon = text.find(':', prefix.size());
    if (colon == std::string_view::npos || colon - prefix.size() > 64) {
        error = "damaged: the code has no version";
        return std::nullopt;
    }
    const std::string_view version = text.substr(prefix.size(), colon - prefix.size());
    std::optional<std::string> packed = FromBase64(text.substr(colon + 1));
    // Four bytes of checksum and at least one of data; this also keeps the subtractions below from
    // wrapping.
    if (!packed || packed->size() < 5) {
        error = "damaged: the code is cut short or mistyped";
        return std::nullopt;
    }
    const std::string_view data = std::string_view(*packed).substr(0, packed->size() - 4);
    Reader tail{std::string_view(*packed).substr(packed->size() - 4)};
    // The checksum covers the prefix, the version and both colons as well as the data, so a
    // changed version fails here and is not reported as another version.
    if (tail.U32() != Crc(text.substr(0, colon + 1), data)) {
        error = "damaged: the checksum does not match (a character was changed or lost)";
        return std::nullopt;
    }
    // Only a sound code's version is believed, so a damaged one is never taken for another version.
    if (version != ResultCode::GameVersion()) {
        fault = Fault::OtherVersion;
        error = "another version: the code was made by game version " + std::string(version) + ", this is " +
                ResultCode::GameVersion() + "; the same input plays another run there";
        return std::nullopt;
    }
    // `data` and `tail` look into this string, so they must not be used once the checksum is cut
    // off.
    packed->resize(packed->size() - 4);
    return Unsealed{std::string(version), std::move(*packed)};
}

// ---- [header] ----
void PutHeader(std::string& out, const ResultCode& c, std::uint64_t frames, Vec2 screen) {
    // ReadHeader reads these fields in the same order; the two must change together.
    PutVar(out, std::uint64_t(c.date.DaysSinceEpoch()));
    PutVar(out, std::uint64_t(c.loadout.character));
    // Shifted up by one, so that -1 becomes 0 and needs one byte instead of the ten of a negative
    // number made unsigned.
    for (std::int32_t s : c.loadout.skills) PutVar(out, std::uint64_t(s + 1));
    PutVar(out, std::uint64_t(c.distance));
    PutVar(out, std::uint64_t(c.kills));
    PutVar(out, frames);
    PutFloat(out, screen.x);
    PutFloat(out, screen.y);
}

struct Header {
    std::uint64_t frames = 0;
    Vec2 screen;
};
// Reads the header into `c`; "" when it is sound, else why not.
std::string ReadHeader(Reader& r, ResultCode& c, Header& h) {
    const std::uint64_t days = r.Var();
    // The bound is checked before the conversion, so DailyDate gets no number of days beyond it.
    if (!r.ok || days > 3'000'000) return "no such day";
    c.date = DailyDate::FromDays(std::int64_t(days));
    const std::uint64_t character = r.Var();
    // A failed Var gives 0 and passes this and the next range checks; `ok` is tested once after
    // the frame count.
    if (character > 0xFFFF) return "no such character";
    c.loadout.character = std::int32_t(character);
    for (std::int32_t& s : c.loadout.skills) {
        const std::uint64_t v = r.Var();
        if (v > 0xFFFF) return "no such skill";
        s = std::int32_t(v) - 1;
    }
    const std::uint64_t distance = r.Var(), kills = r.Var();
    if (distance > 0x7FFFFFFF || kills > 0x7FFFFFFF) return "a distance or kill count past any run's";
    c.distance = std::int32_t(distance);
    c.kills = std::int32_t(kills);
    h.frames = r.Var();
    if (!r.ok) return "cut short";
    // Checked before anything loops up to this count: ReadOlderFrames adds idle frames until it is
    // reached.
    if (h.frames > ResultCode::kMaxFrames) return "longer than an hour";
    // Values in braces are evaluated from left to right, so x is read before y, as PutHeader wrote
    // them.
    h.screen = {r.Float(), r.Float()};
    if (!r.ok || !framemodel::SaneScreen(h.screen)) return "no screen size";
    return "";
}

// ---- [older] ----
constexpr std::size_t kMaxOlderBody = 8u << 20;  // far above an hour of input; stops inflate bombs

// Inflates the whole of `packed`, growing the output only as the stream gives it.
std::optional<std::string> Inflate(std::string_view packed, std::uint64_t size) {
    // `size` is only what the code claims, so it is limited before anything is inflated.
    if (size > kMaxOlderBody) return std::nullopt;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    std::string out;
    int status = Z_OK;
    char chunk[16384];
    // The output passes the claimed size by one chunk at most, 16 KB, before the loop ends.
    while (status == Z_OK && out.size() <= size) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    // The stream must end by itself, use up all its input and give exactly the claimed size, so
    // neither bytes after it nor a wrong size get through.
    const bool whole = status == Z_STREAM_END && z.avail_in == 0 && out.size() == size;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

// The older layout's frames: only those that differ from an idle one, each after the count of
// frames since the one before.
constexpr std::uint8_t kOwnStep = 1, kOwnScreen = 2, kKeys = 4;

std::string ReadOlderFrames(Reader& r, ResultCode& c, const Header& h) {
    // Rebuilds the whole run in `c`: idle frames fill each gap and the rest after the last stored
    // frame. Steps of 2 and then 3 put stored frames at indexes 2 and 5.
    InputFrame idle;
    idle.screen = h.screen;
    std::uint64_t i = 0;
    bool first = true;
    while (r.ok && r.at < r.in.size()) {
        const std::uint64_t step = r.Var();
        // The first step counts from frame 0 and may be 0; a later one counts from the stored
        // frame before it, so 0 would name that frame again.
        if (!first && step == 0) return "a frame given twice";
        first = false;
        // `i` never exceeds h.frames, so the difference cannot wrap. In a run of no frames every
        // step is refused.
        if (step >= h.frames - i) return "a frame past the end";
        i += step;
        while (c.FrameCount() < i) c.Add(idle);
        InputFrame f = idle;
        const std::uint8_t flags = r.Byte();
        if (flags & kOwnStep) return "a frame holds its own time step, and daily runs step a fixed 1/60 s";
        // The low three bits are flags and the rest is the touch count: 0x14 means two touches,
        // with keys.
        const int touches = flags >> 3;
        if (touches > InputFrame::kMaxTouches) return "too many fingers";
        if (flags & kOwnScreen) f.screen = {r.Float(), r.Float()};
        if (!framemodel::SaneScreen(f.screen)) return "no screen size";
        if (flags & kKeys) {
            const std::uint64_t keys = r.Var();
            // Add asserts that no bit lies above the known keys, so such a value has to be refused
            // here.
            if (keys >> unsigned(Key::Count)) return "a key the game does not have";
            f.keysDown = std::uint32_t(keys);
        }
        for (int t = 0; t < touches && r.ok; ++t) {
            const std::int64_t finger = r.Signed();
            const std::uint8_t phase = r.Byte();
            const float x = r.Float(), y = r.Float();
            if (finger < INT32_MIN || finger > INT32_MAX || phase > std::uint8_t(TouchPhase::Canceled) ||
                !std::isfinite(x) || !std::isfinite(y))
                return "a touch no screen gives";
            f.AddTouch(int(finger), TouchPhase(phase), {x, y});
        }
        // A frame cut off in the middle holds zeros where bytes were missing, so it is not added.
        if (r.ok) c.Add(f);
    }
    if (!r.ok) return "cut short";
    while (c.FrameCount() < h.frames) c.Add(idle);
    return "";
}
}  // namespace

// ---- [code] ----
const std::string& ResultCode::GameVersion() {
    // Worked out on the first call and kept, so a data file changed while the game runs does not
    // change the version.
    static const std::string version = [] {
        std::uint64_t h = 0xCBF29CE484222325ull;
        const std::string dir = MainSceneBuilder::AssetDir();
        for (const char* file : {MainSceneBuilder::kMainFile, MainSceneBuilder::kPoolFile, "skills.json"}) {
            std::string bytes;
            Storage::ReadFile(std::filesystem::path(dir) / file, bytes);
            // Each name is hashed before its contents, so the same bytes under another file name
            // give another version.
            h = Fnv(Fnv(h, file), bytes);
        }
        char hex[9];
        // Folds the 64-bit hash into 32 bits for eight hex digits; the ninth char holds the
        // terminator.
        std::snprintf(hex, sizeof hex, "%08x", unsigned(h ^ (h >> 32)));
        // A name before `::` is not looked up among functions, so this is not the function being
        // defined.
        return std::string(GameVersion::kText) + "+" + hex;  // the release --version prints
    }();
    return version;
}

std::string ResultCode::Mismatch(std::int32_t reached, std::int32_t killed) const {
    // Falling short of the claimed distance has its own message. Going past it is a mismatch too:
    // for a claim of 500, a run of 480 is reported here and one of 510 below.
    if (reached < distance)
        return "distance not reached: the code claims " + std::to_string(distance) + ", its run reaches " +
               std::to_string(reached);
    if (reached != distance || killed != kills)
        return "the code claims distance " + std::to_string(distance) + " and " + std::to_string(kills) +
               " kills, its run gives " + std::to_string(reached) + " and " + std::to_string(killed);
    return "";
}

FrameUnpacker ResultCode::Play() const {
    // The unpacker takes its own finished copy of the bytes, so it may outlive this code, and each
    // call starts again at the first frame.
    return FrameUnpacker(frames_.Finish(), frames_.Frames(), frames_.Screen());
}

std::vector<InputFrame> ResultCode::Frames() const {
    // Holds every frame at once, where Play needs memory for one.
    std::vector<InputFrame> all;
    FrameUnpacker frames = Play();
    for (InputFrame f; frames.Next(f);) all.push_back(f);
    return all;
}

std::string ResultCode::Encode() const {
    std::string data;
    PutHeader(data, *this, frames_.Frames(), frames_.Screen());
    // Sealed with the version the code carries, which for a decoded one is the version read from
    // its text.
    return Seal(data + frames_.Finish(), version);
}

std::string ResultCode::Seal(std::string_view data, std::string_view version) {
    std::string packed(data);
    const std::string head = std::string(kPrefix) + std::string(version) + ":";
    // The checksum is computed before PutU32 runs, so it covers the data without itself, as Unseal
    // expects.
    PutU32(packed, Crc(head, packed));
    return head + ToBase64(packed);
}

bool ResultCode::IsOlder(std::string_view text) {
    // Looks at the prefix alone; whether the rest is sound is for Older to find out.
    return Trimmed(text).substr(0, kOlderPrefix.size()) == kOlderPrefix;
}

std::optional<ResultCode> ResultCode::Decode(std::string_view text, Fault& fault, std::string& error) {
    auto fail = [&](Fault f, std::string why) -> std::optional<ResultCode> {
        fault = f;
        error = std::move(why);
        return std::nullopt;
    };
    text = Trimmed(text);
    // The earlier prefixes are tested first, so those codes are reported as another version and
    // not as damaged.
    if (text.substr(0, kSteppedPrefix.size()) == kSteppedPrefix)
        return fail(Fault::OtherVersion,
                    "another version: the code keeps a time step in each frame, as older games "
                    "wrote them; daily runs step a fixed 1/60 s");
    if (text.substr(0, kOlderPrefix.size()) == kOlderPrefix)
        return fail(Fault::OtherVersion,
                    "another version: the code has the older layout (vorna2:), whose packing lets one "
                    "run be written as many texts; this game checks codes of the layout vorna3: only");
    if (text.substr(0, kPrefix.size()) != kPrefix)
        return fail(Fault::Damaged, "damaged: not a Vorna result code");
    std::optional<Unsealed> sealed = Unseal(text, kPrefix, fault, error);
    if (!sealed) return std::nullopt;
    ResultCode c;
    c.version = std::move(sealed->version);
    // The reader and the packed frames below look into sealed->data, so `sealed` has to stay alive
    // and unchanged until the end.
    Reader r{sealed->data};
    Header h;
    if (const std::string why = ReadHeader(r, c, h); !why.empty())
        return fail(Fault::Damaged, "damaged: the run's data is malformed (" + why + ")");
    // Read and written again frame by frame: only the packed frames are ever kept.
    const std::string_view packed = std::string_view(sealed->data).substr(r.at);
    FrameUnpacker frames(std::string(packed), std::uint32_t(h.frames), h.screen);
    for (InputFrame f; frames.Next(f);) {
        c.Add(f);
        // The decoder reads zeros past its last byte, so a short text can go on yielding frames.
        // Stopping here bounds what is repacked, and the comparison below still decides.
        if (c.frames_.Written() > packed.size() + 8) break;  // already longer than what it read
    }
    if (!frames.Error().empty())
        return fail(Fault::Damaged, "damaged: the run's data is malformed (" + frames.Error() + ")");
    // Read back as the writer writes it, or two texts would stand for one run.
    if (c.FrameCount() != h.frames || c.Encode() != text)
        return fail(Fault::Damaged, "damaged: the run's data is not in the form this game writes");
    fault = Fault::None;
    return c;
}

std::optional<ResultCode> ResultCode::Older(std::string_view text, std::string& error) {
    text = Trimmed(text);
    // Unseal needs somewhere to put the kind of fault; here only the message is passed on.
    Fault fault;
    if (text.substr(0, kOlderPrefix.size()) != kOlderPrefix) {
        error = "not a code of the older layout";
        return std::nullopt;
    }
    std::optional<Unsealed> sealed = Unseal(text, kOlderPrefix, fault, error);
    if (!sealed) return std::nullopt;
    Reader size{sealed->data};
    // The inflated size stands in front of the deflated stream. If it cannot be read, `body` stays
    // empty and is refused with the same message.
    const std::uint64_t bytes = size.Var();
    std::optional<std::string> body;
    if (size.ok) body = Inflate(std::string_view(sealed->data).substr(size.at), bytes);
    if (!body) {
        error = "damaged: the run's data does not unpack, or more follows it";
        return std::nullopt;
    }
    ResultCode c;
    c.version = std::move(sealed->version);
    Reader r{*body};
    Header h;
    std::string why = ReadHeader(r, c, h);
    if (why.empty()) why = ReadOlderFrames(r, c, h);
    if (!why.empty()) {
        error = "damaged: the run's data is malformed (" + why + ")";
        return std::nullopt;
    }
    // Unlike Decode, this compares nothing with a text written anew: the older packing allows
    // several texts for one run.
    return c;
}

}  // namespace vorna
