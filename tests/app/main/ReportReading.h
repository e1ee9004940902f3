// The reports a user reads, taken from the files the report screens write:
// each reader opens its screen from the menu, sets the criteria with the
// screen's own controls, has the screen write the report to a file (a CSV
// through the ledger screen's or the criteria screen's File button, the
// final accounts' text files through their export buttons) and returns the
// figures read back from that file as plain values. Nothing is read from the
// database: what a test compares is what the user would have been shown.
//
// Every reader keeps the file's text (`file`) so that a failing comparison
// can show what was written, and the messages the screen showed meanwhile.
// Next Financial Year is run through its menu item and the new year opened
// through the chooser, as a user closes a year.
//
// A mixin over the whole-program fixture: ReportReading<JourneyTest>.
// Read next: JourneyFixture.h, ReportReading_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/ledger/frmProfitLoss.h"
#include "app/yearend/frmNextFY.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "tests/app/main/BillwiseBooks.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/YearBooks.h"
#include "tests/support/LedgerAgreement.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportFigures.h"

namespace veltrano::test {

// Balances by account code, debit positive.
using AccountBalances = std::map<std::string, double>;

// Checks a trial balance against the openings and closing balances worked
// out by a test: every account of either listed with its opening, its
// turnover (closing less opening) and its closing balance, no other
// account, no difference line, and the totals of both sides. Returns the
// lines it compared, for the log.
inline std::vector<std::string> ExpectTrialBalance(const TrialBalanceFigures& tb, const AccountBalances& opening,
                                                   const AccountBalances& closing) {
    const auto amount = [](double value) { return FormatNumber(value, "0.00"); };
    const auto of = [](const AccountBalances& balances, const std::string& account) {
        const auto found = balances.find(account);
        return found == balances.end() ? 0.0 : found->second;
    };
    AccountBalances accounts = opening;
    accounts.insert(closing.begin(), closing.end());
    std::vector<std::string> compared;
    // Opening debit and credit, closing debit and credit, in whole paise.
    long long sides[4] = {};
    const auto paise = [](double value) { return std::llround(std::fabs(value) * 100); };
    for (const auto& [account, unused] : accounts) {
        const double open = of(opening, account), close = of(closing, account);
        (open > 0 ? sides[0] : sides[1]) += paise(open);
        (close > 0 ? sides[2] : sides[3]) += paise(close);
        const TrialBalanceRow* row = tb.Row(account);
        EXPECT_NE(row, nullptr) << account << " is not listed:\n" << tb.file;
        if (!row) continue;
        EXPECT_DOUBLE_EQ(row->Opening(), open) << account;
        EXPECT_DOUBLE_EQ(RoundPaiseHalfAway(row->debit - row->credit), RoundPaiseHalfAway(close - open)) << account;
        EXPECT_DOUBLE_EQ(row->Closing(), close) << account;
        compared.push_back(account + " " + row->title + ": opening " + amount(row->Opening()) + ", turnover " +
                           amount(row->debit) + " Dr " + amount(row->credit) + " Cr, closing " +
                           amount(row->Closing()));
    }
    EXPECT_EQ(tb.rows.size(), accounts.size()) << tb.file;
    EXPECT_FALSE(tb.difference) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.openingDr, static_cast<double>(sides[0]) / 100) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.openingCr, static_cast<double>(sides[1]) / 100) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.closingDr, static_cast<double>(sides[2]) / 100) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.closingCr, static_cast<double>(sides[3]) / 100) << tb.file;
    compared.push_back("totals: opening " + amount(tb.total.openingDr) + " Dr " + amount(tb.total.openingCr) +
                       " Cr, closing " + amount(tb.total.closingDr) + " Dr " + amount(tb.total.closingCr) + " Cr");
    return compared;
}

// ---------------------------------------------------------------- the readers

template <class Base>
class ReportReading : public Base {
protected:
    using Base::CheckStep;
    using Base::ChooseHolding;
    using Base::Current;
    using Base::Menu;
    using Base::Press;
    using Base::Screen;
    using Base::SetDate;

    void TearDown() override {
        Base::TearDown();
        if (this->GetParam() == DbKind::Server) {
            for (const std::string& name : nextYearDatabases_) this->Cluster().DropDatabase(name);
        }
    }

    // The period of a criteria screen's "Date" frame: the year ("All") when
    // unset, else From and To.
    struct Period {
        std::optional<QDate> from, to;
    };

    // --- the ledger screen: trial balance and ledger ---

    // The trial balance of every account for the year, to a CSV file.
    TrialBalanceFigures ReadTrialBalance(const std::string& stem = "trial-balance") {
        ReportFile file = LedgerScreenFile(
            "mnuRTrialBalance", [](QWidget& s) { Click(s, "cmdSelectAll"); }, stem);
        TrialBalanceFigures out = ReadTrialBalanceFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    // The ledger of one account, picked as a user picks it: its category,
    // then its sub-category moved across, the accounts listed and the one
    // whose title holds `search` chosen.
    LedgerFigures ReadLedger(const QString& category, const QString& subCategory, const QString& search,
                             const std::string& stem = "ledger") {
        ReportFile file = LedgerScreenFile(
            "mnu_ledger", [&](QWidget& s) { PickLedgerAccount(s, category, subCategory, search); }, stem);
        LedgerFigures out = ReadLedgerFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    // The same ledger as the clerk reads it on the screen: Window, then the
    // viewer saved by its Export; and as File writes it to a PDF. The two
    // texts, which must be one.
    std::pair<std::string, std::string> LedgerShownAndFiled(const QString& category, const QString& subCategory,
                                                            const QString& search, const std::string& stem) {
        std::pair<std::string, std::string> texts;
        for (const bool shown : {true, false}) {
            this->prompt.Clear();
            Menu("mnu_ledger");
            QWidget* screen = Screen("Ledger");
            EXPECT_NE(screen, nullptr);
            if (!screen) return texts;
            PickLedgerAccount(*screen, category, subCategory, search);
            Click(*screen, "cmdledger");
            const std::string pdf = FreshFile(stem + (shown ? "-shown" : "-filed"), ".pdf");
            if (shown) {
                Click(*screen, "cmdonscreen");
                QWidget* viewer = this->ShownViewer();
                EXPECT_NE(viewer, nullptr) << "the ledger was not shown; " << this->prompt.LastMessage();
                if (viewer) texts.first = Base::ViewerPdfText(*viewer, pdf);
            } else {
                ChooseHolding(*Child<QComboBox>(*screen, "cmbtofile"), "Portable Document Format");
                this->prompt.QueueFile(pdf);
                Click(*screen, "cmdtofile");
                texts.second = PdfText(pdf);
            }
            CloseScreen(*screen);
            CheckStep(stem);
        }
        return texts;
    }

    // One account on the ledger screen, picked as a user picks it: its
    // category, then its sub-category moved across, the accounts listed and
    // the one whose title holds `search` chosen.
    void PickLedgerAccount(QWidget& s, const QString& category, const QString& subCategory, const QString& search) {
        Base::PickAll(s, "lstcategory(0)", category, "cmdright(0)");
        Base::PickAll(s, "lstsubcategory(0)", subCategory, "cmdright(1)");
        Click(s, "cmdAccounts");
        Type(s, "txtCriteria", search);
        Click(s, "cmdSelect");
        Click(s, "cmdright(2)");
        Click(s, "cmdCloseAccounts");
    }

    // --- the final accounts screen ---

    // The trading account, the profit and loss account and the balance sheet
    // up to `upto`: Upto Date (or the `view` chosen), Refresh, then each
    // export button, whose file is read back.
    FinalAccountsFigures ReadFinalAccounts(const QDate& upto, const QString& view = "Upto Date") {
        FinalAccountsFigures out;
        this->prompt.Clear();
        Menu("mnu_balancesheet");
        auto* screen = dynamic_cast<frmProfitLoss*>(Screen("ProfitLoss"));
        EXPECT_NE(screen, nullptr);
        if (!screen) return out;
        std::string written;
        // The desktop's viewer is not started: the file it would show is read.
        screen->openFile = [&written](const std::filesystem::path& path) { written = path.string(); };
        this->Choose(*Child<QComboBox>(*screen, "cmbView"), view);
        SetDate(*screen, "txtUptoDate", upto);
        Press(*screen, "cmdRefresh");
        // Each export asks where: the clerk takes the name it offers, in
        // the test's folder, and is told where it was written.
        const auto exported = [&](int button, bool tradingLayout) {
            written.clear();
            static const char* const kNames[] = {"BS.TXT", "TA.TXT", "PL.TXT"};
            const std::string file = (this->folder.Path() / kNames[button]).string();
            this->prompt.QueueFile(file);
            Press(*screen, ("cmdView(" + std::to_string(button) + ")").c_str());
            EXPECT_EQ(this->prompt.LastFileRequest().startPath.substr(
                          this->prompt.LastFileRequest().startPath.rfind('/') + 1),
                      kNames[button]);
            EXPECT_EQ(written, file) << "export " << button << " wrote no file; " << this->prompt.LastMessage();
            EXPECT_NE(this->prompt.LastMessage().find(" was written to " + file + "."), std::string::npos)
                << this->prompt.LastMessage();
            return written.empty() ? StatementFigures{} : ReadStatementFile(written, tradingLayout);
        };
        out.balanceSheet = exported(0, false);
        out.trading = exported(1, true);
        out.profitLoss = exported(2, false);
        out.messages = this->Shown();
        out.grossProfit = out.trading.Amount("GROSS PROFIT");
        out.grossLoss = out.trading.Amount("GROSS LOSS");
        out.closingStock = out.trading.Amount("Closing Stock");
        out.netProfit = out.profitLoss.Amount("NET PROFIT");
        out.netLoss = out.profitLoss.Amount("NET LOSS");
        out.balanceSheetDifference = out.balanceSheet.Amount("Balance Sheet Difference");
        CloseScreen(*screen);
        return out;
    }

    // --- the criteria screen's reports ---

    // The ageing of the bills receivable up to `upto`, by due date.
    AgeingFigures ReadReceivablesAgeing(const QDate& upto, const std::string& stem = "receivables-ageing") {
        ReportFile file = CriteriaScreenFile("mnuSales", "Bills Receivable Ageing", [&](QWidget& s) {
            SetDate(s, "txtUptoDate", upto);
        }, stem);
        AgeingFigures out = ReadAgeingFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    // What a printed bills list (Bills Receivable, Bills Payable) holds of
    // `bill` under the party `account`, by the bill's number or the
    // supplier's own, unsigned in paise; none when it is not listed.
    static std::optional<YearBooks::Paise> BillListed(const std::string& file, const std::string& account,
                                                      const std::string& bill, const std::string& supplierBill = {}) {
        std::optional<YearBooks::Paise> found;
        for (const PayableParty& party : ReadPayablesFile(file).parties)
            if (party.party.substr(0, party.party.find(' ')) == account)
                for (const PayableRow& row : party.bills)
                    if (row.bill == bill || (!supplierBill.empty() && row.bill == supplierBill))
                        found = std::llabs(YearBooks::ToPaise(row.pending));
        return found;
    }
    // What the receivables ageing holds of `bill` under `account`, in paise;
    // none when it is not listed.
    static std::optional<YearBooks::Paise> BillAged(const AgeingFigures& ageing, const std::string& account,
                                                    const std::string& bill) {
        std::optional<YearBooks::Paise> found;
        if (const AgeingParty* party = ageing.Party(account))
            for (const AgeingRow& row : party->bills)
                if (TrimmedCell(row.bill) == bill) found = YearBooks::ToPaise(row.pending);
        return found;
    }

    SalesBookFigures ReadSalesBook(const Period& period = {}, const std::string& stem = "sales-book") {
        ReportFile file = CriteriaScreenFile("mnuSales", "Sales Book", [&](QWidget& s) { SetPeriod(s, period); }, stem);
        SalesBookFigures out = ReadSalesBookFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    VatFigures ReadVatReport(const Period& period = {}, const std::string& stem = "vat-detail") {
        ReportFile file =
            CriteriaScreenFile("mnuRSalesTax", "VAT Detail", [&](QWidget& s) { SetPeriod(s, period); }, stem);
        VatFigures out = ReadVatFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    // The bills payable over the view up to `upto`, by due date.
    ReportFile ReadPayables(const QDate& upto, const std::string& stem = "payables") {
        return CriteriaScreenFile("mnuPurchase", "Bills Payable On Account",
                                  [&](QWidget& s) { SetDate(s, "txtUptoDate", upto); }, stem);
    }

    ReportFile ReadPurchaseBook(const Period& period = {}, const std::string& stem = "purchase-book") {
        return CriteriaScreenFile("mnuPurchase", "Purchase Book", [&](QWidget& s) { SetPeriod(s, period); }, stem);
    }

    ReportFile ReadServiceTaxLiability(const Period& period = {}, const std::string& stem = "service-tax") {
        return CriteriaScreenFile("mnuRServTax", "Service Tax Liability", [&](QWidget& s) { SetPeriod(s, period); },
                                  stem);
    }

    ReportFile ReadJournalBook(const Period& period = {}, const std::string& stem = "journal-book") {
        return CriteriaScreenFile("mnu_journalbook", "Journal Book", [&](QWidget& s) { SetPeriod(s, period); }, stem);
    }

    // The cash or bank book of `account` for the year, the account typed
    // into the criteria's account box.
    ReportFile ReadCashBankBook(const QString& account, const std::string& stem) {
        return CriteriaScreenFile("mnuRCashBank", "Cash Bank Book",
                                  [&](QWidget& s) {
                                      SetPeriod(s, {});
                                      Base::TypeAndLeave(s, "txtaccount", account);
                                  },
                                  stem);
    }

    // The stock statement of quantities and values, per item and godown.
    StockFigures ReadStockStatement(const std::string& stem = "stock-statement") {
        ReportFile file = CriteriaScreenFile("mnuRSStk", "Stock Statement (Qty & Value)", {}, stem);
        StockFigures out = ReadStockFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    // The godown-wise quantities up to `upto`: each item's balance under each
    // godown's heading.
    std::vector<GodownQuantity> ReadGodownQuantities(const QDate& upto, const std::string& stem = "godown-quantities") {
        const auto criteria = [&](QWidget& s) { SetDate(s, "txtUptoDate", upto); };
        return ReadGodownQuantityFile(CriteriaScreenFile("mnuRSStk", "Godown-wise Stock Qty", criteria, stem).file);
    }

    // --- the agreement of the reports with the ledger ---

    // Every report a user reads of the open year, each from the file its
    // screen writes, held against the ledger by the one agreement check
    // (tests/support/LedgerAgreement.h): the final accounts, the parties'
    // bills with every open bill Bill Adjustment lists, the tax registers,
    // the books, the cash and bank books of `cashBankAccounts`, the journal
    // book and the stock statement, which is also held against `stockValue`
    // when the caller worked one out.
    // With `every`, the other reports too: the bills receivable and payable
    // and the ageing summary, the stock valuation against the stock at cost
    // and the closing stock posted, and the quantity and godown-wise
    // statements against each item's quantity in each godown.
    struct EveryReport {
        std::int64_t stockAtCost = 0;
        std::map<std::pair<std::string, std::string>, double> quantities;  // by item and godown code
        std::map<std::string, std::string> godownNames;                    // by code
    };
    // Books of excise goods or lots: the excise returns and registers, or
    // the lots' quantities and valuation, read as well and held against
    // what the caller worked out (AgreementBooks): with `registerQuantities`
    // the excise reports (the register of `godown`), with `lotQuantities`
    // the lots' reports.
    struct ExciseAndLots {
        std::optional<std::int64_t> dutyTakenIn, dutyPassedOn, dutyOnHand, purchaseBills;
        std::optional<std::map<std::string, double>> registerQuantities;                         // by item code
        std::optional<std::map<std::pair<std::string, std::string>, double>> lotQuantities;  // by item and lot
        std::map<std::string, std::string> itemNames;                                           // by code
        std::string godown = "GD0001";
    };
    void ExpectTheBooksAgree(const std::string& label, std::optional<std::int64_t> stockValue = std::nullopt,
                             const std::vector<QString>& cashBankAccounts = {"CA1", "BK1"},
                             const std::optional<EveryReport>& every = std::nullopt,
                             const std::optional<ExciseAndLots>& exciseLots = std::nullopt) {
        const QDate yearEnd(this->Current().g.gFYTo.Year(), this->Current().g.gFYTo.Month(),
                            this->Current().g.gFYTo.Day());
        AgreementReports reports;
        reports.trialBalance = ReadTrialBalance("agreement-trial-balance").file;
        const FinalAccountsFigures fa = ReadFinalAccounts(yearEnd);
        reports.trading = fa.trading.file;
        reports.profitLoss = fa.profitLoss.file;
        reports.balanceSheet = fa.balanceSheet.file;
        reports.receivables = ReadReceivablesAgeing(yearEnd, "agreement-receivables").file;
        reports.payables = ReadPayables(yearEnd).file;
        reports.salesBook = ReadSalesBook({}, "agreement-sales-book").file;
        reports.purchaseBook = ReadPurchaseBook().file;
        reports.vatDetail = ReadVatReport({}, "agreement-vat").file;
        reports.serviceTax = ReadServiceTaxLiability().file;
        // The tax summaries, the column-wise books and the VAT forms of every
        // account and party, each through its own report's criteria.
        const std::pair<std::optional<std::string>*, std::pair<const char*, const char*>> taxReports[] = {
            {&reports.salesTaxSummary, {"mnuSales", "Sales Book With Tax Summary"}},
            {&reports.salesTaxColumns, {"mnuSales", "Sales Book Columnwise"}},
            {&reports.taxSummary, {"mnuSales", "Tax Summary [Sales]"}},
            {&reports.salesVatForm, {"mnuRSalesTax", "Sales VAT Form"}},
            {&reports.purchaseTaxSummary, {"mnuPurchase", "Purchase Book TAX Summary"}},
            {&reports.purchaseTaxColumns, {"mnuPurchase", "Purchase Book - ColumnWise Report"}},
            {&reports.purchaseSummary, {"mnuPurchase", "Tax Summary [Purchase]"}},
            {&reports.purchaseVatForm, {"mnuRSalesTax", "Purchase VAT Form"}},
            {&reports.salesAgainstPurchases, {"mnuRStatusRpt", "Sales v/s Purchase Statement"}},
        };
        int taxReport = 0;
        for (const auto& [slot, where] : taxReports)
            *slot = CriteriaScreenFile(where.first, where.second, [&](QWidget& s) { SetPeriod(s, {}); },
                                       "agreement-tax-" + std::to_string(++taxReport))
                        .file;
        for (const QString& account : cashBankAccounts)
            reports.cashBankBooks.emplace_back(account.toStdString(),
                                               ReadCashBankBook(account, "book-" + account.toStdString()).file);
        reports.journalBook = ReadJournalBook().file;
        reports.stockStatement = ReadStockStatement("agreement-stock").file;
        const auto upto = [&](QWidget& s) { SetDate(s, "txtUptoDate", yearEnd); };
        {
            // Bills Receivable and Bills Payable, bill by bill, in every
            // journey; the ageing summary where every report is read.
            using Named = AgreementReports::BillsNamed;
            const struct {
                const char* item;
                const char* node;
                const char* name;
                bool payables;
                Named named;
                bool always;
            } bills[] = {{"mnuSales", "Bills Receivable", "bills receivable", false, Named::OurNumber, true},
                         {"mnuSales", "Bills Receivable Ageing Summary", "bills receivable ageing summary", false,
                          Named::None, false},
                         {"mnuPurchase", "Bills Payable", "bills payable", true, Named::SupplierNumber, true}};
            for (const auto& b : bills)
                if (b.always || every)
                    reports.partiesReports.push_back(
                        {b.name, CriteriaScreenFile(b.item, b.node, upto, std::string("agreement-") + b.name).file,
                         b.payables, b.named});
        }
        if (every) {
            reports.stockValuations.emplace_back(
                "stock valuation", CriteriaScreenFile("mnuRSStk", "Stock Valuation", upto, "agreement-valuation").file);
            reports.stockQuantities =
                CriteriaScreenFile("mnuRSStk", "Stock Statement (Qty Only)", {}, "agreement-quantities").file;
            reports.godownQuantities =
                CriteriaScreenFile("mnuRSStk", "Godown-wise Stock Qty", upto, "agreement-godowns").file;
        }
        if (exciseLots && exciseLots->registerQuantities) {
            const QDate yearStart(this->Current().g.gFYFrom.Year(), this->Current().g.gFYFrom.Month(),
                                  this->Current().g.gFYFrom.Day());
            const auto year = [&](QWidget& s) { SetPeriod(s, {yearStart, yearEnd}); };
            reports.annexureD = CriteriaScreenFile("mnuRExcise", "ANNEXURE D", year, "agreement-annexure-d").file;
            reports.form2 = CriteriaScreenFile("mnuRExcise", "Form 2", year, "agreement-form-2").file;
            reports.rg23dRegister = CriteriaScreenFile("mnuRSStk", "RG23D Register", [&](QWidget& s) {
                Click(s, "optDate(5)");
                SetDate(s, "txtFromMonth", yearStart);
                SetDate(s, "txtToMonth", QDate(yearEnd.year(), yearEnd.month(), 1));
                Base::TypeAndLeave(s, "txtaccount", QString::fromStdString(exciseLots->godown));
            }, "agreement-rg23d").file;
            reports.pendingExcise =
                CriteriaScreenFile("mnuRSStk", "Pending Item Wise Excise Stock & Duty", upto, "agreement-excise-stock").file;
        }
        if (exciseLots && exciseLots->lotQuantities) {
            reports.lotQuantities = CriteriaScreenFile("mnuRSStk", "Lot-wise Stock Qty", {}, "agreement-lots").file;
            reports.lotValuation = CriteriaScreenFile("mnuRSStk", "R0266", upto, "agreement-lot-valuation").file;
        }
        if (this->HasFatalFailure()) return;
        Connection& db = *this->Current().g.gCompanyDb;
        AgreementBooks books;
        books.taxAccounts = TaxAccountsOf(db);
        books.serviceTaxAccounts = TaxAccountsOf(db, 2);
        books.stockValue = stockValue;
        books.journalPostings = JournalPostingsOf(db);
        books.openBills = OpenBillsOf(db, this->Current().g.gYearCode);
        if (every) {
            books.stockAtCost = every->stockAtCost;
            books.stockQuantities = every->quantities;
            books.godownNames = every->godownNames;
        }
        if (exciseLots) {
            books.dutyTakenIn = exciseLots->dutyTakenIn;
            books.dutyPassedOn = exciseLots->dutyPassedOn;
            books.dutyOnHand = exciseLots->dutyOnHand;
            books.purchaseBills = exciseLots->purchaseBills;
            books.registerQuantities = exciseLots->registerQuantities;
            books.lotQuantities = exciseLots->lotQuantities;
            books.itemNames = exciseLots->itemNames;
        }
        ExpectAgreement(CheckAgreement(reports, books), label);
    }

    // --- the year end ---

    // Next Financial Year through its menu item, into a new database named
    // after the company's alias; returns the run's status lines (the last
    // "New Financial Year Created" when it went through). `unjournaledStock`:
    // the books hold stock that no closing stock journal carries, and the
    // question on it is answered Yes.
    std::vector<std::string> RunNextFinancialYear(bool unjournaledStock = false) {
        const std::string name = this->Alias() + "0809";
        std::string target;
        if (this->GetParam() == DbKind::Server) {
            this->Cluster().DropDatabaseAndWait(name);  // left by a run that was cut short
            nextYearDatabases_.push_back(name);
            target = name;
        } else {
            target = (this->folder.Path() / "companies" / name).string();
        }
        this->prompt.Clear();
        std::vector<std::string> lines = Base::RunNextFinancialYear(target, true, unjournaledStock);
        if (lines.empty()) lines.push_back(this->prompt.LastMessage());
        CheckStep("next financial year");
        return lines;
    }

    // Select Company: the journey's company and the year named `year`
    // ("2008-2009") clicked in the chooser, then Select.
    void OpenYear(const QString& year) {
        ModalSteps steps;
        steps.On("frmCompany", [&](QDialog& chooser) {
            this->ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), QString::fromStdString(this->companyName_));
            QCoreApplication::processEvents();
            this->ClickEntry(*Child<QListWidget>(chooser, "lvwFY"), year);
            Click(chooser, "cmdSelect");
        });
        Menu("mnu_selectcompany");
        QCoreApplication::processEvents();
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << this->prompt.LastMessage();
        ASSERT_TRUE(Current().window->CompanyOpen()) << this->prompt.LastMessage();
        CheckStep("the year " + year.toStdString());
    }

    // A figure compared in paise, and logged with what it was compared with.
    void FigureInPaise(std::vector<std::string>& log, const std::string& what, YearBooks::Paise expected,
                       double shown) {
        const bool held = YearBooks::ToPaise(shown) == expected;
        log.push_back(what + ": " + Amount(YearBooks::ToRupees(expected)) +
                      (held ? " held" : " but shown " + Amount(shown)));
        EXPECT_TRUE(held) << what << ": expected " << Amount(YearBooks::ToRupees(expected)) << ", shown "
                          << Amount(shown);
    }

    // The trial balance printed under `stem` opens on `openings` (debit
    // positive) and on no other account, its opening sides totalling as
    // they do; what was compared is printed under `title`.
    TrialBalanceFigures ExpectOpenings(const std::map<std::string, YearBooks::Paise>& openings,
                                       const std::string& stem, const std::string& title) {
        const TrialBalanceFigures tb = ReadTrialBalance(stem);
        std::vector<std::string> log;
        YearBooks::Paise debit = 0, credit = 0;
        for (const auto& [account, expected] : openings) {
            const TrialBalanceRow* row = tb.Row(account);
            FigureInPaise(log, account + " opening", expected, row ? row->Opening() : 0);
            (expected > 0 ? debit : credit) += expected > 0 ? expected : -expected;
        }
        for (const TrialBalanceRow& row : tb.rows)
            if (!openings.count(row.code)) FigureInPaise(log, row.code + " opening", 0, row.Opening());
        FigureInPaise(log, "opening debit", debit, tb.total.openingDr);
        FigureInPaise(log, "opening credit", credit, tb.total.openingCr);
        Print(title, log);
        if (this->HasFailure()) std::cout << tb.file << "\n";
        return tb;
    }

    // Prints a report's compared figures under its name, so the log shows
    // what held.
    static void Print(const std::string& report, const std::vector<std::string>& lines) {
        std::cout << "[" << report << "]\n";
        for (const std::string& l : lines) std::cout << "  " << l << "\n";
        std::cout.flush();
    }
    static std::string Amount(double value) { return FormatNumber(value, "0.00"); }


protected:
    // Exit where the screen has one, else the frame's own close; the screen
    // and its frame must leave the window, whatever other screens stay open.
    void CloseScreen(QWidget& screen) {
        QPointer<QWidget> alive(&screen);
        QPointer<QMdiSubWindow> frame(qobject_cast<QMdiSubWindow*>(screen.parentWidget()));
        if (auto* exit = screen.findChild<QAbstractButton*>("cmdClose")) exit->click();
        else if (frame) frame->close();
        else screen.close();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(alive && alive->isVisible()) << "the report screen stayed after closing it";
        EXPECT_FALSE(frame && Current().window->MdiArea()->subWindowList().contains(frame))
            << "a frame stayed after closing a report";
    }

    std::string FreshFile(const std::string& stem, const char* extension) {
        const std::string path = (this->folder.Path() / (stem + extension)).string();
        std::filesystem::remove(path);  // an earlier round's copy must not stand in for this one
        return path;
    }

    // A report of the ledger screen opened by `item` to a CSV file: the
    // accounts chosen by `choose`, the report's button (Trial Bal. or
    // Ledger), the file type, File and the name; Exit closes the screen.
    ReportFile LedgerScreenFile(const char* item, const std::function<void(QWidget&)>& choose,
                                const std::string& stem) {
        ReportFile out;
        this->prompt.Clear();
        Menu(item);
        QWidget* screen = Screen("Ledger");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return out;
        choose(*screen);
        Click(*screen, "cmdledger");
        ChooseHolding(*Child<QComboBox>(*screen, "cmbtofile"), "Comma Separated Value");
        out.path = FreshFile(stem, ".csv");
        this->prompt.QueueFile(out.path);
        Click(*screen, "cmdtofile");
        out.file = WrittenFile(out.path);
        out.messages = this->Shown();
        EXPECT_FALSE(out.file.empty()) << item << " wrote nothing to " << out.path << "; " << this->prompt.LastMessage();
        CloseScreen(*screen);
        CheckStep(stem);
        return out;
    }

    // A report of the criteria screen opened by `item`: the tree's node
    // reading `node` clicked, the criteria set by `criteria`, the file type
    // CSV, File and the name; Exit closes the screen.
    ReportFile CriteriaScreenFile(const char* item, const QString& node, const std::function<void(QWidget&)>& criteria,
                                  const std::string& stem) {
        ReportFile out;
        this->prompt.Clear();
        Menu(item);
        QWidget* screen = Screen("frmRptCrit");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return out;
        auto* tree = Child<QTreeWidget>(*screen, "trvReports");
        // A report may also be asked for by its key ("R0266").
        auto found = tree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.empty() && node.size() == 5 && node.startsWith('R'))
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->data(0, Qt::UserRole + 1).toString() == node) found = {*it};
        EXPECT_FALSE(found.empty()) << node.toStdString() << " is not in the tree of " << item;
        if (found.empty()) {
            CloseScreen(*screen);
            return out;
        }
        // A family may be named as its one report is: the report is the
        // node without children.
        QTreeWidgetItem* report = found.front();
        for (QTreeWidgetItem* item : found) {
            if (item->childCount() == 0) {
                report = item;
                break;
            }
        }
        tree->scrollToItem(report);
        tree->expandItem(report->parent() ? report->parent() : report);
        QCoreApplication::processEvents();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(report).center());
        QCoreApplication::processEvents();
        if (criteria) criteria(*screen);
        ChooseHolding(*Child<QComboBox>(*screen, "cmbtofile"), "4 - CSV");
        out.path = FreshFile(stem, ".csv");
        this->prompt.QueueFile(out.path);
        Click(*screen, "cmdtofile");
        out.file = WrittenFile(out.path);
        out.messages = this->Shown();
        EXPECT_FALSE(out.file.empty()) << node.toStdString() << " wrote nothing to " << out.path << "; "
                                       << this->prompt.LastMessage();
        CloseScreen(*screen);
        CheckStep(stem);
        return out;
    }

    // The "Date" frame: All, or From with its two dates.
    static void SetPeriod(QWidget& s, const Period& period) {
        if (!period.from && !period.to) {
            Child<QRadioButton>(s, "optDate(0)")->click();
            return;
        }
        Child<QRadioButton>(s, "optDate(2)")->click();
        if (period.from) SetDate(s, "txtFromDate", *period.from);
        if (period.to) SetDate(s, "txtToDate", *period.to);
    }

    std::vector<std::string> nextYearDatabases_;
};

}  // namespace veltrano::test
