// The fixture of the report criteria screen's tests: the session of the
// global routines' tests (a fresh company on each engine, year 2007-08) with
// the system database holding the delivered report menu, a report folder of
// test definitions, the screen's own step table (so test steps never reach
// the program's), a scripted lookup and a few rows to report on. A registry
// of its own (VELTRANO_HOME points at a fresh folder) keeps what set-up
// steps remember, such as the pending invoice lists' item display, off the
// machine's.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/core/ZRGBL.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/shell/ExtLookup.h"
#include "platform/report/QtReportOutput.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {

// The report definitions the program ships.
inline const std::string kShipped = std::string(VELTRANO_REPORTS_DIR) + "/";

// A report folder of its own holding the shipped definitions and the test
// stand-ins side by side, removed when the object goes: stationery names a
// bare file of the one report folder, so stand-in layouts must sit there.
class ShippedWithStandIns {
public:
    ShippedWithStandIns() {
        char pattern[] = "/tmp/veltrano-reports-XXXXXX";
        EXPECT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        for (const char* from : {VELTRANO_REPORTS_DIR, VELTRANO_TEST_REPORTS_DIR})
            for (const auto& entry : std::filesystem::directory_iterator(from))
                std::filesystem::copy_file(entry.path(), folder_ / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
    ~ShippedWithStandIns() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ShippedWithStandIns(const ShippedWithStandIns&) = delete;
    ShippedWithStandIns& operator=(const ShippedWithStandIns&) = delete;

    // The folder, ending in "/" as gReportPath does.
    std::string Path() const { return folder_.string() + "/"; }

private:
    std::filesystem::path folder_;
};

// The text of each printed band: its items joined by " | ".
inline std::vector<std::string> BandLines(const ReportDocument& doc) {
    std::vector<std::string> out;
    for (const ReportBand& band : doc.bands) {
        std::string line;
        for (const PlacedItem& item : band.items) {
            if (item.line || item.text.empty()) continue;
            if (!line.empty()) line += " | ";
            line += item.text;
        }
        out.push_back(line);
    }
    return out;
}

// True when one band prints `text` (a run of its items).
inline bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

class ReportsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g.gSystemDb = System()->Connection();
        g.gReportPath = std::string(VELTRANO_TEST_REPORTS_DIR) + "/";
    }

    // A step that prints the invoice register through the face the screen
    // chose, titled by the "title" formula.
    static ReportStep RegisterStep(std::string caption, int* runs = nullptr) {
        return {std::move(caption), [](ReportCriteria& c) { c.fradate.visible = true; },
                [runs](ReportCriteria& c) {
                    if (runs) ++*runs;
                    if (!c.UsesControl()) {
                        ReportRequest object = c.OpenReportObject("InvoiceRegister.rpt");
                        object.SetFormulaField("title", "'Register'");
                        c.ShowInViewer(object);
                        return false;
                    }
                    c.rptGeneral.SetReportFileName("InvoiceRegister.rpt");
                    c.rptGeneral.SetFormula(0, "title='Register'");
                    c.BindControl(1);
                    return true;
                }};
    }

    void MakeInvoice(const char* no, const char* party, double total, int hour = 0) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 708}, {"SInvID", std::string("S") + no}, {"InvoiceType", "43"}, {"PartyCode", party},
                {"InvoiceDate", hour ? SqlDate::YmdHms(2007, 10, 1, hour, 0, 0) : SqlDate::Ymd(2007, 10, 1)}, {"Total", total}});
    }

    void MakeLedgerAccount(const char* code, double opening, bool credit, bool closed = false,
                           const char* cat = "CB", const char* sub = "CA") {
        Insert(*Company(), "AccountMaster",
               {{"Categorycode", cat}, {"Subcategorycode", sub}, {"Accountcode", code}, {"Accounttitle", code},
                {"Openingbal", opening}, {"Obcrdr", credit}, {"Closed", closed}});
    }

    // A lookup that "chooses" the row `pick` (its first texts) or nothing.
    ReportCriteria::LookupPicker Picker(std::array<std::string, 2> pick, ExtLookupRequest* seen = nullptr) {
        return [this, pick, seen](const ExtLookupRequest& request) {
            if (seen) *seen = request;
            g.gExtLookupResult[0] = pick[0];
            g.gExtLookupResult[1] = pick[1];
        };
    }

    ReportSteps steps;

private:
    ScopedHome home_;
};

// The program's own report steps run over the shipped definitions through the
// real output, on either face: each run writes a PDF and hands back the lines
// the document printed.
class ShippedReportsTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        g.gReportPath = kShipped;
        previous_ = InstallReportOutput(&QtReportOutput::Instance());
    }
    void TearDown() override {
        InstallReportOutput(previous_);
        ReportsTest::TearDown();
    }

    std::unique_ptr<ReportCriteria> Screen(int r, bool control) {
        auto c = std::make_unique<ReportCriteria>(g, steps);
        c->cmbRptViewFormat.list.entries = {{"Control", 0}, {"Viewer", 0}};
        c->cmbRptViewFormat.list.selected = control ? 0 : 1;
        c->mReportNo = r;
        c->caption = steps.Find(r)->caption;
        c->ResetCriteriaDates();
        c->SetCriteriaVisible(false);
        steps.Find(r)->setUp(*c);
        return c;
    }

    // Runs to a PDF on the screen's face; the printed document's lines (its
    // text stays in pdfText_). Fails the case when nothing was printed.
    std::vector<std::string> Run(ReportCriteria& c) {
        const std::string pdf =
            (std::filesystem::temp_directory_path() / ("report-" + std::to_string(::getpid()) + ".pdf")).string();
        std::filesystem::remove(pdf);
        c.viewerDocument.reset();
        c.RunSelectedReport();
        std::vector<std::string> lines;
        if (c.UsesControl()) {
            c.SetOutputFile(pdf, ExportFormat::Pdf);
            const ReportOutcome outcome = c.OutputControlReport(2);
            EXPECT_TRUE(outcome.ok) << outcome.message;
            EXPECT_TRUE(c.LastOutputRan());
            lines = BandLines(c.rptGeneral.Document());
        } else {
            EXPECT_TRUE(c.viewerDocument.has_value()) << (prompt.Entries().empty() ? "" : prompt.Entries().back().text);
            if (!c.viewerDocument) return {};
            QtReportOutput::Instance().WritePdf(*c.viewerDocument, pdf);
            lines = BandLines(*c.viewerDocument);
        }
        pdfText_ = PdfText(pdf);
        EXPECT_NE(pdfText_.find(OutputTitle(c.caption).substr(0, 4)), std::string::npos) << c.caption;
        std::filesystem::remove(pdf);
        return lines;
    }

    static std::vector<std::string> WithoutPrintTime(std::vector<std::string> lines) {
        static const std::regex stamp(R"(\d\d/\d\d/\d{4} \d\d:\d\d)");
        for (std::string& line : lines) line = std::regex_replace(line, stamp, "<printed>");
        return lines;
    }

    // The lines of report `r` run on both faces, which must agree.
    template <typename Prepare>
    std::vector<std::string> RunBothFaces(int r, Prepare prepare) {
        auto control = Screen(r, true);
        prepare(*control);
        std::vector<std::string> a = Run(*control);
        auto viewer = Screen(r, false);
        prepare(*viewer);
        std::vector<std::string> b = Run(*viewer);
        // The two runs may straddle a minute, and the heading prints the time.
        EXPECT_EQ(WithoutPrintTime(a), WithoutPrintTime(b)) << "report " << r << " differs between Control and Viewer";
        return a;
    }

    void Party(const char* code, const char* name, const char* type) {
        Insert(*Company(), "PartyMaster", {{"PartyCode", code}, {"PartyName", name}, {"PartyType", type}});
    }

    std::string pdfText_;

private:
    ReportOutput* previous_ = nullptr;
};

}  // namespace veltrano::test
