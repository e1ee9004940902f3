/*
 * Drives two tabs of the year-end screen offscreen, master sync and account balance transfer, on
 * both engines. Answers are queued in the recording prompt before each click, and the test then
 * reads the last message and the tab's list box. One screen serves the whole test, so message
 * counts add up from click to click.
 */
#include <QAbstractButton>
#include <QListWidget>

#include "app/yearend/frmNextFY.h"
#include "tests/app/yearend/NextYearFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class frmNextFYTransferTest : public NextYearTest {
protected:
    std::vector<std::string> TabLines(QWidget& screen, const char* list) {
        std::vector<std::string> out;
        auto* l = Child<QListWidget>(screen, list);
        for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
        return out;
    }
};

TEST_P(frmNextFYTransferTest, TabRunsAskFirstAndShowWhatStoppedThem) {
    frmNextFY screen(g, {});
    Type(screen, "txtNewDBFileName", QString::fromStdString(request.target));
    prompt.QueueAnswer(Answer::No);
    Click(screen, "cmdMstSyncRun");
    EXPECT_EQ(prompt.LastMessage(), "Start Master Syncronisation?");
    // A No leaves the list empty, so the 19 lines counted below all come from the Yes run.
    EXPECT_TRUE(TabLines(screen, "lstStatusMstSync").empty());

    prompt.QueueAnswer(Answer::Yes);
    Click(screen, "cmdMstSyncRun");
    const auto sync = TabLines(screen, "lstStatusMstSync");
    EXPECT_EQ(sync.size(), 19u);
    EXPECT_EQ(sync.back(), "Master Syncronisation Completed!");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 2u);  // the two questions only

    // Another company's year: the box says so and the list ends saying
    // nothing was written.
    Exec(*System(), "UPDATE \"Comp2FY\" SET \"CompanyId\" = 'C2007999' WHERE \"Comp2FYId\" = 'CF0002'");
    prompt.QueueAnswer(Answer::Yes);
    Click(screen, "cmdRunAccBalTrf");
    // The refusal names the target as its engine knows it: the file path as typed, or the database
    // name taken out of the connection string in gNextFYDB.
    const std::string name = GetParam() == DbKind::File ? request.target : AddressOf(g.gNextFYDB).database;
    EXPECT_EQ(prompt.LastMessage(), name + " is not the next financial year of this company.");
    EXPECT_EQ(TabLines(screen, "lstStatusAccBalTrf").back(), "Nothing was written.");
    // A refused run must leave the other tabs' buttons usable.
    EXPECT_TRUE(Child<QAbstractButton>(screen, "cmdRunBankReco")->isEnabled());
}

DA_ON_BOTH_ENGINES(frmNextFYTransferTest);

}  // namespace
}  // namespace veltrano::test
