#pragma once
// What every fuzz target does when a reader breaks its contract: say which promise broke and
// abort, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorna::fuzz {

[[noreturn]] inline void Broken(const char* target, const std::string& what) {
    std::fprintf(stderr, "%s fuzz: %s\n", target, what.c_str());
    std::abort();
}

}  // namespace vorna::fuzz
