// What a forger tries on a daily result code, and the checks that refuse it: play after the
// game over, a time step of their own, another text for the same run, a day no one played.
// The codes are made by the bot in this process on a set clock; the forger's tools (a writer
// of the run's data with a step in each frame, a sealer that leaves bytes after the packed
// stream) are written here from the code's layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <zlib.h>

#include "app/CommandLine.h"
#include "app/DailyRunner.h"
#include "app/ResultCode.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "game/daily/DailyRules.h"

namespace vorna {
namespace {

// ---- the forger's tools ----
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
std::uint64_t ZigZag(std::int64_t v) {
    return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63);
}

// The run's data as the game lays it out, `step` (when given) written into every frame, and the
// distance written with `pad` needless bytes.
std::string Body(const ResultCode& c, std::optional<float> step = {}, int pad = 0) {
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
    PutVar(out, c.frames.size());
    const Vec2 screen = c.frames.front().screen;
    PutFloat(out, screen.x);
    PutFloat(out, screen.y);
    std::size_t last = 0;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        const InputFrame& f = c.frames[i];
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
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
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

// Seals `body` as the game does, with `after` placed behind the packed stream and the checksum
// made right over all of it.
std::string SealWith(std::string_view body, std::string_view after) {
    std::string packed;
    PutVar(packed, body.size());
    uLongf size = compressBound(uLong(body.size()));
    const std::size_t head = packed.size();
    packed.resize(head + size);
    compress2(reinterpret_cast<Bytef*>(packed.data() + head), &size,
              reinterpret_cast<const Bytef*>(body.data()), uLong(body.size()), Z_BEST_COMPRESSION);
    packed.resize(head + size);
    packed += after;
    const std::string text = "vorna2:" + ResultCode::GameVersion() + ":";
    uLong crc = crc32(0, nullptr, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(packed.data()), uInt(packed.size()));
    for (int i = 0; i < 4; ++i) packed.push_back(char(std::uint32_t(crc) >> (8 * i)));
    return text + Base64(packed);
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
    ASSERT_FALSE(run.frames.empty());
    ASSERT_EQ(Verify(death).first, 0) << Verify(death).second;
    const std::string alive = Play("2026-12-25", 4, 0);
    ASSERT_EQ(Verify(alive).first, 0) << Verify(alive).second;

    auto reencoded = [&](const std::function<void(ResultCode&)>& change) {
        ResultCode c = run;
        change(c);
        return c.Encode();
    };
    InputFrame confirm;
    confirm.screen = run.frames.back().screen;
    confirm.PressKey(Key::Confirm);
    InputFrame idle;
    idle.screen = run.frames.back().screen;
    struct Case {
        const char* what;
        std::string code;
        const char* says;
    } cases[] = {
        {"one Confirm key after the game over",
         reencoded([&](ResultCode& c) { c.frames.push_back(confirm); }), "after the game over"},
        {"an idle frame after the game over", reencoded([&](ResultCode& c) { c.frames.push_back(idle); }),
         "after the game over"},
        {"every step 0.1 s", SealWith(Body(run, 0.1f), ""), "time step"},
        {"every step 1/240 s", SealWith(Body(run, 1.0f / 240.0f), ""), "time step"},
        {"every step 0 s", SealWith(Body(run, 0.0f), ""), "time step"},
        {"every step the fixed step, written out", SealWith(Body(run, 1.0f / 60.0f), ""), "time step"},
        {"a code of the older layout, with its steps", "vorna1:" + run.Encode().substr(7), "time step"},
        {"bytes after the packed stream", SealWith(Body(run), "\x01\x02\x03"), "more follows it"},
        {"one zero byte after the packed stream", SealWith(Body(run), std::string(1, '\0')),
         "more follows it"},
        {"a number written long", SealWith(Body(run, {}, 2), ""), "malformed"},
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
    }
    // Tomorrow's code is checked today (a clock a day behind), as the day rule says.
    EXPECT_EQ(DailyRules::DayRefused(*DailyDate::Parse("2026-12-27"), *DailyDate::Parse("2026-12-26")), "");
}

TEST_F(ResultCodeTest, ACodeReadsOnlyInTheFormItsWriterGives) {
    const std::string code = Play("2026-12-25", 3, 0);
    const ResultCode run = Read(code);
    EXPECT_EQ(run.Encode(), code);
    EXPECT_EQ(SealWith(Body(run), ""), code) << "the forger's tools write what the game writes";
    ResultCode::Fault fault;
    std::string error;
    // A varint that wraps past 64 bits, a frame index past the last frame.
    std::string wrapped = Body(run);
    std::string date;
    PutVar(date, std::uint64_t(run.date.DaysSinceEpoch()));
    const std::size_t skills = date.size() + 1;  // the first skill's number, after the character's
    wrapped.replace(skills, 1, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 10));
    EXPECT_FALSE(ResultCode::Decode(SealWith(wrapped, ""), fault, error));
    EXPECT_NE(error.find("malformed"), std::string::npos) << error;
    ResultCode past = run;
    past.frames.front().PressKey(Key::Confirm);
    std::string body = Body(past);
    PutVar(body, past.frames.size());  // one more entry, at the frame after the last
    body.push_back(char(4));
    PutVar(body, 1);
    EXPECT_FALSE(ResultCode::Decode(SealWith(body, ""), fault, error));
    EXPECT_NE(error.find("past the end"), std::string::npos) << error;
}

}  // namespace
}  // namespace vorna
