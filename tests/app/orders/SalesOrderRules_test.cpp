// The sales order rules on both engines: a save draws the number and id
// inside its transaction and writes header, lines, terms and the event log
// as one unit; goods despatched against a line are read back, protect the
// line, and keep Modify and Delete from orphaning the stock documents, also
// when the despatch was stored after the order was displayed; an order
// whose item or customer left the masters still loads and saves whole, and
// a party whose kind changed since keeps its name on the loaded order.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "app/core/ZRTRANS_NextYear.h"
#include "common/RecordingPrompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "tests/app/orders/OrderFixture.h"

namespace veltrano::test {
namespace {

using N = GridModel::Notify;

class SalesOrderTest : public OrderTest {
protected:
    // A stored three-line order SO/0708/0001 (id 650704001), shown in `mode`.
    void StoreAndShow(SalesOrderRules& r, FormMode mode) {
        NewSO(r, {{"I1", "10"}, {"I2", "10"}, {"I3", "10"}});
        ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
        r.mode = mode;
        ASSERT_TRUE(r.DisplayOrder("650704001", ""));
    }
};

TEST_P(SalesOrderTest, AddWritesNumberIdsLinesTermsAndEventLogAsOneUnit) {
    SalesOrderRules r(g);
    NewSO(r, {{"I1"}, {"I2"}, {"I3"}});
    Terms(r, OrderTerms::Commercial, {"Ex works", "Delivery in 2 weeks"});
    Terms(r, OrderTerms::Payment, {"30 days"});
    // A fault at the event log undoes everything; the retry draws the same.
    Exec(*Company(), "ALTER TABLE \"EventLog\" RENAME TO \"EventLogAway\"");
    EXPECT_FALSE(r.Ok());
    Exec(*Company(), "ALTER TABLE \"EventLogAway\" RENAME TO \"EventLog\"");
    for (const char* table : {"SO", "SOItem", "SOTC", "EventLog"})
        EXPECT_EQ(Count(std::string("FROM \"") + table + "\""), 0) << table;
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), "Sales Order # SO/0708/0001 successfully created");

    EXPECT_EQ(Column("SELECT \"SOId\" || ' ' || \"SONo\" FROM \"SO\""),
              std::vector<std::string>{"650704001 SO/0708/0001"});
    EXPECT_EQ(Column("SELECT \"SOItemId\" FROM \"SOItem\" ORDER BY 1"),
              (std::vector<std::string>{"650704001-01001", "650704001-01002", "650704001-01003"}));
    EXPECT_EQ(Column("SELECT \"SOTCId\" || ' ' || \"AttributeType\" FROM \"SOTC\" ORDER BY 1"),
              (std::vector<std::string>{"650704001-02001 CT", "650704001-02002 CT", "650704001-02003 PT"}));
    Recordset log = Db().Query("SELECT * FROM \"EventLog\"");
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log["ProgramId"].AsText(), "T0065");
    EXPECT_EQ(log["BasicKey"].AsText(), "SO/0708/0001");
    EXPECT_EQ(log["Operation"].AsText(), "A");
    EXPECT_EQ(log["SystemRemark"].AsText(), "Record Added");
    // Dates not typed are stored as none.
    EXPECT_EQ(Column("SELECT COALESCE(CAST(\"PartyPODate\" AS TEXT), 'none') FROM \"SO\""),
              std::vector<std::string>{"none"});
    EXPECT_TRUE(r.orderId.empty());
    EXPECT_EQ(r.Items().MaxRows(), 1);

    // The next order follows on.
    NewSO(r, {{"I1"}});
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Column("SELECT \"SONo\" FROM \"SO\" ORDER BY 1").back(), "SO/0708/0002");
}

// An order moves no stock, balance or bill and no transfer run again takes
// one: in a year already carried forward its add, change and delete each
// say that the next year takes nothing of it. A failure inside each rolls
// back and leaves the
// screen as it was (the number and id an add drew go back too), so the
// same OK saves it.
TEST_P(SalesOrderTest, ASaveInACarriedYearSaysTheNextYearTakesNothingAndARollBackLeavesTheScreen) {
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = 'next.vdb'");
    const std::string late = ZRTRANS::LateEntryNote(g, false);
    ASSERT_NE(late.find("takes nothing of it"), std::string::npos) << late;
    const FormMode modes[] = {FormMode::New, FormMode::Modify, FormMode::Delete};
    SalesOrderRules r(g);
    for (const FormMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        if (mode == FormMode::New) {
            NewSO(r, {{"I1", "10"}, {"I2", "5"}});
        } else {
            r.mode = mode;
            ASSERT_TRUE(r.DisplayOrder("650704001", ""));
            if (mode == FormMode::Modify) {
                ASSERT_TRUE(r.Items().TypeText(ocol::kQty, 1, "12"));
            }
        }
        const std::string number = r.header.soNo, id = r.orderId;
        const std::string qty = r.Items().Text(ocol::kQty, 1);
        const int rows = r.Items().MaxRows();
        const std::int64_t logged = Count("FROM \"EventLog\"");
        r.beforeEventLog = [] { throw Error(kErrUnexpected, "Veltrano", "disk full"); };
        prompt.Clear();
        if (mode == FormMode::Delete) prompt.QueueInput("duplicate");
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(prompt.LastMessage(), "disk full");
        EXPECT_EQ(r.header.soNo, number);
        EXPECT_EQ(r.orderId, id);
        EXPECT_EQ(r.Items().Text(ocol::kQty, 1), qty);
        EXPECT_EQ(r.Items().MaxRows(), rows);
        EXPECT_EQ(Count("FROM \"EventLog\""), logged);
        EXPECT_EQ(Count("FROM \"SO\""), mode == FormMode::New ? 0 : 1);

        r.beforeEventLog = nullptr;
        prompt.Clear();
        if (mode == FormMode::Delete) prompt.QueueInput("duplicate");
        ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
        EXPECT_TRUE(std::any_of(prompt.Entries().begin(), prompt.Entries().end(),
                                [&](const auto& e) { return e.text == late; }))
            << prompt.LastMessage();
        EXPECT_EQ(Count("FROM \"SO\""), mode == FormMode::Delete ? 0 : 1);
    }
    Exec(*Company(), "UPDATE \"Par\" SET \"NextFYDB\" = ''");
}

// The print after the commit fails: the order is stored once, the saved
// message comes first and then the failure, and the screen clears, so a
// second OK stores nothing.
TEST_P(SalesOrderTest, APrintFailingAfterTheCommitLeavesOneOrderAndAClearedScreen) {
    const std::string failed = " was saved, but its printing failed: The report file SO.rpt is missing.";
    struct Case {
        FormMode mode;
        std::vector<std::string> messages;
        std::int64_t modified;
    };
    const Case cases[] = {
        {FormMode::New, {"Sales Order # SO/0708/0001 successfully created", "Sales Order # SO/0708/0001" + failed}, 0},
        {FormMode::Modify,
         {"Sales Order No. SO/0708/0001 successfully updated", "Sales Order No. SO/0708/0001" + failed}, 1},
    };
    SalesOrderRules r(g);
    r.printAfterSave = [](const std::string&) -> bool {
        throw Error(5555, "Report", "The report file SO.rpt is missing.");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        if (c.mode == FormMode::New) {
            NewSO(r, {{"I1", "10"}});
        } else {
            r.mode = c.mode;
            ASSERT_TRUE(r.DisplayOrder("650704001", ""));
        }
        prompt.Clear();
        EXPECT_TRUE(r.Ok());
        std::vector<std::string> messages;
        for (const auto& e : prompt.Entries())
            if (e.kind == RecordingPrompt::Kind::Message) messages.push_back(e.text);
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(r.orderId.empty());
        EXPECT_EQ(r.Items().MaxRows(), 1);

        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(Count("FROM \"SO\""), 1);
        EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), c.modified);
    }
}

TEST_P(SalesOrderTest, ChecksStopAtTheFirstFaultWithTheRowNamed) {
    SalesOrderRules r(g);
    struct Case {
        std::vector<OrderLine> lines;
        std::string message;
    };
    const Case cases[] = {
        {{}, "Sales Order should contain at least one item."},
        {{{"I1"}, {"", "1"}}, "Please Enter A Valid Item Code In Row 2"},
        {{{"I1", "0"}}, "Quantity cannot be zero. Row No. :1"},
        {{{"I1", "2", "0"}}, "Rate cannot be zero. Row No. :1"},
    };
    for (const Case& c : cases) {
        NewSO(r, c.lines);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(prompt.LastMessage(), c.message);
    }
    NewSO(r, {{"I1"}});
    r.header.date = Date::FromParts(2008, 4, 1);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage().rfind("The Financial Year is From ", 0), 0u);
    EXPECT_EQ(Count("FROM \"SO\""), 0);
}

TEST_P(SalesOrderTest, DespatchedLinesAreShownProtectedAndGuardModifyAndDelete) {
    SalesOrderRules r(g);
    NewSO(r, {{"I1", "10"}, {"I2", "10"}, {"I3", "10"}});
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    Link(*Company(), "StockItemSOItem", "SOItemId", "410704001-01001", "650704001-01002", 5);

    r.mode = FormMode::Modify;
    ASSERT_TRUE(r.DisplayOrder("650704001", ""));
    EXPECT_EQ(r.Items().Text(ocol::kRcdQty, 2), "5.00");
    EXPECT_EQ(r.Items().Text(ocol::kRcdQty, 1), "0.00");
    EXPECT_EQ(r.protectedRows, 3);
    // The protected rows keep their places.
    r.DeleteItemRowAt(1);
    r.AddItemRowAt(2);
    EXPECT_EQ(r.LastItemRow(), 3);

    r.Items().SetText(ocol::kQty, 2, "4.99", N::No);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Quantity cannot be less than Dispatched Qty. Row No. :2");

    // A despatch against line 3 stored by another station after the
    // display: the lowering save reads it inside its transaction.
    auto other = std::make_shared<daCommon>();
    other->SetConnectionString(Company()->ConnectionString());
    other->OpenConnection();
    Link(*other, "StockItemSOItem", "SOItemId", "410704001-01002", "650704001-01003", 7);
    other->CloseConnection();
    r.Items().SetText(ocol::kQty, 2, "5", N::No);
    r.Items().SetText(ocol::kQty, 3, "6", N::No);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Quantity cannot be less than Dispatched Qty. Row No. :3");
    EXPECT_EQ(Column("SELECT CAST(\"Quantity\" AS INTEGER) FROM \"SOItem\" ORDER BY \"SOItemId\""),
              (std::vector<std::string>{"10", "10", "10"}));

    // Moving a linked line to another row would hand its goods to another item.
    r.Items().SetText(ocol::kQty, 3, "10", N::No);
    r.Items().SetText(ocol::kItemCode, 3, "I1", N::No);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Row No. :3 has goods despatched against it.");

    r.Items().SetText(ocol::kItemCode, 3, "I3", N::No);
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Column("SELECT CAST(\"Quantity\" AS INTEGER) FROM \"SOItem\" ORDER BY \"SOItemId\""),
              (std::vector<std::string>{"10", "5", "10"}));

    r.mode = FormMode::Delete;
    ASSERT_TRUE(r.DisplayOrder("", "SO/0708/0001"));
    prompt.QueueInput("cancelled by customer");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.Entries()[prompt.Entries().size() - 1].text, "Goods have been despatched against this order.");
    EXPECT_EQ(Count("FROM \"SOItem\""), 3);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'D'"), 0);
}

// Grid rows pair with the stored lines by the ids they were shown with, not
// by their positions: a row taken out ahead of a despatched line leaves that
// line its id and goods, a new row never takes a removed line's id, and
// removing the despatched line itself is refused at the row it was shown.
TEST_P(SalesOrderTest, LinesPairWithTheStoredLinesByTheirIds) {
    SalesOrderRules r(g);
    NewSO(r, {{"I1", "10"}, {"I2", "10"}, {"I3", "10"}});
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    Link(*Company(), "StockItemSOItem", "SOItemId", "410704001-01001", "650704001-01003", 5);
    const auto lines = [&] {
        return Column("SELECT \"SOItemId\" || ' ' || \"ItemCode\" || ' ' || CAST(CAST(\"Quantity\" AS INTEGER) AS TEXT)"
                      " FROM \"SOItem\" ORDER BY 1");
    };

    r.mode = FormMode::Modify;
    ASSERT_TRUE(r.DisplayOrder("650704001", ""));
    const auto removeRow = [&](int row) {  // the grid's own removal of a row
        r.Items().DeleteRows(row, 1);
        r.Items().SetMaxRows(r.Items().MaxRows() - 1);
    };
    removeRow(2);
    r.Items().SetText(ocol::kQty, 2, "8", N::No);
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(lines(), (std::vector<std::string>{"650704001-01001 I1 10", "650704001-01003 I3 8"}));

    ASSERT_TRUE(r.DisplayOrder("650704001", ""));
    EXPECT_EQ(r.Items().Text(ocol::kRcdQty, 2), "5.00");
    const int row = r.Items().MaxRows();
    r.Items().SetMaxRows(row + 1);
    r.Items().SetText(ocol::kItemCode, row, "I2", N::No);
    r.Items().SetText(ocol::kQty, row, "4", N::No);
    r.Items().SetText(ocol::kRate, row, "100", N::No);
    r.ComputeLine(row);
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(lines(), (std::vector<std::string>{"650704001-01001 I1 10", "650704001-01003 I3 8",
                                                 "650704001-01004 I2 4"}));

    ASSERT_TRUE(r.DisplayOrder("650704001", ""));
    removeRow(2);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Row No. :2 has goods despatched against it.");
    EXPECT_EQ(lines().size(), 3u);
    EXPECT_EQ(Column("SELECT \"SOItemId\" FROM \"StockItemSOItem\""),
              std::vector<std::string>{"650704001-01003"});
}

TEST_P(SalesOrderTest, ASecondClerksSaveOfTheSameDisplayIsRefusedAndDeleteLogsTheId) {
    SalesOrderRules first(g), second(g);
    NewSO(first, {{"I1"}, {"I2"}});
    ASSERT_TRUE(first.Ok()) << prompt.LastMessage();
    for (SalesOrderRules* r : {&first, &second}) {
        r->Load();
        r->mode = FormMode::Modify;
        ASSERT_TRUE(r->DisplayOrder("", "SO/0708/0001"));
    }
    first.header.partyPONo = "CUST-1";
    ASSERT_TRUE(first.Ok()) << prompt.LastMessage();
    second.header.partyPONo = "CUST-2";
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    EXPECT_EQ(Column("SELECT \"PartyPONo\" FROM \"SO\""), std::vector<std::string>{"CUST-1"});

    first.mode = FormMode::Delete;
    ASSERT_TRUE(first.DisplayOrder("", "SO/0708/0001"));
    prompt.QueueInput("entered twice");
    ASSERT_TRUE(first.Ok()) << prompt.LastMessage();
    for (const char* table : {"SO", "SOItem", "SOTC"}) EXPECT_EQ(Count(std::string("FROM \"") + table + "\""), 0);
    EXPECT_EQ(Column("SELECT \"BasicKey\" || '|' || \"UserRemark\" FROM \"EventLog\" WHERE \"Operation\" = 'D'"),
              std::vector<std::string>{"650704001|entered twice"});
}

TEST_P(SalesOrderTest, AnOrderWhoseItemAndCustomerLeftTheMastersLoadsAndSavesWhole) {
    SalesOrderRules r(g);
    NewSO(r, {{"I1"}, {"I2"}, {"I3"}});
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    Exec(*Company(), "DELETE FROM \"ItemMaster\" WHERE \"ItemCode\" = 'I2'");
    Exec(*Company(), "DELETE FROM \"PartyMaster\" WHERE \"PartyCode\" = 'C001'");
    r.mode = FormMode::Modify;
    ASSERT_TRUE(r.DisplayOrder("", "SO/0708/0001"));
    EXPECT_EQ(r.LastItemRow(), 3);
    EXPECT_EQ(r.Items().Text(ocol::kItemCode, 2), "I2");
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Column("SELECT \"SOItemId\" || ' ' || \"ItemCode\" FROM \"SOItem\" ORDER BY 1"),
              (std::vector<std::string>{"650704001-01001 I1", "650704001-01002 I2", "650704001-01003 I3"}));
}

// A loaded order names its parties whatever their type is now: the customer,
// dispatch-to and transporter boxes show each party's address block.
TEST_P(SalesOrderTest, ALoadedOrderShowsItsPartiesWhateverTheirTypeIsNow) {
    SalesOrderRules r(g);
    NewSO(r, {{"I1"}});
    r.header.dispatchToCode = "C001";
    r.header.transporterCode = "V001";
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"PartyType\" = 'SM' WHERE \"PartyCode\" = 'C001'");
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"PartyType\" = 'AG' WHERE \"PartyCode\" = 'V001'");
    r.mode = FormMode::Inquiry;
    ASSERT_TRUE(r.DisplayOrder("", "SO/0708/0001"));
    EXPECT_EQ(r.header.partyName, "Kiran Traders (12 MG Road, , , , )");
    EXPECT_EQ(r.header.dispatchToName, "Kiran Traders (12 MG Road, , , , )");
    EXPECT_EQ(r.header.transporterName, "Vinod Supplies (12 MG Road, , , , )");
}

TEST_P(SalesOrderTest, RateDifferenceStaysZeroWithoutAgreedRatesThroughSaveAndReload) {
    SalesOrderRules r(g);
    NewSO(r, {{"I1", "10", "100"}});
    EXPECT_EQ(r.header.rateDiff, "0.00");
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Column("SELECT CAST(\"RateDifference\" AS INTEGER) FROM \"SO\""), std::vector<std::string>{"0"});
    EXPECT_EQ(Column("SELECT CAST(\"AgreedRate\" AS INTEGER) FROM \"SOItem\""), std::vector<std::string>{"100"});
    r.mode = FormMode::Modify;
    ASSERT_TRUE(r.DisplayOrder("", "SO/0708/0001"));
    ASSERT_TRUE(r.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Column("SELECT CAST(\"RateDifference\" AS INTEGER) FROM \"SO\""), std::vector<std::string>{"0"});
}

DA_ON_BOTH_ENGINES(SalesOrderTest);

}  // namespace
}  // namespace veltrano::test
