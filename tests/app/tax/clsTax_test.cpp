/*
 * Exercises tax heads and their collection against the SalesTaxMaster table, going through the
 * prompt whenever the model has something to ask or report. Rows are put in directly, read through
 * clsTaxs::ReadAll or filled into a clsTax by hand, then changed with Add, Edit or Delete. The
 * outcome is mostly read back from the table, because a returned flag alone would not show what
 * was stored. Answers are queued before the call that asks for them, so their order must match the
 * order of the questions. The TEST_P cases share the fixture's g, company and recording prompt.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "tests/app/tax/TaxFixture.h"

namespace veltrano::test {
namespace {

using clsTaxTest = TaxTest;

// Gives the codes in iteration order, so comparing the result checks the order of the collection
// as well as its content.
std::vector<std::string> Keys(const clsTaxs& taxes) {
    std::vector<std::string> keys;
    for (const clsTax& t : taxes) keys.push_back(t.TaxID);
    return keys;
}

TEST(clsTaxGroups, ListsAndShortNamesComeFromTheOneGroupTable) {
    // A plain TEST has no fixture, so it makes the ZRGBL that the TEST_P cases take from theirs.
    const ZRGBL g;
    clsTax head(g);
    // Each entry ends in a bar, so one string shows count, order and empty entries; an empty list
    // gives "".
    auto texts = [](const std::vector<Value>& list) {
        std::string out;
        for (const Value& v : list) out += v.AsText() + "|";
        return out;
    };
    EXPECT_EQ(texts(head.TaxGroups("NAME")), "CST|LST|VAT|Service Tax|Tax Exempt|");
    EXPECT_EQ(texts(head.TaxGroups("ID")), "-1|0|1|2|3|");
    // The joined text above would look the same for text entries, so the type of an ID is checked
    // separately.
    EXPECT_EQ(head.TaxGroups("ID")[0].GetType(), Value::Type::Integer);
    EXPECT_EQ(texts(head.TaxGroups("NAME_AND_ID")), "CST;-1|LST;0|VAT;1|Service Tax;2|Tax Exempt;3|");
    // The kind of list is matched with its exact case; an unknown kind gives an empty list and
    // raises nothing.
    EXPECT_TRUE(head.TaxGroups("name").empty());

    const struct {
        int group;
        const char* name;
    } cases[] = {{-1, "CST"}, {0, "LST"}, {1, "VAT"}, {2, "ST"}, {3, "TE"}, {7, "TE"}};
    // One head serves all rows, so their order matters: 7 answers TE because 3 ran just before it.
    // The group number itself does become 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        head.SetTaxGroup(c.group);  // 7 keeps the name of the group before it
        EXPECT_EQ(head.TaxGroup(), c.group);
        EXPECT_EQ(head.TaxGroupName(), c.name);
    }
    EXPECT_EQ(clsTax(g).TaxGroupName(), "");
}

// Reads by code add to the collection; only a read by group starts it anew;
// the group -2 reads nothing and leaves it alone.
TEST_P(clsTaxTest, ReadAllByCodeAddsByGroupReplacesAndMinusTwoReadsNothing) {
    // LST02 goes in before LST01, so insertion order cannot produce the sorted result expected
    // from the read by group.
    MakeHead({"LST02", "Local 2", 4, 0});
    MakeHead({"LST01", "Local 1", 4, 0});
    MakeHead({"VAT01", "Vat", 12.5, 1});
    clsTaxs taxes(g);
    // The steps build on each other: `held` is the whole collection after the step, `read` just
    // the rows that step fetched. After VAT01 and LST01 are read by code, group 0 drops both and
    // fetches LST01 and LST02, hence 2 rows read and 2 held.
    const struct {
        const char* code;
        long group;
        long read;
        std::vector<std::string> held;
    } steps[] = {
        {"VAT01", 0, 1, {"VAT01"}},
        {"", -2, 0, {"VAT01"}},
        {"LST01", 1, 1, {"VAT01", "LST01"}},  // the code wins over the group
        {"NONE", 0, 0, {"VAT01", "LST01"}},
        {"", 0, 2, {"LST01", "LST02"}},  // by description
        {"  ", 1, 1, {"VAT01"}},        // a blank code is no code
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.code) + "/" + std::to_string(s.group));
        EXPECT_EQ(taxes.ReadAll(s.code, s.group), s.read);
        EXPECT_EQ(Keys(taxes), s.held);
    }
    // The last step left VAT01 in the collection, so reading it by code again meets a key already
    // held and raises an error. The code is read although the group is -2; that group stops a read
    // only when the code is blank.
    EXPECT_EQ(RaisedNumber([&] { taxes.ReadAll("VAT01", -2); }), kErrKeyExists);
    // Item takes a code, whose case does not matter, or a position counted from 1. One head is
    // held here, so position 2 is past the end and raises.
    EXPECT_EQ(taxes.Item("vat01").TaxDescription, "Vat");
    EXPECT_EQ(RaisedNumber([&] { taxes.Item(2); }), kErrKeyNotFound);
}

TEST_P(clsTaxTest, ReadAllRoundsSurchargeAndTurnoverTaxButKeepsRateAsStored) {
    MakeLedger("TX1", "Tax Payable", "CA", "AA");
    // Written column by column so that description, form and status can be null, which the read
    // must turn into empty text.
    Insert(*Company(), "SalesTaxMaster",
           {{"TaxID", "LST05"}, {"SalesTax", Value()}, {"Rate", 2.567}, {"Form", Value()}, {"Status", Value()},
            {"TurnoverTax", 2.567}, {"Surcharge", 1.005}, {"CST", 0}, {"SetOffFactor", 1.125}, {"PostTxn", "Y"},
            {"PostTxnAccCode", "TX1"}});
    MakeHead({"LST06", "Unposted", 4, 0, "C", "N", "GONE"});
    clsTaxs taxes(g);
    ASSERT_EQ(taxes.ReadAll("", 0), 2);
    const clsTax& t = taxes.Item("LST05");
    EXPECT_DOUBLE_EQ(t.TurnoverTax, 2.57);
    // 1.005 has no exact binary form and is held slightly below that value, so rounding the raw
    // double would give 1.00. Getting 1.01 needs rounding that goes by the decimal value.
    EXPECT_DOUBLE_EQ(t.Surcharge, 1.01);
    EXPECT_DOUBLE_EQ(t.TaxRate, 2.567);
    EXPECT_DOUBLE_EQ(t.SetOffFactor, 1.125);
    EXPECT_EQ(t.TaxDescription + t.TaxForm + t.Status, "");
    EXPECT_EQ(t.TaxGroupName(), "LST");
    EXPECT_EQ(t.PostTxnAccName, "Tax Payable");
    EXPECT_EQ(taxes.Item("LST06").PostTxnAccName, "");  // an account that is not there
}

// New codes: the group's prefix and one more than the largest numeric
// serial among codes of exactly that shape.
TEST_P(clsTaxTest, AddNumbersABlankCodeByTheGroupsLargestNumericSerial) {
    // 99 is followed by 100, so the serial may outgrow two digits. With LST99 and LST100 both
    // present the answer is 101: compared as text LST99 would be the larger and LST100 would be
    // drawn a second time. LSTX has no numeric serial and CST04 another prefix, so neither counts
    // and LST01 is drawn.
    const struct {
        std::vector<const char*> present;
        int group;
        const char* expected;
    } cases[] = {
        {{"LST01", "LST02", "LST03", "LST04", "LST05", "LST06", "LST07", "VAT09"}, 0, "LST08"},
        {{"VAT01"}, 0, "LST01"},
        {{"LST99"}, 0, "LST100"},
        {{"LST99", "LST100"}, 0, "LST101"},
        {{"LSTX", "CST04"}, 0, "LST01"},
        {{"TE03"}, 3, "TE04"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Exec(*Company(), "DELETE FROM \"SalesTaxMaster\"");
        // All these heads are stored under group 0, even TE03 and CST04, so the expected numbers
        // show that the serial follows the text of the code, not the stored group.
        for (const char* code : c.present) MakeHead({code, code, 1, 0});
        clsTax head(g);
        head.SetTaxGroup(c.group);
        head.TaxID = "  ";
        // The description is unique per case because it is the key by which the new row is found
        // below; the head does not tell its drawn code.
        head.TaxDescription = "New " + std::to_string(++n);
        head.Status = "Y";
        head.PostTxn = "N";
        ASSERT_TRUE(head.Add());
        EXPECT_EQ(head.TaxID, "  ");  // the drawn code goes to the row only
        EXPECT_EQ(Column("SalesTaxMaster", "TaxID", "SalesTax", head.TaxDescription).TextOr(""), c.expected);
    }
}

TEST_P(clsTaxTest, AddStoresTextsAsGivenAndLeavesTaxTypeAndClassToTheTable) {
    clsTax head(g);
    head.SetTaxGroup(1);
    head.TaxID = "VATX";
    head.TaxDescription = "Vat 4";
    head.TaxRate = 4;
    head.Status = "Y";
    head.PostTxn = "N";
    ASSERT_TRUE(head.Add());
    Recordset rs = Db().Query(R"(SELECT * FROM "SalesTaxMaster" WHERE "TaxID" = 'VATX')");
    ASSERT_FALSE(rs.Eof());
    // An unset account is stored as empty text, not as null, so a query that looks for null would
    // not find this head.
    EXPECT_FALSE(rs["PostTxnAccCode"].IsNull());
    EXPECT_EQ(rs["PostTxnAccCode"].AsText(), "");
    EXPECT_EQ(rs["Form"].AsText(), "");
    EXPECT_EQ(rs["CST"].AsInt(), 1);
    // Add is given neither of these two columns; 0 and null are what the table itself supplies.
    EXPECT_EQ(rs["TaxType"].AsInt(), 0);
    EXPECT_TRUE(rs["TaxClass"].IsNull());

    head.TaxID = "VATX";
    head.TaxRate = 5;
    // Edit finds the row by TaxID, so the object that added a head can go on to change it.
    ASSERT_TRUE(head.Edit());
    EXPECT_DOUBLE_EQ(Column("SalesTaxMaster", "Rate", "TaxID", "VATX").AsDouble(), 5);
}

TEST_P(clsTaxTest, ADuplicateCodeWritesNothingAndSaysSo) {
    MakeHead({"CST01", "Central", 2, -1, "C"});
    clsTax head(g);
    head.SetTaxGroup(-1);
    // Lower case on purpose: the code counts as a duplicate of CST01 whatever its case.
    head.TaxID = "cst01";
    head.TaxDescription = "Again";
    EXPECT_FALSE(head.Add());
    EXPECT_EQ(prompt.LastMessage(), kTaxCodePresent);
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Information);
    EXPECT_EQ(Count(R"(FROM "SalesTaxMaster")"), 1);
    // With the count of 1 above, this shows that the refused Add neither inserted a row nor
    // overwrote the old one.
    EXPECT_EQ(Column("SalesTaxMaster", "SalesTax", "TaxID", "CST01").AsText(), "Central");
}

TEST_P(clsTaxTest, EditOfAHeadNoLongerStoredFailsWithNumberAndDescription) {
    clsTax head(g);
    head.TaxID = "GONE1";
    EXPECT_FALSE(head.Edit());
    // rfind with position 0 matches at the very start or not at all, so the message must begin
    // with the error number and " : ".
    EXPECT_EQ(prompt.LastMessage().rfind(std::to_string(kErrNoCurrentRow) + " : ", 0), 0u) << prompt.LastMessage();
    EXPECT_EQ(Count(R"(FROM "SalesTaxMaster")"), 0);
}

// Delete: a head nobody uses is removed on Yes and kept on No; one in use
// is offered to be closed instead.
TEST_P(clsTaxTest, DeleteRemovesAnUnusedHeadOnlyOnYes) {
    MakeHead({"VAT01", "Vat 4", 4, 1});
    clsTaxs taxes(g);
    taxes.ReadAll("VAT01", -2);
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(taxes.Item(1).Delete());
    EXPECT_EQ(prompt.LastMessage(), "Are you sure you want to delete 'Vat 4'");
    // No is the preset answer, so confirming without a choice keeps the head.
    EXPECT_EQ(prompt.Entries().back().defaultAnswer, Answer::No);
    EXPECT_EQ(Count(R"(FROM "SalesTaxMaster")"), 1);
    prompt.QueueAnswer(Answer::Yes);
    // The refused delete left the item in the collection, so the same position can be tried again
    // without another read.
    EXPECT_TRUE(taxes.Item(1).Delete());
    EXPECT_EQ(Count(R"(FROM "SalesTaxMaster")"), 0);
}

TEST_P(clsTaxTest, DeleteOfAHeadOnlyStockLinesUseClosesItOnYes) {
    MakeHead({"LST01", "Local 4", 4, 0});
    Insert(*Company(), "StockItemValue", {{"StockItemId", "35-1"}, {"InvItemID", "1"}, {"SalesTaxID", "LST01"}});
    clsTaxs taxes(g);
    taxes.ReadAll("LST01", -2);
    prompt.QueueAnswer(Answer::Yes);
    // True here means that the closing was saved, not that the row went: the head stays in the
    // table with Status N.
    EXPECT_TRUE(taxes.Item(1).Delete());
    EXPECT_EQ(prompt.LastMessage(),
              "You cannot delete Sales Tax Head 'Local 4' since it is in use by one or more \r\nStock; \r\n\r\n"
              "Do you want to mark it as closed.");
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Critical);
    EXPECT_EQ(Column("SalesTaxMaster", "Status", "TaxID", "LST01").AsText(), "N");
}

// Another station's document takes the head up while the delete question is
// open, or its row goes: the prompt below plays that station, then answers
// as the recording prompt it passes everything to.
class ActingPrompt : public Prompt {
public:
    RecordingPrompt recorded;
    std::function<void()> onFirstQuestion;
    Answer Message(const MessageRequest& request) override {
        // The handler is emptied before it is called, so it runs once and a question raised from
        // inside it cannot start it again. It acts before the answer is given, which places its
        // change between the model's first look at the data and the user's Yes.
        if (onFirstQuestion) std::exchange(onFirstQuestion, nullptr)();
        return recorded.Message(request);
    }
    // The remaining calls pass straight through, so just a Message can set off the handler.
    InputAnswer Input(const std::string& text, const std::string& title, const std::string& defaultText) override {
        return recorded.Input(text, title, defaultText);
    }
    std::optional<std::string> OpenFile(const FileRequest& request) override { return recorded.OpenFile(request); }
    std::optional<std::string> SaveFile(const FileRequest& request) override { return recorded.SaveFile(request); }
    void Board(const std::string& title, const std::string& text) override { recorded.Board(title, text); }
};

TEST_P(clsTaxTest, DeleteChecksUseAgainInsideItsTransaction) {
    MakeHead({"LST01", "Local 4", 4, 0});
    ActingPrompt acting;
    // `acting` is declared first and so outlives `scoped`, which was handed it and is destroyed
    // before it.
    ScopedPrompt scoped(acting);
    // The head is unused when the delete question comes up and gains an invoice while it is open.
    // Only a second check after the Yes can see that; it leads to the closing question, which the
    // queued No declines, so Delete answers false and Status stays Y.
    acting.onFirstQuestion = [&] { MakeInvoice("S1", "P", "LST01", SqlDate::Ymd(2007, 5, 1), 100); };
    acting.recorded.QueueAnswer(Answer::Yes);  // delete it
    acting.recorded.QueueAnswer(Answer::No);   // do not close it
    clsTaxs taxes(g);
    taxes.ReadAll("LST01", -2);
    EXPECT_FALSE(taxes.Item(1).Delete());
    ASSERT_EQ(acting.recorded.Entries().size(), 2u);
    EXPECT_NE(acting.recorded.LastMessage().find("\r\nInvoice; \r\n"), std::string::npos)
        << acting.recorded.LastMessage();
    EXPECT_EQ(Column("SalesTaxMaster", "Status", "TaxID", "LST01").AsText(), "Y");
}

TEST_P(clsTaxTest, ClosingAnswersWhatTheSaveOfTheClosedHeadAnswered) {
    MakeHead({"LST01", "Local 4", 4, 0});
    // The sales order puts the head in use from the start, so the first question is already the
    // one about closing.
    Insert(*Company(), "SO", {{"SOId", "65-1"}, {"SONo", "SO1"}, {"SalesTaxID", "LST01"}});
    ActingPrompt acting;
    ScopedPrompt scoped(acting);
    // The row vanishes before the Yes is given, so the save of the closed head finds nothing to
    // write. Delete must pass that failure on as false instead of reporting the head closed.
    acting.onFirstQuestion = [&] { Exec(*Company(), R"(DELETE FROM "SalesTaxMaster")"); };
    acting.recorded.QueueAnswer(Answer::Yes);
    clsTaxs taxes(g);
    taxes.ReadAll("LST01", -2);
    EXPECT_FALSE(taxes.Item(1).Delete());
    EXPECT_NE(acting.recorded.LastMessage().find(" : "), std::string::npos);  // the failed save's own message
}

// TEST_P bodies run only once their suite is instantiated, so the cases above depend on this line.
DA_ON_BOTH_ENGINES(clsTaxTest);

}  // namespace
}  // namespace veltrano::test
