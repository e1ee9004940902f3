/*
 * Checks caption handling in three steps: the text functions HasMnemonic and PlainCaption on
 * single strings, SettleCaptions called by hand on built windows, and settling set off by show
 * events. The window tests start from labels without a buddy and read buddy() and text()
 * afterwards. ShownAmpersands then looks over the window as a whole, so a label that has no check
 * of its own still counts.
 */
#include "platform/ui/Captions.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "tests/support/ShownAmpersands.h"

namespace veltrano {
namespace {

TEST(CaptionsTest, MarksAndPlainText) {
    struct Case {
        // A mark is a single ampersand with a character other than a space after it. "Cash & Bank
        // Balance" and "Total &" therefore have none and keep their text, while "Date && Time" has
        // none either and yet loses one ampersand: marked being false does not mean that the text
        // stays as it is.
        const char* text;
        bool marked;
        const char* plain;
    } cases[] = {
        {"Da&te", true, "Date"},
        {"&Voucher No.", true, "Voucher No."},
        {"File &Type :", true, "File Type :"},
        {"Date && Time", false, "Date & Time"},
        {"Cash & Bank Balance", false, "Cash & Bank Balance"},
        {"&&Stock", false, "&Stock"},
        {"Total &", false, "Total &"},
        {"Plain", false, "Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HasMnemonic(QString::fromUtf8(c.text)), c.marked);
        EXPECT_EQ(PlainCaption(QString::fromUtf8(c.text)).toStdString(), c.plain);
    }
}

QLabel* AddLabel(QWidget& parent, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), &parent);
    return label;
}

QLineEdit* AddEdit(QWidget& parent) { return new QLineEdit(&parent); }

// The layouts the screens use, each with a caption and the field it names.
TEST(CaptionsTest, TheLabelsBuddyIsTheFieldItStandsBeside) {
    QWidget screen;
    auto* grid = new QGridLayout;
    QLabel* voucher = AddLabel(screen, "&Voucher No.");
    QLineEdit* voucherNo = AddEdit(screen);
    auto* lookup = new QPushButton("...", &screen);
    QLabel* date = AddLabel(screen, "Da&te");
    QLineEdit* dateField = AddEdit(screen);
    grid->addWidget(voucher, 0, 0);
    grid->addWidget(voucherNo, 0, 1);
    // The button stands between the first field and the next caption. The voucher caption must
    // stop at column 1, and the date caption in column 3 must go on to column 4, not back to the
    // button.
    grid->addWidget(lookup, 0, 2);
    grid->addWidget(date, 0, 3);
    grid->addWidget(dateField, 0, 4);
    // A caption above its field, and one whose row holds only a button.
    QLabel* above = AddLabel(screen, "Na&rration");
    QLineEdit* narration = AddEdit(screen);
    grid->addWidget(above, 1, 0);
    // The caption in row 1 has nothing beside it, so its field is found in the row below, where it
    // spans all five columns.
    grid->addWidget(narration, 2, 0, 1, 5);
    QLabel* print = AddLabel(screen, "&Print");
    auto* printButton = new QPushButton("Go", &screen);
    grid->addWidget(print, 3, 0);
    // Column 1 of this row stays empty: the search has to pass over an empty cell, and it accepts
    // a button where the row offers no entry field.
    grid->addWidget(printButton, 3, 2);

    auto* form = new QFormLayout;
    QLabel* balance = AddLabel(screen, "Opening &Balance");
    auto* balanceRow = new QHBoxLayout;
    QLineEdit* amount = AddEdit(screen);
    balanceRow->addWidget(amount);
    balanceRow->addWidget(new QComboBox(&screen));
    // The field side of this form row is a layout, not a widget, so the buddy has to be looked for
    // inside it; the first control there, the amount, is wanted and not the combo box.
    form->addRow(balance, balanceRow);

    auto* row = new QHBoxLayout;
    QLabel* type = AddLabel(screen, "File &Type :");
    auto* combo = new QComboBox(&screen);
    row->addWidget(type);
    // A plain label between caption and field cannot take input and must be passed over.
    row->addWidget(new QLabel("(choose)", &screen));
    row->addWidget(combo);

    auto* top = new QVBoxLayout(&screen);
    top->addLayout(grid);
    top->addLayout(form);
    top->addLayout(row);

    SettleCaptions(&screen);
    EXPECT_EQ(voucher->buddy(), voucherNo);
    EXPECT_EQ(date->buddy(), dateField);
    EXPECT_EQ(above->buddy(), narration);
    EXPECT_EQ(print->buddy(), printButton);
    EXPECT_EQ(balance->buddy(), amount);
    EXPECT_EQ(type->buddy(), combo);
    // A QLabel with a buddy draws the marked letter underlined, so the ampersand has to stay in
    // the text for Alt+T to work.
    EXPECT_EQ(date->text(), "Da&te");
    EXPECT_TRUE(test::ShownAmpersands(screen).empty());
}

// A caption with no field beside it, and a doubled ampersand without a
// buddy, are shown plain; prose and rich text keep their ampersands.
TEST(CaptionsTest, ACaptionWithoutAFieldShowsNoAmpersand) {
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    QLabel* lonely = AddLabel(screen, "Ca&tegory");
    QLabel* doubled = AddLabel(screen, "Date && Time");
    QLabel* prose = AddLabel(screen, "Cash & Bank Balance As on");
    QLabel* rich = AddLabel(screen, "<b>R&amp;D</b>");
    QLabel* loose = new QLabel("Su&b Category", &screen);  // in no layout
    for (QLabel* l : {lonely, doubled, prose, rich}) layout->addWidget(l);

    // Shows that the check does find ampersands in this window before settling; without it the
    // empty result at the end would prove little.
    EXPECT_FALSE(test::ShownAmpersands(screen).empty());
    SettleCaptions(&screen);
    EXPECT_EQ(lonely->text(), "Category");
    EXPECT_EQ(doubled->text(), "Date & Time");
    EXPECT_EQ(prose->text(), "Cash & Bank Balance As on");
    // Here the ampersand begins an HTML entity, and taking it out would change what the label
    // displays.
    EXPECT_EQ(rich->text(), "<b>R&amp;D</b>");
    EXPECT_EQ(loose->text(), "Sub Category");
    EXPECT_TRUE(test::ShownAmpersands(screen).empty());
}

// Installed on the application, labels are settled as they are shown: at
// the window's first show and when a hidden caption shows later.
TEST(CaptionsTest, InstalledSettlingActsOnShow) {
    InstallCaptionSettling();
    InstallCaptionSettling();  // twice is once
    QWidget screen;
    auto* layout = new QGridLayout(&screen);
    QLabel* amount = AddLabel(screen, "Amo&unt");
    QLineEdit* field = AddEdit(screen);
    QLabel* later = AddLabel(screen, "Godow&n");
    QLineEdit* godown = AddEdit(screen);
    layout->addWidget(amount, 0, 0);
    layout->addWidget(field, 0, 1);
    layout->addWidget(later, 1, 0);
    layout->addWidget(godown, 1, 1);
    // Qt does not show an explicitly hidden child along with its parent, so this label gets its
    // own show event only from the later show() call.
    later->hide();
    EXPECT_EQ(amount->buddy(), nullptr);
    screen.show();
    EXPECT_EQ(amount->buddy(), field);
    EXPECT_EQ(later->buddy(), nullptr);
    later->show();
    EXPECT_EQ(later->buddy(), godown);
}

}  // namespace
}  // namespace veltrano
