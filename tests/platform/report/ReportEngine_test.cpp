// Running reports on both engines: which rows a selection formula selects,
// what is pushed into the one query, the group report's CSV, and requests
// that must fail without output.
#include "platform/report/ReportEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"

#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportOutput.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/PlacedItems.h"

namespace veltrano {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records what reaches the window, the printer and PDF.
class RecordingOutput : public ReportOutput {
public:
    ReportOutcome ShowWindow(const ReportDocument&, const ReportRequest&) override { return Note("window"); }
    ReportOutcome Print(const ReportDocument&, const ReportRequest&) override { return Note("printer"); }
    ReportOutcome WritePdf(const ReportDocument&, const std::string&) override { return Note("pdf"); }
    std::string delivered;

private:
    ReportOutcome Note(const char* what) {
        delivered += what;
        return {};
    }
};

class ReportRun : public testing::TestWithParam<DbKind> {
protected:
    ReportRun() : data(GetParam()) {
        request.SetReportFolder(data.folder);
        request.SetReportFileName("register.rpt");
        request.BindConnection(data.db);
        previous_ = InstallReportOutput(&output);
    }
    ~ReportRun() override { InstallReportOutput(previous_); }

    // Invoice numbers of the detail bands, in print order.
    std::string Selected(const std::string& selection) {
        request.SetSelectionFormula(selection);
        ReportDocument doc = ReportEngine::Build(request);
        std::string out;
        for (const auto& band : doc.bands)
            if (band.kind == SectionKind::Details) out += (out.empty() ? "" : " ") + band.items[0].text;
        return out;
    }

    test::ReportDatabase data;
    ReportRequest request;
    RecordingOutput output;

private:
    ReportOutput* previous_ = nullptr;
};

TEST_P(ReportRun, SelectionFormulaSelectsTheSameRowsOnBothEngines) {
    enum Push { None, Partly, Wholly };  // how much reaches the WHERE clause
    const struct {
        const char* selection;
        const char* rows;  // in print order: by region, then invoice
        Push push;
    } cases[] = {
        {"{InvoiceHeader.InvoiceDate} >= Date(2007,04,01) and {InvoiceHeader.AccountCode} = 'O''Neil'", "I6 I2", Wholly},
        {"{InvoiceHeader.Region} in ['North', 'east']", "I5 I6 I1 I2", Wholly},
        {"{InvoiceHeader.AccountCode} like 'CA*'", "I3 I4", Wholly},
        {"not IsNull({InvoiceHeader.AccountCode})", "I6 I1 I2 I3 I4", Wholly},
        {"{@big}", "I1 I2 I3", Wholly},
        {"not {@big}", "I6 I4", Wholly},  // I5's Null amount is neither big nor not big
        {"{InvoiceHeader.AccountCode} startswith 'o''n' or {InvoiceHeader.Amount} < 20", "I6 I1 I2 I4", Wholly},
        {"{InvoiceHeader.Paid} = True", "I1 I3", Wholly},
        {"{InvoiceHeader.Amount} > {?MinAmount}", "I1 I2", Wholly},
        {"{InvoiceHeader.Paid}", "I1 I3", None},
        {"Trim({InvoiceHeader.Region}) = 'South' and {InvoiceHeader.Amount} > 50", "I3", Partly},
        {"", "I5 I6 I1 I2 I3 I4", None},
    };
    request.SetParameterField("MinAmount", Value(90.0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        EXPECT_EQ(Selected(c.selection), c.rows);
        EXPECT_EQ(request.LastQueryCount(), 1);
        const std::string& sql = request.LastStatement();
        EXPECT_EQ(sql.find(" WHERE ") != std::string::npos, c.push != None) << sql;
        if (c.push == Partly) {
            EXPECT_EQ(sql.find("Trim"), std::string::npos) << sql;
        }
    }
}

TEST_P(ReportRun, PushedSelectionIsOneQueryWithBoundValues) {
    request.SetSelectionFormula(
        "{InvoiceHeader.InvoiceDate} >= Date(2007,04,01) and {InvoiceHeader.AccountCode} = 'O''Neil'");
    ReportEngine::Build(request);
    EXPECT_EQ(request.LastStatement(),
              "SELECT \"InvoiceHeader\".\"InvoiceNo\" AS c0, \"InvoiceHeader\".\"InvoiceDate\" AS c1, "
              "\"InvoiceHeader\".\"AccountCode\" AS c2, \"InvoiceHeader\".\"Region\" AS c3, "
              "\"InvoiceHeader\".\"Amount\" AS c4, \"InvoiceHeader\".\"Paid\" AS c5 FROM \"InvoiceHeader\" "
              "WHERE (\"InvoiceHeader\".\"InvoiceDate\" >= ?) AND (\"InvoiceHeader\".\"AccountCode\" = ?)");
    EXPECT_EQ(request.LastParams(), (Params{Value(SqlDate::Ymd(2007, 4, 1)), Value("O'Neil")}));
}

TEST_P(ReportRun, GroupReportExportsGroupTotalsAsCsv) {
    const std::string path = data.folder + "/register.csv";
    request.SetDestination(ReportDestination::File);
    request.SetPrintFileType(4);  // CSV
    request.SetPrintFileName(path);
    ASSERT_TRUE(request.Run().ok);
    EXPECT_EQ(ReadFile(path), test::kRegisterCsv);
    EXPECT_EQ(request.Document().pages.size(), 1u);
}

// DIF keeps the numbers apart from the text: an amount is a value as the
// report shows it (rounded to its picture), a date and an empty amount are text.
TEST_P(ReportRun, GroupReportExportsNumbersAsDifValues) {
    const std::string path = data.folder + "/register.dif";
    request.SetDestination(ReportDestination::File);
    request.SetPrintFileType(3);  // DIF
    request.SetPrintFileName(path);
    ASSERT_TRUE(request.Run().ok);
    const std::string dif = ReadFile(path);
    for (const char* part : {"TUPLES\r\n0,15\r\n", "VECTORS\r\n0,4\r\n", "BOT\r\n1,0\r\n\"Invoice\"\r\n1,0\r\n\"Amount\"\r\n",
                             "1,0\r\n\"I2\"\r\n1,0\r\n\"01/04/2007\"\r\n1,0\r\n\"O'Neil\"\r\n0,250.5\r\nV\r\n",
                             "1,0\r\n\"I5\"\r\n1,0\r\n\"01/06/2007\"\r\n1,0\r\n\"\"\r\n1,0\r\n\"\"\r\n",
                             "1,0\r\n\"Grand total\"\r\n0,460\r\nV\r\n", "-1,0\r\nEOD\r\n"}) {
        EXPECT_NE(dif.find(part), std::string::npos) << part << " is not in\n" << dif;
    }
}

TEST_P(ReportRun, BadFormulaFailsNamingItAndPrintsNothing) {
    const struct {
        const char* what;
        std::string expectedInMessage;
    } cases[] = {
        {"selection", "record selection formula"},
        {"slot", "formula {@big}"},
        {"unknown field", "{InvoiceHeader.Nothing}"},
        {"unknown formula", "formula {@nosuch}"},
        {"unknown formula from the rows", "formula {@fromrows}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        request.Reset();
        request.SetReportFileName("register.rpt");
        // A good run first: its document must not survive the failed one.
        ASSERT_TRUE(request.Run().ok);
        ASSERT_FALSE(request.Document().pages.empty());
        output.delivered.clear();
        const std::string what = c.what;
        if (what == "selection") request.SetSelectionFormula("{InvoiceHeader.Amount} > (1");
        if (what == "slot") request.SetFormula(0, "big={InvoiceHeader.Amount} >");
        if (what == "unknown field") request.SetSelectionFormula("{InvoiceHeader.Nothing} = 1");
        if (what == "unknown formula") request.SetFormula(0, "nosuch='x'");
        if (what == "unknown formula from the rows")
            request.SetRowsFormulas([](const ReportRows&) {
                return std::vector<std::pair<std::string, std::string>>{{"fromrows", "x"}};
            });
        ReportOutcome outcome = request.Run();
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find(c.expectedInMessage), std::string::npos) << outcome.message;
        EXPECT_EQ(output.delivered, "");
        EXPECT_TRUE(request.Document().pages.empty());
    }
}

// A hostile step or definition fails the run with the formula's message
// instead of overflowing the stack; a selection at the nesting limit still
// runs, pushed whole into the one query.
TEST_P(ReportRun, FormulasNestedPastTheLimitFailTheRunNotTheProgram) {
    const auto Repeat = [](const std::string& part, int times) {
        std::string out;
        for (int k = 0; k < times; ++k) out += part;
        return out;
    };
    const struct {
        const char* what;
        std::string slot;
        std::string selection;
        const char* message;
    } cases[] = {
        {"brackets", "", Repeat("(", 10000) + "{InvoiceHeader.Amount} > 50" + Repeat(")", 10000),
         "Error in the record selection formula: The formula is nested too deeply: more than 200 levels."},
        {"signs", "big=" + Repeat("-", 10000) + "1", "",
         "Error in formula {@big}: The formula is nested too deeply: more than 200 levels."},
        // The sum of a field's own formula: each row's value asks for the sum again.
        {"sum of itself", "header=Sum({@header})", "",
         "Error in field {@header}: The formula {@header} refers to itself."},
        // A value past the calendar is a formula's error, not an exception
        // that escapes the run.
        {"days past the calendar", "header=Date(2007,4,1) + 3000000", "",
         "Error in field {@header}: The date after '+' is outside years 1 to 9999."},
        {"a length past any text", "header=Left('abc', 99999999999999999999)", "",
         "Error in field {@header}: Left takes a length from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        request.Reset();
        request.SetReportFileName("register.rpt");
        if (!c.slot.empty()) request.SetFormula(0, c.slot);
        request.SetSelectionFormula(c.selection);
        const ReportOutcome outcome = request.Run();
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message.find(c.message), 0u) << outcome.message;
    }

    // Each "or" is a level, and each comparison under it one more. A chain
    // of alternatives is pushed as one level of SQL; nested "not"s deeper than
    // SQLite's parser takes are left to the rows.
    request.Reset();
    request.SetReportFileName("register.rpt");
    const std::string alternatives =
        "{InvoiceHeader.InvoiceNo} = 'I1'" + Repeat(" or {InvoiceHeader.InvoiceNo} = 'X'", kMaxFormulaDepth - 2);
    EXPECT_EQ(Selected(alternatives), "I1");
    EXPECT_NE(request.LastStatement().find(" WHERE "), std::string::npos);
    EXPECT_EQ(Selected(Repeat("not ", kMaxFormulaDepth - 2) + "({InvoiceHeader.InvoiceNo} = 'I2')"), "I2");
    // The deepest condition still pushed: SQLite's parser must take it.
    const std::string nested = Repeat("{InvoiceHeader.InvoiceNo} = 'X' or not (", 7) +
                               "{InvoiceHeader.InvoiceNo} <> 'I3'" + Repeat(")", 7);
    EXPECT_EQ(Selected(nested), "I3");
    EXPECT_NE(request.LastStatement().find(" WHERE "), std::string::npos);
}

// A file that cannot be written where the clerk named it is told in words
// he can act on, naming his file, never the work file beside it or the
// system's own words.
TEST_P(ReportRun, AFileNamedWhereNoneCanBeWrittenIsToldInOurWords) {
    std::filesystem::create_directory(data.folder + "/reports");
    const struct {
        std::string path, why;
    } cases[] = {
        {data.folder + "/rg23d.txtp/rg23d-2.txt",
         "The folder " + data.folder + "/rg23d.txtp does not exist: choose a folder that does."},
        {data.folder + "/reports", data.folder + "/reports is a folder: give the file a name of its own."},
    };
    for (const int type : {4, 0}) {  // CSV, record
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path + (type ? " as CSV" : " as records"));
            request.SetDestination(ReportDestination::File);
            request.SetPrintFileType(type);
            request.SetPrintFileName(c.path);
            const ReportOutcome refused = request.Run();
            EXPECT_FALSE(refused.ok);
            EXPECT_EQ(refused.message, "The file cannot be written: " + c.path + ". " + c.why);
        }
    }
}

// The export is written to "<file>.part" and renamed: a link planted at that
// name is not followed (the file it points to keeps its contents and mode),
// and a work file a failed run left behind is replaced.
TEST_P(ReportRun, ExportNeverWritesThroughWhatIsAtItsWorkFile) {
    const std::string path = data.folder + "/register.csv", work = path + ".part", other = data.folder + "/other.txt";
    std::ofstream(other) << "keep me";
    std::filesystem::permissions(other, std::filesystem::perms(0644));
    std::filesystem::create_symlink(other, work);
    request.SetDestination(ReportDestination::File);
    request.SetPrintFileType(4);  // CSV
    request.SetPrintFileName(path);
    const ReportOutcome refused = request.Run();
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message.rfind("The file cannot be written: " + path + ". ", 0), 0u) << refused.message;
    EXPECT_NE(refused.message.find("a link, a folder or another user's file has this name"), std::string::npos);
    EXPECT_EQ(ReadFile(other), "keep me");
    EXPECT_EQ(std::filesystem::status(other).permissions(), std::filesystem::perms(0644));
    EXPECT_FALSE(std::filesystem::exists(path));

    std::filesystem::remove(work);
    std::ofstream(work) << "half a report";
    ASSERT_TRUE(request.Run().ok);
    EXPECT_EQ(ReadFile(path), test::kRegisterCsv);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(work));
}

TEST_P(ReportRun, DestinationsAndFormatsThatCannotBeDelivered) {
    request.SetDestination(ReportDestination::File);
    request.SetPrintFileName(data.folder + "/out.xls");
    request.SetPrintFileType(16);
    ReportOutcome outcome = request.Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message,
              "The export format number 16 is not available: it is a format of 16-bit programs only. Available: "
              "Record, Tab separated, Text, DIF, CSV, Character Separated, Excel, Lotus WK1, WK3 and WKS, RTF, "
              "Word for Windows, HTML and PDF.");
    EXPECT_FALSE(std::filesystem::exists(data.folder + "/out.xls"));
    EXPECT_EQ(request.LastQueryCount(), 0);

    // A character separated export whose separator and quote are the same
    // character is refused before anything is read.
    request.SetPrintFileType(5);
    request.SetSeparation({";", ";"});
    outcome = request.Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "The separator and the quote must each be one character, and differ.");
    EXPECT_FALSE(std::filesystem::exists(data.folder + "/out.xls"));
    EXPECT_EQ(request.LastQueryCount(), 0);

    request.SetReportFileName("missing.rpt");
    request.SetDestination(ReportDestination::Window);
    outcome = request.Run();
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("missing.rpt"), std::string::npos);

    request.SetReportFileName("register.rpt");
    request.SetDestination(ReportDestination::Printer);
    EXPECT_TRUE(request.Run().ok);
    EXPECT_EQ(output.delivered, "printer");
}

// A run that fails tells its error number wherever it was sent: the PDF
// file, drawn while its later pages are laid out, as the window does.
TEST_P(ReportRun, FailedRunTellsItsErrorNumberOnEveryDestination) {
    const struct {
        const char* what;
        const char* file;
        const char* formula;
        long number;
    } failures[] = {
        {"a formula's error", "register.rpt", "header=Sum({@header})", kErrReportFormula},
        {"a name outside the report folder", "../register.rpt", "", kErrReportRun},
    };
    const struct {
        ReportDestination destination;
        const char* file;  // for File
    } destinations[] = {
        {ReportDestination::Window, ""},
        {ReportDestination::Printer, ""},
        {ReportDestination::File, "/out.pdf"},
        {ReportDestination::File, "/out.csv"},
    };
    for (const auto& f : failures)
        for (const auto& d : destinations) {
            SCOPED_TRACE(std::string(f.what) + " to " + std::to_string(static_cast<int>(d.destination)) + d.file);
            request.Reset();
            request.SetReportFileName(f.file);
            if (*f.formula) request.SetFormula(0, f.formula);
            request.SetDestination(d.destination);
            if (*d.file) request.SetPrintFileName(data.folder + d.file);
            const ReportOutcome outcome = request.Run();
            EXPECT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.number, f.number) << outcome.message;
        }
    EXPECT_EQ(output.delivered, "");
}

// A report file is a bare name in the report folder. A file beside the
// folder, readable and complete, is never reached, whether named by the
// request or by a sub-report of a file inside.
TEST_P(ReportRun, FileNamesOutsideTheReportFolderAreRefused) {
    const std::string folder = data.folder + "/reports";
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(folder + "/sub");
    std::filesystem::copy_file(data.folder + "/register.rpt", folder + "/register.rpt");
    std::filesystem::copy_file(data.folder + "/register.rpt", folder + "/sub/register.rpt");
    std::ofstream(folder + "/reaching.rpt") << "[data]\nfrom = \"InvoiceHeader\"\nfield = InvoiceHeader.InvoiceNo\n"
                                               "[section Details]\nheight = 5\nsubreport x=0 y=0 : Outside\n"
                                               "[subreport Outside]\nfile = ../register.rpt\n";
    request.SetReportFolder(folder);
    request.SetDestination(ReportDestination::Printer);
    const std::string nul("register.rpt\0.x", 15);
    for (const std::string& name : {std::string("../register.rpt"), data.folder + "/register.rpt",
                                    std::string("sub/register.rpt"), std::string("sub\\register.rpt"),
                                    std::string(".."), nul}) {
        request.SetReportFileName(name);
        const ReportOutcome outcome = request.Run();
        EXPECT_FALSE(outcome.ok) << name;
        EXPECT_EQ(outcome.message, "The report file name \"" + name + "\" is not one of this program's report files.");
        EXPECT_EQ(request.LastQueryCount(), 0) << name;
    }
    request.SetReportFileName("reaching.rpt");
    const ReportOutcome reaching = request.Run();
    EXPECT_FALSE(reaching.ok);
    EXPECT_EQ(reaching.message, "The report file name \"../register.rpt\" is not one of this program's report files.");
    EXPECT_EQ(output.delivered, "");

    request.SetReportFileName("REGISTER.RPT");
    EXPECT_TRUE(request.Run().ok);
    EXPECT_EQ(output.delivered, "printer");
}

TEST_P(ReportRun, GroupSelectionKeepsWholeGroups) {
    request.SetGroupSelectionFormula("Sum({InvoiceHeader.Amount}) > 50");
    request.SetDestination(ReportDestination::File);
    request.SetExportFormat(ExportFormat::TabSeparated);
    request.SetPrintFileName(data.folder + "/g.txt");
    ASSERT_TRUE(request.Run().ok);
    const std::string text = ReadFile(data.folder + "/g.txt");
    EXPECT_EQ(text.find("East"), std::string::npos);
    EXPECT_NE(text.find("Total South\t99.50\n"), std::string::npos);
    EXPECT_NE(text.find("Grand total\t450.00\n"), std::string::npos);
}

// Numbers of both signs, nought of either sign, huge or null, descending;
// dates with many alike; texts in either case, of up to a dozen characters,
// many sharing their first seven, with nulls and without, then all short
// (each text then decides its place alone): the report's order is
// the one the keys give, compared as texts without case, numbers and days.
TEST_P(ReportRun, ALongSortOrdersTextsNumbersAndDatesAsTheyCompare) {
    const bool file = GetParam() == DbKind::File;
    const std::string text = file ? "TEXT COLLATE NOCASE" : "citext";
    std::ofstream(data.folder + "/sorted.rpt") << "[report]\ntitle = Sorted\n[data]\nfrom = \"K\"\n"
                                                  "field = K.S\nfield = K.T\nfield = K.N\nfield = K.D\n"
                                                  "[sort]\nkey = {K.T}\nkey = {K.N} descending\nkey = {K.D}\n"
                                                  "key = {K.S}\n[section Details]\nheight = 5\n"
                                                  "field x=0 y=0 w=30 h=5 : {K.S}\n";
    request.SetReportFileName("sorted.rpt");
    struct Row {
        std::string s;
        std::optional<std::string> t;
        std::optional<double> n;
        std::optional<SqlDate> d;
    };
    struct Case {
        std::vector<std::string> stems;
        bool nullTexts;
    };
    const std::vector<std::string> longer{"", "a", "A", "ab", "abcdefg", "ABCDEFG", "abcdefgh", "abcdefgX", "b"};
    const Case cases[] = {{longer, true}, {longer, false}, {{"", "a", "A", "ab", "B"}, false}};
    const std::vector<double> numbers{-1e300, -2.5, -0.0, 0.0, 3.0, 3.0000001, 1e300, -3.0};
    std::mt19937 random(20261219);
    auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stems.size() << " stems, nulls " << c.nullTexts);
        data.db.ExecuteScript("DROP TABLE IF EXISTS \"K\"");
        data.db.ExecuteScript("CREATE TABLE \"K\" (\"S\" " + text + " PRIMARY KEY, \"T\" " + text + ", \"N\" " +
                              (file ? "REAL" : "double precision") + ", \"D\" DATE)");
        std::vector<Row> rows;
        TransactionGuard tx(data.db);
        for (int i = 0; i < 2000; ++i) {
            Row row;
            row.s = "r" + std::to_string(10000 + i);
            if (!c.nullTexts || pick(10) != 0) {
                std::string t = c.stems[static_cast<size_t>(pick(static_cast<int>(c.stems.size())))];
                for (int extra = pick(5); extra > 0; --extra) t += "aZ_9"[pick(4)];
                row.t = t;
            }
            if (pick(10) != 0)
                row.n = pick(2) ? numbers[static_cast<size_t>(pick(static_cast<int>(numbers.size())))] : pick(50) - 25;
            if (pick(10) != 0) row.d = SqlDate::Ymd(2007, 4 + pick(2), 1 + pick(3));
            auto value = [](const auto& v) { return v ? Value(*v) : Value(); };
            data.db.Execute("INSERT INTO \"K\" VALUES (?, ?, ?, ?)",
                            {Value(row.s), value(row.t), value(row.n), value(row.d)});
            rows.push_back(std::move(row));
        }
        tx.Commit();
        const ReportDocument doc = ReportEngine::Build(request);
        std::vector<std::string> printed;
        for (const auto& band : doc.bands)
            if (band.kind == SectionKind::Details) printed.push_back(band.items[0].text);

        // Nulls first; descending turns the whole order round, nulls included.
        auto folded = [](const std::optional<std::string>& t) {
            return t ? std::optional<std::string>(ToLowerAscii(*t)) : std::nullopt;
        };
        auto day = [](const std::optional<SqlDate>& d) {
            return d ? std::optional<int>((d->year * 100 + d->month) * 100 + d->day) : std::nullopt;
        };
        std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            return std::make_tuple(folded(a.t), b.n, day(a.d), a.s) < std::make_tuple(folded(b.t), a.n, day(b.d), b.s);
        });
        std::vector<std::string> expected;
        for (const Row& row : rows) expected.push_back(row.s);
        EXPECT_EQ(printed, expected);
    }
}

TEST_P(ReportRun, SubreportShowsTheLinkedRowsOfEachMainRow) {
    data.db.ExecuteScript("CREATE TABLE \"InvoiceDetail\" (\"InvoiceNo\" TEXT, \"LineNo\" INTEGER, \"Item\" TEXT, "
                          "\"Qty\" INTEGER, PRIMARY KEY (\"InvoiceNo\", \"LineNo\"))");
    const Params lines[] = {{"I1", 1, "Pen", 2}, {"I1", 2, "Ink", 1}, {"I2", 1, "Pad", 3}, {"I3", 1, "Cap", 5}};
    for (const auto& line : lines) data.db.Execute("INSERT INTO \"InvoiceDetail\" VALUES (?, ?, ?, ?)", line);
    std::ofstream(data.folder + "/headers.rpt") << R"([data]
from = "InvoiceHeader"
field = InvoiceHeader.InvoiceNo
field = InvoiceHeader.Region
[sort]
key = {InvoiceHeader.InvoiceNo}
[section Details]
height = 5
field x=0 y=0 w=20 h=5 : {InvoiceHeader.InvoiceNo}
subreport x=10 y=0 : Lines
[subreport Lines]
file = lines.rpt
link = {InvoiceHeader.InvoiceNo} = {InvoiceDetail.InvoiceNo}
)";
    std::ofstream(data.folder + "/lines.rpt") << R"([data]
from = "InvoiceDetail"
field = InvoiceDetail.InvoiceNo
field = InvoiceDetail.LineNo
field = InvoiceDetail.Item
field = InvoiceDetail.Qty
[sort]
key = {InvoiceDetail.LineNo}
[section Details]
height = 5
field x=0 y=0 w=20 h=5 : {InvoiceDetail.Item}
field x=30 y=0 w=20 h=5 : {InvoiceDetail.Qty}
[section ReportFooter]
height = 5
field x=0 y=0 w=20 h=5 : 'Lines ' & ToText(Count({InvoiceDetail.Item}), 0)
)";
    request.SetReportFileName("headers.rpt");
    request.SetSelectionFormula("{InvoiceHeader.Region} = 'North'");
    request.OpenSubreport("Lines").selectionFormula = "{InvoiceDetail.Qty} > 1";
    ReportDocument doc = ReportEngine::Build(request);
    EXPECT_EQ(ExportReport(doc, ExportFormat::Csv), "I1\r\nPen,2\r\nLines 1\r\nI2\r\nPad,3\r\nLines 1\r\n");
    ASSERT_GT(doc.bands.size(), 1u);
    EXPECT_DOUBLE_EQ(doc.bands[1].items[0].x, 10.0);  // shifted by the sub-report object
}

// A note below the totals: the report footer's numbered parts come after
// the plain one in their order, each a band of its own (a line of its own
// in the CSV), and a part whose formula says so is left out.
TEST_P(ReportRun, ReportFooterPartsPrintBelowTheTotalsAsLinesOfTheirOwn) {
    std::ofstream(data.folder + "/noted.rpt") << R"([data]
from = "InvoiceHeader"
field = InvoiceHeader.InvoiceNo
field = InvoiceHeader.Region
field = InvoiceHeader.Amount
[formulas]
first = ''
second = ''
[sort]
key = {InvoiceHeader.InvoiceNo}
[section Details]
height = 5
field x=0 y=0 w=20 h=5 : {InvoiceHeader.InvoiceNo}
[section ReportFooter 2]
height = 5
suppress = {@second} = ''
field x=0 y=0 w=190 h=5 : {@second}
[section ReportFooter]
height = 5
text x=0 y=0 w=20 h=5 : Total
field x=30 y=0 w=20 h=5 format=#0.00 : Sum({InvoiceHeader.Amount})
[section ReportFooter 1]
height = 5
suppress = {@first} = ''
field x=0 y=0 w=190 h=5 : {@first} & ' ' & ToText(Count({InvoiceHeader.InvoiceNo}), 0)
)";
    request.SetReportFileName("noted.rpt");
    request.SetSelectionFormula("{InvoiceHeader.Region} = 'North'");
    request.SetFormula(0, "first='Invoices:'");
    EXPECT_EQ(ExportReport(ReportEngine::Build(request), ExportFormat::Csv), "I1\r\nI2\r\nTotal,350.50\r\nInvoices: 2\r\n");
    request.SetFormula(1, "second='A second line'");
    EXPECT_EQ(ExportReport(ReportEngine::Build(request), ExportFormat::Csv),
              "I1\r\nI2\r\nTotal,350.50\r\nInvoices: 2\r\nA second line\r\n");
}

// A step may work a formula out from the rows the run reads, as a note
// below the totals that says what of the rows stands apart: it sees the rows
// the whole selection keeps, the part worked out on the rows too, by field
// name, and what it gives stands in the formula as a text, never as formula
// code, wherever the report is laid out.
TEST_P(ReportRun, AFormulaWorkedOutFromTheRowsSeesTheSelectedRowsAndStandsAsText) {
    std::ofstream(data.folder + "/counted.rpt") << R"([data]
from = "InvoiceHeader"
field = InvoiceHeader.InvoiceNo
field = InvoiceHeader.Amount
[formulas]
note = ''
[sort]
key = {InvoiceHeader.InvoiceNo}
[section Details]
height = 5
field x=0 y=0 w=20 h=5 : {InvoiceHeader.InvoiceNo}
[section ReportFooter 1]
height = 5
suppress = {@note} = ''
field x=0 y=0 w=190 h=5 : {@note}
)";
    request.SetReportFileName("counted.rpt");
    // Trim is worked out on the rows the query gives.
    request.SetSelectionFormula("{InvoiceHeader.Amount} > 15 and Trim({InvoiceHeader.InvoiceNo}) <> 'I2'");
    std::string said = "";
    request.SetRowsFormulas([&said](const ReportRows& rows) {
        const int no = rows.Column("invoiceheader.INVOICENO"), amount = rows.Column("InvoiceHeader.Amount");
        EXPECT_EQ(rows.Column("InvoiceHeader.Region"), -1) << "a field the definition does not read";
        std::vector<std::string> seen;
        double total = 0;
        for (size_t r = 0; r < rows.Count(); ++r) {
            seen.push_back(rows.At(r, no).AsText());
            total += rows.At(r, amount).AsDouble();
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<std::string>{"I1", "I3", "I4"}));
        EXPECT_DOUBLE_EQ(total, 199.5);
        return std::vector<std::pair<std::string, std::string>>{{"Note", said}};
    });
    EXPECT_EQ(ExportReport(ReportEngine::Build(request), ExportFormat::Csv), "I1\r\nI3\r\nI4\r\n");
    said = "{@note} & 'Rows: 3'";
    const std::string csv = "I1\r\nI3\r\nI4\r\n{@note} & 'Rows: 3'\r\n";
    EXPECT_EQ(ExportReport(ReportEngine::Build(request), ExportFormat::Csv), csv);
    std::unique_ptr<ReportLayout> layout = ReportLayout::Start(request);
    layout->LayOutPages(100);
    EXPECT_EQ(ExportReport(layout->Document(), ExportFormat::Csv), csv) << "the viewer's layout";
}

// A note shared by many reports lives in one file of the report folder that
// each definition includes; a line longer than its box goes on over further
// lines at word breaks (the band grows by them), so the text export, the
// pages and the PDF show it whole, while the CSV keeps it one field. A
// shared file that includes another is refused naming both files.
TEST_P(ReportRun, AnIncludedNoteWrapsItsLongLinesWholeInEveryExport) {
    std::ofstream(data.folder + "/note.inc") << R"([formulas]
note = ''
[section ReportFooter 1]
height = 5
suppress = {@note} = ''
field x=0 y=0 w=full h=5 wrap : {@note}
)";
    std::ofstream(data.folder + "/shared.rpt") << R"([report]
margin = 10
[data]
from = "InvoiceHeader"
field = InvoiceHeader.InvoiceNo
[sort]
key = {InvoiceHeader.InvoiceNo}
[section Details]
height = 5
field x=0 y=0 w=20 h=5 : {InvoiceHeader.InvoiceNo}
[include note.inc]
[section ReportFooter]
height = 5
text x=0 y=0 w=20 h=5 : Total
)";
    request.SetReportFileName("shared.rpt");
    request.SetSelectionFormula("{InvoiceHeader.InvoiceNo} = 'I1'");
    // 190 mm of an A4 page: 95 characters a line.
    const std::string words = "Not listed above: voucher lines set against no bill, shown under each party, listed in "
                              "Bills Receivable On Account: 12,34,567.89 Dr";
    ASSERT_GT(words.size(), 95u);
    request.SetFormula(0, "note='" + words + "'");
    const ReportDocument doc = ReportEngine::Build(request);
    const std::string text = ExportReport(doc, ExportFormat::Text);
    EXPECT_EQ(text, "I1\nTotal\nNot listed above: voucher lines set against no bill, shown under each party, listed "
                    "in Bills\nReceivable On Account: 12,34,567.89 Dr\n");
    EXPECT_EQ(ExportReport(doc, ExportFormat::Csv), "I1\r\nTotal\r\n\"" + words + "\"\r\n");
    // The band holds both lines; on the page they stand one below the other.
    ASSERT_EQ(doc.bands.size(), 3u);
    EXPECT_DOUBLE_EQ(doc.bands[2].height, 10.0);
    std::vector<std::string> drawn;
    for (const PlacedItem& item : doc.pages.at(0).items)
        if (item.text.rfind("Not listed", 0) == 0 || item.text.rfind("Receivable", 0) == 0) drawn.push_back(item.text);
    EXPECT_EQ(drawn.size(), 2u);
    // A short note is one line, and an empty one no band at all.
    request.SetFormula(0, "note='Ledger balance of the accounts listed: 0.00'");
    EXPECT_EQ(ExportReport(ReportEngine::Build(request), ExportFormat::Text),
              "I1\nTotal\nLedger balance of the accounts listed: 0.00\n");
    request.SetFormula(0, "note=''");
    EXPECT_EQ(ExportReport(ReportEngine::Build(request), ExportFormat::Text), "I1\nTotal\n");

    std::ofstream(data.folder + "/note.inc") << "[include other.inc]\n";
    try {
        ReportEngine::Build(request);
        ADD_FAILURE() << "a nested include was accepted";
    } catch (const Error& e) {
        EXPECT_NE(e.Description().find("shared.rpt (note.inc)"), std::string::npos) << e.Description();
        EXPECT_NE(e.Description().find("a shared file includes no other"), std::string::npos) << e.Description();
    }
}

// One definition reads the posting table of either engine, and a section's
// page-break formula decides per instance whether it starts a page.
TEST_P(ReportRun, PostingTableByEngineAndPageBreakByFormula) {
    data.db.ExecuteScript("CREATE TABLE " + Dialect::QuoteIdentifier(Dialect(data.db).PostingTable()) +
                          " (\"Accountno\" TEXT, \"Amount\" REAL)");
    for (const Params& row : {Params{"A", 1.5}, Params{"A", 2.0}, Params{"B", 4.0}})
        data.db.Execute("INSERT INTO " + Dialect::QuoteIdentifier(Dialect(data.db).PostingTable()) + " VALUES (?, ?)",
                        row);
    std::ofstream(data.folder + "/postings.rpt") << R"([data]
from = {postings} AS "P"
field = P.Accountno
field = P.Amount
[formulas]
Each = False
[group 1]
by = {P.Accountno}
[section GroupHeader 1]
height = 5
newpagebefore = {@Each}
field x=0 y=0 w=20 h=5 : {P.Accountno}
[section GroupFooter 1]
height = 5
field x=0 y=0 w=20 h=5 : ToText(Sum({P.Amount}), 2)
)";
    request.SetReportFileName("postings.rpt");
    const struct {
        const char* each;
        size_t pages;
    } cases[] = {{"False", 1}, {"True", 2}};
    for (const auto& c : cases) {
        request.SetFormula(0, std::string("Each=") + c.each);
        ReportDocument doc = ReportEngine::Build(request);
        EXPECT_EQ(doc.pages.size(), c.pages) << c.each;
        EXPECT_EQ(ExportReport(doc, ExportFormat::Csv), "A\r\n3.50\r\nB\r\n4.00\r\n");
    }
}

// The report's header opens its first page above the page's header, as paper
// prints them: the company and the title, then the column headings, then
// the rows; a later page starts with the column headings. Each group here
// opens a page of its own.
TEST_P(ReportRun, TheReportsHeaderStandsAboveThePageHeaderOnItsPage) {
    std::ofstream(data.folder + "/headed.rpt") << R"([report]
margin = 10
[data]
from = "InvoiceHeader"
field = InvoiceHeader.Region
[group 1]
by = {InvoiceHeader.Region}
[section ReportHeader]
height = 12
text x=0 y=0 w=90 h=6 : Company
text x=0 y=6 w=90 h=6 : Title
[section PageHeader]
height = 6
text x=0 y=0 w=90 h=6 : Column
[section GroupHeader 1]
height = 6
newpagebefore = True
field x=0 y=0 w=90 h=6 : {InvoiceHeader.Region}
)";
    request.SetReportFileName("headed.rpt");
    const ReportDocument doc = ReportEngine::Build(request);
    ASSERT_EQ(doc.pages.size(), 3u);
    std::vector<std::string> placed;
    for (const ReportPage& page : doc.pages) {
        std::string line;
        for (const PlacedItem& item : page.items)
            if (!item.text.empty()) line += item.text + "@" + FormatNumber(item.y, "#0") + " ";
        placed.push_back(line);
    }
    EXPECT_EQ(placed, (std::vector<std::string>{"Company@10 Title@16 East@28 Column@22 ", "North@16 Column@10 ",
                                                "South@16 Column@10 "}));
}

// A data source can stop at a report's own date: a formula named in its SQL
// travels as a bound value, and ":dayafter" gives the end of a date's day,
// so that a document saved late on the day counts as the selections count
// it. A name that is no formula, a value that is no date and a definition
// that also takes a step's stored-procedure values fail naming the source.
TEST_P(ReportRun, DataSourceTakesFormulaValuesAsBoundParameters) {
    data.Add("I7", SqlDate::YmdHms(2007, 4, 15, 18, 30, 0), "late", "West", 5.0);
    std::ofstream(data.folder + "/upto.rpt") << R"([data]
from = "InvoiceHeader"
where = "InvoiceHeader"."InvoiceDate" < {@Upto:dayafter} AND "InvoiceHeader"."Region" <> {@Left}
field = InvoiceHeader.InvoiceNo
[formulas]
Upto = Date(2007,04,15)
Left = 'North'
[sort]
key = {InvoiceHeader.InvoiceNo}
[section Details]
height = 5
field x=0 y=0 w=20 h=5 : {InvoiceHeader.InvoiceNo}
)";
    request.SetReportFileName("upto.rpt");
    const struct {
        const char* upto;
        const char* left;
        const char* rows;
    } cases[] = {{"Date(2007,04,15)", "'North'", "I3\r\nI6\r\nI7\r\n"},
                 {"Date(2007,04,14)", "'North'", "I6\r\n"},
                 {"Date(2007,04,15)", "'East'", "I1\r\nI2\r\nI3\r\nI7\r\n"}};
    for (const auto& c : cases) {
        request.SetFormulaField("Upto", c.upto);
        request.SetFormulaField("Left", c.left);
        EXPECT_EQ(ExportReport(ReportEngine::Build(request), ExportFormat::Csv), c.rows) << c.upto << " " << c.left;
        EXPECT_EQ(request.LastStatement().find("{@"), std::string::npos) << request.LastStatement();
    }

    const struct {
        const char* where;
        const char* fault;
    } faults[] = {{"{@Nothing}", "{@Nothing}"}, {"{@Left:dayafter}", "not a date"}, {"{@Upto:daybefore}", "daybefore"}};
    for (const auto& f : faults) {
        std::ofstream(data.folder + "/upto.rpt") << "[data]\nfrom = \"InvoiceHeader\"\nwhere = \"InvoiceHeader\".\"InvoiceDate\" < " +
                                                        std::string(f.where) +
                                                        "\nfield = InvoiceHeader.InvoiceNo\n[formulas]\nUpto = Date(2007,04,15)\n"
                                                        "Left = 'North'\n[section Details]\nheight = 5\n"
                                                        "field x=0 y=0 w=20 h=5 : {InvoiceHeader.InvoiceNo}\n";
        try {
            ReportEngine::Build(request);
            ADD_FAILURE() << f.where << " ran";
        } catch (const Error& e) {
            EXPECT_NE(e.Description().find(f.fault), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find("data source"), std::string::npos) << e.Description();
        }
    }
    std::ofstream(data.folder + "/upto.rpt") << "[data]\nfrom = \"InvoiceHeader\"\nwhere = \"InvoiceHeader\".\"Region\" = ? "
                                                "AND \"InvoiceHeader\".\"InvoiceDate\" < {@Upto:dayafter}\n"
                                                "field = InvoiceHeader.InvoiceNo\n[formulas]\nUpto = Date(2007,04,15)\nLeft = ''\n"
                                                "[section Details]\nheight = 5\nfield x=0 y=0 w=20 h=5 : {InvoiceHeader.InvoiceNo}\n";
    request.SetStoredProcParam(0, Value("North"));
    try {
        ReportEngine::Build(request);
        ADD_FAILURE() << "stored-procedure values beside formula values ran";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrReportDefinition) << e.Description();
    }
}

// A definition of long chains: each of f2..f24 adds the one before to
// itself (f24 is 2^23 times the amount), each of a2..a24 is the average of
// the one before over the section's group, and d2..d20 join the one before
// to itself (eight letters doubled nineteen times). `shown` is what the
// report header prints, '' unless a step names a chain's end.
std::string ChainReport() {
    std::string formulas = "f1 = {InvoiceHeader.Amount}\na1 = {InvoiceHeader.Amount}\nd1 = 'abcdefgh'\nshown = ''\n";
    for (int k = 2; k <= 24; ++k) {
        const std::string n = std::to_string(k), before = std::to_string(k - 1);
        formulas += "f" + n + " = {@f" + before + "} + {@f" + before + "}\n";
        formulas += "a" + n + " = Average({@a" + before + "})\n";
        if (k <= 20) formulas += "d" + n + " = {@d" + before + "} & {@d" + before + "}\n";
    }
    return "[report]\ntitle = Chains\n[data]\nfrom = \"InvoiceHeader\"\nfield = InvoiceHeader.InvoiceNo\n"
           "field = InvoiceHeader.Region\nfield = InvoiceHeader.Amount\n[formulas]\n" +
           formulas +
           "[sort]\nkey = {InvoiceHeader.InvoiceNo}\n[group 1]\nby = {InvoiceHeader.Region}\n"
           "[section ReportHeader]\nheight = 5\nfield x=0 y=0 w=60 h=5 : {@shown}\n"
           "[section Details]\nheight = 5\nfield x=0 y=0 w=30 h=5 : {InvoiceHeader.InvoiceNo}\n"
           "field x=40 y=0 w=60 h=5 format=#0.00 : {@f24}\n"
           "[section GroupFooter 1]\nheight = 5\nfield x=0 y=0 w=60 h=5 format=#0.00 : {@a24}\n"
           "[section ReportFooter]\nheight = 5\nfield x=0 y=0 w=60 h=5 format=#0.00 : Sum({@f24})\n"
           "field x=70 y=0 w=60 h=5 format=#0.00 : {@a24}\n";
}

// Chains of formulas that refer to the one before (twice, or through an
// average over the group) are worked out once a row and once a group: a
// chain of two dozen ends, with the values the formulas give.
TEST_P(ReportRun, LongChainsOfFormulasEndWithTheirValues) {
    std::ofstream(data.folder + "/chains.rpt") << ChainReport();
    request.SetReportFileName("chains.rpt");
    const ReportDocument doc = ReportEngine::Build(request);
    std::vector<std::string> shown;
    for (const auto& band : doc.bands) {
        std::string line;
        for (const auto& item : band.items) line += (line.empty() ? "" : " ") + item.text;
        if (band.kind != SectionKind::ReportHeader) shown.push_back(line);
    }
    // 2^23 = 8388608; the averages of each region (East's null amount left
    // out) and of all, 460 / 5.
    const std::vector<std::string> expected = {"I5 ",
                                               "I6 83886080.00",
                                               "10.00",
                                               "I1 838860800.00",
                                               "I2 2101346304.00",
                                               "175.25",
                                               "I3 671088640.00",
                                               "I4 163577856.00",
                                               "49.75",
                                               "3858759680.00 92.00"};
    EXPECT_EQ(shown, expected);
}

// Aggregates written alike are worked out once a group and show the same
// value wherever they stand; one differing in its function, its argument or
// a literal's last digit, or taken over another scope, keeps its own.
TEST_P(ReportRun, AggregatesWrittenAlikeShareAValueAndOthersKeepTheirOwn) {
    std::string text = test::kRegisterReport;
    const std::string footer = "field x=150 y=0 w=40 h=5 bold align=right format=#0.00 : Sum({InvoiceHeader.Amount})\n"
                               "line x=0 y=6 w=190\n";
    const size_t at = text.find(footer);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, footer.size(),
                 "field x=100 y=0 w=10 h=5 format=#0.00 : Sum({InvoiceHeader.Amount})\n"
                 "field x=110 y=0 w=10 h=5 format=#0.00 : Sum({InvoiceHeader.Amount}) - Sum({InvoiceHeader.Amount} * 2)\n"
                 "field x=120 y=0 w=10 h=5 : Count({InvoiceHeader.Amount})\n"
                 "field x=130 y=0 w=10 h=5 : Count({InvoiceHeader.InvoiceNo})\n"
                 "field x=140 y=0 w=10 h=5 format=#0.00 : Maximum({InvoiceHeader.Amount})\n"
                 "field x=150 y=0 w=10 h=5 format=#0.00 : Minimum({InvoiceHeader.Amount})\n"
                 "field x=160 y=0 w=10 h=5 format=#0.000 : Sum({InvoiceHeader.Amount} * 2.5)\n"
                 "field x=170 y=0 w=10 h=5 format=#0.000 : Sum({InvoiceHeader.Amount} * 2.502)\n"
                 "field x=180 y=0 w=10 h=5 format=#0.00 : Sum({InvoiceHeader.Amount} * 2)\n"
                 "field x=190 y=0 w=10 h=5 format=#0.00 : Sum({InvoiceHeader.Amount}, {InvoiceHeader.Region}) + "
                 "Sum({InvoiceHeader.Amount}, {InvoiceHeader.Region})\n");
    std::ofstream(data.folder + "/alike.rpt") << text;
    request.SetReportFileName("alike.rpt");
    const ReportDocument doc = ReportEngine::Build(request);
    std::vector<std::string> shown;
    for (const auto& band : doc.bands) {
        if (band.kind != SectionKind::GroupFooter && band.kind != SectionKind::ReportFooter) continue;
        std::string line;
        for (const auto& item : band.items) line += (line.empty() ? "" : " ") + item.text;
        shown.push_back(line);
    }
    const std::vector<std::string> expected = {
        "Total East 10.00 -10.00 1 2 10.00 10.00 25.000 25.020 20.00 20.00",
        "Total North 350.50 -350.50 2 2 250.50 100.00 876.250 876.951 701.00 701.00",
        "Total South 99.50 -99.50 2 2 80.00 19.50 248.750 248.949 199.00 199.00",
        "Grand total 460.00",
    };
    EXPECT_EQ(shown, expected);
}

// A definition that would still run for minutes - or fill memory - ends at a
// ceiling with a message naming the report, and nothing is delivered.
TEST_P(ReportRun, ADefinitionPastACeilingEndsNamingTheReport) {
    std::ofstream(data.folder + "/chains.rpt") << ChainReport();
    struct LowCeiling {
        explicit LowCeiling(long long ceiling) { ReportEngine::SetEvaluationCeilingForTests(ceiling); }
        ~LowCeiling() { ReportEngine::SetEvaluationCeilingForTests(0); }
    };
    const struct {
        const char* what;
        long long ceiling;  // 0: the real one
        const char* shown;
        std::string message;
    } cases[] = {
        {"a text doubled past the longest", 0, "shown={@d20}",
         "The report chains.rpt was stopped: a formula made a text longer than 1048576 characters."},
        {"more evaluations than the ceiling", 100, "",
         "The report chains.rpt was stopped: its formulas were worked out more than 100 times."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        request.Reset();
        request.SetReportFileName("chains.rpt");
        if (*c.shown) request.SetFormula(0, c.shown);
        output.delivered.clear();
        const LowCeiling ceiling(c.ceiling);
        const ReportOutcome outcome = request.Run();
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message.find(c.message), 0u) << outcome.message;
        EXPECT_EQ(output.delivered, "");
    }
    // Far below the real ceiling, the same report runs.
    request.Reset();
    request.SetReportFileName("chains.rpt");
    request.SetFormula(0, "shown={@d17}");
    ASSERT_TRUE(request.Run().ok);
    EXPECT_EQ(request.Document().bands.front().items.front().text.size(), 8u << 16);
}

// Sum adds each figure at its decimal value: a large amount and then many
// small ones, summed as doubles, miss the paisa (or the thousandth of a
// quantity), each small one being rounded to the running total's last place.
// A figure with no short decimal (a third) is summed as a double.
TEST_P(ReportRun, SumAddsFiguresAtTheirDecimalValue) {
    data.db.ExecuteScript(R"(CREATE TABLE "Figures" ("Kind" TEXT, "Amount" DOUBLE PRECISION))");
    const struct {
        const char* kind;
        double large, small;
        int count;
        const char* shown;  // the exact total
        int decimals;
    } cases[] = {
        {"a tenths", 297682928375.78, 0.10, 500, "297682928425.78", 2},
        {"b five paise", 987654321012.34, 0.05, 500, "987654321037.34", 2},
        {"c thousandths", 98765432109.876, 0.003, 1000, "98765432112.876", 3},
        {"d thirds", 0.0, 1.0 / 3.0, 3, "1.00", 2},
    };
    std::string expected;
    {
        TransactionGuard guard(data.db);
        for (const auto& c : cases) {
            double plain = c.large;
            for (int i = 0; i <= c.count; ++i) {
                if (i) plain += c.small;
                data.db.Execute(R"(INSERT INTO "Figures" VALUES (?, ?))", {c.kind, i == 0 ? c.large : c.small});
            }
            if (c.large != 0) {
                EXPECT_NE(FormatNumber(plain, c.decimals == 2 ? "#0.00" : "#0.000"), c.shown) << c.kind;
            }
            expected += std::string(c.kind) + "\r\n" + c.shown + "\r\n";
        }
        guard.Commit();
    }
    std::ofstream(data.folder + "/figures.rpt") << R"([data]
from = "Figures" AS "F"
field = F.Kind
field = F.Amount
[formulas]
places = IIf(Left({F.Kind}, 1) = 'c', 3, 2)
[group 1]
by = {F.Kind}
[section GroupHeader 1]
height = 5
field x=0 y=0 w=20 h=5 : {F.Kind}
[section GroupFooter 1]
height = 5
field x=0 y=0 w=20 h=5 : ToText(Sum({F.Amount}), {@places})
)";
    request.SetReportFileName("figures.rpt");
    EXPECT_EQ(ExportReport(ReportEngine::Build(request), ExportFormat::Csv), expected);
}

// A viewer's layout reads only the rows its pages need, in the report's
// order, and ends with the document Build makes: the same pages, the ties in
// the order the rows were written, and the rows the statement found even
// when the table is emptied before the last page.
TEST_P(ReportRun, ALayoutReadsItsRowsAsItsPagesNeedThemAndEndsAsBuildDoes) {
    const bool file = GetParam() == DbKind::File;
    const std::string folding = file ? "TEXT COLLATE NOCASE" : "citext";
    const std::string exact = "TEXT";  // ordered byte by byte: "Berry" before "apple"
    struct Case {
        const char* what;
        const std::string& regionType;
        const char* groupHeader;
        // Rows read once page 1 is shown: more than `least`, fewer than `below`.
        size_t least, below;
    };
    constexpr size_t kRows = 3000;
    const Case cases[] = {
        {"plain", folding, "{L.A}", 0, 600},
        // The header counts its group: page 1 waits for the whole first group.
        {"header counts", folding, "{L.A} & ' ' & ToText(Count({L.S}), 0)", kRows / 3, kRows},
        // The engine orders the regions otherwise: once a row shows it, the
        // layout starts again from every row, sorted as Build sorts them.
        {"engine's own order", exact, "{L.A}", 0, kRows + 1},
    };
    const char* const regions[] = {"apple", "Berry", "cherry"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.db.ExecuteScript("DROP TABLE IF EXISTS \"L\"");
        data.db.ExecuteScript("CREATE TABLE \"L\" (\"S\" INTEGER, \"A\" " + c.regionType + ", \"D\" DATE, \"V\" " +
                              folding + ", \"Amount\" " + (file ? "REAL" : "double precision") + ")");
        struct Row {
            std::string a;
            int d, v, s;
        };
        std::vector<Row> rows;
        {
            TransactionGuard tx(data.db);
            for (int i = 0; i < static_cast<int>(kRows); ++i) {
                // Spread so that the table's order is not the report's, with
                // a few rows alike in every key.
                const int k = (i * 7919) % static_cast<int>(kRows);
                Row row{regions[k % 3], 1 + k % 28, k % 7, i};
                data.db.Execute("INSERT INTO \"L\" VALUES (?, ?, ?, ?, ?)",
                                {Value(row.s), Value(row.a), Value(SqlDate::Ymd(2007, 4, row.d)),
                                 Value(std::string(row.v % 2 ? "v" : "V") + std::to_string(row.v)), Value(1.5)});
                rows.push_back(row);
            }
            tx.Commit();
        }
        std::ofstream(data.folder + "/lines.rpt")
            << "[report]\ntitle = Lines\n[data]\nfrom = \"L\"\nties = \"L\"\n"
               "field = L.S\nfield = L.A\nfield = L.D\nfield = L.V\nfield = L.Amount\n"
               "[sort]\nkey = {L.D}\nkey = {L.V}\n[group 1]\nby = {L.A}\n"
               "[section PageHeader]\nheight = 6\nfield x=0 y=0 w=90 h=5 : 'Page ' & ToText(PageNumber, 0)\n"
               "[section GroupHeader 1]\nheight = 6\nfield x=0 y=0 w=90 h=5 : "
            << c.groupHeader
            << "\n[section Details]\nheight = 5\nfield x=0 y=0 w=20 h=5 : ToText({L.S}, 0)\n"
               "field x=30 y=0 w=30 h=5 format=dd/MM/yyyy : {L.D}\nfield x=70 y=0 w=20 h=5 : {L.V}\n"
               "[section GroupFooter 1]\nheight = 6\nfield x=150 y=0 w=40 h=5 format=#0.00 : Sum({L.Amount})\n"
               "[section ReportFooter]\nheight = 6\nfield x=150 y=0 w=40 h=5 format=#0.00 : Sum({L.Amount})\n";
        request.SetReportFileName("lines.rpt");
        const ReportDocument built = ReportEngine::Build(request);

        std::unique_ptr<ReportLayout> layout = ReportLayout::Start(request, 1, true);
        EXPECT_GE(layout->PagesReady(), 1);
        EXPECT_GT(layout->RowsRead(), c.least);
        EXPECT_LT(layout->RowsRead(), c.below);
        // Another statement on the connection: the rows still to come are
        // read first, as the statement found them.
        data.db.Execute("DELETE FROM \"L\"");
        EXPECT_EQ(layout->RowsRead(), kRows);
        EXPECT_TRUE(layout->LayOutPages(std::numeric_limits<int>::max()));
        const ReportDocument& laid = layout->Document();

        EXPECT_EQ(test::PlacedItems(laid), test::PlacedItems(built));
        ASSERT_EQ(laid.groups.size(), built.groups.size());
        for (size_t g = 0; g < laid.groups.size(); ++g)
            EXPECT_EQ(laid.groups[g].value + "@" + std::to_string(laid.groups[g].page),
                      built.groups[g].value + "@" + std::to_string(built.groups[g].page));

        // Regions, dates and vouchers as the engine compares them; rows
        // alike in all three in the order they were written.
        std::sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
            return std::make_tuple(ToLowerAscii(x.a), x.d, x.v, x.s) < std::make_tuple(ToLowerAscii(y.a), y.d, y.v, y.s);
        });
        std::vector<std::string> expected, printed;
        for (const Row& row : rows) expected.push_back(std::to_string(row.s));
        for (const ReportBand& band : laid.bands)
            if (band.kind == SectionKind::Details) printed.push_back(band.items[0].text);
        EXPECT_EQ(printed, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportRun, testing::Values(DbKind::File, DbKind::Server),
                         [](const auto& info) { return info.param == DbKind::File ? "File" : "Server"; });

}  // namespace
}  // namespace veltrano
