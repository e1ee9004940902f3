// A clerk's books in the assembled program on both engines, on the company
// the wizard made and with the rights it gives ADMIN, each screen opened from
// its menu and typed into by keys and clicks: a journal whose sides are
// picked from their list by a key, a credit note to the buyer whose party is
// first typed, emptied and refused before it is given again, the buyer's
// quick ledger, the product list printed from the product master between a
// product's call-up and its change, a sales order, and a second company made
// from the chooser while the first stays open.
// Each step checks what the clerk reads: the save's message, where the
// keyboard stands, the balance, the printed list and the page in front;
// before the second company, every report of the books agrees with the
// ledger (the agreement check).
#include <string>
#include <vector>

#include <QComboBox>
#include <QTabWidget>

#include "app/orders/OrderRules.h"
#include "app/shell/frmCompany.h"
#include "common/Numbers.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/VoucherSteps.h"

namespace veltrano::test {
namespace {

class ClerksBooksJourneyTest : public VoucherSteps<ReportReading<JourneyTest>> {
protected:
    static constexpr double kJournaled = 1250, kReturned = 300;
    static constexpr double kOrderedQty = 20, kOrderedRate = 150, kNewPrice = 165;

    // The note's party typed and named, then emptied by keys: the name goes
    // with it at once; the clerk goes on to the against box, and OK (Alt+O)
    // is refused for the party and puts the keyboard back in its box, where the
    // note's own party is then typed. An emptied against box is refused
    // the same way.
    void PartyEmptiedAndRefused(QWidget& screen) {
        SCOPED_TRACE("the note's party");
        TypeAndLeave(screen, "txtaccount", "SD1");
        ASSERT_EQ(Child(screen, "txtaccountname")->text().toStdString(), "Sharma Stores");
        QLineEdit* party = Child(screen, "txtaccount");
        party->setFocus();
        KeyIn(*party, Qt::Key_End);
        for (int i = 0; i < 3; ++i) KeyIn(*party, Qt::Key_Backspace);
        EXPECT_EQ(party->text(), "");
        EXPECT_EQ(Child(screen, "txtaccountname")->text().toStdString(), "") << "the emptied party kept its name";
        // The clerk goes on to the account set against the party.
        TypeAndLeave(screen, "txtAgainst", "SA1");
        prompt.Clear();
        AltKey(screen, Qt::Key_K, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Party");
        EXPECT_EQ(FocusOn(screen), "txtaccount");
        // The party given back and the against box emptied instead: the
        // keyboard goes to the against box, not on along the boxes from OK.
        TypeAndLeave(screen, "txtaccount", "SD1");
        QLineEdit* against = Child(screen, "txtAgainst");
        against->setFocus();
        KeyIn(*against, Qt::Key_Backspace);
        EXPECT_EQ(Child(screen, "txtAgainstName")->text().toStdString(), "");
        prompt.Clear();
        AltKey(screen, Qt::Key_K, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Against Code");
        EXPECT_EQ(FocusOn(screen), "txtAgainst");
    }

    // The product master in Modify: the bolts called up by their code, the
    // product list printed with Report and read from the viewer's Export,
    // then the price changed and OK, which still modifies.
    std::string ProductListBetweenCallUpAndChange() {
        SCOPED_TRACE("the product master");
        Menu("mnuMIMaster");
        QWidget* screen = Screen("frmItemMaster");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        Press(*screen, "cmdModify");
        TypeAndLeave(*screen, "txtItemCode", "BOLT10");
        EXPECT_FALSE(Child(*screen, "txtDescription")->text().isEmpty()) << prompt.LastMessage();
        prompt.Clear();
        Press(*screen, "cmdReport");
        QWidget* viewer = ShownViewer();
        EXPECT_NE(viewer, nullptr) << "nothing was shown; " << prompt.LastMessage();
        std::string list;
        if (viewer) list = ViewerPdfText(*viewer, (folder.Path() / "products.pdf").string());
        TypeAndLeave(*screen, "txtPrice", AmountText(kNewPrice));
        Press(*screen, "cmdOK");
        EXPECT_EQ(Rows("SELECT \"Price\" FROM \"ItemMaster\" WHERE \"ItemCode\" = 'BOLT10'"),
                  std::vector<std::string>{FormatNumber(kNewPrice, "0.##")})
            << "OK after the list did not modify; " << prompt.LastMessage();
        CancelAsked(*screen);
        return list;
    }

    // The sales order: opened, its three dates show the day a new order
    // takes; typed, the clerk looks at the payment terms before OK, and the
    // saved order leaves the items page in front for the next one.
    void SalesOrderBackOnItsItems() {
        SCOPED_TRACE("the sales order");
        Menu("mnuTSOrder");
        QWidget* screen = Screen("frmSalesOrder");
        ASSERT_NE(screen, nullptr);
        const QDate day = Child<NullableDateEdit>(*screen, "txtSODate")->Value();
        EXPECT_TRUE(day.isValid());
        for (const char* box : {"txtPartyPODate", "txtDeliveryDate"}) {
            auto* date = Child<NullableDateEdit>(*screen, box);
            EXPECT_FALSE(date->IsEmpty()) << box;
            EXPECT_EQ(date->Value(), day) << box;
        }
        Press(*screen, "cmdNew");
        TypeAndLeave(*screen, "txtSONo", "0001");
        SetDate(*screen, "txtSODate", QDate(2007, 4, 25));
        TypeAndLeave(*screen, "txtPartyCode", "BY0001");
        auto& items = *Child<GridView>(*screen, "ssSO");
        TypeInCell(items, ocol::kItemCode, 1, "BOLT10");
        TypeInCell(items, ocol::kQty, 1, AmountText(kOrderedQty));
        TypeInCell(items, ocol::kRate, 1, AmountText(kOrderedRate));
        EXPECT_EQ(Child(*screen, "txtTotalAmt")->text().toStdString(),
                  FormatNumber(kOrderedQty * kOrderedRate, "0.00"));
        ClickTab(*screen, "tabSO", "&3 Payment Terms");
        prompt.Clear();
        Press(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "Sales Order # 0001 successfully created");
        EXPECT_EQ(Child<QTabWidget>(*screen, "tabSO")->currentIndex(), 0) << "the items page is not in front";
        CancelAsked(*screen);
    }

    // File > Select Company with the first company open, and the chooser's
    // New: the chooser is out of sight while the wizard's steps run and
    // comes back listing both companies; Close keeps the open one.
    void SecondCompanyFromTheChooser() {
        SCOPED_TRACE("the second company");
        const std::string first = companyName_;
        companyName_ = "Second Traders";
        UseAlias("JS" + CaseAlias().substr(2));
        ModalSteps steps;
        WizardSteps(steps);
        bool hiddenForTheWizard = false;
        steps.On("frmParameter", [&](QDialog& step) {
            auto* chooser = Current().window->findChild<frmCompany*>("frmCompany");
            hiddenForTheWizard = chooser && !chooser->isVisible();
            SettingsStep(step);
        });
        std::vector<std::vector<std::string>> listed;
        steps.On("frmCompany", [&](QDialog& chooser) {
            auto* companies = Child<QListWidget>(chooser, "lvwCompany");
            std::vector<std::string> names;
            for (int i = 0; i < companies->count(); ++i) names.push_back(companies->item(i)->text().toStdString());
            listed.push_back(names);
            if (listed.size() == 1) {
                prompt.Clear();
                Click(chooser, "cmdNew");
            } else {
                Click(chooser, "cmdClose");
            }
        });
        Menu("mnu_selectcompany");
        EXPECT_TRUE(hiddenForTheWizard) << "the chooser stayed in sight of the wizard";
        ASSERT_EQ(listed.size(), 2u) << "the chooser did not come back; " << prompt.LastMessage();
        EXPECT_EQ(listed[0], std::vector<std::string>{first});
        EXPECT_EQ(listed[1], (std::vector<std::string>{first, companyName_}));
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        EXPECT_TRUE(Current().window->CompanyOpen());
    }
};

TEST_P(ClerksBooksJourneyTest, AJournalANoteAProductListAnOrderAndASecondCompanyKeepToWhatWasTyped) {
    FirstRun();
    if (HasFatalFailure()) return;

    // The kinds and the sides are picked from their lists by their first key alone.
    const SavedVoucher journal =
        Journal({QDate(2007, 4, 12), {{"SD1", kJournaled, "D", "N", {}}, {"SA1", kJournaled, "C", "N", {}}}, ""});
    EXPECT_EQ(journal.message, "The Voucher No. Is : " + journal.number);
    EXPECT_EQ(journal.shownTotal, FormatNumber(kJournaled, "0.00"));
    CheckStep("journal");

    const SavedVoucher note =
        CreditNote({QDate(2007, 4, 20), "SD1", "SA1", "", {{"Goods returned", kReturned, ""}}, ""},
                   [this](QWidget& screen) { PartyEmptiedAndRefused(screen); });
    EXPECT_EQ(note.message, "The Voucher No. Is : " + note.number);
    CheckStep("credit note");

    EXPECT_EQ(QuickLedgerClosing("SD1"), FormatNumber(kJournaled - kReturned, "0.00") + " Dr");
    CheckStep("quick ledger");

    const std::string products = ProductListBetweenCallUpAndChange();
    EXPECT_NE(products.find("BOLT10"), std::string::npos) << products;
    CheckStep("product master");

    SalesOrderBackOnItsItems();
    CheckStep("sales order");

    // The journal on the buyer's account and the note's refund on it stand
    // among the receivables beside the bills; every report agrees.
    ExpectTheBooksAgree("the clerk's books");
    if (HasFatalFailure()) return;

    SecondCompanyFromTheChooser();
    CheckStep("second company");
}

JOURNEYS_ON_BOTH_ENGINES(ClerksBooksJourneyTest);

}  // namespace
}  // namespace veltrano::test
