// The program keeps SQLite's locks on every database file it has open through
// the file company's whole first use: the chooser's New and every wizard step
// (Select Location showing the real file dialog in the data folder), the
// chooser opening the company, Repair refused on the open company and
// Compact of another. A lost lock is invisible to this program and lets
// another one reset the shared memory or write under it ("disk I/O error").
// Only the file engine keeps SQLite files besides the system database, and
// that one is the same file on both engines, so the file engine runs.
#include <QListWidget>

#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "common/RecordingPrompt.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/ui/QtPrompt.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "tests/support/FileDialogListing.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/SqliteLocks.h"

namespace veltrano::test {
namespace {

// Answers as the recording prompt does, but first shows the program's own
// file dialog for each file question and lets it list its folder.
class ListingPrompt final : public Prompt {
public:
    explicit ListingPrompt(RecordingPrompt& answers) : answers_(answers) {}

    Answer Message(const MessageRequest& request) override { return answers_.Message(request); }
    InputAnswer Input(const std::string& text, const std::string& title, const std::string& defaultText) override {
        return answers_.Input(text, title, defaultText);
    }
    std::optional<std::string> OpenFile(const FileRequest& request) override {
        List(request, false);
        return answers_.OpenFile(request);
    }
    std::optional<std::string> SaveFile(const FileRequest& request) override {
        List(request, true);
        return answers_.SaveFile(request);
    }
    void Board(const std::string& title, const std::string& text) override { answers_.Board(title, text); }

    int listed = 0;

private:
    void List(const FileRequest& request, bool save) {
        auto dialog = BuildFileDialog(request, save, nullptr);
        if (AwaitFileDialogListing(*dialog)) ++listed;
        dialog->reject();
    }
    RecordingPrompt& answers_;
};

class DatabaseLocksTest : public NewCompanyFixture {
protected:
    // Notes the step when some SQLite file has lost its lock.
    void Check(const std::string& step) {
        const auto unlocked = LastingUnlockedSqliteFiles();
        if (!unlocked.empty()) lost.push_back(step + ": " + DescribeUnlocked(unlocked));
    }

    std::vector<std::string> lost;
};

TEST_P(DatabaseLocksTest, NewCompanyChooserAndFileToolsKeepEveryDatabaseLocked) {
    made_ = {"LOCK0708"};
    NewWindow();
    RegisterNewCompanyWizard(*window);
    LogIn("ADMIN", 99);
    ListingPrompt files(prompt);
    ScopedPrompt listing(files);
    Check("window loaded");

    frmCompany chooser(*window);
    chooser.FillCompanies();
    ModalSteps steps;
    steps.On("frmParameter", [&](QDialog& step) {
        Check("frmParameter");
        FillSettings(step, "Lock Traders", "LOCK", 0);
        Check("Select Location");
    });
    steps.On("frmAccounts", [&](QDialog& step) {
        Check("frmAccounts");
        Type(step, "TxtBalance", "15000");
        Click(step, "cmdOK");
    });
    steps.On("frmAssets", [&](QDialog& step) {
        Check("frmAssets");
        Type(step, "TxtCash", "15000");
        Click(step, "cmdOK");
    });
    for (const char* name : {"frmFixedAsset", "frmLoans", "frmAdvance", "frmExpense"}) {
        steps.On(name, [&, name](QDialog& step) {
            Check(name);
            Click(step, "cmdOK");
        });
    }
    steps.On("frmTrading", [&](QDialog& step) {
        Check("frmTrading");
        prompt.QueueAnswer(Answer::No);
        prompt.QueueAnswer(Answer::No);
        Click(step, "cmdOK");
    });
    steps.On("frmAtrribMaster", [&](QDialog& step) {
        Check("frmAtrribMaster");
        for (int page = 0; page < 4; ++page) Click(step, "cmdNext");
    });
    steps.On("frmItemClass", [&](QDialog& step) {
        Check("frmItemClass");
        Click(step, "cmdNext");
    });
    steps.On("frmPartyMaster", [&](QDialog& step) {
        Check("frmPartyMaster");
        prompt.QueueAnswer(Answer::No);
        Click(step, "cmdNext");
    });
    steps.On("frmOpeningStock", [&](QDialog& step) {
        Check("frmOpeningStock");
        Click(step, "cmdFinish");
    });
    Click(chooser, "cmdNew");
    EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
    ASSERT_EQ(steps.Seen().back(), "frmOpeningStock") << prompt.LastMessage();
    EXPECT_EQ(files.listed, 1) << "Select Location showed the dialog in the data folder";
    Check("wizard finished");

    auto* companies = Child<QListWidget>(chooser, "lvwCompany");
    const auto found = companies->findItems("Lock Traders", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    companies->setCurrentItem(found.front());
    chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
    ASSERT_TRUE(chooser.Select()) << prompt.LastMessage();
    Check("company opened");

    // Another program is refused while this one writes, and never finds the
    // databases free for the taking.
    const std::string company = AddressOf(g.gCompanyDb->ConnectionString()).file;
    ASSERT_EQ(company, folder_ + "/LOCK0708.mdb");
    g.gCompanyDb->BeginTrans();
    g.gCompanyDb->Execute("UPDATE \"Par\" SET \"name\" = 'Lock Traders'");
    EXPECT_FALSE(AnotherProcessCould(OtherProgram::Write, company));
    g.gCompanyDb->CommitTrans();
    for (const std::string& file : {company, g.gVossysPath})
        EXPECT_FALSE(AnotherProcessCould(OtherProgram::ResetSharedMemory, file)) << file;

    // Repair of the open company is refused; Compact of another one runs,
    // its temporary tables emptied first.
    prompt.QueueFile(company);
    window->RepairDatabase();
    EXPECT_NE(prompt.LastMessage().find("is in use"), std::string::npos) << prompt.LastMessage();
    Check("repair refused");
    prompt.QueueFile(folder_ + "/alpha0708.db");
    prompt.QueueAnswer(Answer::Yes);
    window->CompactDatabase();
    EXPECT_EQ(prompt.LastMessage(), "Database Successfully Compacted");
    Check("compact");
    EXPECT_EQ(files.listed, 3);

    EXPECT_TRUE(lost.empty()) << testing::PrintToString(lost);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseLocksTest, testing::Values(DbKind::File), ShellKindName);

}  // namespace
}  // namespace veltrano::test
