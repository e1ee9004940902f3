// The masters a first document needs, on both engines: each is missing until
// one row of its own kind is there (a row of another kind does not count),
// the first missing one of a screen's list is the one named, and the text
// names where it is made.
#include "app/core/MissingMasters.h"

#include <gtest/gtest.h>

#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class MissingMastersTest : public CoreTest {};

TEST_P(MissingMastersTest, EachMasterIsMissingUntilARowOfItsOwnKindIsThere) {
    const struct {
        Master master;
        const char* notIt;  // a row of the master's table that is not one of it; none when empty
        const char* row;
        const char* where;
    } cases[] = {
        {Master::Unit,
         R"(INSERT INTO "AttributeDtls" ("AttributeNo", "AttributeType", "AttributeValue") VALUES (1, 'MK', 'Usha'))",
         R"(INSERT INTO "AttributeDtls" ("AttributeNo", "AttributeType", "AttributeValue") VALUES (2, 'UM', 'Nos'))",
         "Unit Of Measurement"},
        {Master::Category,
         R"(INSERT INTO "AttributeDtls" ("AttributeNo", "AttributeType", "AttributeValue") VALUES (3, 'CI', 'Pune'))",
         R"(INSERT INTO "AttributeDtls" ("AttributeNo", "AttributeType", "AttributeValue") VALUES (4, 'PC', 'Spares'))",
         "Product Category"},
        {Master::ItemClass, R"(INSERT INTO "ItemMasterClass" ("ICNo", "Description") VALUES (1, 'Loose'))",
         R"(INSERT INTO "ItemMasterClass" ("ICNo", "TreeID", "Description") VALUES (2, '01', 'Fans'))",
         "Master > Product > Classification"},
        {Master::Product, "", R"(INSERT INTO "ItemMaster" ("ItemCode", "ICNo") VALUES ('FN1', 2))",
         "Master > Product > Master"},
        {Master::Godown,
         R"(INSERT INTO "PartyMaster" ("PartyCode", "PartyType", "PartyName") VALUES ('SU1', 'SU', 'Kumar'))",
         R"(INSERT INTO "PartyMaster" ("PartyCode", "PartyType", "PartyName") VALUES ('GD1', 'GD', 'Main'))",
         "Master > Party, under Common > Godown"},
        {Master::TaxHead, R"(INSERT INTO "SalesTaxMaster" ("TaxID", "SalesTax", "Status") VALUES ('T1', 'Old', 'N'))",
         R"(INSERT INTO "SalesTaxMaster" ("TaxID", "SalesTax", "Status") VALUES ('T2', 'Exempt', 'Y'))",
         "Sales & Service Tax"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        if (*c.notIt) Db().Execute(c.notIt);
        EXPECT_EQ(FirstMissingMaster(Db(), {c.master}), c.master);
        EXPECT_NE(MissingMasterText(c.master).find(c.where), std::string::npos) << MissingMasterText(c.master);
        Db().Execute(c.row);
        EXPECT_EQ(FirstMissingMaster(Db(), {c.master}), std::nullopt);
    }
}

TEST_P(MissingMastersTest, TheFirstMissingOfTheListIsNamedAndSaidOnce) {
    Db().Execute(R"(INSERT INTO "PartyMaster" ("PartyCode", "PartyType", "PartyName") VALUES ('GD1', 'GD', 'Main'))");
    EXPECT_EQ(FirstMissingMaster(Db(), {Master::Godown, Master::Product, Master::TaxHead}), Master::Product);
    prompt.Clear();
    EXPECT_TRUE(TellFirstMissingMaster(&Db(), {Master::Godown, Master::Product}));
    EXPECT_EQ(prompt.LastMessage(), MissingMasterText(Master::Product));
    prompt.Clear();
    EXPECT_FALSE(TellFirstMissingMaster(&Db(), {Master::Godown}));
    EXPECT_FALSE(TellFirstMissingMaster(nullptr, {Master::Product}));
    EXPECT_EQ(prompt.LastMessage(), "");
}

DA_ON_BOTH_ENGINES(MissingMastersTest);

}  // namespace
}  // namespace veltrano::test
