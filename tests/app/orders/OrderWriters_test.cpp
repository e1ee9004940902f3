// A purchase and a sales order each have one writer: an order stored through
// its screen, read back by the order business object and added again (as
// the order files' import adds theirs) is stored row for row alike (header,
// lines and terms), and the
// screen and the business object refuse a save of an order deleted
// meanwhile and the delete of one with goods moved against it in the same
// words.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "business/orders/boPOs.h"
#include "business/orders/boSOs.h"
#include "common/AsciiText.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/orders/OrderFixture.h"

namespace veltrano::test {
namespace {

// What the test does with one kind of order through the business object.
struct BusinessSide {
    // The stored order `number` read back and added anew; its id.
    std::function<std::string(const std::shared_ptr<daCommon>&, const std::string& number)> addCopy;
    // The stored order `number` read back, then `meanwhile`, then Edit (or
    // Delete); false as the object returns it.
    std::function<bool(const std::shared_ptr<daCommon>&, const std::string& number, bool remove,
                       const std::function<void()>& meanwhile)>
        save;
};

template <typename Orders>
BusinessSide SideOf() {
    BusinessSide side;
    auto read = [](const std::shared_ptr<daCommon>& holder, const std::string& number) {
        auto orders = std::make_shared<Orders>();
        orders->Initial(holder);
        EXPECT_TRUE(orders->ReadAll(number));
        auto order = orders->Item(number);
        order->Initial(holder);
        return order;
    };
    side.addCopy = [read](const std::shared_ptr<daCommon>& holder, const std::string& number) {
        auto order = read(holder, number);
        TransactionGuard tx(*holder->Connection());
        if (!order->Add()) return std::string();
        tx.Commit();
        return order->OrderId;
    };
    side.save = [read](const std::shared_ptr<daCommon>& holder, const std::string& number, bool remove,
                       const std::function<void()>& meanwhile) {
        auto order = read(holder, number);
        meanwhile();
        TransactionGuard tx(*holder->Connection());
        return remove ? order->Delete() : order->Edit();
    };
    return side;
}

struct Kind {
    const char* title;
    const char* table;
    const char* idColumn;
    const char* itemTable;
    const char* itemIdColumn;
    const char* termTable;
    const char* termIdColumn;
    const char* linkTable;
    const char* movedVerb;
    BusinessSide business;
};

class OrderWriters : public OrderTest {
protected:
    // A new order of one line through the screen of `kind`; its rules.
    std::unique_ptr<OrderRules> ScreenOrder(const Kind& kind) {
        if (std::string_view(kind.table) == "PO") {
            auto r = std::make_unique<PurchaseOrderRules>(g);
            NewPO(*r, {{"I1", "2", "100"}});
            r->signatories.selected = 0;
            Terms(*r, OrderTerms::Payment, {"30 days"});
            return r;
        }
        auto r = std::make_unique<SalesOrderRules>(g);
        NewSO(*r, {{"I1", "2", "100"}});
        Terms(*r, OrderTerms::Payment, {"30 days"});
        return r;
    }

    // Every column of the rows of `table` whose `column` is `id`, as
    // "name=value", the ids of the order and its lines left out.
    std::vector<std::string> Columns(const Kind& kind, const char* table, const std::string& id) {
        Recordset rs = Db().Query("SELECT * FROM " + Dialect::QuoteIdentifier(table) + " WHERE " +
                                      Dialect::QuoteIdentifier(kind.idColumn) + " = ?",
                                  {id});
        std::vector<std::string> out;
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const std::string name = rs.FieldName(i);
                if (EqualsNoCase(name, kind.idColumn) || EqualsNoCase(name, kind.itemIdColumn) ||
                    EqualsNoCase(name, kind.termIdColumn) || EqualsNoCase(name, std::string(kind.table) + "No"))
                    continue;
                out.push_back(name + "=" + rs.Field(i).TextOr("<null>"));
            }
        return out;
    }
    std::vector<std::string> Order(const Kind& kind, const std::string& id) {
        std::vector<std::string> all = Columns(kind, kind.table, id);
        for (const char* children : {kind.itemTable, kind.termTable}) {
            const std::vector<std::string> rows = Columns(kind, children, id);
            all.insert(all.end(), rows.begin(), rows.end());
        }
        return all;
    }
    std::string StoredNumber(const Kind& kind) {
        return Db()
            .Scalar("SELECT " + Dialect::QuoteIdentifier(std::string(kind.table) + "No") + " FROM " +
                    Dialect::QuoteIdentifier(kind.table))
            .AsText();
    }
    std::string StoredId(const Kind& kind) {
        return Db()
            .Scalar("SELECT " + Dialect::QuoteIdentifier(kind.idColumn) + " FROM " +
                    Dialect::QuoteIdentifier(kind.table))
            .AsText();
    }

    const std::vector<Kind> kinds_ = {
        {"Purchase Order", "PO", "POId", "POItem", "POItemId", "POTC", "POTCId", "StockItemPOItem", "received",
         SideOf<boPOs>()},
        {"Sales Order", "SO", "SOId", "SOItem", "SOItemId", "SOTC", "SOTCId", "StockItemSOItem", "despatched",
         SideOf<boSOs>()},
    };
};

TEST_P(OrderWriters, AnOrderAddedByTheBusinessObjectIsTheRowsItsScreenStored) {
    for (const Kind& kind : kinds_) {
        SCOPED_TRACE(kind.title);
        ASSERT_TRUE(ScreenOrder(kind)->Ok()) << prompt.LastMessage();
        const std::string screen = StoredId(kind);
        const std::string copy = kind.business.addCopy(CompanyHolder(g), StoredNumber(kind));
        ASSERT_FALSE(copy.empty()) << prompt.LastMessage();
        EXPECT_NE(copy, screen);
        EXPECT_EQ(Order(kind, copy), Order(kind, screen));
    }
}

TEST_P(OrderWriters, TheScreenAndTheBusinessObjectRefuseAnOrderInTheSameWords) {
    for (const Kind& kind : kinds_) {
        SCOPED_TRACE(kind.title);
        Exec(*Company(), "DELETE FROM " + Dialect::QuoteIdentifier(kind.itemTable));
        Exec(*Company(), "DELETE FROM " + Dialect::QuoteIdentifier(kind.table));
        ASSERT_TRUE(ScreenOrder(kind)->Ok()) << prompt.LastMessage();
        const std::string id = StoredId(kind);
        const std::string number = StoredNumber(kind);
        const std::string line = id + "-01001";
        auto goodsMoved = [&] {
            Insert(*Company(), kind.linkTable, {{"StockItemId", "110704001-01001"}, {kind.itemIdColumn, line},
                                                {"Quantity", 1.0}});
        };
        auto deleted = [&] {
            Exec(*Company(), "DELETE FROM " + Dialect::QuoteIdentifier(kind.itemTable));
            Exec(*Company(), "DELETE FROM " + Dialect::QuoteIdentifier(kind.table));
        };
        struct Case {
            const char* what;
            FormMode mode;
            std::function<void()> meanwhile;
            std::string text;
        };
        // Goods first: the order stays, and is there to be deleted after.
        const Case cases[] = {
            {"goods moved", FormMode::Delete, goodsMoved, "Goods have been " + std::string(kind.movedVerb) +
                                                              " against this order."},
            {"deleted meanwhile", FormMode::Modify, deleted, std::string(kind.title) + " doesn't exist"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            auto screen = ScreenOrder(kind);
            screen->mode = c.mode;
            ASSERT_TRUE(screen->DisplayOrder(id, ""));
            bool ran = false;
            const bool saved = kind.business.save(CompanyHolder(g), number, c.mode == FormMode::Delete, [&] {
                c.meanwhile();
                ran = true;
            });
            ASSERT_TRUE(ran);
            EXPECT_FALSE(saved);
            EXPECT_NE(prompt.LastMessage().find(c.text), std::string::npos) << prompt.LastMessage();
            prompt.QueueInput("cancelled");
            EXPECT_FALSE(screen->Ok());
            EXPECT_EQ(prompt.LastMessage(), c.text);
        }
    }
}

DA_ON_BOTH_ENGINES(OrderWriters);

}  // namespace
}  // namespace veltrano::test
