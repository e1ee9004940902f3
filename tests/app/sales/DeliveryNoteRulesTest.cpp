// The delivery note screen's rules on both engines: the checks before a
// save, the add with its audit row and message (and a fault at the audit
// row leaving nothing), the refusals once a despatch has drawn on a line -
// shown, taken out of the grid, or drawn after the note was displayed - a
// number another clerk is saving at that moment, met as a lock and (on the
// server, once that clerk commits) as a clash, each in the screen's words; and
// Make Invoice's hand-off to a cash memo with the despatch save's check of
// what is still pending.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <thread>

#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "data/core/ChangeCounter.h"
#include "app/stock/StockOutwardDeliveryNotes.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/sales/DeliveryNoteFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

using DeliveryNoteChecks = DeliveryNoteTest;
using DeliveryNoteSaves = DeliveryNoteTest;
using DeliveryNoteHandOff = DeliveryNoteTest;

TEST_P(DeliveryNoteChecks, EachCheckRefusesWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void(DeliveryNoteRules&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"number", [](DeliveryNoteRules& r) { r.header.docNo.clear(); }, "Delivery Note No. cannot be blank"},
        {"date", [](DeliveryNoteRules& r) { r.header.docDate.clear(); }, "Delivery Note Date cannot be blank"},
        {"year", [](DeliveryNoteRules& r) { r.header.docDate = "01/04/2008 00:00"; },
         "The Financial Year is From 01/04/2007 To 31/03/2008"},
        {"consignee", [](DeliveryNoteRules& r) { r.header.consigneeCode.clear(); }, "Consignee cannot be blank"},
        {"quantity", [](DeliveryNoteRules& r) { r.Items().SetText(dncol::kQty, 2, "0"); },
         "Please enter Quantity In Row 2"},
        {"no line", [](DeliveryNoteRules& r) { r.Items().SetMaxRows(1); },
         "Delivery Note should contain at least one item."},
    };
    for (const Case& c : cases) {
        DeliveryNoteRules r(g);
        BeginNote(r, {{"ITEM1", "1"}, {"ITEM2", "2"}});
        c.spoil(r);
        EXPECT_FALSE(r.Ok()) << c.name;
        EXPECT_EQ(LastMessage(), c.message) << c.name;
    }
    // The year's last day passes, and so does a hundredth of a unit.
    DeliveryNoteRules r(g);
    BeginNote(r, {{"ITEM1", "0.01"}});
    r.header.docDate = "31/03/2008 23:59";
    EXPECT_TRUE(r.ValidateDN()) << LastMessage();
    EXPECT_EQ(Rows("DeliveryNote"), 0);
}

TEST_P(DeliveryNoteChecks, RepeatedItemsAndLevelZeroChanges) {
    DeliveryNoteRules r(g);
    BeginNote(r, {{"ITEM2", "1"}, {"ITEM3", "1"}, {"ITEM1", "1"}, {"F1", "1"}});
    EXPECT_EQ(r.header.docNo, "DN/0001/0708");
    r.Items().SetText(dncol::kQty, 5, "3");
    ASSERT_TRUE(r.Items().TypeText(dncol::kItemCode, 5, "item1"));
    EXPECT_EQ(LastMessage(), "You cannot repeat items in a Delivery Note. ITEM1 is in use at Row # 3");
    EXPECT_EQ(r.Items().Text(dncol::kItemCode, 5), "");
    EXPECT_EQ(r.Items().Text(dncol::kQty, 5), "3.00");
    ASSERT_TRUE(r.Items().TypeText(dncol::kItemCode, 2, "NOPE"));
    EXPECT_EQ(LastMessage(), "Please Enter A Valid Item Code.");

    const std::string id = SavedNote({{"ITEM1", 2}});
    g.gUserLevel = 0;
    DeliveryNoteRules m(g);
    m.SetMode(FormMode::Modify);
    m.header.docNo = "DN/0001/0708";
    ASSERT_TRUE(m.NumberLeft());
    EXPECT_FALSE(m.Ok());
    EXPECT_EQ(prompt.Entries().back().text, "You are not authorised to change the transaction.");
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Exclamation);
    // The same user may still delete.
    DeliveryNoteRules d(g);
    d.SetMode(FormMode::Delete);
    ASSERT_TRUE(d.DisplayById(id));
    prompt.QueueInput("raised twice");
    EXPECT_TRUE(d.Ok()) << LastMessage();
    EXPECT_EQ(LastMessage(), "Delivery Note # DN/0001/0708 successfully deleted");
    EXPECT_EQ(Rows("DeliveryNote") + Rows("DeliveryNoteItem"), 0);
}

TEST_P(DeliveryNoteSaves, AddWritesTheNoteAndItsAuditRowOrNothing) {
    DeliveryNoteRules r(g);
    BeginNote(r, {{"ITEM1", "4"}, {"ITEM2", "6"}});
    Exec(*Company(), "ALTER TABLE \"EventLog\" RENAME TO \"EventLogAway\"");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(Rows("DeliveryNote") + Rows("DeliveryNoteItem"), 0);
    Exec(*Company(), "ALTER TABLE \"EventLogAway\" RENAME TO \"EventLog\"");

    // Kept as entered: the same OK saves it.
    ASSERT_TRUE(r.Ok()) << LastMessage();
    EXPECT_EQ(LastMessage(), "Delivery Note # DN/0001/0708 dt 10/04/2007 successfully created\r\n\r\n");
    EXPECT_EQ(Text("SELECT \"ProgramId\" || '|' || \"Operation\" || '|' || \"BasicKey\" || '|' || \"SystemRemark\""
                   " FROM \"EventLog\""),
              "T0039|A|390704001|Record Added");
    EXPECT_EQ(Text("SELECT SUM(\"Quantity\") FROM \"DeliveryNoteItem\" WHERE \"DNId\" = '390704001'"), "10");
    EXPECT_EQ(r.header.docNo, "");  // cleared for the next note
}

// A delivery note moves no stock, balance or bill (the despatch made from
// it does): in a year already carried forward each save says that the next
// year takes nothing of it. A failure inside each keeps the screen as it was, and the same
// OK then saves.
TEST_P(DeliveryNoteSaves, ASaveInACarriedYearSaysTheNextYearTakesNothingAndAFailureKeepsTheScreen) {
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = 'next.vdb'");
    const std::string id = SavedNote({{"ITEM1", 10}});
    const FormMode modes[] = {FormMode::New, FormMode::Modify, FormMode::Delete};
    for (const FormMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        DeliveryNoteRules r(g);
        if (mode == FormMode::New) {
            BeginNote(r, {{"ITEM2", "4"}});
        } else {
            r.SetMode(mode);
            ASSERT_TRUE(r.DisplayById(id));
            if (mode == FormMode::Modify) r.Items().SetText(dncol::kQty, 1, "12");
        }
        const std::string number = r.header.docNo, qty = r.Items().Text(dncol::kQty, 1);
        const std::int64_t notes = Rows("DeliveryNote"), logged = Rows("EventLog");
        r.beforeEventLog = [] { throw Error(kErrUnexpected, "Veltrano", "disk full"); };
        prompt.Clear();
        if (mode == FormMode::Delete) prompt.QueueInput("duplicate");
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(LastMessage(), "disk full");
        EXPECT_EQ(r.header.docNo, number);
        EXPECT_EQ(r.Items().Text(dncol::kQty, 1), qty);
        EXPECT_EQ(Rows("DeliveryNote"), notes);
        EXPECT_EQ(Rows("EventLog"), logged);

        r.beforeEventLog = nullptr;
        prompt.Clear();
        if (mode == FormMode::Delete) prompt.QueueInput("duplicate");
        ASSERT_TRUE(r.Ok()) << LastMessage();
        const std::string note = ZRTRANS::LateEntryNote(g, false);
        EXPECT_TRUE(std::any_of(prompt.Entries().begin(), prompt.Entries().end(),
                                [&](const auto& e) { return e.text == note; }))
            << LastMessage();
    }
    EXPECT_EQ(Text("SELECT \"Quantity\" FROM \"DeliveryNoteItem\" WHERE \"DNId\" = ?", {id}), "");
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
}

TEST_P(DeliveryNoteSaves, ANumberAnotherClerkIsSavingReadsAsInUseThenAsDuplicate) {
    DeliveryNoteRules r(g);
    BeginNote(r, {{"ITEM1", "4"}});
    Db().SetBusyTimeout(300);
    Connection other(Company()->ConnectionString());
    other.Open();
    {
        TransactionGuard held(other);
        other.Execute("INSERT INTO \"DeliveryNote\" (\"DNID\", \"DNNo\") VALUES ('399999999', 'DN/0001/0708')");
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(LastMessage(), kTextRecordInUse);
        if (GetParam() == DbKind::Server) {
            Db().SetBusyTimeout(10000);
            bool saved = true;
            const LockWaitProbe probe(Company()->ConnectionString());
            std::thread clerk([&] { saved = r.Ok(); });
            EXPECT_TRUE(probe.WaitUntilBlocked()) << "the second save never waited for the first";
            held.Commit();
            clerk.join();
            EXPECT_FALSE(saved);
            EXPECT_EQ(LastMessage(), "You cannot enter duplicate Delivery Note No.");
        }
    }
    EXPECT_EQ(Rows("DeliveryNoteItem") + Rows("EventLog"), 0);
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

TEST_P(DeliveryNoteSaves, ADrawnLineRefusesModifyDeleteAndItsOwnRemoval) {
    const std::string id = SavedNote({{"ITEM1", 10}, {"ITEM2", 5}});
    DeliveryNoteRules r(g);
    r.SetMode(FormMode::Modify);
    ASSERT_TRUE(r.DisplayById(id));
    // Drawn after the display: the save finds it under the lines' locks.
    Link(id + "-04002", "340704001-01001", 2);
    r.Items().SetText(dncol::kQty, 1, "12");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(LastMessage(), "You cannot edit/delete the Delivery Note as Item in Row # 2 is already invoiced.");
    EXPECT_EQ(Text("SELECT \"Quantity\" FROM \"DeliveryNoteItem\" WHERE \"DNItemId\" = ?", {id + "-04001"}), "10");

    // Displayed again, the drawn line shows and stays in the grid.
    ASSERT_TRUE(r.DisplayById(id));
    EXPECT_EQ(r.Items().Text(dncol::kInvoiced, 2), "2.00");
    EXPECT_FALSE(r.DeleteRowAt(2));
    EXPECT_EQ(LastMessage(), "You cannot edit/delete the Delivery Note as Item in Row # 2 is already invoiced.");
    EXPECT_EQ(r.LastLineRow(), 2);

    // Taken out of the grid by other means, it still counts.
    r.Items().SetText(dncol::kInvoiced, 2, "0.00");
    ASSERT_TRUE(r.DeleteRowAt(2));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(LastMessage(), "You cannot edit/delete the Delivery Note as Item in Row # 2 is already invoiced.");
    EXPECT_EQ(Rows("DeliveryNoteItem"), 2);
    EXPECT_EQ(Rows("DeliveryNote2StockItem"), 1);

    DeliveryNoteRules d(g);
    d.SetMode(FormMode::Delete);
    ASSERT_TRUE(d.DisplayById(id));
    prompt.QueueInput(" wrong party");
    EXPECT_FALSE(d.Ok());
    EXPECT_EQ(LastMessage(), "You cannot edit/delete the Delivery Note as Item in Row # 2 is already invoiced.");
    EXPECT_EQ(Rows("DeliveryNote") + Rows("DeliveryNoteItem"), 3);
}

class DeliveryNoteHandOffTest : public DeliveryNoteTest {
protected:
    // A cash memo begun as the despatch screen's New leaves it, carrying
    // what `note` offers, allocated.
    void Carry(DeliveryNoteRules& note, StockOutwardRules& memo) {
        Begin(memo);
        CarryDeliveryNote(note, memo);
        for (int row = 1; row <= memo.LastLineRow(); ++row) memo.StockButton(row);
    }
};

TEST_P(DeliveryNoteHandOffTest, MakeInvoiceCarriesWhatIsPendingAndTheSaveLinksIt) {
    Receive("01/04/2007", 50, "ITEM1");
    const std::string id = SavedNote({{"ITEM1", 10}});
    Link(id + "-04001", "340704099-01001", 4);
    DeliveryNoteRules note(g);
    ASSERT_TRUE(note.DisplayById(id));
    EXPECT_EQ(note.Items().Text(dncol::kInvoiced, 1), "4.00");
    note.Items().SetText(dncol::kToInvoice, 1, "8");

    StockOutwardRules memo(g, "34");
    Carry(note, memo);
    EXPECT_EQ(note.Items().Text(dncol::kToInvoice, 1), "6.00");
    ASSERT_EQ(memo.LastLineRow(), 1);
    EXPECT_EQ(memo.Items().Text(socol::kItemCode, 1), "ITEM1");
    EXPECT_EQ(Val(memo.Items().Text(socol::kQty, 1)), 6);
    EXPECT_EQ(Val(memo.Items().Text(socol::kRate, 1)), 50);
    EXPECT_EQ(memo.Items().Text(socol::kDNItemID, 1), id + "-04001");
    EXPECT_EQ(memo.header.consigneeCode, "CN1");
    ASSERT_TRUE(memo.Ok()) << LastMessage();
    EXPECT_EQ(Text("SELECT \"Quantity\" FROM \"DeliveryNote2StockItem\" WHERE \"StockItemId\" = ?",
                   {memo.SavedStockID() + "-01001"}),
              "6");

    // A second memo from the same, now stale, display.
    StockOutwardRules second(g, "34");
    Carry(note, second);
    ASSERT_EQ(second.LastLineRow(), 1);
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(LastMessage(), "Quantity exceeds pending delivery note quantity in Row # 1");
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocType\" = '34'"), 1);
    EXPECT_EQ(Rows("DeliveryNote2StockItem"), 2);

    // The note now shows all of it invoiced and can neither change nor go.
    DeliveryNoteRules again(g);
    again.SetMode(FormMode::Modify);
    ASSERT_TRUE(again.DisplayById(id));
    EXPECT_EQ(again.Items().Text(dncol::kInvoiced, 1), "10.00");
    EXPECT_FALSE(again.Ok());
    EXPECT_EQ(LastMessage(), "You cannot edit/delete the Delivery Note as Item in Row # 1 is already invoiced.");
    again.SetMode(FormMode::Delete);
    ASSERT_TRUE(again.DisplayById(id));
    EXPECT_FALSE(again.Ok());
    EXPECT_EQ(LastMessage(), "You cannot edit/delete the Delivery Note as Item in Row # 1 is already invoiced.");
    EXPECT_EQ(Rows("DeliveryNote"), 1);

    // Nothing left to carry: the memo gets the consignee and no line.
    DeliveryNoteRules inquiry(g);
    ASSERT_TRUE(inquiry.DisplayById(id));
    inquiry.Items().SetText(dncol::kToInvoice, 1, "3");
    StockOutwardRules empty(g, "34");
    Carry(inquiry, empty);
    EXPECT_EQ(inquiry.Items().Text(dncol::kToInvoice, 1), "0.00");
    EXPECT_EQ(empty.LastLineRow(), 0);
}

TEST_P(DeliveryNoteHandOffTest, ADespatchSavedOnAnotherConnectionRefusesTheShownNote) {
    Receive("01/04/2007", 50, "ITEM1");
    const std::string id = SavedNote({{"ITEM1", 10}, {"ITEM2", 5}});
    DeliveryNoteRules note(g);
    note.SetMode(FormMode::Modify);
    ASSERT_TRUE(note.DisplayById(id));
    note.Items().SetText(dncol::kQty, 2, "7");

    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    other.gUserId = "CLERK2";
    ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);
    other.gUserLevel = 1;
    {
        DeliveryNoteRules theirNote(other);
        ASSERT_TRUE(theirNote.DisplayById(id));
        theirNote.Items().SetText(dncol::kToInvoice, 1, "3");
        StockOutwardRules memo(other, "34");
        Carry(theirNote, memo);
        ASSERT_TRUE(memo.Ok()) << LastMessage();
    }
    EXPECT_FALSE(note.Ok());
    EXPECT_EQ(LastMessage(), "You cannot edit/delete the Delivery Note as Item in Row # 1 is already invoiced.");
    EXPECT_EQ(Text("SELECT \"Quantity\" FROM \"DeliveryNoteItem\" WHERE \"DNItemId\" = ?", {id + "-04002"}), "5");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"ProgramId\" = 'T0039'"), 0);
}

// A memo change refused for drawing more than the note holds leaves the
// memo as it was shown: the same clerk's corrected save goes through at the
// first retry, and a second clerk's save in between refuses the retry.
TEST_P(DeliveryNoteHandOffTest, ARefusedMemoChangeKeepsTheShownCounterForTheRetry) {
    Receive("01/04/2007", 50, "ITEM1");
    const std::string id = SavedNote({{"ITEM1", 10}});
    DeliveryNoteRules note(g);
    ASSERT_TRUE(note.DisplayById(id));
    note.Items().SetText(dncol::kToInvoice, 1, "6");
    StockOutwardRules memo(g, "34");
    Carry(note, memo);
    ASSERT_TRUE(memo.Ok()) << LastMessage();
    const std::string memoId = memo.SavedStockID();
    const auto stored = [&] {
        return Text("SELECT \"Quantity\" FROM \"StockItem\" WHERE \"StockId\" = ?", {memoId});
    };
    const auto change = [&](StockOutwardRules& r, double quantity) {
        r.header.taxType = "VAT";
        r.EnterQuantity(1, quantity);
        r.StockButton(1);
        return r.Ok();
    };

    StockOutwardRules edit(g, "34");
    edit.SetMode(FormMode::Modify);
    ASSERT_TRUE(edit.DisplayRecordThruQL(memoId));
    EXPECT_FALSE(change(edit, 12));
    EXPECT_EQ(LastMessage(), "Quantity exceeds pending delivery note quantity in Row # 1");
    EXPECT_TRUE(change(edit, 8)) << LastMessage();
    EXPECT_EQ(stored(), "8");

    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    other.gUserId = "CLERK2";
    ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);
    other.gUserLevel = 1;
    StockOutwardRules mine(g, "34");
    mine.SetMode(FormMode::Modify);
    ASSERT_TRUE(mine.DisplayRecordThruQL(memoId));
    EXPECT_FALSE(change(mine, 11));
    EXPECT_EQ(LastMessage(), "Quantity exceeds pending delivery note quantity in Row # 1");
    {
        StockOutwardRules theirs(other, "34");
        theirs.SetMode(FormMode::Modify);
        ASSERT_TRUE(theirs.DisplayRecordThruQL(memoId));
        ASSERT_TRUE(change(theirs, 7)) << LastMessage();
    }
    EXPECT_FALSE(change(mine, 9));
    EXPECT_NE(LastMessage().find(kTextChangedSinceDisplay), std::string::npos) << LastMessage();
    EXPECT_EQ(stored(), "7");
    EXPECT_EQ(Text("SELECT \"Quantity\" FROM \"DeliveryNote2StockItem\""), "7");
    other.CloseCompany();
}

DA_ON_BOTH_ENGINES(DeliveryNoteChecks);
DA_ON_BOTH_ENGINES(DeliveryNoteSaves);
DA_ON_BOTH_ENGINES(DeliveryNoteHandOffTest);

}  // namespace
}  // namespace veltrano::test
