#pragma once
// While one lives, the process can open no new file (its limit of open files is 0), so every
// write to the disk fails as on a full or broken one, even for root. Descriptors already open
// stay usable.
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace vorna {

class NoNewFiles {
public:
    NoNewFiles() {
        EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &saved_), 0);
        rlimit none = saved_;
        none.rlim_cur = 0;
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    }
    ~NoNewFiles() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    NoNewFiles(const NoNewFiles&) = delete;
    NoNewFiles& operator=(const NoNewFiles&) = delete;

private:
    rlimit saved_{};
};

}  // namespace vorna
