// A company with the creditors' category (LB/SC, counter at 14) under which
// the party tests create suppliers' ledger accounts.
#pragma once

#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {

class PartyTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", "LB"}, {"Categoryname", "Liabilities"}, {"Subcategorycode", "SC"},
                {"Subcategoryname", "Creditors"}, {"Crdr", 1}, {"Accounttype", 3}, {"Lastaccountno", 14}});
    }
};

}  // namespace veltrano::test
