// A system database of the test's own with security switched on, for screen
// tests that grant rights through GrantedLetters: with security on, a screen
// takes its rights from the session and the system database must be there.
// Read next: tests/support/GrantedLetters.h.
#pragma once

#include <string>

#include "app/core/ZRGBL.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {

class SecuredSystemDatabase {
public:
    explicit SecuredSystemDatabase(ZRGBL& g) : db_(DbKind::File, DbContent::System) {
        const std::string& cs = db_.ConnectionString();
        g.gVossysPath = cs.substr(cs.find("Data Source=") + 12);
        g.gSecurityActive = true;
    }

private:
    ScratchDatabase db_;
};

}  // namespace veltrano::test
