#include "app/shell/DocumentPrint.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "common/AsciiText.h"
#include "common/RecordingPrompt.h"
#include "platform/report/ReportRequest.h"
#include "tests/support/ModalSteps.h"

namespace veltrano::test {
namespace {

using Layouts = std::vector<DocNoScheme::StationeryLayout>;

const Layouts kTwo{{"Sales Invoice", "Plain", "SalInv.rpt", "3"}, {"Sales Invoice", "Pre-printed", "SalInvP.rpt", "2"}};

// The pick as a clerk makes it: the grid lists every layout under its four
// columns, even one or none, and the keys decide.
TEST(StationeryDialogTest, ListsTheLayoutsAndPicksByKey) {
    struct Case {
        const char* name;
        Layouts layouts;
        std::vector<Qt::Key> keys;
        std::optional<std::size_t> picked;
    };
    const Case cases[] = {
        {"Enter on the first", kTwo, {Qt::Key_Return}, 0},
        {"Down then Enter", kTwo, {Qt::Key_Down, Qt::Key_Return}, 1},
        {"Escape", kTwo, {Qt::Key_Escape}, std::nullopt},
        {"one layout still asked", {kTwo[0]}, {Qt::Key_Return}, 0},
        {"none: shown, Enter picks nothing", {}, {Qt::Key_Return}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalSteps steps;
        std::string title;
        QStringList headers;
        std::vector<QStringList> rows;
        steps.On("frmStationeryLookup", [&](QDialog& dialog) {
            title = dialog.windowTitle().toStdString();
            auto* grid = dialog.findChild<QTableWidget*>("ssExtLookup");
            ASSERT_NE(grid, nullptr);
            for (int col = 0; col < grid->columnCount(); ++col) headers << grid->horizontalHeaderItem(col)->text();
            for (int row = 0; row < grid->rowCount(); ++row) {
                QStringList texts;
                for (int col = 0; col < grid->columnCount(); ++col) texts << grid->item(row, col)->text();
                rows.push_back(texts);
            }
            for (Qt::Key key : c.keys) QTest::keyClick(grid, key);
        });
        EXPECT_EQ(StationeryDialog(nullptr)(c.layouts), c.picked);
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmStationeryLookup"});
        EXPECT_TRUE(steps.Unexpected().empty());
        EXPECT_EQ(title, "Lookup");
        EXPECT_EQ(headers, (QStringList{"DocName", "PaperType", "FileName", "DBFileNumber"}));
        ASSERT_EQ(rows.size(), c.layouts.size());
        if (!rows.empty()) { EXPECT_EQ(rows[0], (QStringList{"Sales Invoice", "Plain", "SalInv.rpt", "3"})); }
    }
}

// A double click picks the row clicked; Cancel picks nothing.
TEST(StationeryDialogTest, DoubleClickPicksAndCancelDoesNot) {
    for (bool cancel : {false, true}) {
        ModalSteps steps;
        steps.On("frmStationeryLookup", [&](QDialog& dialog) {
            if (cancel) {
                QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
                return;
            }
            auto* grid = dialog.findChild<QTableWidget*>("ssExtLookup");
            const QRect cell = grid->visualItemRect(grid->item(1, 2));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
        EXPECT_EQ(StationeryDialog(nullptr)(kTwo), cancel ? std::nullopt : std::optional<std::size_t>(1));
    }
}

// "Look in" and "Find What" list the layouts again narrowed; the pick is
// still the layout's place in the whole list. A list that cannot be listed
// again offers no filter.
TEST(StationeryDialogTest, FindWhatNarrowsTheListAndPicksFromTheWholeOne) {
    DocNoScheme::StationeryList list(kTwo);
    std::vector<DocNoScheme::StationeryFilter> asked;
    list.refilter = [&](const DocNoScheme::StationeryFilter& f) {
        asked.push_back(f);
        return TrimBlanks(f.findWhat).empty() ? kTwo : Layouts{kTwo[1]};
    };
    QStringList lookIn;
    int rowsAfter = -1;
    {
        // Its own scope: a second set of steps alive beside it would race it
        // for the next window.
        ModalSteps steps;
        steps.On("frmStationeryLookup", [&](QDialog& dialog) {
            auto* combo = dialog.findChild<QComboBox*>("cmbFindWhat");
            ASSERT_NE(combo, nullptr);
            for (int i = 0; i < combo->count(); ++i) lookIn << combo->itemText(i);
            QTest::keyClick(combo, Qt::Key_Down);  // on PaperType
            auto* box = dialog.findChild<QLineEdit*>("txtFindWhat");
            box->setFocus();
            QTest::keyClicks(box, "Pre");
            QTest::keyClick(box, Qt::Key_Return);  // filters, does not pick
            auto* grid = dialog.findChild<QTableWidget*>("ssExtLookup");
            rowsAfter = grid->rowCount();
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        });
        EXPECT_EQ(StationeryDialog(nullptr)(list), std::optional<std::size_t>(1));
    }
    EXPECT_EQ(lookIn, (QStringList{"DocName", "PaperType", "FileName", "DBFileNumber"}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].lookIn, 1);
    EXPECT_EQ(asked[0].findWhat, "Pre");
    EXPECT_EQ(rowsAfter, 1);

    ModalSteps plain;
    bool filterOffered = true;
    plain.On("frmStationeryLookup", [&](QDialog& dialog) {
        filterOffered = dialog.findChild<QPushButton*>("cmdFilter")->isEnabled();
        QTest::keyClick(dialog.findChild<QTableWidget*>("ssExtLookup"), Qt::Key_Escape);
    });
    EXPECT_EQ(StationeryDialog(nullptr)(kTwo), std::nullopt);
    EXPECT_FALSE(filterOffered);
}

// Enter in "Find What" over a list filled for the box's text takes the lit
// row, as Enter on the list does; with the text changed since, it lists
// again and picks nothing yet.
TEST(StationeryDialogTest, EnterInFindWhatOverItsOwnListTakesTheLitRow) {
    DocNoScheme::StationeryList list(kTwo);
    std::vector<std::string> asked;
    list.refilter = [&](const DocNoScheme::StationeryFilter& f) {
        asked.push_back(f.findWhat);
        return Layouts{kTwo[1]};
    };
    ModalSteps steps;
    bool openAfterChange = false;
    steps.On("frmStationeryLookup", [&](QDialog& dialog) {
        QTest::keyClick(dialog.findChild<QComboBox*>("cmbFindWhat"), Qt::Key_Down);  // on PaperType
        auto* box = dialog.findChild<QLineEdit*>("txtFindWhat");
        box->setFocus();
        QTest::keyClicks(box, "Pr");
        QTest::keyClick(box, Qt::Key_Return);  // lists for "Pr"
        QTest::keyClicks(box, "e");
        QTest::keyClick(box, Qt::Key_Return);  // "Pre" is not what the list was filled for: lists again
        openAfterChange = dialog.isVisible();
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClick(box, Qt::Key_Return);  // the list is "Pre"'s: takes its lit row
    });
    EXPECT_EQ(StationeryDialog(nullptr)(list), std::optional<std::size_t>(1));
    EXPECT_TRUE(openAfterChange);
    EXPECT_EQ(asked, (std::vector<std::string>{"Pr", "Pre"}));
    EXPECT_TRUE(steps.Unexpected().empty()) << "Enter in the box left the dialog open";
}

// A failed print is told as the document screens tell it: the number with a
// blank before a positive one (or plain, on the screens that tell it so),
// " - " and the text; a print broken off (20, 20000) says nothing, and a
// refusal that no error raised says its text.
TEST(PrintFailureTest, TellsTheNumberAndTextButNotABrokenOffPrint) {
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    const struct {
        long number;
        const char* text;
        const char* told;  // nullptr: nothing
        const char* toldPlain;
    } cases[] = {
        {20501, "The report file cannot be opened: x.rpt", " 20501 - The report file cannot be opened: x.rpt",
         "20501 - The report file cannot be opened: x.rpt"},
        {-2147217900, "Bad", "-2147217900 - Bad", "-2147217900 - Bad"},
        {0, "No printer is available.", "No printer is available.", "No printer is available."},
        {20, "Cancelled", nullptr, nullptr},
        {20000, "Cancelled", nullptr, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number);
        for (const bool plain : {false, true}) {
            const std::size_t before = prompt.Entries().size();
            (plain ? ShowPlainPrintFailure : ShowPrintFailure)(k.number, k.text);
            if (!k.told) {
                EXPECT_EQ(prompt.Entries().size(), before);
                continue;
            }
            ASSERT_EQ(prompt.Entries().size(), before + 1);
            EXPECT_EQ(prompt.LastMessage(), plain ? k.toldPlain : k.told);
        }
    }

    // The note screen's way: the text under a title carrying the number.
    const struct {
        long number;
        const char* title;  // nullptr: nothing shown
        Icon icon;
    } titled[] = {
        {20501, "Error Number =  20501", Icon::None},
        {20000, "Error Number =  20000", Icon::None},
        {-5, "Error Number = -5", Icon::None},
        {0, kProductTitle, Icon::Information},
        {20, nullptr, Icon::None},
    };
    for (const auto& k : titled) {
        SCOPED_TRACE(k.number);
        const std::size_t before = prompt.Entries().size();
        ShowTitledPrintFailure(k.number, "The report file cannot be opened: x.rpt");
        if (!k.title) {
            EXPECT_EQ(prompt.Entries().size(), before);
            continue;
        }
        ASSERT_EQ(prompt.Entries().size(), before + 1);
        EXPECT_EQ(prompt.Entries().back().text, "The report file cannot be opened: x.rpt");
        EXPECT_EQ(prompt.Entries().back().title, k.title);
        EXPECT_EQ(prompt.Entries().back().icon, k.icon);
    }

    // The report's own failure reaches the clerk with its number.
    ReportRequest report;
    report.SetReportFileName("no-such-layout.rpt");
    report.SetDestination(ReportDestination::Window);
    RunInvoiceReport(report);
    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_EQ(prompt.LastMessage().rfind(" 205", 0), 0u) << prompt.LastMessage();
}

}  // namespace
}  // namespace veltrano::test
