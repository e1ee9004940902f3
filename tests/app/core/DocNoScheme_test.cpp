#include "app/core/DocNoScheme.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "common/Numbering.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/QueryPlan.h"

namespace veltrano::test {
namespace {

const Date kOct15 = *Date::FromParts(2007, 10, 15);

class DocNoTest : public CoreTest {
protected:
    void Quotation(const std::string& id) {
        Insert(*Company(), "Quotation", {{"QuotationID", id}, {"QuotationNo", id}});
    }
    std::string Next(std::string_view prefix, const Date& date = kOct15) {
        return DocNoScheme::GetNewDocumentNo(g, prefix, "Quotation", "QuotationID", date);
    }

    // One receipt of `consignee` on `date` carrying an RG23D entry number.
    void Receipt(const std::string& consignee, const Date& date, const Value& rg23dNo) {
        std::string id = "S" + std::to_string(++receipts_);
        Insert(*Company(), "Stock",
               {{"StockID", id}, {"DocNo", id}, {"DocType", "11"}, {"Consignee", consignee},
                {"DocDate", SqlDate::YmdHms(date.Year(), date.Month(), date.Day(), 23, 59, 30)}});
        Insert(*Company(), "StockItem", {{"StockItemId", id + "I"}, {"StockId", id}, {"ItemCode", "X"}});
        Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", id + "M"}, {"StockItemId", id + "I"}, {"RG23DNo", rg23dNo}});
    }
    void SetFormat(const Value& format) { Exec(*Company(), "UPDATE \"Par\" SET \"RG23DEntryNoFormat\" = ?", {format}); }

    int receipts_ = 0;
};

TEST_P(DocNoTest, NextIdFollowsTheSerialStages) {
    // Each case under its own prefix, so the stored ids do not meet.
    const struct {
        const char* largest;
        const char* next;
    } cases[] = {
        {"009", "010"}, {"998", "999"}, {"999", "99A0001"}, {"99A9999", "99B0001"}, {"A09", "A0A0001"},
        {"A99", "A9A0001"}, {"AA8", "AB00001"}, {"AZZ", "B000001"}, {"ZY5", "ZZ00001"}, {"ZZY", "ZZZ0001"},
        {"ZZZ", "ZZZ0001"},
    };
    int prefix = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        std::string stem = std::to_string(prefix++) + "0710";
        Quotation(stem + "001");
        Quotation(stem + c.largest);
        EXPECT_EQ(Next(stem.substr(0, 2)), stem + c.next);
    }
}

// A busy month's ids come in two lengths and the short ones usually sort
// below the long ones' largest; where a shorter stored id (a serial of the
// narrow form typed or kept from before, one with a blank after it) beats
// it after all, it still counts, whatever lengths lie between.
TEST_P(DocNoTest, NextIdReadsEveryLengthThatMayBeatTheLargest) {
    const struct {
        const char* name;
        std::vector<std::string> stored;
        const char* next;
    } cases[] = {
        {"short ids below the long ones", {"440710999", "44071099A0001", "44071099A0002"}, "44071099A0003"},
        {"a short id above them", {"440710999", "44071099A0002", "440710ZZ1"}, "440710ZZZ0001"},
        {"a blank after a short id above them", {"44071099A0005", "440710B07 ", "440710998"}, "440710B0A0001"},
        {"nothing above them in between", {"44071099A0001", "440710005 ", "440710007"}, "44071099A0002"},
        {"the shortest above them past an empty length", {"44071099A0001", "440710005 ", "440710ZZ1"},
         "440710ZZZ0001"},
        {"a short id above them below a typed one", {"44071099A0001", "440710Z-1", "440710B07"}, "440710B0A0001"},
        {"short ids of another month only", {"44071099A0001", "440709ZZ1"}, "44071099A0002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(*Company(), "DELETE FROM \"Quotation\"");
        for (const auto& id : c.stored) Quotation(id);
        EXPECT_EQ(Next("44"), c.next);
    }
}

TEST_P(DocNoTest, StemHoldsTypeAndMonthAndForeignIdsArePassedOver) {
    EXPECT_EQ(Next("44"), "440710001");
    Quotation("440710999");
    Quotation("440709A55");  // another month
    Quotation("450710A55");  // another type
    Quotation("440710%%1");  // typed by hand, not a serial of the scheme
    EXPECT_EQ(Next("44"), "44071099A0001");
    EXPECT_EQ(Next("44", *Date::FromParts(2007, 11, 1)), "440711001");

    Quotation("440710ZZZ9999");
    EXPECT_EQ(ErrorOf([&] { Next("44"); }).Number(), kErrOverflow);
    EXPECT_NE(ErrorOf([&] { DocNoScheme::GetNewDocumentNo(g, "44", "Quotation; DROP", "QuotationID", kOct15); })
                  .Number(),
              0);
}

// Two workstations saving a document of one type and month at once: the
// second draws only after the first has committed its id, so both inserts
// succeed with consecutive ids instead of the second failing on the key.
TEST_P(DocNoTest, TwoSavesOfOneMonthAtOnceGetConsecutiveIds) {
    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    other.gUserId = "CLERK2";
    ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);

    TransactionGuard first(Db());
    const std::string mine = Next("44");
    Quotation(mine);
    std::string theirs;
    std::string failure;
    const LockWaitProbe probe(Company()->ConnectionString());
    std::thread clerk([&] {
        try {
            Connection& db = *other.gCompanyDb;
            TransactionGuard save(db);
            theirs = DocNoScheme::GetNewDocumentNo(other, "44", "Quotation", "QuotationID", kOct15);
            db.Execute("INSERT INTO \"Quotation\" (\"QuotationID\", \"QuotationNo\") VALUES (?, ?)",
                       {theirs, theirs + "/2"});
            save.Commit();
        } catch (const Error& e) {
            failure = std::to_string(e.Number()) + " " + e.Description();
        }
    });
    // Hold the first save open until the second is seen waiting (the file
    // engine lets it wait at its transaction's start, the server at the draw).
    EXPECT_TRUE(probe.WaitUntilBlocked()) << "the second save never waited for the first";
    first.Commit();
    clerk.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(mine, "440710001");
    EXPECT_EQ(theirs, "440710002");
    other.CloseCompany();
}

TEST_P(DocNoTest, RegisterEntryNumbersByFormat) {
    const Date inYear = *Date::FromParts(2007, 6, 1);
    const Date lastDay = *Date::FromParts(2008, 3, 31);
    const Date nextYear = *Date::FromParts(2008, 4, 1);

    SetFormat("0000/FY");
    EXPECT_EQ(DocNoScheme::GetNewRG23DEntryNo(g, "P1"), "0001/07-08");
    Receipt("P1", inYear, "0041/07-08");
    Receipt("P1", lastDay, "0009/07-08");
    Receipt("P1", nextYear, "0090/07-08");  // outside the open year
    Receipt("P1", inYear, "0077/06-07");    // another year's label
    Receipt("P2", inYear, "0500/07-08");    // another consignee
    EXPECT_EQ(DocNoScheme::GetNewRG23DEntryNo(g, "P1"), "0042/07-08");

    SetFormat("000/FY");
    Receipt("P3", inYear, "999/07-08");
    EXPECT_EQ(DocNoScheme::GetNewRG23DEntryNo(g, "P3"), "1000/07-08");

    // Plain: the numeric maximum of every entry of the consignee in the year.
    SetFormat(Value());
    EXPECT_EQ(DocNoScheme::GetRG23DEntryNoFormat(g), "");
    Receipt("P4", inYear, "9");
    Receipt("P4", inYear, "10");
    EXPECT_EQ(DocNoScheme::GetNewRG23DEntryNo(g, "P4"), "11");
    EXPECT_EQ(DocNoScheme::GetNewRG23DEntryNo(g, "P9"), "1");

    // On both kinds the draw starts from the register's entries and
    // reaches each one's line and receipt by key: the consignee's receipts,
    // most of which the register never holds, are not read.
    if (GetParam() == DbKind::File) {
        for (const char* format : {"0000/FY", ""}) {
            SetFormat(*format ? Value(format) : Value());
            const auto [sql, params] = DocNoScheme::RG23DEntriesStatement(g, "P1");
            std::string plan;
            int byKey = 0;
            for (const std::string& line : FilePlanSteps(Db(), sql, params)) {
                plan += line + "\n";
                byKey += line == "SEARCH i USING INDEX sqlite_autoindex_StockItem_1 (StockItemId=?)" ||
                         line == "SEARCH s USING INDEX sqlite_autoindex_Stock_1 (StockID=?)";
            }
            EXPECT_EQ(byKey, 2) << format << "\n" << plan;
        }
    } else {
        // The server reaches them the same way: the receipts and their
        // lines only by key, whatever it knows of the books' sizes.
        for (const char* format : {"0000/FY", ""}) {
            SetFormat(*format ? Value(format) : Value());
            const auto [sql, params] = DocNoScheme::RG23DEntriesStatement(g, "P1");
            std::string plan;
            int byKey = 0;
            for (const std::string& line : ServerPlanSteps(Db(), sql, params)) {
                plan += line + "\n";
                const bool reads = line.find(" on \"Stock\" ") != std::string::npos ||
                                   line.find(" on \"StockItem\" ") != std::string::npos;
                const bool keyed = line.find("Index Scan using \"Stock_pkey\" on \"Stock\" s") != std::string::npos ||
                                   line.find("Index Scan using \"StockItem_pkey\" on \"StockItem\" i") != std::string::npos;
                EXPECT_TRUE(!reads || keyed) << format << "\n" << line;
                byKey += keyed;
            }
            EXPECT_EQ(byKey, 2) << format << "\n" << plan;
        }
    }

    Exec(*Company(), "DELETE FROM \"Par\"");
    EXPECT_EQ(DocNoScheme::GetRG23DEntryNoFormat(g), "");
}

// A year opened before it begins (the next year, made ahead of its first
// day) proposes its first day: today lies in the year before.
TEST(DefaultDocumentDate, TodayInsideTheYearItsFirstDayBeforeItItsLastDayAfter) {
    ZRGBL g;
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    const Date lastDay = *Date::FromParts(2008, 3, 31, 9, 5);
    const Date dayAfter = *Date::FromParts(2008, 4, 1, 9, 5);
    EXPECT_EQ(DocNoScheme::GetDefaultDocumentDate(g, false, lastDay), "31/03/2008");
    EXPECT_EQ(DocNoScheme::GetDefaultDocumentDate(g, true, lastDay), "31/03/2008 09:05");
    EXPECT_EQ(DocNoScheme::GetDefaultDocumentDate(g, false, dayAfter), "31/03/2008");
    EXPECT_EQ(DocNoScheme::GetDefaultDocumentDate(g, true, dayAfter), "31/03/2008 18:00");
    EXPECT_EQ(DocNoScheme::GetDefaultDocumentDate(g, true, *Date::FromParts(2007, 1, 2, 14, 30)),
              "01/04/2007 14:30");
    EXPECT_EQ(DocNoScheme::GetDefaultDocumentDate(g, false, *Date::FromParts(2007, 3, 31, 23, 59)), "01/04/2007");
    EXPECT_EQ(DocNoScheme::GetDefaultDocumentDate(g, false, *Date::FromParts(2007, 4, 1, 0, 1)), "01/04/2007");
    EXPECT_EQ(DocNoScheme::GetDefaultDocumentDate(g, true, *Date::FromParts(2007, 11, 5, 8, 0)),
              "05/11/2007 08:00");
}

DA_ON_BOTH_ENGINES(DocNoTest);

}  // namespace
}  // namespace veltrano::test
