// A count a test takes from the environment (how many documents, stops,
// ...), read without the process locale.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "common/Numbers.h"

namespace veltrano::test {

// The count a variable gives, read whole; unset, the fallback. A count that
// is no whole number from 1 to 1,000,000 is said and not taken.
inline int EnvOr(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    const std::optional<std::int64_t> n = ParseWholeNumber(v);
    if (n && *n > 0 && *n <= 1'000'000) return static_cast<int>(*n);
    std::fprintf(stderr, "%s=%s is no count from 1 to 1000000; %d taken\n", name, v, fallback);
    return fallback;
}

}  // namespace veltrano::test
