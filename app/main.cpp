/*
 * Turns the command line into one action and its exit status; the tests run in order, so the first
 * match wins and a plain game run is what remains.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DailyRunner.h"
#include "app/Runner.h"
#include "game/save/GameVersion.h"
#include "game/save/SaveDump.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = vorna::CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "vorna: %s\n%s", error.c_str(), vorna::CommandLine::Usage());
        return 2;
    }
    // Answered before Runner::Run takes the data folder's lock, so help and version work while
    // another copy plays.
    if (options->help) {
        std::fputs(vorna::CommandLine::Usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(vorna::GameVersion::Describe().c_str(), stdout);
        return 0;
    }
    if (!options->dumpSave.empty())
        return vorna::SaveDump::DumpSaveAsJson(options->dumpSave, std::cout, std::cerr);
    // With both options set, verify wins over daily.
    if (!options->verify.empty()) return vorna::DailyRunner::Verify(options->verify);
    if (options->daily) return vorna::DailyRunner::Play(*options);
    return vorna::Runner::Run(*options);
}
