// The numbering cases the run must follow, shared by the rule's own test and
// the run's test on both engines: the register's stored number, the options,
// the backup files present and the next backup's number; every other file
// present stays as it was, also above a lowered Maximum Files.
#pragma once

#include <string>
#include <vector>

namespace veltrano::test {

struct NumberingCase {
    long stored;
    bool cyclic;
    long maxFiles;
    std::vector<long> present;
    long next;

    std::string Name() const {
        return "stored " + std::to_string(stored) + (cyclic ? " cyclic" : " not cyclic") + " max " +
               std::to_string(maxFiles);
    }
};

inline const std::vector<NumberingCase>& NumberingCases() {
    static const std::vector<NumberingCase> cases{
        {0, true, 7, {}, 1},
        {0, false, 7, {}, 1},
        {7, true, 7, {1, 2, 3, 4, 5, 6, 7}, 1},
        {7, true, 3, {1, 2, 3, 4, 5, 6, 7}, 1},
        {999, false, 7, {}, 1000},
        {3, false, 7, {4}, 5},
    };
    return cases;
}

}  // namespace veltrano::test
