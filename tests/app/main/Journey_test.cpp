// Whole-program journeys on both engines, as a new user makes them: the
// first run (set-up, ADMIN's login, the chooser's New and the wizard to the
// open company), the day's work, the reports over it, a backup and a reopen,
// and the wizard cancelled at each step.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>

#include <QTableWidget>
#include <QToolTip>
#include <QTreeWidget>

#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/JournalRules.h"
#include "app/accounts/VoucherGrid.h"
#include "app/core/ScreenRights.h"
#include "app/stock/BreakLotRules.h"
#include "app/stock/LotRules.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "backup/BackupRegister.h"
#include "backup/BackupRun.h"
#include "backup/ProgramRunner.h"
#include "business/security/AdministratorRights.h"
#include "common/Password.h"
#include "data/system/ServerAdministration.h"
#include "data/core/daCommon.h"
#include "data/schema/Schema.h"
#include "data/system/ServerLogin.h"
#include "common/Numbers.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/ServerPasswordFile.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProtectedDatabase.h"
#include "security/frmSecurityManager.h"
#include "tests/support/BoxesOnTheScreen.h"
#include "tests/support/TestHelpers.h"
#include "tests/app/main/JourneyFixture.h"
#include "wizard/frmParameter.h"
#include "app/yearend/frmNextFY.h"
#include "data/schema/SchemaUpgrade.h"
#include "tests/support/PdfText.h"
#include "wizard/OpeningStockRules.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

class ProgramJourneyTest : public JourneyTest {
protected:
    // --- the day's work, dated 10/04/2007 ---

    // The tree key of the sub-category holding `account` ("CT-1,CA,BK").
    std::string NodeKeyOf(const std::string& account) {
        const auto rows = Rows("SELECT c.\"Crdr\", c.\"Categorycode\", c.\"Subcategorycode\" FROM \"AccountMaster\" a "
                               "JOIN \"CategoryMaster\" c ON c.\"Categorycode\" = a.\"Categorycode\" AND "
                               "c.\"Subcategorycode\" = a.\"Subcategorycode\" WHERE a.\"Accountcode\" = ?",
                               {Value(account)});
        if (rows.size() != 1) return {};
        std::string key = rows.front();
        std::replace(key.begin(), key.end(), '|', ',');
        return "CT" + key;
    }

    // The ledger account screen: a second bank account with its opening
    // balance in the bank's sub-category, and the capital raised by as much
    // so that the openings still tally; Cancel closes the screen.
    void LedgerAccounts() {
        Menu("mnu_account");
        QWidget* screen = Screen("zraccountmaster");
        ASSERT_NE(screen, nullptr);
        auto* tree = screen->findChild<CategoryTreeView*>();
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(tree->ClickKey(NodeKeyOf("BK1"))) << NodeKeyOf("BK1");
        Click(*screen, "cmdNew");
        EXPECT_EQ(Child(*screen, "txtCode")->text(), "BK2");
        TypeAndLeave(*screen, "txtAccountTitle", "City Bank");
        TypeAndLeave(*screen, "txtopeningbalance", "20000");
        Choose(*Child<QComboBox>(*screen, "cmbCrDr"), "Dr");
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "Account Number Is : BK2");

        Click(*screen, "cmdModify");
        ASSERT_TRUE(tree->ClickKey(NodeKeyOf("CP1"))) << NodeKeyOf("CP1");
        TypeAndLeave(*screen, "txtCode", "CP1");
        EXPECT_EQ(Child(*screen, "txtAccountTitle")->text(), "Owner`s Capital");
        TypeAndLeave(*screen, "txtopeningbalance", "170000");
        Choose(*Child<QComboBox>(*screen, "cmbCrDr"), "Cr");
        Click(*screen, "cmdOK");
        // Just saved, nothing is left to lose: Cancel closes the screen
        // without asking, though it is still in Modify.
        prompt.Clear();
        Click(*screen, "cmdCancel");
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->MdiArea()->subWindowList().size(), 0) << "a frame stayed after Cancel";
        EXPECT_EQ(Rows("SELECT \"Accountcode\", \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\" WHERE "
                       "\"Accountcode\" IN ('BK2', 'CP1') ORDER BY 1"),
                  (std::vector<std::string>{"BK2|20000|False", "CP1|170000|True"}));
    }

    // A cash receipt of 2,000.00 from the customer, on account, numbered
    // `number` (the series' first unless told).
    void CashReceipt(const std::string& number = "C4/001") {
        Menu("mnuTCBReceipt");
        QWidget* screen = Screen("zrcashbank");
        ASSERT_NE(screen, nullptr);
        Click(*screen, "cmdNew");
        SetDate(*screen, "TxtDate", QDate(2007, 4, 10));
        TypeAndLeave(*screen, "txtaccount", "CA1");
        EXPECT_EQ(Child(*screen, "txtvoucherno")->text().toStdString(), number);
        TypeAndLeave(*screen, "txtAmount", "2000");
        auto& grid = *Child<GridView>(*screen, "sscashbank");
        TypeInCell(grid, vcol::kAccount, 1, "SD1");
        TypeInCell(grid, vcol::kAmount, 1, "2000");
        EXPECT_EQ(grid.Model().Text(vcol::kName, 1), "Sharma Stores");
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : " + number);
        CancelAsked(*screen);
    }

    // A journal of 1,000.00: goods bought on the supplier's account.
    void Journal() {
        Menu("mnu_journal");
        QWidget* screen = Screen("frmJournal");
        ASSERT_NE(screen, nullptr);
        Click(*screen, "cmdNew");
        SetDate(*screen, "TxtDate", QDate(2007, 4, 10));
        EXPECT_EQ(Child(*screen, "txtvoucherno")->text(), "J4/001");
        auto& grid = *Child<GridView>(*screen, "ssjournal");
        int row = 1;
        for (const auto& [account, side] : {std::pair{"PU1", "Dr"}, std::pair{"SC1", "Cr"}}) {
            TypeInCell(grid, jcol::kAccount, row, account);
            TypeInCell(grid, jcol::kAmount, row, "1000");
            TypeInCell(grid, jcol::kCrDr, row, side);  // a list cell: its keys pick the side
            ++row;
        }
        EXPECT_EQ(Child(*screen, "txtdrtotal")->text(), "1000.00");
        EXPECT_EQ(Child(*screen, "TxtCrTotal")->text(), "1000.00");
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : J4/001");
        CancelAsked(*screen);
    }

    // The customer's challan cum invoice for 40 bolts at 150.00, the item
    // picked through the lookup of the item cell and drawn from the godown;
    // saved with Save & Print and Preview on, so it shows in the viewer,
    // whose Export writes the PDF that is read back. Without `preview` the
    // Save & Print goes to the printer, which the machine may not have.
    void SalesInvoice(ModalSteps& steps, bool preview = true) {
        Menu("mnuTSChallan_cum_Invoice");
        QWidget* screen = Screen("frmStockOutward");
        ASSERT_NE(screen, nullptr);
        StartDespatchToBuyer(*screen, "10/04/2007");
        TypeAndLeave(*screen, "txtaccount", "SD1");
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        InsertFirstItem(items, steps, "BOLT10");
        EXPECT_EQ(items.Model().Text(socol::kItemCode, 1), "BOLT10");
        TypeInCell(items, socol::kQty, 1, "40");
        TypeInCell(items, socol::kRate, 1, "150");
        const QModelIndex stockCell = items.IndexOf(socol::kStock, 1);
        items.scrollTo(stockCell);
        QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, items.visualRect(stockCell).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not allocated";

        // The tax head of the charges, picked through its lookup.
        ClickTab(*screen, "tabSD", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
        QPushButton* taxLookup = screen->findChild<QPushButton*>("cmdlkupcode(2)");
        ASSERT_NE(taxLookup, nullptr);
        const std::size_t seenBefore = steps.Seen().size();
        taxLookup->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen().size(), seenBefore + 1) << "the tax head lookup did not open";

        // Save & Print with Preview: the invoice goes to the viewer.
        for (const char* name : {"ssrSaveAndPrint", "ssrPreview"}) {
            auto* toggle = window->findChild<QAbstractButton*>(name);
            ASSERT_NE(toggle, nullptr) << name;
            const bool on = preview || std::string_view(name) == "ssrSaveAndPrint";
            if (toggle->isChecked() != on) toggle->click();
        }
        invoicePdf_ = (folder.Path() / "invoice.pdf").string();
        steps.On("QFileDialog", [this](QDialog& dialog) { SaveAsPdf(dialog, invoicePdf_); });
        steps.On("", [this](QDialog& dialog) { SaveAsPdf(dialog, invoicePdf_); });
        // The stationery is listed even when there is one layout: Enter on
        // the grid takes it.
        steps.On("frmStationeryLookup", [](QDialog& lookup) {
            QTest::keyClick(lookup.findChild<QTableWidget*>("ssExtLookup"), Qt::Key_Return);
        });
        // The customer's default tax type is not the exempt head's: the
        // screen asks whether to go on, and is told Yes.
        prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdOK");
        salesMessage_ = prompt.LastMessage();
        QWidget* viewer = ShownViewer();
        ASSERT_NE(viewer, nullptr) << "the invoice was not shown; " << salesMessage_;
        Click(*viewer, "cmdExport");
        invoiceText_ = PdfText(invoicePdf_);
        viewer->close();
        for (const char* name : {"ssrSaveAndPrint", "ssrPreview"}) {
            auto* toggle = window->findChild<QAbstractButton*>(name);
            if (toggle->isChecked()) toggle->click();
        }
        CancelAsked(*screen);
    }

    void DaysWork() {
        ModalSteps steps;
        LedgerAccounts();
        CheckStep("ledger accounts");
        CashReceipt();
        CheckStep("cash receipt");
        Journal();
        CheckStep("journal");
        PurchaseBill(steps);
        CheckStep("purchase bill");
        SalesInvoice(steps);
        CheckStep("sales invoice");
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    }

    // --- the reports ---

    // A report of the ledger screen opened by `item` to PDF: the accounts
    // chosen by `choose`, Prepare, the file type PDF and File, the file name
    // answered by the script; Exit closes the screen and its frame.
    // `onScreen`: shown in the report viewer and written by its Export.
    std::string LedgerScreenPdf(const char* item, const std::function<void(QWidget&)>& choose, const char* stem,
                                bool onScreen = false) {
        Menu(item);
        QWidget* screen = Screen("Ledger");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return {};
        choose(*screen);
        Click(*screen, "cmdledger");
        const std::string pdf = (folder.Path() / (std::string(stem) + ".pdf")).string();
        std::filesystem::remove(pdf);  // the first round's copy must not stand in for this one
        if (onScreen) {
            Click(*screen, "cmdonscreen");
            QWidget* viewer = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == "ReportViewer" && w->isVisible()) viewer = w;
            }
            if (!viewer) viewer = window->findChild<QWidget*>("ReportViewer");
            EXPECT_NE(viewer, nullptr) << "the ledger was not shown; " << prompt.LastMessage();
            if (viewer) {
                ModalSteps steps;
                steps.On("QFileDialog", [&pdf](QDialog& dialog) { SaveAsPdf(dialog, pdf); });
                Click(*viewer, "cmdExport");
                EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
                viewer->close();
            }
        } else {
            ChooseHolding(*Child<QComboBox>(*screen, "cmbtofile"), "Portable Document Format");
            prompt.QueueFile(pdf);
            Click(*screen, "cmdtofile");
        }
        const std::string text = PdfText(pdf);
        Click(*screen, "cmdClose");
        QCoreApplication::processEvents();
        EXPECT_EQ(window->MdiArea()->subWindowList().size(), 0) << "a frame stayed after Exit of " << item;
        return text;
    }

    std::string TrialBalancePdf() {
        return LedgerScreenPdf("mnuRTrialBalance", [](QWidget& s) { Click(s, "cmdSelectAll"); }, "trial-balance");
    }

    // The customer's ledger: its account picked by title.
    std::string CustomerLedgerPdf(bool onScreen = false) {
        return LedgerScreenPdf("mnu_ledger", [](QWidget& s) {
            // Assets, then Sundry Debtors, moved across; then the account.
            PickAll(s, "lstcategory(0)", "Assets", "cmdright(0)");
            PickAll(s, "lstsubcategory(0)", "Sundry Debtors", "cmdright(1)");
            Click(s, "cmdAccounts");
            Type(s, "txtCriteria", "Sharma");
            Click(s, "cmdSelect");
            Click(s, "cmdright(2)");
            Click(s, "cmdCloseAccounts");
        }, onScreen ? "customer-ledger-shown" : "customer-ledger", onScreen);
    }

    // The report criteria screen of the stock reports on the stock
    // statement (quantities), its node clicked; null when it cannot be.
    QWidget* StockStatementScreen() {
        Menu("mnuRSStk");
        QWidget* screen = Screen("frmRptCrit");
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        auto* tree = Child<QTreeWidget>(*screen, "trvReports");
        const auto found = tree->findItems("Stock Statement (Qty Only)", Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1);
        if (found.size() != 1) return nullptr;
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        QCoreApplication::processEvents();
        return screen;
    }

    // The stock statement (quantities) of the report criteria screen.
    std::string StockStatementPdf() {
        QWidget* screen = StockStatementScreen();
        if (!screen) return {};
        // The criteria screen's file types hold no PDF: the statement goes to
        // the window, whose Export writes it.
        const std::string pdf = (folder.Path() / "stock-statement.pdf").string();
        std::filesystem::remove(pdf);  // the first round's copy must not stand in for this one
        Click(*screen, "cmdonscreen");
        QWidget* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "ReportViewer" && w->isVisible()) viewer = w;
        }
        if (!viewer) viewer = window->findChild<QWidget*>("ReportViewer");
        EXPECT_NE(viewer, nullptr) << "the stock statement was not shown; " << prompt.LastMessage();
        if (!viewer) return {};
        {
            ModalSteps steps;
            steps.On("QFileDialog", [&pdf](QDialog& dialog) { SaveAsPdf(dialog, pdf); });
            Click(*viewer, "cmdExport");
            EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        }
        const std::string text = PdfText(pdf);
        viewer->close();
        Click(*screen, "cmdClose");
        QCoreApplication::processEvents();
        EXPECT_EQ(window->MdiArea()->subWindowList().size(), 0) << "a frame stayed after Exit of the stock reports";
        return text;
    }

    struct ReportTexts {
        std::string trialBalance, ledger, ledgerShown, stock;
    };
    ReportTexts Reports() {
        ReportTexts texts;
        texts.trialBalance = TrialBalancePdf();
        CheckStep("trial balance");
        texts.ledger = CustomerLedgerPdf();
        CheckStep("customer's ledger");
        texts.ledgerShown = CustomerLedgerPdf(true);
        CheckStep("customer's ledger on screen");
        texts.stock = StockStatementPdf();
        CheckStep("stock statement");
        return texts;
    }

    // What the reports must show, from the documents the test entered: the
    // openings, the receipt, the journal, the bill and the invoice, as signed
    // amounts (debit positive) by account.
    void CheckFigures(const ReportTexts& texts) {
        const std::vector<std::pair<const char*, double>> postings{
            {"CP1", -170000}, {"CA1", 50000}, {"BK1", 100000}, {"BK2", 20000},  // openings
            {"CA1", 2000},    {"SD1", -2000},                                     // the cash receipt
            {"PU1", 1000},    {"SC1", -1000},                                     // the journal
            {"PU1", 4000},    {"SC1", -4000},                                     // the purchase bill
            {"SD1", 6000},    {"SA1", -6000}};                                    // the sales invoice
        std::map<std::string, double> closing;
        for (const auto& [account, amount] : postings) closing[account] += amount;
        double debits = 0, credits = 0;
        for (const auto& [account, amount] : closing) (amount > 0 ? debits : credits) += std::fabs(amount);
        ASSERT_EQ(debits, credits);
        EXPECT_GE(Mentions(texts.trialBalance, debits), 2) << "the trial balance's totals are not "
                                                           << Amount(debits) << " on each side:\n"
                                                           << texts.trialBalance;
        // The customer's ledger closes on the invoice less the receipt.
        EXPECT_EQ(closing["SD1"], 6000 - 2000);
        EXPECT_GE(Mentions(texts.ledger, closing["SD1"]), 1) << "the ledger does not close on "
                                                             << Amount(closing["SD1"]) << ":\n"
                                                             << texts.ledger;
        EXPECT_NE(texts.ledger.find("Sharma Stores"), std::string::npos) << texts.ledger;
        // The viewer lays a report out as it is read; its export is the whole of it.
        EXPECT_EQ(texts.ledgerShown, texts.ledger);
        // Bought 100, sold 40.
        EXPECT_NE(texts.stock.find("BOLT10"), std::string::npos) << texts.stock;
        EXPECT_NE(texts.stock.find(" 60"), std::string::npos) << "60 bolts are not in stock:\n" << texts.stock;
    }

    static std::string Amount(double amount) { return FormatNumber(amount, "#,##0.00"); }
    // How often `amount` stands in `text`, with or without thousands separators.
    static int Mentions(const std::string& text, double amount) {
        int count = 0;
        for (const std::string& form : {FormatNumber(amount, "#,##0.00"), FormatNumber(amount, "0.00")}) {
            for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1)) {
                const bool digitBefore = at > 0 && (std::isdigit(static_cast<unsigned char>(text[at - 1])) ||
                                                    text[at - 1] == ',');
                if (!digitBefore) ++count;
            }
            if (count > 0) break;
        }
        return count;
    }

    // --- backup and reopen ---

    // The backup program's run over the open company-year, to a local folder,
    // with its own connection to the system database, while the company is
    // open in the program.
    void BackUp() {
        backupSystem_ = std::make_unique<Connection>(SystemDatabaseConnectionString(g.gVossysPath));
        OpenProtected(*backupSystem_, SystemDatabasePassword());
        backupRegister_ = std::make_unique<BackupRegister>(*backupSystem_, backupSystem_->ConnectionString(),
                                                           folder.Path() / "data");
        backupRegister_->EnsureSystemRow();
        const std::vector<DatabaseEntry> years = backupRegister_->ActiveCompanyYears();
        ASSERT_EQ(years.size(), 1u);
        backupEntry_ = years.front();
        const auto backups = folder.Path() / "backups";
        std::filesystem::create_directories(backups);
        backupRegister_->SaveTarget(backupEntry_, backups.string(), "");
        backupContext_.reg = backupRegister_.get();
        backupContext_.settings = backupRegister_->ReadSettings();
        backupContext_.logFile = folder.Path() / "QVBackupLog.txt";
        backupContext_.systemPassword = SystemDatabasePassword();
        backupContext_.tools.run = RunProgram;
        backupContext_.releaseSystem = [this] { backupSystem_->Close(); };
        backupContext_.reopenSystem = [this] { OpenProtected(*backupSystem_, SystemDatabasePassword()); };
        const BackupOutcome outcome = RunBackup(backupContext_, {backupEntry_}, BackupTarget::Local);
        ASSERT_TRUE(outcome.completed) << outcome.message;
        EXPECT_EQ(outcome.message, "Backup On Local Machine Complete");
        ASSERT_EQ(outcome.written.size(), 1u);
        backupFile_ = outcome.written.front();
    }

    // Puts the backup in the company's place, as the backup program's
    // Restore does once the program is closed.
    void Restore() {
        ASSERT_EQ(RestoreRefusal(backupContext_, backupEntry_, backupFile_), "");
        RestoreBackup(backupContext_, backupEntry_, backupFile_);
        backupSystem_->Close();
    }

    // A new start of the program over the same files: ADMIN logs in and
    // selects the company.
    void Reopen() {
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        steps.On("frmCompany", [](QDialog& chooser) {
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
            Click(chooser, "cmdSelect");
        });
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        ASSERT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
    }

    std::unique_ptr<Connection> backupSystem_;
    std::unique_ptr<BackupRegister> backupRegister_;
    BackupContext backupContext_;
    DatabaseEntry backupEntry_;
    std::filesystem::path backupFile_;

    std::string salesMessage_;
    std::string invoicePdf_;
    std::string invoiceText_;

    // The system database's register of companies, years and company-years.
    std::vector<std::string> RegisterRows() {
        std::vector<std::string> rows;
        for (const char* sql : {"SELECT \"CompanyId\", \"CompanyName\" FROM \"MstComp\" ORDER BY 1",
                                "SELECT \"FYId\", \"FYName\" FROM \"MstFY\" ORDER BY 1",
                                "SELECT \"Comp2FYId\", \"ConnectionString\" FROM \"Comp2FY\" ORDER BY 1"}) {
            for (Recordset r = g.gSystemDb->Query(sql, {}); !r.Eof(); r.MoveNext()) {
                rows.push_back(r.Field(0).AsText() + "|" + r.Field(1).AsText());
            }
        }
        return rows;
    }

    // Whether anything of the company's database is left: a file in the
    // companies' folder, or the database on the server.
    bool CompanyDatabaseLeft() {
        if (GetParam() == DbKind::File) {
            std::error_code ec;
            const auto companies = folder.Path() / "companies";
            return std::filesystem::exists(companies, ec) && !std::filesystem::is_empty(companies, ec);
        }
        Connection admin(SharedPgCluster().ConnectionString("postgres"));
        admin.Open();
        return !admin.Query("SELECT 1 FROM pg_database WHERE datname = ?", {Value(Alias() + "0708")}).Eof();
    }

    // The first run, then ADMIN makes a second company and, in the security
    // manager, a clerk in a group admitted to the first company's year alone;
    // the clerk's login then offers that one company, which opens.
    void ClerkAdmittedToOneCompany() {
        FirstRun();
        if (HasFatalFailure()) return;
        const std::string firstYear = g.gComp2FYId;
        const std::string firstCompany = OpenCompanyId();
        ASSERT_FALSE(firstCompany.empty());
        Menu("mnu_closecompany");
        {
            SCOPED_TRACE("the second company");
            companyName_ = "Second Traders";
            UseAlias("JB" + Alias().substr(2));
            ModalSteps steps;
            WizardSteps(steps);
            steps.On("frmCompany", [](QDialog& chooser) {
                Click(chooser, "cmdNew");
                Click(chooser, "cmdClose");
            });
            Menu("mnu_selectcompany");
            EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        }
        {
            SCOPED_TRACE("the security manager");
            AdmitClerk({"clerk", "Counter Clerk", "Clerk-pw1", "Counter", firstCompany, firstYear, {3}});  // Inquiry
        }
        CloseProgram();

        ModalSteps steps;
        LogInAs(steps, "CLERK", "Clerk-pw1");
        std::vector<std::string> offered;
        std::vector<std::string> years;
        steps.On("frmCompany", [&](QDialog& chooser) {
            auto* companies = Child<QListWidget>(chooser, "lvwCompany");
            for (int i = 0; i < companies->count(); ++i) offered.push_back(companies->item(i)->text().toStdString());
            auto* fy = Child<QListWidget>(chooser, "lvwFY");
            for (int i = 0; i < fy->count(); ++i) years.push_back(fy->item(i)->text().toStdString());
            if (!offered.empty()) ClickEntry(*companies, kCompanyName);
            Click(chooser, offered.empty() ? "cmdClose" : "cmdSelect");
        });
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(offered, std::vector<std::string>{kCompanyName}) << "the second company is not his";
        EXPECT_EQ(years.size(), 1u);
        ASSERT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
        EXPECT_EQ(g.gComp2FYId, firstYear);
        CheckStep("the clerk's company");
    }

    // The wizard for a partnership with capital 9,00,000 shared 40/35/25 %,
    // three current accounts at `current` each, cash 10,000 and the bank at
    // `bank`: each account as it opens, and the trial balance tallied at
    // `side` on each side.
    void PartnershipOpens(const char* current, const char* bank, double side) {
        FirstRun([&](ModalSteps& steps) {
            steps.On("frmParameter", [this](QDialog& step) { SettingsStep(step, "Partnership"); });
            steps.On("frmAccounts", [&](QDialog& step) {
                TypeAndLeave(step, "TxtBalance", "900000");
                auto& partners = *Child<GridView>(step, "ssPartner");
                auto& currents = *Child<GridView>(step, "ssCurrent");
                int row = 1;
                for (const auto& [name, share] : {std::pair{"Anil", "40"}, {"Bina", "35"}, {"Chetan", "25"}}) {
                    TypeInCell(partners, 2, row, name);
                    TypeInCell(partners, 3, row, share);
                    // Tab on to the amount, which the share proposes.
                    QTest::keyClick(&partners, Qt::Key_Tab);
                    QCoreApplication::processEvents();
                    TypeInCell(currents, 2, row, QString(name) + " Current");
                    TypeInCell(currents, 3, row, current);
                    ++row;
                }
                Click(step, "cmdOK");
            });
            steps.On("frmAssets", [&](QDialog& step) {
                TypeAndLeave(step, "TxtCash", "10000");
                auto& banks = *Child<GridView>(step, "ssBank");
                int col = 2;
                for (const char* cell : {"State Bank", "MG Road", "0012345", "", "Pune", "Maharashtra", bank}) {
                    if (*cell) TypeInCell(banks, col, 1, cell);
                    ++col;
                }
                Click(step, "cmdOK");
            });
        });
        if (HasFatalFailure()) return;
        // A nil opening stands on no side.
        const std::string each = std::string(current) + (std::string(current) == "0" ? "|False" : "|True");
        EXPECT_EQ(Rows("SELECT \"Accounttitle\", \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\" WHERE "
                       "\"Subcategorycode\" IN ('CP', 'CU') ORDER BY \"Accountcode\""),
                  (std::vector<std::string>{"Partner`s Capital|0|False", "Anil|360000|True", "Bina|315000|True",
                                            "Chetan|225000|True", "Anil Current|" + each, "Bina Current|" + each,
                                            "Chetan Current|" + each}));
        const std::string text = TrialBalancePdf();
        EXPECT_EQ(text.find("Difference in Opening Balances"), std::string::npos) << text;
        EXPECT_GE(Mentions(text, side), 2) << "the opening sides do not agree at " << side << ":\n" << text;
    }

};

TEST_P(ProgramJourneyTest, AdminMakesACompanyThatOpensWithEveryScreenEnabled) {
    FirstRun();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(window->windowTitle().endsWith(QString("[") + kCompanyName + "]"))
        << window->windowTitle().toStdString();
    EXPECT_EQ(Rows("SELECT \"Accountcode\", \"Accounttitle\" FROM \"AccountMaster\" WHERE \"Accountcode\" IN "
                   "('BK1', 'SC1', 'SD1') ORDER BY 1"),
              (std::vector<std::string>{"BK1|State Bank", "SC1|Kumar Steel", "SD1|Sharma Stores"}));
    EXPECT_FALSE(Rows("SELECT \"ItemCode\" FROM \"ItemMaster\"").empty());

    // ADMIN made the company: the chart of accounts is his without a visit
    // to the security manager.
    Menu("mnu_chartofaccount");
    QWidget* chart = Screen("zrCategory");
    ASSERT_NE(chart, nullptr);
    for (const char* button : {"cmdNew", "cmdModify", "cmdDelete", "cmdInquiry"}) {
        EXPECT_TRUE(Child<QPushButton>(*chart, button)->isEnabled()) << button;
    }
    CheckStep("chart of accounts");
}

// The wizard's party step as a person goes through it: the account ticked
// and its opening balance typed on the Address tab, a bill typed into the
// bill panel, then another tab brought to the front and filled before Add
// Party. Each party keeps its account, its opening balance and its bill.
TEST_P(ProgramJourneyTest, TheWizardsPartiesKeepTheirAccountsWhicheverTabIsInFront) {
    FirstRun([this](ModalSteps& steps) {
        steps.On("frmPartyMaster", [this](QDialog& step) {
            const auto party = [&](const char* kind, const char* name, const std::vector<QString>& bill,
                                   const QString& tab, const char* field, const QString& text) {
                // The step keeps the tab the last party was left on.
                ClickTab(step, "ssCustInfo", "&1 Address");
                Choose(*Child<QComboBox>(step, "cmbPartyType"), kind);
                TypeAndLeave(step, "txtPartyName", name);
                if (QString(kind) == "Buyer") Choose(*Child<QComboBox>(step, "cmbRegion"), "Others");
                Press(step, "chkAddAccount");
                TypeAndLeave(step, "txtopeningbalance", "25000");
                Press(step, "cmdOpnInvoices");
                auto& bills = *Child<GridView>(step, "ssPartyMaster");
                for (int col = 1; col <= static_cast<int>(bill.size()); ++col) TypeInCell(bills, col, 1, bill[col - 1]);
                ClickTab(step, "ssCustInfo", tab);
                TypeAndLeave(step, field, text);
                Press(step, "cmdSave");
                partyMessages_.push_back(prompt.LastMessage());
            };
            party("Supplier", "Kumar Steel", {"K/101", "15/02/2007", "PU1", "15000", "2000"}, "&3 Contacts",
                  "txttelephone", "020-2555");
            party("Buyer", "Sharma Stores", {"S/55", "10/03/2007", "SA1", "30000", "5000"}, "&5 Sales Tax",
                  "txtVATTIN", "27123");
            Choose(*Child<QComboBox>(step, "cmbPartyType"), "Godown");
            TypeAndLeave(step, "txtPartyName", "Main Godown");
            Press(step, "cmdSave");
            partyMessages_.push_back(prompt.LastMessage());
            Press(step, "cmdNext");
        });
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"PartyName\", \"AccountCode\", TRIM(\"Telephone\"), TRIM(\"VATTIN\") "
                   "FROM \"PartyMaster\" ORDER BY 1"),
              (std::vector<std::string>{"BY0001|Sharma Stores|SD1||27123", "GD0001|Main Godown|||",
                                        "SP0001|Kumar Steel|SC1|020-2555|"}));
    EXPECT_EQ(Rows("SELECT \"Accountcode\", \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\" WHERE "
                   "\"Accountcode\" IN ('SC1', 'SD1') ORDER BY 1"),
              (std::vector<std::string>{"SC1|25000|True", "SD1|25000|False"}));
    EXPECT_EQ(Rows("SELECT \"InvoiceNo\", \"PartyCode\", \"Total\", \"AmountReceived\", \"SalesAccount\" "
                   "FROM \"InvoiceHeader\""),
              (std::vector<std::string>{"S/55|SD1|30000|5000|SA1"}));
    EXPECT_EQ(Rows("SELECT \"InvoiceNo\", \"PartyCode\", \"Total\", \"AmountPaid\", \"PurchaseAccount\" "
                   "FROM \"PurchaseHeader\""),
              (std::vector<std::string>{"K/101|SC1|15000|2000|PU1"}));
    CheckStep("parties through their tabs");
}

// Openings that do not tally, the capital typed 25,000.00 short of the cash
// and the bank: Finish names the difference and holds; staying keeps the
// step open, ending leaves no company behind.
TEST_P(ProgramJourneyTest, OpeningsThatDoNotTallyHoldFinishWithTheirDifference) {
    UseAlias(CaseAlias());
    ModalSteps steps;
    LogInAs(steps, "ADMIN", kAdminPassword);
    WizardSteps(steps);
    steps.On("frmAccounts", [](QDialog& step) {
        TypeAndLeave(step, "TxtBalance", "125000");
        Press(step, "cmdOK");
    });
    std::vector<std::string> asked;
    bool stayed = false;
    steps.On("frmOpeningStock", [&](QDialog& step) {
        prompt.Clear();
        prompt.QueueAnswer(Answer::No);
        Click(step, "cmdFinish");
        asked.push_back(prompt.LastMessage());
        stayed = step.isVisible();
        prompt.QueueAnswer(Answer::Yes);
        Click(step, "cmdFinish");
        asked.push_back(prompt.LastMessage());
    });
    steps.On("frmCompany", [&](QDialog& chooser) {
        const std::vector<std::string> registerBefore = RegisterRows();
        Click(chooser, "cmdNew");
        EXPECT_EQ(Child<QListWidget>(chooser, "lvwCompany")->count(), 0);
        EXPECT_EQ(RegisterRows(), registerBefore);
        EXPECT_FALSE(CompanyDatabaseLeft());
        Click(chooser, "cmdClose");
    });
    StartProgram(steps);
    const std::string question = std::string("Opening Balance Sheet does not tally.\nThe opening debit balances exceed "
                                             "the credit balances by 25,000.00.") + wizard::kUntalliedQuestion;
    EXPECT_EQ(asked, (std::vector<std::string>{question, question}));
    EXPECT_TRUE(stayed) << "No to the question left the step";
    EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
}

// A partnership of three: the capital typed above the shares proposes each
// partner's share, and the shares hold it, once. Current accounts open at
// what was typed, nil included, and the openings tally.
TEST_P(ProgramJourneyTest, APartnershipsCapitalIsItsPartnersSharesBookedOnce) {
    PartnershipOpens("10000", "920000", 930000);
}

TEST_P(ProgramJourneyTest, APartnersCurrentAccountMayOpenAtNil) { PartnershipOpens("0", "890000", 900000); }

// A voucher typed into its grid inside the main window, the way a user does:
// a click on the cell that is already current, then the keys at once.
TEST_P(ProgramJourneyTest, ACashReceiptIsTypedIntoItsGridInsideTheWindow) {
    FirstRun();
    if (HasFatalFailure()) return;
    CashReceipt();
    if (HasFatalFailure()) return;

    // The next receipt takes the series' next number, drawn inside its save.
    SCOPED_TRACE("the next receipt");
    Menu("mnuTCBReceipt");
    QWidget* screen = Screen("zrcashbank");
    ASSERT_NE(screen, nullptr);
    Click(*screen, "cmdNew");
    SetDate(*screen, "TxtDate", QDate(2007, 4, 11));
    TypeAndLeave(*screen, "txtaccount", "CA1");
    TypeAndLeave(*screen, "txtAmount", "500");
    auto& grid = *Child<GridView>(*screen, "sscashbank");
    TypeInCell(grid, vcol::kAccount, 1, "SD1");
    TypeInCell(grid, vcol::kAmount, 1, "500");
    Click(*screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : C4/002");
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    CancelAsked(*screen);
}

// The day's work through the screens of the assembled window: a second bank
// account with its opening balance, a cash receipt, a journal, the supplier's
// bill and the customer's challan cum invoice, printed to PDF.
TEST_P(ProgramJourneyTest, TheDaysWorkIsEnteredThroughTheScreensAndTheInvoicePrints) {
    FirstRun();
    if (HasFatalFailure()) return;
    DaysWork();
    // Saved with Save & Print: the invoice goes to the viewer in place of the
    // message naming it.
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"Total\" FROM \"InvoiceHeader\""), (std::vector<std::string>{"SD1|6000"}));
    // The printed invoice: the party, the item and the total.
    // The buyer's VAT TIN as the wizard took it, and the total in words.
    for (const char* text : {"Sharma Stores", "BOLT10", "6000.00", "27123", "SIX THOUSAND Only"}) {
        EXPECT_NE(invoiceText_.find(text), std::string::npos) << text << " is not on the invoice:\n" << invoiceText_;
    }

    // The buyer's account as the next invoice's lookup (Insert in the
    // account box) shows it: 40 x 150.00 invoiced less the 2000 received,
    // owed to the company, with its side as the forms show balances.
    Menu("mnuTSChallan_cum_Invoice");
    QWidget* screen = Screen("frmStockOutward");
    ASSERT_NE(screen, nullptr);
    Click(*screen, "cmdNew");
    ModalSteps steps;
    std::string shown;
    steps.On("frmExtLookup", [&shown](QDialog& lookup) {
        QAbstractItemModel* rows = lookup.findChild<QAbstractItemView*>("ssExtLookup")->model();
        for (int r = 0; r < rows->rowCount(); ++r) {
            if (rows->index(r, 0).data().toString() == "SD1") shown = rows->index(r, 2).data().toString().toStdString();
        }
        lookup.reject();
    });
    QLineEdit* account = Child(*screen, "txtaccount");
    account->setFocus();
    QTest::keyClick(account, Qt::Key_Insert);
    EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmExtLookup"});
    EXPECT_EQ(shown, FormatNumber(40 * 150 - 2000, "0.00") + " Dr");
    CancelAsked(*screen);
}

// Save & Print of the challan cum invoice with Preview off, on a machine
// without a printer: the invoice is saved and shown in the viewer, whose
// Export writes it, where the printer's absence used to be all the clerk saw.
TEST_P(ProgramJourneyTest, AnInvoicePrintedWithoutAPrinterIsShownInTheViewer) {
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "this machine has a printer";
    FirstRun();
    if (HasFatalFailure()) return;
    ModalSteps steps;
    PurchaseBill(steps);
    SalesInvoice(steps, false);
    if (HasFatalFailure()) return;
    EXPECT_NE(salesMessage_, "No printer is available.");
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"Total\" FROM \"InvoiceHeader\""), (std::vector<std::string>{"SD1|6000"}));
    for (const char* text : {"Sharma Stores", "BOLT10", "6000.00"}) {
        EXPECT_NE(invoiceText_.find(text), std::string::npos) << text << " is not on the invoice:\n" << invoiceText_;
    }
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
}

// The trial balance, the customer's ledger and the stock statement agree with
// the documents; a backup taken while the company is open, put back after the
// program closed, gives the same figures in the program started again.
TEST_P(ProgramJourneyTest, ReportsAgreeWithTheDocumentsAndSurviveABackupAndARestart) {
    FirstRun();
    if (HasFatalFailure()) return;
    DaysWork();
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("reports");
        CheckFigures(Reports());
    }
    BackUp();
    CheckStep("backup");
    if (HasFatalFailure()) return;
    CloseProgram();
    Restore();
    if (HasFatalFailure()) return;
    Reopen();
    if (HasFatalFailure()) return;
    CheckStep("reopen");
    SCOPED_TRACE("reports after the restart");
    CheckFigures(Reports());
}

// The Options of the item master, the party explorer, the sales invoice, a
// stock receipt and a despatch open the company settings on the panel of
// their own series, where ADMIN may save.
TEST_P(ProgramJourneyTest, EachScreensOptionsOpenTheCompanySettingsOnItsOwnPanel) {
    FirstRun();
    if (HasFatalFailure()) return;
    const std::function<void(QWidget&)> button = [](QWidget& screen) { Click(screen, "cmdOptions"); };
    const struct {
        const char* item;
        const char* screen;
        std::function<void(QWidget&)> press;
        int panel;
    } cases[] = {
        {"mnuMIMaster", "frmItemMaster", button, 12},
        {"mnuMParty", "frmParty",
         [](QWidget& screen) {
             auto* tree = Child<QTreeWidget>(screen, "tvw");
             const auto found = tree->findItems("Options", Qt::MatchExactly);
             ASSERT_EQ(found.size(), 1);
             emit tree->itemDoubleClicked(found.front(), 0);
         },
         13},
        {"mnuTSInvoice", "frmSales", button, 19},
        {"mnuTStkGRNFresh", "frmStockInward", button, 20},
        {"mnuTStkDC", "frmStockOutward", button, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ModalSteps steps;
        std::vector<int> shown;
        bool maySave = false;
        steps.On("Parameter", [&](QDialog& settings) {
            for (int i = 0; i < 32; ++i) {
                auto* panel = settings.findChild<QWidget*>(QString("picParPanel(%1)").arg(i));
                if (panel && panel->isVisibleTo(&settings)) shown.push_back(i);
            }
            maySave = Child<QPushButton>(settings, "cmdOK")->isEnabled();
            Click(settings, "cmdCancel");
        });
        Menu(c.item);
        QWidget* screen = Screen(c.screen);
        ASSERT_NE(screen, nullptr);
        c.press(*screen);
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"Parameter"});
        EXPECT_TRUE(steps.Unexpected().empty());
        EXPECT_EQ(shown, std::vector<int>{c.panel});
        EXPECT_TRUE(maySave);
        window->MdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        CheckStep(c.item);
    }
}

// The stock statement written by the criteria screen's File button in two
// of its export types: DIF, whose quantities are values, and character
// separated with the characters the clerk gives. A name typed without an
// extension gets the type's.
// Ten tins of paint received into the godown under lot P1, then a delivery
// challan for four of them: its stock button opens the lot dialog, which
// lists P1 with the ten it holds, and the four are drawn there; the save
// leaves the lot holding six.
TEST_P(ProgramJourneyTest, ALotReceivedIsIssuedThroughTheLotDialogAndKeepsWhatIsLeft) {
    FirstRun();
    if (HasFatalFailure()) return;
    ModalSteps steps;
    PaintReceipt(steps);
    if (HasFatalFailure()) return;
    Menu("mnuTStkDC");
    QWidget* screen = Screen("frmStockOutward");
    ASSERT_NE(screen, nullptr);
    StartDespatchToBuyer(*screen, "12/04/2007");
    ClickTab(*screen, "tabSD", "&2 Item");
    auto& items = *Child<GridView>(*screen, "ssStkDspth");
    TypeInCell(items, socol::kItemCode, 1, "PAINT1L");
    TypeInCell(items, socol::kQty, 1, "4");
    std::vector<std::string> listed;
    steps.On("frmLot", [&](QDialog& dialog) {
        auto& lots = *Child<GridView>(dialog, "ssLot");
        listed.push_back(lots.Model().Text(lotcol::kIssueLotNo, 1) + "|" + lots.Model().Text(lotcol::kBalance, 1));
        TypeInCell(lots, lotcol::kQty, 1, "4");
        Click(dialog, "cmdClose");
    });
    const QModelIndex stockCell = items.IndexOf(socol::kStock, 1);
    items.scrollTo(stockCell);
    QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, items.visualRect(stockCell).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(listed, (std::vector<std::string>{"P1|10.00"}));
    EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the lot was not drawn";
    Click(*screen, "cmdOK");
    const std::string message = prompt.LastMessage();
    CancelAsked(*screen);
    EXPECT_EQ(Rows("SELECT l.\"LotNo\", l.\"QtyLeft\" FROM \"StockItemLot\" l JOIN \"StockItem\" si"
                   " ON si.\"StockItemId\" = l.\"StockItemId\" WHERE si.\"ItemCode\" = 'PAINT1L'"),
              (std::vector<std::string>{"P1|6"}))
        << message;
    EXPECT_EQ(Rows("SELECT \"Quantity\" FROM \"StockOutItemLot\""), (std::vector<std::string>{"4"})) << message;
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

// The ten tins of lot P1 broken through Break Lot, opened from its menu
// item: the godown, the paint and its lot picked in their lookups, a new lot
// P2 typed with 2.345 tins, which its cell takes as 2.35. The stock viewer's
// lot-wise list then reads P1 with 7.65 and P2 with 2.35, the ten tins whole.
TEST_P(ProgramJourneyTest, ALotBrokenWithAQuantityOfThreeDecimalsKeepsItsLineWhole) {
    FirstRun();
    if (HasFatalFailure()) return;
    {
        ModalSteps receipt;
        PaintReceipt(receipt);
    }
    if (HasFatalFailure()) return;
    ASSERT_EQ(Current().window->MenuItem("mnuTStkBrkLot")->text(), "&Break Lot");
    ModalSteps steps;
    std::vector<std::string> shown;
    steps.On("frmBreakLot", [&](QDialog& screen) {
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Main Godown"); });
        Click(screen, "cmdGodown");
        steps.On("frmItemLkUp", [](QDialog& lookup) { PickInLookup(lookup, "PAINT1L"); });
        Click(screen, "cmdItem");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "P1"); });
        Click(screen, "cmdLot");
        auto& lots = *Child<GridView>(screen, "ssBreakLot");
        TypeInCell(lots, breakcol::kLotNo, 1, "P2");
        TypeInCell(lots, breakcol::kQty, 1, "2.345");
        for (const char* box : {"txtLotNo", "txtLotBalQty", "txtBreakupQty"})
            shown.push_back(Child(screen, box)->text().toStdString());
        shown.push_back(lots.Model().Text(breakcol::kQty, 1));
        prompt.Clear();
        Click(screen, "cmdOK");
        // Written without a word, and cleared for the next break.
        EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
        EXPECT_EQ(Child(screen, "txtLotNo")->text(), "");
        Click(screen, "cmdCancel");
    });
    Menu("mnuTStkBrkLot");
    EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmBreakLot", "frmExtLookup", "frmItemLkUp", "frmExtLookup"}));
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    EXPECT_EQ(shown, (std::vector<std::string>{"P1", "10.00", "2.35", "2.35"}));
    CheckStep("lot broken");

    // The stock viewer, lot-wise, over the paints.
    Menu("mnuRSStockViewer");
    QWidget* viewer = Screen("frmStockView");
    ASSERT_NE(viewer, nullptr);
    Child<QCheckBox>(*viewer, "chkLotwise")->click();
    ClickNode(*Child<QTreeWidget>(*viewer, "tvw"), "Paints");
    Click(*viewer, "cmdDisplay");
    auto* list = Child<QTableWidget>(*viewer, "lvw");
    std::vector<std::string> rows;
    for (int r = 0; r < list->rowCount(); ++r) {
        std::string row;
        for (int c : {0, 3, 4, 6, 7}) row += (c ? "|" : "") + (list->item(r, c) ? list->item(r, c)->text().toStdString() : "");
        rows.push_back(row);
    }
    // Code, lot, received, balance, and the item's total on its first row.
    EXPECT_EQ(rows, (std::vector<std::string>{"PAINT1L|P1|7.65|7.65|10", "|P2|2.35|2.35|"}));
    EXPECT_EQ(Rows("SELECT SUM(\"Quantity\") FROM \"StockItemLot\""), (std::vector<std::string>{"10"}));
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

TEST_P(ProgramJourneyTest, TheStockStatementIsExportedAsDifAndCharacterSeparated) {
    FirstRun();
    if (HasFatalFailure()) return;
    DaysWork();
    if (HasFatalFailure()) return;
    QWidget* screen = StockStatementScreen();
    ASSERT_NE(screen, nullptr);
    auto* types = Child<QComboBox>(*screen, "cmbtofile");
    const std::filesystem::path stem = folder.Path() / "stock-statement";

    ChooseHolding(*types, "3 - DIF");
    prompt.Clear();
    prompt.QueueFile(stem.string());
    Click(*screen, "cmdtofile");
    EXPECT_EQ(prompt.LastMessage(), "");
    const std::string dif = ReadText(stem.string() + ".DIF");
    EXPECT_EQ(dif.rfind("TABLE\r\n0,1\r\n", 0), 0u) << dif;
    // Bought 100, sold 40: the bolts' row holds the item as text and 60 as a value.
    const std::size_t bolts = dif.find("1,0\r\n\"BOLT10\"\r\n");
    ASSERT_NE(bolts, std::string::npos) << dif;
    const std::size_t rowEnd = dif.find("BOT", bolts);
    EXPECT_NE(dif.substr(bolts, rowEnd - bolts).find("\r\n0,60\r\nV\r\n"), std::string::npos) << dif;
    EXPECT_NE(dif.find("-1,0\r\nEOD\r\n"), std::string::npos) << dif;

    ChooseHolding(*types, "5 - Character Separated");
    prompt.Clear();
    prompt.QueueFile(stem.string() + ".csv");
    prompt.QueueInput(";");
    prompt.QueueInput("'");
    Click(*screen, "cmdtofile");
    EXPECT_EQ(prompt.LastMessage(), "");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Input), 2u);
    const std::string separated = ReadText(stem.string() + ".csv");
    const std::size_t line = separated.find("BOLT10;");
    ASSERT_NE(line, std::string::npos) << separated;
    const std::string row = separated.substr(line, separated.find("\r\n", line) - line);
    // The item, its godown, the opening, received, issued and closing quantities.
    EXPECT_EQ(row, "BOLT10;Bolt 10 mm;Main Godown;0.00;100.00;40.00;60.00");
    EXPECT_EQ(row.find(','), std::string::npos) << row;
    Click(*screen, "cmdClose");
    CheckStep("stock statement exports");
}

// ADMIN makes a second company and, in the security manager, a clerk in a
// group admitted to the first company's year alone; the clerk's login then
// offers that one company, which opens.
// A company database as an earlier build left it (an older version stamp,
// on a file none at all; a view and a stationery row missing) is brought up
// to date when the chooser opens it, and the day's work saves; one stamped by a newer build is refused with
// both versions named and stays closed.
TEST_P(ProgramJourneyTest, AnEarlierCompanyIsBroughtUpToDateAndANewerOneRefused) {
    FirstRun();
    if (HasFatalFailure()) return;
    // On a server the desks' role changes no table: the earlier state is
    // made by the administrator, and the upgrade runs as him.
    std::unique_ptr<Connection> owner;
    if (GetParam() == DbKind::Server) {
        owner = std::make_unique<Connection>(
            Cluster().ConnectionString(AddressOf(g.gCompanyDb->ConnectionString()).database));
        owner->Open();
    }
    Connection& company = owner ? *owner : *g.gCompanyDb;
    // A server company of this installation always carries its version
    // table (one without is no company the administrator builds on); a
    // file may be older than the stamp.
    company.Execute(owner ? "UPDATE \"SchemaVersion\" SET \"Version\" = 1" : "DROP TABLE \"SchemaVersion\"");
    company.Execute("DROP VIEW \"OverallStock\"" + std::string(GetParam() == DbKind::Server ? " CASCADE" : ""));
    company.Execute("DELETE FROM \"DocHdr\" WHERE \"DocID\" = 39");
    // The two indexes of the open receipt lines that earlier builds made.
    company.Execute("CREATE INDEX \"StockItem_Open\" ON \"StockItem\" (\"ItemCode\", \"QtyLeft\") WHERE \"QtyLeft\" <> 0");
    company.Execute("CREATE INDEX \"StockItem_OpenInOrder\" ON \"StockItem\" (\"ItemCode\", \"LeftGodown\") WHERE \"QtyLeft\" <> 0");
    if (owner) owner->Close();
    CloseProgram();
    Reopen();
    if (HasFatalFailure()) return;
    CheckStep("reopen");
    EXPECT_EQ(Rows("SELECT \"Version\" FROM \"SchemaVersion\""),
              std::vector<std::string>{std::to_string(schema::CompanySchemaVersion())});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"DocHdr\" WHERE \"DocID\" = 39"), std::vector<std::string>{"1"});
    EXPECT_EQ(Rows(GetParam() == DbKind::Server
                       ? "SELECT indexname FROM pg_indexes WHERE indexname LIKE 'StockItem\\_Open%' ORDER BY 1"
                       : "SELECT name FROM sqlite_master WHERE name LIKE 'StockItem\\_Open%' ESCAPE '\\' ORDER BY 1"),
              std::vector<std::string>{"StockItem_OpenLines"});
    DaysWork();
    if (HasFatalFailure()) return;

    const int newer = schema::CompanySchemaVersion() + 1;
    g.gCompanyDb->Execute("UPDATE \"SchemaVersion\" SET \"Version\" = ?", {Value(static_cast<long long>(newer))});
    CloseProgram();
    ModalSteps steps;
    LogInAs(steps, "ADMIN", kAdminPassword);
    steps.On("frmCompany", [](QDialog& chooser) {
        ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
        Click(chooser, "cmdSelect");
        Click(chooser, "cmdClose");
    });
    StartProgram(steps);
    EXPECT_FALSE(window->CompanyOpen());
    EXPECT_EQ(prompt.LastMessage(), "The company database is of version " + std::to_string(newer) +
                                        "; this program works with version " +
                                        std::to_string(schema::CompanySchemaVersion()) +
                                        ". It was made by a newer program; open it with that.");
}

TEST_P(ProgramJourneyTest, AClerkAdmittedToOneCompanyIsOfferedThatOneAlone) {
    ClerkAdmittedToOneCompany();
}

// Cancel at any step of the wizard: the chooser lists no company, the
// register holds none and no company database is left on disk or on the
// server, and the next New starts afresh.
TEST_P(ProgramJourneyTest, CancellingTheWizardAtAnyStepLeavesNothingHalfMade) {
    UseAlias("JRNC");
    ModalSteps steps;
    LogInAs(steps, "ADMIN", kAdminPassword);
    std::string cancelAt;
    WizardSteps(steps, &cancelAt);
    const std::vector<std::string> order{"frmParameter", "frmAccounts",  "frmAssets",       "frmFixedAsset",
                                         "frmLoans",     "frmAdvance",   "frmTrading",      "frmExpense",
                                         "frmAtrribMaster", "frmItemClass", "frmPartyMaster"};
    std::vector<std::string> seenAtCancel;
    steps.On("frmCompany", [&](QDialog& chooser) {
        auto* companies = Child<QListWidget>(chooser, "lvwCompany");
        const std::vector<std::string> registerBefore = RegisterRows();
        for (const std::string& step : order) {
            SCOPED_TRACE("cancelled at " + step);
            cancelAt = step;
            Click(chooser, "cmdNew");
            seenAtCancel.push_back(steps.Seen().back());
            EXPECT_EQ(companies->count(), 0);
            EXPECT_EQ(RegisterRows(), registerBefore);
            EXPECT_FALSE(CompanyDatabaseLeft());
            CheckStep("the wizard cancelled at " + step);
        }
        Click(chooser, "cmdClose");
    });
    StartProgram(steps);
    EXPECT_EQ(seenAtCancel, order);
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
}

// An invoice number that is not there, typed in Inquiry, then the open
// invoice brought forward again through the menu from the keyboard and the
// lookup opened over the box with Insert. Neither is a move out of the box: the
// number is checked when the clerk leaves the box, and is told not present
// once, in one box; Enter closes it and the screen goes on, cleared for the
// next number.
TEST_P(ProgramJourneyTest, AnInvoiceNoNotPresentIsToldOnceWhenTheMenuIsOpenedFromTheKeyboard) {
    FirstRun();
    if (HasFatalFailure()) return;
    Menu("mnuTSInvoice");
    QWidget* screen = Screen("frmSales");
    ASSERT_NE(screen, nullptr);
    Press(*screen, "cmdInquiry");
    QLineEdit* number = Child(*screen, "txtInvoiceNo");
    ASSERT_EQ(QApplication::focusWidget(), number);
    QTest::keyClicks(number, "y");

    prompt.Clear();
    BoxesOnTheScreen boxes(prompt);
    ModalSteps steps;
    int mostBoxesUp = 0;
    steps.OnAny([&mostBoxesUp](QDialog& box) {
        int up = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) up += qobject_cast<QMessageBox*>(w) && w->isVisible();
        mostBoxesUp = std::max(mostBoxesUp, up);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    // Until the boxes and menus are gone. The offscreen platform leaves the
    // keyboard with a menu or a window that closed; a desktop gives it back
    // to the window under it, as here.
    const auto settle = [this] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        } while ((QApplication::activeModalWidget() || QApplication::activePopupWidget()) &&
                 std::chrono::steady_clock::now() < until);
        if (QApplication::activeWindow() != window.data()) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
            QCoreApplication::processEvents();
        }
    };
    int broughtForward = 0;
    QObject::connect(window->MenuItem("mnuTSInvoice"), &QAction::triggered, screen,
                     [&broughtForward] { ++broughtForward; });
    // Alt+T, S, I, the last two into the menu that has the keyboard.
    QTest::keyClick(number, Qt::Key_T, Qt::AltModifier);
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_I}) {
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr) << "no menu open for " << QKeySequence(key).toString().toStdString();
        QTest::keyClick(menu, key);
    }
    settle();
    EXPECT_EQ(broughtForward, 1);
    ASSERT_EQ(window->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(Screen("frmSales"), screen);
    EXPECT_EQ(QApplication::focusWidget(), number) << "the menu did not give the box its keyboard back";
    EXPECT_EQ(prompt.Entries().size(), 0u) << prompt.LastMessage();
    EXPECT_EQ(number->text(), "y");

    // Insert opens the invoice lookup over the box, which keeps the number.
    steps.On("frmExtLookup", [](QDialog& lookup) { lookup.reject(); });
    QTest::keyClick(number, Qt::Key_Insert);
    settle();
    EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmExtLookup"});
    EXPECT_EQ(prompt.Entries().size(), 0u) << prompt.LastMessage();
    EXPECT_EQ(number->text(), "y");

    QTest::keyClick(number, Qt::Key_Tab);
    settle();
    std::vector<std::string> shown;
    for (const auto& e : prompt.Entries()) shown.push_back(e.text);
    EXPECT_EQ(shown, std::vector<std::string>{"Invoice No. Not Present"});
    EXPECT_EQ(mostBoxesUp, 1) << "message boxes stacked";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(number->text(), "");
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);
    CheckStep("the invoice number not present");
}

// A clerk's right to add works only where the year's row grants it too. ADMIN
// gives the clerk's group New on the challan cum invoice's row and on the
// year's row, from the keyboard; the clerk adds an invoice. With New cleared
// on the year's row alone, the clerk's New is off and its tip says why.
TEST_P(ProgramJourneyTest, AClerkAddsAnInvoiceWithNewOnTheYearAndIsToldWhyNewIsOffWithoutIt) {
    FirstRun();
    if (HasFatalFailure()) return;
    {
        ModalSteps steps;
        PurchaseBill(steps);
    }
    const std::string year = g.gComp2FYId;
    const std::string company = OpenCompanyId();
    ASSERT_FALSE(company.empty());
    AdmitClerk({"clerk", "Counter Clerk", "Clerk-pw1", "Counter", company, year, {0}, {{"T0043", {0}}}});
    if (HasFatalFailure()) return;
    std::string group;
    for (Recordset r = g.gSystemDb->Query("SELECT \"GroupID\" FROM \"MstGroup\" WHERE \"GroupName\" = 'Counter'");
         !r.Eof(); r.MoveNext()) {
        group = r.Field(0).AsText();
    }
    ASSERT_FALSE(group.empty());
    CloseProgram();

    const auto openAs = [this](const char* user, const char* password) {
        ModalSteps steps;
        LogInAs(steps, user, password);
        steps.On("frmCompany", [](QDialog& chooser) {
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), kCompanyName);
            Click(chooser, "cmdSelect");
        });
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
    };
    {
        SCOPED_TRACE("the clerk with New on the year");
        openAs("CLERK", "Clerk-pw1");
        ASSERT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
        ModalSteps steps;
        SalesInvoice(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(Rows("SELECT \"PartyCode\", \"Total\" FROM \"InvoiceHeader\""),
                  (std::vector<std::string>{"SD1|6000"}))
            << salesMessage_;
        CloseProgram();
    }
    {
        SCOPED_TRACE("ADMIN clears New on the year's row");
        openAs("ADMIN", kAdminPassword);
        ModalSteps steps;
        std::string updated;
        steps.On("frmSecurityManager", [&](QDialog& dialog) {
            auto& manager = dynamic_cast<frmSecurityManager&>(dialog);
            ToggleRights(manager, company, group, {{year, {0}, false}});
            Click(manager, "cmdUpdate");
            updated = prompt.LastMessage();
            prompt.QueueAnswer(Answer::Yes);
            Click(manager, "cmdCancel");
        });
        OpenSecurityManager();
        EXPECT_EQ(updated, "Successfully  Updated");
        CloseProgram();
    }
    SCOPED_TRACE("the clerk without New on the year");
    openAs("CLERK", "Clerk-pw1");
    ASSERT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
    Menu("mnuTSChallan_cum_Invoice");
    QWidget* screen = Screen("frmStockOutward");
    ASSERT_NE(screen, nullptr);
    auto* add = Child<QPushButton>(*screen, "cmdNew");
    EXPECT_FALSE(add->isEnabled());
    // What the pointer resting on the button shows.
    const QPoint centre = add->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, add->mapToGlobal(centre));
    QApplication::sendEvent(add, &hover);
    EXPECT_EQ(QToolTip::text().toStdString(), RefusedRightText("N", true));
    EXPECT_NE(QToolTip::text().indexOf("year's row"), -1);
    auto* inquiry = Child<QPushButton>(*screen, "cmdInquiry");
    EXPECT_TRUE(inquiry->isEnabled()) << "Inquiry is held on both rows";
    EXPECT_EQ(inquiry->toolTip().indexOf("is off"), -1);
    CheckStep("the clerk's rights");
}

JOURNEYS_ON_BOTH_ENGINES(ProgramJourneyTest);

// A server installation: the desks share one system database on the server,
// made as set-up makes it (the schema, ADMIN and his group) by the product
// role, which owns it, and named by GLOBAL/SystemDatabase in the INI. The
// data folder's system database file that set-up left stays as it was.
class ServerInstallationJourneyTest : public ProgramJourneyTest {
protected:
    void SetUp() override {
        ProgramJourneyTest::SetUp();
        if (HasFatalFailure()) return;
        PgTestCluster& cluster = SharedPgCluster();
        const InstallationServer server = InstallationServerOf();
        const std::string role = ProductRole();
        const std::optional<std::string> password =
            StoredServerPassword(ServerLogin{server.host, server.port, {}, role});
        ASSERT_TRUE(password);
        {
            Connection admin(cluster.ConnectionString());
            admin.Open();
            CreateLoginRole(admin, role, *password);
            systemName_ = cluster.UniqueName("jrsys");
            cluster.CreateDatabase(systemName_, DbContent::Empty);
            admin.Execute("ALTER DATABASE " + Dialect::QuoteIdentifier(systemName_) + " OWNER TO " +
                          Dialect::QuoteIdentifier(role));
        }
        auto system = std::make_shared<Connection>(ServerConnectionString(server, systemName_, role));
        system->SetServerPassword(*password);
        FillSystemDatabase(system, kAdminPassword);
        system->Close();
        WriteProfileString(IniFilePath(), "GLOBAL", kSystemDatabaseSetting, systemName_);
    }

    void TearDown() override {
        ProgramJourneyTest::TearDown();
        if (!nextYearDb_.empty()) SharedPgCluster().DropDatabase(nextYearDb_);
        if (!systemName_.empty()) SharedPgCluster().DropDatabase(systemName_);
    }

    // The companies registered in the data folder's system database file.
    static std::int64_t CompaniesInTheFile() {
        Connection file(SystemDatabaseConnectionString(ReadIniValue("PATHS", "VOSSYS")));
        OpenProtected(file, SystemDatabasePassword());
        return file.Scalar("SELECT COUNT(*) FROM \"MstComp\"").AsInt();
    }

    // ADMIN's login; the chooser's list is returned, and the journey's
    // company in it opened.
    std::vector<std::string> AdminOpensTheCompany() {
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        std::vector<std::string> offered;
        steps.On("frmCompany", [&](QDialog& chooser) {
            auto* companies = Child<QListWidget>(chooser, "lvwCompany");
            for (int i = 0; i < companies->count(); ++i) offered.push_back(companies->item(i)->text().toStdString());
            if (!offered.empty()) ClickEntry(*companies, kCompanyName);
            Click(chooser, offered.empty() ? "cmdClose" : "cmdSelect");
        });
        StartProgram(steps);
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        return offered;
    }

    std::string systemName_;
    std::string nextYearDb_;
};

// ADMIN logs in against the server's system database, makes a company
// through the wizard (registered there, with his rights), opens it and saves
// a voucher; the file beside the reports registers nothing.
TEST_P(ServerInstallationJourneyTest, TheSharedSystemDatabaseServesTheLoginTheChooserAndTheWizard) {
    QString proposedKind, proposedLocation;
    FirstRun([&](ModalSteps& steps) {
        steps.On("frmParameter", [&](QDialog& step) {
            // The installation's server is proposed, its database named for
            // the alias and year as they are typed, with no "..." pressed.
            proposedKind = Child<QComboBox>(step, "cmbDBType")->currentText();
            Type(step, "txtAbbr", QString::fromStdString(Alias()));
            Child<QDateEdit>(step, "DTPickFromDate")->setDate(QDate(2007, 4, 1));
            Child<QDateEdit>(step, "DTPickToDate")->setDate(QDate(2008, 3, 31));
            proposedLocation = Child(step, "txtLocation")->text();
            SettingsStep(step);
        });
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(proposedKind, wizard::kServerKindText);
    EXPECT_TRUE(proposedLocation.endsWith(QString::fromStdString(" / " + Alias() + "0708")))
        << proposedLocation.toStdString();
    ASSERT_TRUE(g.gSystemDb);
    EXPECT_EQ(g.gSystemDb->Kind(), DbKind::Server);
    EXPECT_EQ(ServerLoginOf(g.gSystemDb->ConnectionString()).database, systemName_);
    EXPECT_EQ(g.gSystemDb
                  ->Scalar("SELECT COUNT(*) FROM \"Comp2FY\" c JOIN \"MstComp\" m ON m.\"CompanyId\" = c.\"CompanyId\""
                           " WHERE m.\"CompanyName\" = ? AND c.\"DBType\" = 'SQL' AND c.\"Comp2FYId\" = ?",
                           {Value(kCompanyName), Value(g.gComp2FYId)})
                  .AsInt(),
              1);
    EXPECT_EQ(CompaniesInTheFile(), 0);
    CashReceipt();
    if (HasFatalFailure()) return;
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    CheckStep("the voucher");
}

// A second desk joins the installation: a configuration and data folder of
// its own whose INI names the same server and system database, and the
// role's password kept there as set-up keeps it. ADMIN logs in there, is
// offered the company the first desk made, opens it and saves the next
// receipt of its series.
TEST_P(ServerInstallationJourneyTest, ASecondDeskFindsTheCompanyTheFirstMade) {
    FirstRun();
    if (HasFatalFailure()) return;
    CashReceipt();
    if (HasFatalFailure()) return;
    CloseProgram();

    const InstallationServer server = InstallationServerOf();
    const std::string role = ProductRole();
    const std::optional<std::string> password = StoredServerPassword(ServerLogin{server.host, server.port, {}, role});
    ASSERT_TRUE(password);
    const std::filesystem::path desk2 = folder.Path() / "desk2";
    std::filesystem::create_directories(desk2 / "config");
    ScopedEnv home2{"VELTRANO_HOME", (desk2 / "config").string()};
    ScopedEnv data2{"XDG_DATA_HOME", (desk2 / "data").string()};
    const std::filesystem::path ini = IniFilePath();
    ASSERT_EQ(ini.parent_path(), desk2 / "config");
    WriteProfileString(ini, "GLOBAL", "SERVER", server.host);
    WriteProfileString(ini, "GLOBAL", "ServerPort", server.port);
    WriteProfileString(ini, "GLOBAL", "ServerLogin", role);
    WriteProfileString(ini, "GLOBAL", kSystemDatabaseSetting, systemName_);
    WriteProfileString(ini, "PATHS", "VOSSYS", (desk2 / "data" / "veltrano" / "Database" / "vossys.sdb").string());
    StoreServerPassword(ServerLogin{server.host, server.port, {}, role}, *password);

    EXPECT_EQ(AdminOpensTheCompany(), std::vector<std::string>{kCompanyName});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(window->CompanyOpen()) << prompt.LastMessage();
    CashReceipt("C4/002");
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    CheckStep("the second desk");
    CloseProgram();
}

// The year end registers the next year in the shared system database: the
// company then has both years there, the new one's database on the server.
TEST_P(ServerInstallationJourneyTest, TheNewYearIsRegisteredInTheSharedSystemDatabase) {
    FirstRun();
    if (HasFatalFailure()) return;
    const std::string nextYear = Alias() + "0809";
    SharedPgCluster().DropDatabaseAndWait(nextYear);  // left by a run that was cut short
    nextYearDb_ = nextYear;
    const std::vector<std::string> lines = RunNextFinancialYear(nextYear, true);
    ASSERT_FALSE(lines.empty()) << prompt.LastMessage();
    EXPECT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    std::vector<std::string> years;
    for (Recordset r = g.gSystemDb->Query(
             "SELECT f.\"FYName\", c.\"DBType\", c.\"Status\" FROM \"Comp2FY\" c"
             " JOIN \"MstFY\" f ON f.\"FYId\" = c.\"FYId\" JOIN \"MstComp\" m ON m.\"CompanyId\" = c.\"CompanyId\""
             " WHERE m.\"CompanyName\" = ? ORDER BY f.\"FYFromDate\"",
             {Value(kCompanyName)});
         !r.Eof(); r.MoveNext()) {
        years.push_back(r.Field(0).AsText() + "|" + r.Field(1).AsText() + "|" + r.Field(2).AsText());
    }
    EXPECT_EQ(years, (std::vector<std::string>{"2007-2008|SQL|A", "2008-2009|SQL|A"}));
    EXPECT_EQ(CompaniesInTheFile(), 0);
    CheckStep("the new year");
}

// The security manager's clerk and his admission live in the shared system
// database: his login there is offered the one company he is admitted to.
TEST_P(ServerInstallationJourneyTest, AClerkAdmittedToOneCompanyIsOfferedThatOneAlone) {
    ClerkAdmittedToOneCompany();
    EXPECT_EQ(g.gSystemDb->Kind(), DbKind::Server);
    EXPECT_EQ(CompaniesInTheFile(), 0);
}

INSTANTIATE_TEST_SUITE_P(Server, ServerInstallationJourneyTest, testing::Values(DbKind::Server), JourneyKindName);

}  // namespace
}  // namespace veltrano::test
