// A proprietary concern's opening position through the chooser's New,
// offscreen on both engines: capital, cash and bank, a fixed asset, loans,
// advances and the closing stock with its two vouchers, the hardware
// classes, a supplier and a buyer with their opening bills, two godowns and
// two opening challans worth the closing stock, each entered in its own
// step; the openings tally, the trial balance agrees and the stock viewer
// shows the challans.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

#include <QCheckBox>
#include <QComboBox>

#include "app/accounts/OpeningBalances.h"
#include "app/ledger/TrialBalanceExtract.h"
#include "app/stock/StockViewRules.h"
#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "common/Numbers.h"
#include "data/core/daCommon.h"
#include "platform/grid/GridView.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

using NewCompanyOpeningsTest = NewCompanyFixture;

// Reaches the cells of a step's named grid. Cells are addressed column first, then row, both
// counted from 1, so TypeText(3, 1, "9") fills the third column of the first row.
GridModel& Grid(QDialog& step, const char* name) { return Child<GridView>(step, name)->Model(); }

TEST_P(NewCompanyOpeningsTest, ProprietorsOpeningsTally) {
    NewWindow();
    RegisterNewCompanyWizard(*window);
    // The fixture's own company goes first, so the company the wizard makes is the only one in the
    // register. The rows joining company and year are deleted before the rows they name.
    Sys("DELETE FROM \"Comp2FY\"");
    Sys("DELETE FROM \"MstFY\"");
    Sys("DELETE FROM \"MstComp\"");
    // The name is the alias plus 0708 for the year 2007-08. It is noted before the wizard runs, so
    // TearDown drops the server database even when a later ASSERT ends the case early.
    made_ = {"ACMO0708"};
    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();

    // The handlers only run inside the click on cmdNew further down, while each step is open. They
    // capture locals by reference, so everything they use must still be alive at that click.
    ModalSteps steps;
    steps.On("frmParameter", [&](QDialog& step) { FillSettings(step, "Acme Traders", "ACMO", 0); });
    steps.On("frmAccounts", [&](QDialog& step) {
        // The capital is the figure that makes the openings balance. Debits come to 180,251.00,
        // the other credits (loan 50,000, advance 5,000, supplier 25,000) to 80,000, which leaves
        // 100,251. Changing any opening in this case means changing this one too.
        Type(step, "TxtBalance", "100251");
        Click(step, "cmdOK");
    });
    steps.On("frmAssets", [&](QDialog& step) {
        auto* cash = Child(step, "TxtCash");
        Type(step, "TxtCash", "15000.5");
        // QLineEdit sends this signal on Return or on losing focus. It is sent by hand so that the
        // step's formatting has run before the text is compared.
        emit cash->editingFinished();
        EXPECT_EQ(cash->text(), "15000.50");
        GridModel& banks = Grid(step, "ssBank");
        // The cells fill columns 2 to 8. The empty one still moves the column on, so Pune lands in
        // column 6 and the balance of 100000 in column 8.
        int col = 2;
        for (const char* cell : {"State Bank", "MG Road", "0012345", "", "Pune", "Maharashtra", "100000"}) {
            banks.TypeText(col++, 1, cell);
        }
        Click(step, "cmdOK");
    });
    steps.On("frmFixedAsset", [&](QDialog& step) {
        GridModel& grid = Grid(step, "ssFAStd");
        // The asset's row is found by its name rather than by a fixed position, and the grid's
        // last row is not searched. If the name were absent nothing would be typed, and the FA1
        // line and the tally below would fail.
        for (int row = 1; row < grid.MaxRows(); ++row) {
            if (grid.Text(3, row) == "Computers") grid.TypeText(4, row, "25000");
        }
        Click(step, "cmdOK");
    });
    steps.On("frmLoans", [&](QDialog& step) {
        // Both loan grids take name, interest rate and amount in columns 2 to 4. The rates 9 and
        // 12 are looked for again in CustomerMaster, the amounts in the account openings.
        GridModel& given = Grid(step, "ssLoanGiven");
        given.TypeText(2, 1, "Staff loan");
        given.TypeText(3, 1, "9");
        given.TypeText(4, 1, "10000");
        GridModel& taken = Grid(step, "ssLoanTaken");
        taken.TypeText(2, 1, "Bank loan");
        taken.TypeText(3, 1, "12");
        taken.TypeText(4, 1, "50000");
        Click(step, "cmdOK");
    });
    steps.On("frmAdvance", [&](QDialog& step) {
        Grid(step, "ssAdvanceGiven").TypeText(2, 1, "Advance to Ravi");
        Grid(step, "ssAdvanceGiven").TypeText(3, 1, "4000");
        Grid(step, "ssAdvanceTaken").TypeText(2, 1, "Advance from Gupta");
        Grid(step, "ssAdvanceTaken").TypeText(3, 1, "5000");
        Click(step, "cmdOK");
    });
    steps.On("frmTrading", [&](QDialog& step) {
        // This must equal the worth of the two challans entered in the last step, 250.00 + 300.00
        // + 200.00 + 500.50, or the vouchers and the stock would disagree. The two answers are
        // queued before the click that raises the questions.
        Type(step, "TxtClosingStock", "1250.5");
        prompt.QueueAnswer(Answer::No);
        prompt.QueueAnswer(Answer::No);
        Click(step, "cmdOK");
    });
    steps.On("frmExpense", [&](QDialog& step) { Click(step, "cmdOK"); });
    steps.On("frmAtrribMaster", [&](QDialog& step) {
        for (int page = 0; page < 4; ++page) Click(step, "cmdNext");
    });
    steps.On("frmItemClass", [&](QDialog& step) {
        auto* list = Child<QListWidget>(step, "lstItemClass");
        // A failed ASSERT here leaves only this handler, not the test, so the step would not be
        // passed on. It makes sure the expected class is ticked, not merely whichever stands
        // first.
        ASSERT_EQ(list->item(0)->text(), "General Hardware");
        list->item(0)->setCheckState(Qt::Checked);
        Click(step, "cmdNext");
    });
    // Declared outside the handler because the messages are compared after the wizard has ended,
    // when the prompt has long been cleared.
    Lines partyMessages;
    steps.On("frmPartyMaster", [&](QDialog& step) {
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand for the step to react to the new kind.
        const auto kind = [&](const char* text) {
            auto* kinds = Child<QComboBox>(step, "cmbPartyType");
            kinds->setCurrentIndex(kinds->findText(text));
            emit kinds->activated(kinds->currentIndex());
        };
        // Opens the opening bills of the party being entered and types them from the first cell
        // on. A row may be short: K/102 has no fifth cell, and its amount paid is expected as 0.
        const auto bills = [&](const std::vector<std::vector<const char*>>& rows) {
            Click(step, "cmdOpnInvoices");
            GridModel& grid = Grid(step, "ssPartyMaster");
            for (std::size_t r = 0; r < rows.size(); ++r) {
                for (std::size_t c = 0; c < rows[r].size(); ++c) {
                    grid.TypeText(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
                }
            }
        };
        // Each save's message is kept at once, since the next save or the Clear before Next would
        // replace it.
        const auto save = [&] {
            Click(step, "cmdSave");
            partyMessages.push_back(prompt.LastMessage());
        };
        kind("Supplier");
        Type(step, "txtPartyName", "Kumar Steel");
        // With the tick the party gets a ledger account, SC1 here and SD1 for the buyer. The
        // godowns are saved without it and have an empty account code below.
        Child<QCheckBox>(step, "chkAddAccount")->click();
        // The balance is what the bills leave unpaid: 15,000 less 2,000 paid, plus 12,000, is
        // 25,000. The buyer's single bill gives the same figure, 30,000 less 5,000.
        Type(step, "txtopeningbalance", "25000");
        bills({{"K/101", "15/02/2007", "PU1", "15000", "2000"}, {"K/102", "20/03/2007", "PU1", "12000"}});
        save();
        kind("Buyer");
        Type(step, "txtPartyName", "Sharma Stores");
        auto* region = Child<QComboBox>(step, "cmbRegion");
        region->setCurrentIndex(region->findText("Others"));
        Child<QCheckBox>(step, "chkAddAccount")->click();
        Type(step, "txtopeningbalance", "25000");
        bills({{"S/55", "10/03/2007", "SA1", "30000", "5000"}});
        save();
        kind("Godown");
        Type(step, "txtPartyName", "Main Godown");
        save();
        Type(step, "txtPartyName", "City Store");
        save();
        // Cleared so that the count after Next covers only what Next itself says, which must be
        // nothing.
        prompt.Clear();
        Click(step, "cmdNext");
        EXPECT_EQ(prompt.Entries().size(), 0u) << prompt.LastMessage();
    });
    steps.On("frmOpeningStock", [&](QDialog& step) {
        GridModel& party = Grid(step, "ssParty");
        GridModel& items = Grid(step, "ssItem");
        // Writes one item line into the grid's last row, read afresh on each call so that lines
        // follow one another. Column 2 is passed over, and an empty cell is not typed at all,
        // which leaves BOLT10 without a lot.
        const auto line = [&](const std::vector<const char*>& cells) {
            const int row = items.MaxRows();
            items.SetActiveCell(1, row);
            const int cols[] = {1, 3, 4, 5, 6};
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (*cells[i]) items.TypeText(cols[i], row, cells[i]);
            }
        };
        // The codes are those the party step gave out in order of saving: SP0001 for the supplier,
        // GD0001 and GD0002 for the godowns. Column 1 takes the godown, column 3 the supplier,
        // column 5 the challan number.
        party.TypeText(1, 1, "GD0001");
        party.TypeText(3, 1, "SP0001");
        party.TypeText(5, 1, "OB/1");
        line({"BOLT10", "25", "", "", "10"});
        line({"PAINT1L", "6", "L1", "6", "50"});
        line({"PAINT1L", "4", "L2", "4", "50"});
        Click(step, "cmdSave");
        // The second challan names no supplier. Its Consignor is expected empty below, so the
        // first challan's SP0001 must not stay behind after the save.
        party.TypeText(1, 1, "GD0002");
        party.TypeText(5, 1, "OB/2");
        line({"BOLT10", "10", "", "", "50.05"});
        Click(step, "cmdSave");
        // Drops the messages of the two saves, so that the single entry expected after the wizard
        // is the closing one.
        prompt.Clear();
        Click(step, "cmdFinish");
    });
    // The whole wizard runs inside this click, and it returns once the last step has closed. The
    // checks below depend on that.
    Click(chooser, "cmdNew");
    EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmParameter", "frmAccounts", "frmAssets", "frmFixedAsset",
                                                      "frmLoans", "frmAdvance", "frmTrading", "frmExpense",
                                                      "frmAtrribMaster", "frmItemClass", "frmPartyMaster",
                                                      "frmOpeningStock"}));
    EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
    EXPECT_EQ(partyMessages, Lines(4, "Party added Successfully"));
    // Nothing skipped, nothing asked: the one closing message.
    ASSERT_EQ(prompt.Entries().size(), 1u) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), wizard::kCreatedText);

    // The new company is opened as a user would open it: pick it in the list, fill the years from
    // the id held with the item, then select. Only then does g.gCompanyDb point to its database.
    auto* companies = Child<QListWidget>(chooser, "lvwCompany");
    const auto found = companies->findItems("Acme Traders", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    companies->setCurrentItem(found.front());
    chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
    ASSERT_TRUE(chooser.Select()) << prompt.LastMessage();
    Connection& db = *g.gCompanyDb;
    // Gives each row as its fields joined by bars, and an empty list for no rows, so a whole
    // result is compared in one go.
    const auto rows = [&](const std::string& sql, const std::vector<Value>& params = {}) {
        Lines out;
        for (Recordset r = db.Query(sql, params); !r.Eof(); r.MoveNext()) {
            std::string line;
            for (int i = 0; i < r.FieldCount(); ++i) line += (i ? "|" : "") + r.Field(i).AsText();
            out.push_back(line);
        }
        return out;
    };
    // Opening and closing balance of each account, with their sides.
    Lines accounts;
    for (Recordset r = db.Query("SELECT \"Accountcode\", \"Accounttitle\", \"Openingbal\", \"Obcrdr\", "
                                "\"Closingbal\" FROM \"AccountMaster\" ORDER BY \"Accountcode\"",
                                {});
         !r.Eof(); r.MoveNext()) {
        // The closing balance carries its side in its sign, credit being zero or more, while the
        // opening has a separate flag, Obcrdr. An account closing at nil therefore reads 0.00 Cr.
        const double closing = r.Field(4).AsDouble();
        accounts.push_back(r.Field(0).AsText() + "|" + r.Field(1).AsText() + "|" +
                           FormatNumber(r.Field(2).AsDouble(), "#,##0.00") + (r.Field(3).AsBool() ? " Cr" : " Dr") +
                           "|" + FormatNumber(std::fabs(closing), "#,##0.00") + (closing >= 0 ? " Cr" : " Dr"));
    }
    // The two vouchers explain the stock accounts. CK1 opens at 1,250.50 Dr and is credited to
    // nil, CS1 is debited and credited alike, and OP1 opens at nil and closes at 1,250.50 Dr.
    EXPECT_EQ(accounts, (Lines{"AD1|Advance from Gupta|5,000.00 Cr|5,000.00 Cr",
                               "AG1|Advance to Ravi|4,000.00 Dr|4,000.00 Dr",
                               "BK1|State Bank|100,000.00 Dr|100,000.00 Dr",
                               "CA1|Cash In Hand|15,000.50 Dr|15,000.50 Dr",
                               "CK1|Closing Stock|1,250.50 Dr|0.00 Cr",
                               "CP1|Owner`s Capital|100,251.00 Cr|100,251.00 Cr",
                               "CS1|Closing Stock|0.00 Cr|0.00 Cr",
                               "DT1|VAT 4%|0.00 Cr|0.00 Cr",
                               "DT2|VAT 12.5%|0.00 Cr|0.00 Cr",
                               "DT3|VAT 1%|0.00 Cr|0.00 Cr",
                               "DT4|CST 2%|0.00 Cr|0.00 Cr",
                               "DT5|CST 4%|0.00 Cr|0.00 Cr",
                               "DT6|LST 4%|0.00 Cr|0.00 Cr",
                               "DT7|Service Tax 12.36%|0.00 Cr|0.00 Cr",
                               "FA1|Computers|25,000.00 Dr|25,000.00 Dr",
                               "LG1|Staff loan|10,000.00 Dr|10,000.00 Dr",
                               "LT1|Bank loan|50,000.00 Cr|50,000.00 Cr",
                               "NP1|Net Profit|0.00 Cr|0.00 Cr",
                               "OP1|Opening Stock|0.00 Dr|1,250.50 Dr",
                               "PU1|Purchase A/C|0.00 Dr|0.00 Cr",
                               "SA1|Sales A/C|0.00 Dr|0.00 Cr",
                               "SC1|Kumar Steel|25,000.00 Cr|25,000.00 Cr",
                               "SD1|Sharma Stores|25,000.00 Dr|25,000.00 Dr"}));
    // TRIM takes off any padding, so one expected text serves both engines.
    EXPECT_EQ(rows("SELECT \"accountcode\", TRIM(\"bankname\"), TRIM(\"branchmanager\"), TRIM(\"accountno\"), "
                   "TRIM(\"address3\"), TRIM(\"address4\") FROM \"BankMaster\""),
              (Lines{"BK1|State Bank|MG Road|0012345|Pune|Maharashtra"}));
    // The parties' accounts have rows here beside the loans, with an interest rate of 0.
    EXPECT_EQ(rows("SELECT \"accountcode\", \"InterestRate\" FROM \"CustomerMaster\" ORDER BY 1"),
              (Lines{"LG1|9", "LT1|12", "SC1|0", "SD1|0"}));
    EXPECT_EQ(rows("SELECT \"PartyCode\", \"PartyType\", \"PartyName\", \"AccountCode\" FROM \"PartyMaster\" "
                   "ORDER BY 1"),
              (Lines{"BY0001|BY|Sharma Stores|SD1", "GD0001|GD|Main Godown|", "GD0002|GD|City Store|",
                     "SP0001|SP|Kumar Steel|SC1"}));
    // The id joins the type 21, the bill's year and month, and a number that starts again each
    // month: February 2007 gives 210702001 and March 210703001. The bills fall before April 2007,
    // hence the year 607, where the vouchers below have 708.
    EXPECT_EQ(rows("SELECT \"PInvID\", \"PNumber\", \"InvoiceNo\", \"InvoiceType\", \"Year\", \"PartyCode\", "
                   "\"Total\", \"AmountPaid\", \"PurchaseAccount\" FROM \"PurchaseHeader\" ORDER BY 1"),
              (Lines{"210702001|K/101|K/101|21|607|SC1|15000|2000|PU1", "210703001|K/102|K/102|21|607|SC1|12000|0|PU1"}));
    EXPECT_EQ(rows("SELECT \"SInvID\", \"InvoiceNo\", \"InvoiceType\", \"Year\", \"PartyCode\", \"Total\", "
                   "\"AmountReceived\", \"SalesAccount\", \"Status\" FROM \"InvoiceHeader\""),
              (Lines{"430703001|S/55|43|607|SD1|30000|5000|SA1|A"}));
    EXPECT_EQ(rows("SELECT \"StockID\", \"DocType\", \"Consignee\", \"Consignor\" FROM \"Stock\" ORDER BY 1"),
              (Lines{"110703001|11|GD0001|SP0001", "110703002|11|GD0002|"}));
    EXPECT_EQ(rows("SELECT \"StockItemId\", \"ItemCode\", \"Quantity\" FROM \"StockItem\" ORDER BY 1"),
              (Lines{"110703001-01001|BOLT10|25", "110703001-01002|PAINT1L|6", "110703001-01003|PAINT1L|4",
                     "110703002-01001|BOLT10|10"}));
    // BOLT10 was entered without a lot, so its lot row reads NA with quantity 0. Its real quantity
    // stands in StockItem alone.
    EXPECT_EQ(rows("SELECT \"StockLotId\", \"LotNo\", \"Quantity\" FROM \"StockItemLot\" ORDER BY 1"),
              (Lines{"110703001-02001|NA|0", "110703001-02002|L1|6", "110703001-02003|L2|4", "110703002-02001|NA|0"}));
    // Both challans bear the day before the company's year begins on 1 April 2007, which makes
    // them opening stock.
    EXPECT_EQ(rows("SELECT \"DocNo\" FROM \"Stock\" WHERE \"DocDate\" = ? ORDER BY 1",
                   {Value(SqlDate::Ymd(2007, 3, 31))}),
              (Lines{"110703001", "110703002"}));
    // Stock worth what the vouchers carry: 250.00 + 300.00 + 200.00 + 500.50.
    Lines values;
    double stockValue = 0;
    for (Recordset r = db.Query("SELECT \"StockItemId\", \"Quantity\", \"NetRate\" FROM \"StockItemValue\" "
                                "ORDER BY 1",
                                {});
         !r.Eof(); r.MoveNext()) {
        // Each line is rounded to paise before it is added, so the sum is that of the printed
        // values. The last line is 10 at 50.05, which is 500.50.
        const double value = RoundPaiseHalfAway(r.Field(1).AsDouble() * r.Field(2).AsDouble());
        values.push_back(FormatNumber(value, "#,##0.00"));
        stockValue += value;
    }
    EXPECT_EQ(values, (Lines{"250.00", "300.00", "200.00", "500.50"}));
    EXPECT_EQ(FormatNumber(stockValue, "#,##0.00"), "1,250.50");
    // The postings table has another name on each engine; the rest of the query is shared.
    const std::string postings = GetParam() == DbKind::File ? "\"Transaction\"" : "\"Txn\"";
    // A Crdr of True is a credit. J4/001 moves the value from CK1 to CS1 and J4/002 from CS1 to
    // OP1, both on the year's first day.
    EXPECT_EQ(rows("SELECT \"Voucherno\", \"Year\", \"Accountno\", \"Amount\", \"Crdr\" FROM " + postings +
                       " WHERE \"Date\" = ? ORDER BY 1, \"Entryno\"",
                   {Value(SqlDate::Ymd(2007, 4, 1))}),
              (Lines{"J4/001|708|CK1|1250.5|True", "J4/001|708|CS1|1250.5|False", "J4/002|708|CS1|1250.5|True",
                     "J4/002|708|OP1|1250.5|False"}));
    EXPECT_EQ(rows("SELECT \"VoucherNo\", \"Year\" FROM \"JournalHeader\" ORDER BY 1"),
              (Lines{"J4/001|708", "J4/002|708"}));

    // The openings tally: 180,251.00 on each side, and the check is silent.
    double debits = 0, credits = 0;
    // The conditional picks which total the amount is added to. Comparing the totals as formatted
    // text keeps tiny floating-point differences out of the result.
    for (Recordset r = db.Query("SELECT \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\"", {}); !r.Eof();
         r.MoveNext()) {
        (r.Field(1).AsBool() ? credits : debits) += r.Field(0).AsDouble();
    }
    EXPECT_EQ(FormatNumber(debits, "#,##0.00"), "180,251.00");
    EXPECT_EQ(FormatNumber(credits, "#,##0.00"), "180,251.00");
    EXPECT_EQ(CheckOpeningTally(db), "");

    // The trial balance for the year's first day agrees, the opening stock
    // account holding the stock's value.
    TrialBalanceExtraction extraction;
    // The key marks this run's rows in TrialBalanceWork, and the query below must use the same one
    // to read them back.
    extraction.sessionKey = "NEWCO";
    extraction.period.option = PeriodOption::For;
    extraction.period.forDate = *Date::FromParts(2007, 4, 1);
    for (Recordset r = db.Query("SELECT \"Accountcode\" FROM \"AccountMaster\"", {}); !r.Eof(); r.MoveNext()) {
        extraction.accounts.push_back(r.Field(0).AsText());
    }
    ExtractTrialBalance(g, extraction);
    double tbDebit = 0, tbCredit = 0;
    std::string op1;
    for (Recordset r = db.Query("SELECT \"AccountCode\", \"TBOpeningBal\", \"TBOBCrDr\", \"turnoverdr\", "
                                "\"turnovercr\" FROM \"TrialBalanceWork\" WHERE \"SessionKey\" = 'NEWCO' AND "
                                "\"TrialBalance\" = ?",
                                {Value(true)});
         !r.Eof(); r.MoveNext()) {
        // Credits count as positive and debits as negative: the signed opening, plus the credit
        // turnover, less the debit turnover. An opening of nil with 1,250.50 debited gives
        // -1,250.50, shown as Dr.
        const double signedClosing = (r.Field(2).AsBool() ? r.Field(1).AsDouble() : -r.Field(1).AsDouble()) +
                                     r.Field(4).AsDouble() - r.Field(3).AsDouble();
        (signedClosing >= 0 ? tbCredit : tbDebit) += std::fabs(signedClosing);
        // If the account had no row, op1 would stay empty and the comparison below would fail.
        if (r.Field(0).AsText() == "OP1") {
            op1 = FormatNumber(std::fabs(signedClosing), "#,##0.00") + (signedClosing > 0 ? " Cr" : " Dr");
        }
    }
    EXPECT_EQ(FormatNumber(tbDebit, "#,##0.00"), FormatNumber(tbCredit, "#,##0.00"));
    EXPECT_EQ(op1, "1,250.50 Dr");

    // The stock viewer, lot-wise over the hardware classes, per godown.
    const auto viewer = [&](const char* godown, bool lotWise) {
        StockViewChoice choice;
        choice.lotWise = lotWise;
        choice.includeSubClasses = true;
        choice.tag = "01";
        choice.godown = godown;
        Lines shown;
        for (const StockListRow& row : FillStockList(db, choice)) {
            std::string text;
            // A bar is written only once the text has begun, so empty leading cells vanish: the
            // PAINT1L row for lot L2 starts at "L2". Empty cells after that still leave their
            // bars, as in "Total|||10|".
            for (const std::string& cell : row.cells) text += (text.empty() ? "" : "|") + cell;
            shown.push_back(text);
        }
        return shown;
    };
    // Code, description, unit, balance, list price; the lot-wise layout
    // adds lot, received, consumed, balance and total with the challan.
    EXPECT_EQ(viewer("GD0001", false),
              (Lines{"BOLT10|Bolt 10 mm|Nos|25|12", "PAINT1L|Enamel paint 1 litre|Ltr|10|60", "Total|||25 Nos, 10 Ltr|"}));
    // With a single unit the total is a bare 10, while the first godown's mixed units are spelled
    // out as 25 Nos, 10 Ltr.
    EXPECT_EQ(viewer("GD0002", false), (Lines{"BOLT10|Bolt 10 mm|Nos|10|12", "Total|||10|"}));
    const Lines lots = viewer("GD0001", true);
    ASSERT_EQ(lots.size(), 3u);
    // Lot L1 received 6, consumed 0 and has 6 left. The 10 after it is the item's total over both
    // lots, 6 + 4, given on the item's first row and left blank on the row of L2.
    EXPECT_EQ(lots[1], "PAINT1L|Enamel paint 1 litre|Ltr|L1|6|0|6|10|Kumar Steel|OB/1|31/03/2007|60");
    EXPECT_EQ(lots[2], "L2|4|0|4||Kumar Steel|OB/1|31/03/2007|60");
}

// The settings step asks the company's state; in Creating Parties a party
// of that state starts with VAT, one of another state or of none with CST,
// the box showing it as the state is chosen, and a tax type the clerk chose
// himself stays whatever state follows.
TEST_P(NewCompanyOpeningsTest, PartiesOfTheCompanysStateStartWithTheLocalTaxType) {
    NewWindow();
    RegisterNewCompanyWizard(*window);
    Sys("DELETE FROM \"Comp2FY\"");
    Sys("DELETE FROM \"MstFY\"");
    Sys("DELETE FROM \"MstComp\"");
    made_ = {"PUNE0708"};
    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();

    ModalSteps steps;
    // Gives every later step its plain handler. The party step's own handler is set after this and
    // takes its place, so the order of the two matters.
    PassLaterSteps(steps);
    steps.On("frmParameter", [&](QDialog& step) {
        auto* state = Child<QComboBox>(step, "cmbState");
        ASSERT_GE(state->findText("Maharashtra"), 0);
        // The state is chosen before FillSettings, because that call ends by pressing Next.
        state->setCurrentIndex(state->findText("Maharashtra"));
        FillSettings(step, "Pune Traders", "PUNE", 0);
    });
    // One row per party, in the order they are entered. Nowhere Buyer follows one shown as CST yet
    // expects an empty box, so a tax type carried over from the party before would be caught.
    const struct {
        const char* kind;
        const char* name;
        const char* state;   // "" for none
        const char* chosen;  // a tax type the clerk picks before the state; "" for none
        const char* shown;   // the tax type box once the state is chosen
    } parties[] = {
        {"Buyer", "Local Buyer", "Maharashtra", "", "VAT"},
        {"Buyer", "Delhi Buyer", "Delhi", "", "CST"},
        {"Buyer", "Nowhere Buyer", "", "", ""},
        {"Buyer", "Consultancy Client", "Maharashtra", "Service Tax", "Service Tax"},
        {"Godown", "Pune Godown", "Maharashtra", "", "VAT"},
    };
    Lines shown, messages;
    steps.On("frmPartyMaster", [&](QDialog& step) {
        // Picks an entry as a user would, sending activated by hand. A text the box lacks gives
        // index -1 and fails the ASSERT, which leaves this helper only.
        const auto choose = [&](const char* box, const char* text) {
            auto* combo = Child<QComboBox>(step, box);
            combo->setCurrentIndex(combo->findText(text));
            ASSERT_GE(combo->currentIndex(), 0) << box << " " << text;
            emit combo->activated(combo->currentIndex());
        };
        for (const auto& p : parties) {
            choose("cmbPartyType", p.kind);
            Type(step, "txtPartyName", p.name);
            if (std::string(p.kind) == "Buyer") choose("cmbRegion", "Others");
            // The tax type goes in before the state on purpose: the case shows that the state
            // chosen next does not replace it.
            if (*p.chosen) choose("cmbTaxType", p.chosen);
            if (*p.state) choose("cmbState", p.state);
            // Read before Save, while the box still belongs to the party being entered.
            shown.push_back(Child<QComboBox>(step, "cmbTaxType")->currentText().toStdString());
            Click(step, "cmdSave");
            messages.push_back(prompt.LastMessage());
        }
        // Declines the default supplier and moves on. The parties' messages have been collected by
        // then.
        PassStep(step);
    });
    Click(chooser, "cmdNew");
    EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
    EXPECT_EQ(messages, Lines(std::size(parties), "Party added Successfully"));
    Lines expectedShown;
    for (const auto& p : parties) expectedShown.push_back(p.shown);
    EXPECT_EQ(shown, expectedShown);

    auto* companies = Child<QListWidget>(chooser, "lvwCompany");
    const auto found = companies->findItems("Pune Traders", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    companies->setCurrentItem(found.front());
    chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
    ASSERT_TRUE(chooser.Select()) << prompt.LastMessage();
    Lines stored;
    // Only the five parties of the table are read, sorted by name and not in the order entered.
    // Nowhere Buyer, whose box was empty, is expected to be stored as 0 all the same.
    for (Recordset r = g.gCompanyDb->Query("SELECT \"PartyName\", \"TaxTypeId\" FROM \"PartyMaster\" WHERE"
                                           " \"PartyName\" IN ('Local Buyer', 'Delhi Buyer', 'Nowhere Buyer',"
                                           " 'Consultancy Client', 'Pune Godown') ORDER BY \"PartyName\"",
                                           {});
         !r.Eof(); r.MoveNext()) {
        stored.push_back(r.Field(0).AsText() + "|" + r.Field(1).AsText());
    }
    // 0 CST, 2 VAT, 3 Service Tax.
    EXPECT_EQ(stored, (Lines{"Consultancy Client|3", "Delhi Buyer|0", "Local Buyer|2", "Nowhere Buyer|0",
                             "Pune Godown|2"}));
    // The company keeps its state, from which the party master starts its
    // parties as the wizard did.
    EXPECT_EQ(g.gCompanyDb->Scalar("SELECT \"State\" FROM \"Par\"").AsText(), "Maharashtra");
}

// Runs both cases once for each engine, with GetParam() telling them which one they are on.
SHELL_ON_BOTH_ENGINES(NewCompanyOpeningsTest);

}  // namespace
}  // namespace veltrano::test
