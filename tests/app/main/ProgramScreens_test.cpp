// Screens of the assembled program opened from the menu and left alone: they
// close without a question however the person leaves them, and no empty
// window frame stays behind when a screen ends itself.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "app/accounts/JournalRules.h"
#include "app/main/ProgramAssembly.h"
#include "app/shell/MenuMap.h"
#include "app/shell/frmCompany.h"
#include "app/shell/frmItemLkUp.h"
#include "app/tax/frmSTForm.h"
#include "tests/app/shell/ShellFixture.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRequest.h"
#include "tests/support/GrantedLetters.h"
#include "platform/ui/ScreenFrame.h"
#include "tests/support/ModalSteps.h"

namespace veltrano::test {
namespace {

class ProgramScreens : public ShellTest {
protected:
    // The window main() builds after login, with the settings the login
    // reads (APPLICATION/FORMCLOSECNF "U" as shipped), over the company.
    void OpenProgram() {
        window.reset();
        g.LoadLoginSettings();
        ASSERT_EQ(g.gFormCloseCnf, "U");
        g.gSecurityActive = false;  // rights are not what these tests look at
        window.reset(AssembleMainWindow(g));
        window->Load(false);
        frmCompany chooser(*window);
        chooser.FillCompanies();
        auto* companies = chooser.findChild<QListWidget*>("lvwCompany");
        auto found = companies->findItems("Alpha Traders", Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        companies->setCurrentItem(found.front());
        chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
        ASSERT_TRUE(chooser.Select());
    }

    // A journal of rent, 500.00 RENT Dr against CAP Cr on 10/04/2007, saved
    // by its rules as its screen's OK saves it; its voucher number.
    std::string SavedRentJournal() {
        JournalRules j(g);
        j.mode = FormMode::New;
        j.header.date = *Date::FromParts(2007, 4, 10);
        j.header.narration = "Rent";
        for (const auto& [account, side] : {std::pair{"RENT", "Dr"}, std::pair{"CAP", "Cr"}}) {
            const int r = j.AppendRow();
            j.Write(jcol::kAccount, r, account);
            j.Write(jcol::kKind, r, "N");
            j.Write(jcol::kAmount, r, "500.00");
            j.Write(jcol::kCrDr, r, side);
        }
        EXPECT_TRUE(j.Ok()) << prompt.LastMessage();
        return j.SavedVoucherNo();
    }

    // Queued closes and deferred deletions run, as the event loop would.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QMdiSubWindow* Open(const char* item) {
        EXPECT_TRUE(window->RunMenuCommand(item)) << item;
        Settle();
        return window->MdiArea()->activeSubWindow();
    }

    int Frames() const { return static_cast<int>(window->MdiArea()->subWindowList().size()); }

    std::vector<std::string> DiscardQuestions() const {
        std::vector<std::string> asked;
        for (const auto& e : prompt.Entries())
            if (e.text.starts_with("You may have unsaved data")) asked.push_back(e.text);
        return asked;
    }

    ModalSteps modal_;  // an unexpected modal window is turned away, never waited on
};

// Masters, documents and report criteria screens as the menu opens them;
// typing nothing leaves nothing to lose.
const char* const kScreens[] = {
    "mnu_account",   "mnu_chartofaccount", "mnuMIMaster",     "mnuMIClassification", "mnuTBankReco",
    "mnuMParty",     "mnu_ledger",         "mnuRTrialBalance", "mnuRQuickLedger",     "mnu_balancesheet",
    "mnuTCBReceipt", "mnuTCBPayment",      "mnu_journal",     "mnuTSInvoice",        "mnuTPInvoice",
    "mnuTSQuotation", "mnuTSOrder",        "mnuTPOrder",      "mnuTSSalesPro",       "mnuTCrOutward",
    "mnuTStkGRNFresh", "mnuTStkDC",        "mnuTOpnAdv",      "mnuTSTForms",         "mnu_IntCalc"};

// The year end is for level 99: a user demoted, made inactive or deleted
// since his login is refused it at the next opening, not at logout.
TEST_P(ProgramScreens, TheYearEndIsRefusedOnceTheLevelIsGone) {
    for (const char* change : {"UPDATE \"MstUser\" SET \"Level\" = 1", "UPDATE \"MstUser\" SET \"Status\" = 'I'",
                               "DELETE FROM \"MstUser\""}) {
        SCOPED_TRACE(change);
        LogIn("CHIEF", 99);
        OpenProgram();
        Sys(std::string(change) + " WHERE \"sUserID\" = 'CHIEF'");
        prompt.Clear();
        EXPECT_TRUE(window->RunMenuCommand("mnuONextFY"));
        EXPECT_EQ(prompt.LastMessage(), "Only Level 99 users can use this option");
        Settle();
    }
    EXPECT_TRUE(modal_.Seen().empty()) << modal_.Seen().front() << " opened";
}

// A file company another connection is writing to cannot be had alone for
// the year end: the failure is told in a plain box and the company stays
// open for work. (A server company's year end needs no file alone.)
TEST_P(ProgramScreens, AYearEndWithoutTheFileAloneIsToldPlainlyAndTheCompanyStaysOpen) {
    LogIn("CHIEF", 99);
    OpenProgram();
    if (GetParam() != DbKind::File) return;
    Connection holder(g.gConnectionString);
    holder.Open();
    holder.Begin();
    holder.Execute("UPDATE \"Par\" SET \"DocSortOn\" = \"DocSortOn\"");
    prompt.Clear();
    EXPECT_TRUE(window->RunMenuCommand("mnuONextFY"));
    holder.Rollback();
    Settle();
    ASSERT_FALSE(prompt.Entries().empty());
    const RecordingPrompt::Entry& told = prompt.Entries().back();
    EXPECT_NE(told.text.find("' is in use by this program itself"), std::string::npos) << told.text;
    EXPECT_EQ(told.icon, Icon::None);
    EXPECT_EQ(told.title, kProductTitle);
    EXPECT_TRUE(modal_.Seen().empty()) << modal_.Seen().front() << " opened";
    ASSERT_NE(g.gCompanyDb, nullptr);
    EXPECT_EQ(g.gCompanyDb->Scalar("SELECT COUNT(*) FROM \"Par\"").AsInt(), 1);
}

TEST_P(ProgramScreens, ScreensLeftAloneCloseWithoutAQuestion) {
    struct Way {
        const char* name;
        const char* command;
    } ways[] = {{"Close All", "mnu_closeall"}, {"Close Company", "mnu_closecompany"}, {"Exit", "mnu_exit"}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        OpenProgram();
        prompt.Clear();
        for (const char* item : kScreens) ASSERT_NE(Open(item), nullptr) << item;
        EXPECT_EQ(Frames(), static_cast<int>(std::size(kScreens)));
        window->RunMenuCommand(way.command);
        Settle();
        EXPECT_EQ(DiscardQuestions(), std::vector<std::string>{});
        EXPECT_EQ(Frames(), 0);
        EXPECT_EQ(modal_.Unexpected(), std::vector<std::string>{});
    }
}

TEST_P(ProgramScreens, AScreenEndingItselfTakesItsFrameAlong) {
    // Each screen's own end button (Cancel in Chart of Accounts, Exit in
    // Trial Balance and the like) closes the screen; its frame goes too.
    OpenProgram();
    int ended = 0;
    for (const char* item : kScreens) {
        SCOPED_TRACE(item);
        QMdiSubWindow* sub = Open(item);
        ASSERT_NE(sub, nullptr);
        QAbstractButton* end = nullptr;
        for (const char* name : {"cmdCancel", "cmdClose", "cmdExit", "cmdCloseQL"})
            if (!end) end = sub->widget()->findChild<QAbstractButton*>(name);
        if (end) {
            ++ended;
            end->click();
            Settle();
            EXPECT_EQ(Frames(), 0) << end->objectName().toStdString();
        }
        window->RunMenuCommand("mnu_closeall");
        Settle();
    }
    EXPECT_GE(ended, 20);  // the end buttons are still found by their names
    EXPECT_EQ(DiscardQuestions(), std::vector<std::string>{});
}

TEST_P(ProgramScreens, AMinimisedOrRefusingScreenKeepsItsFrame) {
    OpenProgram();
    QMdiSubWindow* sub = Open("mnu_account");
    ASSERT_NE(sub, nullptr);
    QWidget* screen = sub->widget();
    sub->showMinimized();
    Settle();
    EXPECT_EQ(Frames(), 1);
    sub->showNormal();

    // Typed into in New, the screen asks; No keeps it, and its frame, open.
    screen->findChild<QAbstractButton*>("cmdNew")->click();
    QTest::keyClicks(screen->findChild<QLineEdit*>("txtAccountTitle"), "Petty");
    prompt.QueueAnswer(Answer::No);
    screen->findChild<QAbstractButton*>("cmdCancel")->click();
    Settle();
    ASSERT_EQ(DiscardQuestions().size(), 1u);
    EXPECT_EQ(Frames(), 1);
    EXPECT_TRUE(screen->isVisible());

    // Yes closes both, and the frame's close does not ask a second time.
    prompt.QueueAnswer(Answer::Yes);
    screen->findChild<QAbstractButton*>("cmdCancel")->click();
    Settle();
    EXPECT_EQ(DiscardQuestions().size(), 2u);
    EXPECT_EQ(Frames(), 0);
}

// Screens open at their designed sizes (15 twips a pixel), or larger where
// their own controls need more room, so nothing is cut off at the edges. The
// report criteria screen sizes its frame, the others the screen itself.
TEST_P(ProgramScreens, ScreensOpenAtTheirDesignedSizeOrTheirHint) {
    struct Designed {
        const char* item;
        int width, height;  // twips
        bool frame;
    } screens[] = {{"mnu_chartofaccount", 9600, 5820, false}, {"mnuTSInvoice", 9600, 5820, false},
                   {"mnuTSOrder", 9600, 5820, false},         {"mnu_journal", 9600, 5820, false},
                   {"mnuTStkDC", 9600, 5820, false},          {"mnu_ledger", 9600, 5800, false},
                   {"mnu_balancesheet", 9600, 5820, false},   {"mnuRQuickLedger", 9600, 5800, false},
                   {"mnuSales", 9600, 5800, true}};
    OpenProgram();
    for (const Designed& d : screens) {
        SCOPED_TRACE(d.item);
        QMdiSubWindow* sub = Open(d.item);
        ASSERT_NE(sub, nullptr);
        QWidget* sized = d.frame ? static_cast<QWidget*>(sub) : sub->widget();
        const QSize designed(d.width / 15, d.height / 15);
        // The hint moves by a few pixels once the screen sits in its frame:
        // what counts is that neither the design nor the controls lose room.
        const QSize least = designed.expandedTo(sized->sizeHint());
        EXPECT_GE(sized->width(), least.width());
        EXPECT_GE(sized->height(), least.height());
        EXPECT_LE(sized->width(), least.width() + 16);
        EXPECT_LE(sized->height(), least.height() + 16);
        window->RunMenuCommand("mnu_closeall");
        Settle();
    }

    // The party explorer and the general masters take the main window's
    // size less 120 by 1500 twips, at its top left, and their trees 3000
    // twips where the window is wide enough.
    for (const char* item : {"mnuMParty", "mnu_MAttributesNew"}) {
        SCOPED_TRACE(item);
        QMdiSubWindow* explorer = Open(item);
        ASSERT_NE(explorer, nullptr);
        const QSize designed = window->size() - QSize(120 / 15, 1500 / 15);
        EXPECT_EQ(explorer->size(), designed.expandedTo(explorer->sizeHint()));
        EXPECT_EQ(explorer->pos(), QPoint(0, 0));
        ASSERT_GE(explorer->width() * 15, 10000);
        EXPECT_NEAR(explorer->widget()->findChild<QWidget*>("tvw")->width(), 3000 / 15, 1);
        window->RunMenuCommand("mnu_closeall");
        Settle();
    }
}

// What each report that reached the viewer would offer: Print and Export, or not.
class ViewerOffers : public ReportOutput {
public:
    ReportOutcome ShowWindow(const ReportDocument&, const ReportRequest& request) override {
        offered.push_back(request.PrintAllowed());
        return {};
    }
    ReportOutcome Print(const ReportDocument&, const ReportRequest&) override { return {}; }
    ReportOutcome WritePdf(const ReportDocument&, const std::string&) override { return {}; }
    std::vector<bool> offered;
};

// The viewer's Print and Export follow the screen's print right: a user
// without it who may still show a report on the screen reads it there and
// nothing more.
TEST_P(ProgramScreens, TheViewerPrintsAndExportsOnlyWithThePrintRight) {
    // The least a screen needs to reach its viewer: a bank account under a
    // bank group (the ledgers and the bank reconciliation take it).
    OnCompany("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Categoryname\", \"Subcategorycode\","
              " \"Subcategoryname\", \"Accounttype\") VALUES ('01', 'Bank', '01', 'Bank', 0)");
    OnCompany("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
              " \"Accounttitle\") VALUES ('01', '01', 'SBI', 'State Bank')");
    // and a product class for the stock viewer's tree.
    OnCompany("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"Description\", \"TreeID\") VALUES (1, 'Goods', '01')");
    // Two ordinary accounts a journal may name.
    OnCompany("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Categoryname\","
              " \"Subcategoryname\", \"Accounttype\") VALUES ('02', '01', 'Expenses', 'Expenses', 2)");
    for (const char* account : {"RENT", "CAP"})
        OnCompany("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
                  " \"Accounttitle\") VALUES ('02', '01', ?, ?)",
                  {std::string(account), std::string(account)});
    // One stored document for each screen that prints one, for the clerk to
    // open by its number and print. The journal is saved by its rules as its
    // screen's OK saves it.
    OpenProgram();
    const std::string journal = SavedRentJournal();
    if (HasFailure()) return;
    // The others are only read back here: their header rows are what their
    // screens look up by number.
    for (const auto& [number, kind] : {std::pair{"0001", "44"}, std::pair{"0002", "45"}})
        OnCompany("INSERT INTO \"InvoiceHeader\" (\"InvoiceNo\", \"Year\", \"SInvID\", \"InvoiceType\","
                  " \"InvoiceDate\", \"PartyCode\") VALUES (?, ?, ?, ?, ?, 'CAP')",
                  {std::string(number), static_cast<long long>(g.gYearCode), std::string("S") + number,
                   std::string(kind), SqlDate::Ymd(2007, 4, 11)});
    OnCompany("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\", \"AccountCode\")"
              " VALUES ('CU1', 'Customer One', 'CU', 'CAP')");
    OnCompany("INSERT INTO \"Quotation\" (\"QuotationID\", \"QuotationNo\", \"QuotationDate\", \"PartyCode\")"
              " VALUES ('Q1', 'Q/0001', ?, 'CU1')",
              {SqlDate::Ymd(2007, 4, 14)});
    OnCompany("INSERT INTO \"SO\" (\"SOId\", \"SONo\", \"SODate\", \"PartyCode\") VALUES ('O1', 'SO/0001', ?, 'CU1')",
              {SqlDate::Ymd(2007, 4, 15)});
    OnCompany("INSERT INTO \"ProInvHdr\" (\"InvoiceNo\", \"Year\", \"InvoiceDate\", \"PartyCode\")"
              " VALUES ('P/0001', ?, ?, 'CU1')",
              {static_cast<long long>(g.gYearCode), SqlDate::Ymd(2007, 4, 16)});
    OnCompany("INSERT INTO \"DeliveryNote\" (\"DNID\", \"DNNo\", \"DNDate\", \"ConsigneeCode\")"
              " VALUES ('D1', 'DN/0001', ?, 'CU1')",
              {SqlDate::Ymd(2007, 4, 17)});
    // A goods receipt from a supplier into the godown, and a challan back.
    for (const char* party : {"SU1", "GD1"})
        OnCompany("INSERT INTO \"PartyMaster\" (\"PartyCode\", \"PartyName\", \"PartyType\") VALUES (?, ?, ?)",
                  {std::string(party), std::string(party), std::string(party, 2)});
    const char* const inward = "INSERT INTO \"StockInward\" (\"StockID\") VALUES (?)";
    const char* const outward = "INSERT INTO \"StockOutward\" (\"StockID\", \"NoOfPkgs\") VALUES (?, 0)";
    for (const auto& [id, number, kind, from, to, detail] :
         {std::tuple{"110704001", "GRN/0001", "11", "SU1", "GD1", inward},
          std::tuple{"310704001", "DC/0001", "31", "GD1", "CU1", outward}}) {
        OnCompany("INSERT INTO \"Stock\" (\"StockID\", \"DocNo\", \"DocDate\", \"DocType\", \"Consignor\","
                  " \"Consignee\") VALUES (?, ?, ?, ?, ?, ?)",
                  {std::string(id), std::string(number), SqlDate::Ymd(2007, 4, 18), std::string(kind),
                   std::string(from), std::string(to)});
        OnCompany(detail, {std::string(id)});
    }
    OnCompany("UPDATE \"StockOutward\" SET \"HasComDtls\" = ?", {false});
    OnCompany("INSERT INTO \"CashHeader\" (\"VoucherNo\", \"Year\", \"VoucherDate\", \"AccountCode\", \"CrDr\","
              " \"Amount\") VALUES ('B4/001', ?, ?, 'SBI', ?, 500)",
              {static_cast<long long>(g.gYearCode), SqlDate::Ymd(2007, 4, 12), false});
    OnCompany("INSERT INTO \"CrDrNoteHdr\" (\"VoucherNo\", \"Year\", \"VoucherDate\", \"AccountCode\","
              " \"againstcode\", \"CrDr\", \"Inward\", \"Total\") VALUES ('CN/0001', ?, ?, 'CAP', 'RENT', ?, ?, 500)",
              {static_cast<long long>(g.gYearCode), SqlDate::Ymd(2007, 4, 13), true, false});
    using Step = std::function<void(QWidget&)>;
    const Step nothing = [](QWidget&) {};
    // The text typed into the box, then the key that takes it (Tab, or
    // Enter where the screen opens a document on it).
    const auto type = [](const char* box, const char* text, Qt::Key key = Qt::Key_Tab) {
        return [box, text, key](QWidget& s) {
            auto* edit = s.findChild<QLineEdit*>(box);
            ASSERT_NE(edit, nullptr) << box;
            // A dialog of the row before may have left another window active.
            s.window()->activateWindow();
            QCoreApplication::processEvents();
            edit->setFocus();
            ASSERT_TRUE(edit->hasFocus()) << box;
            edit->setText(text);
            QTest::keyClick(edit, key);
        };
    };
    const auto press = [](const char* name) {
        return [name](QWidget& s) {
            auto* b = s.findChild<QAbstractButton*>(name);
            ASSERT_NE(b, nullptr) << name;
            b->click();
        };
    };
    const auto both = [](Step first, Step second) {
        return [first, second](QWidget& s) {
            first(s);
            second(s);
        };
    };
    // The tax forms' Reports pops up the main window's list of reports: the
    // list's choice is made through the screen's hook for it, and the
    // threshold the pending forms ask is answered through the prompt.
    const Step pendingForms = [this](QWidget& s) {
        auto* forms = qobject_cast<frmSTForm*>(&s);
        ASSERT_NE(forms, nullptr);
        forms->chooseReport = [](const std::vector<TaxFormReportItem>&) { return TaxFormReportKind::PendingS; };
        prompt.QueueInput("0");
    };
    // Without the right either the report button is off (the right governs
    // it) or the report still shows, read-only (the inquiry right governs it).
    enum class WithoutPrint { ButtonOff, ShownReadOnly };
    struct Case {
        const char* item;
        Step prepare;
        const char* button;  // shows a report in the viewer
        WithoutPrint without;
    };
    const Case cases[] = {
        {"mnu_account", nothing, "cmdReport", WithoutPrint::ButtonOff},
        {"mnu_chartofaccount", nothing, "cmdReport", WithoutPrint::ButtonOff},
        {"mnuMIMaster", nothing, "cmdReport", WithoutPrint::ButtonOff},
        {"mnu_IntCalc", nothing, "cmdonscreen", WithoutPrint::ShownReadOnly},
        {"mnu_ledger", press("cmdSelectAll"), "cmdonscreen", WithoutPrint::ShownReadOnly},
        {"mnuRQuickLedger", both(type("txtaccount", "SBI"), press("cmdDisplayQL")), "cmdPrint", WithoutPrint::ButtonOff},
        {"mnuTBankReco", type("txtaccount", "SBI"), "cmdReport", WithoutPrint::ButtonOff},
        {"mnuRLTDSCetificate", nothing, "cmdCertificate", WithoutPrint::ShownReadOnly},
        {"mnuRSStockViewer", nothing, "cmdAtAGlance", WithoutPrint::ButtonOff},
        {"mnuTSTForms", pendingForms, "cmdReports", WithoutPrint::ButtonOff},
        {"mnu_journal", both(press("cmdInquiry"), type("txtvoucherno", journal.c_str())), "cmdPrint",
         WithoutPrint::ButtonOff},
        {"mnuTCBReceipt", both(press("cmdInquiry"), type("txtvoucherno", "B4/001")), "cmdPrint",
         WithoutPrint::ButtonOff},
        {"mnuTCrOutward", both(press("cmdInquiry"), type("txtvoucherno", "CN/0001")), "cmdPrint",
         WithoutPrint::ButtonOff},
        {"mnuTSInvoice", both(press("cmdInquiry"), type("txtInvoiceNo", "0001")), "cmdPrint", WithoutPrint::ButtonOff},
        {"mnuTSServicesInvoice", both(press("cmdInquiry"), type("txtInvoiceNo", "0002")), "cmdPrint",
         WithoutPrint::ButtonOff},
        {"mnuTSQuotation", both(press("cmdInquiry"), type("txtQuotationNo", "Q/0001")), "cmdPrint",
         WithoutPrint::ButtonOff},
        {"mnuTSOrder", both(press("cmdInquiry"), type("txtSONo", "SO/0001")), "cmdPrint", WithoutPrint::ButtonOff},
        {"mnuTStkDN", both(press("cmdInquiry"), type("txtDocNo", "DN/0001")), "cmdPrint", WithoutPrint::ButtonOff},
        {"mnuTSSalesPro", both(press("cmdInquiry"), type("txtInvoiceNo", "P/0001")), "cmdPrint",
         WithoutPrint::ButtonOff},
        {"mnuTStkGRNFresh", both(press("cmdInquiry"), type("txtDocNo", "GRN/0001")), "cmdPrint",
         WithoutPrint::ButtonOff},
        {"mnuTStkDC", both(press("cmdInquiry"), type("txtDocNo", "DC/0001", Qt::Key_Return)), "cmdPrint",
         WithoutPrint::ButtonOff},
    };
    ViewerOffers output;
    // Every Print lists its stationery, also a single layout: the clerk takes
    // the first.
    modal_.On("frmStationeryLookup", [](QDialog& d) { d.accept(); });
    for (const char* letters : {"NMDIEP", "NMDIE"}) {
        const bool print = std::string(letters).find('P') != std::string::npos;
        OpenProgram();
        g.gSecurityActive = true;
        g.gCurrentSession = std::make_shared<GrantedLetters>(letters);
        g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
        ReportOutput* previous = InstallReportOutput(&output);  // in place of the program's window
        // A document's Print goes to the printer unless Preview is on.
        auto* preview = window->findChild<QAbstractButton*>("ssrPreview");
        ASSERT_NE(preview, nullptr);
        if (!preview->isChecked()) preview->click();
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.item) + " " + letters);
            output.offered.clear();
            prompt.Clear();
            QMdiSubWindow* sub = Open(k.item);
            ASSERT_NE(sub, nullptr);
            QWidget& screen = *sub->widget();
            k.prepare(screen);
            // A document typed in is found (a missing one is said so, and
            // some screens would still print the number left in the box).
            EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
            Settle();
            auto* button = screen.findChild<QAbstractButton*>(k.button);
            ASSERT_NE(button, nullptr);
            if (button->isEnabled()) button->click();
            Settle();
            if (print || k.without == WithoutPrint::ShownReadOnly)
                EXPECT_FALSE(output.offered.empty()) << prompt.LastMessage();
            else
                EXPECT_FALSE(button->isEnabled());
            for (bool offered : output.offered) EXPECT_EQ(offered, print);
            window->RunMenuCommand("mnu_closeall");
            Settle();
        }
        InstallReportOutput(previous);
    }
}

// The status panel as the clerk tabs through the screens the menu opens: each
// control shows its help text as the keyboard reaches it (nullptr: the panel
// keeps what it said before that Tab), boxes whose Insert opens a list say
// so after it, and leaving the screen leaves "Ready".
TEST_P(ProgramScreens, TheStatusPanelFollowsTheKeyboard) {
    OpenProgram();
    window->show();
    QApplication::setActiveWindow(window.get());
    const std::string lists = kInsertListsHint;
    struct Stop {
        const char* item;
        const char* mode;  // mode button pressed first, or nullptr
        const char* control;
        std::optional<std::string> shown;
    } stops[] = {
        {"mnu_chartofaccount", "cmdNew", "txtCategoryCode", "Category Code."},
        {"mnu_chartofaccount", nullptr, "cmdNew", "New"},
        {"mnu_chartofaccount", nullptr, "chkShowCategoryOrder", std::nullopt},
        {"mnu_account", nullptr, "txtCode", "Account Code. " + lists},
        {"mnu_account", nullptr, "cmdNew", "New"},
        {"mnu_account", nullptr, "cmdOpeningBal", std::nullopt},
        {"mnuTCBReceipt", nullptr, "txtvoucherno", "Voucher Number."},
        {"mnuTCBReceipt", nullptr, "TxtDate", std::nullopt},
        {"mnuTCBReceipt", "cmdNew", "txtaccount", "Account Number. " + lists},
        {"mnuTOpnAdv", nullptr, "txtvoucherno", "Voucher Number."},
        {"mnuTOpnAdv", nullptr, "cmbFY", std::nullopt},
        {"mnuTCrOutward", nullptr, "txtvoucherno", "Voucher Number."},
        {"mnuTCrOutward", "cmdNew", "txtAgainst", "Account Number. " + lists},
        {"mnuTBankReco", nullptr, "txtaccount", lists},
        {"mnu_journal", nullptr, "txtvoucherno", ""},
        {"mnuMIMaster", nullptr, "txtItemCode", ""},
        {"mnu_IntCalc", nullptr, "TxtDate", "Voucher Date."},
        {"mnuTSInvoice", "cmdNew", "txtaccount", lists},
        {"mnuTPInvoice", "cmdNew", "txtaccount", lists},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(std::string(stop.item) + " " + stop.control);
        QMdiSubWindow* sub = Open(stop.item);
        ASSERT_NE(sub, nullptr);
        QWidget* screen = sub->widget();
        if (stop.mode) {
            screen->findChild<QAbstractButton*>(stop.mode)->click();
            Settle();
        }
        QWidget* target = screen->findChild<QWidget*>(stop.control);
        ASSERT_NE(target, nullptr);
        if (!target->isEnabled()) {
            ASSERT_FALSE(stop.shown) << "a disabled control is never reached";
            window->RunMenuCommand("mnu_closeall");
            Settle();
            continue;
        }
        const auto reached = [&] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == target || target->isAncestorOf(f));
        };
        QString before = window->StatusText();
        for (int presses = 0; presses < 80 && !reached(); ++presses) {
            before = window->StatusText();
            QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : screen;
            QTest::keyClick(from, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(reached()) << "Tab never reached it";
        EXPECT_EQ(window->StatusText().toStdString(), stop.shown ? *stop.shown : before.toStdString());
        // Esc where it cancels the screen, the frame's close box elsewhere.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        if (Frames() > 0) window->MdiArea()->activeSubWindow()->close();
        Settle();
        EXPECT_EQ(Frames(), 0);
        EXPECT_EQ(window->StatusText(), "Ready");
        window->RunMenuCommand("mnu_closeall");
        Settle();
    }
    EXPECT_EQ(DiscardQuestions(), std::vector<std::string>{});
}

// A screen one screen hands the clerk to is held to its own program's
// letters: a clerk with every right on the opener and only Inquiry on the
// opened screen cannot save through it, whatever the door.
TEST_P(ProgramScreens, AScreenOpenedFromAnotherIsHeldToItsOwnLetters) {
    OnCompany("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Subcategorycode\", \"Categoryname\","
              " \"Subcategoryname\", \"Accounttype\") VALUES ('02', '01', 'Expenses', 'Expenses', 2)");
    for (const char* account : {"RENT", "CAP"})
        OnCompany("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\","
                  " \"Accounttitle\") VALUES ('02', '01', ?, ?)",
                  {std::string(account), std::string(account)});
    OnCompany("INSERT INTO \"ItemMasterClass\" (\"ICNo\", \"Description\", \"TreeID\") VALUES (1, 'Goods', '01')");
    OpenProgram();
    const std::string journal = SavedRentJournal();
    if (HasFailure()) return;
    auto rows = [&] {
        long n = 0;
        for (const char* table : {"AccountMaster", "ItemMaster", "JournalHeader"}) {
            Recordset rs = g.gCompanyDb->OpenRecordset(std::string("SELECT COUNT(*) AS n FROM \"") + table + "\"", {},
                                                       RecordsetType::Snapshot);
            n = n * 1000 + rs["n"].IntOr(0);
        }
        return n;
    };
    auto press = [](QWidget& on, const char* name) {
        auto* b = on.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        if (b->isEnabled()) b->click();
    };
    auto active = [&]() -> ScreenFrame* {
        Settle();
        QMdiSubWindow* sub = window->MdiArea()->activeSubWindow();
        return sub ? qobject_cast<ScreenFrame*>(sub->widget()) : nullptr;
    };
    struct HandOver {
        const char* door;
        GrantedLetters::PerProgram letters;  // every other program: every letter
        std::function<ScreenFrame*()> open;  // the screen the door leads to
    };
    const HandOver doors[] = {
        {"Chart of Accounts, Create Account", {{"M0003", "I"}},
         [&] {
             QWidget& chart = *Open("mnu_chartofaccount")->widget();
             press(chart, "cmdShowAccount");
             return active();
         }},
        {"Chart of Accounts, Create Account onto a Ledger Account opened with every letter", {{"M0003", "I"}},
         [&] {
             // Opened before the letters were lowered, then brought forward.
             const auto lowered = g.gCurrentSession;
             g.gCurrentSession = std::make_shared<GrantedLetters>("NMDIEP");
             Open("mnu_account");
             g.gCurrentSession = lowered;
             QWidget& chart = *Open("mnu_chartofaccount")->widget();
             press(chart, "cmdShowAccount");
             return active();
         }},
        {"Product Master, Copy", {{"M0012", "I"}},
         [&] {
             QWidget& items = *Open("mnuMIMaster")->widget();
             press(items, "cmdCopy");
             press(items, "cmdOK");
             return active();
         }},
        {"Quick Ledger, a row's voucher", {{"T0005", "I"}},
         [&] {
             QWidget& ledger = *Open("mnuRQuickLedger")->widget();
             ledger.findChild<QLineEdit*>("txtaccount")->setText("RENT");
             press(ledger, "cmdDisplayQL");
             auto* view = ledger.findChild<QAbstractItemView*>();
             QModelIndex at;
             for (int r = 0; r < view->model()->rowCount() && !at.isValid(); ++r)
                 for (int c = 0; c < view->model()->columnCount(); ++c)
                     if (view->model()->index(r, c).data().toString() == QString::fromStdString(journal))
                         at = view->model()->index(r, c);
             EXPECT_TRUE(at.isValid()) << "the journal is listed";
             emit view->doubleClicked(at);
             return active();
         }},
        {"the toolbar's Voucher", {{"T0005", "I"}},
         [&] {
             prompt.QueueInput(journal);
             press(*window, "cmdtoolbar(4)");
             return active();
         }},
    };
    const long before = rows();
    for (const HandOver& d : doors) {
        SCOPED_TRACE(d.door);
        g.gSecurityActive = true;
        g.gCurrentSession = std::make_shared<GrantedLetters>("NMDIEP", d.letters);
        prompt.Clear();
        ScreenFrame* opened = d.open();
        ASSERT_NE(opened, nullptr);
        for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete}) {
            SCOPED_TRACE(static_cast<int>(m));
            EXPECT_NE(opened->Mode(), m);
            ASSERT_NE(opened->ModeButton(m), nullptr);
            EXPECT_FALSE(opened->ModeButton(m)->isEnabled());
            EXPECT_TRUE(opened->RightRefusal(m).startsWith("You have no right to")) << opened->RightRefusal(m).toStdString();
            // No door of the program's own (a command, another screen) takes it there either.
            EXPECT_FALSE(opened->SwitchMode(m));
        }
        press(*opened, "cmdOK");
        Settle();
        EXPECT_EQ(rows(), before);
        window->RunMenuCommand("mnu_closeall");
        Settle();
    }
    // The refusals the clerk met were told: Create Account in words, and the
    // Copy button greyed with its reason.
    g.gCurrentSession = std::make_shared<GrantedLetters>("NMDIEP", GrantedLetters::PerProgram{{"M0003", "I"}});
    prompt.Clear();
    press(*Open("mnu_chartofaccount")->widget(), "cmdShowAccount");
    Settle();
    EXPECT_EQ(prompt.LastMessage(),
              "You have no right to make new entries on this screen: your groups hold no New right on it.");
    window->RunMenuCommand("mnu_closeall");
    Settle();
    g.gCurrentSession = std::make_shared<GrantedLetters>("NMDIEP", GrantedLetters::PerProgram{{"M0012", "I"}});
    auto* copy = Open("mnuMIMaster")->widget()->findChild<QAbstractButton*>("cmdCopy");
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_EQ(copy->toolTip(), "You have no right to make new entries on this screen: your groups hold no New right on it.");
    window->RunMenuCommand("mnu_closeall");
    Settle();
    // With the New right on the ledger account, the same door leads into New.
    g.gCurrentSession = std::make_shared<GrantedLetters>("NMDIEP");
    press(*Open("mnu_chartofaccount")->widget(), "cmdShowAccount");
    ScreenFrame* ledger = active();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->Mode(), FormMode::New);
}

// A clerk without the ledger's rights sees why its buttons are grey: the
// tip says it, and so does the status panel as the mouse comes over them.
TEST_P(ProgramScreens, AButtonGreyedByARightSaysWhy) {
    OpenProgram();
    g.gSecurityActive = true;
    for (const auto& [item, program] : {std::pair{"mnu_ledger", "R0107"}, std::pair{"mnuRTrialBalance", "R0110"}}) {
        SCOPED_TRACE(item);
        g.gCurrentSession = std::make_shared<GrantedLetters>("NMDIEP", GrantedLetters::PerProgram{{program, ""}});
        QWidget& refused = *Open(item)->widget();
        int greyed = 0;
        for (const char* name : {"cmdledger", "cmdonscreen", "cmdtoprinter", "cmdtofile"}) {
            SCOPED_TRACE(name);
            auto* b = refused.findChild<QAbstractButton*>(name);
            if (!b) continue;
            ++greyed;
            EXPECT_FALSE(b->isEnabled());
            EXPECT_TRUE(b->toolTip().startsWith("You have no right to")) << b->toolTip().toStdString();
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(b, &enter);
            EXPECT_EQ(window->StatusText(), b->toolTip());
        }
        EXPECT_GE(greyed, 3);
        window->RunMenuCommand("mnu_closeall");
        Settle();
    }
}

// A clerk who holds no right on a screen is told which rights it lacks as
// it opens, in the words its greyed commands give; one who holds some of
// them finds the missing ones named in the status panel, without a message.
TEST_P(ProgramScreens, AScreenOpenedWithoutItsRightsSaysWhichAreMissing) {
    OpenProgram();
    g.gSecurityActive = true;
    const struct {
        const char* item;
        const char* letters;  // the clerk's letters on every program
        std::string said;     // the message, or the status panel where no message comes
        bool message;
    } cases[] = {
        {"mnuTCBPayment", "",
         "You have no right to make new entries, modify entries, delete entries or look up entries on this screen: your "
         "groups hold no New, Modify, Delete or Inquiry right on it.",
         true},
        {"mnuTSChallan_cum_Invoice", "",
         "You have no right to make new entries, modify entries, delete entries or look up entries on this screen: your "
         "groups hold no New, Modify, Delete or Inquiry right on it.",
         true},
        {"mnuRTrialBalance", "",
         "You have no right to look up entries, print or run this on this screen: your groups hold no Inquiry, Print or "
         "Execute right on it.",
         true},
        {"mnuTCBPayment", "I",
         "You have no right to make new entries, modify entries or delete entries on this screen: your groups hold no "
         "New, Modify or Delete right on it.",
         false},
        {"mnuRTrialBalance", "I",
         "You have no right to print or run this on this screen: your groups hold no Print or Execute right on it.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " with \"" + c.letters + "\"");
        g.gCurrentSession = std::make_shared<GrantedLetters>(c.letters);
        prompt.Clear();
        ASSERT_NE(Open(c.item), nullptr);
        if (c.message) {
            EXPECT_EQ(prompt.LastMessage(), c.said);
        } else {
            EXPECT_EQ(prompt.Entries().size(), 0u) << prompt.LastMessage();
            EXPECT_EQ(window->StatusText().toStdString(), c.said);
        }
        window->RunMenuCommand("mnu_closeall");
        Settle();
    }
    // Every screen of the Master, Transaction, Reports and MIS menus that
    // greys a command by a right says so as it opens to a clerk who holds
    // none, and nothing to one who holds all.
    const auto underMenus = [](const MenuEntry& e) {
        for (const MenuEntry* at = &e; at; at = FindMenuEntry(at->parent)) {
            if (at->flags & kMenuChoice) return false;
            if (at->parent.empty())
                return at->name == "mnu_master" || at->name == "mnu_transaction" || at->name == "mnu_reports" ||
                       at->name == "mnuMIS";
        }
        return false;
    };
    int spoke = 0;
    for (const MenuEntry& e : MenuMapEntries()) {
        const QString item = QString::fromUtf8(e.name.data(), static_cast<int>(e.name.size()));
        if (e.kind != MenuEntryKind::Item || !underMenus(e) || !window->HasMenuCommand(item)) continue;
        SCOPED_TRACE(item.toStdString());
        for (const char* letters : {"", "NMDIEP"}) {
            g.gCurrentSession = std::make_shared<GrantedLetters>(letters);
            prompt.Clear();
            const QList<QMdiSubWindow*> before = window->MdiArea()->subWindowList();
            window->RunMenuCommand(item);
            Settle();
            bool greyed = false;
            for (QMdiSubWindow* sub : window->MdiArea()->subWindowList()) {
                if (before.contains(sub) || !sub->widget()) continue;
                for (auto* b : sub->widget()->findChildren<QAbstractButton*>())
                    greyed = greyed || !ScreenFrame::RightRefusalOf(b).isEmpty();
            }
            if (*letters) {
                EXPECT_FALSE(prompt.LastMessage().starts_with("You have no right to")) << prompt.LastMessage();
            } else if (greyed) {
                ++spoke;
                EXPECT_TRUE(prompt.LastMessage().starts_with("You have no right to")) << prompt.LastMessage();
            }
            window->RunMenuCommand("mnu_closeall");
            Settle();
        }
    }
    EXPECT_GE(spoke, 40);
}

SHELL_ON_BOTH_ENGINES(ProgramScreens);

}  // namespace
}  // namespace veltrano::test
