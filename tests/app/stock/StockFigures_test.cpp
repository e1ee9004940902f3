// The stored stock figures: after a run of receipts, despatches, transfers,
// lot breaks, modifies and deletes made the way the screens make them, every
// receipt line's stored figure is what its history gives, and a planted
// difference is caught; stock in hand and first in first out read them; two
// clerks drawing one line at one moment leave it right; an older database
// gets them back-filled.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/core/CompanyUpgrade.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/stock/BreakLotRules.h"
#include "common/Numbers.h"
#include "data/stock/StockDraws.h"
#include "data/stock/StockFigures.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/support/LockWait.h"

namespace veltrano::test {
namespace {

class StockFigures : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        Insert(*Company(), "PartyMaster", {{"PartyCode", "GD2"}, {"PartyName", "Far Godown"}, {"PartyType", "GD"}});
    }

    // An open receipt line as the history gives it.
    struct Open {
        std::string line, item, godown;
        double left = 0;
    };
    std::string DocNoOf(const std::string& line) {
        return Db().Scalar("SELECT st.\"DocNo\" FROM \"StockItem\" si JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\""
                           " WHERE si.\"StockItemId\" = ?",
                           {line})
            .TextOr("");
    }
    std::string GodownNameOf(const std::string& code) {
        return Db().Scalar("SELECT \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {code}).TextOr("");
    }
    std::vector<Open> OpenLines() {
        std::vector<Open> out;
        Recordset rs = Db().Query(
            "SELECT \"StockItemId\", \"ItemCode\", \"Consignee\", \"QtyRcd\" - COALESCE(\"QtySold\", 0) FROM"
            " \"OverallStock\" WHERE \"QtyRcd\" - COALESCE(\"QtySold\", 0) > 0.001 ORDER BY \"StockItemId\"");
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back({rs.Field(0).AsText(), rs.Field(1).AsText(), rs.Field(2).AsText(), rs.Field(3).DoubleOr(0)});
        return out;
    }
    std::vector<std::string> Documents(const char* kindPrefix) {
        std::vector<std::string> out;
        Recordset rs = Db().Query("SELECT \"StockID\" FROM \"Stock\" WHERE \"DocType\" LIKE ? ORDER BY \"StockID\"",
                                  {std::string(kindPrefix) + "%"});
        for (; !rs.Eof(); rs.MoveNext()) out.push_back(rs.Field(0).AsText());
        return out;
    }
    double Drawn(const std::string& line) {
        return Db().Scalar("SELECT SUM(\"Quantity\") FROM \"StockOut2In\" WHERE \"StockItemInId\" = ?", {line})
            .DoubleOr(0);
    }

    // Every series numbered by hand, so that the kinds without numbering
    // set up never clash.
    void Number(clsStock& h) {
        h.AutoNumbering = false;
        h.DocNo = "N" + std::to_string(++numbered_);
    }
    int numbered_ = 0;

    // A receipt of `type` into `consignee` of one line, in two lots when
    // asked; true when saved.
    bool Receive(const char* type, const std::string& consignee, const std::string& item, double quantity,
                 bool inLots) {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, type);
        Number(h);
        h.Consignee = consignee;
        h.clsStockInward().ChallanNo = "CH-1";
        h.clsStockInward().ChallanDate = "05/04/2007";
        clsStockItem& line = AddLine(h, item.c_str(), quantity);
        if (inLots) {
            const double parts[] = {quantity / 2, quantity - quantity / 2};
            for (int n = 1; n <= 2; ++n) {
                auto& lot = line.clsStockItemLots().Add(std::to_string(n));
                lot.LotNo = "L" + std::to_string(n);
                lot.Quantity = parts[n - 1];
            }
        }
        return h.Add();
    }
    // A despatch of `type` to `consignee` drawing `quantity` from `from`,
    // as much of it as it holds from the line's first open lot when asked.
    bool Despatch(const char* type, const std::string& consignee, const Open& from, double quantity,
                  bool fromLot = false) {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, type, "12/04/2007");
        Number(h);
        h.Consignor = from.godown;
        h.Consignee = consignee;
        clsStockItem& line = AddLine(h, from.item.c_str(), quantity);
        clsStockOut2In& link = line.clsStockOut2Ins().Add(from.line);
        link.StockItemInId = from.line;
        link.Quantity = quantity;
        link.AEDStatus = kToAdd;
        Recordset lots = Db().Query(
            "SELECT l.\"StockLotId\", l.\"Quantity\" - COALESCE((SELECT SUM(o.\"Quantity\") FROM \"StockOutItemLot\" o"
            " WHERE o.\"StockLotID\" = l.\"StockLotId\"), 0) AS \"Left\" FROM \"StockItemLot\" l WHERE"
            " l.\"StockItemId\" = ? ORDER BY 2 DESC, 1",
            {from.line});
        if (fromLot && !lots.Eof() && lots.Field(1).DoubleOr(0) > 0) {
            clsStockOutItemLot& lot = link.clsStockOutItemLots().Add(lots.Field(0).AsText());
            lot.StockLotID = lots.Field(0).AsText();
            lot.StockItemInId = from.line;
            lot.Quantity = std::min(quantity, lots.Field(1).DoubleOr(0));
            lot.AEDStatus = kToAdd;
        }
        return h.Add();
    }

    void ExpectFiguresAgree(const std::string& step) {
        const auto differences = CheckStockFigures(Db());
        EXPECT_TRUE(differences.empty()) << step << ": " << differences.size() << " figures differ, first: "
                                         << StockFigureDifferenceText(differences.front());
    }
};

TEST_P(StockFigures, EveryWriteKeepsEachReceiptLineFigureEqualToItsHistory) {
    std::mt19937 random(20070401);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto amount = [&](double most) { return std::max(0.25, std::floor((1 + pick(400)) / 400.0 * most * 4) / 4); };
    const char* items[] = {"IT1", "IT2"};
    int writes = 0;
    for (int step = 0; step < 70; ++step) {
        const int op = pick(10);
        const std::vector<Open> open = OpenLines();
        std::string what;
        if (op <= 2 || open.empty()) {
            // Receipts, now and then into a party that is no godown.
            const std::string consignee = pick(6) == 0 ? "C1" : pick(2) ? "GD1" : "GD2";
            what = "receipt";
            writes += Receive(pick(3) ? "11" : "13", consignee, items[pick(2)], amount(50), pick(3) == 0);
        } else if (op <= 4) {
            const Open& from = open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))];
            what = "despatch";
            writes += Despatch("31", "C1", from, amount(from.left), pick(2) == 0);
        } else if (op == 5) {
            // A transfer: out of one godown, into the other.
            const Open& from = open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))];
            const double quantity = amount(from.left);
            const std::string to = from.godown == "GD1" ? "GD2" : "GD1";
            what = "transfer";
            writes += Despatch("36", to, from, quantity) && Receive("13", to, from.item, quantity, false);
        } else if (op == 6) {
            // A despatch modified: its draw raised or lowered within the line.
            const auto despatches = Documents("3");
            if (despatches.empty()) continue;
            clsStocks loaded(g);
            if (loaded.ReadAll("O", despatches[static_cast<std::size_t>(pick(static_cast<int>(despatches.size())))],
                               "") != 1)
                continue;
            clsStockItem& line = loaded.Item(1).clsStockItems().Item(1);
            if (line.clsStockOut2Ins().Count() == 0) continue;
            clsStockOut2In& link = line.clsStockOut2Ins().Item(1);
            const double room = link.Quantity + std::max(0.0, [&] {
                Recordset rs = Db().Query("SELECT si.\"Quantity\" FROM \"StockItem\" si WHERE si.\"StockItemId\" = ?",
                                          {link.StockItemInId});
                return rs.Eof() ? 0.0 : rs.Field(0).DoubleOr(0) - Drawn(link.StockItemInId);
            }());
            link.Quantity = amount(room);
            link.AEDStatus = kToEdit;
            line.Quantity = link.Quantity;
            line.AEDStatus = kToEdit;
            what = "despatch modified";
            writes += loaded.Item(1).Edit();
        } else if (op == 7) {
            // A receipt modified: its line raised, lowered (sometimes below
            // what is drawn, which is refused) or moved to the other godown.
            const auto receipts = Documents("1");
            clsStocks loaded(g);
            if (loaded.ReadAll("I", receipts[static_cast<std::size_t>(pick(static_cast<int>(receipts.size())))], "") !=
                1)
                continue;
            clsStock& h = loaded.Item(1);
            clsStockItem& line = h.clsStockItems().Item(1);
            if (pick(3) == 0) {
                h.Consignee = h.Consignee == "GD1" ? "C1" : "GD1";
            } else {
                const double was = line.Quantity;
                line.Quantity = std::max(0.25, Drawn(line.StockItemID) + amount(20) - (pick(4) == 0 ? 5 : 0));
                line.AEDStatus = kToEdit;
                // A line held in lots keeps them adding up to it, as the
                // receipt screen requires: its last lot takes the change.
                if (auto& lots = line.clsStockItemLots(); lots.Count() > 0) {
                    auto& last = lots.Item(static_cast<std::size_t>(lots.Count()));
                    if (last.Quantity + line.Quantity - was < 0) continue;
                    last.Quantity += line.Quantity - was;
                    last.AEDStatus = kToEdit;
                }
            }
            what = "receipt modified";
            writes += h.Edit();
        } else if (op == 8) {
            // A document deleted: a despatch, or a receipt nothing drew on.
            const bool despatch = pick(2) == 0;
            const auto documents = Documents(despatch ? "3" : "1");
            if (documents.empty()) continue;
            clsStocks loaded(g);
            if (loaded.ReadAll(despatch ? "O" : "I",
                               documents[static_cast<std::size_t>(pick(static_cast<int>(documents.size())))], "") != 1)
                continue;
            what = despatch ? "despatch deleted" : "receipt deleted";
            try {
                writes += loaded.Item(1).Delete();
            } catch (const Error&) {
                // A receipt still drawn on stays, with its figure.
            }
        } else {
            // A lot broken in two.
            BreakLotRules rules(g);
            rules.ChooseGodown("GD0000", "");
            rules.ChooseItem(items[pick(2)], "");
            const auto lots = rules.OpenLots();
            if (lots.empty()) continue;
            const OpenLot& lot = lots[static_cast<std::size_t>(pick(static_cast<int>(lots.size())))];
            if (lot.quantity - lot.sold < 1) continue;
            rules.ChooseLot(lot);
            rules.rows = {{"B" + std::to_string(step), std::floor((lot.quantity - lot.sold) / 2)}};
            what = "lot broken";
            writes += rules.OK();
        }
        ExpectFiguresAgree("step " + std::to_string(step) + " (" + what + ")");
        if (HasFailure()) break;
    }
    EXPECT_GT(writes, 40);

    // Stock in hand and first in first out agree with the history too.
    for (const char* item : items) {
        const double held = Db().Scalar("SELECT SUM(\"QtyRcd\" - COALESCE(\"QtySold\", 0)) FROM \"OverallStock\""
                                        " WHERE \"ItemCode\" = ?",
                                        {item})
                                .DoubleOr(0);
        EXPECT_NEAR(GetStockInHand(g, item, 1, ""), held, 1e-6) << item;
        const double inGodown = Db().Scalar("SELECT SUM(\"QtyRcd\" - COALESCE(\"QtySold\", 0)) FROM \"OverallStock\""
                                            " WHERE \"ItemCode\" = ? AND \"Consignee\" = 'GD2'",
                                            {item})
                                    .DoubleOr(0);
        EXPECT_NEAR(GetStockInHand(g, item, 1, "GD2"), inGodown, 1e-6) << item;
    }

    // A planted difference is caught, on the line it was planted on and no
    // other; so is a figure on a line that is no godown receipt.
    const std::vector<Open> open = OpenLines();
    ASSERT_FALSE(open.empty());
    Exec(*Company(), "UPDATE \"StockItem\" SET \"QtyLeft\" = \"QtyLeft\" + 0.01 WHERE \"StockItemId\" = ?",
         {open.front().line});
    auto differences = CheckStockFigures(Db());
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].stockItemId, open.front().line);
    EXPECT_NEAR(differences[0].storedLeft - differences[0].expectedLeft, 0.01, 1e-9);
    EXPECT_EQ(StockFigureDifferenceText(differences[0]), "The line of item " + open.front().item + " on document No. " +
                                                             DocNoOf(open.front().line) + " of 10/04/2007 in godown " +
                                                             GodownNameOf(open.front().godown) + " holds " +
                                                             FormatNumber(open.front().left + 0.01, "0.000") +
                                                             "; its history gives " +
                                                             FormatNumber(open.front().left, "0.000") + ".");
    Exec(*Company(), "UPDATE \"StockItem\" SET \"QtyLeft\" = \"QtyLeft\" - 0.01 WHERE \"StockItemId\" = ?",
         {open.front().line});
    Exec(*Company(), "UPDATE \"StockBalance\" SET \"QtyLeft\" = \"QtyLeft\" + 2 WHERE \"ItemCode\" = ? AND \"Consignee\" = ?",
         {open.front().item, open.front().godown});
    differences = CheckStockFigures(Db());
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].itemCode + " " + differences[0].godown, open.front().item + " " + open.front().godown);
    EXPECT_NEAR(differences[0].storedLeft - differences[0].expectedLeft, 2, 1e-9);
    Exec(*Company(), "UPDATE \"StockBalance\" SET \"QtyLeft\" = \"QtyLeft\" - 2 WHERE \"ItemCode\" = ? AND \"Consignee\" = ?",
         {open.front().item, open.front().godown});
    // So is a lot's.
    const std::string lot = Db().Scalar("SELECT MIN(\"StockLotId\") FROM \"StockItemLot\"").TextOr("");
    ASSERT_FALSE(lot.empty());
    EXPECT_GT(Db().Scalar("SELECT COUNT(*) FROM \"StockOutItemLot\"").AsInt(), 0);
    Exec(*Company(), "UPDATE \"StockItemLot\" SET \"QtyLeft\" = \"QtyLeft\" + 0.01 WHERE \"StockLotId\" = ?", {lot});
    differences = CheckStockFigures(Db());
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].stockLotId, lot);
    EXPECT_NEAR(differences[0].storedLeft - differences[0].expectedLeft, 0.01, 1e-9);
    Exec(*Company(), "UPDATE \"StockItemLot\" SET \"QtyLeft\" = \"QtyLeft\" - 0.01 WHERE \"StockLotId\" = ?", {lot});
    // So is a line stored out of its place in the order it is drawn in.
    Exec(*Company(), "UPDATE \"StockItem\" SET \"LeftExcise\" = 1 WHERE \"StockItemId\" = ?", {open.front().line});
    Exec(*Company(), "UPDATE \"StockItem\" SET \"LeftDate\" = NULL WHERE \"StockItemId\" = ?", {open.back().line});
    differences = CheckStockFigures(Db());
    ASSERT_EQ(differences.size(), open.size() > 1 ? 2u : 1u);
    EXPECT_EQ(differences.front().stockItemId, open.front().line);
    EXPECT_TRUE(differences.front().orderDiffers);
    EXPECT_EQ(differences.back().stockItemId, open.back().line);
    EXPECT_TRUE(differences.back().orderDiffers);
    Exec(*Company(), "UPDATE \"StockItem\" SET \"QtyLeft\" = 1 WHERE \"StockItemId\" IN (SELECT si.\"StockItemId\" FROM"
                     " \"StockItem\" si JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\" WHERE st.\"DocType\" LIKE '3%')");
    differences = CheckStockFigures(Db());
    EXPECT_GT(differences.size(), 1u);

    // The back-fill an older database gets puts every figure right.
    BringStockFiguresUpToDate(Db());
    ExpectFiguresAgree("after the back-fill");
}

// What a lot break that rounded the source lot's share but stored the new
// lot as typed left behind: the lots of a line of 100 holding 99.995 or
// 100.004 while every stored figure agrees with its own history. The check
// names the line and both totals in words; a line whose lots add up is
// not named.
TEST_P(StockFigures, ALineWhoseLotsDoNotAddUpToItsQuantityIsReported) {
    const struct {
        double source, added;
        const char* text;  // after the line's id
    } cases[] = {
        {87.65, 12.345, ": its lots total 99.995, the line holds 100.000."},
        {87.66, 12.344, ": its lots total 100.004, the line holds 100.000."},
        {99.99, 0.005, ": its lots total 99.995, the line holds 100.000."},
    };
    ReceiveInLots("IT2", 100, {50, 50});  // lots that add up: never named
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string line = ReceiveInLots("IT1", 100, {100});
        const std::string s = line.substr(0, 9);
        Exec(*Company(), "UPDATE \"StockItemLot\" SET \"Quantity\" = ?, \"QtyLeft\" = ? WHERE \"StockLotId\" = ?",
             {c.source, c.source, s + "-02001"});
        Insert(*Company(), "StockItemLot", {{"StockLotId", s + "-02002"}, {"StockItemId", line}, {"LotNo", "N1"},
                                            {"Quantity", c.added}, {"QtyLeft", c.added}, {"LeftItem", "IT1"}});
        const auto differences = CheckStockFigures(Db());
        std::string named;
        for (const auto& d : differences) named += " " + StockFigureDifferenceText(d);
        ASSERT_EQ(differences.size(), 1u) << named;
        EXPECT_TRUE(differences[0].lotsDiffer);
        EXPECT_EQ(differences[0].stockItemId, line);
        // Named by its item, document and godown, as a bookkeeper finds it.
        EXPECT_EQ(StockFigureDifferenceText(differences[0]),
                  "The receipt line of item IT1 on document No. " + DocNoOf(line) + " of 10/04/2007 in godown " +
                      GodownNameOf("GD1") + c.text);
        // Put right, the line is no longer named.
        Exec(*Company(), "DELETE FROM \"StockItemLot\" WHERE \"StockItemId\" = ?", {line});
        Insert(*Company(), "StockItemLot", {{"StockLotId", s + "-02001"}, {"StockItemId", line}, {"LotNo", "L1"},
                                            {"Quantity", 100.0}, {"QtyLeft", 100.0}, {"LeftItem", "IT1"}});
        ExpectFiguresAgree("put right");
    }
}

TEST_P(StockFigures, FirstInFirstOutAndStockInHandReadOnlyOpenLinesInOrder) {
    // Three receipts of IT1 into GD1; the oldest is spent, the newest is
    // excise stock, which goes last whatever its date.
    ASSERT_TRUE(Receive("11", "GD1", "IT1", 10, false));
    ASSERT_TRUE(Receive("11", "GD1", "IT1", 20, false));
    ASSERT_TRUE(Receive("11", "GD2", "IT1", 7, false));
    const std::vector<Open> open = OpenLines();
    ASSERT_EQ(open.size(), 3u);
    ASSERT_TRUE(Despatch("31", "C1", open[0], 10));
    EXPECT_EQ(Db().Scalar("SELECT \"QtyLeft\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {open[0].line}).DoubleOr(-1),
              0);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, ""), 27);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, "GD1"), 20);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 2, ""), 0);
    // Sales returned into a customer's name hold no stock.
    ASSERT_TRUE(Receive("12", "C1", "IT1", 5, false));
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, ""), 27);
}

TEST_P(StockFigures, AnOlderDatabaseGetsItsFiguresFromItsHistory) {
    ASSERT_TRUE(Receive("11", "GD1", "IT1", 10, false));
    ASSERT_TRUE(Receive("11", "GD2", "IT1", 6, true));
    ASSERT_TRUE(Despatch("31", "C1", OpenLines().at(0), 4));
    ASSERT_TRUE(Despatch("31", "C1", OpenLines().at(1), 2, true));
    // As a database made before the figures: no columns, table or indexes.
    Exec(*Company(), "DROP INDEX \"StockItem_OpenLines\"");
    Exec(*Company(), "DROP INDEX \"StockItemLot_Open\"");
    Exec(*Company(), "DROP TABLE \"StockBalance\"");
    for (const char* column : {"QtyLeft", "LeftItem", "LeftGodown", "LeftDate", "LeftExcise"})
        Exec(*Company(), std::string("ALTER TABLE \"StockItem\" DROP COLUMN \"") + column + "\"");
    for (const char* column : {"QtyLeft", "LeftItem"})
        Exec(*Company(), std::string("ALTER TABLE \"StockItemLot\" DROP COLUMN \"") + column + "\"");

    std::vector<std::string> said;
    BringStockFiguresUpToDate(Db(), [&](const std::string& text) { said.push_back(text); });
    EXPECT_FALSE(said.empty());
    ExpectFiguresAgree("after the upgrade");
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, ""), 10);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, "GD2"), 4);
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"StockItemLot\" WHERE \"QtyLeft\" = 1").AsInt(), 1);
    // Done twice, nothing changes; and the saves go on keeping them.
    BringStockFiguresUpToDate(Db());
    ASSERT_TRUE(Despatch("31", "C1", OpenLines().at(0), 5));
    ASSERT_TRUE(Despatch("31", "C1", OpenLines().at(1), 1, true));
    ExpectFiguresAgree("after a despatch");
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, ""), 4);
}

// Version 4 kept two indexes of the open receipt lines; brought up to date,
// the database keeps the one that serves both, and what they served reads on.
TEST_P(StockFigures, AVersionFourDatabaseKeepsOneIndexOfItsOpenLines) {
    ASSERT_TRUE(Receive("11", "GD1", "IT1", 10, false));
    ASSERT_TRUE(Receive("11", "GD2", "IT1", 6, true));
    const Open excise = OpenLines().at(1);
    ASSERT_EQ(excise.godown, "GD2");
    Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", "M1"}, {"StockItemId", excise.line}});
    {
        TransactionGuard t(Db());
        const std::string moved[] = {excise.line};
        MoveStockFigures(Db(), moved);
        t.Commit();
    }
    Exec(*Company(), "DROP INDEX \"StockItem_OpenLines\"");
    Exec(*Company(), "CREATE INDEX \"StockItem_Open\" ON \"StockItem\" (\"ItemCode\", \"QtyLeft\") WHERE \"QtyLeft\" <> 0");
    Exec(*Company(),
         "CREATE INDEX \"StockItem_OpenInOrder\" ON \"StockItem\" (\"ItemCode\", \"LeftGodown\", \"LeftExcise\","
         " \"LeftDate\", \"StockItemId\") WHERE \"QtyLeft\" <> 0");
    Exec(*Company(), "UPDATE \"SchemaVersion\" SET \"Version\" = 4");

    BringCompanyUpToDate(Db());
    EXPECT_EQ(schema::StoredSchemaVersion(Db()), schema::CompanySchemaVersion());
    const bool file = Db().Kind() == DbKind::File;
    std::string indexes;
    Recordset rs = Db().Query(file ? "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'StockItem'"
                                     " ORDER BY 1"
                                   : "SELECT indexname FROM pg_indexes WHERE tablename = 'StockItem' ORDER BY 1");
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.Field(0).AsText().starts_with("StockItem_Open")) indexes += rs.Field(0).AsText() + " ";
    EXPECT_EQ(indexes, "StockItem_OpenLines ");
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 2, ""), 6);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 2, "GD1"), 0);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, ""), 16);
    ASSERT_TRUE(Despatch("31", "C1", OpenLines().at(0), 4));
    ExpectFiguresAgree("after the upgrade and a despatch");
}

// Two clerks drawing the same receipt line at one moment: one commits, and
// the line's figure is what the one committed draw left.
using StockFigureClerks = StockFigures;

TEST_P(StockFigureClerks, TwoDrawingOneLineAtOnceLeaveItsFigureRight) {
    ASSERT_TRUE(Receive("11", "GD1", "IT1", 10, false));
    const Open from = OpenLines().at(0);
    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    other.gUserId = "CLERK2";
    ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);

    clsStocks mine(g), theirs(other);
    clsStock& first = NewDocument(mine, "31", "12/04/2007");
    clsStock& second = NewDocument(theirs, "31", "12/04/2007");
    second.AutoNumbering = false;
    second.DocNo = "DC/OTHER";
    for (clsStock* h : {&first, &second}) {
        clsStockItem& line = AddLine(*h, "IT1", 6);
        clsStockOut2In& link = line.clsStockOut2Ins().Add(from.line);
        link.StockItemInId = from.line;
        link.Quantity = 6;
        link.AEDStatus = kToAdd;
    }
    bool secondSaved = true;
    {
        TransactionGuard screen(Db());
        ASSERT_TRUE(first.Add());
        const LockWaitProbe probe(Company()->ConnectionString());
        std::thread clerk([&] { secondSaved = second.Add(); });
        EXPECT_TRUE(probe.WaitUntilBlocked()) << "the second save never waited for the first";
        screen.Commit();
        clerk.join();
    }
    EXPECT_FALSE(secondSaved);
    EXPECT_EQ(Db().Scalar("SELECT \"QtyLeft\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {from.line}).DoubleOr(-1),
              4);
    ExpectFiguresAgree("after two clerks");
    other.CloseCompany();
}

// A despatch deleted moves the figures of the lines it drew on one line of
// its own after another; it takes them all first, in id order, so that it
// never holds a later line while it waits for an earlier one a second save
// holds (which, taking both in order, would then wait for it in turn).
TEST_P(StockFigureClerks, ADeletedDespatchWaitsForTheLinesItDrewOnInIdOrder) {
    ASSERT_TRUE(Receive("11", "GD1", "IT1", 10, false));
    ASSERT_TRUE(Receive("11", "GD1", "IT1", 10, false));
    const std::vector<Open> open = OpenLines();
    ASSERT_EQ(open.size(), 2u);
    {
        // Its first line draws on the later receipt line, its second on the earlier.
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, "31", "12/04/2007");
        Number(h);
        h.Consignor = "GD1";
        h.Consignee = "C1";
        for (const Open* from : {&open[1], &open[0]}) {
            clsStockOut2In& link = AddLine(h, "IT1", 2).clsStockOut2Ins().Add(from->line);
            link.StockItemInId = from->line;
            link.Quantity = 2;
            link.AEDStatus = kToAdd;
        }
        ASSERT_TRUE(h.Add()) << LastMessage();
    }
    clsStocks loaded(g);
    ASSERT_EQ(loaded.ReadAll("O", Documents("3").at(0), ""), 1);

    Connection other(Company()->ConnectionString());
    other.Open();
    const std::string lock = "SELECT \"StockItemId\" FROM \"StockItem\" WHERE \"StockItemId\" = ? FOR UPDATE";
    other.BeginTrans();
    other.Query(lock, {open[0].line});
    const LockWaitProbe probe(Company()->ConnectionString());
    bool deleted = false;
    std::thread clerk([&] { deleted = loaded.Item(1).Delete(); });
    EXPECT_TRUE(probe.WaitUntilBlocked()) << "the delete never waited for the earlier line";
    EXPECT_NO_THROW(other.Query(lock + " NOWAIT", {open[1].line})) << "the delete holds the later line";
    other.RollbackTrans();
    clerk.join();
    EXPECT_TRUE(deleted);
    ExpectFiguresAgree("after the delete");
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, ""), 20);
}

// Another desk saves a despatch while the check runs, between its reading
// of the lines and of the balances: the line's figure and the balance move
// together in that save, and the check, which reads one moment of the books,
// finds them agreeing as they did before.
TEST_P(StockFigureClerks, ADespatchSavedWhileTheCheckRunsIsNotReportedAsADifference) {
    ASSERT_TRUE(Receive("11", "GD1", "IT1", 10, false));
    const Open from = OpenLines().at(0);
    const std::unique_ptr<ZRGBL> other = OtherClerk(2);
    clsStocks theirs(*other);
    clsStock& despatch = NewDocument(theirs, "31", "12/04/2007");
    despatch.AutoNumbering = false;
    despatch.DocNo = "DC/OTHER";
    clsStockOut2In& link = AddLine(despatch, "IT1", 4).clsStockOut2Ins().Add(from.line);
    link.StockItemInId = from.line;
    link.Quantity = 4;
    link.AEDStatus = kToAdd;

    bool saved = false;
    const auto differences = CheckStockFigures(Db(), [&](const std::string& step) {
        if (step == "Checking stock balances ...") saved = despatch.Add();
    });
    ASSERT_TRUE(saved) << LastMessage();
    EXPECT_TRUE(differences.empty()) << StockFigureDifferenceText(differences.front());
    EXPECT_EQ(Db().Scalar("SELECT \"QtyLeft\" FROM \"StockBalance\" WHERE \"ItemCode\" = 'IT1'").DoubleOr(-1), 6);
    ExpectFiguresAgree("after the despatch");
    other->CloseCompany();
}

DA_ON_BOTH_ENGINES(StockFigures);
INSTANTIATE_TEST_SUITE_P(Engines, StockFigureClerks, testing::Values(DbKind::Server), DaKindName);

}  // namespace
}  // namespace veltrano::test
