// The company-year register objects: the CF id draw, the row written from
// the held company and year, failures shown once with the member's text, and
// the register read back with company and year resolved, on both engines.
#include "business/session/boComp2FY.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "business/security/boMstComp.h"
#include "business/session/boComp2Fys.h"
#include "business/session/boMstComps.h"
#include "business/session/boMstFY.h"
#include "tests/business/session/SessionFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Exercises the single register object and the list that reads the register back. Starting rows
// are stored by plain inserts, so the ids and statuses a test relies on do not depend on the
// object it tests. Writes go through an object that is initialised and filled first, and Register
// then shows the whole table. The list tests build on the same helpers and add companies and years
// in both statuses, to show what a listed row still carries when its company or year is inactive.
const char* const kFile = "Provider=Veltrano.File;Data Source=/data/acme0708.db";

class boComp2FYTest : public SessionTest {
protected:
    void StoreCompany(const std::string& id, const std::string& name, const std::string& status) {
        Insert(*System(), "MstComp", {{"CompanyId", id}, {"CompanyName", name}, {"Status", status}});
    }
    void StoreYear(const std::string& id, const std::string& name, const std::string& status) {
        // Every stored year gets the same two dates, so tests tell years apart by id and name
        // only.
        Insert(*System(), "MstFY",
               {{"FYId", id}, {"FYName", name}, {"FYFromDate", SqlDate::Ymd(2007, 4, 1)},
                {"FYToDate", SqlDate::Ymd(2008, 3, 31)}, {"Status", status}});
    }
    void StoreRow(const std::string& id, const std::string& company, const std::string& year,
                  const std::string& status, const std::string& kind = "ACC") {
        // The connection is the same for every stored row; only the kind can differ, with ACC
        // unless the caller says otherwise.
        Insert(*System(), "Comp2FY",
               {{"Comp2FYId", id}, {"CompanyId", company}, {"FYId", year}, {"ConnectionString", kFile},
                {"Status", status}, {"DBType", kind}});
    }

    // A fresh object filled as the new-company wizard fills it.
    std::unique_ptr<boComp2FY> Registration(const std::string& company, const std::string& year,
                                            const std::string& connection = kFile) {
        // Comp2FYId is left unset, since Add draws it from the prefix.
        auto row = std::make_unique<boComp2FY>();
        row->Initial(System());
        row->CompanyId()->CompanyId = company;
        row->FYId()->FYId = year;
        row->ConnectionString = connection;
        row->Prefix = "CF";
        row->DBType = "ACC";
        row->Status = "A";
        return row;
    }

    Lines Register() {
        // The connection string is not among these columns, so a test that cares about it has to
        // select it itself.
        return Rows("SELECT \"Comp2FYId\", \"CompanyId\", \"FYId\", \"Status\", \"DBType\" FROM \"Comp2FY\" "
                    "ORDER BY \"Comp2FYId\"");
    }
};

TEST_P(boComp2FYTest, AddDrawsTheNextCFSerialAndWritesTheHeldIds) {
    auto first = Registration("C200708001", "F200708001");
    ASSERT_TRUE(first->Add());
    // The register was empty, so the serial starts at 1.
    EXPECT_EQ(first->Comp2FYId, "CF0001");

    // CF0009 leaves a gap after CF0001. The next id is CF0010, one above the highest, and the gap
    // is not filled.
    StoreRow("CF0009", "C200708001", "F200809001", "I");  // inactive rows count
    // No company or year rows are stored in this test: Add writes the held ids as they are, the
    // apostrophe included.
    auto next = Registration("C200708'01", "F200708001");
    // Add overwrites an id set beforehand.
    next->Comp2FYId = "replaced";
    ASSERT_TRUE(next->Add());
    EXPECT_EQ(next->Comp2FYId, "CF0010");
    EXPECT_EQ(Register(), (Lines{"CF0001|C200708001|F200708001|A|ACC", "CF0009|C200708001|F200809001|I|ACC",
                                 "CF0010|C200708'01|F200708001|A|ACC"}));
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boComp2FYTest, AFailedAddKeepsTheDrawnIdShowsOneBoxAndWritesNothing) {
    // With CF0001 taken, each case below draws CF0002, and the first also repeats this row's
    // company and year.
    StoreRow("CF0001", "C200708001", "F200708001", "A");
    const Lines before = Register();
    struct Case {
        const char* name;
        std::string company;
        std::string connection;
    } cases[] = {
        {"same company and year again", "C200708001", kFile},
        {"password in the connection string", "C200708002",
         "Provider=Veltrano.Server;Host=db;Database=acme0708;User ID=clerk;Password=secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the prompt lets each case count its own boxes from zero.
        prompt.Clear();
        auto row = Registration(c.company, "F200708001", c.connection);
        EXPECT_FALSE(row->Add());
        // The drawn id stays in the object although no row was written. The second case draws
        // CF0002 again, so a failed Add uses up no serial.
        EXPECT_EQ(row->Comp2FYId, "CF0002");
        EXPECT_EQ(Boxes(), 1u);
        EXPECT_EQ(LastModule(), "Business Object: boComp2FY. Method: ADD");
        // The box must not repeat the password from the refused connection string.
        EXPECT_EQ(prompt.LastMessage().find("secret"), std::string::npos);
        EXPECT_EQ(Register(), before);
    }
}

TEST_P(boComp2FYTest, EditAndDeleteAddressTheRowOfComp2FYId) {
    StoreRow("CF0001", "C200708001", "F200708001", "A");
    StoreRow("CF0002", "C200708002", "F200708001", "A");

    boComp2FY row;
    row.Initial(System());
    row.Comp2FYId = "CF0001";
    row.CompanyId()->CompanyId = "C200708001";
    // Comp2FYId picks the row, so the year, connection and kind can all change in one Edit. Here
    // the row moves from F200708001 to F200809001.
    row.FYId()->FYId = "F200809001";
    row.ConnectionString = "Provider=Veltrano.Server;Host=db;Database=acme0809;User ID=clerk";
    row.Status = "A";
    row.DBType = "SQL";
    ASSERT_TRUE(row.Edit());
    // Register does not show the connection, so it is read on its own.
    EXPECT_EQ(Rows("SELECT \"ConnectionString\" FROM \"Comp2FY\" WHERE \"Comp2FYId\" = ?", {Value("CF0001")}),
              Lines{row.ConnectionString});

    boComp2FY gone;
    gone.Initial(System());
    // Only the id is filled in: Delete needs neither the company nor the year.
    gone.Comp2FYId = "CF0002";
    ASSERT_TRUE(gone.Delete());
    EXPECT_EQ(Register(), (Lines{"CF0001|C200708001|F200809001|A|SQL"}));
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boComp2FYTest, EditOrDeleteOfAnUnknownIdFailsWithTheMembersText) {
    StoreRow("CF0001", "C200708001", "F200708001", "A");
    const Lines before = Register();
    boComp2FY row;
    row.Initial(System());
    // CF0099 is not in the register, so Edit and Delete both find no row to work on.
    row.Comp2FYId = "CF0099";
    row.Status = "A";

    EXPECT_FALSE(row.Edit());
    EXPECT_EQ(LastModule(), "Business Object: boComp2FY. Method: Edit");
    EXPECT_FALSE(row.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boComp2FY. Method: Delete");
    // One box for each of the two failures, none shown twice.
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_EQ(Register(), before);
}

// Takes over the helpers of the base fixture. Its tests run under this name only, and those of the
// base are not repeated here.
class boComp2FysTest : public boComp2FYTest {
protected:
    // Each row tests one thing: CF0001 is active throughout, CF0002 points to an inactive year,
    // CF0003 to an inactive company, and CF0004 is inactive itself, with a year that is not
    // stored.
    void SeedRegister() {
        StoreCompany("C200708'01", "O'Brien & Sons", "A");
        StoreCompany("C200708002", "Closed Ltd", "I");
        StoreYear("F200708001", "2007-2008", "A");
        StoreYear("F200809001", "2008-2009", "I");
        StoreRow("CF0001", "C200708'01", "F200708001", "A");
        StoreRow("CF0002", "C200708'01", "F200809001", "A", "SQL");
        StoreRow("CF0003", "C200708002", "F200708001", "A");
        StoreRow("CF0004", "C200708'01", "F200910001", "I");
    }

    static std::vector<std::string> Ids(const boComp2Fys& list) {
        std::vector<std::string> ids;
        for (const auto& item : list) ids.push_back(item->Comp2FYId);
        // Sorting leaves the order of the list out of the comparison.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_P(boComp2FysTest, ReadAllFiltersOnArgumentsThatAreNotBlankAndListsOnlyActiveRows) {
    SeedRegister();
    // Spaces count as blank. When both arguments are given, a row has to meet both: CF0003 belongs
    // to C200708002, so asking for it under C200708'01 finds nothing.
    struct Case {
        const char* id;
        const char* company;
        std::vector<std::string> ids;
    } cases[] = {
        {"", "", {"CF0001", "CF0002", "CF0003"}},
        {"  ", " ", {"CF0001", "CF0002", "CF0003"}},
        {"", "C200708'01", {"CF0001", "CF0002"}},
        {"CF0003", "", {"CF0003"}},
        {"CF0004", "", {}},
        {"CF0003", "C200708'01", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + c.company);
        // Each case needs its own list, because ReadAll does not empty the list first.
        boComp2Fys list;
        list.Initial(System());
        // The result is true exactly when the case expects at least one row, and finding none
        // shows no box.
        EXPECT_EQ(list.ReadAll(c.id, c.company), !c.ids.empty());
        EXPECT_EQ(Ids(list), c.ids);
    }
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boComp2FysTest, ItemsCarryTheirCompanyAndOnlyActiveYears) {
    SeedRegister();
    boComp2Fys list;
    list.Initial(System());
    ASSERT_TRUE(list.ReadAll(""));

    auto first = list.Item("CF0001");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CompanyId()->CompanyName, "O'Brien & Sons");
    EXPECT_EQ(first->FYId()->FYName, "2007-2008");
    EXPECT_EQ(first->ConnectionString, kFile);
    EXPECT_EQ(first->Status, "A");
    // The list was initialised but its items are not, so code that takes an item from it cannot
    // count on a database being set.
    EXPECT_FALSE(first->Initialised());

    auto inactiveYear = list.Item("CF0002");
    ASSERT_NE(inactiveYear, nullptr);
    EXPECT_EQ(inactiveYear->DBType, "SQL");
    // The row is listed all the same. Its year is an empty object and not null, so the name can be
    // read without a check.
    EXPECT_EQ(inactiveYear->FYId()->FYName, "");
    EXPECT_EQ(inactiveYear->FYId()->FYId, "");
    auto inactiveCompany = list.Item("CF0003");
    ASSERT_NE(inactiveCompany, nullptr);
    // An inactive company is treated the same way: the row stays, the held company is blank and
    // the active year is still filled in.
    EXPECT_EQ(inactiveCompany->CompanyId()->CompanyId, "");
    EXPECT_EQ(inactiveCompany->FYId()->FYName, "2007-2008");
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boComp2FysTest, ASecondReadAllAddsNothingAndShowsOneBoxPerRow) {
    SeedRegister();
    boComp2Fys list;
    list.Initial(System());
    ASSERT_TRUE(list.ReadAll("", "C200708'01"));
    // Both rows are refused because their keys are already in the list, yet ReadAll returns true.
    // Two rows give two boxes, and the count stays at 2.
    EXPECT_TRUE(list.ReadAll("", "C200708'01"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(Boxes(), 2u);
    // The expected text ends in a space and says Function, not Method; the comparison is exact.
    EXPECT_EQ(LastModule(), "Business Object: boComp2Fys. Function: Add ");
}

DA_ON_BOTH_ENGINES(boComp2FYTest);
DA_ON_BOTH_ENGINES(boComp2FysTest);

}  // namespace
}  // namespace veltrano::test
