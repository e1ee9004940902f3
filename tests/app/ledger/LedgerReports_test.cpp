#include "app/ledger/LedgerReports.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/ledger/LedgerRules.h"
#include "common/Numbers.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportRequest.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/support/PlacedItems.h"
#include "tests/support/ReportPdf.h"

namespace veltrano::test {
namespace {

class LedgerReportsTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
        g.gCompanyNameSpaced = "A C M E ";
    }

    // The report run to CSV, one vector of fields per record, by `clerk`
    // (the fixture's own by default).
    std::vector<std::vector<std::string>> RunCsv(const LedgerOutput& output, const ZRGBL* clerk = nullptr) {
        ReportRequest report;
        PrepareLedgerReport(clerk ? *clerk : g, output, report);
        const std::string file =
            (std::filesystem::temp_directory_path() / ("ledger-" + std::to_string(::getpid()) + ".csv")).string();
        report.SetDestination(ReportDestination::File);
        report.SetExportFormat(ExportFormat::Csv);
        report.SetPrintFileName(file);
        const ReportOutcome outcome = report.Run();
        EXPECT_TRUE(outcome.ok) << outcome.message;
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
        std::vector<std::vector<std::string>> records;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> fields;
            std::string field;
            bool quoted = false;
            for (char ch : line) {
                if (ch == '"') quoted = !quoted;
                else if (ch == ',' && !quoted) fields.push_back(std::exchange(field, {}));
                else field += ch;
            }
            fields.push_back(field);
            records.push_back(fields);
        }
        return records;
    }

    // The record of a trial balance whose first field is `caption`; empty
    // when there is none.
    static std::vector<std::string> Record(const std::vector<std::vector<std::string>>& records,
                                           const std::string& caption) {
        for (const auto& record : records)
            if (!record.empty() && record.front() == caption) return record;
        return {};
    }

    // The trailing record of a trial balance: "Total" under the account's
    // heading (the code's left blank) and six sums under theirs.
    static std::vector<std::string> Totals(const std::vector<std::vector<std::string>>& records) {
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (it->size() == 8 && it->front().empty() && (*it)[1] == "Total") return {it->begin() + 2, it->end()};
        ADD_FAILURE() << "no totals";
        return std::vector<std::string>(6);
    }

    LedgerOutput Output(LedgerMode mode, const std::string& session, const LedgerPeriod& period = {}) {
        LedgerOutput o;
        o.mode = mode;
        o.sessionKey = session;
        o.period = period;
        return o;
    }
};

// The figures an extraction should give, kept in paise from the amounts the
// test generated: signed credit positive, per account of the statement.
struct KeyFigures {
    long long opening = 0, credit = 0, debit = 0;
};

std::string Rupees(long long paise) {
    const char* sign = paise < 0 ? "-" : "";
    const long long size = paise < 0 ? -paise : paise;
    const std::string cents = std::to_string(100 + size % 100).substr(1);
    return sign + std::to_string(size / 100) + "." + cents;
}

long long Paise(double amount) { return std::llround(amount * 100.0); }

// Random books: 300 accounts whose openings tally, a chain and two maps onto
// one account, 20,000 balanced vouchers in paise posted through the posting
// routine, some at 23:59:59 on the last day of the period and some at
// midnight after it. Every figure is checked against the test's own answer
// key, worked out in paise from the amounts it generated.
TEST_P(LedgerReportsTest, RandomBooksBalanceInEveryPeriodAndLeaveTheMasterAlone) {
    std::mt19937 random(34);
    std::uniform_int_distribution<long> paise(1, 5000000);
    std::vector<std::string> codes, list;
    std::vector<long long> openings;
    std::vector<size_t> statementAccount;  // where each account's figures roll up
    struct Posting {
        size_t account;
        Date when;
        long long amount;  // credit positive
    };
    std::vector<Posting> postings;
    long long tally = 0;
    for (size_t i = 0; i < 300; ++i) {
        const std::string code = "AC" + std::to_string(1000 + i);
        long long opening = i == 299 ? -tally : (random() % 2 ? 1 : -1) * paise(random);
        tally += opening;
        Value map;
        size_t rollsInto = i;
        if (i == 10) map = Value("AC1011");  // AC1010 -> AC1011 -> AC1012
        if (i == 11) map = Value("AC1012");
        if (i == 10 || i == 11) rollsInto = 12;
        if (i == 20 || i == 30) {
            map = Value("AC1021");
            rollsInto = 21;
        }
        Account(code, static_cast<double>(opening) / 100.0, map);
        codes.push_back(code);
        openings.push_back(opening);
        statementAccount.push_back(rollsInto);
        list.push_back(code + "\tTitle " + code);
    }
    const Date to = Day(2007, 12, 31);
    {
        // Committed a hundred vouchers at a time, as books grow: in one
        // transaction the server kept every earlier version of the 300
        // accounts' rows and walked them on each posting.
        std::optional<TransactionGuard> guard;
        std::uniform_int_distribution<int> lines(2, 6), day(0, 364), pick(0, 299);
        const int vouchers = 20000;
        for (int v = 0; v < vouchers; ++v) {
            if (v % 100 == 0) {
                if (guard) guard->Commit();
                guard.emplace(Db());
            }
            Date when = Day(2007, 4, 1).AddDays(day(random));
            if (v % 97 == 0) when = to.At(23, 59, 59);
            if (v % 89 == 0) when = to.AddDays(1);
            const int n = lines(random);
            long long balance = 0;
            const std::string voucher = "R" + std::to_string(v);
            for (int k = 1; k <= n; ++k) {
                long long amount = k < n ? (random() % 2 ? 1 : -1) * paise(random) : -balance;
                balance += amount;
                const auto account = static_cast<size_t>(pick(random));
                ledger::PostToLedger(Db(), 708, voucher, when, k, k, std::fabs(static_cast<double>(amount)) / 100.0,
                                     codes[account], "J", amount > 0, "");
                postings.push_back({account, when, amount});
            }
        }
        guard->Commit();
    }
    auto masterImage = [&] {
        Recordset rs = Db().Query(R"(SELECT * FROM "AccountMaster" ORDER BY "Accountcode")");
        std::string image;
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i) image += (rs.Field(i).IsNull() ? std::string("~") : rs.Field(i).AsText()) + "|";
        return image;
    };
    const std::string before = masterImage();

    LedgerPeriod forDay;
    forDay.option = PeriodOption::For;
    forDay.forDate = to;
    const struct {
        const char* name;
        LedgerPeriod period;
    } periods[] = {{"All", LedgerPeriod{}}, {"For", forDay}, {"From-To", FromTo(Day(2007, 6, 1), to)}};
    // The answer key of a period: each statement account's opening at the
    // start of its first day and its turnovers up to the day after its last.
    auto answerKey = [&](const LedgerPeriod& period) {
        std::map<std::string, KeyFigures> key;
        for (size_t i = 0; i < codes.size(); ++i) key[codes[statementAccount[i]]].opening += openings[i];
        const std::optional<Date> first = period.FirstDay(), end = period.EndDay();
        for (const Posting& p : postings) {
            KeyFigures& figures = key[codes[statementAccount[p.account]]];
            if (first && p.when < *first) figures.opening += p.amount;
            else if (end && p.when >= *end) continue;
            else (p.amount > 0 ? figures.credit : figures.debit) += p.amount > 0 ? p.amount : -p.amount;
        }
        return key;
    };
    std::vector<std::vector<std::string>> totals;
    for (size_t i = 0; i < std::size(periods); ++i) {
        SCOPED_TRACE(periods[i].name);
        const std::string session = "S" + std::to_string(i);
        Extract(session, periods[i].period, list);
        const std::map<std::string, KeyFigures> key = answerKey(periods[i].period);
        long long sums[6] = {};  // opening Dr, Cr, turnover Dr, Cr, closing Dr, Cr
        for (const auto& [code, figures] : key) {
            const long long closing = figures.opening + figures.credit - figures.debit;
            sums[figures.opening < 0 ? 0 : 1] += figures.opening < 0 ? -figures.opening : figures.opening;
            sums[2] += figures.debit;
            sums[3] += figures.credit;
            sums[closing < 0 ? 4 : 5] += closing < 0 ? -closing : closing;
        }
        const std::map<std::string, TbRow> extracted = Extracted(session);
        int statement = 0;
        for (const auto& [code, row] : extracted) {
            if (!row.inStatement) {
                EXPECT_EQ(key.count(code), 0u) << code << " is mapped and stays out of the statement";
                continue;
            }
            ++statement;
            const auto found = key.find(code);
            if (found == key.end()) {
                ADD_FAILURE() << code << " is in the statement but mapped away";
                continue;
            }
            EXPECT_EQ(Rupees(Paise(row.opening)), Rupees(found->second.opening)) << code;
            EXPECT_EQ(Rupees(Paise(row.credit)), Rupees(found->second.credit)) << code;
            EXPECT_EQ(Rupees(Paise(row.debit)), Rupees(found->second.debit)) << code;
        }
        EXPECT_EQ(statement, static_cast<int>(key.size()));
        const auto records = RunCsv(Output(LedgerMode::TrialBalance, session, periods[i].period));
        // Twenty thousand vouchers in paise leave no stray paisa between the sides.
        EXPECT_TRUE(Record(records, "Difference").empty());
        EXPECT_TRUE(Record(records, "Difference in Opening Balances").empty());
        const auto shown = Totals(records);
        ASSERT_EQ(shown.size(), 6u);
        for (size_t column = 0; column < 6; ++column)
            EXPECT_EQ(shown[column], Rupees(sums[column])) << "column " << column;
        EXPECT_EQ(sums[0], sums[1]);  // the key's own books balance too
        EXPECT_EQ(sums[2], sums[3]);
        EXPECT_EQ(sums[4], sums[5]);
        EXPECT_NE(sums[4], 0);
        totals.push_back(shown);
    }
    // Every session still exports its own figures after the others ran.
    for (size_t i = 0; i < std::size(periods); ++i)
        EXPECT_EQ(Totals(RunCsv(Output(LedgerMode::TrialBalance, "S" + std::to_string(i), periods[i].period))),
                  totals[i]);
    EXPECT_NE(totals[0], totals[2]);

    // The running closing balance the postings kept on each account is the
    // key's too.
    std::vector<long long> closings = openings;
    for (const Posting& p : postings) closings[p.account] += p.amount;
    Recordset rs = Db().Query(R"(SELECT "Accountcode", "Closingbal", "Cbcrdr" FROM "AccountMaster")");
    int checked = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++checked) {
        const std::string code = rs["Accountcode"].AsText();
        const auto at = std::find(codes.begin(), codes.end(), code);
        ASSERT_NE(at, codes.end()) << code;
        EXPECT_EQ(Rupees(Paise(rs["Closingbal"].AsDouble())), Rupees(closings[static_cast<size_t>(at - codes.begin())]))
            << code;
    }
    EXPECT_EQ(checked, 300);
    EXPECT_EQ(masterImage(), before);
}

// Two clerks extracting at the same moment, each on a connection of his own:
// each session's rows are the figures it would get alone.
TEST_P(LedgerReportsTest, TwoSessionsExtractingAtOnceEachKeepTheirOwnFigures) {
    Account("A1", 1000.0);
    Account("A2", -1000.0);
    Post("J1", 1, Day(2007, 5, 10), "A1", 250.0, false);
    Post("J1", 2, Day(2007, 5, 10), "A2", 250.0, true);
    Post("J2", 1, Day(2007, 8, 1), "A1", 40.0, true);
    Post("J2", 2, Day(2007, 8, 1), "A2", 40.0, false);
    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    other.gSystemDb = g.gSystemDb;
    ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);
    const LedgerPeriod early = FromTo(Day(2007, 4, 1), Day(2007, 6, 30));
    const std::vector<std::string> accounts{"A1\tTitle A1", "A2\tTitle A2"};
    auto extract = [&](ZRGBL& clerk, const std::string& session, const LedgerPeriod& period) {
        TrialBalanceExtraction e;
        e.sessionKey = session;
        e.period = period;
        e.accounts = accounts;
        ExtractTrialBalance(clerk, e);
    };
    std::string failure;
    std::thread second([&] {
        try {
            extract(other, "B", early);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    extract(g, "A", LedgerPeriod{});
    second.join();
    EXPECT_EQ(failure, "");
    extract(g, "A-alone", LedgerPeriod{});
    extract(g, "B-alone", early);
    const auto a = Extracted("A"), b = Extracted("B", other.gCompanyDb.get());
    EXPECT_TRUE(Extracted("B").empty()) << "one connection's figures stay out of another's";
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(a.at("A1").debit, 250.0);
    EXPECT_EQ(b.at("A1").debit, 250.0);
    EXPECT_EQ(a.at("A1").credit, 40.0);
    EXPECT_EQ(b.at("A1").credit, 0.0);
    for (const auto& [session, alone] : {std::pair{&a, Extracted("A-alone")}, std::pair{&b, Extracted("B-alone")}})
        for (const auto& [code, row] : alone) {
            EXPECT_EQ(session->at(code).opening, row.opening) << code;
            EXPECT_EQ(session->at(code).credit, row.credit) << code;
            EXPECT_EQ(session->at(code).debit, row.debit) << code;
        }
    other.gReportPath = g.gReportPath;
    other.gCompanyNameSpaced = g.gCompanyNameSpaced;
    EXPECT_EQ(Totals(RunCsv(Output(LedgerMode::TrialBalance, "B", early), &other)),
              Totals(RunCsv(Output(LedgerMode::TrialBalance, "B-alone", early))));
    other.CloseCompany();
}

// Books whose openings do not tally: the shorter side gets a difference line
// in the opening and the closing columns, and each pair of totals agrees on
// the longer side. Books that tally get no such line.
TEST_P(LedgerReportsTest, SidesThatDifferAreClosedOnTheShorterSideByTheDifference) {
    const struct {
        const char* name;
        double capital;  // its opening Cr, against cash 1,000.00 Dr; then a sale of 250.00 on credit
        std::vector<std::string> difference, totals;
    } cases[] = {
        {"credit short", 900.10, {"Difference in Opening Balances", "", "99.90", "", "", "", "99.90"},
         {"1000.00", "1000.00", "250.00", "250.00", "1250.00", "1250.00"}},
        {"debit short", 1100.00, {"Difference in Opening Balances", "100.00", "", "", "", "100.00", ""},
         {"1100.00", "1100.00", "250.00", "250.00", "1350.00", "1350.00"}},
        {"tallied", 1000.00, {}, {"1000.00", "1000.00", "250.00", "250.00", "1250.00", "1250.00"}},
    };
    char books = 'A';
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's books under accounts of their own; only they are chosen.
        const auto code = [&](const char* name) { return std::string(1, books) + name; };
        Account(code("CASH"), -1000.00);
        Account(code("CAP"), c.capital);
        Account(code("SALE"), 0);
        Account(code("DEBTOR"), 0);
        const std::string voucher = code("S1");
        Post(voucher, 1, Day(2007, 5, 10), code("DEBTOR"), 250.0, false);
        Post(voucher, 2, Day(2007, 5, 10), code("SALE"), 250.0, true);
        std::vector<std::string> chosen;
        for (const char* name : {"CASH", "CAP", "SALE", "DEBTOR"})
            chosen.push_back(code(name) + "\tTitle " + code(name));
        const std::string session = code("-session");
        Extract(session, LedgerPeriod{}, chosen);
        ++books;
        const auto records = RunCsv(Output(LedgerMode::TrialBalance, session));
        EXPECT_EQ(Record(records, "Difference in Opening Balances"), c.difference);
        EXPECT_TRUE(Record(records, "Difference").empty());
        EXPECT_EQ(Totals(records), c.totals);
    }
}

TEST_P(LedgerReportsTest, ScheduleListsOneSideUnderTheYearAndTheTitleAsTyped) {
    Account("CR1", 250.0);
    Account("CR2", 0.0);
    Account("DR1", -250.0);
    Post("V1", 1, Day(2007, 5, 1), "CR2", 40.0, true);
    Post("V1", 2, Day(2007, 5, 1), "DR1", 40.0, false);
    LedgerPeriod upto;
    upto.option = PeriodOption::For;
    upto.forDate = Day(2007, 9, 30);
    Extract("S1", upto, {"CR1\t", "CR2\t", "DR1\t"});

    const struct {
        ScheduleSide side;
        std::vector<std::string> codes;
        const char* debit;
        const char* credit;
    } cases[] = {{ScheduleSide::CreditOnly, {"CR1", "CR2"}, "0.00", "290.00"},
                 {ScheduleSide::DebitOnly, {"DR1"}, "290.00", "0.00"},
                 {ScheduleSide::Both, {"CR1", "CR2", "DR1"}, "290.00", "290.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        LedgerOutput o = Output(LedgerMode::Schedule, "S1", upto);
        o.side = c.side;
        o.title = "Debtors' List";
        const auto records = RunCsv(o);
        std::vector<std::string> listed;
        for (const auto& r : records)
            if (r.size() == 4 && (r[0].rfind("CR", 0) == 0 || r[0].rfind("DR", 0) == 0)) listed.push_back(r[0]);
        EXPECT_EQ(listed, c.codes);
        ASSERT_GE(records.size(), 2u);
        ASSERT_GE(records[0].size(), 3u);  // the report header: company, title, criteria
        EXPECT_EQ(records[0][1], "Debtors' List");
        EXPECT_EQ(records[0][2], "Accounting Year 2007-08");
        // The total under the account's heading, its sums under theirs.
        EXPECT_EQ(records.back(), (std::vector<std::string>{"", "Total", c.debit, c.credit}));
    }
}

// Which definition each choice runs, and the formulas of the page line.
TEST_P(LedgerReportsTest, ChoosesTheDefinitionAndEmptiesUntickedPageFormulas) {
    const struct {
        LedgerMode mode;
        bool summary, tFormat, narration;
        const char* file;
    } files[] = {{LedgerMode::Ledger, true, true, true, "LedgerSummary.rpt"},
                 {LedgerMode::Ledger, false, true, true, "ledgerTFormat.rpt"},
                 {LedgerMode::Ledger, false, false, true, "ledger.rpt"},
                 {LedgerMode::Ledger, false, false, false, "led1.rpt"},
                 {LedgerMode::TrialBalance, true, true, true, "trialbal.rpt"},
                 {LedgerMode::Schedule, false, false, false, "sch.rpt"}};
    for (const auto& f : files) {
        LedgerOutput o = Output(f.mode, "S1");
        o.summary = f.summary;
        o.tFormat = f.tFormat;
        o.narration = f.narration;
        EXPECT_EQ(LedgerReportFile(o), f.file);
    }
    LedgerOutput o = Output(LedgerMode::TrialBalance, "S1");
    o.period.option = PeriodOption::For;
    o.period.forDate = Day(2007, 6, 30);
    o.printDate = false;
    o.printPage = false;
    ReportRequest report;
    PrepareLedgerReport(g, o, report);
    EXPECT_EQ(report.Formulas().at(2), "printdate=''");
    EXPECT_EQ(report.Formulas().at(3), "printpage=''");
    EXPECT_EQ(report.Formulas().at(4), "criteria='Upto 30/06/2007'");
    o.printDate = o.printPage = true;
    o.mode = LedgerMode::Ledger;
    PrepareLedgerReport(g, o, report);
    EXPECT_EQ(report.Formulas().at(2), "printdate='Date : ' + ToText(PrintDate)");
    EXPECT_EQ(report.Formulas().at(4), "criteria='For 30/06/2007'");
}

// The ledger printed with each account on a page of its own: page 1 holds
// the first account under the title (it held the title alone, the first
// account's break pushing it to page 2), and an account with an opening
// balance and no line in the period shows its opening, total and closing
// but no line of 0.00 for the line that only carries it.
TEST_P(LedgerReportsTest, EachAccountOnItsOwnPageStartsOnPageOneWithoutALineOfNothing) {
    Account("A1", 0.0);
    Account("B1", 500.0);
    Account("C1", 0.0);
    for (int entry : {1, 2}) {
        Insert(*Company(), "JournalDetail",
               {{"VoucherNo", "J1"}, {"Year", 708}, {"EntryNo", entry}, {"accountNo", entry == 1 ? "A1" : "C1"},
                {"Amount", 100.0}, {"Crdr", entry == 2}, {"Narration", "rent"}});
        Post("J1", entry, Day(2007, 5, 2), entry == 1 ? "A1" : "C1", 100.0, entry == 2);
    }
    BuildLedger("S1", {"A1\t", "B1\t"}, Day(2007, 4, 1), Day(2008, 3, 31));

    LedgerOutput o = Output(LedgerMode::Ledger, "S1");
    o.eachOnNewPage = true;
    o.narration = true;
    ReportRequest report;
    PrepareLedgerReport(g, o, report);
    const std::string text = ReportPdfText(report, "ledger-pages");
    std::vector<std::string> pages;
    std::istringstream in(text);
    for (std::string page; std::getline(in, page, '\f');)
        if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(page);
    ASSERT_EQ(pages.size(), 2u) << text;
    EXPECT_NE(pages[0].find("A1 Title A1"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("100.00"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("B1 Title B1"), std::string::npos) << pages[1];
    // B1's page: the opening's 0.00 and the totals' two; a line of nothing
    // would add two more.
    std::istringstream words(pages[1]);
    int zeros = 0;
    for (std::string w; words >> w;) zeros += w == "0.00";
    EXPECT_EQ(zeros, 3) << pages[1];
    EXPECT_NE(pages[1].find("500.00 Cr"), std::string::npos) << pages[1];
}

// A long ledger in the viewer: its first page is laid out from the book's
// first lines, and the pages end as a file of it has them, in each layout the ledger prints in.
TEST_P(LedgerReportsTest, AViewerShowsALongLedgerFromItsFirstLinesAndEndsWithThePagesOfAFile) {
    Account("A1", 250.0);
    Account("C1", 0.0);
    constexpr int kVouchers = 300;
    for (int v = 1; v <= kVouchers; ++v) {
        const std::string no = "J" + std::to_string(v);
        const Date day = Day(2007, 4 + v % 9, 1 + v % 28);
        // A1 on both sides of each voucher: two lines alike in account,
        // date and voucher, whose order the file's pages show.
        struct Entry {
            const char* account;
            double amount;
            bool credit;
        };
        const Entry entries[] = {{"A1", 10.0 + v, false}, {"A1", 1.0, true}, {"C1", 9.0 + v, true}};
        for (int entry = 1; entry <= 3; ++entry) {
            const Entry& e = entries[entry - 1];
            Insert(*Company(), "JournalDetail",
                   {{"VoucherNo", no}, {"Year", 708}, {"EntryNo", entry}, {"accountNo", e.account},
                    {"Amount", e.amount}, {"Crdr", e.credit}, {"Narration", "line " + no}});
            Post(no, entry, day, e.account, e.amount, e.credit);
        }
    }
    BuildLedger("S1", {"A1\t", "C1\t"}, Day(2007, 4, 1), Day(2008, 3, 31));
    struct Layout {
        bool narration, tFormat;
    };
    for (const Layout layoutKind : {Layout{true, false}, Layout{false, false}, Layout{true, true}}) {
        LedgerOutput o = Output(LedgerMode::Ledger, "S1");
        o.narration = layoutKind.narration;
        o.tFormat = layoutKind.tFormat;
        ReportRequest report;
        PrepareLedgerReport(g, o, report);
        SCOPED_TRACE(report.ReportFileName());
        const ReportDocument file = ReportEngine::Build(report);
        std::unique_ptr<ReportLayout> layout = ReportLayout::Start(report, 1, true);
        EXPECT_GE(layout->PagesReady(), 1);
        EXPECT_LT(layout->RowsRead(), static_cast<size_t>(kVouchers));
        EXPECT_TRUE(layout->LayOutPages(std::numeric_limits<int>::max()));
        EXPECT_GT(file.pages.size(), 2u);
        EXPECT_EQ(test::PlacedItems(layout->Document()), test::PlacedItems(file));
    }
}

// A failed output: the window and the printer show the error's number, " : "
// and its description with the critical icon; a file its description under
// the title "Error Number : " and the number; error 20 shows nothing.
TEST_P(LedgerReportsTest, FailedOutputsShowTheErrorNumberByDestination) {
    const struct {
        ReportOutcome outcome;
        bool toFile;
        const char* text;
        const char* title;
        Icon icon;
    } cases[] = {
        {{false, "Missing file.", 20599}, false, "20599 : Missing file.", kProductTitle, Icon::Critical},
        {{false, "Missing file.", 20599}, true, "Missing file.", "Error Number : 20599", Icon::Information},
        {{false, "No file name was given for the report.", 0}, false, "No file name was given for the report.",
         kProductTitle, Icon::Critical},
        {{false, "Cancelled.", 20}, false, nullptr, nullptr, Icon::None},
        {{false, "Cancelled.", 20}, true, nullptr, nullptr, Icon::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome.message + (c.toFile ? " to a file" : ""));
        prompt.Clear();
        ShowReportFailure(c.outcome, c.toFile);
        if (!c.text) {
            EXPECT_TRUE(prompt.Entries().empty());
            continue;
        }
        ASSERT_EQ(prompt.Entries().size(), 1u);
        EXPECT_EQ(prompt.Entries()[0].text, c.text);
        EXPECT_EQ(prompt.Entries()[0].title, c.title);
        EXPECT_EQ(prompt.Entries()[0].icon, c.icon);
    }
    // A run that fails on a missing definition carries the engine's number.
    g.gReportPath = (std::filesystem::temp_directory_path() / "no-such-report-folder").string() + "/";
    ReportRequest report;
    PrepareLedgerReport(g, Output(LedgerMode::TrialBalance, "S1"), report);
    report.SetDestination(ReportDestination::Printer);
    prompt.Clear();
    EXPECT_FALSE(RunReportShowingFailure(report));
    ASSERT_EQ(prompt.Entries().size(), 1u);
    const std::string& shown = prompt.Entries()[0].text;
    EXPECT_EQ(shown.rfind(std::to_string(kErrReportDefinition) + " : ", 0), 0u) << shown;
    EXPECT_EQ(prompt.Entries()[0].icon, Icon::Critical);
}

DA_ON_BOTH_ENGINES(LedgerReportsTest);

}  // namespace
}  // namespace veltrano::test
