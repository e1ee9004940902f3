// The fixture of the report criteria screen's tests: the session of the
// global routines' tests (a fresh company on each engine, year 2007-08) with
// the system database holding the delivered report menu, a report folder of
// test definitions, the screen's own step table (so test steps never reach
// the program's), a scripted lookup and a few rows to report on.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/core/ZRGBL.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/shell/ExtLookup.h"
#include "tests/app/core/CoreFixture.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {

// The report definitions the program ships.
inline const std::string kShipped = std::string(VELTRANO_REPORTS_DIR) + "/";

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
};

}  // namespace veltrano::test
