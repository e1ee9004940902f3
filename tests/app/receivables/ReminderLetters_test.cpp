#include "app/receivables/ReminderLetters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "controls/LookupRequest.h"
#include "tests/app/receivables/ReceivablesFixture.h"

namespace veltrano::test {
namespace {

const Date kLetterDay = *Date::FromParts(2007, 6, 15);

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string Golden(const std::string& name) {
    std::ifstream in(std::string(VELTRANO_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReminderLettersTest : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        Exec(*Company(), R"(UPDATE "Par" SET "name" = ?, "City" = ?, "telephone" = ?)",
             {" Shree Metals ", "Pune", "020-555"});
    }
    // `count` bills of debtor `code`, numbered <prefix>01.., one day apart,
    // pending 100, 200, ...
    std::vector<TickedBill> Bills(const char* code, const char* prefix, int count) {
        std::vector<TickedBill> numbers;
        for (int i = 1; i <= count; ++i) {
            char no[16];
            std::snprintf(no, sizeof no, "%s%02d", prefix, i);
            MakeInvoice(no, code, SqlDate::Ymd(2007, 5, i), 100.0 * i + 50, 50, Value(10));
            numbers.push_back({no, 708});
        }
        return numbers;
    }
    std::string Run(const std::vector<TickedBill>& ticked, LetterKind kind) {
        ReminderLetters letters(Db(), ticked, kLetterDay);
        std::ostringstream out;
        letters.Write(out, kind);
        return out.str();
    }
    static void Append(std::vector<TickedBill>& all, const std::vector<TickedBill>& more) {
        all.insert(all.end(), more.begin(), more.end());
    }
    // Compares with the golden file; a mismatch leaves the text in the
    // temporary folder for a look, named for this run so that the File and
    // Server runs do not write over each other.
    void ExpectGolden(const std::string& text, const std::string& name) {
        const std::string expected = Golden(name);
        if (text != expected) {
            const auto kept = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
            std::ofstream(kept, std::ios::binary) << text;
            ADD_FAILURE() << name << " differs; the text written is in " << kept.string();
        }
    }
};

TEST_P(ReminderLettersTest, LettersOfFourDebtorsFillTheBandsHalfByHalf) {
    MakeDebtor("SDA", "A Traders", {"12 Main Road", "Camp", "11111", 0});
    MakeDebtor("SDB", "B Stores", {"Mill Lane"});
    MakeDebtor("SDC", "C Agencies", {"Station Road", nullptr, "33333", 0});
    MakeDebtor("SDD", "D & Sons");
    std::vector<TickedBill> ticked;
    Append(ticked, Bills("SDA", "A", 1));
    Append(ticked, Bills("SDB", "B", 9));
    Append(ticked, Bills("SDC", "C", 17));
    Append(ticked, Bills("SDD", "D", 1));
    Bills("SDD", "E", 1);  // not ticked: no part of any letter

    const std::string due = Run(ticked, LetterKind::DueDate);
    const auto lines = Lines(due);
    ASSERT_EQ(lines.size(), 4u * 33);
    // Band 1 = A1 | B1, band 2 = B2 | C1, band 3 = C2 | C3, band 4 = D1 alone.
    EXPECT_EQ(lines[8].substr(2, 9), "A Traders");
    EXPECT_EQ(lines[8].substr(53, 8), "B Stores");
    EXPECT_EQ(lines[33 + 8].substr(2, 8), "B Stores");
    EXPECT_EQ(lines[33 + 8].substr(53, 10), "C Agencies");
    EXPECT_EQ(lines[66 + 8].substr(53, 10), "C Agencies");
    EXPECT_EQ(lines[99 + 8], "  D & Sons" + std::string(34, ' '));
    // Footers: Total | Cont. (85), Total (55, first letter on a right half)
    // after Cont., Cont. | Total (56), Total with the 13-column sum alone.
    // Footers: Total | Cont. (85), Total | Cont. (85), Cont. | Total (55:
    // C's first letter sat on a right half), Total with the 13-column sum.
    EXPECT_EQ(lines[31], std::string(13, ' ') + "Total" + std::string(9, ' ') + "100.00" + std::string(51, ' ') +
                             "Cont.");
    EXPECT_EQ(lines[33 + 31].substr(13, 5), "Total");
    EXPECT_EQ(lines[33 + 31].substr(20), "      4500.00" + std::string(51, ' ') + "Cont.");
    EXPECT_EQ(lines[66 + 31].substr(36, 5), "Cont.");
    EXPECT_EQ(lines[66 + 31].substr(54), "Total" + std::string(12, ' ') + "     15300.00");
    EXPECT_EQ(lines[99 + 31], std::string(13, ' ') + "Total" + std::string(9, ' ') + "100.00");
    ExpectGolden(due, "letters-due-date.txt");
    ExpectGolden(Run(ticked, LetterKind::NoOfDays), "letters-days.txt");
}

TEST_P(ReminderLettersTest, NineBillsPutTheSecondLetterTotalInColumns56To60) {
    MakeDebtor("SDA", "A Traders");
    const auto lines = Lines(Run(Bills("SDA", "A", 9), LetterKind::DueDate));
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[31].substr(36, 5), "Cont.");
    EXPECT_EQ(lines[31].substr(55, 5), "Total");
    EXPECT_EQ(lines[31].substr(71), "      4500.00");
    // Bill 9 heads the right half; the right half's other lines are empty.
    EXPECT_EQ(lines[22].substr(52), " A09         09/05/07     900.00 19/05/07");
    EXPECT_EQ(lines[23].size(), 52u);
}

TEST_P(ReminderLettersTest, SeventeenBillsEndWithTheElevenColumnSum) {
    MakeDebtor("SDA", "A Traders");
    const auto lines = Lines(Run(Bills("SDA", "A", 17), LetterKind::NoOfDays));
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[31].substr(36, 5), "Cont.");
    EXPECT_EQ(lines[31].substr(87, 5), "Cont.");
    EXPECT_EQ(lines[33 + 31], std::string(13, ' ') + "Total" + std::string(4, ' ') + "   15300.00");
    EXPECT_EQ(lines[33 + 22], "  A17         17/05/07    1700.00       29");
    EXPECT_EQ(lines[33 + 23], "     ");
    EXPECT_EQ(lines[33 + 20], "  Inv.No      Inv.Date    Balance NoOfDays");
}

// Numbers start again each year: a ticked bill is its number and its year,
// and the same number of another year stays out of the letter and its
// figures.
TEST_P(ReminderLettersTest, ATickedBillIsItsNumberAndYear) {
    MakeDebtor("SDA", "A Traders");
    MakeInvoice("A01", "SDA", SqlDate::Ymd(2007, 5, 1), 150, 50, Value(10), 708);
    MakeInvoice("A01", "SDA", SqlDate::Ymd(2008, 5, 1), 990, 0, Value(10), 809);
    ReminderLetters letters(Db(), {{"A01", 809}}, kLetterDay);
    const auto party = letters.SelectQry();
    ASSERT_TRUE(party.has_value());
    Recordset rs = Db().Query(party->sql, party->params);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["TotalInvCount"].AsInt(), 1);
    EXPECT_EQ(rs["SumOfPendingAmount"].AsDouble(), 990.0);

    const auto lines = Lines(Run({{"A01", 708}}, LetterKind::DueDate));
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[22], "  A01         01/05/07     100.00 11/05/07");
    EXPECT_EQ(lines[23], "     ");
    EXPECT_EQ(lines[31], std::string(13, ' ') + "Total" + std::string(9, ' ') + "100.00");
}

TEST_P(ReminderLettersTest, TooWideAmountStopsTheRunAndKeepsTheLinesBefore) {
    MakeDebtor("SDA", "A Traders");
    auto ticked = Bills("SDA", "A", 2);
    MakeInvoice("A03", "SDA", SqlDate::Ymd(2007, 5, 3), 10000000.00);
    ticked.push_back({"A03", 708});
    const auto file = std::filesystem::temp_directory_path() / ("chitthi-" + std::to_string(getpid()) + ".txt");
    ReminderLetters letters(Db(), ticked, kLetterDay);
    EXPECT_FALSE(letters.PrintLettersWithDueDate(file));
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].icon, Icon::Exclamation);
    EXPECT_NE(prompt.LastMessage().find("10000000.00"), std::string::npos) << prompt.LastMessage();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto lines = Lines(text.str());
    ASSERT_EQ(lines.size(), 24u);  // the heading and the two bills before it
    EXPECT_EQ(lines[23].substr(2, 3), "A02");
    std::filesystem::remove(file);
}

TEST_P(ReminderLettersTest, BillWithoutADateStopsTheRunWithItsError) {
    MakeDebtor("SDA", "A Traders");
    auto ticked = Bills("SDA", "A", 1);
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "A00"}, {"Year", 708}, {"SInvID", "SIA00"}, {"PartyCode", "SDA"}, {"Total", 70.0}});
    ticked.push_back({"A00", 708});
    const auto file = std::filesystem::temp_directory_path() / ("chitthi-null-" + std::to_string(getpid()) + ".txt");
    EXPECT_FALSE(ReminderLetters(Db(), ticked, kLetterDay).PrintLettersWithDueDate(file));
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].icon, Icon::Critical);
    EXPECT_EQ(prompt.LastMessage().rfind("Error Number : 94\n", 0), 0u) << prompt.LastMessage();
    std::filesystem::remove(file);
}

TEST_P(ReminderLettersTest, UnreadableCompanyLeavesTheLastLettersInPlace) {
    MakeDebtor("SDA", "A Traders");
    const auto ticked = Bills("SDA", "A", 1);
    const auto file = std::filesystem::temp_directory_path() / ("chitthi-par-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream earlier(file, std::ios::binary);
        earlier << "earlier letters\r\n";
    }
    Exec(*Company(), R"(ALTER TABLE "Par" RENAME TO "ParAway")", {});
    EXPECT_FALSE(ReminderLetters(Db(), ticked, kLetterDay).PrintLettersWithDueDate(file));
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.Entries()[0].icon, Icon::Critical);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "earlier letters\r\n");
    std::filesystem::remove(file);
}

TEST_P(ReminderLettersTest, RunNamesItsFileAndNothingTickedWritesNothing) {
    MakeDebtor("SDA", "A Traders");
    const auto ticked = Bills("SDA", "A", 1);
    const auto file = std::filesystem::temp_directory_path() / ("chitthi-ok-" + std::to_string(getpid()) + ".txt");
    EXPECT_TRUE(ReminderLetters(Db(), ticked, kLetterDay).PrintLettersWithDays(file));
    EXPECT_EQ(prompt.LastMessage(), "View " + file.string() + " for Details");
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream t;
        t << in.rdbuf();
        EXPECT_EQ(Lines(t.str()).size(), 33u);
    }
    prompt.Clear();
    EXPECT_FALSE(ReminderLetters(Db(), {}, kLetterDay).PrintLettersWithDays(file));
    EXPECT_EQ(prompt.LastMessage(), "Please Select the Invoice Number");
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}

TEST(ReminderLetters, PageCountIsOneBelowEightThenEightsRoundedUp) {
    const std::pair<long, long> cases[] = {{0, 1}, {7, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
    for (auto [bills, pages] : cases) EXPECT_EQ(ReminderLetters::TotalPageCount(bills), pages) << bills;
}

TEST(ReminderLetters, BillLinesPlaceBothPagesAndMoveEachCursorOn) {
    std::vector<LetterBill> bills;
    for (int i = 1; i <= 10; ++i)
        bills.push_back({Value("N" + std::to_string(i)), Value(SqlDate::Ymd(2007, 6, 15)), Value(9999999.99),
                         Value(SqlDate::Ymd(2007, 7, i))});
    bills[0].invoiceNo = Value("ABCDEFGHIJK");  // exactly eleven characters
    Connection unused;
    ReminderLetters letters(unused, {{"x", 708}}, *Date::FromParts(2007, 6, 15));
    BillCursor left{&bills, 0}, right{&bills, 8};
    std::ostringstream out;
    letters.DisplayRecordsNoOfDays(out, left, right);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "  ABCDEFGHIJK 15/06/07 9999999.99        0" + std::string(10, ' ') +
                            " N9          15/06/07 9999999.99        0");
    EXPECT_EQ(lines[1].size(), 93u);
    EXPECT_EQ(lines[2].size(), 52u);
    EXPECT_EQ(left.at, 8u);
    EXPECT_TRUE(right.Eof());

    std::vector<LetterBill> three(bills.begin(), bills.begin() + 3);
    BillCursor l3{&three, 0}, none{};
    std::ostringstream out3;
    letters.DisplayRecordsDueDate(out3, l3, none);
    const auto lines3 = Lines(out3.str());
    EXPECT_EQ(lines3[2].substr(34, 8), "03/07/07");
    EXPECT_EQ(lines3[2].size(), 52u);
    EXPECT_EQ(lines3[3], std::string(52, ' '));

    std::vector<LetterBill> wide = {bills[1]};
    wide[0].invoiceNo = Value("ABCDEFGHIJKL");
    BillCursor w{&wide, 0}, none2{};
    std::ostringstream out4;
    EXPECT_EQ(RaisedNumber([&] { letters.DisplayRecordsDueDate(out4, w, none2); }), kErrInvalidArgument);
}

DA_ON_BOTH_ENGINES(ReminderLettersTest);

}  // namespace
}  // namespace veltrano::test
