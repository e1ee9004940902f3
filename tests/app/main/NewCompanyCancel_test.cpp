// Leaving the new-company wizard through the chooser's New, offscreen on both
// engines. Cancel on any step after the settings step asks first; Yes takes
// the company away again: no company-year, company or year of it in the
// register, no file of it (nor its -wal or -shm) in the folder, no database
// of it on the server, nothing of it in the chooser's list. No keeps the
// user on the step, the settings step's Cancel asks nothing, and closing the
// last step keeps the finished company.
#include <QListWidget>

#include <algorithm>
#include <filesystem>

#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "tests/support/ModalSteps.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

class NewCompanyCancelTest : public NewCompanyFixture {
protected:
    void SetUp() override {
        NewCompanyFixture::SetUp();
        NewWindow();
        RegisterNewCompanyWizard(*window);
        LogIn("ADMIN", 99);
        chooser_ = std::make_unique<frmCompany>(*window);
        chooser_->FillCompanies();
    }
    void TearDown() override {
        chooser_.reset();
        NewCompanyFixture::TearDown();
    }

    std::size_t LeaveQuestions() const {
        const auto& entries = prompt.Entries();
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) {
            return e.text == wizard::kLeaveWizardText;
        }));
    }
    // What the register holds besides the fixture's own company.
    Lines Everything() {
        Lines rows = Register();
        for (const char* sql : {"SELECT \"CompanyId\" FROM \"MstComp\" WHERE \"CompanyId\" <> 'C1'",
                                "SELECT \"FYId\" FROM \"MstFY\" ORDER BY \"FYId\""}) {
            for (const std::string& row : SystemRows(sql)) rows.push_back(row);
        }
        return rows;
    }
    // The database itself, or on the file kind any file named after it.
    bool AnythingOnDisk(const std::string& alias) {
        if (DatabaseMade(alias)) return true;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.path().filename().string().rfind(alias, 0) == 0) return true;
        }
        return false;
    }
    bool Listed(const std::string& name) {
        chooser_->FillCompanies();
        return !Child<QListWidget>(*chooser_, "lvwCompany")->findItems(QString::fromStdString(name), Qt::MatchExactly).isEmpty();
    }

    std::unique_ptr<frmCompany> chooser_;
};

TEST_P(NewCompanyCancelTest, LeavingAnyStepAfterTheSettingsLeavesNothingOfTheCompany) {
    const Lines before = Everything();
    // Every step but the last, whose closing finishes the company.
    for (std::size_t at = 0; at + 1 < LaterSteps().size(); ++at) {
        const std::string& leaving = LaterSteps()[at];
        SCOPED_TRACE(leaving);
        const std::string alias = "LV" + std::string(1, static_cast<char>('A' + at));
        const std::string name = "Left at " + leaving;
        made_.push_back(alias + "0708");
        const std::size_t asked = LeaveQuestions();
        {
            ModalSteps steps;
            steps.On("frmParameter", [&](QDialog& step) { FillSettings(step, name, alias, 0); });
            PassLaterSteps(steps);
            steps.On(leaving, [&](QDialog& step) {
                EXPECT_TRUE(DatabaseMade(alias));
                prompt.QueueAnswer(Answer::Yes);
                CancelStep(step);
            });
            Click(*chooser_, "cmdNew");
            EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
            ASSERT_FALSE(steps.Seen().empty());
            EXPECT_EQ(steps.Seen().back(), leaving);
        }
        EXPECT_EQ(LeaveQuestions(), asked + 1);
        EXPECT_NE(prompt.LastMessage(), wizard::kCreatedText);
        EXPECT_EQ(Everything(), before);
        EXPECT_FALSE(AnythingOnDisk(alias));
        EXPECT_FALSE(Listed(name));
    }
}

TEST_P(NewCompanyCancelTest, NoStaysOnTheStepAndAFinishedCompanyIsKept) {
    const Lines before = Everything();
    made_ = {"STAY0708"};
    {
        // Nothing is made before the settings step's Next: no question.
        ModalSteps steps;
        steps.On("frmParameter", [&](QDialog& step) { CancelStep(step); });
        Click(*chooser_, "cmdNew");
        EXPECT_EQ(steps.Seen(), Lines{"frmParameter"});
    }
    EXPECT_EQ(LeaveQuestions(), 0u);
    EXPECT_EQ(Everything(), before);

    ModalSteps steps;
    steps.On("frmParameter", [&](QDialog& step) { FillSettings(step, "Stayed Traders", "STAY", 0); });
    PassLaterSteps(steps);
    steps.On("frmAssets", [&](QDialog& step) {
        prompt.QueueAnswer(Answer::No);
        CancelStep(step);
        EXPECT_TRUE(step.isVisible());
        EXPECT_EQ(LeaveQuestions(), 1u);
        PassStep(step);
    });
    // The last step's close box ends the wizard as its Finish does, without
    // Finish's message.
    steps.On("frmOpeningStock", [&](QDialog& step) { step.close(); });
    Click(*chooser_, "cmdNew");
    EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
    EXPECT_EQ(steps.Seen().back(), "frmOpeningStock");
    EXPECT_EQ(LeaveQuestions(), 1u);
    EXPECT_NE(prompt.LastMessage(), wizard::kCreatedText);
    EXPECT_EQ(Register().size(), 1u);
    EXPECT_TRUE(DatabaseMade("STAY"));
    EXPECT_TRUE(Listed("Stayed Traders"));
}

SHELL_ON_BOTH_ENGINES(NewCompanyCancelTest);

}  // namespace
}  // namespace veltrano::test
