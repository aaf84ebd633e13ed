/*
 * Turns the program's arguments into one Options value and holds the text that --help describes
 * them with. Parse walks the list once from left to right, and an option that needs a value also
 * consumes the argument after it. Numbers go through the small parsers at the top, which must
 * accept the whole text or refuse it. Rules between options are checked only after the walk, so
 * the order on the command line does not matter. The first problem ends the parse with a message
 * in `error` and no Options at all.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/NumberText.h"
#include "game/daily/DailyDate.h"

namespace vorna {
namespace {
// from_chars stops at the first character it cannot use, so `p == end` is what refuses "12x".
// Empty text and numbers too big for long long come back as an error code. `out` may already hold
// a number when the range test fails, so callers must use it only on true.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && out >= lo && out <= hi;
}
// The unsigned form of from_chars takes no minus sign, so "-1" is refused instead of wrapping to a
// huge seed. The full 64-bit range is allowed.
bool ParseUnsigned(const std::string& s, std::uint64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && !s.empty();
}
// The upper bound keeps later frame arithmetic small: 1e7 seconds at 60 frames each is 600 million
// frames. NaN fails the comparisons and is refused too.
bool ParseSeconds(const std::string& s, double& out) {
    return NumberText::Parse(s, out) && out >= 0 && out <= 1e7;
}
}  // namespace

// One static string, so the caller never frees it. It is kept in step with the option chain in
// Parse by hand.
const char* CommandLine::Usage() {
    return "usage: vorna [options]\n"
           "  --headless          run without a window\n"
           "  --bot               a built-in player taps by reading the board\n"
           "  --bot-rows N        the bot gives a run up past row N, so long runs see many restarts\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game frames (60 per second headless)\n"
           "  --seed N            seed of the game's random stream (deterministic runs)\n"
           "  --data-dir DIR      folder for saves, prefs and the log (also VORNA_DATA_DIR)\n"
           "  --trace FILE        write what happened as JSON lines\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --dump-save FILE    print a save file as JSON and exit\n"
           "  --record FILE       write the input log\n"
           "  --replay FILE       play an input log back\n"
           "  --size WxH          window or offscreen size (default 720x1280)\n"
           "  --daily             play the day's run (with --headless --bot) and print its result code\n"
           "  --date YYYY-MM-DD   the day of --daily (default: today, UTC)\n"
           "  --verify CODE       replay a result code (- reads it from standard input) and check it\n"
           "  --hash-every N      print the game state's fingerprint every N frames\n"
           "  --version           print the game's version and the save files' version\n"
           "  --help              this text\n"
           "\n"
           "Files:\n"
           "  data folder         saves (<character>.sav, quest.sav), prefs.json, vorna.log;\n"
           "                      the per-user folder (~/.local/share/Vorna/Vorna on Linux)\n"
           "                      unless --data-dir or VORNA_DATA_DIR names another\n"
           "  game data           main.json, pool.json, skills.json, models/: ../share/vorna\n"
           "                      beside the binary when installed; VORNA_ASSET_DIR overrides it\n"
           "\n"
           "Exit status: 0 done, 1 the window or a screenshot failed, 2 a bad option, value,\n"
           "data file, save file or input log.\n";
}

// `args` must not hold the program's name, since its first element is already read as an option.
// When an option is repeated, the last value wins.
std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option. Empty values are refused because an empty string in Options means that the
        // option was not given, which the checks after the loop rely on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // A whole number in [low, high]; the message names the least value.
        auto whole = [&](long long low, long long high, long long& out) {
            // value() has already written its own message here, so `error` is left alone.
            if (!value(v)) return false;
            if (ParseInt(v, low, high, out)) return true;
            error = a + " wants a whole number >= " + std::to_string(low) + ", not '" + v + "'";
            return false;
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--bot")
            o.bot = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--frames") {
            // Parsed into a local because `o.frames` is optional: unset means no limit was given,
            // which differs from --frames 0.
            long long n;
            if (!whole(0, 1'000'000'000'000LL, n)) return std::nullopt;
            o.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return std::nullopt;
            if (!ParseSeconds(v, s)) {
                error = "--seconds wants a number of seconds >= 0, not '" + v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseUnsigned(v, o.seed)) {
                error = "--seed wants a whole number >= 0, not '" + v + "'";
                return std::nullopt;
            }
            // Tells an explicit --seed 0 from the default seed, which is also 0.
            o.seedGiven = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first 'x': "720x1280" gives "720" and "1280". In "720x1280x2" the
            // second part is "1280x2", which ParseInt refuses. The npos test must come first, as
            // npos + 1 would wrap to 0.
            std::size_t x = v.find('x');
            long long w, h;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 8192, w) ||
                !ParseInt(v.substr(x + 1), 64, 8192, h)) {
                error = "--size wants WIDTHxHEIGHT in pixels, not '" + v + "'";
                return std::nullopt;
            }
            // Written only once both sides have parsed; the 64 to 8192 range makes the narrowing
            // to int lossless.
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--bot-rows") {
            // The least value is 1 because 0 in Options already means that the bot never gives up.
            // A failed parse may leave a number in `o`, but `o` is then dropped.
            if (!whole(1, 1'000'000'000LL, o.botRows)) return std::nullopt;
        } else if (a == "--hash-every") {
            if (!whole(1, 1'000'000'000LL, o.hashEvery)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--trace") {
            if (!value(o.trace)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--dump-save") {
            if (!value(o.dumpSave)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (a == "--daily") {
            o.daily = true;
        } else if (a == "--date") {
            if (!value(o.date)) return std::nullopt;
            // Only checks the text; Options keeps the string, and DailyRunner::Play parses it
            // again.
            if (!DailyDate::Parse(o.date)) {
                error = "--date wants a day as YYYY-MM-DD, not '" + o.date + "'";
                return std::nullopt;
            }
        } else if (a == "--verify") {
            if (!value(o.verify)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (!o.record.empty() && !o.replay.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    if (!o.date.empty() && !o.daily) {
        error = "--date goes with --daily";
        return std::nullopt;
    }
    // A result code is built from the bot's own input, so the input log options are refused along
    // with a missing --headless or --bot.
    if (o.daily && (!o.headless || !o.bot || !o.replay.empty() || !o.record.empty())) {
        error = "--daily plays headless with the bot (--headless --bot), without --record or --replay";
        return std::nullopt;
    }
    return o;
}

}  // namespace vorna
