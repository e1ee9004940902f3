/*
 * Loads, adds, modifies and deletes products, formats the number boxes of the product screen and
 * prepares the product list report. LoadProduct hands out the change counter along with the
 * record, and ModifyProduct and DeleteProduct need that same counter back to step it before they
 * touch the row. Each write runs in one transaction and makes its event log entry after the row
 * has changed and before the commit. Where a write ends with a message, the rollback comes first,
 * so no lock is held while the box waits for the user.
 */
#include "app/items/ProductRules.h"

#include <utility>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "data/items/ItemUsage.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

std::vector<ColumnValue> ProductKey(std::string_view code) { return {{"ItemCode", Value(std::string(code))}}; }

// What the box holds when it holds a number and nothing else; any other text
// (also one only starting with a number, "5x00") is none, never its leading
// digits.
double TypedNumber(std::string_view text) { return PlainNumber(text).value_or(0); }

}  // namespace

std::optional<StoredProduct> LoadProduct(const ZRGBL& g, std::string_view code) {
    StoredProduct p;
    p.item.ItemCode = std::string(code);
    if (!ReadRecord(CompanyHolder(g).get(), p.item)) return std::nullopt;
    p.changeCount = ReadChangeCount(CompanyDbOf(g), daItem::kTable, ProductKey(code)).value_or(0);
    return p;
}

std::string AddProduct(const ZRGBL& g, const ItemNumberSettings& numbering, daItem item) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    try {
        // With automatic numbering a typed code is ignored and a new one drawn inside this
        // transaction; otherwise " ab1 " is stored as "AB1".
        item.ItemCode = numbering.autoNumbering ? NextProductCode(db, numbering, item.ICNo)
                                                : ToUpperAscii(TrimBlanks(item.ItemCode));
        if (item.ItemCode.empty()) {
            guard.Rollback();
            ShowMessage(kProductBlankKeyText, Icon::Exclamation);
            return {};
        }
        InsertRow(CompanyHolder(g).get(), item);
        ZRTRANS::WriteEventLog(g, kProductMasterProgramId, item.ItemCode, "0", "A", "", ZRTRANS::kRecordAdded);
        guard.Commit();
    } catch (const Error& e) {
        // Only a taken key becomes a message; other errors go on to the caller. An automatically
        // drawn code can also end here when another workstation was quicker, and calling again
        // draws a fresh one.
        if (!IsDuplicateKey(e)) throw;
        guard.Rollback();
        ShowMessage(kProductDuplicateText, Icon::Exclamation);
        return {};
    }
    return item.ItemCode;
}

// The product is found by item.ItemCode, so a changed code would address another product rather
// than rename this one.
bool ModifyProduct(const ZRGBL& g, const daItem& item, std::int64_t displayedChangeCount) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    // First, so that the row stays locked for the rest of the save.
    if (!StepChangeCount(db, daItem::kTable, ProductKey(item.ItemCode), displayedChangeCount)) {
        guard.Rollback();
        ShowMessage(kProductMissingText, Icon::None);
        return false;
    }
    UpdateRow(CompanyHolder(g).get(), item);
    ZRTRANS::WriteEventLog(g, kProductMasterProgramId, item.ItemCode, "0", "M", "", ZRTRANS::kRecordModified);
    guard.Commit();
    return true;
}

// False has two meanings: a filled `usage` says where the product is used, and no message is shown
// for it here; for a missing product the message is shown and `usage` keeps what the caller
// passed. Pass it empty to tell the two apart.
bool DeleteProduct(const ZRGBL& g, std::string_view code, std::int64_t displayedChangeCount,
                   std::string_view reason, std::string& usage) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    // The step locks the product before the usage check, so a document
    // being saved meanwhile is either seen by the check or waits for the
    // delete and then finds the product gone.
    if (!StepChangeCount(db, daItem::kTable, ProductKey(code), displayedChangeCount)) {
        guard.Rollback();
        ShowMessage(kProductMissingText, Icon::None);
        return false;
    }
    usage = ProductUsage(db, code);
    if (!TrimBlanks(usage).empty()) {
        guard.Rollback();
        return false;
    }
    usage.clear();
    ExecuteOneRow(db, "DELETE FROM \"ItemMaster\" WHERE \"ItemCode\" = ?", {std::string(code)});
    ZRTRANS::WriteEventLog(g, kProductMasterProgramId, code, "0", "D", reason, ZRTRANS::kRecordDeleted);
    guard.Commit();
    return true;
}

std::string DiscountBoxText(std::string_view text) {
    const double d = TypedNumber(text);
    // "150" becomes "100.00" and "7.5" becomes "7.50"; text that is no plain number, such as
    // "5x00", becomes "0.00".
    return d > 100 ? "100.00" : FormatNumber(d, "#0.00");
}

std::string WholeBoxText(std::string_view text) { return FormatNumber(TypedNumber(text), "#0"); }

std::string PriceBoxText(std::string_view text) { return FormatNumber(TypedNumber(text), "#0.000"); }

void PrepareProductListReport(const ZRGBL& g, ReportRequest& report) {
    // Clears what an earlier report left in the request, so it must come before the settings
    // below.
    report.Reset();
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName("Item.rpt");
    report.SetWindowTitle("Item Master");
    report.SetWindowMaximized(true);
    report.SetFormula(0, "Header = " + FormulaString(g.gCompanyNameSpaced));
    BindReportControl(g, 1, report);
    if (g.gCompanyDb) report.BindConnection(*g.gCompanyDb);
}

}  // namespace veltrano
