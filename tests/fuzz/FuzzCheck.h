#pragma once
// What a fuzz target does when a property that must hold for every input does not: print
// it and abort, so libFuzzer keeps the input as a crash.

#include <cstdio>
#include <cstdlib>

#define CW_FUZZ_CHECK(condition)                                                                \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: does not hold: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)
