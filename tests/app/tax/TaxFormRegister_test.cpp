/*
 * Drives the register that stamps a tax form's number, date and attached mark on the invoices it
 * covers, and checks the result in the database on both engines. A test sets the entry fields
 * first, because loading by form number, inserting the qualifying invoices, saving and deleting
 * all work from them. Rows then reach the grid through FormNoLeft, InsertAll or typed cells, get
 * ticked, and Save writes the stamps. The outcome is read from three places: the invoice or
 * purchase rows, the register's own entry and grid, and the messages the recording prompt has
 * kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/ZRTRANS_NextYear.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/ExtLookup.h"
#include "app/tax/TaxFormRegister.h"
#include "common/AsciiText.h"
#include "data/core/daRecord.h"
#include "tests/app/tax/TaxFixture.h"

namespace veltrano::test {
namespace {

// Party P (a customer) has invoices S1 to S4 under CST01 (form "C"), S3 with
// a blank form number, S4 with another form; S5 is party Q's.
class TaxFormRegisterTest : public TaxTest {
protected:
    // The base set-up runs first because the inserts below need its company and session. The
    // categories differ in type and side on purpose: SD (3, -1) and CS (4, -1) are taken for
    // sales, SC (3, 0) for purchases, and the party test relies on that split.
    void SetUp() override {
        TaxTest::SetUp();
        // MakeInvoice writes Year 708 as a constant, so in a session of another year the seeded
        // rows would not belong to the open year. The assertion stops the test there.
        ASSERT_EQ(g.gYearCode, 708);
        MakeCategory("SU", "SD", 3, -1);
        MakeCategory("SU", "SC", 3, 0);
        MakeCategory("CH", "CS", 4, -1);
        MakeLedger("P", "Party P", "SU", "SD");
        MakeLedger("Q", "Party Q", "SU", "SD");
        MakeLedger("V", "Vendor V", "SU", "SC");
        MakeLedger("CASH", "Cash", "CH", "CS");
        MakeLedger("SHUT", "Closed", "SU", "SD", true);
        MakeHead({"CST01", "Central 2", 2, -1, "C"});
        MakeHead({"VAT01", "Vat 4", 4, 1});
        MakeInvoice("S1", "P", "CST01", SqlDate::Ymd(2007, 5, 2), 1000);
        MakeInvoice("S2", "P", "CST01", SqlDate::Ymd(2007, 5, 3), 2000);
        // The blank is a stored space, not Null, so "no form" has to cover both. The time matters
        // too: a plain comparison with midnight of 04/05/2007 would drop this row from a range
        // ending that day.
        MakeInvoice("S3", "P", "CST01", SqlDate::YmdHms(2007, 5, 4, 18, 0, 0), 3000, Value(" "));
        MakeInvoice("S4", "P", "CST01", SqlDate::Ymd(2007, 5, 4), 4000, Value("X/9"), Value(true));
        MakeInvoice("S5", "Q", "CST01", SqlDate::Ymd(2007, 5, 2), 5000);
    }

    // The register on party P and CST01, form "C/123" of 15/05/2007, over
    // the range 01/05/2007 to 04/05/2007.
    void Fill(TaxFormRegister& r) {
        // Assigns the fields directly, without PartyLeft, TaxHeadLeft or FormNoLeft, so nothing is
        // looked up and the grid keeps what it had.
        r.entry.taxId = "CST01";
        r.entry.party = "P";
        r.entry.formNo = "C/123";
        r.entry.formDate = Date::FromParts(2007, 5, 15);
        // The range ends are plain dates, hence the dereference, while the form date stays
        // optional so that it can be missing, which Save checks.
        r.entry.from = *Date::FromParts(2007, 5, 1);
        r.entry.to = *Date::FromParts(2007, 5, 4);
    }
    // Joins one column of the filled rows. The last grid row is the blank one for the next entry,
    // so the loop stops before MaxRows: three invoices make four rows and give "S1,S2,S3,", and a
    // cleared grid of one row gives an empty string.
    static std::string Keys(TaxFormRegister& r, int col = kFormInvoiceNo) {
        std::string out;
        for (int row = 1; row < r.Grid().MaxRows(); ++row) out += r.Grid().Text(col, row) + ",";
        return out;
    }
    // The "<null>" marker keeps a column that is Null apart from one that holds a blank, which
    // tests of S3 and of Delete need.
    std::string FormOf(const char* invoice) { return Column("InvoiceHeader", "STFormNo", "InvoiceNo", invoice).TextOr("<null>"); }
    // Refuses the stamp of S2 from the database itself, on either engine.
    void RefuseStampOfS2() {
        // Both triggers let an update through that sets the form number of S2 to Null and abort
        // one that writes a number there. SQLite can raise the error in the trigger body itself.
        if (GetParam() == DbKind::File) {
            Exec(*Company(), R"(CREATE TRIGGER refuse_s2 BEFORE UPDATE ON "InvoiceHeader"
                 WHEN NEW."InvoiceNo" = 'S2' AND NEW."STFormNo" IS NOT NULL BEGIN SELECT RAISE(ABORT, 'refused'); END)");
        } else {
            // PostgreSQL needs a trigger function, created before the trigger that names it.
            // RETURN NEW lets the other rows be written; a Null result from a BEFORE row trigger
            // would skip them silently.
            Exec(*Company(), R"(CREATE FUNCTION refuse_s2() RETURNS trigger LANGUAGE plpgsql AS $$
                 BEGIN IF NEW."InvoiceNo" = 'S2' AND NEW."STFormNo" IS NOT NULL THEN RAISE EXCEPTION 'refused'; END IF;
                 RETURN NEW; END $$)");
            Exec(*Company(), R"(CREATE TRIGGER refuse_s2 BEFORE UPDATE ON "InvoiceHeader" FOR EACH ROW
                 EXECUTE FUNCTION refuse_s2())");
        }
    }
};

TEST_P(TaxFormRegisterTest, TickingTwoOfThreeAndSavingStampsThoseTwoOnly) {
    TaxFormRegister r(g);
    Fill(r);
    // S3 (blank form, saved at 18:00 on the last day) qualifies; S4 carries
    // another form and S5 is another party's.
    ASSERT_EQ(r.InsertAll(), 3);
    EXPECT_EQ(Keys(r), "S1,S2,S3,");
    EXPECT_EQ(r.Grid().Text(kFormInvoiceDate, 1), "02/05/2007");
    EXPECT_EQ(r.Grid().Text(kFormInvoiceAmount, 2), "2000.00");
    ASSERT_TRUE(r.Grid().TypeText(kFormAttached, 1, "1"));
    ASSERT_TRUE(r.Grid().TypeText(kFormAttached, 2, "1"));
    EXPECT_EQ(r.Save(), TaxFormFocus::None);

    // A save with nothing to report is silent.
    EXPECT_EQ(prompt.Entries().size(), 0u);
    for (const char* s : {"S1", "S2"}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(FormOf(s), "C/123");
        EXPECT_EQ(FormatDate(ReadDate(Column("InvoiceHeader", "STFormDated", "InvoiceNo", s)), kDatePattern),
                  "15/05/2007");
        EXPECT_TRUE(Column("InvoiceHeader", "STFormAttached", "InvoiceNo", s).AsBool());
    }
    // S3 was in the grid but not ticked, so even its blank must stay as it was, neither Null nor
    // the new number.
    EXPECT_EQ(FormOf("S3"), " ");
    EXPECT_EQ(FormOf("S4"), "X/9");
    // The entry is cleared; party and head stay.
    EXPECT_EQ(r.entry.formNo, "");
    EXPECT_EQ(r.Grid().MaxRows(), 1);
    EXPECT_EQ(r.entry.party, "P");

    // Loaded again by its number, the form shows its two invoices ticked.
    r.entry.formNo = "C/123";
    // Loading goes by the number in the entry and brings the stamped rows only, so S3 is absent
    // this time.
    r.FormNoLeft();
    EXPECT_EQ(Keys(r), "S1,S2,");
    EXPECT_EQ(r.Grid().Value(kFormAttached, 2), 1);
    EXPECT_EQ(FormatDate(*r.entry.formDate, kDatePattern), "15/05/2007");
}

TEST_P(TaxFormRegisterTest, ATypedInvoiceMustBeThePartysAndCarryNoOtherForm) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {{"S4", false}, {"S5", false}, {"S9", false}, {"S3", true}, {"s1", true}};
    // A new register for each case keeps a refused number from affecting the next. The last case
    // shows that case is ignored in the search while the cell keeps what was typed: "s1" finds S1
    // and stays "s1".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt.Clear();
        TaxFormRegister r(g);
        Fill(r);
        ASSERT_TRUE(r.Grid().TypeText(kFormInvoiceNo, 1, c.typed));  // grows the grid and leaves the cell
        // The grid grows even for a refused number; the refusal shows as an emptied cell and a
        // message, not as a missing row.
        EXPECT_EQ(r.Grid().MaxRows(), 2);
        EXPECT_EQ(r.Grid().Text(kFormInvoiceNo, 1), c.accepted ? c.typed : "");
        EXPECT_EQ(prompt.LastMessage(), c.accepted ? "" : "Please Enter A Valid Invoice No.");
        if (c.accepted) {
            EXPECT_NE(r.Grid().Text(kFormInvoiceDate, 1), "");
        }
    }
}

TEST_P(TaxFormRegisterTest, AWriteRefusedAtTheSecondStampLeavesEveryInvoiceAsItWas) {
    // These stamps must be written before the trigger exists, since it would refuse the one on S2
    // as well.
    Exec(*Company(), R"(UPDATE "InvoiceHeader" SET "STFormNo" = 'C/123', "STFormDated" = ?, "STFormAttached" = ? WHERE "InvoiceNo" IN ('S1', 'S2'))",
         {SqlDate::Ymd(2007, 5, 15), Value(true)});
    RefuseStampOfS2();
    TaxFormRegister r(g);
    Fill(r);
    r.FormNoLeft();
    ASSERT_EQ(Keys(r), "S1,S2,");
    // The two loaded invoices fill rows 1 and 2, so row 3 is the blank entry row. Its tick makes
    // S3 part of the save that the trigger then breaks.
    ASSERT_TRUE(r.Grid().TypeText(kFormInvoiceNo, 3, "S3"));
    ASSERT_TRUE(r.InvoiceLeft(3));
    ASSERT_TRUE(r.Grid().TypeText(kFormAttached, 3, "1"));
    r.Save();

    ASSERT_FALSE(prompt.Entries().empty());
    // The trigger's refusal is the engine's words: the clerk reads ours.
    EXPECT_EQ(prompt.LastMessage(), kTextDatabaseCannotDoIt);
    // The save is all or nothing: S1 and S2 hold the number they had before, and S3 still has its
    // blank.
    EXPECT_EQ(FormOf("S1"), "C/123");
    EXPECT_EQ(FormOf("S2"), "C/123");
    EXPECT_EQ(FormOf("S3"), " ");
    EXPECT_EQ(Keys(r), "S1,S2,S3,");  // the entry stays for another try
}

// A form stamps this year's invoices only and no transfer to a next year
// takes a stamp: in a year already carried forward its save and its delete
// each say that the next year takes nothing of it.
TEST_P(TaxFormRegisterTest, AFormOfACarriedYearIsSavedAndTakenOffSayingTheNextYearTakesNothing) {
    // A next-year database named in Par is what marks the year as carried forward.
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = 'next.vdb'");
    TaxFormRegister r(g);
    Fill(r);
    ASSERT_EQ(r.InsertAll(), 3);
    ASSERT_TRUE(r.Grid().TypeText(kFormAttached, 1, "1"));
    EXPECT_EQ(r.Save(), TaxFormFocus::None);
    EXPECT_EQ(FormOf("S1"), "C/123");
    // Save cleared the form number, so the entry is filled again. Delete needs no loaded grid; it
    // finds the invoices from the entry.
    Fill(r);
    EXPECT_EQ(r.Delete(), TaxFormFocus::None);
    EXPECT_EQ(FormOf("S1"), "<null>");
    // One note from the save and one from the delete, with the same text.
    ASSERT_EQ(prompt.Entries().size(), 2u) << prompt.LastMessage();
    for (const auto& e : prompt.Entries()) EXPECT_EQ(e.text, ZRTRANS::LateEntryNote(g, false));
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
}

// The party is changed after the form was loaded: P's invoices are not the
// new party's, so they are reported and left alone.
TEST_P(TaxFormRegisterTest, SaveStampsOnlyInvoicesOfTheFormsPartyAndListsTheRestOnce) {
    Exec(*Company(), R"(UPDATE "InvoiceHeader" SET "STFormNo" = 'C/123', "STFormDated" = ?, "STFormAttached" = ? WHERE "InvoiceNo" IN ('S1', 'S2'))",
         {SqlDate::Ymd(2007, 5, 15), Value(true)});
    TaxFormRegister r(g);
    Fill(r);
    r.FormNoLeft();
    // Set without PartyLeft, so the grid still holds P's invoices while the entry names Q.
    r.entry.party = "Q";
    r.Save();
    // Both misses come in a single message, one line per invoice, not in a prompt each.
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.LastMessage(),
              "Invoice No. : S1 Dated : 02/05/2007 Does Not Exist\r\nInvoice No. : S2 Dated : 03/05/2007 Does Not Exist");
    EXPECT_EQ(FormOf("S1"), "C/123");
    EXPECT_EQ(FormOf("S5"), "<null>");
}

TEST_P(TaxFormRegisterTest, DeleteTakesTheFormOffItsInvoices) {
    // S5 gets the same number although it is Q's, so a delete that went by the number alone would
    // clear it too.
    Exec(*Company(), R"(UPDATE "InvoiceHeader" SET "STFormNo" = 'C/123', "STFormDated" = ?, "STFormAttached" = ? WHERE "InvoiceNo" IN ('S1', 'S2', 'S5'))",
         {SqlDate::Ymd(2007, 5, 15), Value(true)});
    TaxFormRegister r(g);
    Fill(r);
    EXPECT_EQ(r.Delete(), TaxFormFocus::None);
    EXPECT_EQ(FormOf("S1"), "<null>");
    EXPECT_FALSE(Column("InvoiceHeader", "STFormAttached", "InvoiceNo", "S2").AsBool());
    EXPECT_EQ(FormOf("S5"), "C/123");  // party Q's form of the same number
    EXPECT_EQ(FormOf("S4"), "X/9");
    EXPECT_EQ(r.entry.formNo, "");
}

TEST_P(TaxFormRegisterTest, SaveChecksTheHeadFirstAndWritesNothingOnAFailedCheck) {
    Exec(*Company(), R"(UPDATE "InvoiceHeader" SET "STFormNo" = 'C/123' WHERE "InvoiceNo" = 'S1')");
    const struct {
        const char* message;
        TaxFormFocus focus;
        // Each case breaks one thing in an otherwise complete entry, so the message and the focus
        // belong to that one check. A lambda without captures converts to this plain function
        // pointer.
        void (*spoil)(TaxFormRegister&);
    } cases[] = {
        {"Enter A Valid Sales Tax Code!", TaxFormFocus::TaxHead, [](TaxFormRegister& r) { r.entry.taxId = " "; }},
        {"Enter A Valid Account !", TaxFormFocus::Party, [](TaxFormRegister& r) { r.entry.party.clear(); }},
        {"Enter Form No !", TaxFormFocus::FormNo, [](TaxFormRegister& r) { r.entry.formNo.clear(); }},
        {"Enter Form Date !", TaxFormFocus::FormDate, [](TaxFormRegister& r) { r.entry.formDate.reset(); }},
        {"Enter Invoices !", TaxFormFocus::Grid, [](TaxFormRegister& r) { r.ClearGrid(); }},
        {"Mark The Invoice Where Form Is Attached !", TaxFormFocus::Grid,
         [](TaxFormRegister& r) { r.Grid().TypeText(kFormAttached, 1, "0"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        prompt.Clear();
        TaxFormRegister r(g);
        Fill(r);
        r.InsertAll();
        // Leaves row 1 as the single ticked row. The last case then unticks it, so invoices are
        // present but none is marked.
        r.Grid().TypeText(kFormAttached, 2, "1");
        r.Grid().TypeText(kFormAttached, 1, "1");
        r.Grid().TypeText(kFormAttached, 2, "0");
        c.spoil(r);
        EXPECT_EQ(r.Save(), c.focus);
        EXPECT_EQ(prompt.LastMessage(), c.message);
    }
    EXPECT_EQ(FormOf("S1"), "C/123");
}

// The purchase side: the supplier's invoice number is typed, the purchase's
// own number finds the row, and a loaded form saved unchanged keeps it.
TEST_P(TaxFormRegisterTest, APurchaseFormLoadsTickedAndSurvivesAnUnchangedSave) {
    // The June dates lie outside the May range that Fill sets, yet the form loads: a load by
    // number is not limited by the range.
    MakePurchase("B1", "V-1", "V", "CST01", SqlDate::Ymd(2007, 6, 1), 700, Value("F1"));
    MakePurchase("B2", "V-2", "V", "CST01", SqlDate::Ymd(2007, 6, 2), 800, Value("F1"));
    MakePurchase("B3", "V-3", "V", "CST01", SqlDate::Ymd(2007, 6, 3), 900);
    TaxFormRegister r(g);
    // The side is chosen before Fill because changing it empties the party, as the end of this
    // test shows.
    r.SetSide(TaxFormSide::Purchase);
    EXPECT_FALSE(r.Grid().IsColumnHidden(kFormPNumber));
    Fill(r);
    r.entry.party = "V";
    r.entry.formNo = "F1";
    r.FormNoLeft();
    EXPECT_EQ(Keys(r, kFormPNumber), "B1,B2,");
    EXPECT_EQ(r.Grid().Value(kFormAttached, 1), 1);
    // MakePurchase stores no form date and Save demands one, so it is given here after the load.
    r.entry.formDate = Date::FromParts(2007, 6, 20);
    ASSERT_TRUE(r.Grid().TypeText(kFormInvoiceNo, 3, "V-9"));
    EXPECT_FALSE(r.InvoiceLeft(3));
    EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Purchase Invoice No.");
    // Cuts the grid back to the two loaded purchases and the blank entry row, so the refused line
    // plays no part in the save.
    r.Grid().SetMaxRows(3);
    EXPECT_EQ(r.Save(), TaxFormFocus::None);
    EXPECT_EQ(Column("PurchaseHeader", "STFormno", "PNumber", "B1").TextOr(""), "F1");
    EXPECT_EQ(Column("PurchaseHeader", "STFormno", "PNumber", "B2").TextOr(""), "F1");
    EXPECT_TRUE(Column("PurchaseHeader", "STFormno", "PNumber", "B3").IsNull());

    r.SetSide(TaxFormSide::Sales);
    EXPECT_TRUE(r.Grid().IsColumnHidden(kFormPNumber));
    EXPECT_EQ(r.entry.party, "");
    EXPECT_EQ(r.entry.taxId, "CST01");
}

TEST_P(TaxFormRegisterTest, APartyMustBeOpenAndOfTheSidesCategories) {
    const struct {
        TaxFormSide side;
        const char* typed;
        const char* name;
    } cases[] = {{TaxFormSide::Sales, "p", "Party P"},      {TaxFormSide::Sales, "CASH", "Cash"},
                 {TaxFormSide::Sales, "V", ""},             {TaxFormSide::Sales, "SHUT", ""},
                 {TaxFormSide::Purchase, "v", "Vendor V"}, {TaxFormSide::Purchase, "P", ""}};
    // An empty name in the table means refusal, where both code and name are cleared. An accepted
    // code is rewritten in capitals, so "p" becomes "P".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt.Clear();
        TaxFormRegister r(g);
        r.SetSide(c.side);
        r.entry.party = c.typed;
        r.PartyLeft();
        EXPECT_EQ(r.entry.partyName, c.name);
        EXPECT_EQ(r.entry.party, *c.name ? ToUpperAscii(c.typed) : "");
        EXPECT_EQ(prompt.LastMessage(), *c.name ? "" : "Account No. Not Valid");
    }
}

TEST_P(TaxFormRegisterTest, LookupsOfferHeadsWithAFormAndTheQualifyingInvoices) {
    // A form of one space counts as no form, so this head must stay out of the lookup just as
    // VAT01 does.
    MakeHead({"LST01", "Blank form", 4, 0, " "});
    TaxFormRegister r(g);
    ExtLookup heads(r.TaxHeadLookup(), Db());
    heads.Load();
    EXPECT_EQ(heads.RowCount(), 1);  // CST01 only

    r.entry.taxId = "vat01";
    r.TaxHeadLeft();  // a typed head without a form is accepted
    EXPECT_EQ(r.entry.taxId, "VAT01");
    EXPECT_EQ(r.entry.taxPercent, "4");
    r.entry.taxId = "NOPE";
    r.TaxHeadLeft();
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid sales tax");
    EXPECT_EQ(r.entry.taxDesc, "");

    // The failed head left the entry unusable for the lookups below, which select by its head,
    // party and range.
    Fill(r);
    ExtLookup invoices(r.InvoiceLookup(), Db());
    invoices.Load();
    EXPECT_EQ(invoices.RowCount(), 3);  // S1, S2, S3 (18:00 on the last day)

    CodeNameLookup parties(r.PartyLookup(), Db());
    EXPECT_EQ(parties.Search(""), 2);  // P and Q have invoices under CST01
    CodeNameLookup forms(r.FormNoLookup(), Db());
    // S1, S2 and S5 have no form number and S3 a blank one, which leaves the form of S4 as the one
    // line.
    ASSERT_EQ(forms.Search(""), 1);
    EXPECT_NE(forms.Lines()[0].find("\tX/9"), std::string::npos);
}

DA_ON_BOTH_ENGINES(TaxFormRegisterTest);

}  // namespace
}  // namespace veltrano::test
