// Cheques: the amount in words, the layouts of a bank account (one default
// each), the checks before a print, where each text lands on the leaf, and a
// print run of a bank payment's cheques, one job per cheque.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

#include <unistd.h>

#include <QPrinter>

#include "common/AmountWords.h"
#include "app/accounts/CashBankPrinting.h"
#include "app/accounts/ChequeLayoutRules.h"
#include "app/accounts/ChequePrintRules.h"
#include "app/accounts/QtChequePrinter.h"
#include "tests/app/accounts/VoucherFixture.h"

namespace veltrano::test {
namespace {

// The strings are compared blank for blank. HUNDRED, THOUSAND, LAKH and CRORE bring a blank of
// their own, so 500.00 ends in two blanks before "Only", and an amount below one rupee starts with
// a blank. Digits group the Indian way: 3,45,678 is 3 lakh, 45 thousand, 678. Zero paise drop the
// Paise part altogether. The cheque spellings NINTEEN and NINTY are expected letter for letter.
TEST(AmountWords, TheWordsLineOfACheque) {
    const std::pair<const char*, const char*> cases[] = {
        {"1,234.50", "ONE THOUSAND TWO HUNDRED THIRTY FOUR Paise FIFTY Only"},
        {"500.00", "FIVE HUNDRED  Only"},
        {"0.75", " Paise SEVENTY FIVE Only"},
        {"19.19", "NINTEEN Paise NINTEEN Only"},
        {"90.90", "NINTY Paise NINTY Only"},
        {"101.01", "ONE HUNDRED ONE Paise ONE Only"},
        {"110.00", "ONE HUNDRED TEN Only"},
        {"1,100.00", "ONE THOUSAND ONE HUNDRED  Only"},
        {"70,000.05", "SEVENTY THOUSAND  Paise FIVE Only"},
        {"1,00,005.00", "ONE LAKH FIVE Only"},
        {"3,45,678.00", "THREE LAKH FORTY FIVE THOUSAND SIX HUNDRED SEVENTY EIGHT Only"},
        {"12,34,567.00", "TWELVE LAKH THIRTY FOUR THOUSAND FIVE HUNDRED SIXTY SEVEN Only"},
        {"99,99,999.99",
         "NINTY NINE LAKH NINTY NINE THOUSAND NINE HUNDRED NINTY NINE Paise NINTY NINE Only"},
        {"1,00,00,000.00", "ONE CRORE  Only"},
        {"1,50,00,000.25", "ONE CRORE FIFTY LAKH  Paise TWENTY FIVE Only"},
        {"9,99,99,999.00",
         "NINE CRORE NINTY NINE LAKH NINTY NINE THOUSAND NINE HUNDRED NINTY NINE Only"},
        {"7500.00", "SEVEN THOUSAND FIVE HUNDRED  Only"},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(ChequeWordsLine(amount, WordSpelling::Cheque), words) << amount;
    // Other documents spell them as the dictionary does.
    EXPECT_EQ(ChequeWordsLine("90,019.00"), "NINETY THOUSAND NINETEEN Only");
    // Zero, negative numbers and 1000000000 give an empty text rather than an error. The blank
    // after "ONE HUNDRED " is the one that shows up doubled in the cheque line.
    const std::pair<std::int64_t, const char*> single[] = {
        {0, ""}, {20, "TWENTY"}, {21, "TWENTY ONE"}, {100, "ONE HUNDRED "}, {-5, ""}, {1000000000, ""}};
    for (const auto& [n, words] : single) EXPECT_EQ(AmountInWords(n), words) << n;
}

// Drives the layout rules as the screen would and reads the result back from the table, so the
// tests see what was stored and not just what the rules object holds.
class ChequeLayoutTest : public VoucherTest {
protected:
    // Adds a layout for BK1 through the screen's New.
    void AddLayout(ChequeLayoutRules& r, const char* description, bool isDefault, const char* partyLeft = "1.5") {
        // The order follows the screen: mode, account, leaving the account field, then the other
        // fields. The account is typed in lower case and stored as BK1. A failed ASSERT here ends
        // only this helper, not the test that called it.
        r.EnterMode(FormMode::New);
        r.account = "bk1";
        ASSERT_TRUE(r.AccountLeft());
        r.description = description;
        r.positions[kPartyLeft] = ChequeLayoutRules::PositionText(partyLeft);
        r.isDefault = isDefault;
        ASSERT_TRUE(r.Add());
    }
    std::vector<std::string> Stored() {
        std::vector<std::string> out;
        Recordset rs = Db().Query(
            "SELECT \"AccountCode\", \"Description\", \"Status\", \"PartyLeft\" FROM \"ChequeMaster\""
            " ORDER BY \"ChequeId\"");
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back(rs["AccountCode"].AsText() + " " + rs["Description"].AsText() + " " +
                          rs["Status"].AsText() + " " + FormatNumber(rs["PartyLeft"].AsDouble(), "0.00"));
        return out;
    }
};

// Follows the rule of one default per account through add, modify and delete: whichever layout
// gets the mark, the previous holder must drop to I.
TEST_P(ChequeLayoutTest, ANewDefaultTakesTheMarkFromTheOldOne) {
    ChequeLayoutRules r(g);
    AddLayout(r, "First", true);
    EXPECT_EQ(prompt.LastMessage(), " Cheque Print Setting Successfully Added\n\n");
    AddLayout(r, "Second", false, "abc");
    AddLayout(r, "Third", true, "-1");
    // First was added as default and lost the mark when Third took it. The typed "abc" was stored
    // as 0.00, while a negative position is kept.
    EXPECT_THAT(Stored(), ::testing::ElementsAre("BK1 First I 1.50", "BK1 Second I 0.00", "BK1 Third A -1.00"));

    // The list puts the default first and shows it as stored.
    r.EnterMode(FormMode::Modify);
    r.account = "BK1";
    ASSERT_TRUE(r.AccountLeft());
    ASSERT_EQ(r.Formats().size(), 3u);
    EXPECT_EQ(r.Formats()[0].description, "Third");
    // The id starts at character 50 of the list text and runs to its end.
    EXPECT_EQ(r.Formats()[0].ListText().substr(50), std::to_string(r.Formats()[0].id));
    EXPECT_EQ(r.positions[kPartyLeft], "-1");
    EXPECT_TRUE(r.isDefault);

    // Modify the first into the default: the description is not typed and
    // is written back padded with blanks to ten.
    ASSERT_EQ(r.Formats()[1].description, "First");
    // Index 1 is First, because the default Third leads the list in spite of its higher id.
    ASSERT_TRUE(r.Choose(1));
    r.positions[kPartyTop] = ChequeLayoutRules::PositionText("2.5");
    EXPECT_EQ(r.positions[kPartyTop], "2.50");
    r.isDefault = true;
    ASSERT_TRUE(r.Modify());
    // "First" has five letters, so padding to ten adds five blanks, and the separator from Stored
    // makes six before the A.
    EXPECT_THAT(Stored(), ::testing::ElementsAre("BK1 First      A 1.50", "BK1 Second I 0.00", "BK1 Third I -1.00"));

    // Delete asks first; deleting the default leaves none.
    r.EnterMode(FormMode::Delete);
    r.account = "BK1";
    ASSERT_TRUE(r.AccountLeft());
    // Answers are queued before the call that asks for them. After No the same layout stays
    // selected, so the second Delete needs no new choice. That layout is First, the default, which
    // leaving the account field had picked.
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(r.Delete());
    prompt.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(r.Delete());
    EXPECT_THAT(Stored(), ::testing::ElementsAre("BK1 Second I 0.00", "BK1 Third I -1.00"));
    r.account = "BK1";
    ASSERT_TRUE(r.AccountLeft());
    EXPECT_EQ(r.Formats()[0].description, "Second");  // no default: the lowest id first

    // Only open bank accounts hold layouts.
    r.EnterMode(FormMode::Inquiry);
    // P1 is an account but not a bank, so leaving the field fails and also blanks what was typed.
    r.account = "P1";
    EXPECT_FALSE(r.AccountLeft());
    EXPECT_EQ(prompt.LastMessage(), "Bank Code Not Valid");
    EXPECT_EQ(r.account, "");
}

// Takes a bank payment from the voucher grid through grouping and layout to the printer, first
// with a recording printer and then with a real Qt one.
TEST_P(ChequeLayoutTest, ABankPaymentsChequesPrintOneJobEachAtTheLayoutsPlaces) {
    ChequeLayoutRules layouts(g);
    layouts.EnterMode(FormMode::Inquiry);
    layouts.account = "BK1";
    // In Inquiry mode an account without layouts is refused. New mode accepts the same account
    // further down, since a first layout could not be added otherwise.
    EXPECT_FALSE(layouts.AccountLeft());  // no layouts yet
    EXPECT_EQ(prompt.LastMessage(), kNoChequeFormat);

    VoucherGrid grid(vcol::kClearingDate);
    // The first two rows share cheque 100200 and become one cheque of 5000 + 2500 = 7500.00. The
    // third row, with 100201, is the second cheque.
    FillGrid(grid, {{"P1", "5000.00", "Dr", "N", "", "100200"},
                    {"P1", "2500.00", "Dr", "N", "", "100200"},
                    {"P2", "1200.00", "Dr", "N", "", "100201"}},
             "Dr");
    grid.Write(vcol::kName, 1, "Party One");
    grid.Write(vcol::kName, 3, "Party Two");
    ChequePrintRules print;
    // This leftover row must be gone afterwards: taking a voucher's cheques replaces the rows and
    // does not append to them.
    print.rows.push_back({"stale", "", "Old", "1.00", false, ""});
    print.TakeVoucherCheques("bk1", GroupCheques(grid));
    ASSERT_EQ(print.rows.size(), 2u);
    EXPECT_EQ(print.account, "BK1");

    // Print without a layout.
    struct Recorder : ChequePrinter {
        std::vector<std::vector<PlacedChequeText>> jobs;
        bool failAt2 = false;
        bool Setup(const std::string&, double, int) override { return true; }
        double TextWidthCm(const std::string& text) override { return 0.2 * static_cast<double>(text.size()); }
        bool BeginCheque() override {
            jobs.emplace_back();
            return !(failAt2 && jobs.size() == 2);
        }
        void Print(const PlacedChequeText& t) override { jobs.back().push_back(t); }
        bool EndCheque() override { return true; }
    } recorder;
    // Without a layout nothing reaches the printer. The later count of two jobs relies on this, as
    // the recorder is not cleared in between.
    EXPECT_EQ(print.PrintAll(std::nullopt, recorder), 0);
    EXPECT_EQ(prompt.LastMessage(), kNoChequeFormat);

    ChequeLayoutRules design(g);
    design.EnterMode(FormMode::New);
    design.account = "BK1";
    ASSERT_TRUE(design.AccountLeft());
    design.description = "SBI";
    // The values go in by position index: the first two return below as x and y of the party name,
    // the fifth as x of the amount.
    design.positions = {"3.25", "1.5", "15", "0.5", "16", "2.5", "2", "2.2"};
    design.isDefault = true;
    ASSERT_TRUE(design.Add());
    // This object was refused while no layout existed, so the account field has to be left again
    // to load the new one before a layout can be chosen.
    layouts.account = "BK1";
    ASSERT_TRUE(layouts.AccountLeft());
    auto layout = layouts.ChosenLayout();
    ASSERT_TRUE(layout);

    ASSERT_EQ(print.PrintAll(layout, recorder), 2);
    ASSERT_EQ(recorder.jobs.size(), 2u);
    const auto& first = recorder.jobs[0];
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].text, "Party One");
    EXPECT_EQ(first[0].x, 3.25);
    EXPECT_EQ(first[0].y, 1.5);
    EXPECT_EQ(first[2].text, "7500.00");
    EXPECT_EQ(first[2].x, 16);
    EXPECT_EQ(first[3].text, "SEVEN THOUSAND FIVE HUNDRED  Only");  // 33 characters: 6.6 cm, one line
    EXPECT_EQ(recorder.jobs[1][2].text, "1200.00");

    // A printer that fails at the second cheque says how many went out.
    recorder.jobs.clear();
    recorder.failAt2 = true;
    EXPECT_EQ(print.PrintAll(layout, recorder), 1);
    EXPECT_THAT(prompt.LastMessage(), ::testing::HasSubstr("1 of 2 cheques were printed"));

    // The same run on a Qt printer writing PDF: two jobs.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The process id in the name keeps test runs going on at the same time from writing to one
    // file.
    const std::string pdf =
        (std::filesystem::temp_directory_path() / ("cheques-" + std::to_string(::getpid()) + ".pdf")).string();
    printer.setOutputFileName(QString::fromStdString(pdf));
    QtChequePrinter qt(printer);
    EXPECT_EQ(print.PrintAll(layout, qt), 2);
    EXPECT_EQ(qt.Jobs(), 2);
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    std::filesystem::remove(pdf);
}

DA_ON_BOTH_ENGINES(ChequeLayoutTest);

// Place needs no printer, only a function that measures text. The words for 9999999.99 have 81
// characters, 16.2 cm at 0.2 cm each, too wide for one line. A split gives five texts instead of
// four, and the font size decides where the cut falls.
TEST(ChequePlacing, AWideWordsLineSplitsByTheFontSize) {
    daChequeMaster layout;
    layout.WordAmtLeft = 2;
    layout.WordAmtTop = 2.2;
    ChequeRow row{"1", "01/04/2008", "Payee", "9999999.99", true, "Narration payee"};
    auto wide = [](const std::string& text) { return 0.2 * static_cast<double>(text.size()); };
    const std::string words = ChequeWordsLine(row.amount, WordSpelling::Cheque);
    // Guards the cuts below: substr(60) throws on a text shorter than 60 characters.
    ASSERT_GT(words.size(), 60u);

    layout.FontSize = 8;
    auto placed = ChequePrintRules::Place(layout, row, wide);
    ASSERT_EQ(placed.size(), 5u);
    // The flag in the row is true, so its last field is printed as payee instead of "Payee".
    EXPECT_EQ(placed[0].text, "Narration payee");
    // The first piece stays at the layout's place and gets a hyphen. The rest goes on a lower line
    // from the left edge, moved in by 15 blanks rather than by a position.
    EXPECT_EQ(placed[3].text, words.substr(0, 60) + "-");
    EXPECT_EQ(placed[3].x, 2);
    EXPECT_EQ(placed[4].x, 0);
    EXPECT_GT(placed[4].y, 2.2);
    EXPECT_EQ(placed[4].text, std::string(15, ' ') + words.substr(60));

    // Larger type cuts earlier: after 45 characters at size 10 and after 35 at 12.7, against 60 at
    // size 8.
    const std::pair<double, std::size_t> sizes[] = {{10, 45}, {12.7, 35}};
    for (const auto& [size, n] : sizes) {
        layout.FontSize = size;
        placed = ChequePrintRules::Place(layout, row, wide);
        ASSERT_EQ(placed.size(), 5u);
        EXPECT_EQ(placed[3].text, words.substr(0, n) + "-");
    }
    layout.FontSize = 9;  // no split length: the wide line is left out
    EXPECT_EQ(ChequePrintRules::Place(layout, row, wide).size(), 3u);
}

TEST(ChequeChecks, TheFirstFailingRowStopsThePrint) {
    RecordingPrompt prompt;
    // Declared after the prompt it installs, so it is destroyed first and never outlives it.
    ScopedPrompt scoped{prompt};
    struct Case {
        ChequeRow row;
        const char* message;
        int col;
    } const cases[] = {
        {{" ", "", "P", "10.00", false, ""}, "Please Enter A Valid Cheque No In Row  2", kChqNo},
        {{"1", "", " ", "10.00", false, ""}, "Party Name cannot be Blank In Row No: 2", kChqParty},
        {{"1", "", "P", "0.00", false, ""}, "Cheque Amount cannot be zero. Row No. : 2", kChqAmount},
        {{"1", "", "P", "10.00", true, " "}, "Narration Party Name cannot be Blank : 2", kChqNarration},
    };
    for (const Case& c : cases) {
        ChequePrintRules r;
        r.account = "BK1";
        // A good row stands before the bad one, which shows that rows count from 1 and that a
        // valid row is passed over. Its empty narration is accepted because its flag is false. A
        // field holding just a blank counts as empty.
        r.rows = {{"9", "", "Good", "5.00", false, ""}, c.row};
        const ChequeCheck check = r.Validate();
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.row, 2);
        EXPECT_EQ(check.col, c.col);
        EXPECT_EQ(prompt.LastMessage(), c.message);
    }
    ChequePrintRules r;
    EXPECT_FALSE(r.Validate().ok);
    EXPECT_EQ(prompt.LastMessage(), "Bank Account cannot be blank");
    r.account = "BK1";
    EXPECT_TRUE(r.Validate().ok);  // no cheques: nothing to refuse
}

}  // namespace
}  // namespace veltrano::test
