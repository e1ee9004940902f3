// The bank writer: one blank after every text but the key and the address
// lines on insert, one after every text on update, also after a text that
// already ends in one.
#include <gtest/gtest.h>

#include <string>

#include "data/parties/daBank.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class BankWriter : public DaTest {
protected:
    daBank Bank(const char* code) {
        daBank b;
        b.Initial(Company());
        b.accountcode = code;
        return b;
    }
    // Every column of the row, each in brackets.
    std::string Stored(const char* code) {
        Recordset rs = Company()->GetRecordset("SELECT * FROM \"BankMaster\" WHERE \"accountcode\" = ?", {code});
        if (rs.Eof()) return "<none>";
        std::string out;
        for (int i = 0; i < rs.FieldCount(); ++i) out += "[" + rs.Field(i).AsText() + "]";
        return out;
    }
};

TEST_P(BankWriter, InsertAndUpdateAppendOneBlank) {
    ASSERT_TRUE(Bank("BK1").InsertRecords());
    EXPECT_EQ(Stored("BK1"), "[BK1][ ][ ][ ][ ][ ][ ][ ][ ][ ][ ][ ][ ]");

    daBank b = Bank("BK2");
    b.bankname = "Test Bank";
    b.address1 = "Fort";
    ASSERT_TRUE(b.InsertRecords());
    EXPECT_EQ(Stored("BK2"), "[BK2][ ][ ][Test Bank ][ ][Fort][ ][ ][ ][ ][ ][ ][ ]");

    ASSERT_TRUE(b.UpdateRecords());
    EXPECT_EQ(Stored("BK2"), "[BK2][ ][ ][Test Bank ][ ][Fort ][ ][ ][ ][ ][ ][ ][ ]");
    b.bankname = "Test Bank ";  // as the table gives it back
    b.address1 = "Fort ";
    ASSERT_TRUE(b.UpdateRecords());
    EXPECT_EQ(Stored("BK2"), "[BK2][ ][ ][Test Bank  ][ ][Fort  ][ ][ ][ ][ ][ ][ ][ ]");

    ASSERT_TRUE(Bank("BK1").DeleteRecords());
    EXPECT_EQ(Stored("BK1"), "<none>");
    Error e = ErrorOf([&] { Bank("BK1").UpdateRecords(); });
    EXPECT_EQ(e.Description().rfind("Data Acces:daBank. Function: UpdateRecodrs.\r\n", 0), 0u);
    e = ErrorOf([&] { Bank("BK2").InsertRecords(); });
    EXPECT_EQ(e.Description().rfind("Data Acces:daBank. Function: InsertRecodrs.\r\n", 0), 0u);
}

DA_ON_BOTH_ENGINES(BankWriter);

}  // namespace
}  // namespace veltrano::test
