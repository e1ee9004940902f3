// Linked into every test program (veltrano_add_gtest): password hashes are
// made with the minimum limits, so that each system database, user and login
// a test makes costs microseconds instead of a tenth of a second. Switched on
// before main, so no test, fixture or static sees the interactive limits
// unless it asks for them (tests/common/Password_test.cpp does).
#include "common/Password.h"

namespace {

const bool kMinimumLimits = [] {
    veltrano::UseMinimumPasswordLimitsForTests(true);
    return true;
}();

}  // namespace
