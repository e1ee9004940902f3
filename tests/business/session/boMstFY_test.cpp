// Financial years: the id draw that finds a year by its two days, the writes
// through the table class, the active-year list, on both engines.
#include "business/session/boMstFY.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/session/boMstFYs.h"
#include "tests/business/session/SessionFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// The result of FromParts is dereferenced without a check, so the three parts must form a real
// calendar date.
Date Day(int y, int m, int d) { return *Date::FromParts(y, m, d); }

// StoreYear puts rows straight into the table, Year builds an unsaved object, and Years reads the
// table back, so what the class writes is compared with stored rows and not with the object's own
// fields.
class boMstFYTest : public SessionTest {
protected:
    // A year runs from 1 April to 31 March of the next calendar year: fromYear 2008 stores
    // 2008-04-01 and 2009-03-31. Year uses the same two days, which lets Add find a stored row by
    // them.
    void StoreYear(const std::string& id, const std::string& name, int fromYear, const std::string& status) {
        Insert(*System(), "MstFY",
               {{"FYId", id}, {"FYName", name}, {"FYFromDate", SqlDate::Ymd(fromYear, 4, 1)},
                {"FYToDate", SqlDate::Ymd(fromYear + 1, 3, 31)}, {"Status", status}});
    }

    // A new year object on the system database, as the wizard fills it.
    std::unique_ptr<boMstFY> Year(int fromYear, const std::string& name = "new") {
        auto fy = std::make_unique<boMstFY>();
        fy->Initial(System());
        // For 2007 this joins "F", "2007" and the last two digits of "2008" into F200708. Add
        // appends a three-digit serial to it, as in F200708001.
        fy->Prefix = "F" + std::to_string(fromYear) + std::to_string(fromYear + 1).substr(2);
        fy->FYName = name;
        fy->FYFromDate = Day(fromYear, 4, 1);
        fy->FYToDate = Day(fromYear + 1, 3, 31);
        fy->Status = "A";
        return fy;
    }

    // The two dates are not selected, so a comparison of Years() does not notice a change to them.
    Lines Years() { return Rows("SELECT \"FYId\", \"FYName\", \"Status\" FROM \"MstFY\" ORDER BY \"FYId\""); }
};

TEST_P(boMstFYTest, AddDrawsTheNextSerialOfItsPrefix) {
    // This row already has serial 001 under prefix F200809. The first id for F200708 must still
    // end in 001, because serials are counted per prefix.
    StoreYear("F200809001", "other prefix", 2008, "A");
    auto first = Year(2007, "2007-2008");
    // Add draws the id itself and overwrites whatever the caller put here.
    first->FYId = "ignored";
    ASSERT_TRUE(first->Add());
    EXPECT_EQ(first->FYId, "F200708001");

    auto second = Year(2007, "odd dates");
    // Only the first day differs from the stored year. Both days must match for Add to reuse a
    // year, so this one gets a new row with serial 002.
    second->FYFromDate = Day(2007, 1, 1);
    ASSERT_TRUE(second->Add());
    EXPECT_EQ(second->FYId, "F200708002");
    EXPECT_EQ(Years(), (Lines{"F200708001|2007-2008|A", "F200708002|odd dates|A", "F200809001|other prefix|A"}));
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boMstFYTest, AddWithDatesThatExistReturnsTheExistingIdAndWritesNothing) {
    // Both stored years are inactive while the new object is active, so the search by dates must
    // not depend on the status.
    StoreYear("F200708001", "old", 2007, "I");
    StoreYear("F200708002", "kept", 2007, "I");  // of several such years, the highest id
    const Lines before = Years();

    auto fy = Year(2007, "would rename");
    ASSERT_TRUE(fy->Add());
    EXPECT_EQ(fy->FYId, "F200708002");
    EXPECT_EQ(Years(), before);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boMstFYTest, AddJoinsTheCallersTransaction) {
    System()->BeginTrans();
    // If Add committed on its own, the row would outlast the rollback below.
    ASSERT_TRUE(Year(2007)->Add());
    System()->RollbackTrans();
    EXPECT_EQ(Years(), Lines{});
}

TEST_P(boMstFYTest, EditAndDeleteAddressTheRowOfFYId) {
    StoreYear("F200708001", "first", 2007, "A");
    StoreYear("F200809001", "second", 2008, "A");

    boMstFY fy;
    fy.Initial(System());
    fy.FYId = "F200708001";
    fy.FYName = "renamed";
    fy.FYFromDate = Day(2007, 4, 1);
    fy.FYToDate = Day(2008, 3, 31);
    fy.Status = "I";
    ASSERT_TRUE(fy.Edit());
    EXPECT_EQ(Years(), (Lines{"F200708001|renamed|I", "F200809001|second|A"}));

    // Only the id changes; the other fields still hold the first year's values. Delete must go by
    // FYId alone, or it would take the wrong row or none.
    fy.FYId = "F200809001";
    ASSERT_TRUE(fy.Delete());
    EXPECT_EQ(Years(), (Lines{"F200708001|renamed|I"}));
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boMstFYTest, EditOfAnUnknownYearShowsTheChainOnceAndWritesNothing) {
    StoreYear("F200708001", "first", 2007, "A");
    const Lines before = Years();
    boMstFY fy;
    fy.Initial(System());
    fy.FYId = "F209900001";
    fy.FYName = "nowhere";
    fy.Status = "A";

    EXPECT_FALSE(fy.Edit());
    // The failure starts in the data access class and passes up through the business object, yet
    // the user gets one box that carries the whole chain.
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(LastModule(), "Business Object: boMstFY. Method: EDIT");
    EXPECT_NE(prompt.LastMessage().find("Number :       5555\r\n"
                                        "Message :      Data Acces:daFY . Function: UpdateRecodrs.\r\n"),
              std::string::npos)
        << prompt.LastMessage();
    EXPECT_EQ(Years(), before);

    EXPECT_FALSE(fy.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boMstFY. Method: Delete");
    EXPECT_EQ(Years(), before);
}

TEST_P(boMstFYTest, UsedBeforeInitialFailsAtOnceAndWritesNothing) {
    boMstFY fy;
    fy.Prefix = "F200708";
    fy.FYFromDate = Day(2007, 4, 1);
    fy.FYToDate = Day(2008, 3, 31);
    EXPECT_FALSE(fy.Add());
    EXPECT_EQ(LastModule(), "Business Object: boMstFY. Method: ADD");
    // The id stays empty because Add fails before it draws one.
    EXPECT_EQ(fy.FYId, "");
    EXPECT_EQ(Years(), Lines{});
}

TEST_P(boMstFYTest, YearsListsActiveYearsAndASecondReadAllShowsEveryRowAgain) {
    StoreYear("F200708001", "2007-2008", 2007, "A");
    StoreYear("F200809001", "2008-2009", 2008, "A");
    StoreYear("F200910001", "2009-2010", 2009, "I");

    boMstFYs years;
    years.Initial(System());
    struct Case {
        const char* id;
        bool found;
    } misses[] = {{"F200910001", false}, {"F209900001", false}};
    // These reads come before the full one, while the list is still empty. An inactive year is
    // treated like an unknown id: ReadAll returns false without a message.
    for (const auto& c : misses) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(years.ReadAll(c.id), c.found);
        EXPECT_EQ(years.Count(), 0);
    }
    EXPECT_EQ(Boxes(), 0u);

    ASSERT_TRUE(years.ReadAll(""));
    ASSERT_EQ(years.Count(), 2);
    auto fy = years.Item("F200809001");
    ASSERT_NE(fy, nullptr);
    EXPECT_EQ(fy->FYName, "2008-2009");
    EXPECT_EQ(fy->FYFromDate, Day(2008, 4, 1));
    // Objects in the list carry the stored columns but neither a prefix nor a connection, so one
    // needs Initial before it can be saved.
    EXPECT_EQ(fy->Prefix, "");
    EXPECT_FALSE(fy->Initialised());

    EXPECT_TRUE(years.ReadAll(""));
    EXPECT_EQ(years.Count(), 2);
    // The second ReadAll does not empty the list first. Each of the two active years meets its own
    // key again and raises one box, while the count stays at 2 and the read still returns true.
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_EQ(LastModule(), "Business Object: boMstFys. Function: Add");
}

DA_ON_BOTH_ENGINES(boMstFYTest);

}  // namespace
}  // namespace veltrano::test
