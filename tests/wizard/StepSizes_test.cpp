// The new-company wizard's steps open at their designed sizes (twips, 15 to
// the pixel), or as large as their own controls ask where that is more, so
// nothing is cut off at their right and bottom edges; each one's Help shows
// its text on the board captioned "Help".
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QDialog>

#include "tests/wizard/WizardFixture.h"
#include "wizard/frmAccountList.h"
#include "wizard/frmAccounts.h"
#include "wizard/frmAssets.h"
#include "wizard/frmAtrribMaster.h"
#include "wizard/frmGivenTaken.h"
#include "wizard/frmItemClass.h"
#include "wizard/frmOpeningStock.h"
#include "wizard/frmParameter.h"
#include "wizard/frmPartyMaster.h"
#include "wizard/frmTrading.h"

namespace veltrano::test {
namespace {

using StepSizesTest = WizardTest;

TEST_P(StepSizesTest, EveryStepOpensAtItsDesignedSizeOrItsHint) {
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::WizardSetup setup;
    setup.system = System();
    setup.templatesFolder = VELTRANO_TEMPLATES_DIR;
    setup.emptyTemplate = FileTemplatePath(DbContent::Company);
    setup.systemFolder = folder_;
    setup.server = Request().server;

    using wizard::AccountList;
    using wizard::GivenTaken;
    const struct {
        const char* step;
        int width, height;  // twips
        std::function<std::unique_ptr<QDialog>()> open;
    } steps[] = {
        {"settings", 8500, 5820, [&] { return std::make_unique<wizard::frmParameter>(setup); }},
        {"capital", 8500, 5820, [&] { return std::make_unique<wizard::frmAccounts>(step); }},
        {"general masters", 8500, 5820, [&] { return std::make_unique<wizard::frmAtrribMaster>(step); }},
        {"fixed assets", 8500, 5820,
         [&] { return std::make_unique<wizard::frmAccountList>(AccountList::FixedAssets, step); }},
        {"expenses", 8500, 5820, [&] { return std::make_unique<wizard::frmAccountList>(AccountList::Expenses, step); }},
        {"cash and bank", 8500, 5820, [&] { return std::make_unique<wizard::frmAssets>(step); }},
        {"loans", 8500, 5820, [&] { return std::make_unique<wizard::frmGivenTaken>(GivenTaken::Loans, step); }},
        {"advances", 8500, 5820, [&] { return std::make_unique<wizard::frmGivenTaken>(GivenTaken::Advances, step); }},
        {"trading", 8500, 5820, [&] { return std::make_unique<wizard::frmTrading>(step); }},
        {"classification", 8500, 5820, [&] { return std::make_unique<wizard::frmItemClass>(step); }},
        {"opening stock", 8500, 5820, [&] { return std::make_unique<wizard::frmOpeningStock>(step); }},
        {"parties", 8835, 7710, [&] { return std::make_unique<wizard::frmPartyMaster>(step); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        auto screen = s.open();
        EXPECT_EQ(screen->size(), QSize(s.width / 15, s.height / 15).expandedTo(screen->sizeHint()));
        // Every step's Help shows its text on the board captioned "Help".
        prompt.Clear();
        auto* help = screen->findChild<QAbstractButton*>("cmdHelp");
        ASSERT_NE(help, nullptr);
        help->click();
        ASSERT_EQ(prompt.Entries().size(), 1u);
        EXPECT_EQ(prompt.Entries()[0].kind, RecordingPrompt::Kind::Board);
        EXPECT_EQ(prompt.Entries()[0].title, "Help");
        EXPECT_FALSE(prompt.Entries()[0].text.empty());
    }
}

DA_ON_BOTH_ENGINES(StepSizesTest);

}  // namespace
}  // namespace veltrano::test
