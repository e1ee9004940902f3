// The delivery note model on both engines: numbers and ids of a first note
// and of a later month's, the line serial after the highest read, the
// change counter between two clerks, the links' sum and their reads by note
// line and by despatch, a note whose party and item rows are gone, the
// delete by note id, the limits of the number and of the lines, and two
// clerks saving notes at one moment.
#include <gtest/gtest.h>


#include "platform/db/TransactionGuard.h"
#include "tests/support/AtOneMoment.h"
#include "tests/app/sales/DeliveryNoteFixture.h"
#include "tests/support/SharedPrompt.h"

namespace veltrano::test {
namespace {

using DeliveryNoteModel = DeliveryNoteTest;

TEST_P(DeliveryNoteModel, NumbersFollowTheYearAndIdsTheMonth) {
    ASSERT_EQ(g.gYearCode, 708);
    clsDNs notes(g);
    clsDN& first = NewNote(notes, "10/04/2007 14:30", {{"ITEM1", 2}, {"ITEM2", 3}});
    first.DNNo = "TYPED";  // a number set beforehand is replaced
    ASSERT_TRUE(first.Add()) << LastMessage();
    EXPECT_EQ(first.DNNo, "DN/0001/0708");
    EXPECT_EQ(first.DNID, "390704001");
    EXPECT_EQ(first.clsDNItems().Item(1).DNItemID, "390704001-04001");
    EXPECT_EQ(first.clsDNItems().Item(2).DNItemID, "390704001-04002");

    clsDN& may = NewNote(notes, "02/05/2007 09:00", {{"ITEM3", 1}});
    ASSERT_TRUE(may.Add()) << LastMessage();
    EXPECT_EQ(may.DNNo, "DN/0002/0708");
    EXPECT_EQ(may.DNID, "390705001");

    clsDNs read(g);
    ASSERT_EQ(read.ReadAll("", "DN/0001/0708"), 1);
    clsDN& back = read.Item(1);
    EXPECT_EQ(back.DNDate, "10/04/2007 14:30");
    EXPECT_EQ(back.ConsigneeName, "Acme Traders");
    EXPECT_EQ(back.ConsigneeType, "CE");
    EXPECT_EQ(back.ConsigneeAddress, "Dock Road, , Pune, ");
    EXPECT_EQ(back.clsDNItems().Item("390704001-04002").ItemName, "Item ITEM2");
    EXPECT_EQ(back.clsDNItems().LastRowNo(), 2);
    // A number no note has reads nothing and keeps what was read.
    EXPECT_EQ(read.ReadAll("", "DN/0099/0708"), 0);
    EXPECT_EQ(read.Count(), 1);
    EXPECT_EQ(read.ReadAll("", ""), 2);
}

TEST_P(DeliveryNoteModel, EditContinuesAfterTheHighestLineReadAndStepsTheCounter) {
    Insert(*Company(), "DeliveryNote", {{"DNID", "390704001"}, {"DNNo", "DN/0001/0708"},
                                        {"DNDate", SqlDate::Ymd(2007, 4, 10)}, {"ConsigneeCode", "CN1"}});
    for (const char* id : {"390704001-04001", "390704001-04003"})
        Insert(*Company(), "DeliveryNoteItem",
               {{"DNItemId", id}, {"DNId", "390704001"}, {"ItemCode", "ITEM1"}, {"Quantity", 4.0}});
    clsDNs mine(g), theirs(g);
    ASSERT_EQ(mine.ReadAll("390704001", ""), 1);
    ASSERT_EQ(theirs.ReadAll("390704001", ""), 1);
    clsDN& note = mine.Item(1);
    EXPECT_EQ(note.clsDNItems().LastRowNo(), 3);
    note.clsDNItems().Item("390704001-04003").AEDStatus = kToDelete;
    clsDNItem& added = note.clsDNItems().Add("1");
    added.ItemCode = "ITEM2";
    added.Quantity = 7;
    added.AEDStatus = kToAdd;
    ASSERT_TRUE(note.Edit()) << LastMessage();
    EXPECT_EQ(added.DNItemID, "390704001-04004");
    EXPECT_EQ(Text("SELECT \"DNItemId\" FROM \"DeliveryNoteItem\" ORDER BY \"DNItemId\" DESC"), "390704001-04004");
    EXPECT_EQ(Count("FROM \"DeliveryNoteItem\""), 2);

    // The second clerk's copy was read before the change.
    clsDN& stale = theirs.Item(1);
    stale.ConsigneeCode = "BY1";
    EXPECT_FALSE(stale.Edit());
    EXPECT_EQ(LastMessage().rfind("3197 : ", 0), 0u) << LastMessage();
    EXPECT_EQ(Text("SELECT \"ConsigneeCode\" FROM \"DeliveryNote\""), "CN1");
}

TEST_P(DeliveryNoteModel, LinksSumWithoutTheDeletedAndReadByLineOrByDespatch) {
    clsDN2SIs links;
    EXPECT_EQ(links.TotalQuantity(), 0);
    links.Add("A").Quantity = 5;
    clsDN2SI& gone = links.Add("B");
    gone.Quantity = 3;
    gone.AEDStatus = kToDelete;
    EXPECT_EQ(links.TotalQuantity(), 5);

    Link("390704001-04001", "340704001-01001", 2);
    Link("390704001-04002", "340704001-01002", 1);
    Link("390704001-04001", "340704011-01001", 4);
    // The despatch's id is text to match, not a pattern.
    Link("390704001-04003", "34070_001-01001", 1);
    clsDN2SIs byDespatch;
    byDespatch.ReadAll(Db(), "", "340704001");
    ASSERT_EQ(byDespatch.Count(), 2);
    EXPECT_EQ(byDespatch.Item("340704001-01002").DNItemID, "390704001-04002");
    byDespatch.ReadAll(Db(), "", "34070_001");
    EXPECT_EQ(byDespatch.Count(), 1);
    clsDN2SIs byLine;
    byLine.ReadAll(Db(), "390704001-04001", "");
    EXPECT_EQ(byLine.Count(), 2);
    EXPECT_EQ(byLine.TotalQuantity(), 6);
    EXPECT_EQ(byLine.Item("340704011-01001").QtyBeforeAdjustment, 4);
}

TEST_P(DeliveryNoteModel, ANoteWhosePartyAndItemAreGoneStillShowsAndDeletesWhole) {
    const std::string id = SavedNote({{"ITEM1", 2}, {"ITEM2", 3}});
    Link(id + "-04001", "340704001-01001", 2);
    Link(id + "-04002", "340704001-01002", 1);
    Exec(*Company(), "DELETE FROM \"ItemMaster\" WHERE \"ItemCode\" = 'ITEM2'");
    Exec(*Company(), "DELETE FROM \"PartyMaster\" WHERE \"PartyCode\" = 'CN1'");
    clsDNs notes(g);
    ASSERT_EQ(notes.ReadAll(id, ""), 1);
    clsDN& note = notes.Item(1);
    ASSERT_EQ(note.clsDNItems().Count(), 2);
    EXPECT_EQ(note.clsDNItems().LastRowNo(), 2);
    EXPECT_EQ(note.clsDNItems().Item(2).clsDN2SIs().TotalQuantity(), 1);
    // Lines in memory play no part: the delete goes by the note's id.
    note.clsDNItems().Remove(2);
    {
        TransactionGuard tx(Db());
        ASSERT_TRUE(note.Delete());
        tx.Commit();
    }
    EXPECT_EQ(Rows("DeliveryNote") + Rows("DeliveryNoteItem") + Rows("DeliveryNote2StockItem"), 0);
}

TEST_P(DeliveryNoteModel, TheNumberOutgrowsFourDigitsAndAThousandthLineIsRefused) {
    Insert(*Company(), "DeliveryNote", {{"DNID", "390703999"}, {"DNNo", "DN/9999/0708"},
                                        {"DNDate", SqlDate::Ymd(2007, 3, 31)}, {"ConsigneeCode", "CN1"}});
    clsDNs notes(g);
    clsDN& note = NewNote(notes, "10/04/2007 14:30", {});
    EXPECT_EQ(note.NewDNNo(), "DN/10000/0708");
    for (int i = 1; i <= 1000; ++i) {
        clsDNItem& line = note.clsDNItems().Add(std::to_string(i));
        line.ItemCode = "ITEM1";
        line.Quantity = 1;
        line.AEDStatus = kToAdd;
    }
    EXPECT_FALSE(note.Add());
    EXPECT_EQ(LastMessage(), "6 : A Delivery Note can hold at most 999 items.");
    EXPECT_EQ(Rows("DeliveryNote"), 1);
    EXPECT_EQ(Rows("DeliveryNoteItem"), 0);
    note.clsDNItems().Remove(1000);
    ASSERT_TRUE(note.Add()) << LastMessage();
    EXPECT_EQ(note.DNNo, "DN/10000/0708");
    EXPECT_EQ(note.clsDNItems().Item(999).DNItemID, "390704001-04999");
}

// Two clerks, each on a connection of his own, saving a note at one moment:
// both are saved in every round, numbered on without a gap or a repeat.
TEST_P(DeliveryNoteModel, NotesOfTwoClerksSavedAtOneMomentAreBothSavedAndNumberedOn) {
    constexpr int kRounds = 10;
    SharedPrompt shared;
    ScopedPrompt installed(shared);
    auto first = OtherClerk(2), second = OtherClerk(3);
    int both = 0;
    for (int round = 0; round < kRounds; ++round) {
        clsDNs mine(*first), theirs(*second);
        clsDN& a = NewNote(mine, "10/04/2007 14:30", {{"ITEM1", 1}});
        clsDN& b = NewNote(theirs, "10/04/2007 14:30", {{"ITEM2", 1}});
        if (BothSavedAtOneMoment([&] { return a.Add(); }, [&] { return b.Add(); })) ++both;
    }
    EXPECT_EQ(both, kRounds) << shared.OthersThan("successfully");
    std::string numbers, expected;
    for (Recordset rs = Db().Query("SELECT \"DNNo\" FROM \"DeliveryNote\" ORDER BY 1"); !rs.Eof(); rs.MoveNext())
        numbers += rs.Field(0).AsText() + " ";
    for (int n = 1; n <= 2 * kRounds; ++n) expected += "DN/" + FormatNumber(n, "0000") + "/0708 ";
    EXPECT_EQ(numbers, expected);
    first->CloseCompany();
    second->CloseCompany();
}

DA_ON_BOTH_ENGINES(DeliveryNoteModel);

}  // namespace
}  // namespace veltrano::test
