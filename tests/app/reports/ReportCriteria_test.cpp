// The report criteria screen's rules: the tree of a family, the node click
// and its set-up, the checks before a run, the two output faces through test
// steps, the company header formulas and the criteria helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "app/reports/ReportCriteria.h"
#include "app/reports/TradingReports.h"
#include "app/shell/RegModule.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportOutput.h"
#include "tests/app/reports/ReportsFixture.h"

namespace veltrano::test {
namespace {

// Takes what would go to the window or the printer.
class RecordingOutput : public ReportOutput {
public:
    ReportOutcome ShowWindow(const ReportDocument&, const ReportRequest& request) override {
        titles.push_back(request.WindowTitle());
        groupTree = request.ShowGroupTree();
        return {};
    }
    ReportOutcome Print(const ReportDocument&, const ReportRequest& request) override {
        titles.push_back(request.WindowTitle());
        return {};
    }
    ReportOutcome WritePdf(const ReportDocument&, const std::string&) override { return {}; }
    std::vector<std::string> titles;
    bool groupTree = false;
};

class ScopedOutput {
public:
    explicit ScopedOutput(ReportOutput& output) : previous_(InstallReportOutput(&output)) {}
    ~ScopedOutput() { InstallReportOutput(previous_); }

private:
    ReportOutput* previous_;
};

std::string TempPath(const std::string& name) {
    // The process id goes before the extension, which names the file's type.
    const std::filesystem::path file(name);
    return (std::filesystem::temp_directory_path() /
            (file.stem().string() + "-" + std::to_string(::getpid()) + file.extension().string()))
        .string();
}

std::vector<std::string> Texts(const ReportCriteria& c) {
    std::vector<std::string> texts;
    for (const auto& n : c.nodes) texts.push_back(n.text);
    return texts;
}

using ReportCriteriaTest = ReportsTest;

TEST_P(ReportCriteriaTest, TreeListsTheFamilyAndStartsOnItsFirstReport) {
    ReportCriteria excise(g, steps);
    excise.MainReportId = "RM010";
    excise.Load();
    EXPECT_EQ(Texts(excise), (std::vector<std::string>{"Excise", "ANNEXURE D", "Form 2"}));
    EXPECT_EQ(excise.nodes[1].parentKey, "RM010");
    EXPECT_EQ(excise.nodes[0].parentKey, "");
    EXPECT_EQ(excise.nodes[1].image, 3);
    EXPECT_EQ(excise.mReportNo, 122);
    // A number without steps sets nothing up and says nothing.
    EXPECT_TRUE(excise.statusText.empty());

    ReportCriteria none(g, steps);
    none.MainReportId = "RM099";
    none.Load();
    EXPECT_TRUE(none.nodes.empty());
    EXPECT_EQ(none.mReportNo, 0);
}

TEST_P(ReportCriteriaTest, NodeClickSetsUpTheRegisteredReport) {
    bool hiddenAtSetUp = false;
    steps.Register(122, {"ANNEXURE D - Report", [&](ReportCriteria& c) {
                             hiddenAtSetUp = !c.fradate.visible && !c.panaccount.visible;
                             c.panaccount.visible = true;
                             c.mCodeCaption = "Party";
                         }, nullptr});
    steps.Register(210, {"Form 2 - Report", [](ReportCriteria& c) { c.mProgramCode = "R0209"; }, nullptr});
    ReportCriteria c(g, steps);
    c.MainReportId = "RM010";
    c.Load();
    EXPECT_TRUE(hiddenAtSetUp);
    EXPECT_EQ(c.caption, "ANNEXURE D - Report");
    EXPECT_EQ(c.mProgramCode, "R0122");
    EXPECT_EQ(c.mCodeCaption, "Party");
    EXPECT_TRUE(c.statusText.empty());

    // Every click starts afresh: the export list is back on "2 - Text".
    c.cmbtofile.list.selected = 4;
    ASSERT_TRUE(c.SelectNode("R0210"));
    c.NodeClick();
    EXPECT_EQ(c.cmbtofile.Text(), "2 - Text");
    EXPECT_EQ(c.mProgramCode, "R0209");
    EXPECT_FALSE(c.panaccount.visible);
    EXPECT_EQ(c.mCodeCaption, "Account No.");

    // A folder keeps the caption and program code of the report before it.
    ASSERT_TRUE(c.SelectNode("RM010"));
    c.NodeClick();
    EXPECT_EQ(c.mReportNo, 0);
    EXPECT_EQ(c.caption, "Form 2 - Report");
    EXPECT_EQ(c.mProgramCode, "R0209");
    EXPECT_TRUE(c.statusText.empty());
}

TEST_P(ReportCriteriaTest, ChecksBeforeARun) {
    struct Case {
        int report;
        int option;
        Date from, to;
        const char* message;  // empty: passes
    } cases[] = {
        {103, 0, D(2007, 4, 1), D(2007, 4, 1), "Please Give valid Account No."},
        {120, 0, D(2007, 4, 1), D(2007, 4, 1), "Please Give valid Nature of Payment"},
        {101, 2, D(2007, 4, 10), D(2007, 4, 1), "'From Date' Should be Less Than or Equal To 'To Date'"},
        {101, 1, D(2007, 4, 10), D(2007, 4, 1), ""},
        {101, 0, D(2007, 4, 10), D(2007, 4, 1), ""},
        {238, 0, D(2007, 4, 1), D(2007, 4, 1), ""},  // its code is a party: no code check
    };
    for (const Case& k : cases) {
        ReportCriteria c(g, steps);
        c.mReportNo = k.report;
        c.ChooseDateOption(k.option);
        c.txtFromDate.value = k.from;
        c.txtToDate.value = k.to;
        prompt.Clear();
        EXPECT_EQ(c.ValidateCriteria(), std::string(k.message).empty()) << k.report << " " << k.option;
        EXPECT_EQ(prompt.LastMessage(), k.message) << k.report;
    }
}

TEST_P(ReportCriteriaTest, APeriodThatIsNoWholeNumberIsRefusedBeforeARun) {
    const char* refused = "Please Give valid Period: a whole number of months or days";
    struct Case {
        int report;
        int range;  // 0 all bills, 1 older than, 2 within
        const char* period;
        const char* message;  // empty: passes
    } cases[] = {
        {127, 1, "abc", refused}, {269, 2, "6x", refused}, {127, 1, "1.5", refused}, {127, 2, "", refused},
        {127, 1, "-3", refused},  {127, 1, " 6 ", ""},     {274, 2, "0", ""},
        {127, 0, "abc", ""},  // all bills: the period is not used
        {101, 1, "abc", ""},  // no bills report
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.report) + " " + k.period);
        ReportCriteria c(g, steps);
        c.mReportNo = k.report;
        c.cmbUptoDateRange.list.selected = k.range;
        c.txtCrDaysPeriod.text = k.period;
        prompt.Clear();
        EXPECT_EQ(c.ValidateCriteria(), std::string(k.message).empty());
        EXPECT_EQ(prompt.LastMessage(), k.message);
        EXPECT_EQ(c.focusTarget, *k.message ? "txtCrDaysPeriod" : "");
    }
}

TEST_P(ReportCriteriaTest, OutputsOnlyWhatThisRunPrepared) {
    MakeInvoice("1", "SD0001", 100);
    MakeInvoice("2", "SD0002", 50);
    int runs = 0;
    steps.Register(101, RegisterStep("Sales Book - Report", &runs));
    RecordingOutput output;
    ScopedOutput scoped(output);
    ReportCriteria c(g, steps);
    c.MainReportId = "RM006";
    c.Load();
    ASSERT_EQ(c.mReportNo, 101);
    c.WindowButton();
    EXPECT_EQ(output.titles, std::vector<std::string>{"Sales Book"});
    EXPECT_FALSE(output.groupTree);

    // File type 4 writes CSV; the run goes through the window's progress
    // wrapper, which a cancelled dialog never reaches.
    const std::string csv = TempPath("register.csv");
    c.cmbtofile.list.selected = 4;
    int wrapped = 0;
    const auto whileRunning = [&](const std::function<void()>& run) {
        ++wrapped;
        run();
    };
    c.FileButton([&] { return std::optional<std::string>(csv); }, whileRunning);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(wrapped, 1);
    c.FileButton([] { return std::nullopt; }, whileRunning);
    EXPECT_EQ(wrapped, 1);
    std::ifstream in(csv, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SD0001"), std::string::npos);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    std::filesystem::remove(csv);

    // A cancelled dialog runs no step; a type that cannot be written is
    // refused before the dialog, with the engine's message.
    c.FileButton([] { return std::nullopt; });
    EXPECT_EQ(runs, 2);
    for (const int refused : {7, 14, 16, 18, 24}) {
        c.cmbtofile.list.selected = refused;
        prompt.Clear();
        bool dialog = false;
        c.FileButton([&] {
            dialog = true;
            return std::optional<std::string>(csv);
        });
        EXPECT_FALSE(dialog) << refused;
        EXPECT_EQ(prompt.LastMessage(), ReportRequest::UnavailableTypeMessage(refused));
        EXPECT_NE(prompt.LastMessage().find("is not available"), std::string::npos);
        EXPECT_EQ(runs, 2);
        EXPECT_FALSE(std::filesystem::exists(csv));
    }

    // "Viewer": the file and printer buttons do nothing.
    c.cmbRptViewFormat.list.selected = 1;
    bool asked = false;
    runs = 0;
    c.FileButton([&] {
        asked = true;
        return std::optional<std::string>(csv);
    });
    c.PrinterButton();
    EXPECT_FALSE(asked);
    EXPECT_EQ(runs, 0);

    // A step that fails after a good run shows its error and prints nothing.
    c.cmbRptViewFormat.list.selected = 0;
    steps.Register(101, {"Sales Book - Report", nullptr, [](ReportCriteria&) -> bool {
                             throw Error(3021, "DAO.Field", "No current record.");
                         }});
    output.titles.clear();
    prompt.Clear();
    c.WindowButton();
    EXPECT_EQ(prompt.LastMessage(), "No current record.");
    EXPECT_TRUE(output.titles.empty());
    // Nor does a later output of the same screen find the old report ready.
    EXPECT_TRUE(c.OutputControlReport(1).ok);
    EXPECT_FALSE(c.LastOutputRan());
    EXPECT_TRUE(output.titles.empty());
}

// Record, DIF, character separated and RTF from the file button: the dialog
// offers the type's own files, a name chosen without an extension gets the
// type's, and the character separated export asks for its two characters.
TEST_P(ReportCriteriaTest, FileButtonWritesRecordDifCharacterSeparatedAndRtf) {
    MakeInvoice("1", "SD0001", 100);
    MakeInvoice("2", "SD0002", -12.5);
    steps.Register(101, RegisterStep("Sales Book - Report"));
    ReportCriteria c(g, steps);
    c.MainReportId = "RM006";
    c.Load();
    ASSERT_EQ(c.mReportNo, 101);
    const std::string stem = TempPath("register");
    const struct {
        int type;
        const char* extension;
        const char* filter;
        std::vector<std::string> answers;  // to the separator and quote questions
        std::vector<std::string> holds;
    } cases[] = {
        {0, ".REC", "Record (*.REC)", {},
         {"1                   01/10/2007                   100.00\n", "2                   01/10/2007"
                                                                     "                   -12.50\n"}},
        {3, ".DIF", "DIF (*.DIF)", {}, {"TABLE\r\n0,1\r\n", "1,0\r\n\"1\"\r\n1,0\r\n\"01/10/2007\"\r\n0,100\r\nV\r\n",
                                        "0,-12.5\r\nV\r\n", "-1,0\r\nEOD\r\n"}},
        {5, ".TXT", "Character separated (*.TXT *.CSV)", {";", "'"}, {"1;01/10/2007;100.00\r\n", "2;01/10/2007;-12.50\r\n"}},
        {15, ".RTF", "RTF (*.RTF)", {}, {"{\\rtf1\\ansi", "\\b SD0001", "100.00\\par\n"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        c.cmbtofile.list.selected = k.type;
        EXPECT_NE(c.OutputFileRequest().filter.find(k.filter), std::string::npos) << c.OutputFileRequest().filter;
        EXPECT_EQ(c.OutputFileRequest().title, "Select Output File Name");
        prompt.Clear();
        for (const std::string& a : k.answers) prompt.QueueInput(a);
        c.FileButton([&] { return std::optional<std::string>(stem); });
        const std::string file = stem + k.extension;
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& part : k.holds) EXPECT_NE(text.find(part), std::string::npos) << part << " not in\n" << text;
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Input), k.answers.size());
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
        std::filesystem::remove(file);
    }

    // A name with an extension keeps it; the questions show the defaults.
    c.cmbtofile.list.selected = 5;
    prompt.Clear();
    prompt.QueueInput("|");
    prompt.QueueInput("\"");
    c.FileButton([&] { return std::optional<std::string>(stem + ".csv"); });
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Input), 2u);
    EXPECT_EQ(prompt.Entries()[0].text, kSeparatorQuestion);
    EXPECT_EQ(prompt.Entries()[1].text, kQuoteQuestion);
    EXPECT_TRUE(std::filesystem::exists(stem + ".csv"));
    std::filesystem::remove(stem + ".csv");

    // A cancelled question writes nothing and says nothing; a quote equal to
    // the separator is refused with the engine's message.
    for (int cancelAt : {0, 1}) {
        prompt.Clear();
        if (cancelAt == 1) prompt.QueueInput(";");
        prompt.QueueInputCancel();
        c.FileButton([&] { return std::optional<std::string>(stem); });
        EXPECT_FALSE(std::filesystem::exists(stem + ".TXT"));
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u);
    }
    prompt.Clear();
    prompt.QueueInput(";");
    prompt.QueueInput(";");
    c.FileButton([&] { return std::optional<std::string>(stem); });
    EXPECT_EQ(prompt.LastMessage(), "The separator and the quote must each be one character, and differ.");
    EXPECT_FALSE(std::filesystem::exists(stem + ".TXT"));
}

TEST_P(ReportCriteriaTest, ViewerFaceBuildsTheReportWithItsGroupTree) {
    MakeInvoice("1", "SD0001", 100);
    MakeInvoice("2", "SD0002", 50);
    MakeInvoice("3", "SD0001", 25);
    steps.Register(1001, RegisterStep("Class-wise Sales Turnover - Report"));
    steps.Register(109, RegisterStep("Balance Sheet - Report"));
    RecordingOutput output;
    ScopedOutput scoped(output);
    ReportCriteria c(g, steps);
    c.MainReportId = "RM101";
    c.Load();
    c.cmbRptViewFormat.list.selected = 1;
    c.WindowButton();
    ASSERT_TRUE(c.viewerDocument.has_value());
    ASSERT_EQ(c.viewerDocument->groups.size(), 2u);
    EXPECT_EQ(c.viewerDocument->groups[0].value, "SD0001");
    EXPECT_EQ(c.viewerDocument->groups[1].value, "SD0002");
    EXPECT_TRUE(output.titles.empty());  // the control did not run

    // A long report reaches the viewer with its first page laid out and the
    // rest still to come; laid out to the end it is what Build gives.
    for (int n = 4; n <= 300; ++n) MakeInvoice(std::to_string(n).c_str(), n % 2 ? "SD0001" : "SD0002", n);
    std::shared_ptr<ReportLayout> handed;
    c.viewerSink = [&handed](const ReportRequest&, std::shared_ptr<ReportLayout> layout, const std::string&, bool) {
        handed = std::move(layout);
    };
    c.WindowButton();
    ASSERT_NE(handed, nullptr);
    EXPECT_GE(handed->PagesReady(), 1);
    EXPECT_FALSE(handed->Finished());
    handed->LayOutPages(1000);
    ASSERT_TRUE(handed->Finished());
    c.viewerSink = nullptr;
    c.WindowButton();
    ASSERT_TRUE(c.viewerDocument.has_value());
    EXPECT_GT(c.viewerDocument->pages.size(), 2u);
    EXPECT_EQ(BandLines(handed->Document()), BandLines(*c.viewerDocument));

    // The balance sheet shows its group tree through the control only.
    EXPECT_TRUE(ShowsGroupTreeInControl(109));
    EXPECT_FALSE(ShowsGroupTreeInViewer(109));
    EXPECT_TRUE(ShowsGroupTreeInViewer(1001));
    EXPECT_EQ(OutputTitle("Sales Book Cancelled Invoice - Reports"), "Sales Book Cancelled Invoice ");
}

// The formulas report steps write keep the old engine's forms: a bare date
// reached through a formula field takes in the whole day, and a Boolean
// field compared with -1 or 0 reads them as True and False.
TEST_P(ReportCriteriaTest, SelectionsKeepTheirFormulaForms) {
    MakeInvoice("1", "SD0001", 100, 18);
    MakeInvoice("2", "SD0002", 50);
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"STFormAttached\" = ? WHERE \"InvoiceNo\" = '1'", {Value(true)});
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"STFormAttached\" = ? WHERE \"InvoiceNo\" = '2'", {Value(false)});
    struct Case {
        const char* selection;
        const char* found;
    } cases[] = {
        {"{InvoiceHeader.InvoiceDate} <= {@ToDate} and {InvoiceHeader.InvoiceDate} >= {@ToDate}", "12"},
        {"{InvoiceHeader.InvoiceDate} <= Date(2007,10,01) and {InvoiceHeader.STFormAttached} = -1", "1"},
        {"{InvoiceHeader.STFormAttached} = 0", "2"},
    };
    for (const Case& k : cases) {
        std::string selection = k.selection;
        steps.Register(101, {"Sales Book - Report", nullptr, [selection](ReportCriteria& c) {
                                 c.rptGeneral.SetReportFileName("InvoiceRegister.rpt");
                                 c.rptGeneral.SetFormula(1, "ToDate=Date(2007,10,01)");
                                 c.rptGeneral.SetSelectionFormula(selection);
                                 c.BindControl(1);
                                 return true;
                             }});
        ReportCriteria c(g, steps);
        c.MainReportId = "RM006";
        c.Load();
        c.RunSelectedReport();
        const std::string csv = TempPath("selection.csv");
        c.SetOutputFile(csv, ExportFormat::Csv);
        const ReportOutcome outcome = c.OutputControlReport(2);
        ASSERT_TRUE(outcome.ok) << k.selection << ": " << outcome.message;
        std::ifstream in(csv, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string found;
        for (const char* no : {"1", "2"})
            if (text.find(std::string("SD000") + no) != std::string::npos) found += no;
        EXPECT_EQ(found, k.found) << k.selection;
        std::filesystem::remove(csv);
    }
}

TEST_P(ReportCriteriaTest, CompanyHeaderFormulas) {
    Exec(*Company(), "UPDATE \"Par\" SET \"name\" = ?, \"address1\" = ?, \"address2\" = NULL, \"pan\" = ?",
         {Value("O'Brien Traders"), Value("12 MG Road"), Value("AAAPB1234C")});
    ReportCriteria c(g, steps);
    c.mReportNo = 210;
    c.ReadParameters();
    EXPECT_EQ(c.rptGeneral.Formulas().at(6), "Company='O''Brien Traders'");
    EXPECT_EQ(c.rptGeneral.Formulas().at(7), "CompanyAddress='12 MG Road '");
    EXPECT_EQ(c.rptGeneral.Formulas().size(), 5u);

    c.rptGeneral.Reset();
    c.mReportNo = 238;
    c.ReadParameters();
    std::vector<int> used;
    for (const auto& [slot, text] : c.rptGeneral.Formulas()) used.push_back(slot);
    EXPECT_EQ(used, (std::vector<int>{5, 6}));

    ReportRequest object;
    c.mReportNo = 122;
    c.ReadParametersVwr(object);
    EXPECT_EQ(object.FormulaFields().at("Company"), "'O''Brien Traders'");
    EXPECT_EQ(object.FormulaFields().at("RangeAddr"), "', '");

    c.rptGeneral.Reset();
    c.mReportNo = 101;
    c.ReadParameters();
    EXPECT_TRUE(c.rptGeneral.Formulas().empty());

    Exec(*Company(), "DELETE FROM \"Par\"");
    c.mReportNo = 210;
    EXPECT_EQ(RaisedNumber([&] { c.ReadParameters(); }), 3021);
}

TEST_P(ReportCriteriaTest, DateTextsOfTheCriteria) {
    ReportCriteria c(g, steps);
    std::string from, to;
    c.ChooseDateOption(0);
    c.GetDateRange(from, to);
    EXPECT_EQ(from + " " + to, "2007,04,01 2008,03,31");
    c.ChooseDateOption(1);
    c.txtForDate.value = D(2007, 12, 5);
    c.GetDateRange(from, to);
    EXPECT_EQ(from + " " + to, "2007,12,05 2007,12,05");

    c.ChooseDateOption(4);
    c.txtForMonth.value = D(2008, 2, 17);
    c.GetMonthRange(from, to);
    EXPECT_EQ(from + " " + to, "2008,02,01 2008,02,29");
    c.optDate[4] = false;  // no option of the frame: a month range
    c.txtFromMonth.value = D(2007, 11, 1);
    c.txtToMonth.value = D(2008, 1, 1);
    c.GetMonthRange(from, to);
    EXPECT_EQ(from + " " + to, "2007,11,01 2008,01,31");
    c.ChooseDateOption(3);
    c.GetMonthRange(from, to);
    EXPECT_EQ(from + " " + to, "2007,04,01 2008,03,31");

    // The default dates: the working day (the year's last once it has passed).
    c.SetToday(D(2009, 6, 1));
    c.ResetCriteriaDates();
    EXPECT_EQ(*c.txtToDate.value, D(2008, 3, 31));
    EXPECT_EQ(*c.txtForMonth.value, D(2008, 3, 1));
    EXPECT_EQ(*c.txtFromMonth.value, D(2007, 4, 1));
    c.FindUptoDate(to);
    EXPECT_EQ(to, "2008,03,31");
}

// Each report opens on dates of the open year (2007-08) whatever the
// machine's day: on the day itself inside the year, on the year's last day
// (its last month for a monthly report) when the day lies before or after
// it, and a monthly report opens on the month before the day but never on
// one before the year. The headings of the books as they stand name that
// day, never the clock's time.
TEST_P(ReportCriteriaTest, EachReportsDefaultDateLiesInsideTheOpenYear) {
    const ReportSteps& program = ReportSteps::Program();
    const struct {
        int report;
        const char* what;
    } reports[] = {{101, "a period"},   {127, "bills receivable"}, {269, "the ageing"},
                   {270, "the old ageing"}, {205, "the RG23D register"}, {207, "the statement of revenue"}};
    const struct {
        Date today, day, month;
    } days[] = {{D(2026, 12, 31), D(2008, 3, 31), D(2008, 3, 1)},
                {D(2006, 1, 15), D(2008, 3, 31), D(2008, 3, 1)},
                {D(2007, 11, 20), D(2007, 11, 20), D(2007, 10, 1)},
                {D(2007, 4, 10), D(2007, 4, 10), D(2007, 4, 1)}};
    for (const auto& r : reports) {
        for (const auto& d : days) {
            SCOPED_TRACE(std::string(r.what) + " on " + FormatDate(d.today, "dd/MM/yyyy"));
            ReportCriteria c(g, program);
            c.SetToday(d.today);
            c.SetClock(d.today);
            c.MainReportId = "RM001";
            c.mReportNo = r.report;
            c.ResetCriteriaDates();
            c.SetCriteriaVisible(false);
            const ReportStep* step = program.Find(r.report);
            ASSERT_NE(step, nullptr);
            step->setUp(c);
            for (const CritDate* date : {&c.txtToDate, &c.txtForDate, &c.txtUptoDate}) {
                ASSERT_TRUE(date->value.has_value());
                EXPECT_EQ(*date->value, d.day);
            }
            if (r.report == 205 || r.report == 207) {
                EXPECT_EQ(*c.txtForMonth.value, d.month);
                EXPECT_EQ(*c.txtToMonth.value, d.month);
            }
            EXPECT_EQ(AsOnText(c), "As on " + FormatDate(d.day, "dd/MM/yyyy"));
        }
    }
}

TEST_P(ReportCriteriaTest, OpeningBalanceIsDebitPositive) {
    MakeLedgerAccount("CA0001", 1000, true);
    MakeLedgerAccount("CA0002", 1000, false);
    Insert(*Company(), "Transaction",
           {{"Accountno", "CA0002"}, {"Date", SqlDate::Ymd(2007, 5, 1)}, {"Crdr", true}, {"Amount", 300.0},
            {"Year", 708}, {"Voucherno", "1"}, {"Type", "J"}, {"Entryno", 1}});
    ReportCriteria c(g, steps);
    EXPECT_EQ(c.GetOpeningBalance("CA0001", ""), -1000);
    EXPECT_EQ(c.GetOpeningBalance("CA0001", "2007,06,01"), -1000);
    EXPECT_EQ(c.GetOpeningBalance("CA0002", ""), 1000);
    EXPECT_EQ(c.GetOpeningBalance("CA0002", "2007,06,01"), 700);
    EXPECT_EQ(c.GetOpeningBalance("CA0002", "2007,05,01"), 1000);  // that day's postings belong to the period
    for (const char* date : {"", "2007,06,01"})
        EXPECT_EQ(RaisedNumber([&] { c.GetOpeningBalance("CA9999", date); }), 3021) << date;
}

TEST_P(ReportCriteriaTest, ListFillers) {
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 7}});
    Insert(*Company(), "ExciseMaster", {{"ExciseId", 8}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 15}, {"TreeID", "02"}, {"Description", "B"}, {"ExciseID", 7}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 12}, {"TreeID", "01"}, {"Description", "A"}, {"ExciseID", 7}});
    ReportCriteria c(g, steps);
    EXPECT_EQ(c.GetTariffClassList(7), "12, 15");
    EXPECT_EQ(c.GetTariffClassList(8), "");

    c.FillLoanSubCategories();
    ASSERT_EQ(c.cmbTaxCode.list.entries.size(), 1u);
    EXPECT_EQ(c.cmbTaxCode.list.selected, -1);
    Insert(*Company(), "CategoryMaster",
           {{"Categorycode", "LN"}, {"Subcategorycode", "SL"}, {"Subcategoryname", "Secured"}, {"Crdr", 0},
            {"Accounttype", 1}, {"CategoryOrder", "01"}, {"SubCategoryOrder", "01"}});
    c.FillLoanSubCategories();
    ASSERT_EQ(c.cmbTaxCode.list.entries.size(), 2u);
    EXPECT_EQ(c.cmbTaxCode.list.entries[1].text, "SL : Secured");
    EXPECT_EQ(c.cmbTaxCode.list.selected, 0);

    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "V4"}, {"SalesTax", "VAT4"}, {"Rate", 4.0}, {"CST", 1}});
    c.FillSalesTaxCodes();
    EXPECT_EQ(c.cmbTaxCode.list.entries.back().text, "4% VAT4");
}

TEST_P(ReportCriteriaTest, CriteriaHandlers) {
    ReportCriteria c(g, steps);
    // The amount box keeps the leading number, two decimals.
    for (auto [typed, shown] : {std::pair{"12.5", "12.50"}, {"1,000", "1.00"}, {"-3", "-3.00"}, {"", "0.00"}}) {
        c.txtAmount.text = typed;
        c.AmountLostFocus();
        EXPECT_EQ(c.txtAmount.text, shown) << typed;
    }

    // The pay-in slip lists the clearing numbers of the day chosen.
    for (int n : {3, 5})
        Insert(*Company(), "CashHeader",
               {{"VoucherNo", std::to_string(n)}, {"Year", 708}, {"VoucherDate", SqlDate::YmdHms(2007, 7, 2, 11, 0, 0)},
                {"ClearingNo", n}});
    c.mReportNo = 125;
    c.txtForDate.value = D(2007, 7, 2);
    c.ForDateChanged();
    ASSERT_EQ(c.cmbTaxCode.list.entries.size(), 2u);
    EXPECT_EQ(c.cmbTaxCode.Text(), "5");
    c.txtForDate.value = D(2007, 7, 3);
    c.ForDateChanged();
    EXPECT_TRUE(c.cmbTaxCode.list.entries.empty());

    // Bills older than six months, from 31 August 2008: past the year, so
    // counted back from its last day.
    c.SetToday(D(2008, 8, 31));
    c.mReportNo = 127;
    c.Choose(c.cmbCrDaysPeriod, 0);
    c.Choose(c.cmbUptoDateRange, 1);
    EXPECT_EQ(*c.txtUptoDate.value, D(2007, 9, 30));
    EXPECT_FALSE(c.txtUptoDate.enabled);
    c.txtCrDaysPeriod.text = "10";
    c.Choose(c.cmbCrDaysPeriod, 1);
    EXPECT_EQ(*c.txtUptoDate.value, D(2008, 3, 21));
    // Leaving the period recomputes for the whole family.
    c.mReportNo = 269;
    c.txtCrDaysPeriod.text = "15";
    c.CrDaysPeriodLostFocus();
    EXPECT_EQ(*c.txtUptoDate.value, D(2008, 3, 16));
    // A period that is no number is not read as 0 (today): the date stays
    // and the run refuses it.
    c.txtCrDaysPeriod.text = "days";
    c.CrDaysPeriodLostFocus();
    EXPECT_EQ(*c.txtUptoDate.value, D(2008, 3, 16));
    c.Choose(c.cmbUptoDateRange, 0);
    EXPECT_TRUE(c.txtUptoDate.enabled);
    EXPECT_FALSE(c.txtCrDaysPeriod.enabled);

    // The subject of the code box.
    c.mReportNo = 283;
    c.cmbDateCriteria.list.entries = {{"Consignor", 0}, {"Godown", 0}, {"Item", 0}};
    c.txtaccount.text = "X";
    c.Choose(c.cmbDateCriteria, 0);
    EXPECT_EQ(c.lblAccount.text + "/" + c.mCodeCaption, "Account/Consignor");
    EXPECT_EQ(c.txtaccount.text, "");
    c.mReportNo = 284;
    c.Choose(c.cmbDateCriteria, 0);
    EXPECT_EQ(c.mCodeCaption, "Consignee");
    c.Choose(c.cmbDateCriteria, 2);
    EXPECT_EQ(c.lblAccount.text + "/" + c.mCodeCaption, "Item/Item");
    c.mReportNo = 280;
    c.Choose(c.cmbOpt2, 1);
    EXPECT_EQ(c.lblAccount.text + "/" + c.mCodeCaption, "Sales Man/Sales Man");

    // Wildcard mode of the item filter.
    c.mReportNo = 215;
    c.cmbTaxCode.list.entries = {{"Full Code", 0}, {"Wildcard", 0}};
    c.Choose(c.cmbTaxCode, 1);
    EXPECT_FALSE(c.panaccount.visible);
    EXPECT_TRUE(c.txtTitle.visible);
    EXPECT_EQ(c.lblTitle.text, "Item Code with Wildcard");
}

TEST_P(ReportCriteriaTest, PendingInvoiceViewIsRemembered) {
    ScopedHome home;
    ReportCriteria c(g, steps);
    c.mReportNo = 203;
    c.cmbTaxCode.list.entries = {{"Item code-wise", 0}, {"Item name-wise", 0}};
    c.Choose(c.cmbTaxCode, 1);
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, PendingViewKey(203));
    EXPECT_EQ(RegModule::ReadRegistryString(key, "View"), "1");
    RegModule::CloseRegistryKey(key);
}

DA_ON_BOTH_ENGINES(ReportCriteriaTest);

}  // namespace
}  // namespace veltrano::test
