#include "app/ResultCode.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include <zlib.h>

#include "engine/Storage.h"
#include "game/save/GameVersion.h"
#include "game/scenes/MainSceneBuilder.h"

namespace vorna {
namespace {
constexpr std::string_view kPrefix = "vorna2:";
constexpr std::string_view kSteppedPrefix = "vorna1:";  // codes that held a time step in each frame
constexpr std::size_t kMaxBody = 8u << 20;              // far above two hours of input; stops inflate bombs
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// ---- bytes ----
void PutVar(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(char(v | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i)));
}
void PutFloat(std::string& out, float f) {
    PutU32(out, std::bit_cast<std::uint32_t>(f));
}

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
            if ((shift == 63 && b > 1) || (shift > 0 && b == 0)) break;
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    std::uint32_t U32() {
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
        return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
    }
};
std::uint64_t ZigZag(std::int64_t v) {
    return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63);
}

// ---- base64url, no padding; a decoder that takes only the canonical text ----
std::string ToBase64(std::string_view bytes) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : bytes) {
        acc = (acc << 8) | std::uint8_t(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(acc >> bits) & 63]);
        }
    }
    if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
    return out;
}
std::optional<std::string> FromBase64(std::string_view text) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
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
    uLong crc = crc32(0, nullptr, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(a.data()), uInt(a.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(b.data()), uInt(b.size()));
    return std::uint32_t(crc);
}

std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
    for (char c : bytes) h = (h ^ std::uint8_t(c)) * 0x100000001B3ull;
    return h;
}

// ---- the body: header, then only the frames that differ from an idle one ----
// The lowest flag bit once marked a frame's own time step; a code with it is one no daily run makes.
constexpr std::uint8_t kOwnStep = 1, kOwnScreen = 2, kKeys = 4;

std::string Body(const ResultCode& c) {
    std::string out;
    PutVar(out, std::uint64_t(c.date.DaysSinceEpoch()));
    PutVar(out, std::uint64_t(c.loadout.character));
    for (std::int32_t s : c.loadout.skills) PutVar(out, std::uint64_t(s + 1));
    PutVar(out, std::uint64_t(c.distance));
    PutVar(out, std::uint64_t(c.kills));
    PutVar(out, c.frames.size());
    const Vec2 screen = c.frames.empty() ? InputFrame{}.screen : c.frames.front().screen;
    PutFloat(out, screen.x);
    PutFloat(out, screen.y);
    std::size_t last = 0;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        const InputFrame& f = c.frames[i];
        std::uint8_t flags = std::uint8_t(f.touchCount << 3);
        if (std::bit_cast<std::uint64_t>(f.screen) != std::bit_cast<std::uint64_t>(screen))
            flags |= kOwnScreen;
        if (f.keysDown) flags |= kKeys;
        if (!flags) continue;
        PutVar(out, i - last);
        last = i;
        out.push_back(char(flags));
        if (flags & kOwnScreen) {
            PutFloat(out, f.screen.x);
            PutFloat(out, f.screen.y);
        }
        if (flags & kKeys) PutVar(out, f.keysDown);
        for (int t = 0; t < f.touchCount; ++t) {
            const Touch& touch = f.touches[std::size_t(t)];
            PutVar(out, ZigZag(touch.fingerId));
            out.push_back(char(touch.phase));
            PutFloat(out, touch.position.x);
            PutFloat(out, touch.position.y);
        }
    }
    return out;
}

// The same bounds as an input log's: a forged code must not hand the simulation a NaN or a
// screen of a billion pixels.
bool SaneScreen(Vec2 s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && s.x >= 1 && s.y >= 1 && s.x <= 1e5f && s.y <= 1e5f;
}

// Reads the run's data; "" when it is sound, else why not.
std::string ReadBody(std::string_view bytes, ResultCode& c) {
    Reader r{bytes};
    const std::uint64_t days = r.Var();
    if (!r.ok || days > 3'000'000) return "no such day";
    c.date = DailyDate::FromDays(std::int64_t(days));
    const std::uint64_t character = r.Var();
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
    const std::uint64_t count = r.Var();
    if (!r.ok) return "cut short";
    if (count > ResultCode::kMaxFrames) return "longer than an hour";
    InputFrame idle;
    idle.screen = {r.Float(), r.Float()};
    if (!r.ok || !SaneScreen(idle.screen)) return "no screen size";
    c.frames.assign(std::size_t(count), idle);
    std::uint64_t i = 0;
    bool first = true;
    while (r.ok && r.at < bytes.size()) {
        const std::uint64_t step = r.Var();
        if (!first && step == 0) return "a frame given twice";
        first = false;
        if (step >= count - i) return "a frame past the end";
        i += step;
        InputFrame& f = c.frames[std::size_t(i)];
        const std::uint8_t flags = r.Byte();
        if (flags & kOwnStep) return "a frame holds its own time step, and daily runs step a fixed 1/60 s";
        const int touches = flags >> 3;
        if (!flags || touches > InputFrame::kMaxTouches) return "a frame of no input or too many fingers";
        if (flags & kOwnScreen) f.screen = {r.Float(), r.Float()};
        if (!SaneScreen(f.screen)) return "no screen size";
        if (flags & kKeys) {
            const std::uint64_t keys = r.Var();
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
    }
    if (!r.ok) return "cut short";
    // Read back as the writer writes it, or two texts would stand for one run.
    if (Body(c) != bytes) return "not in the form this game writes";
    return "";
}
}  // namespace

const std::string& ResultCode::GameVersion() {
    static const std::string version = [] {
        std::uint64_t h = 0xCBF29CE484222325ull;
        const std::string dir = MainSceneBuilder::AssetDir();
        for (const char* file : {MainSceneBuilder::kMainFile, MainSceneBuilder::kPoolFile, "skills.json"}) {
            std::string bytes;
            Storage::ReadFile(std::filesystem::path(dir) / file, bytes);
            h = Fnv(Fnv(h, file), bytes);
        }
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", unsigned(h ^ (h >> 32)));
        return std::string(GameVersion::kText) + "+" + hex;  // the release --version prints
    }();
    return version;
}

std::string ResultCode::Mismatch(std::int32_t reached, std::int32_t killed) const {
    if (reached < distance)
        return "distance not reached: the code claims " + std::to_string(distance) + ", its run reaches " +
               std::to_string(reached);
    if (reached != distance || killed != kills)
        return "the code claims distance " + std::to_string(distance) + " and " + std::to_string(kills) +
               " kills, its run gives " + std::to_string(reached) + " and " + std::to_string(killed);
    return "";
}

std::string ResultCode::Encode() const {
    return Seal(Body(*this), version);
}

std::string ResultCode::Seal(std::string_view body, std::string_view version) {
    uLongf size = compressBound(uLong(body.size()));
    std::string packed;
    PutVar(packed, body.size());
    const std::size_t head = packed.size();
    packed.resize(head + size);
    compress2(reinterpret_cast<Bytef*>(packed.data() + head), &size,
              reinterpret_cast<const Bytef*>(body.data()), uLong(body.size()), Z_BEST_COMPRESSION);
    packed.resize(head + size);
    const std::string head_text = std::string(kPrefix) + std::string(version) + ":";
    PutU32(packed, Crc(head_text, packed));
    return head_text + ToBase64(packed);
}

std::optional<ResultCode> ResultCode::Decode(std::string_view text, Fault& fault, std::string& error) {
    auto fail = [&](Fault f, std::string why) -> std::optional<ResultCode> {
        fault = f;
        error = std::move(why);
        return std::nullopt;
    };
    while (!text.empty() && std::strchr(" \t\r\n", text.front())) text.remove_prefix(1);
    while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.remove_suffix(1);
    if (text.substr(0, kSteppedPrefix.size()) == kSteppedPrefix)
        return fail(Fault::OtherVersion,
                    "another version: the code keeps a time step in each frame, as older games "
                    "wrote them; daily runs step a fixed 1/60 s");
    if (text.substr(0, kPrefix.size()) != kPrefix)
        return fail(Fault::Damaged, "damaged: not a Vorna result code");
    const std::size_t colon = text.find(':', kPrefix.size());
    if (colon == std::string_view::npos || colon - kPrefix.size() > 64)
        return fail(Fault::Damaged, "damaged: the code has no version");
    const std::string_view version = text.substr(kPrefix.size(), colon - kPrefix.size());
    const std::optional<std::string> packed = FromBase64(text.substr(colon + 1));
    if (!packed || packed->size() < 5)
        return fail(Fault::Damaged, "damaged: the code is cut short or mistyped");
    const std::string_view data = std::string_view(*packed).substr(0, packed->size() - 4);
    Reader tail{std::string_view(*packed).substr(packed->size() - 4)};
    if (tail.U32() != Crc(text.substr(0, colon + 1), data))
        return fail(Fault::Damaged, "damaged: the checksum does not match (a character was changed or lost)");
    // Only a sound code's version is believed, so a damaged one is never taken for another version.
    if (version != GameVersion())
        return fail(Fault::OtherVersion, "another version: the code was made by game version " +
                                             std::string(version) + ", this is " + GameVersion() +
                                             "; the same input plays another run there");
    Reader r{data};
    const std::uint64_t size = r.Var();
    if (!r.ok || size > kMaxBody) return fail(Fault::Damaged, "damaged: the run's data is too large");
    std::string body(std::size_t(size), '\0');
    uLongf got = uLongf(size);
    const auto* src = reinterpret_cast<const Bytef*>(data.data() + r.at);
    uLong used = uLong(data.size() - r.at);
    // The packed stream ends where the checksum begins: bytes after it would be another text.
    if (uncompress2(reinterpret_cast<Bytef*>(body.data()), &got, src, &used) != Z_OK || got != size ||
        used != data.size() - r.at)
        return fail(Fault::Damaged, "damaged: the run's data does not unpack, or more follows it");
    ResultCode c;
    c.version = std::string(version);
    if (const std::string why = ReadBody(body, c); !why.empty())
        return fail(Fault::Damaged, "damaged: the run's data is malformed (" + why + ")");
    fault = Fault::None;
    return c;
}

}  // namespace vorna
