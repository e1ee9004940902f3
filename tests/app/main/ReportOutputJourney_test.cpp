// The ledger screen's outputs in the assembled program on a machine without
// a printer (the offscreen platform has none), on both engines: the window
// and the files work, the printer says it is missing, and an output pressed
// before the screen's preparation button prepares first, so no empty or
// all-zero report stands for the answer. The name typed for a file decides
// its type, whatever the list shows.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <QPrinterInfo>

#include "platform/config/ConfigFolders.h"
#include "tests/app/main/JourneyFixture.h"

namespace veltrano::test {
namespace {

// Helpers for driving the ledger screen and reading what it puts out. None of them presses a
// preparation button, so a figure the test finds in an output was put there by the output button's
// own preparation.
class ReportOutputJourneyTest : public JourneyTest {
protected:
    // The ledger screen of menu item `item`, every account chosen.
    QWidget* ScreenWithEveryAccount(const char* item) {
        Menu(item);
        QWidget* screen = Screen("Ledger");
        // A missing screen is only recorded here, because gtest's ASSERT macros cannot be used in
        // a function that returns a value. Null goes back to the caller, which must assert on it
        // before dereferencing.
        EXPECT_NE(screen, nullptr) << item;
        if (screen) Click(*screen, "cmdSelectAll");
        return screen;
    }

    // File with the type PDF, the file's name answered by the script.
    std::string PdfFile(QWidget& screen, const char* stem) {
        const std::string pdf = (folder.Path() / (std::string(stem) + ".pdf")).string();
        ChooseHolding(*Child<QComboBox>(screen, "cmbtofile"), "Portable Document Format");
        // The answer has to be queued before the click, since the click is what asks for the name.
        prompt.QueueFile(pdf);
        Click(screen, "cmdtofile");
        return PdfText(pdf);
    }

    // True if either spelling occurs anywhere in the text, so the test does not depend on whether
    // an output groups its digits: "150000.00" and "150,000.00" both pass.
    static bool Shows(const std::string& text, const char* plain, const char* grouped) {
        return text.find(plain) != std::string::npos || text.find(grouped) != std::string::npos;
    }
};

TEST_P(ReportOutputJourneyTest, LedgerScreensOutputWithoutAPrinterAndPrepareBeforeAnOutput) {
    // The "No printer is available." check further down holds only without a default printer, so a
    // machine that has one stops here with a plain reason.
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "this machine has a printer";
    FirstRun();
    // A fatal failure inside FirstRun returns only from FirstRun, so it has to be asked for here.
    if (HasFatalFailure()) return;
    // The wizard's openings: capital 150,000.00 against cash 50,000.00 and
    // the bank's 100,000.00.
    {
        SCOPED_TRACE("the trial balance to a file, Trial Bal. not pressed");
        QWidget* screen = ScreenWithEveryAccount("mnuRTrialBalance");
        ASSERT_NE(screen, nullptr);
        // Cleared so that the empty last message expected below speaks for this output alone.
        prompt.Clear();
        const std::string text = PdfFile(*screen, "trial-balance");
        EXPECT_TRUE(Shows(text, "150000.00", "150,000.00")) << prompt.LastMessage() << "\n" << text;
        EXPECT_TRUE(Shows(text, "100000.00", "100,000.00")) << text;
        EXPECT_EQ(prompt.LastMessage(), "");
        Click(*screen, "cmdClose");
        QCoreApplication::processEvents();
    }
    CheckStep("trial balance to a file");

    {
        SCOPED_TRACE("the trial balance to files whose names say their type, the list on PDF");
        QWidget* screen = ScreenWithEveryAccount("mnuRTrialBalance");
        ASSERT_NE(screen, nullptr);
        // Set once and left on PDF for all four names, so a .csv or .txt that comes out as text
        // shows that the typed name won.
        ChooseHolding(*Child<QComboBox>(*screen, "cmbtofile"), "Portable Document Format");
        struct Case {
            const char* extension;
            // pdf says whether the file must begin with the PDF signature, written whether it must
            // exist at all. For .xls the loop continues before pdf is looked at.
            bool pdf, written;
        };
        // The capitals in .PDF check that the extension's case does not matter.
        for (const Case& c : {Case{".csv", false, true}, Case{".txt", false, true}, Case{".PDF", true, true},
                              Case{".xls", false, false}}) {
            SCOPED_TRACE(c.extension);
            const std::string path = (folder.Path() / (std::string("typed-trial-balance") + c.extension)).string();
            prompt.Clear();
            prompt.QueueFile(path);
            Click(*screen, "cmdtofile");
            EXPECT_EQ(prompt.LastFileRequest().startPath, DataFolder().string());
            // Fatal, because the lines below read the file and would otherwise judge an empty
            // string.
            ASSERT_EQ(std::filesystem::exists(path), c.written) << prompt.LastMessage();
            if (!c.written) {
                EXPECT_NE(prompt.LastMessage().find("cannot be saved as a .xls file"), std::string::npos)
                    << prompt.LastMessage();
                continue;
            }
            EXPECT_EQ(prompt.LastMessage(), "");
            std::ifstream in(path, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Searching backwards from position 0 can match only at the start. A .csv gives npos,
            // so the comparison is false and equals its pdf value.
            EXPECT_EQ(bytes.rfind("%PDF", 0) == 0, c.pdf);
            // Text inside a PDF is usually compressed, so the raw bytes are searched only in the
            // plain files.
            if (!c.pdf) {
                EXPECT_TRUE(Shows(bytes, "150000.00", "150,000.00")) << bytes;
            }
        }
        Click(*screen, "cmdClose");
        QCoreApplication::processEvents();
    }
    CheckStep("trial balance to typed names");

    // Declared outside the blocks because the ledger step must find this same window again. A
    // QPointer turns null if the window is destroyed, instead of dangling.
    QPointer<QWidget> viewer;
    {
        SCOPED_TRACE("the trial balance in the window, Trial Bal. not pressed");
        QWidget* screen = ScreenWithEveryAccount("mnuRTrialBalance");
        ASSERT_NE(screen, nullptr);
        Click(*screen, "cmdonscreen");
        QCoreApplication::processEvents();
        viewer = ShownViewer();
        ASSERT_NE(viewer, nullptr) << "the trial balance was not shown; " << prompt.LastMessage();
        EXPECT_EQ(QApplication::activeWindow(), viewer.data());
        // Printing itself needs a printer and says so.
        prompt.Clear();
        Click(*screen, "cmdtoprinter");
        EXPECT_EQ(prompt.LastMessage(), "No printer is available.");
        Click(*screen, "cmdClose");
        QCoreApplication::processEvents();
    }
    CheckStep("trial balance in the window");

    {
        SCOPED_TRACE("the ledger in the window, Ledger not pressed, the viewer left behind the main window");
        Current().window->activateWindow();
        QApplication::setActiveWindow(Current().window);
        QCoreApplication::processEvents();
        QWidget* screen = ScreenWithEveryAccount("mnu_ledger");
        ASSERT_NE(screen, nullptr);
        // Without this, the later check that the viewer is active could pass although the output
        // never raised it.
        ASSERT_NE(QApplication::activeWindow(), viewer.data());
        prompt.Clear();
        Click(*screen, "cmdonscreen");
        QCoreApplication::processEvents();
        ASSERT_EQ(ShownViewer(), viewer.data()) << prompt.LastMessage();
        EXPECT_EQ(QApplication::activeWindow(), viewer.data()) << "the viewer stayed behind the main window";
        const std::string text = ViewerPdfText(*viewer, (folder.Path() / "ledger-shown.pdf").string());
        EXPECT_NE(text.find("State Bank"), std::string::npos) << text;
        EXPECT_TRUE(Shows(text, "100000.00", "100,000.00")) << text;
        // The same ledger to a file.
        EXPECT_EQ(PdfFile(*screen, "ledger"), text);
        EXPECT_EQ(prompt.LastMessage(), "");
        Click(*screen, "cmdClose");
        QCoreApplication::processEvents();
    }
    CheckStep("ledger");

    {
        SCOPED_TRACE("no account chosen");
        // Opened directly, since ScreenWithEveryAccount would choose the accounts this step needs
        // left unchosen.
        Menu("mnuRTrialBalance");
        QWidget* screen = Screen("Ledger");
        ASSERT_NE(screen, nullptr);
        prompt.Clear();
        Click(*screen, "cmdonscreen");
        EXPECT_EQ(prompt.LastMessage(), "Please Select Accounts");
        EXPECT_EQ(ShownViewer(), nullptr);
        const std::string pdf = (folder.Path() / "nothing.pdf").string();
        // With a name waiting, a missing file cannot be put down to an unanswered file prompt.
        prompt.QueueFile(pdf);
        Click(*screen, "cmdtofile");
        EXPECT_FALSE(std::filesystem::exists(pdf)) << "an unprepared trial balance was written";
        prompt.Clear();
        Click(*screen, "cmdClose");
        QCoreApplication::processEvents();
    }
    CheckStep("nothing chosen");
}

JOURNEYS_ON_BOTH_ENGINES(ReportOutputJourneyTest);

}  // namespace
}  // namespace veltrano::test
