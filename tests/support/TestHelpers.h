// Small helpers that many test programs share: the number of the Error a body
// raises, a date from its parts, a whole file's bytes. One definition each,
// so the sources of a test program can be compiled together.
// Read next: ScreenControls.h.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/Date.h"
#include "common/Error.h"

namespace veltrano::test {

// The number of the Error `body` raises, or 0 when it raises none.
template <class Body>
long ErrorNumberOf(Body&& body) {
    try {
        body();
    } catch (const Error& e) {
        return e.Number();
    }
    return 0;
}

inline Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm, 0); }

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace veltrano::test
