/*
 * Finds the document behind a voucher number and shows it in its entry screen. ResolveVoucher
 * reads the first matching posting, follows it to a note, purchase or invoice header where the
 * type needs one, and fills a VoucherTarget. OpenVoucherByNumber passes that target to the
 * registry, which supplies the screen instance, and then asks the instance to display it.
 * Factories must be registered before a voucher is opened, otherwise the outcome is NoScreen.
 * Instances are kept between calls under the target's InstanceKey.
 */
#include "data/core/DocumentIds.h"
#include "app/core/DocNoScheme_OpenVoucher.h"

#include "app/core/CompanyDbAccess.h"
#include "common/Prompt.h"
#include "platform/db/Dialect.h"

namespace veltrano::DocNoScheme {

namespace {

// One row says how an invoice type opens. The kind text goes to two places: for StockInward it
// becomes the target's docType, while the invoice type serves as the instance kind; for the other
// screens it is the instance kind itself.
struct InvoiceKind {
    const char* invoiceType;
    VoucherScreen screen;
    const char* kind;
    DisplayCall display;
    bool byStockDocument;  // display the stock document of the first line
};

// Type "24" gives docType "Purchase Invoice cum Challan" and the key "frmStockInward/24", so "24"
// and "25" keep separate instances of one screen.
const InvoiceKind kPurchaseKinds[] = {
    {"21", VoucherScreen::Purchase, "", DisplayCall::DisplayRecord, false},
    {"22", VoucherScreen::PurchaseServices, "22", DisplayCall::DisplayRecord, false},
    {"23", VoucherScreen::PurchaseServices, "23", DisplayCall::DisplayRecord, false},
    {"24", VoucherScreen::StockInward, "Purchase Invoice cum Challan", DisplayCall::DisplayRecordThruQL, true},
    {"25", VoucherScreen::StockInward, "Sales Return [With Value]", DisplayCall::DisplayRecordThruQL, true},
};

// The four despatch types share a screen but differ in kind: "41" opens under "frmStockOutward/34"
// and "42" under "frmStockOutward/32". Type "44" uses the same display call as they do, but with
// the voucher number as its argument.
const InvoiceKind kSalesKinds[] = {
    {"41", VoucherScreen::StockOutward, "34", DisplayCall::DisplayRecordThruQL, true},
    {"42", VoucherScreen::StockOutward, "32", DisplayCall::DisplayRecordThruQL, true},
    {"43", VoucherScreen::StockOutward, "35", DisplayCall::DisplayRecordThruQL, true},
    {"47", VoucherScreen::StockOutward, "38", DisplayCall::DisplayRecordThruQL, true},
    {"44", VoucherScreen::Sales, "44", DisplayCall::DisplayRecordThruQL, false},
    {"45", VoucherScreen::Services, "45", DisplayCall::DisplayRecord, false},
    {"46", VoucherScreen::Services, "46", DisplayCall::DisplayRecord, false},
};

// The header's first row (by line) decides: its invoice type and the stock
// document of its first line.
template <std::size_t N>
VoucherLookup ResolveInvoice(Connection& db, const char* sql, const char* lineColumn, const std::string& number,
                             int year, const InvoiceKind (&kinds)[N], VoucherTarget& target) {
    // The statement passed in must take the number first and the year second. It must also
    // outer-join the lines and order them by entry: a header without lines then still returns a
    // row, with a null line column, and is told apart from a header that does not exist.
    Recordset rs = db.OpenRecordset(sql, {Value(number), Value(year)}, RecordsetType::Snapshot);
    if (rs.Eof()) return VoucherLookup::Missing;
    const std::string type = rs["InvoiceType"].TextOr("");
    for (const auto& k : kinds) {
        if (type != k.invoiceType) continue;
        target.screen = k.screen;
        target.display = k.display;
        target.pauseGridCalculation = k.screen == VoucherScreen::Purchase;
        if (k.screen == VoucherScreen::StockInward) {
            target.docType = k.kind;
            target.kind = k.invoiceType;
        } else {
            target.kind = k.kind;
        }
        if (k.byStockDocument) {
            // A header without lines has no stock document to open.
            if (rs[lineColumn].IsNull()) return VoucherLookup::Missing;
            // This replaces the voucher number that ResolveVoucher put in the argument; rows
            // without byStockDocument keep that number.
            target.argument = std::string(DocumentIdOfChild(rs[lineColumn].AsText()));
        }
        return VoucherLookup::Found;
    }
    // The header exists, but its type is in no row of the table, which also covers an empty type.
    // That is Ignored, not Missing, so the clerk gets no "Record does not exist".
    return VoucherLookup::Ignored;
}

// These names are the first half of InstanceKey. They must stay different from each other, or two
// screens would share one kept instance.
const char* ScreenName(VoucherScreen s) {
    switch (s) {
        case VoucherScreen::CrDrNote: return "CrDrNote";
        case VoucherScreen::CashBank: return "zrcashbank";
        case VoucherScreen::Journal: return "frmJournal";
        case VoucherScreen::Purchase: return "frmPurchase";
        case VoucherScreen::PurchaseServices: return "frmPServices";
        case VoucherScreen::StockInward: return "frmStockInward";
        case VoucherScreen::StockOutward: return "frmStockOutward";
        case VoucherScreen::Sales: return "frmSales";
        case VoucherScreen::Services: return "frmServices";
    }
    return "";
}

}  // namespace

// An inward credit note gives "CrDrNote/CrIn" and a payment gives "zrcashbank/2". Targets with
// equal keys reuse the same open window.
std::string VoucherTarget::InstanceKey() const { return std::string(ScreenName(screen)) + "/" + kind; }

void VoucherOpenerRegistry::Register(VoucherScreen screen, VoucherScreenFactory factory) {
    // Registering a screen again replaces its factory. Instances already made stay in use until
    // they are closed.
    factories_[screen] = std::move(factory);
}

bool VoucherOpenerRegistry::Has(VoucherScreen screen) const { return factories_.count(screen) != 0; }

VoucherScreenInstance* VoucherOpenerRegistry::InstanceFor(const VoucherTarget& target) {
    auto factory = factories_.find(target.screen);
    if (factory == factories_.end()) return nullptr;
    // The lookup creates an empty slot for a new key, so a first use and a closed instance are
    // handled by the same test.
    auto& slot = instances_[target.InstanceKey()];
    // The new instance is made before the closed one is released. The registry owns it; the
    // pointer handed out is valid until the slot is filled again or the registry goes away. A
    // factory that returns null makes this method return null as well.
    if (!slot || !slot->IsOpen()) slot = factory->second(target);
    return slot.get();
}

// Fills the target step by step, so it may be partly set when the answer is Missing or Ignored;
// callers should use it only after Found.
VoucherLookup ResolveVoucher(const ZRGBL& g, std::string_view voucherNo, VoucherTarget& target,
                             std::string_view type) {
    Connection& db = CompanyDbOf(g);
    // The open year's postings alone: the document is looked up in that year.
    std::string select = "SELECT \"Voucherno\", \"Entryno\", \"Type\", \"Crdr\" FROM " +
                         Dialect::QuoteIdentifier(Dialect(db).PostingTable()) +
                         " WHERE \"Voucherno\" = ? AND \"Year\" = ?";
    // Parameters follow the order of the question marks: number, year, then the type if one was
    // given.
    Params params{Value(voucherNo), Value(g.gYearCode)};
    if (!type.empty()) {
        select += " AND \"Type\" = ?";
        params.emplace_back(type);
    }
    // The lowest entry number decides, then the type. If a number has entry 1 under both "P" and
    // "S" and no type was given, "P" wins.
    Recordset postings =
        db.OpenRecordset(select + " ORDER BY \"Entryno\", \"Type\"", params, RecordsetType::Snapshot);
    if (postings.Eof()) return VoucherLookup::Missing;
    const std::string kind = postings["Type"].TextOr("");
    // The later header lookups use the number as the posting stores it, not as it was typed.
    const std::string number = postings["Voucherno"].TextOr("");
    // A reused target is cleared first, so that a note flag or docType of an earlier voucher
    // cannot carry over.
    target = VoucherTarget{};
    target.argument = number;

    if (kind == "C" || kind == "D") {
        Recordset note = db.OpenRecordset(
            R"(SELECT "CrDr", "Inward" FROM "CrDrNoteHdr" WHERE "VoucherNo" = ? AND "Year" = ?)",
            {Value(number), Value(g.gYearCode)}, RecordsetType::Snapshot);
        if (note.Eof()) return VoucherLookup::Missing;
        target.screen = VoucherScreen::CrDrNote;
        target.creditNote = note["CrDr"].BoolOr(false);
        target.inward = note["Inward"].BoolOr(false);
        // The two flags make four instance kinds: CrIn, CrOut, DrIn and DrOut.
        target.kind = std::string(*target.creditNote ? "Cr" : "Dr") + (*target.inward ? "In" : "Out");
        target.display = DisplayCall::DisplayHeader;
        return VoucherLookup::Found;
    }
    if (kind == "B") {
        // The first posting's Crdr decides the direction: true is a payment (2), false or null a
        // receipt (1).
        bool payment = postings["Crdr"].BoolOr(false);
        target.screen = VoucherScreen::CashBank;
        target.txnType = payment ? 2 : 1;
        target.kind = payment ? "2" : "1";
        target.display = DisplayCall::DisplayHeader;
        return VoucherLookup::Found;
    }
    if (kind == "J") {
        target.screen = VoucherScreen::Journal;
        target.display = DisplayCall::DisplayHeader;
        return VoucherLookup::Found;
    }
    if (kind == "P" || kind == "T") {
        return ResolveInvoice(db,
                              R"(SELECT h."InvoiceType", d."StockItemID" FROM "PurchaseHeader" h
                                   LEFT JOIN "PurchaseDetail" d ON d."PNumber" = h."PNumber" AND d."Year" = h."Year"
                                  WHERE h."PNumber" = ? AND h."Year" = ? ORDER BY d."EntryNo")",
                              "StockItemID", number, g.gYearCode, kPurchaseKinds, target);
    }
    if (kind == "S" || kind == "U") {
        return ResolveInvoice(db,
                              R"(SELECT h."InvoiceType", d."StockItemId" FROM "InvoiceHeader" h
                                   LEFT JOIN "InvoiceDetail" d ON d."InvoiceNo" = h."InvoiceNo" AND d."Year" = h."Year"
                                  WHERE h."InvoiceNo" = ? AND h."Year" = ? ORDER BY d."EntryNo")",
                              "StockItemId", number, g.gYearCode, kSalesKinds, target);
    }
    return VoucherLookup::Ignored;
}

// The order is lookup, screen mode, instance, right, display. A missing or ignored voucher returns
// before a screen is made or a global changed.
OpenOutcome OpenVoucherByNumber(ZRGBL& g, VoucherOpenerRegistry& registry, std::string_view voucherNo,
                                std::string_view type) {
    try {
        VoucherTarget target;
        switch (ResolveVoucher(g, voucherNo, target, type)) {
            case VoucherLookup::Missing:
                ShowMessage("Record does not exist", Icon::Information);
                return OpenOutcome::Missing;
            case VoucherLookup::Ignored: return OpenOutcome::Ignored;
            case VoucherLookup::Found: break;
        }
        // The note screen reads its kind when it loads, so the flag is set
        // before the instance is made.
        if (target.creditNote) g.gScreenMode = *target.creditNote ? -1 : 0;
        VoucherScreenInstance* screen = registry.InstanceFor(target);
        if (!screen) return OpenOutcome::NoScreen;
        // The right is asked of the screen instance itself, so the instance must exist by now.
        // After a refusal it stays in the registry without being shown by this call.
        if (g.gSecurityActive && !screen->InquiryEnabled()) {
            // A number typed or picked and then nothing at all reads as a
            // fault of the program: the clerk is told it is his rights.
            ShowMessage("You have no right to open " + std::string(TrimBlanks(voucherNo)) +
                            ": your groups hold no Inquiry right on the screen it was entered on.",
                        Icon::Information);
            return OpenOutcome::NoRight;
        }
        screen->ShowDocument(target);
        return OpenOutcome::Shown;
    } catch (const Error& e) {
        ShowMessage(std::to_string(e.Number()) + " " + FailureText(e), Icon::Exclamation);
    } catch (const std::exception& e) {
        ShowMessage(e.what(), Icon::Exclamation);
    }
    // Reached only after one of the handlers has shown its message.
    return OpenOutcome::Failed;
}

}  // namespace veltrano::DocNoScheme
