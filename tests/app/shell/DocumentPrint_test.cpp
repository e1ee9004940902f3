#include "app/shell/DocumentPrint.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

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
        if (!rows.empty()) EXPECT_EQ(rows[0], (QStringList{"Sales Invoice", "Plain", "SalInv.rpt", "3"}));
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

}  // namespace
}  // namespace veltrano::test
