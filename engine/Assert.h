/*
 * Stops the program with the place and reason of a failed check when VORNA_ASSERTS is defined, and
 * otherwise compiles the check away.
 */
#pragma once
// Assertions are for programmer mistakes only; bad outside data is reported and handled instead.
#include <cstdio>
#include <cstdlib>

#if defined(VORNA_ASSERTS)
// The do/while wrapper makes the macro a single statement, so it fits an unbraced if with an else.
#define VORNA_ASSERT(cond, why)                                                                         \
    do {                                                                                                \
        if (!(cond)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, why); \
            std::abort();                                                                               \
        }                                                                                               \
    } while (0)
#else
// The condition is not evaluated here, so it must have no side effects.
#define VORNA_ASSERT(cond, why) ((void)0)
#endif
