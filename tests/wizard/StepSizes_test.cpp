// The new-company wizard's steps open at their designed sizes (twips, 15 to
// the pixel), or as large as their own controls ask where that is more, so
// nothing is cut off at their right and bottom edges; each one's Help shows
// its text on the board captioned "Help"; on each page of a step no access
// letter is marked twice.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "platform/ui/KeyboardEntry.h"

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

// The access letters a clerk finds twice on one page of `step`: each page of
// its tab boxes and stacked panels with whatever stands outside all pages
// (the head, the foot, the tab captions), each letter told with the captions
// that mark it.
std::vector<std::string> LetterClashes(QDialog& step) {
    std::vector<QWidget*> pages;
    for (auto* tabs : step.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) pages.push_back(tabs->widget(i));
    for (auto* stack : step.findChildren<QStackedWidget*>()) {
        if (qobject_cast<QTabWidget*>(stack->parentWidget())) continue;
        for (int i = 0; i < stack->count(); ++i) pages.push_back(stack->widget(i));
    }
    const auto pageOf = [&](const QWidget* w) -> QWidget* {
        for (QWidget* page : pages)
            if (page && page->isAncestorOf(w)) return page;
        return nullptr;
    };
    const auto captionOf = [](const QWidget* w) -> QString {
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
        if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
        if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
        return {};
    };
    if (pages.empty()) pages.push_back(nullptr);  // the step is one page
    std::vector<std::string> clashes;
    for (QWidget* page : pages) {
        std::map<char32_t, QStringList> marks;
        for (auto* w : step.findChildren<QWidget*>()) {
            QWidget* on = pageOf(w);
            if (on && on != page) continue;
            if (const char32_t letter = CaptionMnemonic(captionOf(w))) marks[letter].push_back(captionOf(w));
        }
        for (auto* bar : step.findChildren<QTabBar*>())
            for (int i = 0; i < bar->count(); ++i)
                if (const char32_t letter = CaptionMnemonic(bar->tabText(i))) marks[letter].push_back(bar->tabText(i));
        for (const auto& [letter, captions] : marks)
            if (captions.size() > 1)
                clashes.push_back((page ? page->objectName() + ": " : QString()).toStdString() +
                                  captions.join(" / ").toStdString());
    }
    return clashes;
}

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
        for (const std::string& clash : LetterClashes(*screen)) ADD_FAILURE() << clash;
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
