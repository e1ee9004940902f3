// The fixture of the chart of accounts' tests: the session context of the
// global routines' tests (a fresh company on each engine, year 2007-08, user
// CLERK, a RecordingPrompt) with helpers that make sub-categories and
// accounts and read rows back; a screen's controls are found by object name
// through tests/support/ScreenControls.h.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <string>

#include "tests/app/core/CoreFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {

class AccountsTest : public CoreTest {
protected:
    void MakeCategory(const char* cat, const char* sub, int side, int type = 2, const char* order = "01",
                      const char* subOrder = "00", int last = 0, bool oneMany = false, const char* catName = "Cat") {
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", cat}, {"Categoryname", catName}, {"Subcategorycode", sub},
                {"Subcategoryname", std::string("Sub ") + sub}, {"Crdr", side}, {"Accounttype", type},
                {"Onemany", oneMany}, {"CategoryOrder", order}, {"SubCategoryOrder", subOrder}, {"Lastaccountno", last}});
    }
    void MakeLedger(const char* cat, const char* sub, const char* code, double opening, bool obCredit, double closing,
                    const char* title = nullptr) {
        Insert(*Company(), "AccountMaster",
               {{"Categorycode", cat}, {"Subcategorycode", sub}, {"Accountcode", code},
                {"Accounttitle", title ? title : code}, {"Openingbal", opening}, {"Obcrdr", obCredit},
                {"Closingbal", closing}, {"Cbcrdr", closing >= 0}});
    }
    std::string Text(const std::string& sql, const Params& params = {}) {
        return Db().Scalar(sql, params).TextOr("");
    }
    double Closing(const char* code) {
        return Db().Scalar("SELECT \"Closingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {code}).DoubleOr(0);
    }
};

}  // namespace veltrano::test
