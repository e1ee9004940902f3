/*
 * Checks combo boxes whose account entries carry their code inside the item text: the title fills
 * the first 50 characters and the code follows. Codes are read back and looked up from that text,
 * while SelectComboByItemData goes by the item's data instead.
 */
#include "platform/ui/ComboData.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(ComboDataTest, LongAccountTitleKeepsCodeFromCharacter51) {
    QComboBox combo;
    const QString longTitle = QString(60, QLatin1Char('T'));
    AddAccountEntry(&combo, QStringLiteral("Sales Local"), QStringLiteral("SA1"));
    AddAccountEntry(&combo, longTitle, QStringLiteral("SA12"));

    EXPECT_EQ(combo.itemText(0), QStringLiteral("Sales Local").leftJustified(50) + "SA1");
    // The title of 60 letters is cut to 50 and the 4 of "SA12" follow, which makes 54. Index 50
    // counts from zero and so is character 51.
    EXPECT_EQ(combo.itemText(1).size(), 54);
    EXPECT_EQ(combo.itemText(1).mid(50), "SA12");
    // The tooltip holds the whole title, since the item text has lost its last 10 letters.
    EXPECT_EQ(combo.itemData(1, Qt::ToolTipRole).toString(), longTitle);

    EXPECT_EQ(SelectedAccountCode(&combo), "SA1");  // the first entry is chosen on add
    EXPECT_TRUE(SelectAccountByCode(&combo, QStringLiteral("SA12")));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(SelectedAccountCode(&combo), "SA12");
}

TEST(ComboDataTest, SelectionByCodeOrDataLeavesChoiceWhenNothingMatches) {
    QComboBox accounts;
    // An entry filled as bare text still reads its code from character 51.
    accounts.addItem(AccountEntryText(QStringLiteral("Purchase"), QStringLiteral("PU1")));
    AddAccountEntry(&accounts, QStringLiteral("Sales"), QStringLiteral("SA1"));
    EXPECT_TRUE(SelectAccountByCode(&accounts, QStringLiteral("PU1")));
    EXPECT_FALSE(SelectAccountByCode(&accounts, QStringLiteral("sa1")));  // case counts
    // "SA" begins the code "SA1" but is not equal to it; a search by prefix would wrongly move the
    // choice to index 1.
    EXPECT_FALSE(SelectAccountByCode(&accounts, QStringLiteral("SA")));
    EXPECT_EQ(accounts.currentIndex(), 0);

    accounts.setCurrentIndex(-1);
    EXPECT_EQ(SelectedAccountCode(&accounts), "");

    QComboBox levels;
    levels.addItem(QStringLiteral("Grade A"), 7);
    levels.addItem(QStringLiteral("Grade B"), 12);
    levels.addItem(QStringLiteral("Grade B again"), 12);
    EXPECT_TRUE(SelectComboByItemData(&levels, 12));
    // Two entries hold 12, at indexes 1 and 2, and the first one wins.
    EXPECT_EQ(levels.currentIndex(), 1);
    EXPECT_FALSE(SelectComboByItemData(&levels, 99));
    EXPECT_EQ(levels.currentIndex(), 1);
}

}  // namespace
}  // namespace veltrano
