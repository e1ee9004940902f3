/*
 * Follows a typed voucher number to the screen that shows it: the year's postings give the type,
 * for some types a header row then settles the kind, and the registered opener makes a screen that
 * is handed the target. Fake screens record each target, and `made` lists them in order of making,
 * so the tests can tell a reused screen from a new one and a refusal from a document shown.
 */
#include "app/core/DocNoScheme_OpenVoucher.h"

#include <vector>

#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

using namespace veltrano::DocNoScheme;

// A screen that records what it was asked to show.
struct FakeScreen : VoucherScreenInstance {
    bool open = true;
    bool inquiry = true;
    std::vector<VoucherTarget> shown;
    bool IsOpen() const override { return open; }
    bool InquiryEnabled() override { return inquiry; }
    void ShowDocument(const VoucherTarget& target) override { shown.push_back(target); }
};

// Registers one fake opener for seven screens. `made` does not own what it lists: a pointer is
// good only while the instance the opener returned is kept.
class OpenVoucherTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        for (auto screen : {VoucherScreen::CrDrNote, VoucherScreen::CashBank, VoucherScreen::Journal,
                            VoucherScreen::Purchase, VoucherScreen::StockInward, VoucherScreen::StockOutward,
                            VoucherScreen::Sales}) {
            registry.Register(screen, [this](const VoucherTarget&) {
                auto screen = std::make_unique<FakeScreen>();
                // Read when the screen is made, not when its opener is registered, so a test may
                // change inquiryRight after SetUp but before the first opening.
                screen->inquiry = inquiryRight;
                made.push_back(screen.get());
                return screen;
            });
        }
    }
    void Posting(const std::string& voucher, int entry, const std::string& type, bool credit = false,
                 int year = 708) {
        Insert(*Company(), "Transaction",
               {{"Voucherno", voucher}, {"Year", year}, {"Entryno", entry}, {"Accountno", "A1"}, {"Amount", 1.0},
                {"Crdr", credit}, {"Type", type}});
    }
    void SalesInvoice(const std::string& no, const std::string& type, int year = 708) {
        Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", no}, {"Year", year}, {"SInvID", no + "X"}, {"InvoiceType", type}});
        Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", no}, {"Year", year}, {"SInvItemID", no + "L"}, {"EntryNo", 1},
                                            {"StockItemId", "D07100001-01001"}});
    }

    VoucherOpenerRegistry registry;
    std::vector<FakeScreen*> made;
    bool inquiryRight = true;
};

TEST_P(OpenVoucherTest, PostingAndHeaderPickTheScreenAndKind) {
    SalesInvoice("CM1", "41");
    Posting("CM1", 1, "S");
    Posting("CM1", 2, "B");  // a later posting of another kind does not decide
    EXPECT_EQ(OpenVoucherByNumber(g, registry, "CM1"), OpenOutcome::Shown);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(made[0]->shown.size(), 1u);
    const VoucherTarget& t = made[0]->shown[0];
    // Invoice type 41 goes to the stock outward screen as kind 34, with the part of its line's
    // StockItemId before the dash as argument, not CM1.
    EXPECT_EQ(t.screen, VoucherScreen::StockOutward);
    EXPECT_EQ(t.kind, "34");
    EXPECT_EQ(t.display, DisplayCall::DisplayRecordThruQL);
    EXPECT_EQ(t.argument, "D07100001");

    Insert(*Company(), "CrDrNoteHdr", {{"VoucherNo", "CN1"}, {"Year", 708}, {"CrDr", true}, {"Inward", true}});
    Posting("CN1", 1, "C");
    g.gScreenMode = 0;
    EXPECT_EQ(OpenVoucherByNumber(g, registry, "CN1"), OpenOutcome::Shown);
    EXPECT_EQ(g.gScreenMode, -1);
    EXPECT_EQ(made.back()->shown.back().inward, std::optional<bool>(true));

    // A type B posting opens without a header row; here its credit flag gives txnType 2.
    Posting("BP1", 1, "B", true);
    EXPECT_EQ(OpenVoucherByNumber(g, registry, "BP1"), OpenOutcome::Shown);
    EXPECT_EQ(made.back()->shown.back().txnType, 2);
    EXPECT_EQ(prompt.Entries().size(), 0u);
}

TEST_P(OpenVoucherTest, MissingRecordsAndUnlistedKinds) {
    struct Case {
        const char* number;
        OpenOutcome outcome;
        bool message;
    } cases[] = {{"NONE", OpenOutcome::Missing, true},
                 {"OLD", OpenOutcome::Missing, true},    // header of another year
                 {"I1", OpenOutcome::Ignored, false},    // a posting type that opens nothing
                 {"U48", OpenOutcome::Ignored, false}};  // an unlisted invoice type
    SalesInvoice("OLD", "43", 607);
    Posting("OLD", 1, "S");
    Posting("I1", 1, "I");
    SalesInvoice("U48", "48");
    Posting("U48", 1, "U");
    // Missing is told to the user and Ignored is silent. Neither may make a screen, which the
    // empty `made` checks at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        prompt.Clear();
        EXPECT_EQ(OpenVoucherByNumber(g, registry, c.number), c.outcome);
        EXPECT_EQ(prompt.Entries().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(prompt.LastMessage(), "Record does not exist");
        }
    }
    EXPECT_TRUE(made.empty());
}

TEST_P(OpenVoucherTest, OneInstancePerKindRemadeAfterClosing) {
    SalesInvoice("CM1", "41");
    Posting("CM1", 1, "S");
    // Written out because SalesInvoice gives each invoice the same StockItemId, and the argument
    // must differ to show that the open screen got the second document.
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "CM2"}, {"Year", 708}, {"SInvID", "CM2X"}, {"InvoiceType", "41"}});
    Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "CM2"}, {"Year", 708}, {"SInvItemID", "CM2L"}, {"EntryNo", 1},
                                         {"StockItemId", "D07100002-01001"}});
    Posting("CM2", 1, "S");
    OpenVoucherByNumber(g, registry, "CM1");
    OpenVoucherByNumber(g, registry, "CM2");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->shown.back().argument, "D07100002");
    // Once closed, the screen is replaced, not reused. made[0] may be gone after the next call, so
    // only the count is read.
    made[0]->open = false;
    OpenVoucherByNumber(g, registry, "CM1");
    EXPECT_EQ(made.size(), 2u);
}

TEST_P(OpenVoucherTest, WithoutTheInquiryRightNothingIsShownAndTheClerkIsTold) {
    Posting("J1", 1, "J");
    inquiryRight = false;
    g.gSecurityActive = true;
    EXPECT_EQ(OpenVoucherByNumber(g, registry, "J1"), OpenOutcome::NoRight);
    // The right is asked of the screen itself, so one is made even though it shows nothing.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->shown.empty());
    // Told in words, naming the number, never a silence.
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.LastMessage(),
              "You have no right to open J1: your groups hold no Inquiry right on the screen it was entered on.");
    g.gSecurityActive = false;  // security off: the right is not consulted
    EXPECT_EQ(OpenVoucherByNumber(g, registry, "J1"), OpenOutcome::Shown);
}

// A typed number may be two kinds' in one year: given the type, the number
// opens that kind's screen; last year's voucher of the number never decides.
TEST_P(OpenVoucherTest, ANumberOfTwoKindsOpensTheKindOfTheTypeGiven) {
    // Number 101 has an entry 1 of type S and another of type C, both in 708.
    SalesInvoice("101", "44");
    Posting("101", 1, "S");
    Insert(*Company(), "CrDrNoteHdr", {{"VoucherNo", "101"}, {"Year", 708}, {"CrDr", true}, {"Inward", false}});
    Posting("101", 1, "C", true);
    Posting("J4/001", 1, "B", false, 607);
    Posting("J4/001", 1, "J");
    const struct {
        const char* number;
        const char* type;
        VoucherScreen screen;
    } cases[] = {{"101", "C", VoucherScreen::CrDrNote},
                 {"101", "S", VoucherScreen::Sales},
                 {"J4/001", "", VoucherScreen::Journal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " " + c.type);
        ASSERT_EQ(OpenVoucherByNumber(g, registry, c.number, c.type), OpenOutcome::Shown);
        // made.back() is the screen just used only because each case opens a different one; a
        // repeated screen would be reused, not added at the end.
        EXPECT_EQ(made.back()->shown.back().screen, c.screen);
    }
    // No posting of 101 has type D, and the call must not fall back to a type that exists.
    EXPECT_EQ(OpenVoucherByNumber(g, registry, "101", "D"), OpenOutcome::Missing);
}

DA_ON_BOTH_ENGINES(OpenVoucherTest);

}  // namespace
}  // namespace veltrano::test
