/*
 * Drives the general lookup at two levels, first as the rules object ExtLookup and then as the
 * dialog frmExtLookup wrapped around it. A test builds an ExtLookupRequest, loads it, sets
 * findIndex, calls Filter and compares the codes left in the sheet. Pick then copies a row into
 * the result slots. The dialog tests do the same through object names and key presses, and read
 * the answer from g.gExtLookupResult. Columns in findIndex count from 0, while sheet columns and
 * rows count from 1.
 */
#include "app/shell/ExtLookup.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/shell/frmExtLookup.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class ExtLookupTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The rows come in pairs that a careless comparison would mix up: O'Neil and ONeil differ
        // by a quote, 50% and 500 by a character that is a wildcard in SQL LIKE, and 12 and 12.5
        // by a fraction. Changing one value can make a case below pass without proving anything.
        struct {
            const char* code;
            const char* title;
            double balance;
        } rows[] = {{"A1", "O'Neil", 12}, {"A2", "ONeil", 5}, {"A3", "50%", 12.5}, {"A4", "500", 0}};
        for (const auto& r : rows)
            Insert(*Company(), "AccountMaster",
                   {{"Accountcode", r.code}, {"Accounttitle", r.title}, {"Closingbal", r.balance},
                    {"Cbcrdr", true}});
        // The date test counts on this being the one invoice in the table, dated 2 April 2007.
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", "S/1"}, {"Year", 708}, {"SInvID", "1"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 2)}});
    }

    // The base request of most tests. Accounttitle has no caption on purpose, so its heading has
    // to be worked out from the stored name, while the other two keep the captions given here.
    static ExtLookupRequest Accounts() {
        ExtLookupRequest r;
        r.query.table = "AccountMaster";
        r.query.columns = {{"", "Accountcode", "Code", "", 0, false},
                           {"", "Accounttitle", "", "", 0, false},
                           {"", "Closingbal", "Balance", "", 0, false}};
        // One kind for each column, matched by position. Balance is compared as a number and the
        // other two as text.
        r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Number};
        return r;
    }

    // Reads the codes in the order the sheet shows them, so a comparison checks the order of the
    // rows as well as which rows remain.
    static std::vector<std::string> Codes(const ExtLookup& l) {
        std::vector<std::string> out;
        // Sheet rows run from 1 to RowCount() inclusive, and Text takes the column before the row.
        for (int r = 1; r <= l.RowCount(); ++r) out.push_back(l.Sheet().Text(1, r));
        return out;
    }
};

// A column the request gives no caption is headed in words, never by its
// stored name.
TEST_P(ExtLookupTest, StoredNamesAreHeadedInWords) {
    // The pairs fix the edges of the rule. The leading s of sUserID is dropped, and accountcode is
    // split although it has no capitals, yet status stays as it is. A name that already holds a
    // space, such as VAT TIN, is left alone.
    const struct {
        const char* stored;
        const char* heading;
    } cases[] = {
        {"sUserID", "User ID"},       {"sUserName", "User Name"},    {"InvoiceNo", "Invoice No"},
        {"PartyCode", "Party Code"},  {"PInvID", "P Inv ID"},        {"accountcode", "Account Code"},
        {"Accounttitle", "Account Title"}, {"VAT TIN", "VAT TIN"},   {"UnRegistered PartyName", "UnRegistered PartyName"},
        {"Code", "Code"},
        {"status", "status"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ExtLookupRequest r;
        r.query.table = "T";
        r.query.columns = {LookupColumn{"T", c.stored, "", "", 0, false}};
        // The headings are ready once the object is constructed. Load is not called, so table T
        // need not exist.
        EXPECT_EQ(ExtLookup(r, Db()).ColumnNames(), std::vector<std::string>{c.heading});
    }
}

TEST_P(ExtLookupTest, FindWhatIsBoundAndComparedByTheColumnsKind) {
    // column is the value for findIndex, codes are the rows expected to remain, and box is the
    // text Filter hands back for the Find What box.
    struct Case {
        int column;
        const char* typed;
        std::vector<std::string> codes;
        const char* box;
    } cases[] = {
        {1, "O'Neil", {"A1"}, "O'Neil"},
        {1, "50%", {"A3"}, "50%"},
        {1, "5", {"A3", "A4"}, "5"},
        {2, "12abc", {"A1"}, "12"},
        {1, "   ", {"A1", "A2", "A3", "A4"}, "   "},
    };
    ExtLookup lookup(Accounts(), Db());
    lookup.Load();
    EXPECT_EQ(lookup.ColumnNames(), (std::vector<std::string>{"Code", "Account Title", "Balance"}));
    EXPECT_EQ(Codes(lookup), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
    // One lookup serves all the cases, so each Filter must start again from the full list. After
    // "12abc" has left only A1, the blanks bring all four rows back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        lookup.findIndex = c.column;
        // On the number column "12abc" is cut to 12 and compared for equality, so A1 with 12 stays
        // and A3 with 12.5 goes. On the title column "5" finds both 50% and 500.
        EXPECT_EQ(lookup.Filter(c.typed), c.box);
        EXPECT_EQ(Codes(lookup), c.codes);
    }
    // No case may raise a message, not even the number with letters after it.
    EXPECT_TRUE(prompt.Entries().empty());
}

TEST_P(ExtLookupTest, ADateColumnWantsADate) {
    ExtLookupRequest r;
    r.query.table = "InvoiceHeader";
    r.query.columns = {{"", "InvoiceNo", "", "", 0, false}, {"", "InvoiceDate", "", "", 0, false}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date};
    ExtLookup lookup(std::move(r), Db());
    lookup.Load();
    // Dates are shown day first, so 2 April reads 02/04/2007, and the same form is expected when
    // typing.
    EXPECT_EQ(lookup.Sheet().Text(2, 1), "02/04/2007");
    lookup.findIndex = 1;
    // A valid date that matches nothing empties the list first. The count of 1 after the bad date
    // below therefore shows that the row came back, not that it was merely left there.
    lookup.Filter("03/04/2007");
    EXPECT_EQ(lookup.RowCount(), 0);
    lookup.Filter("not a date");
    EXPECT_EQ(prompt.LastMessage(), "Please enter date in a valid date format");
    EXPECT_EQ(lookup.RowCount(), 1);
    lookup.Filter("02/04/2007");
    EXPECT_EQ(lookup.RowCount(), 1);
}

TEST_P(ExtLookupTest, PickFillsTheSlotsAndCancelLeavesThem) {
    ExtLookup lookup(Accounts(), Db());
    lookup.Load();
    std::array<std::string, kExtLookupSlots> result{};
    // Row 0 is no row, as rows start at 1. Pick answers false and leaves the slots as they were.
    EXPECT_FALSE(lookup.Pick(0, result));
    EXPECT_TRUE(result[0].empty());
    ASSERT_TRUE(lookup.Pick(3, result));
    EXPECT_EQ(result[0], "A3");
    EXPECT_EQ(result[1], "50%");
    // A number is handed over without padding, as 12.5 and not 12.50.
    EXPECT_EQ(result[2], "12.5");

    ExtLookupRequest tooWide = Accounts();
    // The request is widened to twelve columns by repeating the first. The constructor itself
    // throws, before anything is loaded.
    tooWide.query.columns.resize(12, tooWide.query.columns[0]);
    EXPECT_THROW(ExtLookup(tooWide, Db()), Error);

    // The dialog: Cancel keeps what the caller left; OK takes the active row.
    g.gExtLookupResult[0] = "left by caller";
    {
        // The dialog fills its list on its own, so there is no Load call here. The inner block
        // destroys this dialog before the next one opens on the same globals.
        frmExtLookup dialog(g, Accounts(), Db());
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    }
    EXPECT_EQ(g.gExtLookupResult[0], "left by caller");
    frmExtLookup dialog(g, Accounts(), Db());
    // Column 1, row 2 is the code of the second account, so OK must deliver A2.
    ASSERT_TRUE(dialog.Rules().Sheet().SetActiveCell(1, 2));
    dialog.findChild<QPushButton*>("cmdOK")->click();
    EXPECT_EQ(g.gExtLookupResult[0], "A2");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Every lookup of the program is this dialog: it opens on its list with the
// first row chosen, so Down then Enter takes the second row (where Down in
// "Look in" changed the column searched and OK took the first row); typing
// on the list searches, Enter there filters and comes back to the list; Tab
// reaches "Look in".
TEST_P(ExtLookupTest, TheListHasTheKeyboardDownWalksItsRowsAndEnterTakesTheOneChosen) {
    // Each key goes to whichever widget has the focus at that moment, because a key may move the
    // focus. The widget passed in is used only when nothing has it.
    const auto keys = [](QWidget* to, std::initializer_list<Qt::Key> pressed) {
        for (Qt::Key k : pressed) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : to, k);
            QCoreApplication::processEvents();
        }
    };
    // The "Look in" choice is preset through the global. Down must leave it unchanged whichever
    // column it names.
    for (int lookIn : {0, 1, 2}) {
        SCOPED_TRACE(lookIn);
        g.gExtLookupFindIndex = lookIn;
        frmExtLookup dialog(g, Accounts(), Db());
        dialog.show();
        // Qt gives the keyboard focus to a widget of the active window, so the dialog is activated
        // before focusWidget() is asked for.
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
        auto* list = dialog.findChild<QWidget*>("ssExtLookup");
        ASSERT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(dialog.Rules().Sheet().ActiveRow(), 1);
        keys(list, {Qt::Key_Down, Qt::Key_Return});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The pick is compared with row 2 of the dialog's own sheet, not with a fixed code, so the
        // check does not depend on the order of the list.
        EXPECT_EQ(g.gExtLookupResult[0], dialog.Rules().Sheet().Text(1, 2));
        EXPECT_EQ(dialog.findChild<QComboBox*>("cmbFindWhat")->currentIndex(), lookIn);
    }
    // Up walks back; typed letters search the "Look in" column.
    g.gExtLookupFindIndex = 0;
    // Clears the picks of the loop above, so the A4 at the end can only come from this dialog.
    g.gExtLookupResult = {};
    frmExtLookup dialog(g, Accounts(), Db());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
    auto* list = dialog.findChild<QWidget*>("ssExtLookup");
    // From row 1 the keys lead to 2, 3 and back to 2.
    keys(list, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up});
    EXPECT_EQ(dialog.Rules().Sheet().ActiveRow(), 2);
    // The focus is looked up again for each letter, since typing on the list can move it to Find
    // What.
    for (const char c : std::string("A4")) QTest::keyClick(QApplication::focusWidget(), c);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtFindWhat")->text(), "A4");
    keys(list, {Qt::Key_Return});
    EXPECT_EQ(dialog.Rules().RowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(dialog.isVisible()) << "Enter in Find What filters, it picks nothing";
    keys(list, {Qt::Key_Tab});
    EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QComboBox*>("cmbFindWhat"));
    // The same Enter key now picks, because the list has the focus and holds just the A4 row.
    list->setFocus();
    keys(list, {Qt::Key_Return});
    EXPECT_EQ(g.gExtLookupResult[0], "A4");
}

// A balance column shows what the forms show, the amount and its side, and
// the pick hands back the stored number.
TEST_P(ExtLookupTest, ABalanceShowsItsSideAndIsPickedAsStored) {
    Insert(*Company(), "AccountMaster",
           {{"Accountcode", "A5"}, {"Accounttitle", "Owes"}, {"Closingbal", -25000.0}, {"Cbcrdr", false}});
    ExtLookupRequest r = Accounts();
    // Wraps the plain Closingbal column and puts it back in the same place, so filterKinds still
    // lines up with the columns.
    r.query.columns[2] = BalanceColumn(r.query.columns[2]);
    ExtLookup lookup(std::move(r), Db());
    lookup.Load();
    std::vector<std::string> shown;
    for (int row = 1; row <= lookup.RowCount(); ++row) shown.push_back(lookup.Sheet().Text(3, row));
    // The side replaces the sign: -25000 is shown as 25000.00 Dr. A zero balance still carries a
    // side.
    EXPECT_EQ(shown, (std::vector<std::string>{"12.00 Cr", "5.00 Cr", "12.50 Cr", "0.00 Cr", "25000.00 Dr"}));
    std::array<std::string, kExtLookupSlots> result{};
    ASSERT_TRUE(lookup.Pick(5, result));
    EXPECT_EQ(result[2], "-25000");
}

// Totals per group, conditions on groups, a column built in code and no
// order: "Look in" on any of them narrows the list by what the grid shows.
TEST_P(ExtLookupTest, TotalsAndBuiltColumnsFilterByWhatTheyShow) {
    // The groups become C1 with 12 + 5 = 17 over two accounts, C2 with 12.5 over one and C3 with 0
    // over one. The codes are spliced in already quoted, because one bound parameter cannot stand
    // for a whole IN list.
    for (const auto& [category, codes] : {std::pair<const char*, const char*>{"C1", "'A1', 'A2'"},
                                          {"C2", "'A3'"}, {"C3", "'A4'"}})
        Exec(*Company(), std::string("UPDATE \"AccountMaster\" SET \"Categorycode\" = ? WHERE \"Accountcode\" IN (") +
                             codes + ")",
             {std::string(category)});
    ExtLookupRequest perCategory;
    perCategory.query.table = "AccountMaster";
    perCategory.query.columns = {{"", "Categorycode", "", "", 0, false},
                                 {"", "Closingbal", "Total", "", 0, false},
                                 {"", "", "Accounts", "", 0, false}};
    perCategory.query.columns[1].aggregate = LookupAggregate::Sum;
    perCategory.query.columns[2].aggregate = LookupAggregate::Count;
    perCategory.query.groupBy = {{"", "Categorycode"}};
    perCategory.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Number};
    // Copied after filterKinds is set, so it carries the same kinds. The condition of at least two
    // accounts leaves only C1.
    ExtLookupRequest crowded = perCategory;
    crowded.query.having = {{"", "", LookupOp::Ge, 2, LookupAggregate::Count}};
    ExtLookupRequest labelled;
    labelled.query.table = "AccountMaster";
    labelled.query.columns = {{"", "Accountcode", "", "", 0, false}, {"", "", "Account", "", 0, false}};
    // The parts are joined in order, code, a space and title, giving "A1 O'Neil". No filterKinds
    // are given here, and the column is still searched as text.
    labelled.query.columns[1].parts = {{"", "Accountcode", ""}, {"", "", " "}, {"", "Accounttitle", ""}};
    labelled.query.noOrder = true;

    struct Case {
        const char* what;
        // A reference, so the three requests have to outlive the table of cases.
        const ExtLookupRequest& request;
        int column;
        const char* typed;
        std::vector<std::string> firstColumn;
        const char* box;
    } cases[] = {
        {"a sum read as a number", perCategory, 1, "12.5abc", {"C2"}, "12.5"},
        {"a count", perCategory, 2, "1", {"C2", "C3"}, "1"},
        {"the grouped column", perCategory, 0, "c1", {"C1"}, "c1"},
        {"a group condition of the caller's", crowded, 0, " ", {"C1"}, " "},
        {"a built column, quote kept", labelled, 1, "A1 O'Neil", {"A1"}, "A1 O'Neil"},
        {"a built column, % itself", labelled, 1, "A3 50%", {"A3"}, "A3 50%"},
        {"no order, all rows", labelled, 1, "", {"A1", "A2", "A3", "A4"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExtLookup lookup(c.request, Db());
        lookup.Load();
        lookup.findIndex = c.column;
        EXPECT_EQ(lookup.Filter(c.typed), c.box);
        std::vector<std::string> got = Codes(lookup);
        // The labelled request asks for no order, so the rows are sorted here before they are
        // compared.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.firstColumn);
    }
    EXPECT_TRUE(prompt.Entries().empty());

    ExtLookup lookup(perCategory, Db());
    lookup.Load();
    std::array<std::string, kExtLookupSlots> result{};
    ASSERT_TRUE(lookup.Pick(1, result));
    EXPECT_EQ((std::vector<std::string>{result[0], result[1], result[2]}), (std::vector<std::string>{"C1", "17", "2"}));
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so without this line none of the
// tests above would run.
DA_ON_BOTH_ENGINES(ExtLookupTest);

}  // namespace
}  // namespace veltrano::test
