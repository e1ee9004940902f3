// Help > View Help over the program as the user starts it: the set-up that
// scripts/run.sh runs on every start puts the manual into the data folder,
// and the menu item hands exactly that file to the desktop's viewer (caught
// here through QDesktopServices' own handler for file addresses, so no viewer
// starts). The manual read back names every chapter a bookkeeper looks for.
#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/shell/ProgramInfo.h"
#include "platform/config/PrivateFile.h"
#include "tests/app/main/JourneyFixture.h"

namespace veltrano::test {
namespace {

namespace fs = std::filesystem;

class UserManualTest : public JourneyTest {
protected:
    // What scripts/run.sh does before each start: the set-up again, which
    // finds the machine set up and brings the manual up to date.
    void RunSetUpAgain() {
        InstallOptions again;
        again.manualFrom = fs::path(VELTRANO_USER_MANUAL);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(Install(again, out, err), 0) << err.str();
    }

    // ADMIN logs in and closes the chooser: the Help menu is there without
    // a company.
    void StartWithoutCompany() {
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        steps.On("frmCompany", [](QDialog& chooser) { Click(chooser, "cmdClose"); });
        StartProgram(steps);
    }

    // The file View Help hands to the desktop; empty when it hands none.
    std::string ViewHelp() {
        QTextBrowser viewer;
        QDesktopServices::setUrlHandler("file", &viewer, "setSource");
        Menu("mnu_ViewHelp");
        QDesktopServices::unsetUrlHandler("file");
        return viewer.source().toLocalFile().toStdString();
    }
};

TEST_P(UserManualTest, ViewHelpOpensTheManualInTheDataFolderWithEveryChapter) {
    RunSetUpAgain();
    StartWithoutCompany();
    ASSERT_FALSE(g.gRootPath.empty());
    const fs::path expected = fs::path(g.gRootPath) / kUserManualName;
    EXPECT_EQ(ViewHelp(), expected.string()) << prompt.LastMessage();
    EXPECT_EQ(ReadWholeFile(expected), ReadWholeFile(VELTRANO_USER_MANUAL));

    const std::string text = PdfText(expected.string());
    for (const char* chapter :
         {"Setting the program up", "The first company", "Before the first bill", "The daily documents",
          "Quotation", "Sales order", "Delivery challan", "Sales invoice", "Receipt", "Purchases", "Payment",
          "Journal", "Reports", "Users and rights", "Backup and restore", "Next Financial Year",
          "What the program does not do"}) {
        EXPECT_NE(text.find(chapter), std::string::npos) << chapter;
    }
    // Each picture's caption under it (the build fails when a picture is missing).
    for (int picture = 1; picture <= 10; ++picture) {
        const std::string caption = "Picture " + std::to_string(picture) + ":";
        EXPECT_NE(text.find(caption), std::string::npos) << caption;
    }
}

TEST_P(UserManualTest, ANewerManualReplacesTheOneInTheDataFolderAndAMissingOneIsNamed) {
    StartWithoutCompany();
    const fs::path placed = fs::path(g.gRootPath) / kUserManualName;
    // A manual of an earlier build; the next start's set-up replaces it.
    WriteFileAtomically(placed, "%PDF-1.4 an older manual");
    RunSetUpAgain();
    EXPECT_EQ(ReadWholeFile(placed), ReadWholeFile(VELTRANO_USER_MANUAL));
    struct stat mode {};
    ASSERT_EQ(::stat(placed.c_str(), &mode), 0);
    EXPECT_EQ(mode.st_mode & 0777, 0600u);

    // Gone from the data folder and not beside this program either: the
    // item opens nothing and says where the manual belongs.
    fs::remove(placed);
    prompt.Clear();
    EXPECT_EQ(ViewHelp(), "");
    EXPECT_EQ(prompt.LastMessage(), std::string("The user manual USER MANUAL.PDF was not found in ") + g.gRootPath +
                                        ". Run scripts/run.sh once: it puts the manual there.");
}

INSTANTIATE_TEST_SUITE_P(File, UserManualTest, testing::Values(DbKind::File), JourneyKindName);

}  // namespace
}  // namespace veltrano::test
