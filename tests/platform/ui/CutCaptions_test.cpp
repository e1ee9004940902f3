// The caption walk's measure tried on controls whose cut is known: each kind
// squeezed below its text is reported by name, and the same window with room
// enough reports nothing, so a walk that finds nothing has looked.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/CutCaptions.h"

namespace veltrano {
namespace {

// One window with a control of each kind the walk measures. The window is declared first because
// members are built in that order and the controls take it as their parent, which also deletes
// them. It has no layout, so the sizes set by Size() stay as given.
struct Sample {
    QWidget window;
    QLabel* label = new QLabel("Bills Receivable Ageing", &window);
    QLabel* lines = new QLabel("Party\nType", &window);
    QPushButton* button = new QPushButton("Pending &Purchase Invoice", &window);
    QPushButton* blank = new QPushButton(&window);
    QCheckBox* check = new QCheckBox("Show &Ageing", &window);
    QGroupBox* group = new QGroupBox("Select Date / No", &window);
    QTabWidget* tabs = new QTabWidget(&window);
    QTreeWidget* tree = new QTreeWidget(&window);
    QTableView* table = new QTableView(&window);
    QStandardItemModel model{3, 1};

    Sample() {
        for (const char* page : {"1 Address", "2 Tax", "3 Contact", "4 Bank", "5 Credit"}) tabs->addTab(new QWidget, page);
        tree->setHeaderHidden(true);
        new QTreeWidgetItem(tree, QStringList{"Credit Debit Note Register(Inward Credit Note)"});
        model.setHorizontalHeaderLabels({"Interest Rate (%)"});
        table->setModel(&model);
        // This button has no text, so its object name is what identifies it in the report; the
        // other controls are left unnamed and are found by class and text.
        blank->setObjectName("CmdDeleteRowParty");
    }
    // Each control `wide` pixels wide (and `high` high) at its own row.
    void Size(int wide, int high) {
        int top = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{label, lines, button, blank, check, group, tabs, tree, table}) {
            // Controls that hold a tab bar, rows or a title get four times the height. With
            // Size(40, 12) five controls are 12 high and four are 48, so the window becomes 80 by
            // 252.
            const int h = w == tabs || w == tree || w == table || w == group ? 4 * high : high;
            w->setGeometry(0, top, w == tabs ? 2 * wide : wide, h);
            top += h;
        }
        // The header text is measured against its column, not against the table, so the column is
        // narrowed too: 20 pixels in the narrow sample, 350 in the roomy one.
        table->setColumnWidth(0, wide / 2);
        window.resize(2 * wide, top);
        window.show();
    }
};

TEST(CutCaptionsTest, EachKindSqueezedBelowItsTextIsReportedAndNothingWithRoom) {
    Sample narrow;
    narrow.Size(40, 12);
    std::string all;
    for (const std::string& s : test::CutCaptions(narrow.window)) all += s + "\n";
    // Captions are expected as they are displayed, without the mnemonic ampersand: "Pending
    // &Purchase Invoice" is looked for as "Pending Purchase Invoice". Each entry need only occur
    // somewhere in the joined report, so further findings do not fail the test.
    for (const char* expected : {"QLabel : \"Bills Receivable Ageing\"", "QLabel : \"Party\nType\" needs",
                                 "QPushButton : \"Pending Purchase Invoice\"", "CmdDeleteRowParty: \"\"",
                                 "QCheckBox : \"Show Ageing\"", "QGroupBox : \"Select Date / No\"", "QTabBar",
                                 "QTreeWidget : \"Credit Debit Note", "QHeaderView : \"Interest Rate (%)\"",
                                 "QTableView : \"2 rows\""}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in\n" << all;
    }

    Sample roomy;
    // The narrow half expects a finding for the button's empty caption, so it gets a text here,
    // where nothing may be reported.
    roomy.blank->setText("-");
    roomy.Size(700, 40);
    const std::vector<std::string> none = test::CutCaptions(roomy.window);
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(none.empty()) << none.front();
}

}  // namespace
}  // namespace veltrano
