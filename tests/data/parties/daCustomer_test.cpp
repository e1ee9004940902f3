// The customer writer: one blank for an empty text on insert and texts as
// they stand on update, every column of the row written, and the 5555 chain
// when the row is missing or no holder was given.
#include <gtest/gtest.h>

#include <string>

#include "data/core/daWriter.h"
#include "data/parties/daCustomer.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class CustomerWriter : public DaTest {
protected:
    Value Column(const char* code, const char* column) {
        return Company()->Connection()->Scalar(
            "SELECT " + Dialect::QuoteIdentifier(column) + " FROM \"CustomerMaster\" WHERE \"accountcode\" = ?",
            {Value(code)});
    }
    daCustomer Customer(const char* code) {
        daCustomer c;
        c.Initial(Company());
        c.accountcode = code;
        return c;
    }
};

TEST_P(CustomerWriter, InsertStoresABlankForEmptyTextsUpdateStoresThemAsTheyStand) {
    daCustomer c = Customer("SD1");
    c.address1 = "  ";  // blanks are text, kept as typed
    c.InterestRate = 18.5;
    c.DiscountOthers = "5 on spares";
    c.CustomerSegment = -3;
    c.Region = 7;
    ASSERT_TRUE(c.InsertRecords());
    EXPECT_EQ(Column("SD1", "address1").AsText(), "  ");
    EXPECT_EQ(Column("SD1", "address2").AsText(), " ");
    EXPECT_EQ(Column("SD1", "PostalAddrCollectorate2").AsText(), " ");
    EXPECT_EQ(Column("SD1", "DiscountOthers").AsText(), "5 on spares");
    EXPECT_DOUBLE_EQ(Column("SD1", "InterestRate").AsDouble(), 18.5);
    EXPECT_EQ(Column("SD1", "Customer Segment").AsInt(), -3);
    EXPECT_EQ(Column("SD1", "Region").AsInt(), 7);

    c.address1 = "";
    c.Region = 0;
    ASSERT_TRUE(c.UpdateRecords());
    EXPECT_EQ(Column("SD1", "address1").AsText(), "");
    EXPECT_EQ(Column("SD1", "Region").AsInt(), 0);

    daCustomer read = Customer("SD1");
    ASSERT_TRUE(ReadRecord(Company().get(), read));
    EXPECT_EQ(read.DiscountOthers, "5 on spares");
    EXPECT_EQ(read.CustomerSegment, -3);
    EXPECT_EQ(read.address2, "");  // the update wrote every column as it stood
}

// Every text column but the key: one blank after an insert of empty
// properties, empty after an update of them.
TEST_P(CustomerWriter, EveryEmptyTextIsOneBlankOnInsertAndEmptyOnUpdate) {
    daCustomer c = Customer("SD2");
    c.InterestRate = 12;
    ASSERT_TRUE(c.InsertRecords());
    int texts = 0;
    for (const auto& column : daCustomer::Columns()) {
        if (column.type != ColumnType::Text || column.name == "accountcode") continue;
        ++texts;
        EXPECT_EQ(Column("SD2", std::string(column.name).c_str()).AsText(), " ") << column.name;
    }
    EXPECT_EQ(texts, 31);
    ASSERT_TRUE(c.UpdateRecords());
    for (const auto& column : daCustomer::Columns()) {
        if (column.type != ColumnType::Text || column.name == "accountcode") continue;
        EXPECT_EQ(Column("SD2", std::string(column.name).c_str()).AsText(), "") << column.name;
    }
    EXPECT_DOUBLE_EQ(Column("SD2", "InterestRate").AsDouble(), 12);
}

TEST_P(CustomerWriter, MissingRowsAndAMissingHolderRaiseTheChain) {
    daCustomer missing = Customer("NOSUCH");
    for (auto op : {&daCustomer::UpdateRecords, &daCustomer::DeleteRecords}) {
        Error e = ErrorOf([&] { (missing.*op)(); });
        EXPECT_EQ(e.Number(), 5555);
        EXPECT_EQ(e.Description().rfind("Data Acces:daCustomer. Function: ", 0), 0u) << e.Description();
    }
    daCustomer orphan;
    orphan.accountcode = "SD9";
    Error e = ErrorOf([&] { orphan.InsertRecords(); });
    EXPECT_EQ(e.Number(), 5555);
    EXPECT_EQ(e.Description().rfind("Data Acces:daCustomer. Function: InsertRecodrs.\r\n", 0), 0u);

    daCustomer one = Customer("SD'1");  // a quote in a key is data
    ASSERT_TRUE(one.InsertRecords());
    ASSERT_TRUE(one.DeleteRecords());
    EXPECT_TRUE(Column("SD'1", "address1").IsNull());
}

TEST_P(CustomerWriter, InsertAsGivenKeepsEmptyTextsEmpty) {
    daCustomer c = Customer("SD2");
    c.address1 = "Line 1";
    InsertRowAsGiven(Company().get(), c);
    EXPECT_EQ(Column("SD2", "address1").AsText(), "Line 1");
    EXPECT_EQ(Column("SD2", "address2").AsText(), "");
}

DA_ON_BOTH_ENGINES(CustomerWriter);

}  // namespace
}  // namespace veltrano::test
