// The sales invoice header row has one writer: a challan cum invoice saved
// through the despatch screen, a sales invoice saved through the invoice
// screen and an opening bill stored through the invoice business object (as
// the new-company wizard stores them) store their rows alike, and a delete
// against money received is refused by all of them in the same words.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "business/sales/boInvoiceHeaders.h"
#include "tests/app/sales/InvoiceClerks.h"
#include "platform/db/TransactionGuard.h"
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

    // A challan and the invoice screen's invoice over it; its number.
    std::string ScreenInvoice() {
        const std::string challan = SaveDespatch(g, "31", {});
        EXPECT_FALSE(challan.empty()) << prompt.LastMessage();
        EXPECT_TRUE(SaveInvoiceOfChallan(g, challan, {})) << prompt.LastMessage();
        return Db()
            .Scalar("SELECT MAX(\"InvoiceNo\") FROM \"InvoiceHeader\" WHERE \"InvoiceType\" = '44'"
                    " AND \"InvoiceNo\" NOT LIKE 'OB-%'")
            .AsText();
    }

    // Invoice `number` as the business object reads it back, ready to save.
    std::shared_ptr<boInvoiceHeader> Stored(const std::string& number) {
        boInvoiceHeaders read;
        read.Initial(CompanyHolder(g));
        EXPECT_TRUE(read.ReadAll(number, 809)) << prompt.LastMessage();
        if (read.Count() != 1) return nullptr;
        auto header = read.NewEnum().front();
        header->Initial(CompanyHolder(g));
        return header;
    }

    // The row of invoice `number`, each column as "name=value" ("<null>").
    std::vector<std::string> HeaderColumns(const std::string& number) {
        Recordset rs = Db().Query("SELECT * FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ? AND \"Year\" = 809",
                                  {number});
        std::vector<std::string> columns;
        if (rs.Eof()) return columns;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const std::string name = rs.FieldName(i);
            // The ids and the date of the day it was made are each copy's own.
            if (name == "InvoiceNo" || name == "SInvID" || name == "InvoiceDate") continue;
            columns.push_back(name + "=" + rs.Field(i).TextOr("<null>"));
        }
        return columns;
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

TEST_P(InvoiceWriters, AnInvoiceStoredByTheBusinessObjectIsTheRowTheScreenStored) {
    const std::string number = ScreenInvoice();
    const std::vector<std::string> screen = HeaderColumns(number);
    ASSERT_FALSE(screen.empty());

    // The opening-bill path: the same invoice added again under a number of
    // its own, then rewritten unchanged.
    auto bill = Stored(number);
    ASSERT_NE(bill, nullptr);
    bill->InvoiceNo = "OB-1";
    ASSERT_TRUE(bill->Add()) << prompt.LastMessage();
    EXPECT_EQ(HeaderColumns("OB-1"), screen);
    {
        // A change and a delete run inside their caller's transaction.
        TransactionGuard save(Db());
        ASSERT_TRUE(bill->Edit()) << prompt.LastMessage();
        save.Commit();
    }
    std::vector<std::string> edited = HeaderColumns("OB-1");
    std::erase_if(edited, [](const std::string& c) { return c.starts_with("ChangeCount="); });
    std::vector<std::string> shown = screen;
    std::erase_if(shown, [](const std::string& c) { return c.starts_with("ChangeCount="); });
    EXPECT_EQ(edited, shown);
}

TEST_P(InvoiceWriters, AScreenInvoiceAndAnOpeningBillRefuseADeleteAgainstMoneyReceivedAlike) {
    struct Case {
        double received;
        bool refused;
    };
    // Money is counted in whole paise: less than half a paisa is nothing.
    const Case cases[] = {{0.004, false}, {0.005, true}, {0.01, true}, {500, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.received));
        const std::string number = ScreenInvoice();
        auto bill = Stored(number);
        ASSERT_NE(bill, nullptr);
        const std::string opening = "OB-" + std::to_string(++n);
        bill->InvoiceNo = opening;
        ASSERT_TRUE(bill->Add()) << prompt.LastMessage();

        // Nothing received when shown; the money comes in before OK.
        SalesInvoiceRules rules(g);
        rules.SetMode(FormMode::Delete);
        ASSERT_TRUE(rules.LoadInvoice(number));
        ASSERT_TRUE(rules.OkEnabled());
        auto stale = Stored(opening);
        ASSERT_NE(stale, nullptr);
        Db().Execute("UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = ? WHERE \"InvoiceNo\" IN (?, ?)",
                     {c.received, number, opening});

        prompt.Clear();
        prompt.QueueInput("entered twice");
        EXPECT_EQ(rules.Ok(), !c.refused);
        const std::string screenSaid = c.refused ? prompt.Entries().back().text : std::string();
        prompt.Clear();
        {
            TransactionGuard save(Db());
            EXPECT_EQ(stale->Delete(), !c.refused) << prompt.LastMessage();
            save.Commit();
        }
        const std::string objectSaid = prompt.LastMessage();

        const int left = Db().Scalar("SELECT COUNT(*) FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" IN (?, ?)",
                                     {number, opening})
                             .AsInt();
        EXPECT_EQ(left, c.refused ? 2 : 0);
        if (c.refused) {
            EXPECT_EQ(screenSaid, kCannotDeleteInvoice);
            EXPECT_NE(objectSaid.find(kCannotDeleteInvoice), std::string::npos) << objectSaid;
        }
    }
}

DA_ON_BOTH_ENGINES(InvoiceWriters);

}  // namespace
}  // namespace veltrano::test
