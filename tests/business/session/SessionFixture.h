// The fixture of the session business objects' tests: a fresh system
// database on the case's engine (tests/data/core/DaFixture.h) and the shared
// prompt and row readers (tests/business/BoFixture.h).
#pragma once

#include <string>
#include <vector>

#include "tests/business/BoFixture.h"

namespace veltrano::test {

class SessionTest : public BoTest {
protected:
    // The rows of `sql` on the system database, one line each.
    std::vector<std::string> Rows(const std::string& sql, const Params& params = {}) {
        return RowsOn(*System(), sql, params);
    }
};

}  // namespace veltrano::test
