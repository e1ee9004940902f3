/*
 * Carries a restored year's balances, then its open bills and advances, into its next year without
 * a screen, by filling a session object by hand and handing it to the two year-end transfers. One
 * connection serves both runs, and the second starts only when the first has succeeded. Success,
 * refusal, a failed run and a caught exception all end in a message for the clerk. The status
 * lines of the balance run are gathered so that what it could not carry reaches that message.
 */
#include "app/yearend/RestoredYearCarry.h"

#include <exception>
#include <memory>
#include <vector>

#include "app/core/CompanyUpgrade.h"
#include "app/core/ZRGBL.h"
#include "app/yearend/ArApTransfer.h"
#include "app/yearend/BalanceTransfer.h"
#include "app/yearend/NewYearRun.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"

namespace veltrano::yearend {

namespace {

// Starts with a blank because it is appended directly to another text.
constexpr const char* kRunThemYourself =
    " Open the restored year as a level 99 user and run 3 A/c Bal Trf and 4 AR/AP Trf in Options > Next Financial "
    "Year.";

// The lines of a run that name an account it could not carry.
std::string Remarks(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        // The rfind at position 0 tests the start of the line alone. Of "A does not exist", "----
        // B" and "Done" the first two are kept, each put on a new line after the message.
        if (line.find(" does not ") != std::string::npos || line.rfind("----", 0) == 0) out += "\r\n" + line;
    }
    return out;
}

}  // namespace

RestoredCarry CarryRestoredYear(const RestoredYear& year) {
    RestoredCarry out;
    ZRGBL g;
    g.gSystemDb = year.system;
    g.gComp2FYId = year.comp2FYId;
    g.gConnectionString = year.connectionString;
    try {
        const DbKind kind = AddressOf(year.connectionString).kind;
        g.gDBType = kind == DbKind::Server ? "SQL" : "ACC";
        auto db = std::make_shared<Connection>(year.connectionString);
        if (!year.serverPassword.empty()) db->SetServerPassword(year.serverPassword);
        db->Open();
        BringCompanyUpToDate(g, *db);
        g.gCompanyDb = db;
        // A year with no next database recorded ends here, before either transfer has started.
        if (g.LoadCompanyParameters() != ParLoad::Loaded || TrimBlanks(g.gNextFYDB).empty()) {
            db->Close();
            out.message = std::string("The restored year's next financial year could not be read.") + kRunThemYourself;
            return out;
        }
        const std::string next = TargetTextOf(g.gNextFYDB);
        TransferRequest request;
        // A file year names its target outright; for a server year the request's target stays
        // empty, and the name serves the messages only.
        request.target = kind == DbKind::File ? next : std::string();
        request.serverPassword = year.serverPassword;
        std::vector<std::string> lines;
        TransferHooks hooks;
        hooks.status = [&lines](const std::string& line) { lines.push_back(line); };

        const TransferOutcome balances = RunBalanceTransfer(g, request, hooks);
        if (!balances.ok) {
            db->Close();
            out.message = "The restored balances were not carried into " + next + ": " + balances.message +
                          kRunThemYourself;
            return out;
        }
        // Taken before the second run, which adds its lines to the same vector, so the remarks
        // speak of the balance run alone.
        const std::string remarks = Remarks(lines);
        const TransferOutcome bills = RunArApTransfer(g, request, hooks);
        // Closed before the outcome is judged, so both branches below leave with the connection
        // closed.
        db->Close();
        if (!bills.ok) {
            // The balances are already carried at this point, so the clerk is sent to run 4 alone,
            // not to both runs as kRunThemYourself would send him.
            out.message = "The restored balances were carried into " + next +
                          ", the open bills and advances were not: " + bills.message +
                          " Open the restored year as a level 99 user and run 4 AR/AP Trf in Options > Next "
                          "Financial Year." + remarks;
            return out;
        }
        out.ok = true;
        out.message = "The restored balances, open bills and advances were carried into " + next + "." + remarks;
    } catch (const Error& e) {
        out.message = "The restored year could not be carried into its next financial year: " + RunFailureText(e) +
                      kRunThemYourself;
    } catch (const std::exception& e) {
        out.message = RunFailureText(e) + kRunThemYourself;
    }
    return out;
}

}  // namespace veltrano::yearend
