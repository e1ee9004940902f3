// The pro forma rules on both engines: the charges chain and the line
// amount, the numbering of the year, a save of header, lines and event log
// as one unit (the number question before it), Modify and Delete kept to the
// pro forma as displayed, the display, the quotation import and the print.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/SalesInvoiceRules.h"
#include "common/Numbers.h"
#include "data/core/ChangeCounter.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/sales/ProformaFixture.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/CreditDayCases.h"

namespace veltrano::test {
namespace {

using N = GridModel::Notify;

// A prompt that notes, at each question, whether the company database held a
// transaction open, and otherwise answers as the fixture's recording prompt.
class WatchingPrompt : public Prompt {
public:
    // Both arguments are kept as references, so the connection and the inner prompt must outlive
    // this object.
    WatchingPrompt(Connection& db, RecordingPrompt& inner) : db_(db), inner_(inner) {}
    Answer Message(const MessageRequest& request) override {
        // The transaction state is noted before the question is passed on, so it is the state at
        // the moment of asking. Messages without a Yes/No choice are passed on unnoted.
        if (request.buttons == Buttons::YesNo) askedInTransaction.push_back(db_.InTransaction());
        return inner_.Message(request);
    }
    InputAnswer Input(const std::string& text, const std::string& title, const std::string& def) override {
        return inner_.Input(text, title, def);
    }
    std::optional<std::string> OpenFile(const FileRequest& r) override { return inner_.OpenFile(r); }
    std::optional<std::string> SaveFile(const FileRequest& r) override { return inner_.SaveFile(r); }
    void Board(const std::string& title, const std::string& text) override { inner_.Board(title, text); }
    // One entry for each Yes/No question, in the order asked; its size therefore also tells how
    // many were asked.
    std::vector<bool> askedInTransaction;

private:
    Connection& db_;
    RecordingPrompt& inner_;
};

// Text of one cell of the charges grid; the column comes before the row.
std::string Cell(SalesProRules& r, int col, int row) { return r.Totals().Text(col, row); }

// Each charge works on a figure further up the chain. 10 x 100 gives 1000; 10 % discount leaves
// 900; 4 % tax on 900 is 36; 10 % surcharge on that tax is 3.60; 1 % turnover tax on 900 is 9. The
// sum 948.60 is rounded to 949.
TEST_P(ProformaTest, TheChargesChainFromSubTotalToRoundedTotal) {
    SalesProRules r(g);
    Open(r);
    Fill(r, {{"I1", "10", "100"}});
    // This reference is used again after ClearScreen, so clearing must empty the same grid object
    // and not replace it.
    GridModel& t = r.Totals();
    EXPECT_EQ(Cell(r, sitot::kQualifying, sitot::kSubTotal), "1000.00");
    ASSERT_TRUE(t.TypeText(sitot::kPercent, sitot::kDiscount, "10"));
    EXPECT_EQ(Cell(r, sitot::kTotal, sitot::kDiscount), "900.00");
    r.TaxHeadChosen("VAT 4%", 4, "C", "ST4");
    ASSERT_TRUE(t.TypeText(sitot::kPercent, sitot::kSurcharge, "10"));
    ASSERT_TRUE(t.TypeText(sitot::kPercent, sitot::kTurnover, "1"));
    EXPECT_EQ(Cell(r, sitot::kAmount, sitot::kSalesTax), "36.00");
    EXPECT_EQ(Cell(r, sitot::kAmount, sitot::kSurcharge), "3.60");
    // Turnover tax qualifies on the total before sales tax, not after it.
    EXPECT_EQ(Cell(r, sitot::kAmount, sitot::kTurnover), "9.00");
    EXPECT_EQ(r.header.totalAmt, "949.00");

    // A typed amount stands, also when its percentage changes afterwards,
    // until the screen is cleared.
    ASSERT_TRUE(t.TypeText(sitot::kAmount, sitot::kDiscount, "50"));
    // 20 % of 1000 would be 200. The typed 50 stays, and the discount row's total stays 950.
    ASSERT_TRUE(t.TypeText(sitot::kPercent, sitot::kDiscount, "20"));
    EXPECT_EQ(Cell(r, sitot::kAmount, sitot::kDiscount), "50.00");
    EXPECT_EQ(Cell(r, sitot::kTotal, sitot::kDiscount), "950.00");
    // Clearing also forgets that the discount amount was typed, so the same 20 % now yields 200.
    r.ClearScreen();
    Fill(r, {{"I1", "10", "100"}});
    ASSERT_TRUE(t.TypeText(sitot::kPercent, sitot::kDiscount, "20"));
    EXPECT_EQ(Cell(r, sitot::kAmount, sitot::kDiscount), "200.00");
}

TEST_P(ProformaTest, TheRoundOffBringsTheTotalToWholeRupeesUnlessTyped) {
    SalesProRules r(g);
    Open(r);
    // 1234.56 is 0.44 short of 1235, and that difference becomes the round-off amount.
    Fill(r, {{"I1", "1", "1234.56"}});
    EXPECT_EQ(Cell(r, sitot::kQualifying, sitot::kRoundOff), "1234.56");
    EXPECT_EQ(Cell(r, sitot::kAmount, sitot::kRoundOff), "0.44");
    EXPECT_EQ(Cell(r, sitot::kTotal, sitot::kRoundOff), "1235.00");
    EXPECT_EQ(r.header.totalAmt, "1235.00");

    r.ApplySettings(false, true);  // INVOICEMANUALROUNDOFF -1
    // The screen is cleared so that the round-off worked out under the previous setting does not
    // carry over into the manual case.
    r.ClearScreen();
    Fill(r, {{"I1", "1", "1234.56"}});
    EXPECT_EQ(Cell(r, sitot::kAmount, sitot::kRoundOff), "0.00");
    // In manual mode the round-off starts at 0.00 and takes what is typed, negative amounts
    // included: 1234.56 - 0.56 = 1234.00.
    ASSERT_TRUE(r.Totals().TypeText(sitot::kAmount, sitot::kRoundOff, "-0.56"));
    EXPECT_EQ(Cell(r, sitot::kTotal, sitot::kRoundOff), "1234.00");
}

TEST_P(ProformaTest, LineAmountsComeFromTheSharedBuilder) {
    SalesProRules r(g);
    Open(r);
    // Row 1 is priced per 100: 40 x 250 / 100 = 100, and the 10 % discount below makes it 90. Row
    // 2 has Per 0, which must give a blank amount and not a division by zero.
    Fill(r, {{"I1", "40", "250", "100"}, {"I2", "3", "100", "0"}});
    ASSERT_TRUE(r.Lines().TypeText(pcol::kDisc, 1, "10"));
    EXPECT_EQ(r.Lines().Text(pcol::kAmount, 1), "90.00");
    EXPECT_EQ(r.Lines().Text(pcol::kAmount, 2), "");  // Per 0: no amount
    EXPECT_EQ(Cell(r, sitot::kQualifying, sitot::kSubTotal), "90.00");
    // A line without an amount still counts in the quantity: 40 + 3 = 43.
    EXPECT_EQ(r.header.totalQty, "43.00");
    // An unknown code keeps the typed figures and empties the item.
    ASSERT_TRUE(r.Lines().TypeText(pcol::kItemCode, 1, "NOPE"));
    EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Item Code.");
    EXPECT_EQ(r.Lines().Text(pcol::kItemCode, 1), "");
    EXPECT_EQ(r.Lines().Text(pcol::kQty, 1), "40.00");
    // The quantity survives a wrong code but the rate does not. It is compared as a number, so the
    // way a zero is written does not matter.
    EXPECT_EQ(Val(r.Lines().Text(pcol::kRate, 1)), 0.0);
}

TEST_P(ProformaTest, NumbersFollowTheLargestSerialOfTheYear) {
    // The largest serial is found by number, not by text: as text, PRO/10000 would sort before
    // PRO/9999. Serials are padded to four digits and grow beyond that, and a serial that is not a
    // number is passed over.
    const struct {
        std::vector<std::string> stored;
        const char* next;
    } cases[] = {
        {{}, "PRO/0001/07-08"},
        {{"PRO/0012/07-08", "PRO/0003/07-08"}, "PRO/0013/07-08"},
        {{"PRO/0040/06-07"}, "PRO/0001/07-08"},
        {{"PRO/9999/07-08"}, "PRO/10000/07-08"},
        {{"PRO/9999/07-08", "PRO/10000/07-08"}, "PRO/10001/07-08"},
        {{"PRO/X/07-08", "PRO/0003/07-08"}, "PRO/0004/07-08"},
    };
    SalesProRules r(g);
    for (const auto& c : cases) {
        // One rules object serves all cases, so the next number has to be worked out from the
        // table at each call and not remembered.
        Exec(*Company(), "DELETE FROM \"ProInvHdr\"");
        // StorePro puts 708 in the Year column of every row here, also for PRO/0040/06-07. That
        // row is still left out of the count, so the year is told by the ending of the number. The
        // 0 stores a header without lines.
        for (const std::string& no : c.stored) StorePro(no, 0);
        EXPECT_EQ(r.NewProformaNo(), c.next) << (c.stored.empty() ? "none" : c.stored.back());
    }
}

TEST_P(ProformaTest, AddStoresHeaderLinesAndEventLogAsOneUnit) {
    StorePro("PRO/0012/07-08");
    SalesProRules r(g);
    Open(r);
    // I2 and I3 take the defaults of ProLine, 1 at 100 per 1, so the subtotal is 1000 + 100 + 100
    // = 1200.
    Fill(r, {{"I1", "10", "100"}, {"I2"}, {"I3"}});
    r.TaxHeadChosen("VAT 4%", 4, "C", "ST4");
    r.header.orderNo = std::string(50, 'O');
    r.header.credit = "15";
    // Leaving the date proposes the next number after the stored 0012. Saving with that proposal
    // untouched is what keeps the save free of questions.
    r.DateLeft();
    EXPECT_EQ(r.header.invoiceNo, "PRO/0013/07-08");
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u);  // the proposal asks nothing

    Recordset h = Db().Query("SELECT * FROM \"ProInvHdr\" WHERE \"InvoiceNo\" = ?", {"PRO/0013/07-08"});
    ASSERT_EQ(h.RecordCount(), 1);
    EXPECT_EQ(h["Year"].AsInt(), 708);
    EXPECT_EQ(h["SubTotal"].AsDouble(), 1200.0);
    // The column names mislead: SalesTax holds the percentage and SalesTaxRate the amount, 4 % of
    // 1200 = 48. The total is then 1248.
    EXPECT_EQ(h["SalesTax"].AsDouble(), 4.0);
    EXPECT_EQ(h["SalesTaxRate"].AsDouble(), 48.0);
    EXPECT_EQ(h["Total"].AsDouble(), 1248.0);
    EXPECT_EQ(h["SalesTaxId"].AsText(), "ST4");
    // Nothing was typed for the other charges; the description stored is the one the screen starts
    // with.
    EXPECT_EQ(h["OtherChargesDesc"].AsText(), "Delivery Charges");
    EXPECT_EQ(h["OrderNo"].AsText().size(), 50u);
    EXPECT_EQ(h["Credit"].AsInt(), 15);
    // An order date left empty is stored as Null, not as some default date.
    EXPECT_TRUE(h["OrderDate"].IsNull());
    EXPECT_EQ(Column("SELECT \"EntryNo\" || ' ' || \"ItemCode\" FROM \"ProInvDtl\" WHERE \"InvoiceNo\" = ?"
                     " ORDER BY \"EntryNo\"",
                     {"PRO/0013/07-08"}),
              (std::vector<std::string>{"1 I1", "2 I2", "3 I3"}));
    // An add takes no remark from the clerk. COALESCE is needed because joining a Null with ||
    // would turn the whole text into Null.
    EXPECT_EQ(Column("SELECT \"ProgramId\" || '|' || \"BasicKey\" || '|' || \"EntryNo\" || '|' || \"Operation\""
                     " || '|' || COALESCE(\"UserRemark\", '') || '|' || \"SystemRemark\" FROM \"EventLog\""),
              std::vector<std::string>{"T0070|PRO/0013/07-08|1|A||Record Added"});
    EXPECT_EQ(r.LastLineRow(), 0);  // cleared for the next one, in New
    EXPECT_EQ(r.mode, FormMode::New);
}

TEST_P(ProformaTest, ATypedNumberIsAskedAboutBeforeAnyTransaction) {
    WatchingPrompt watching(Db(), prompt);
    // Declared after the watching prompt, so it is destroyed first and the prompt is not left
    // installed after its object is gone.
    ScopedPrompt scope(watching);
    for (const char* no : {"PRO/0001/07-08", "PRO/0002/07-08"}) StorePro(no);
    struct Case {
        Answer answer;
        const char* saved;
    } cases[] = {{Answer::No, "PRO/0005/07-08"}, {Answer::Yes, "PRO/0006/07-08"}};
    SalesProRules r(g);
    Open(r);
    // Both rounds type 0005. In the first the clerk keeps it, though the automatic number is 0003.
    // In the second 0005 is stored already, so the automatic number is 0006, and Yes takes it.
    for (const Case& c : cases) {
        Fill(r, {{"I1"}});
        // The blanks around the number appear in the question as typed, but the number is saved
        // without them.
        r.header.invoiceNo = " PRO/0005/07-08 ";
        prompt.QueueAnswer(c.answer);
        ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
        EXPECT_EQ(r.SavedNo(), c.saved);
    }
    const auto& asked = prompt.Entries();
    ASSERT_GE(asked.size(), 1u);
    EXPECT_EQ(asked.front().text,
              "Number displayed/entered in Proforma Invoice Number field is different from Auto Generated Number. "
              "\r\nDisplayed/Entered No.:  PRO/0005/07-08 \r\nNew Document No.: PRO/0003/07-08\r\nDo you want to "
              "use Auto Generated Number?");
    // Exactly one question per save, both asked with no transaction open. A question inside one
    // would hold the transaction for as long as the clerk takes to answer.
    EXPECT_EQ(watching.askedInTransaction, (std::vector<bool>{false, false}));
}

TEST_P(ProformaTest, ADuplicateNumberIsRefusedAndWritesNothing) {
    StorePro("PRO/0005/07-08", 2);
    SalesProRules r(g);
    Open(r);
    Fill(r, {{"I1"}});
    r.header.invoiceNo = "PRO/0005/07-08";
    // The typed 0005 differs from the automatic 0006, so the number question comes first.
    // Answering No insists on 0005 and leads to the duplicate check.
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), kInvoiceAlreadyPresent);
    // One header, two lines and no log entry are what StorePro left, so the refused save added
    // nothing to any of the three tables.
    EXPECT_EQ(Count("FROM \"ProInvHdr\""), 1);
    EXPECT_EQ(Count("FROM \"ProInvDtl\""), 2);
    EXPECT_EQ(Count("FROM \"EventLog\""), 0);
    EXPECT_EQ(r.LastLineRow(), 1);  // the screen keeps what was typed
}

TEST_P(ProformaTest, ModifyRewritesTheShownColumnsAndRenumbersTheLines) {
    StorePro("PRO/0007/07-08", 3);
    // Neither value is typed by the clerk in this test. Both must survive the save, so Modify may
    // update the columns it shows but must not rewrite the whole row from the screen.
    Exec(*Company(), "UPDATE \"ProInvHdr\" SET \"AmountReceived\" = 500, \"STFormNo\" = 'F1'");
    SalesProRules r(g);
    Open(r, FormMode::Modify);
    r.header.invoiceNo = "PRO/0007/07-08";
    ASSERT_TRUE(r.DisplayProforma());
    ASSERT_EQ(r.LastLineRow(), 3);
    // Removing the first of three lines leaves I2 and I3, which are stored as entries 1 and 2 with
    // no gap, and a subtotal of 2 x 100 = 200.
    r.DeleteRowAt(1);
    r.header.remarks = "Revised";
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Column("SELECT \"EntryNo\" || ' ' || \"ItemCode\" FROM \"ProInvDtl\" ORDER BY \"EntryNo\""),
              (std::vector<std::string>{"1 I2", "2 I3"}));
    Recordset h = Db().Query("SELECT * FROM \"ProInvHdr\"");
    EXPECT_EQ(h["Remarks"].AsText(), "Revised");
    EXPECT_EQ(h["SubTotal"].AsDouble(), 200.0);
    EXPECT_EQ(h["AmountReceived"].AsDouble(), 500.0);
    EXPECT_EQ(h["STFormNo"].AsText(), "F1");
    // One save moves the header's change count one step on.
    EXPECT_EQ(h["ChangeCount"].AsInt(), 1);
    EXPECT_EQ(Column("SELECT \"Operation\" || '|' || \"SystemRemark\" FROM \"EventLog\""),
              std::vector<std::string>{"M|Record Modified"});
}

TEST_P(ProformaTest, ModifyAndDeleteKeepToTheProformaAsDisplayed) {
    StorePro("PRO/0007/07-08", 2);
    SalesProRules first(g), second(g);
    // Both screens display the pro forma before either saves, so the second holds a state that the
    // first save makes stale.
    for (SalesProRules* r : {&first, &second}) {
        Open(*r, FormMode::Modify);
        r->header.invoiceNo = "PRO/0007/07-08";
        ASSERT_TRUE(r->DisplayProforma());
    }
    // Nothing was edited on this screen, yet its save counts as a change and is enough to have the
    // second one refused.
    ASSERT_TRUE(first.Ok()) << prompt.LastMessage();
    // The second clerk saves over a pro forma changed since it was shown.
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    // The one entry is the first clerk's; the refused save logs nothing.
    EXPECT_EQ(Count("FROM \"EventLog\""), 1);

    // Gone meanwhile: 5001, nothing written.
    SalesProRules third(g);
    Open(third, FormMode::Modify);
    third.header.invoiceNo = "PRO/0007/07-08";
    ASSERT_TRUE(third.DisplayProforma());
    // Only the header is removed. The two lines stay behind, so the count below can show that the
    // failed save neither removed nor rewrote them.
    Exec(*Company(), "DELETE FROM \"ProInvHdr\"");
    EXPECT_FALSE(third.Ok());
    EXPECT_EQ(prompt.Entries().back().text, kProformaNotPresent);
    EXPECT_EQ(prompt.Entries().back().title, kInvoiceNotSavedTitle);
    EXPECT_EQ(Count("FROM \"ProInvDtl\""), 2);
    EXPECT_EQ(Count("FROM \"ProInvHdr\""), 0);
    EXPECT_EQ(Count("FROM \"EventLog\""), 1);

    // Deleting a number no pro forma has logs nothing.
    SalesProRules deleter(g);
    Open(deleter, FormMode::Delete);
    // This number was never displayed or stored, so the delete has to find out for itself that
    // there is nothing to remove.
    deleter.header.invoiceNo = "PRO/0099/07-08";
    // A reason is ready in case it is asked for, so the refusal cannot come from an empty one.
    prompt.QueueInput("not needed");
    EXPECT_FALSE(deleter.Ok());
    EXPECT_EQ(prompt.Entries().back().text, kProformaNotPresent);
    EXPECT_EQ(Count("FROM \"EventLog\""), 1);
}

TEST_P(ProformaTest, DeleteRemovesLinesAndHeaderAndLogsTheReasonAsTyped) {
    StorePro("PRO/0008/07-08", 2);
    // The same number in another year. It must outlive the delete, which therefore has to match on
    // number and year together, for lines as well as header.
    StorePro("PRO/0008/07-08", 1, 607);
    SalesProRules r(g);
    Open(r, FormMode::Delete);
    r.header.invoiceNo = "PRO/0008/07-08";
    ASSERT_TRUE(r.DisplayProforma());
    // A reason of blanks counts as none and the delete is refused. The display stays as it was, so
    // the next OK works without showing the pro forma again.
    prompt.QueueInput("  ");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Please Specify Reason to Delete the Record");
    prompt.QueueInput(" wrong party ");
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Column("SELECT \"Year\" FROM \"ProInvHdr\""), std::vector<std::string>{"607"});
    EXPECT_EQ(Column("SELECT \"Year\" FROM \"ProInvDtl\""), std::vector<std::string>{"607"});
    // The blanks around the reason are kept in the log, though they are ignored when checking that
    // one was given.
    EXPECT_EQ(Column("SELECT \"Operation\" || '|' || \"UserRemark\" || '|' || \"SystemRemark\" FROM \"EventLog\""),
              std::vector<std::string>{"D| wrong party |Record Deleted"});
}

TEST_P(ProformaTest, DisplayShowsTheStoredProformaAndItsOwnSubTotal) {
    StorePro("PRO/0001/07-08", 3);
    StorePro("PRO/0002/07-08", 1);
    Exec(*Company(), "UPDATE \"ProInvHdr\" SET \"Credit\" = 10, \"SalesTaxId\" = 'ST4', \"SalesTax\" = 4,"
               " \"BrokerCode\" = 'B01', \"OtherChargesDesc\" = 'Packing' WHERE \"InvoiceNo\" = 'PRO/0002/07-08'");
    // I1 is used by a line of both pro formas, so each display below has to cope with an item the
    // master no longer holds.
    Exec(*Company(), "DELETE FROM \"ItemMaster\" WHERE \"ItemCode\" = 'I1'");
    SalesProRules r(g);
    Open(r, FormMode::Inquiry);
    r.header.invoiceNo = "PRO/0001/07-08";
    ASSERT_TRUE(r.DisplayProforma());
    EXPECT_EQ(r.LastLineRow(), 3);  // a line whose item left the master still shows
    EXPECT_EQ(Cell(r, sitot::kQualifying, sitot::kSubTotal), "300.00");
    r.header.invoiceNo = "PRO/0002/07-08";
    ASSERT_TRUE(r.DisplayProforma());
    // The screen is reused without clearing it by hand. 100 and not 400 shows that the display
    // replaces the earlier lines and does not add to them.
    EXPECT_EQ(Cell(r, sitot::kQualifying, sitot::kSubTotal), "100.00");
    EXPECT_EQ(r.header.partyName, "Kiran Traders (12 MG Road, Camp, Pune, Maharashtra)");
    // The stored invoice date 02/05/2007 plus 10 credit days.
    EXPECT_EQ(r.header.dueDate, "12/05/2007");
    EXPECT_EQ(r.header.brokerName, "Bharat");
    // The header was stored with the tax head's id and rate but no form or description, so C and
    // VAT 4% must come from the tax master through ST4.
    EXPECT_EQ(r.header.stForm, "C");
    EXPECT_EQ(r.SalesTaxID(), "ST4");
    EXPECT_EQ(Cell(r, sitot::kDesc, sitot::kSalesTax), "VAT 4%");
    EXPECT_EQ(Cell(r, sitot::kDesc, sitot::kOther), "Packing");

    r.header.invoiceNo = "PRO/0404/07-08";
    // A number that is not found clears the screen, number included, so the pro forma shown before
    // cannot be taken for the one asked for.
    EXPECT_FALSE(r.DisplayProforma());
    EXPECT_EQ(prompt.LastMessage(), kProformaNotPresent);
    EXPECT_EQ(r.header.invoiceNo, "");
    EXPECT_EQ(r.LastLineRow(), 0);
}

TEST_P(ProformaTest, ImportTakesTheQuotationsPartyAndLinesAndLeavesItAsItWas) {
    Insert(*Company(), "Quotation",
           {{"QuotationID", "600704001"}, {"QuotationNo", "Q/0708/0001"}, {"PartyCode", "C001"},
            {"QuotationDate", SqlDate::Ymd(2007, 4, 2)}, {"UnRegPartyName", "Walk-in"}, {"Remarks", "keep"}});
    // Quantity, rate, per and discount percent of each line. The amounts are 2 x 100 = 200, then 4
    // x 250 / 100 = 10 less 10 % = 9, and 1 x 50 = 50, together 259.
    const double figures[][4] = {{2, 100, 1, 0}, {4, 250, 100, 10}, {1, 50, 1, 0}};
    for (int n = 0; n < 3; ++n)
        Insert(*Company(), "QuotationItem",
               {{"QuotationItemID", "600704001-0100" + std::to_string(n + 1)}, {"QuotationId", "600704001"},
                {"ItemCode", "I" + std::to_string(n + 1)}, {"Quantity", figures[n][0]}, {"Rate", figures[n][1]},
                {"PerUnitOfMeasure", figures[n][2]}, {"DiscPercent", figures[n][3]}, {"ED", 12.0}});
    // The quotation's status, change count and line quantities as one list of texts. It is taken
    // before the import and again after the save, so a mark left on the quotation by either step
    // would show.
    const auto snapshot = [&] {
        return Column("SELECT q.\"QuotationNo\" || '|' || q.\"Status\" || '|' || q.\"ChangeCount\" || '|' ||"
                      " i.\"QuotationItemID\" || '|' || i.\"Quantity\" FROM \"Quotation\" q JOIN \"QuotationItem\" i"
                      " ON i.\"QuotationId\" = q.\"QuotationID\" ORDER BY i.\"QuotationItemID\"");
    };
    const auto before = snapshot();

    SalesProRules r(g);
    Open(r);
    ASSERT_TRUE(r.ImportQuotation("600704001"));
    // Three imported lines and the blank entry row below them.
    ASSERT_EQ(r.Lines().MaxRows(), 4);
    // The quotation lines carry 12 in ED, which the import leaves behind.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(r.Lines().Text(pcol::kED, row), "") << row;
    EXPECT_EQ(r.Lines().Text(pcol::kItemCode, 4), "");
    EXPECT_EQ(Val(r.Lines().Text(pcol::kPer, 2)), 100.0);  // from the line, not the item master
    EXPECT_EQ(r.Lines().Text(pcol::kAmount, 2), "9.00");
    EXPECT_EQ(Cell(r, sitot::kQualifying, sitot::kSubTotal), "259.00");
    EXPECT_EQ(r.header.party, "C001");
    EXPECT_EQ(r.header.unRegPartyName, "Walk-in");
    // The quotation's own remark is not taken over, although its party and unregistered name are.
    EXPECT_EQ(r.header.remarks, "");

    // A failure at the event log leaves no pro forma rows.
    r.beforeEventLog = [] { throw Error(kErrUnexpected, kUnexpectedSource, "disk full"); };
    r.header.invoiceDate = Date::FromParts(2007, 4, 15);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), "disk full");
    EXPECT_EQ(Count("FROM \"ProInvHdr\""), 0);
    EXPECT_EQ(Count("FROM \"ProInvDtl\""), 0);
    // With the hook removed the same screen saves at once, so the failed attempt must have kept
    // the imported lines.
    r.beforeEventLog = nullptr;
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Count("FROM \"ProInvDtl\""), 3);
    EXPECT_EQ(snapshot(), before);

    EXPECT_FALSE(r.ImportQuotation("NOSUCH"));
    EXPECT_EQ(prompt.LastMessage(), "Quotaion does not exists");
}

TEST_P(ProformaTest, ChecksBeforeASaveStopAtTheFirstFailure) {
    // Each case spoils one thing in a pro forma that would otherwise save, and names the message,
    // the field to receive the focus and the grid row, which is 0 when no particular line is at
    // fault.
    const struct {
        const char* name;
        std::function<void(SalesProRules&)> spoil;
        const char* message;
        ProformaFocus focus;
        int row;
    } cases[] = {
        {"no party", [](SalesProRules& r) { r.header.party.clear(); }, "Please enter a valid Party Code.",
         ProformaFocus::Party, 0},
        {"after the year", [](SalesProRules& r) { r.header.invoiceDate = Date::FromParts(2008, 4, 1); },
         "The Financial Year is From 01/04/2007 To 31/03/2008", ProformaFocus::InvoiceDate, 0},
        {"quantity 0 in row 2", [](SalesProRules& r) { r.Lines().SetText(pcol::kQty, 2, "0", N::No); },
         "Please enter item quantity greater than zero in Row # 2", ProformaFocus::Lines, 2},
        {"no lines", [](SalesProRules& r) { r.Lines().SetMaxRows(1); }, "Cannot Create Transaction Without An Item.",
         ProformaFocus::Lines, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rules object for each case keeps one spoiled field from causing the refusal of
        // the next.
        SalesProRules r(g);
        Open(r);
        Fill(r, {{"I1"}, {"I2"}});
        // Cutting the grid to one row counts as no lines, although I1 was typed there: the last
        // row is the entry row and is not taken as a line. The quantity is set with N::No so that
        // it goes in without notice to the grid's owner.
        c.spoil(r);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(r.LastFocus(), c.focus);
        EXPECT_EQ(r.FocusRow(), c.row);
    }
    SalesProRules r(g);
    Open(r);
    Fill(r, {{"I1"}});
    r.header.invoiceDate = Date::FromParts(2008, 3, 31);  // the year's last day belongs to it
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    // The single entry belongs to this save; the refused cases above logged nothing.
    EXPECT_EQ(Count("FROM \"EventLog\""), 1);
}

TEST_P(ProformaTest, PrintRunsToPdfForTheNumberAndYear) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    StorePro("PRO/0001/07-08", 2);
    // Shares its number with the pro forma to be printed, so a selection by number alone would
    // bring this one in too.
    StorePro("PRO/0001/07-08", 1, 607);
    SalesProRules r(g);
    Open(r, FormMode::Inquiry);
    r.header.invoiceNo = "PRO/0001/07-08";
    ASSERT_TRUE(r.DisplayProforma());
    std::vector<std::string> offered;
    auto first = [&](const std::vector<DocNoScheme::StationeryLayout>& l) -> std::optional<std::size_t> {
        for (const auto& x : l) offered.push_back(x.fileName);
        return 0;
    };
    ReportRequest report;
    // The last argument true sends the report to the window, which the destination below confirms.
    ASSERT_TRUE(r.PreparePrint(report, first, true));
    EXPECT_EQ(offered, std::vector<std::string>{"proforma.rpt"});
    EXPECT_EQ(report.WindowTitle(), "Proforma Invoice No. : PRO/0001/07-08");
    EXPECT_EQ(report.SelectionFormula(), "{ProInvHdr.InvoiceNo} = 'PRO/0001/07-08' AND {ProInvHdr.Year} = 708");
    EXPECT_EQ(report.Destination(), ReportDestination::Window);

    EXPECT_EQ(ReportPdfBytes(report, "proforma").rfind("%PDF", 0), 0u);
    EXPECT_EQ(report.Document().pages.size(), 1u);  // the other year's PRO/0001 stays out

    // Nothing is displayed after clearing, so the print must be refused even though the chooser
    // would pick a layout.
    r.ClearScreen();
    ReportRequest blank;
    EXPECT_FALSE(r.PreparePrint(blank, first, true));
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid document to print");
}

// Credit days past any real date give no due date, as on the invoice
// screens, and no exception however they are typed.
TEST(SalesProRulesCredit, DaysPastAnyRealDateGiveNoDueDate) {
    // A bare session with no company open is enough, because working out the due date needs no
    // database. This is why the test is a plain TEST and runs once, not per engine.
    ZRGBL g;
    for (const CreditDayCase& c : kCreditDayCases) {
        SCOPED_TRACE(c.credit);
        SalesProRules r(g);
        // Invoice date and credit days are both set before CreditLeft, which works out the due
        // date from them.
        r.header.invoiceDate = Date::FromParts(2007, 4, 15);
        r.header.credit = c.credit;
        EXPECT_NO_THROW(r.CreditLeft());
        EXPECT_EQ(r.header.dueDate, c.dueDate);
    }
}

// Runs the ProformaTest cases on each engine; the credit day test above belongs to another suite
// and is not affected.
DA_ON_BOTH_ENGINES(ProformaTest);

}  // namespace
}  // namespace veltrano::test
