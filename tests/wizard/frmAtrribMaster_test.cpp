// The general masters step offscreen on both engines: an emptied row is
// named and nothing is written, rows added and removed with the buttons, and
// the four pages ending in the installed lists and a closed step.
#include "wizard/frmAtrribMaster.h"

#include <QLabel>

#include "data/core/daCommon.h"
#include "platform/grid/GridView.h"
#include "tests/support/ScreenControls.h"
#include "tests/wizard/WizardFixture.h"

namespace veltrano::test {
namespace {

class AttribMasterScreenTest : public WizardTest {
protected:
    GridModel& Grid(wizard::frmAtrribMaster& screen, const char* name) {
        return Child<GridView>(screen, name)->Model();
    }
    // Ordering by number keeps the row positions fixed, so the test can compare rows by index.
    // Each row reads as number|type|value.
    Lines Attributes() {
        return RowsOn(*Company(),
                      "SELECT \"AttributeNo\", \"AttributeType\", \"AttributeValue\" FROM \"AttributeDtls\" "
                      "ORDER BY \"AttributeNo\"",
                      {});
    }
};

TEST_P(AttribMasterScreenTest, AnEmptiedRowIsNamedThenThePagesWriteInOrderAndTheStepCloses) {
    wizard::COMPGBL context;
    context.gCompanyCommon = Company();
    context.templatesFolder = VELTRANO_TEMPLATES_DIR;
    wizard::frmAtrribMaster screen(context);
    EXPECT_EQ(Child<QLabel>(screen, "lblStart")->text(), "Enter the Customer Category to assign Party details.");
    GridModel& categories = Grid(screen, "ssAttribCC");
    ASSERT_TRUE(categories.TypeText(2, 1, "Electrical"));
    EXPECT_EQ(categories.MaxRows(), 2);  // a new entry row below
    // The add button works at the current cell: the blank row goes in as row 2 and the entry row
    // moves down to 3.
    categories.SetActiveCell(2, 2);
    Click(screen, "cmdAddRowAttribCC");
    ASSERT_EQ(categories.MaxRows(), 3);

    // Row 2 is blank but is not the last row, so it is refused, while the blank entry row below it
    // is not named.
    Click(screen, "cmdNext");
    EXPECT_EQ(prompt.LastMessage(), "Please enter valid Attribute in Row 2");
    EXPECT_EQ(categories.ActiveRow(), 2);
    EXPECT_EQ(screen.Page(), 0);
    EXPECT_TRUE(Attributes().empty());

    // No cell is selected first: the refusal already made row 2 current, and that is the row the
    // button removes.
    Click(screen, "cmdDeleteAttribCC");
    EXPECT_EQ(categories.MaxRows(), 2);
    categories.SetActiveCell(2, 2);
    Click(screen, "cmdDeleteAttribCC");  // the entry row stays
    EXPECT_EQ(categories.MaxRows(), 2);

    Click(screen, "cmdNext");
    EXPECT_EQ(Child<QLabel>(screen, "lblStart")->text(), "Enter the signatory to add in Company Quotations.");
    // The second and third pages are left with nothing typed, and Next still moves on from them.
    Click(screen, "cmdNext");
    Click(screen, "cmdNext");
    EXPECT_EQ(Grid(screen, "ssAttribRG").Text(2, 1), "Others");
    // Next on the fourth page is the one that closes the step.
    Click(screen, "cmdNext");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    const Lines rows = Attributes();
    // Guards the indexing below, and asks for more rows than the one typed and the one proposed.
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[0], "1|CC|Electrical");
    // The pages left empty use up no number, so the proposed "Others" follows directly as 2.
    EXPECT_EQ(rows[1], "2|RG|Others");
    EXPECT_EQ(RowsOn(*Company(), "SELECT \"TaxID\" FROM \"SalesTaxMaster\" WHERE \"SalesTax\" = 'VAT 4%'", {}),
              (Lines{"VAT01"}));
    // An accepted step must not leave a transaction open on the company's connection.
    EXPECT_EQ(Company()->InTransaction(), false);
}

DA_ON_BOTH_ENGINES(AttribMasterScreenTest);

}  // namespace
}  // namespace veltrano::test
