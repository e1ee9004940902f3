// The pictures of the user manual, taken from the program itself: a machine
// set up as scripts/run.sh sets it up, the new-company wizard's first step,
// and the main screens opened by their menu items on the company it made,
// each grabbed offscreen (QWidget::grab) into the folder named by
// VELTRANO_MANUAL_PICTURES. Not part of the test suite: scripts/
// manual-pictures.sh builds and runs it, and the pictures it writes are kept
// in manual/pictures.
#include <QDialog>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backup/ProgramRunner.h"
#include "backup/frmBackup.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/ProtectedDatabase.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/VoucherSteps.h"

namespace veltrano::test {
namespace {

namespace fs = std::filesystem;

class ManualPictures : public VoucherSteps<JourneyTest> {
protected:
    // The data folder at one fixed place, so that the paths the screens
    // show read the same in every run's pictures.
    static constexpr const char* kDataHome = "/tmp/clerk/.local/share";

    void SetUp() override {
        fs::remove_all(fs::path(kDataHome).parent_path().parent_path());
        setenv("XDG_DATA_HOME", kDataHome, 1);
        JourneyTest::SetUp();
    }
    void TearDown() override {
        JourneyTest::TearDown();
        fs::remove_all(fs::path(kDataHome).parent_path().parent_path());
    }

    static fs::path Folder() {
        const char* folder = std::getenv("VELTRANO_MANUAL_PICTURES");
        return folder ? fs::path(folder) : fs::path();
    }

    static void Save(QWidget& widget, const char* name) {
        QCoreApplication::processEvents();
        const QPixmap picture = widget.grab();
        const fs::path file = Folder() / (std::string(name) + ".png");
        EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG")) << file;
    }

    // The frame of the active screen, its caption included.
    void SaveScreen(const char* name) {
        QMdiSubWindow* frame = Current().window->MdiArea()->activeSubWindow();
        ASSERT_NE(frame, nullptr) << name;
        Save(*frame, name);
    }

    void CloseScreens() {
        prompt.QueueAnswer(Answer::Yes);
        prompt.QueueAnswer(Answer::Yes);
        Current().window->CloseAll();
        prompt.Clear();
        QCoreApplication::processEvents();
    }
};

TEST_P(ManualPictures, TakeThePicturesOfTheMainScreens) {
    ASSERT_FALSE(Folder().empty()) << "VELTRANO_MANUAL_PICTURES names no folder";
    fs::create_directories(Folder());
    // The wizard's first step as the administrator meets it, its name typed.
    FirstRun([this](ModalSteps& steps) {
        steps.On("frmParameter", [this](QDialog& step) {
            Type(step, "txtParameter(20)", QString::fromStdString(companyName_));
            Type(step, "txtAbbr", QString::fromStdString(Alias()));
            Save(step, "wizard-settings");
            Child<QDateEdit>(step, "DTPickFromDate")->setDate(QDate(2007, 4, 1));
            Child<QDateEdit>(step, "DTPickToDate")->setDate(QDate(2008, 3, 31));
            prompt.QueueFile((folder.Path() / "companies" / (Alias() + "0708")).string());
            std::filesystem::create_directories(folder.Path() / "companies");
            Click(step, "cmdLookup(0)");
            Click(step, "cmdOK");
        });
    });
    if (HasFatalFailure()) return;
    zrmdi& main = *Current().window;
    main.showNormal();
    main.resize(1100, 720);
    // A screen in it, as the clerk works.
    Menu("mnuTSInvoice");
    QCoreApplication::processEvents();
    Save(main, "main-window");
    CloseScreens();

    Menu("mnu_MAttributesNew");
    // The VAT heads the wizard put in, clicked in the tree as a clerk does.
    if (QWidget* masters = Screen("frmAttributesMaster")) {
        auto* tree = masters->findChild<QTreeWidget*>("tvw");
        ASSERT_NE(tree, nullptr);
        const auto found = tree->findItems("VAT", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
    }
    SaveScreen("general-masters");
    CloseScreens();

    Menu("mnuTStkDC");
    if (QWidget* despatch = Screen("frmStockOutward")) {
        StartDespatchToBuyer(*despatch, "10/04/2007");
        SaveScreen("delivery-challan");
    } else {
        ADD_FAILURE() << "no despatch screen";
    }
    CloseScreens();

    // The supplier's bill, then its payment from the bank: Bill Adjustment
    // as it opens on the bill, and the payment once the bill is ticked.
    {
        ModalSteps steps;
        PurchaseBill(steps);
        if (HasFatalFailure()) return;
        const VoucherLine line{"SC1", 0, "", "P", {{"P4/001", 4000}}};
        steps.On("zrcblookup", [&](QDialog& dialog) {
            Save(dialog, "bill-adjustment");
            TickBills(dialog, line, "");
        });
        Menu("mnuTCBPayment");
        QWidget* payment = Screen("zrcashbank");
        ASSERT_NE(payment, nullptr);
        Press(*payment, "cmdNew");
        SetDate(*payment, "TxtDate", QDate(2007, 4, 14));
        TypeAndLeave(*payment, "txtaccount", "BK1");
        TypeAndLeave(*payment, "txtAmount", "4000.00");
        auto& grid = *Child<GridView>(*payment, "sscashbank");
        const std::size_t seen = steps.Seen().size();
        // The entry row, which stands last until the account is typed.
        const int row = grid.Model().MaxRows();
        TypeInCell(grid, vcol::kAccount, row, "SC1");
        ChooseInCell(grid, vcol::kKind, row, "P");
        QTest::keyClick(&grid, Qt::Key_Tab);
        WaitForWindows(steps, seen + 1);
        EXPECT_EQ(steps.Seen().size(), seen + 1) << "Bill Adjustment did not open";
        SaveScreen("payment");
        CloseScreens();
    }

    Menu("mnuSales");
    SaveScreen("report-criteria");
    CloseScreens();

    {
        ModalSteps steps;
        steps.On("frmSecurityManager", [&](QDialog& dialog) {
            auto& manager = dynamic_cast<frmSecurityManager&>(dialog);
            manager.ClickNode("S");
            // The open company and the administrators' group, the first of each list.
            for (const char* box : {"cmbCompany", "cmbGroup"}) {
                auto* combo = Child<QComboBox>(manager, box);
                for (int i = 0; i < combo->count(); ++i) {
                    if (!combo->itemData(i).toString().isEmpty()) {
                        combo->setCurrentIndex(i);
                        break;
                    }
                }
            }
            Save(manager, "security-manager");
            prompt.QueueAnswer(Answer::Yes);
            Click(manager, "cmdCancel");
        });
        OpenSecurityManager();
        EXPECT_TRUE(steps.Unexpected().empty());
    }
    {
        ModalSteps steps;
        steps.On("frmNextFY", [&](QDialog& dialog) {
            Save(dialog, "next-year");
            dialog.reject();
        });
        ShowNextYearItem();
        Menu("mnuONextFY");
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmNextFY"});
    }
    {
        auto system = std::make_shared<Connection>(SystemDatabaseConnectionString(g.gVossysPath));
        OpenProtected(*system, SystemDatabasePassword());
        BackupWindowOptions options;
        options.systemDatabase = system->ConnectionString();
        options.systemPassword = SystemDatabasePassword();
        options.dataFolder = fs::path(kDataHome) / "veltrano";
        options.run = RunProgram;
        frmBackup backup(system, std::move(options));
        backup.Load();
        backup.show();
        Save(backup, "backup");
        backup.hide();
    }
}

INSTANTIATE_TEST_SUITE_P(File, ManualPictures, testing::Values(DbKind::File), JourneyKindName);

}  // namespace
}  // namespace veltrano::test
