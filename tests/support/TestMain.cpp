/*
 * Runs the GoogleTest cases with log echo off.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"

int main(int argc, char** argv) {
    // Must precede RUN_ALL_TESTS, which obeys flags parsed here.
    testing::InitGoogleTest(&argc, argv);
    vorna::Log::SetEcho(false);
    return RUN_ALL_TESTS();
}
