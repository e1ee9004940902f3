// Deleting a party: the in-use lines by party type in their fixed order, the
// reason asked after the checks, and the delete with its EventLog row in one
// transaction.
#include <gtest/gtest.h>

#include "app/parties/PartyDeletion.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

// Runs DeleteParty on both engines and judges it by what it leaves behind: the result code, the
// prompts shown and the rows in the tables. The tests store a party first and queue the answer to
// the reason prompt before the call, since checks, prompt and delete all happen inside it. Parties
// and Log then read the database to tell a kept party from a deleted one.
class PartyDeletion : public CoreTest {
protected:
    void Party(const char* code, const char* type) {
        Insert(*Company(), "PartyMaster", {{"PartyCode", code}, {"PartyName", code}, {"PartyType", type}});
    }
    std::int64_t Parties(const char* code) { return Count("FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {code}); }
    // Puts each field in brackets and runs the rows together, so a blank field still shows as []
    // and an empty result means that no row was logged.
    std::string Log(const char* code) {
        Recordset rs = Db().Query(
            "SELECT \"ProgramId\", \"EntryNo\", \"Operation\", \"UserRemark\", \"SystemRemark\" FROM \"EventLog\""
            " WHERE \"BasicKey\" = ?",
            {code});
        std::string out;
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < 5; ++i) out += "[" + rs.Field(i).AsText() + "]";
        }
        return out;
    }
};

TEST_P(PartyDeletion, BrokerInUseShowsOneLinePerDocumentKindInOrder) {
    Party("BR0001", "BR");
    // The rows go in as invoice, dispatch, quotation, yet the board lists the quotation first and
    // the invoice last: the order comes from the check, not from the data.
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "S1"}, {"Year", 2007}, {"SInvID", "I1"}, {"BrokerCode", "BR0001"}});
    Insert(*Company(), "StockOutward", {{"StockID", "T1"}, {"BrokerCode", "BR0001"}});
    Insert(*Company(), "Quotation", {{"QuotationID", "Q1"}, {"QuotationNo", "Q1"}, {"BrokerCode", "BR0001"}});
    // A salesman column naming the same code is not a broker's use.
    Insert(*Company(), "ProInvHdr", {{"InvoiceNo", "P1"}, {"Year", 2007}, {"SalesManCode", "BR0001"}});

    EXPECT_EQ(DeleteParty(g, "BR", "BR0001"), PartyDeleteResult::InUse);
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Board), 1u);
    EXPECT_EQ(prompt.Entries().back().text,
              "Party Code in use by Quotation;\r\nParty Code in use by Stock Dispatch;\r\n"
              "Party Code in use by Sales Invoice;\r\n");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Input), 0u);
    EXPECT_EQ(Parties("BR0001"), 1);
    // The type passed in picks the columns searched, not the type stored: asked as SM, the same BR
    // party is found only in the proforma.
    EXPECT_EQ(PartyInUseMessage(Db(), "SM", "BR0001"), "Party Code in use by Proforma Sales Invoice;\r\n");
}

TEST_P(PartyDeletion, ReasonIsRequiredThenRowAndLogGoTogether) {
    Party("BK0001", "BK");
    Insert(*Company(), "StockOutward", {{"StockID", "T1"}, {"Transporter", "BK0001"}});  // banks have no checks

    prompt.QueueInputCancel();
    EXPECT_EQ(DeleteParty(g, "BK", "BK0001"), PartyDeleteResult::Cancelled);
    // Three spaces count as no reason, a different result from cancelling. Neither one touches the
    // party or the log.
    prompt.QueueInput("   ");
    EXPECT_EQ(DeleteParty(g, "BK", "BK0001"), PartyDeleteResult::NoReason);
    EXPECT_EQ(prompt.LastMessage(), kPartyDeleteReasonMissing);
    EXPECT_EQ(Parties("BK0001"), 1);
    EXPECT_EQ(Log("BK0001"), "");

    // Only the test for a blank reason ignores spaces; the log keeps the ones typed around the
    // word.
    prompt.QueueInput(" closed ");
    EXPECT_EQ(DeleteParty(g, "BK", "BK0001"), PartyDeleteResult::Deleted);
    EXPECT_EQ(Parties("BK0001"), 0);
    EXPECT_EQ(Log("BK0001"), "[M0009][0][D][ closed ][Record Deleted]");
    EXPECT_EQ(prompt.Entries().back().kind, RecordingPrompt::Kind::Input);
    EXPECT_EQ(prompt.Entries().back().text, kPartyDeleteReasonPrompt);
}

TEST_P(PartyDeletion, AFailedLogWriteKeepsTheParty) {
    Party("TR0001", "TR");
    Exec(*Company(), "DROP TABLE \"EventLog\"");
    // The queued reason takes the call past the prompt, so that it fails at the log write. The
    // error leaves DeleteParty as a raised one, not as a result code.
    prompt.QueueInput("gone");
    EXPECT_NE(RaisedNumber([&] { DeleteParty(g, "TR", "TR0001"); }), 0);
    EXPECT_EQ(Parties("TR0001"), 1);
}

DA_ON_BOTH_ENGINES(PartyDeletion);

}  // namespace
}  // namespace veltrano::test
