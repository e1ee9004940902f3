// The quotation rules on both engines: a save draws the id and number inside
// its transaction and writes header, lines, terms and the event log as one
// unit; Modify and Delete keep to the quotation as displayed; the number
// styles; the line figures and the sales-tax term; the checks before a save;
// the display of a stored quotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/ZRTRANS_NextYear.h"
#include "app/sales/QuotationAmounts.h"
#include "app/sales/QuotationNumbering.h"
#include "data/core/ChangeCounter.h"
#include "tests/app/sales/QuotationFixture.h"

namespace veltrano::test {
namespace {

using N = GridModel::Notify;

// The typed screen holds three lines, two commercial terms and one payment term. OK must turn
// these into one header, three line rows, three term rows and a single log row, all keyed from the
// one id drawn during the save.
TEST_P(QuotationTest, AddWritesHeaderLinesTermsAndEventLogUnderTheDrawnIdAndNumber) {
    QuotationRules r(g);
    Open(r);
    Fill(r, {{"I1"}, {"I2"}, {"I3"}});
    r.Items().SetText(qcol::kDisc, 1, "10", N::No);  // line discount is off: stored as 0
    Terms(r, TermKind::Commercial, {"Delivery in 2 weeks", "Ex works"});
    Terms(r, TermKind::Payment, {"30 days"});
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "Quotaion # Q/0708/0001 successfully created");

    // The header id is the stem of the other keys. A line adds "-01" and a three-digit serial, a
    // term adds "-02" and its own serial. Both kinds of term share one run: the commercial terms
    // take 02001 and 02002, and the payment term goes on with 02003.
    EXPECT_EQ(Column("SELECT \"QuotationID\" FROM \"Quotation\""), std::vector<std::string>{"600704001"});
    Recordset q = Db().Query("SELECT * FROM \"Quotation\"");
    EXPECT_EQ(q["QuotationNo"].AsText(), "Q/0708/0001");
    // Dates left blank are stored as NULL, while an inquiry mode not chosen is stored as 0. The
    // signatory column holds the attribute number 501, not the list position 0 that Fill selected.
    EXPECT_TRUE(q["RefDate"].IsNull());
    EXPECT_TRUE(q["DueDate"].IsNull());
    EXPECT_EQ(q["InqMode"].AsInt(), 0);
    EXPECT_EQ(q["Signatory"].AsInt(), 501);
    EXPECT_EQ(q["RefNo"].AsText(), "");
    EXPECT_EQ(Column("SELECT \"QuotationItemID\" FROM \"QuotationItem\" ORDER BY 1"),
              (std::vector<std::string>{"600704001-01001", "600704001-01002", "600704001-01003"}));
    EXPECT_EQ(Column("SELECT \"DiscPercent\" FROM \"QuotationItem\" ORDER BY \"QuotationItemID\""),
              (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(Column("SELECT \"QuotationTCID\" || ' ' || \"AttributeType\" FROM \"QuotationTC\" ORDER BY 1"),
              (std::vector<std::string>{"600704001-02001 CT", "600704001-02002 CT", "600704001-02003 PT"}));
    // The count is asserted first because the checks below read the current row. The save logs
    // once for the whole quotation, not once per line or term.
    Recordset log = Db().Query("SELECT * FROM \"EventLog\"");
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log["ProgramId"].AsText(), "T0060");
    EXPECT_EQ(log["BasicKey"].AsText(), "600704001");
    EXPECT_EQ(log["EntryNo"].AsText(), "1");
    EXPECT_EQ(log["Operation"].AsText(), "A");
    EXPECT_EQ(log["UserRemark"].TextOr(""), "");
    EXPECT_EQ(log["SystemRemark"].AsText(), "Record Added");
    EXPECT_EQ(log["PerformedBy"].AsText(), "CLERK");
    // Cleared for the next quotation, in New.
    EXPECT_TRUE(r.quotationId.empty());
    // The one row left is the blank entry row. The grid keeps it below the lines, so MaxRows is
    // the number of lines plus one.
    EXPECT_EQ(r.Items().MaxRows(), 1);
}

// The refused code sits in the second of three lines, so the failure comes when part of the
// quotation could already be written. Zero rows in all four tables show that the header, the first
// line and the log go back together.
TEST_P(QuotationTest, AFailureAtLineTwoWritesNothingAndTheRetryDrawsTheSameIdAndNumber) {
    QuotationRules r(g);
    Open(r);
    Fill(r, {{"I1"}, {std::string(40, 'X')}, {"I3"}});  // wider than the column: refused by the database
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Exclamation);
    for (const char* table : {"Quotation", "QuotationItem", "QuotationTC", "EventLog"})
        EXPECT_EQ(Count(std::string("FROM \"") + table + "\""), 0) << table;
    // The screen keeps what was typed; corrected, OK draws the same values.
    EXPECT_EQ(r.LastItemRow(), 3);
    // Only the bad cell is corrected; the other lines are still those typed before the failure.
    // The id and number are then the first of the series, so the failed try used up neither.
    r.Items().SetText(qcol::kItemCode, 2, "I2", N::No);
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Column("SELECT \"QuotationID\" || ' ' || \"QuotationNo\" FROM \"Quotation\""),
              std::vector<std::string>{"600704001 Q/0708/0001"});
}

// A quotation moves no stock, balance or bill and no next year takes one:
// in a year already carried forward each save says that the next year
// takes nothing of it. A failed add puts back the number and id it drew, as the screen showed
// them.
TEST_P(QuotationTest, ASaveInACarriedYearSaysTheNextYearTakesNothingAndAFailedAddKeepsTheScreen) {
    // A name in NextFYDB is what marks the year as carried forward here; the test sets it before
    // the rules object loads.
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = 'next.vdb'");
    QuotationRules r(g);
    Open(r);
    Fill(r, {{"I1"}, {std::string(40, 'X')}});
    // Both values are copied before OK, because the save draws its own and a failed one has to put
    // these back. Read afterwards, they would be compared with themselves.
    const std::string number = r.header.quotationNo, id = r.quotationId;
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.header.quotationNo, number);
    EXPECT_EQ(r.quotationId, id);
    EXPECT_EQ(r.LastItemRow(), 2);
    r.Items().SetText(qcol::kItemCode, 2, "I2", N::No);
    // Told that the next year takes nothing of it.
    const auto toldNothingLate = [&] {
        // The note is one message among those a save gives, so the whole list is searched and its
        // place in the order is left open. The expected text comes from the same routine that
        // words it, so a change of wording does not break this test.
        const std::string note = ZRTRANS::LateEntryNote(g, false);
        EXPECT_TRUE(std::any_of(prompt.Entries().begin(), prompt.Entries().end(),
                                [&](const auto& e) { return e.text == note; }))
            << prompt.LastMessage();
    };
    // The list is emptied before each of the three saves. A note left from an earlier one would
    // otherwise satisfy the search.
    prompt.Clear();
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    toldNothingLate();

    // The mode is set before the clearing, as Open does, and the quotation is displayed after it.
    // The save then works on what that display loaded.
    r.mode = FormMode::Modify;
    r.ClearScreen();
    ASSERT_TRUE(r.DisplayQuotation("", "Q/0708/0001"));
    prompt.Clear();
    prompt.QueueInput("Price revised");
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    toldNothingLate();

    r.mode = FormMode::Delete;
    r.ClearScreen();
    ASSERT_TRUE(r.DisplayQuotation("", "Q/0708/0001"));
    prompt.Clear();
    prompt.QueueInput("Withdrawn");
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    toldNothingLate();
    EXPECT_EQ(Count("FROM \"Quotation\""), 0);
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
}

// The hook runs once the number is drawn but before the header is inserted. It stores that very
// number under a different id, so the insert meets a taken number. The save must then draw again,
// going from 0001 to 0002, and still succeed without a new OK from the clerk.
TEST_P(QuotationTest, ANumberStoredMeanwhileIsDrawnPastOnce) {
    QuotationRules r(g);
    Open(r);
    Fill(r, {{"I1"}});
    r.beforeHeaderInsert = [&] {
        // Another station's quotation, stored between the draw and the insert.
        Insert(*Company(), "Quotation", {{"QuotationID", "600704999"}, {"QuotationNo", r.header.quotationNo}});
    };
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    // The other station's row is left out by its id, since it holds 0001 and would show up in the
    // list as well.
    EXPECT_EQ(Column("SELECT \"QuotationNo\" FROM \"Quotation\" WHERE \"QuotationID\" <> '600704999'"),
              std::vector<std::string>{"Q/0708/0002"});
}

TEST_P(QuotationTest, ModifyAsksAReasonRenumbersTheLinesAndRefusesASecondClerk) {
    QuotationRules first(g);
    Open(first);
    Fill(first, {{"I1"}, {"I2"}, {"I3"}});
    Terms(first, TermKind::Payment, {"30 days", "Advance"});
    ASSERT_TRUE(first.Ok());

    // The second clerk must display the quotation before the first one saves. Shown any later, it
    // would already carry the change and there would be nothing to refuse.
    QuotationRules second(g);
    Open(second, FormMode::Modify);
    ASSERT_TRUE(second.DisplayQuotation("", "Q/0708/0001"));
    first.mode = FormMode::Modify;
    first.ClearScreen();
    ASSERT_TRUE(first.DisplayQuotation("", "Q/0708/0001"));
    first.Items().SetActiveCell(qcol::kQty, 4);
    first.DeleteItemRowAt(4);  // the entry row stays, the clerk in its code
    EXPECT_EQ(first.Items().MaxRows(), 4);
    EXPECT_EQ(first.Items().ActiveCol(), qcol::kItemCode);
    // Row 1 was I1, so I2 and I3 move up to rows 1 and 2. The active cell goes to the code of the
    // row that took the deleted one's place.
    first.DeleteItemRowAt(1);
    EXPECT_EQ(first.Items().ActiveRow(), 1);
    EXPECT_EQ(first.Items().ActiveCol(), qcol::kItemCode);
    first.CtrlDeleteTermRow(TermKind::Payment, 1);

    // A reason of blanks counts as none, and a cancelled question also stops the save. Neither try
    // may lose the edits, because the third OK saves the same deletions without their being made
    // again.
    prompt.QueueInput("   ");
    EXPECT_FALSE(first.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Please Specify Reason to Modify the Record");
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Critical);
    prompt.QueueInputCancel();
    EXPECT_FALSE(first.Ok());
    prompt.QueueInput("Customer dropped I1");
    ASSERT_TRUE(first.Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "Quotation No. Q/0708/0001 successfully updated");
    // Lines are numbered afresh from their place on the screen, so a line's key does not stay with
    // its item. I2 was 01002 and is now 01001; I3 went from 01003 to 01002. The remaining payment
    // term likewise moves from 02002 to 02001.
    EXPECT_EQ(Column("SELECT \"QuotationItemID\" || ' ' || \"ItemCode\" FROM \"QuotationItem\" ORDER BY 1"),
              (std::vector<std::string>{"600704001-01001 I2", "600704001-01002 I3"}));
    EXPECT_EQ(Column("SELECT \"QuotationTCID\" || ' ' || \"Narration\" FROM \"QuotationTC\""),
              std::vector<std::string>{"600704001-02001 Advance"});
    EXPECT_EQ(Column("SELECT \"Operation\" || ' ' || \"UserRemark\" || ' ' || \"SystemRemark\" FROM \"EventLog\""
                     " WHERE \"Operation\" = 'M'"),
              std::vector<std::string>{"M Customer dropped I1 Record Modified"});

    // The second clerk displayed it before the change: refused, nothing written.
    second.header.refNo = "Theirs";
    // A valid reason is queued so that the refusal can come only from the changed quotation and
    // not from a missing reason.
    prompt.QueueInput("Their reason");
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    EXPECT_EQ(Column("SELECT \"RefNo\" FROM \"Quotation\""), std::vector<std::string>{""});
    EXPECT_EQ(Count("FROM \"QuotationItem\""), 2);

    // Its customer removed from the party master meanwhile: as if it were gone.
    QuotationRules third(g);
    // This display follows the first clerk's change, so it is up to date. The missing customer is
    // then the one cause left for the refusal, which also clears the displayed id and sends the
    // clerk back to the number.
    Open(third, FormMode::Modify);
    ASSERT_TRUE(third.DisplayQuotation("", "Q/0708/0001"));
    Exec(*Company(), "DELETE FROM \"PartyMaster\" WHERE \"PartyCode\" = 'C001'");
    third.header.refNo = "Late";
    prompt.QueueInput("Late change");
    EXPECT_FALSE(third.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Quotaion doesn't exist");
    EXPECT_EQ(third.LastFocus(), QuotationFocus::Number);
    EXPECT_TRUE(third.quotationId.empty());
    EXPECT_EQ(Column("SELECT \"RefNo\" FROM \"Quotation\""), std::vector<std::string>{""});
}

// Delete works on the quotation displayed, so it is shown first. Its header, lines and terms go,
// but the event log stays and holds both the "A" row of the add and the "D" row with the reason;
// hence the filter on the operation.
TEST_P(QuotationTest, DeleteRemovesTheQuotationAndLogsTheReason) {
    QuotationRules r(g);
    Open(r);
    Fill(r, {{"I1"}, {"I2"}});
    Terms(r, TermKind::Commercial, {"Ex works"});
    ASSERT_TRUE(r.Ok());
    r.mode = FormMode::Delete;
    r.ClearScreen();
    ASSERT_TRUE(r.DisplayQuotation("", "Q/0708/0001"));
    prompt.QueueInput("Duplicate");
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    for (const char* table : {"Quotation", "QuotationItem", "QuotationTC"})
        EXPECT_EQ(Count(std::string("FROM \"") + table + "\""), 0) << table;
    EXPECT_EQ(Column("SELECT \"BasicKey\" || ' ' || \"UserRemark\" || ' ' || \"SystemRemark\" FROM \"EventLog\""
                     " WHERE \"Operation\" = 'D'"),
              std::vector<std::string>{"600704001 Duplicate Record Deleted"});
    // Nothing on the screen: the reason is asked, then the quotation is missed.
    prompt.QueueInput("Again");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Quotation doesn't exist");
}

TEST_P(QuotationTest, NumbersFollowTheLargestSerialOfExactlyTheStylesShape) {
    // The stored numbers are put in the table and `next` is what must be drawn. With "Q/FYMM/",
    // year code 708 and month 5, the prefix is Q/070805/, so a stored 0003 gives 0004. In month 6
    // the prefix becomes Q/070806/, nothing stored matches it and the serial starts at 0001.
    // "Q/SrNo/F-Y" has its serial in the middle: Q/0041/07-08 leads to Q/0042/07-08.
    struct Case {
        const char* style;
        // The code is a plain integer, so 708 has lost its leading zero and must be padded to 0708
        // or split as 07-08; 1011 splits as 10-11.
        int yearCode;
        int month;
        const char* abbr;
        std::vector<const char*> stored;
        const char* next;
    } cases[] = {
        {"Q/FY/", 708, 4, "", {}, "Q/0708/0001"},
        {"Q/FYMM/", 708, 5, "", {"Q/070805/0003"}, "Q/070805/0004"},
        {"Q/FYMM/", 708, 6, "", {"Q/070805/0004"}, "Q/070806/0001"},
        {"Q/Party/", 708, 5, "ABC", {"Q/ABC/0009", "Q/XYZ/0044"}, "Q/ABC/0010"},
        {"Q/SrNo/F-Y", 708, 5, "", {"Q/0041/07-08"}, "Q/0042/07-08"},
        {"Q/SrNo/F-Y", 1011, 5, "", {}, "Q/0001/10-11"},
        {"Q/Party/", 708, 5, "", {}, "Q//0001"},
        {"Q/Party/FY/", 708, 5, "ABC", {"Q/ABC/0708/0002"}, "Q/ABC/0708/0003"},
        // Numeric order, not text order, past the format's width.
        {"Q/FY/", 708, 5, "", {"Q/0708/9999", "Q/0708/0010"}, "Q/0708/10000"},
        // Another style's number is not of this shape.
        {"Q/", 708, 5, "", {"Q/0708/0005"}, "Q/0001"},
        // A "%" in the abbreviation is a character, not a wildcard.
        {"Q/Party/", 708, 5, "A%", {"Q/AB/0007"}, "Q/A%/0001"},
        {"", 708, 5, "", {"0012", "Q/0708/0099"}, "0013"},
        {"Unknown", 708, 5, "", {"0012"}, "0013"},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.next);
        // Each case starts from an empty table, since a number kept from an earlier case could
        // raise the next serial. The made-up ids run on through all the cases.
        Exec(*Company(), "DELETE FROM \"Quotation\"");
        for (const char* number : c.stored)
            Insert(*Company(), "Quotation", {{"QuotationID", "X" + std::to_string(++id)}, {"QuotationNo", number}});
        QuotationSettings s;
        s.autoNumbering = true;
        s.numberStyle = c.style;
        // The format sets a least width, not a limit: after 9999 comes 10000.
        s.numberFormat = "0000";
        // The date supplies the month, while the year part follows the year code: the 1011 case
        // also passes a date in 2007 and still ends in 10-11. Day 15 exists in each month, so the
        // optional date can be dereferenced.
        EXPECT_EQ(NextQuotationNumber(Db(), s, c.yearCode, *Date::FromParts(2007, c.month, 15), c.abbr), c.next);
    }
}

TEST_P(QuotationTest, ChecksBeforeASaveStopAtTheFirstFailureWithItsCell) {
    struct Case {
        const char* name;
        // Each case spoils one thing in a quotation that would otherwise pass, so the message can
        // be traced to that one change. The lambdas capture nothing, which lets them be held as
        // plain function pointers.
        void (*prepare)(QuotationRules&);
        const char* message;
        QuotationFocus focus;
        // Column and row are 0 when the failure belongs to no single cell. That includes the two
        // cases that send the clerk to the item grid as a whole, for no lines and for too many.
        int col, row;
    } cases[] = {
        {"no code in row 2", [](QuotationRules& r) { r.Items().SetText(qcol::kItemCode, 2, "", N::No); },
         "Please Enter A Valid Item Code In Row  2", QuotationFocus::ItemGrid, qcol::kItemCode, 2},
        {"zero quantity", [](QuotationRules& r) { r.Items().SetText(qcol::kQty, 1, "0", N::No); },
         "Quantity cannot be zero. Row No. : 1", QuotationFocus::ItemGrid, qcol::kQty, 1},
        {"zero per", [](QuotationRules& r) { r.Items().SetText(qcol::kPer, 1, "", N::No); },
         "Please enter Per Unit greater than zero in Row #  1", QuotationFocus::ItemGrid, qcol::kPer, 1},
        {"zero rate", [](QuotationRules& r) { r.Items().SetText(qcol::kRate, 2, "0.00", N::No); },
         "Rate cannot be zero. Row No. : 2", QuotationFocus::ItemGrid, qcol::kRate, 2},
        {"next year", [](QuotationRules& r) { r.header.date = Date::FromParts(2008, 4, 1); },
         "The Financial Year is From 01/04/2007 To 31/03/2008", QuotationFocus::Date, 0, 0},
        {"no party", [](QuotationRules& r) { r.header.partyCode.clear(); }, "Party Code cannot be blank",
         QuotationFocus::Party, 0, 0},
        {"no lines", [](QuotationRules& r) { r.Items().SetMaxRows(1); }, "Quotaion should contain at least one item.",
         QuotationFocus::ItemGrid, 0, 0},
        {"no signatory", [](QuotationRules& r) { r.signatories.selected = -1; }, "Please select a valid signatory",
         QuotationFocus::Signatory, 0, 0},
        {"a thousand lines",
         [](QuotationRules& r) {
             // 1001 rows are 1000 lines and the entry row, one line over the limit. 999 is also
             // the largest serial that the three digits at the end of a line's key can hold.
             r.Items().SetMaxRows(1001);
             for (int row = 1; row <= 1000; ++row) r.Items().SetText(qcol::kItemCode, row, "I1", N::No);
         },
         "A quotation holds at most 999 lines and 999 terms.", QuotationFocus::ItemGrid, 0, 0},
    };
    QuotationRules r(g);
    Open(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One rules object serves all the cases, so the screen is cleared and filled again to undo
        // what the case before it spoiled.
        r.ClearScreen();
        Fill(r, {{"I1"}, {"I2"}});
        c.prepare(r);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(r.LastFocus(), c.focus);
        EXPECT_EQ(r.FocusCol(), c.col);
        EXPECT_EQ(r.FocusRow(), c.row);
    }
    // The last day of the year passes.
    r.ClearScreen();
    // 31/03/2008 is inside the year and 01/04/2008, tried above, is not. ValidateQuotation checks
    // without saving, so the count of zero covers this call and the refused saves before it.
    Fill(r, {{"I1"}});
    r.header.date = Date::FromParts(2008, 3, 31);
    EXPECT_TRUE(r.ValidateQuotation());
    EXPECT_EQ(Count("FROM \"Quotation\""), 0);
}

TEST_P(QuotationTest, DisplayShowsTheStoredQuotationWithNamesLinesAndTerms) {
    QuotationRules r(g);
    Open(r);
    Fill(r, {{"I1", "2", "500", "100"}, {"I2", "3"}});
    r.header.salesManCode = "S01";
    r.SalesManLeft();
    r.header.status = 2;
    r.header.dueDate = Date::FromParts(2007, 5, 1);
    // The selection is a position in the list, whereas the table keeps the mode's attribute
    // number. The display has to find the position again from the stored number.
    r.inqModes.selected = 0;
    Terms(r, TermKind::Commercial, {"Ex works", "Freight extra"});
    Terms(r, TermKind::Payment, {"30 days"});
    ASSERT_TRUE(r.Ok());
    // The item leaves the master later: its line is still shown and saved.
    Exec(*Company(), "DELETE FROM \"ItemMaster\" WHERE \"ItemCode\" = 'I1'");

    r.mode = FormMode::Inquiry;
    r.ClearScreen();
    // A number that is not found gives a message and returns false, and the same object can go on
    // to display another quotation.
    EXPECT_FALSE(r.DisplayQuotation("", "Q/0708/0002"));
    EXPECT_EQ(prompt.LastMessage(), "Quotaion does not exists");
    ASSERT_TRUE(r.DisplayQuotation("", "Q/0708/0001"));
    EXPECT_EQ(r.quotationId, "600704001");
    // The city and state are stored as attribute numbers 701 and 702 and shown by their names. The
    // two address parts that the fixture leaves out keep their commas.
    EXPECT_EQ(r.header.partyName, "Kiran Traders (12 MG Road, , , Pune, Maharashtra)");
    EXPECT_EQ(r.partyAbbr, "ABC");
    EXPECT_EQ(r.header.salesManName, "Sunil");
    EXPECT_EQ(r.header.status, 2);
    EXPECT_FALSE(r.header.refDate);
    EXPECT_EQ(r.header.dueDate, Date::FromParts(2007, 5, 1));
    EXPECT_EQ(r.inqModes.selected, 0);
    EXPECT_EQ(r.LastItemRow(), 2);
    EXPECT_EQ(r.Items().Text(qcol::kItemCode, 1), "I1");
    // The item's name is looked up in the item master at display, so it is blank once the item is
    // deleted. The code, quantity and rate come from the stored line and are unaffected.
    EXPECT_EQ(r.Items().Text(qcol::kName, 1), "");
    EXPECT_EQ(r.Items().Text(qcol::kName, 2), "Item I2");
    EXPECT_EQ(r.Items().Text(qcol::kAmount, 1), "10.00");
    EXPECT_EQ(r.TotalQty(), "5.00");  // recomputed after the load
    EXPECT_EQ(r.TotalAmt(), "310.00");
    EXPECT_EQ(r.Terms(TermKind::Commercial).MaxRows(), 3);
    EXPECT_EQ(r.Terms(TermKind::Commercial).Text(1, 2), "Freight extra");
    EXPECT_EQ(r.Terms(TermKind::Payment).Text(1, 1), "30 days");

    // An inquiry mode that left its list clears the choice.
    Exec(*Company(), "UPDATE \"Quotation\" SET \"InqMode\" = 999");
    // This time the quotation is found by its id instead of its number. Since 999 matches no entry
    // in the list, the selection becomes -1 and does not stay at the 0 of the display before.
    ASSERT_TRUE(r.DisplayQuotation("600704001", ""));
    EXPECT_EQ(r.inqModes.selected, -1);
}

TEST_P(QuotationTest, AStoredSignatoryOutsideTheListSelectsNothingAndClearingGoesOn) {
    QuotationRules r(g);
    Open(r);
    // The salesman is set beforehand so that the clearing has something to remove. Finding it
    // blank afterwards, with the default header and terms filled in, shows that the unusable
    // signatory did not stop the routine halfway.
    r.header.salesManCode = "S01";
    // Clearing takes its defaults from this hook, so the test needs nothing stored. The list has
    // one signatory, at position 0, and "7" lies outside it.
    r.readDefaults = [] {
        QuotationDefaults d;
        d.signatory = "7";
        d.header = "Dear Sir";
        d.commercialTerms = {"Ex works", ""};
        return d;
    };
    r.ClearScreen();
    EXPECT_EQ(r.signatories.selected, -1);
    EXPECT_EQ(r.header.salesManCode, "");
    EXPECT_EQ(r.header.printHeader, "Dear Sir");
    EXPECT_EQ(r.Terms(TermKind::Commercial).MaxRows(), 2);
    // Set Default's picture of the screen keeps the terms with the entry row.
    EXPECT_EQ(r.CurrentDefaults().commercialTerms, (std::vector<std::string>{"Ex works", ""}));
    EXPECT_EQ(r.CurrentDefaults().signatory, "-1");
}

TEST_P(QuotationTest, TakingAnItemFillsTheRowAndAnUnknownCodeResetsIt) {
    QuotationRules r(g);
    Open(r);
    r.defaultNarration = "As per drawing";
    GridModel& m = r.Items();
    // The quantity goes in before the item is taken. Taking I2 must keep it and bring in the
    // master's price, so the amount is 4 x 250.00 = 1000.00.
    m.SetText(qcol::kQty, 1, "4", N::No);
    // The cell is written without notification and the handler is then called directly, so one
    // typed entry runs it in a known way. Writing the text alone would leave the row unfilled.
    auto type = [&](int col, int row, const char* text) {
        m.SetText(col, row, text, N::No);
        r.ItemCellChanged(col, row);
    };
    type(qcol::kItemCode, 1, "i2");  // typed into the entry row
    EXPECT_EQ(m.MaxRows(), 2);
    EXPECT_EQ(m.Text(qcol::kItemCode, 1), "I2");
    EXPECT_EQ(m.Text(qcol::kNarration, 1), "As per drawing");
    EXPECT_EQ(m.Text(qcol::kRate, 1), "250.00");
    EXPECT_EQ(m.Text(qcol::kUnit, 1), "Nos");
    EXPECT_EQ(m.Text(qcol::kAmount, 1), "1000.00");
    EXPECT_EQ(r.TotalAmt(), "1000.00");
    // The unknown code is typed into the entry row, which still becomes a line and gets a new
    // entry row below it, making three. The code is blanked and the rate set to 0.00, but the row
    // itself stays.
    type(qcol::kItemCode, 2, "NOPE");
    EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Item Code.");
    EXPECT_EQ(m.MaxRows(), 3);
    EXPECT_EQ(m.Text(qcol::kItemCode, 2), "");
    EXPECT_EQ(m.Text(qcol::kRate, 2), "0.00");
    EXPECT_EQ(m.Text(qcol::kAmount, 2), "");
}

// TEST_P bodies run only once they are instantiated, which this does for the fixture. The plain
// TESTs below use no company database and run once.
DA_ON_BOTH_ENGINES(QuotationTest);

// Case 1: 500 / 100 is 5.00, less 10% is 4.50; with 5% and 16% added it is 5.481, rounded to 5.48,
// and times 10 gives 54.80. Rounding only at the end would give 54.81. Case 2: 1 / 3 is rounded to
// 0.33 first, so 1000 pieces cost 330.00 and not 333.33.
TEST(QuotationLine, FiguresRoundTheUnitRateBeforeTheQuantity) {
    struct Case {
        double qty, per, rate, disc, sc, ed;
        double afterDisc, amount;
    } cases[] = {
        {10, 100, 500, 10, 5, 16, 4.50, 54.80},
        {1000, 3, 1, 0, 0, 0, 0.33, 330.00},
        {3, 1, 10, 0, 0, 0, 10.00, 30.00},
        {2, 1, 0.005, 0, 0, 0, 0.01, 0.02},  // halves away from zero
    };
    for (const Case& c : cases) {
        const auto f = QuotationLineFigures(c.qty, c.per, c.rate, c.disc, c.sc, c.ed);
        ASSERT_TRUE(f);
        EXPECT_DOUBLE_EQ(f->afterDiscRate, c.afterDisc);
        // The amount is compared within a small tolerance because multiplying by the quantity can
        // leave a tiny floating-point error.
        EXPECT_NEAR(f->amount, c.amount, 1e-9);
    }
    // A per of zero would mean a division by zero, so no figures are returned and callers must
    // test the result before using it.
    EXPECT_FALSE(QuotationLineFigures(5, 0, 100, 0, 0, 0));
}

// No Load is needed, as only the term grids are used, and each of them starts with its single
// entry row.
TEST(QuotationTerms, TheSalesTaxTermReplacesTheActiveRowAndGrowsFromTheEntryRow) {
    ZRGBL g;
    QuotationRules r(g);
    GridModel& t = r.Terms(TermKind::Commercial);
    t.SetActiveCell(1, 1);
    // Row 1 is still the entry row, so filling it adds a new one below and the grid grows to 2.
    // The second call finds row 1 an ordinary term and overwrites it, with no further growth.
    r.ApplySalesTaxTerm("12.5", "VAT 12.5");
    EXPECT_EQ(t.Text(1, 1), "Sales Tax @ 12.5% Extra (VAT 12.5)");
    EXPECT_EQ(t.MaxRows(), 2);
    r.ApplySalesTaxTerm("4", "CST 4");
    EXPECT_EQ(t.Text(1, 1), "Sales Tax @ 4% Extra (CST 4)");
    EXPECT_EQ(t.MaxRows(), 2);
    // Ctrl+Delete empties a lone entry row and keeps a later one.
    r.CtrlDeleteTermRow(TermKind::Payment, 1);
    EXPECT_EQ(r.Terms(TermKind::Payment).MaxRows(), 1);
    r.CtrlDeleteTermRow(TermKind::Commercial, 2);
    EXPECT_EQ(t.MaxRows(), 2);
}

}  // namespace
}  // namespace veltrano::test
