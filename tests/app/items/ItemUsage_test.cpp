// Usage checks before item-master deletes, on both engines: the modules
// that hold a product, a class branch with a product two levels down, the
// attribute usage table (units by text, other types by number) and tariffs.
#include <gtest/gtest.h>

#include <string>

#include "data/items/ItemUsage.h"
#include "data/core/daCommon.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class ItemUsage : public DaTest {
protected:
    Connection& Db() { return *Company()->Connection(); }
};

TEST_P(ItemUsage, ProductListsTheModulesThatHoldIt) {
    EXPECT_EQ(ProductUsage(Db(), "P1"), "");
    Insert(*Company(), "SOItem", {{"SOItemId", "S1"}, {"SOId", "S"}, {"ItemCode", "P2"}});
    // The line break belongs to the name that follows it, so it is there even when Sales Order
    // stands alone. Quotation carries none, which gives "Quotation\nStock" below.
    EXPECT_EQ(ProductUsage(Db(), "P2"), "\nSales Order");
    Insert(*Company(), "QuotationItem", {{"QuotationItemID", "Q1"}, {"QuotationId", "Q"}, {"ItemCode", "P1"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "T1"}, {"StockId", "T"}, {"ItemCode", "P1"}});
    EXPECT_EQ(ProductUsage(Db(), "P1"), "Quotation\nStock");
    Insert(*Company(), "DeliveryNoteItem", {{"DNItemId", "D1"}, {"DNId", "D"}, {"ItemCode", "P3"}});
    EXPECT_EQ(ProductUsage(Db(), "P3"), "\nDelivery Note");
}

TEST_P(ItemUsage, ClassBranchIsInUseThroughAnyProductBelowIt) {
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"TreeID", "01"}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 2}, {"ParentICNo", 1}, {"TreeID", "0101"}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 3}, {"ParentICNo", 2}, {"TreeID", "010101"}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 4}, {"TreeID", "02"}});
    // A sibling of 0101 under 01, there to show that use in one branch does not spread to the
    // next.
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 5}, {"TreeID", "0102"}});
    EXPECT_FALSE(IsClassInUse(Db(), "01"));
    // Class 3 has TreeID 010101. Both 01 and 0101 lead down to it, while 0102 and 02 do not, so
    // only the first two count as in use.
    Insert(*Company(), "ItemMaster", {{"ItemCode", "P1"}, {"ICNo", 3}});
    EXPECT_TRUE(IsClassInUse(Db(), "01"));
    EXPECT_TRUE(IsClassInUse(Db(), "0101"));
    EXPECT_FALSE(IsClassInUse(Db(), "0102"));
    EXPECT_FALSE(IsClassInUse(Db(), "02"));
}

TEST_P(ItemUsage, AttributeValuesAreCheckedByTheTablesOfTheirType) {
    Insert(*Company(), "InvoiceServices", {{"InvoiceNo", "I1"}, {"Year", 2024}, {"ServicesID", "1"}, {"UOM", "Hrs"}});
    // City number 12 is used again in the cases below: a unit or a region with the same number
    // must not be refused because of it.
    Insert(*Company(), "PartyMaster", {{"PartyCode", "C1"}, {"City", 12}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"TreeID", "01"}, {"ExciseID", 4}});
    const struct {
        const char* type;
        int number;
        const char* text;
        const char* refusal;  // "" when the delete may go on
    } cases[] = {
        {"UM", 30, "Hrs", "You can't delete this UOM since it is in Use"},  // only InvoiceServices uses it
        {"UM", 12, "Kg", ""},                                                // by text, not by number
        {"CI", 12, "Pune", "You can't delete this CITY since it is in Use"},
        {"RG", 12, "West", ""},
        {"CT", 12, "Hrs", ""},  // types without users
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        // No refusal comes back as an empty optional, which value_or turns into "" to match the
        // table. The CT case reuses the text "Hrs", which is in use only as a unit.
        EXPECT_EQ(AttributeValueInUse(Db(), c.type, c.number, c.text).value_or(""), c.refusal);
    }
    // The number decides, here ExciseID 4 of the class inserted above. The heading text "8401" is
    // stored nowhere in this test and only appears in the message.
    EXPECT_EQ(TariffInUse(Db(), 4, "8401").value_or(""), "You cannot delete Tariff Heading '8401' since it is in use");
    EXPECT_FALSE(TariffInUse(Db(), 5, "8402"));
}

DA_ON_BOTH_ENGINES(ItemUsage);

}  // namespace
}  // namespace veltrano::test
