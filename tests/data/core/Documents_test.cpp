// Document id and number generators on both engines: successor tables of the
// key rule (numeric stage, letter stages, the end of the series), the
// document-type condition of stock documents, numbers of exactly the
// style's shape by numeric serial, next whole-number keys, and table and
// column names refused outside the lists in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Numbering.h"
#include "common/Numbers.h"
#include "data/core/DocumentIds.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// A row's id is its document's id, "-", the kind and a counter of at least
// three digits, and reads back to the document through the prefix helpers.
TEST(ChildIds, KindAndCounterFollowTheDocumentIdAndLeadBackToIt) {
    struct Case {
        const char* document;
        int counter;
        const char* kind;
        const char* id;
    };
    const Case cases[] = {{"440805ZZZ", 7, "01", "440805ZZZ-01007"},
                          {"440805ZZZ0001", 12, "02", "440805ZZZ0001-02012"},
                          {"110704010", 999, "03", "110704010-03999"},
                          {"110704010", 1000, "01", "110704010-011000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string id = ChildId(c.document, c.counter, c.kind);
        EXPECT_EQ(id, c.id);
        EXPECT_TRUE(id.starts_with(ChildPrefix(c.document)));
        EXPECT_EQ(DocumentIdOfChild(id), c.document);
        EXPECT_TRUE(IsStoredChildId(id));
    }
    EXPECT_EQ(ChildId("440805ZZZ", 1), "440805ZZZ-01001");
}

class DocumentGenerators : public DaTest {
protected:
    void StorePOs(const std::vector<std::string>& ids) {
        Exec(*Company(), "DELETE FROM \"PO\"");
        for (const auto& id : ids) Insert(*Company(), "PO", {{"POId", id}, {"PONo", "N" + id}});
    }
    void StoreSONos(const std::vector<std::string>& numbers) {
        Exec(*Company(), "DELETE FROM \"SO\"");
        for (const auto& no : numbers) Insert(*Company(), "SO", {{"SOId", "I" + no}, {"SONo", no}});
    }
    void StoreStock(const std::string& id, const std::string& docNo, const std::string& type) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", docNo}, {"DocType", type}});
    }
    void StoreLot(const std::string& id) {
        Insert(*Company(), "StockItemLot", {{"StockLotId", id}, {"StockItemId", "L"}, {"LotNo", id}});
    }
};

// The rule the document screens draw by: one rule per id column.
TEST_P(DocumentGenerators, HeaderIdsFollowTheDocumentRuleUnderTheirPrefix) {
    auto r = ReaderOn(Company());
    struct Case {
        std::vector<std::string> stored;
        const char* docDate;
        const char* next;
    } cases[] = {
        {{}, "0704", "550704001"},
        {{"550704008", "550704009"}, "0704", "550704010"},
        // After "999" the serial widens to seven characters that sort after it.
        {{"550704999"}, "0704", "55070499A0001"},
        {{"55070499A0041", "550704998"}, "0704", "55070499A0042"},
        // Letter stages stored by earlier builds are followed, never repeated.
        {{"550704999", "550704A09"}, "0704", "550704A0A0001"},
        {{"550704A99", "550704AA1"}, "0704", "550704AB00001"},
        // A shorter id still wins where its serial sorts higher, blanks after it or not.
        {{"55070499A0041", "550704ZZ-", "550704A05"}, "0704", "550704A0A0001"},
        {{"55070499A0041", "550704A05 ", "550704B01"}, "0704", "550704B0A0001"},
        {{"55070499A0041", "550704B01  ", "550704A05"}, "0704", "550704B0A0001"},
        {{"550703005"}, "0704", "550704001"},                 // another month's prefix
        {{"550704003", "550704X", "5507040071"}, "0704", "550704004"},  // ids of other shapes passed over
        {{"550704003"}, "0704 ", "550704004"},                // blanks around the whole prefix are dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.docDate) + " -> " + c.next);
        StorePOs(c.stored);
        EXPECT_EQ(r.GetMaxId("55", "PO", "POId", c.docDate), c.next);
    }
}

// A month that reached the last value of earlier builds goes on, and the
// wider ids fit their columns; the series ends with a clear error.
TEST_P(DocumentGenerators, HeaderIdsGoOnPastTheOldLastValueThenEndWithAClearError) {
    StorePOs({"550704ZZZ"});
    const std::string next = ReaderOn(Company()).GetMaxId("55", "PO", "POId", "0704");
    EXPECT_EQ(next, "550704ZZZ0001");
    Insert(*Company(), "PO", {{"POId", next}, {"PONo", "N1"}});
    Insert(*Company(), "POItem", {{"POItemId", next + "-01" + "0001"}, {"POId", next}, {"ItemCode", "X"}});
    EXPECT_EQ(ReaderOn(Company()).GetMaxId("55", "PO", "POId", "0704"), "550704ZZZ0002");

    StorePOs({"550704ZZZ9999"});
    Error e = ErrorOf([&] { ReaderOn(Company()).GetMaxId("55", "PO", "POId", "0704"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Source(), kNumberingSource);
    EXPECT_EQ(e.Description(),
              "Data Acces:daReadAll . Function: GetMaxId.\r\nThe series has no value left after \"550704ZZZ9999\".");
}

// The id column is one key for every type: the stem decides, so an id held by
// a row of another type is never proposed again.
TEST_P(DocumentGenerators, StockIdsFollowEveryIdUnderTheirStem) {
    StoreStock("110704005", "A1", "11");
    StoreStock("110704009", "A2", "12");
    auto r = ReaderOn(Company());
    EXPECT_EQ(r.GetMaxId("11", "Stock", "StockID", "0704"), "110704010");
    EXPECT_EQ(r.GetMaxId(" 12", "Stock", "StockID", "0704"), "120704001");
}

TEST_P(DocumentGenerators, LotIdsFollowTheLotsOfTheirStockDocument) {
    auto r = ReaderOn(Company());
    EXPECT_EQ(r.GetMaxLotID("110704001"), "110704001-02001");
    StoreLot("110704001-02001");
    StoreLot("110704001-02009");
    StoreLot("110704001-03005");   // another kind of line under the same document
    StoreLot("110704002-02011");   // another document
    EXPECT_EQ(r.GetMaxLotID("110704001"), "110704001-02010");
}

TEST_P(DocumentGenerators, LastDocumentNumberIsTheLargestSerialOfExactlyTheStylesShape) {
    auto r = ReaderOn(Company());
    struct Case {
        std::vector<std::string> stored;
        const char* pattern;
        const char* last;
    } cases[] = {
        {{"SO/9", "SO/10"}, "SO/%", "SO/10"},                      // numeric, not text, maximum
        {{"SO/005", "SO/0708/006"}, "SO/%", "SO/005"},             // another style's number does not count
        {{"SO/5/0708", "SO/12/0708", "SO/99/0809"}, "SO/%/0708", "SO/12/0708"},
        {{"7", "12", "SO/99"}, "%", "12"},                         // serial alone
        {{"SO/1"}, "PO/%", ""},                                    // nothing matches
        {{"SO/1/B", "SO/2/A"}, "SO/%/%", "SO/2/A"},                // no single serial: the largest text stands
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        StoreSONos(c.stored);
        EXPECT_EQ(r.GetMaxDocNo(c.pattern, "", "SO", "SONo", ""), c.last);
    }
    StoreStock("110704001", "S/5", "11");
    StoreStock("120704001", "S/9", "12");
    // Stock documents are matched on DocNo, within their type, whatever column is named.
    EXPECT_EQ(r.GetMaxDocNo("S/%", " 11 ", "Stock", "StockID", ""), "S/5");
    EXPECT_EQ(r.GetMaxDocNo("S/%", "13", "Stock", "DocNo", ""), "");
    // Only the name spelt exactly "Stock" narrows to the type.
    EXPECT_EQ(r.GetMaxDocNo("S/%", "11", "stock", "DocNo", ""), "S/9");
}

TEST_P(DocumentGenerators, NextWholeNumberKey) {
    auto r = ReaderOn(Company());
    EXPECT_EQ(r.GetMaxNo("ExciseMaster", "ExciseId"), 1);
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 9}});
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 17}});
    EXPECT_EQ(r.GetMaxNo("ExciseMaster", "ExciseId"), 18);

    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 2147483647}});
    Error e = ErrorOf([&] { r.GetMaxNo("AttributeDtls", "AttributeNo"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), std::string("Data Acces:daReadall . Function: GetMaxNO.\r\n") + kOverflowDescription);
}

TEST_P(DocumentGenerators, NamesOutsideTheListsInCodeAreRefusedBeforeAnyQuery) {
    auto r = ReaderOn(Company());
    struct Case {
        const char* location;
        std::function<void()> call;
    } cases[] = {
        {"Data Acces:daReadAll . Function: GetMaxId.",
         [&] { r.GetMaxId("55", "PO\" ; DELETE FROM \"PO", "POId", "0704"); }},
        {"Data Acces:daReadAll . Function: GetMaxId.", [&] { r.GetMaxId("55", "PO", "PONo", "0704"); }},
        {"Data Acces:daReadAll . Function: GetMaxDocNo.", [&] { r.GetMaxDocNo("%", "", "Par", "name", ""); }},
        {"Data Acces:daReadall . Function: GetMaxNO.", [&] { r.GetMaxNo("ExciseMaster", "ExciseId) FROM x --"); }},
    };
    StorePOs({"550704001"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        Error e = ErrorOf(c.call);
        EXPECT_EQ(e.Number(), kDataAccessError);
        EXPECT_EQ(e.Description().rfind(std::string(c.location) + "\r\nInvalid procedure call or argument", 0), 0u)
            << e.Description();
    }
    EXPECT_EQ(Company()->Connection()->Scalar("SELECT COUNT(*) FROM \"PO\"").AsInt(), 1);
    // Names compare without case, as the databases compare them.
    EXPECT_EQ(r.GetMaxId("55", "po", "poid", "0704"), "550704002");
}

// A generator handed a holder whose connection nobody opened yet opens it,
// as the readers do, and leaves it open.
TEST_P(DocumentGenerators, GeneratorsOpenAHolderNobodyOpenedYet) {
    StorePOs({"550704001"});
    struct Case {
        const char* member;
        std::function<std::string(daReadAll&)> call;
        const char* answer;
    } cases[] = {
        {"GetMaxId", [](daReadAll& r) { return r.GetMaxId("55", "PO", "POId", "0704"); }, "550704002"},
        {"GetMaxDocNo", [](daReadAll& r) { return r.GetMaxDocNo("N%", "", "PO", "PONo", ""); }, "N550704001"},
        {"GetMaxLotID", [](daReadAll& r) { return r.GetMaxLotID("110704001"); }, "110704001-02001"},
        {"GetMaxNo", [](daReadAll& r) { return std::to_string(r.GetMaxNo("ExciseMaster", "ExciseId")); }, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        auto holder = std::make_shared<daCommon>();
        holder->SetConnectionString(Company()->ConnectionString());
        auto r = ReaderOn(holder);
        EXPECT_EQ(c.call(r), c.answer);
        EXPECT_TRUE(holder->Connection()->IsOpen());
        holder->CloseConnection();
    }
}

DA_ON_BOTH_ENGINES(DocumentGenerators);

}  // namespace
}  // namespace veltrano::test
