// What a forger tries on a daily result code, and the checks that refuse it: play after the
// game over, a time step of their own, another text for the same run, a day no one played.
// The codes are made by the bot in this process on a set clock; the forger's tools (a writer of
// the older, deflated layout with a step in each frame, a sealer that leaves bytes after the
// packed stream, an editor of a code's data behind its checksum) are written here from the
// codes' layouts.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "app/CommandLine.h"
#include "app/DailyRunner.h"
#include "app/FrameUnpacker.h"
#include "app/ResultCode.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "game/daily/DailyRules.h"

namespace vorna {
namespace {

// ---- the forger's tools ----
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

void PutVar(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(char(v | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}
void PutFloat(std::string& out, float f) {
    const auto u = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i) out.push_back(char(u >> (8 * i)));
}
bool Same(const InputFrame& a, const InputFrame& b) {
    auto bits = [](Vec2 v) {
        return std::pair(std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y));
    };
    if (a.touchCount != b.touchCount || a.keysDown != b.keysDown || bits(a.screen) != bits(b.screen))
        return false;
    for (int t = 0; t < a.touchCount; ++t) {
        const Touch &x = a.touches[std::size_t(t)], &y = b.touches[std::size_t(t)];
        if (x.fingerId != y.fingerId || x.phase != y.phase || bits(x.position) != bits(y.position))
            return false;
    }
    return true;
}
std::uint64_t ZigZag(std::int64_t v) {
    return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63);
}

// The header both layouts share, the distance written with `pad` needless bytes, the count of
// frames `frames` when given.
std::string Header(const ResultCode& c, int pad = 0, std::optional<std::uint64_t> frames = {}) {
    std::string out;
    PutVar(out, std::uint64_t(c.date.DaysSinceEpoch()));
    PutVar(out, std::uint64_t(c.loadout.character));
    for (std::int32_t s : c.loadout.skills) PutVar(out, std::uint64_t(s + 1));
    if (pad) {
        std::string d;
        PutVar(d, std::uint64_t(c.distance));
        d.back() = char(d.back() | 0x80);
        for (int i = 1; i < pad; ++i) d.push_back(char(0x80));
        d.push_back(0);
        out += d;
    } else {
        PutVar(out, std::uint64_t(c.distance));
    }
    PutVar(out, std::uint64_t(c.kills));
    PutVar(out, frames.value_or(c.FrameCount()));
    PutFloat(out, c.Screen().x);
    PutFloat(out, c.Screen().y);
    return out;
}

// The run's data in the older layout, `step` (when given) written into every frame.
std::string OlderBody(const ResultCode& c, std::optional<float> step = {}) {
    std::string out = Header(c);
    const std::vector<InputFrame> frames = c.Frames();
    std::size_t last = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const InputFrame& f = frames[i];
        std::uint8_t flags = std::uint8_t(f.touchCount << 3);
        if (step) flags |= 1;
        if (f.keysDown) flags |= 4;
        if (!flags) continue;
        PutVar(out, i - last);
        last = i;
        out.push_back(char(flags));
        if (step) PutFloat(out, *step);
        if (f.keysDown) PutVar(out, f.keysDown);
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

std::string Base64(std::string_view bytes) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : bytes) {
        acc = (acc << 8) | std::uint8_t(c);
        for (bits += 8; bits >= 6;) out.push_back(kAlphabet[(acc >> (bits -= 6)) & 63]);
    }
    if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
    return out;
}
std::string FromBase64(std::string_view text) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        acc = (acc << 6) | std::uint32_t(std::strchr(kAlphabet, c) - kAlphabet);
        if ((bits += 6) >= 8) out.push_back(char(acc >> (bits -= 8)));
    }
    return out;
}

// Seals `body` in the older layout, deflated at `level`, with `after` behind the packed stream
// and the checksum made right over all of it.
std::string OlderSeal(std::string_view body, std::string_view after = "", int level = Z_BEST_COMPRESSION) {
    std::string packed;
    PutVar(packed, body.size());
    uLongf size = compressBound(uLong(body.size()));
    const std::size_t head = packed.size();
    packed.resize(head + size);
    compress2(reinterpret_cast<Bytef*>(packed.data() + head), &size,
              reinterpret_cast<const Bytef*>(body.data()), uLong(body.size()), level);
    packed.resize(head + size);
    packed += after;
    const std::string text = "vorna2:" + ResultCode::GameVersion() + ":";
    uLong crc = crc32(0, nullptr, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(packed.data()), uInt(packed.size()));
    for (int i = 0; i < 4; ++i) packed.push_back(char(std::uint32_t(crc) >> (8 * i)));
    return text + Base64(packed);
}

// A code's data behind its checksum (header and packed frames), and the packed frames alone.
std::string DataOf(const std::string& code) {
    const std::string bytes = FromBase64(code.substr(code.find(':', 7) + 1));
    return bytes.substr(0, bytes.size() - 4);
}
std::string PackedOf(const ResultCode& c) {
    return DataOf(c.Encode()).substr(Header(c).size());
}

// ---- the runs ----
class ResultCodeTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kDay = 86'400'000;
    void SetUp() override {
        Log::SetEcho(false);
        clock.nowUnixMillis =
            DailyRules::kFirstDay.DaysSinceEpoch() * kDay + 2 * kDay + 3'600'000;  // 2026-12-26 01:00
        previous = DeviceClock::Set(&clock);
    }
    void TearDown() override { DeviceClock::Set(previous); }

    // The bot's run of `date` to its game over (it stops hopping after a few rows), or for `seconds`.
    static std::string Play(const std::string& date, double seconds, long long botRows) {
        Options o;
        o.headless = o.bot = o.daily = true;
        o.date = date;
        o.seconds = seconds;
        o.botRows = botRows;
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(DailyRunner::Play(o, out), 0);
        std::rewind(out);
        char line[1 << 16];
        std::string last;
        while (std::fgets(line, sizeof line, out)) last = line;
        std::fclose(out);
        while (!last.empty() && last.back() == '\n') last.pop_back();
        return last;
    }
    static std::pair<int, std::string> Verify(const std::string& code) {
        std::FILE* out = std::tmpfile();
        const int status = DailyRunner::Verify(code, out);
        std::rewind(out);
        std::string text;
        for (int c; (c = std::fgetc(out)) != EOF;) text.push_back(char(c));
        std::fclose(out);
        return {status, text};
    }
    static ResultCode Read(const std::string& code) {
        ResultCode::Fault fault;
        std::string error;
        auto c = ResultCode::Decode(code, fault, error);
        EXPECT_TRUE(c) << error;
        return c ? *c : ResultCode{};
    }

    FixedDeviceClock clock;
    const DeviceClock* previous = nullptr;
};

TEST_F(ResultCodeTest, ForgedCodesAreRefusedAndSayWhy) {
    const std::string death = Play("2026-12-24", 600, 6);
    const ResultCode run = Read(death);
    ASSERT_GT(run.FrameCount(), 0u);
    ASSERT_EQ(Verify(death).first, 0) << Verify(death).second;
    const std::string alive = Play("2026-12-25", 4, 0);
    ASSERT_EQ(Verify(alive).first, 0) << Verify(alive).second;

    auto reencoded = [&](const std::function<void(ResultCode&)>& change) {
        ResultCode c = run;
        change(c);
        return c.Encode();
    };
    auto sealed = [](const std::string& data) { return ResultCode::Seal(data, ResultCode::GameVersion()); };
    InputFrame confirm;
    confirm.screen = run.Screen();
    confirm.PressKey(Key::Confirm);
    InputFrame idle;
    idle.screen = run.Screen();
    // The same frames packed with another tail: the unpacker reads the very same run from it.
    const std::string packed = PackedOf(run), otherTail = packed + '\x01';
    {
        FrameUnpacker a(packed, run.FrameCount(), run.Screen()), b(otherTail, run.FrameCount(), run.Screen());
        std::size_t same = 0;
        for (InputFrame fa, fb; a.Next(fa) && b.Next(fb); ++same)
            ASSERT_TRUE(Same(fa, fb)) << "frame " << same;
        ASSERT_EQ(same, run.FrameCount());
    }
    struct Case {
        const char* what;
        std::string code;
        const char* says;
        const char* olderSays = nullptr;  // why a board would not take it as a run of the older layout
    } cases[] = {
        {"one Confirm key after the game over", reencoded([&](ResultCode& c) { c.Add(confirm); }),
         "after the game over"},
        {"an idle frame after the game over", reencoded([&](ResultCode& c) { c.Add(idle); }),
         "after the game over"},
        {"the same run packed with another tail", sealed(Header(run) + otherTail), "not in the form"},
        {"bytes after the packed frames", sealed(DataOf(death) + "\x01\x02\x03"), "not in the form"},
        {"one zero byte after the packed frames", sealed(DataOf(death) + std::string(1, '\0')),
         "not in the form"},
        {"a number written long", sealed(Header(run, 2) + packed), "malformed"},
        {"every step 0.1 s, older layout", OlderSeal(OlderBody(run, 0.1f)), "older layout", "time step"},
        {"every step 1/240 s, older layout", OlderSeal(OlderBody(run, 1.0f / 240.0f)), "older layout",
         "time step"},
        {"every step 0 s, older layout", OlderSeal(OlderBody(run, 0.0f)), "older layout", "time step"},
        {"every step the fixed step, written out", OlderSeal(OlderBody(run, 1.0f / 60.0f)), "older layout",
         "time step"},
        {"bytes after the deflated stream", OlderSeal(OlderBody(run), "\x01\x02\x03"), "older layout",
         "more follows it"},
        {"a code of the oldest layout, with its steps", "vorna1:" + death.substr(7), "time step"},
        {"a code behind a NUL byte, which is no white space", std::string(1, '\0') + death,
         "not a Vorna result code"},
        {"a day before the first daily run", reencoded([](ResultCode& c) {
             c.date = DailyDate::FromDays(DailyRules::kFirstDay.DaysSinceEpoch() - 1);
         }),
         "before the first daily run"},
        {"a day after tomorrow", reencoded([](ResultCode& c) { c.date = *DailyDate::Parse("2026-12-28"); }),
         "has not come yet"},
    };
    for (const Case& c : cases) {
        const auto [status, out] = Verify(c.code);
        EXPECT_EQ(status, 1) << c.what << "\n" << out;
        EXPECT_NE(out.find("not genuine: "), std::string::npos) << c.what << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.what << "\n" << out;
        if (c.olderSays) {
            std::string error;
            EXPECT_FALSE(ResultCode::Older(c.code, error)) << c.what;
            EXPECT_NE(error.find(c.olderSays), std::string::npos) << c.what << ": " << error;
            EXPECT_EQ(out.find("to verify:"), std::string::npos) << c.what << "\n" << out;
        }
    }
    // Tomorrow's code is checked today (a clock a day behind), as the day rule says.
    EXPECT_EQ(DailyRules::DayRefused(*DailyDate::Parse("2026-12-27"), *DailyDate::Parse("2026-12-26")), "");
}

TEST_F(ResultCodeTest, ACodeReadsOnlyInTheFormItsWriterGives) {
    const std::string code = Play("2026-12-25", 3, 0);
    const ResultCode run = Read(code);
    EXPECT_EQ(run.Encode(), code);
    const std::string packed = PackedOf(run);
    EXPECT_EQ(ResultCode::Seal(Header(run) + packed, ResultCode::GameVersion()), code)
        << "the forger's tools write what the game writes";
    ResultCode::Fault fault;
    std::string error;
    // A varint that wraps past 64 bits.
    std::string wrapped = Header(run);
    std::string date;
    PutVar(date, std::uint64_t(run.date.DaysSinceEpoch()));
    const std::size_t skills = date.size() + 1;  // the first skill's number, after the character's
    wrapped.replace(skills, 1, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10));
    EXPECT_FALSE(
        ResultCode::Decode(ResultCode::Seal(wrapped + packed, ResultCode::GameVersion()), fault, error));
    EXPECT_NE(error.find("malformed"), std::string::npos) << error;
    // Input at a frame past the last one the code counts.
    ResultCode past = run;
    InputFrame key;
    key.screen = run.Screen();
    key.PressKey(Key::Confirm);
    past.Add(key);
    EXPECT_FALSE(ResultCode::Decode(
        ResultCode::Seal(Header(past, 0, past.FrameCount() - 1) + PackedOf(past), ResultCode::GameVersion()),
        fault, error));
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;
}

TEST_F(ResultCodeTest, ARunDeflatedTwoWaysInTheOlderLayoutHasOneTextInThisOne) {
    const std::string code = Play("2026-12-25", 20, 0);
    const ResultCode run = Read(code);
    const std::string body = OlderBody(run);
    const std::string fast = OlderSeal(body, "", 1), small = OlderSeal(body, "", Z_BEST_COMPRESSION);
    ASSERT_NE(fast, small) << "two packings of one run";
    for (const std::string& older : {fast, small}) {
        const auto [status, out] = Verify(older);
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find("older layout"), std::string::npos) << out;
        // The refusal gives the run's one text in this layout, which verifies.
        EXPECT_NE(out.find(code), std::string::npos) << out;
        std::string error;
        const std::optional<ResultCode> read = ResultCode::Older(older, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->Encode(), code);
    }
    // A board that kept the older code keeps the run, in this layout, once its replay bears it out.
    DailyEntry entry{run.distance, run.kills, small, {}};
    EXPECT_EQ(DailyRunner::CheckEntry(run.date, entry), std::optional<std::string>(""));
    EXPECT_EQ(entry.code, code);
    EXPECT_FALSE(entry.landings.empty());
    DailyEntry stepped{run.distance, run.kills, OlderSeal(OlderBody(run, 0.1f)), {}};
    const std::optional<std::string> why = DailyRunner::CheckEntry(run.date, stepped);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("time step"), std::string::npos) << *why;
}

TEST_F(ResultCodeTest, ACodeClaimingAnHourOfIdleFramesIsShortAndReadsOneFrameAtATime) {
    ResultCode c = Read(Play("2026-12-25", 1, 0));
    c.ClearFrames();
    InputFrame idle;
    for (std::size_t i = 0; i < ResultCode::kMaxFrames; ++i) c.Add(idle);
    const std::string text = c.Encode();
    EXPECT_LT(text.size(), 120u) << text;
    const ResultCode read = Read(text);
    EXPECT_EQ(read.FrameCount(), ResultCode::kMaxFrames);
    // One more frame than a code may hold is refused, however short its text.
    c.Add(idle);
    ResultCode::Fault fault;
    std::string error;
    EXPECT_FALSE(ResultCode::Decode(c.Encode(), fault, error));
    EXPECT_NE(error.find("longer than an hour"), std::string::npos) << error;
}

TEST_F(ResultCodeTest, EveryTouchReadsBackToTheSameBits) {
    // Whole pixels are packed as steps from the last place touched, anything else bit for bit.
    const float places[] = {0.0f,        -0.0f,        1.0f,  540.0f,  -3.0f, 345.28125f, 16777215.0f,
                            16777216.0f, -16777215.0f, 1e30f, -1e-40f, 0.5f,  1080.0f,    2.0f};
    ResultCode c = Read(Play("2026-12-25", 1, 0));
    c.ClearFrames();
    std::vector<InputFrame> frames;
    for (float x : places)
        for (float y : {640.0f, x}) {
            for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
                InputFrame f;
                f.AddTouch(3, phase, {x, y});
                if (phase == TouchPhase::Began) f.AddTouch(-7, TouchPhase::Moved, {y, 1.0f});
                frames.push_back(f);
                frames.push_back(InputFrame{});
            }
        }
    for (const InputFrame& f : frames) c.Add(f);
    const std::vector<InputFrame> read = Read(c.Encode()).Frames();
    ASSERT_EQ(read.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(Same(read[i], frames[i])) << "frame " << i;
}
}  // namespace
}  // namespace vorna
