// The fixed-asset and expense steps offscreen on both engines: the template
// rows, a balance ticking its row, the name check, the sub-category by the
// Tax box, and a refused save leaving the step open with nothing written.
#include "wizard/frmAccountList.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/grid/GridView.h"
#include "tests/support/ScreenControls.h"
#include "tests/wizard/WizardFixture.h"

namespace veltrano::test {
namespace {

using ListScreenTest = WizardTest;

// Types into a cell the way a user does: select it, type, press Enter.
bool TypeInto(QWidget& screen, const char* name, int col, int row, const char* text) {
    screen.show();
    GridView* view = Child<GridView>(screen, name);
    const QModelIndex index = view->IndexOf(col, row);
    view->setCurrentIndex(index);
    view->edit(index);
    // Closed editors linger until deleted later; the open one is visible.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : view->findChildren<QLineEdit*>()) {
        if (e->isVisible()) editor = e;
    }
    if (!editor) return false;
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits on a queued call
    return true;
}

// The template row holding `title`, or 0.
int RowOf(const GridModel& grid, const std::string& title) {
    for (int row = 1; row < grid.MaxRows(); ++row) {
        if (grid.Text(3, row) == title) return row;
    }
    return 0;
}

TEST_P(ListScreenTest, FixedAssetsBalanceTicksItsRowAndEveryRowNeedsAName) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmAccountList screen(wizard::AccountList::FixedAssets, step);
    EXPECT_EQ(Child<QLabel>(screen, "LblNote")->text(), "Balance As on '31/03/2007'");
    GridModel& grid = Grid(screen, "ssFAStd");
    const int computers = RowOf(grid, "Computers");
    ASSERT_GT(computers, 0);
    EXPECT_FALSE(grid.TypeText(3, computers, "Laptops"));  // template names are read-only
    ASSERT_TRUE(grid.TypeText(4, computers, "25000"));
    EXPECT_EQ(grid.Value(2, computers), 1);
    grid.TypeText(4, 1, "-5");  // no tick for a balance not above zero
    EXPECT_EQ(grid.Value(2, 1), 0);

    // An inserted row left blank stops Next on its name.
    grid.SetActiveCell(3, 4);
    Click(screen, "cmdAddRowFAStd");
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Please enter a valid Fixed Asset account name in Row 4");
    EXPECT_EQ(grid.ActiveRow(), 4);
    EXPECT_TRUE(Accounts(*step.gCompanyCommon).empty());
    grid.SetActiveCell(3, 4);
    Click(screen, "cmdDeleteRowFAStd");

    Click(screen, "cmdOK");
    EXPECT_EQ(screen.result(), QDialog::Accepted) << prompt.LastMessage();
    EXPECT_EQ(Accounts(*step.gCompanyCommon), (Lines{"FA1|Computers|25000.00|Dr"}));
}

TEST_P(ListScreenTest, ExpensesTakeTheirSubCategoryFromTheTaxBox) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmAccountList screen(wizard::AccountList::Expenses, step);
    GridModel& grid = Grid(screen, "ssExpenseStd");
    grid.TypeText(2, 1, "1");
    grid.TypeText(4, 1, "1");
    grid.TypeText(2, 2, "1");
    grid.TypeText(4, 3, "1");  // Tax alone makes nothing
    // An account typed into the entry row, as a user does it in the grid,
    // is ticked at once and a new entry row follows.
    const int entry = grid.MaxRows();
    ASSERT_TRUE(TypeInto(screen, "ssExpenseStd", 3, entry, "Octroi"));
    EXPECT_EQ(grid.Text(3, entry), "Octroi");
    EXPECT_EQ(grid.MaxRows(), entry + 1);
    EXPECT_EQ(grid.Value(2, entry), 1);
    grid.TypeText(4, entry, "1");

    // Without the taxable sub-category the save is refused whole and the step stays.
    step.gCompanyCommon->GetRecordset("UPDATE \"CategoryMaster\" SET \"Subcategorycode\" = 'TX' WHERE "
                                  "\"Subcategorycode\" = 'TS'");
    Click(screen, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Error in adding records into AccountMaster");
    EXPECT_NE(screen.result(), QDialog::Accepted);
    EXPECT_TRUE(Accounts(*step.gCompanyCommon).empty());

    step.gCompanyCommon->GetRecordset("UPDATE \"CategoryMaster\" SET \"Subcategorycode\" = 'TS' WHERE "
                                  "\"Subcategorycode\" = 'TX'");
    Click(screen, "cmdOK");
    EXPECT_EQ(screen.result(), QDialog::Accepted) << prompt.LastMessage();
    const std::string first = grid.Text(3, 1), second = grid.Text(3, 2);
    EXPECT_EQ(Accounts(*step.gCompanyCommon),
              (Lines{"EX1|" + second + "|0.00|Dr", "TS1|" + first + "|0.00|Dr", "TS2|Octroi|0.00|Dr"}));
}

TEST_P(ListScreenTest, MissingTemplateLeavesOnlyTheEntryRow) {
    auto step = MadeCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    step.templatesFolder = folder_;
    wizard::frmAccountList assets(wizard::AccountList::FixedAssets, step);
    EXPECT_EQ(prompt.LastMessage(), "Error in filling Fixed Assets Accounts");
    EXPECT_EQ(Grid(assets, "ssFAStd").MaxRows(), 1);
    wizard::frmAccountList expenses(wizard::AccountList::Expenses, step);
    EXPECT_EQ(prompt.LastMessage().rfind("Error in filling Expenses ", 0), 0u);
    EXPECT_NE(prompt.LastMessage().find("Expenses.csv"), std::string::npos) << prompt.LastMessage();
    EXPECT_EQ(Boxes(), 2u);
}

DA_ON_BOTH_ENGINES(ListScreenTest);

}  // namespace
}  // namespace veltrano::test
