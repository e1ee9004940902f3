// The sales invoice header row has one writer: a challan cum invoice saved
// through the despatch screen and a sales invoice saved through the invoice
// screen store their rows alike, through the header's column table.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/sales/InvoiceClerks.h"
#include "tests/app/stock/StockOutwardFixture.h"

namespace veltrano::test {
namespace {

class InvoiceWriters : public StockOutwardTest {
protected:
    void SetUp() override {
        StockOutwardTest::SetUp();
        MoveToNextYear();
        Exec(*Company(), "UPDATE \"PartyMaster\" SET \"AccountCode\" = 'CU1' WHERE \"PartyCode\" = 'C1'");
        Insert(*Company(), "CustomerMaster", {{"accountcode", "CU1"}, {"address1", "Mill Road"}});
        Receive("01/04/2008", 100);
    }
};

TEST_P(InvoiceWriters, AChallanCumInvoiceAndASalesInvoiceStoreTheirHeaderRowsAlike) {
    ASSERT_FALSE(SaveDespatch(g, "35", {}).empty()) << prompt.LastMessage();
    const std::string challan = SaveDespatch(g, "31", {});
    ASSERT_FALSE(challan.empty()) << prompt.LastMessage();
    ASSERT_TRUE(SaveInvoiceOfChallan(g, challan, {})) << prompt.LastMessage();

    Recordset rs = Db().Query("SELECT * FROM \"InvoiceHeader\" WHERE \"Year\" = 809 ORDER BY \"InvoiceType\"");
    ASSERT_EQ(rs.RecordCount(), 2);
    std::vector<bool> despatchNull;
    for (int i = 0; i < rs.FieldCount(); ++i) despatchNull.push_back(rs.Field(i).IsNull());  // type 35's "43"
    rs.MoveNext();
    std::string differing;
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.Field(i).IsNull() != despatchNull[static_cast<std::size_t>(i)])
            differing += rs.FieldName(i) + (despatchNull[static_cast<std::size_t>(i)] ? " (Null in 43) " : " ");
    EXPECT_EQ(differing, "");
}

DA_ON_BOTH_ENGINES(InvoiceWriters);

}  // namespace
}  // namespace veltrano::test
