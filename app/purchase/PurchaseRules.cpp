/*
 * Keeps the state of the purchase voucher screen: it fills the account list, resets to a blank
 * voucher with defaults, reacts when a field is left or a value picked, and shows a stored
 * voucher. The kind given at construction decides which grids, registry names and detail table are
 * used. Load comes first, because ClearVoucherScreen and DisplayRecord select the account from the
 * list it fills. Header and grids are shared by these steps, and `tax_` points into the `taxes_`
 * collection, so it is set anew after each Clear of it.
 */
#include "app/purchase/PurchaseRules.h"

#include <cmath>

#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Records.h"
#include "app/core/ZRTRANS.h"
#include "app/purchase/PurchaseBill.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/RegModule.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "data/purchase/daPurchaseHeader.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridFormula.h"

namespace veltrano {

namespace {

constexpr const char* kPurchaseKey = "SOFTWARE\\VELTRANO\\Purchase";

// A value made of blanks alone comes back empty, which ReadDefaultTaxHead takes as no head
// configured.
std::string RegistryValue(const char* name) {
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, kPurchaseKey);
    std::string value = RegModule::ReadRegistryString(key, name);
    RegModule::CloseRegistryKey(key);
    return std::string(TrimBlanks(value));
}

std::optional<Date> DefaultDate(const ZRGBL& g, bool withTime) {
    return ParseDate(DocNoScheme::GetDefaultDocumentDate(g, withTime), withTime ? kDateTimePattern : kDatePattern);
}

}  // namespace

// `kind` has been moved from by the time the grids are built, so the test reads kind_. This needs
// kind_ declared before grids_, since members are initialised in declaration order. Kind 21 gets
// the goods grids, any other the services ones.
PurchaseRules::PurchaseRules(ZRGBL& g, std::string kind)
    : g_(g), kind_(std::move(kind)), grids_(kind_ == "21"), taxes_(std::make_unique<clsTaxs>(g)) {
    accounts_.dropDownList = true;
}

// Defaulted here, where clsTaxs is a complete type, as deleting it through the unique_ptr
// requires.
PurchaseRules::~PurchaseRules() = default;

std::string PurchaseRules::ProgramId() const {
    // Spelled out, so that the check of the program list finds each id.
    if (kind_ == "21") return "T0021";
    if (kind_ == "22") return "T0022";
    if (kind_ == "23") return "T0023";
    return {};
}

std::string PurchaseRules::Title() const {
    if (kind_ == "21") return "Purchase  Invoice";
    if (kind_ == "23") return "Free Description Purchase Invoice ";
    return "Services Purchase Invoice ";
}

// ---- load and reset --------------------------------------------------------------

void PurchaseRules::Load() {
    FillPurchaseAccounts(g_, accounts_);
    if (Goods()) {
        Recordset rs = CompanyDbOf(g_).Query("SELECT \"PerUOMReqd\" FROM \"Par\"");
        perUomReqd_ = !rs.Eof() && rs.Field(0).BoolOr(false);
        grids_.SetUpLineGrid(perUomReqd_);
    }
    ClearVoucherScreen();
}

// Index and code change together here. An index outside the list, such as -1 for no selection,
// gives an empty code.
void PurchaseRules::AccountChosen(int index) {
    accounts_.selected = index;
    purchaseAccount_ = index >= 0 && index < static_cast<int>(accounts_.entries.size())
                           ? AccountCodeOfEntry(accounts_.entries[static_cast<std::size_t>(index)].text)
                           : std::string();
}

// Takes the first entry with that code; without a match the selection stays as it was.
void PurchaseRules::SelectPurchaseAccount(std::string_view code) {
    for (std::size_t i = 0; i < accounts_.entries.size(); ++i) {
        if (AccountCodeOfEntry(accounts_.entries[i].text) == code) {
            AccountChosen(static_cast<int>(i));
            return;
        }
    }
}

// The account is found again by its code, because it may stand at another index in the refilled
// list.
void PurchaseRules::ReloadAccounts() {
    const std::string chosen = purchaseAccount_;
    FillPurchaseAccounts(g_, accounts_);
    if (!chosen.empty()) SelectPurchaseAccount(chosen);
}

// Header and grids are emptied before the defaults are read, since ReadDefaultTaxHead at the end
// writes the form and the "Sales Tax" row into them. `mode` is left alone.
void PurchaseRules::ClearVoucherScreen() {
    header = PurchaseHeaderFields{};
    pinvId_ = "0";
    grids_.Clear();
    okEnabled_ = true;
    shown_.reset();
    // The document leaves the form before any default is read: a default
    // that cannot be read must not leave a saved document for a second OK.
    header.date = DefaultDate(g_, false);
    // An account chosen earlier survives the reset, so consecutive vouchers stay on it; the
    // registry default serves only when none is selected.
    if (accounts_.selected < 0) SelectPurchaseAccount(RegistryValue(Goods() ? "Purchase Account" : "Purchase Services Account"));
    header.invoiceDate = DefaultDate(g_, false);
    header.receivedOn = DefaultDate(g_, true);
    ReadDefaultTaxHead();
}

void PurchaseRules::ReadDefaultTaxHead() {
    salesTaxId_ = RegistryValue(Goods() ? "SalesTaxID" : "Services SalesTaxID");
    // This drops the head `tax_` points to, so each path below has to assign `tax_` again.
    taxes_->Clear();
    if (salesTaxId_.empty()) {
        // The head last read stays in `tax_`'s place only as far as the
        // collection holds it: a blank voucher starts without a head.
        tax_ = nullptr;
        return;
    }
    taxes_->ReadAll(salesTaxId_, 0);
    // Item counts from 1. An id that is not found leaves the collection empty and the head null;
    // the "Sales Tax" row then keeps its blank state.
    tax_ = taxes_->Count() > 0 ? &taxes_->Item(std::size_t{1}) : nullptr;
    if (tax_) header.stForm = grids_.ShowTaxHead(*tax_, false);
}

// Changes `tax_` and nothing on the screen. DisplayRecord depends on that: showing the head would
// write the master's present rate into the totals grid just filled from the stored voucher.
void PurchaseRules::ReadTaxHead(std::string_view taxId) {
    taxes_->Clear();
    taxes_->ReadAll(taxId, 0);
    tax_ = taxes_->Count() > 0 ? &taxes_->Item(std::size_t{1}) : nullptr;
}

void PurchaseRules::TaxHeadChosen(std::string_view taxId) {
    salesTaxId_ = std::string(taxId);
    ReadTaxHead(taxId);
    if (tax_) header.stForm = grids_.ShowTaxHead(*tax_, true);
}

// ---- header fields -----------------------------------------------------------------

void PurchaseRules::DateLeft() {
    // The number follows the date on a new voucher only; in another mode, leaving the field must
    // not renumber the voucher shown.
    if (mode != FormMode::New || !header.date) return;
    header.voucherNo = ZRTRANS::GetNewVoucherNo(g_, *header.date, "P", true);
    header.invoiceDate = header.date;
}

// Half days round away from zero: 30.5 becomes 31, 30.4 becomes 30. The due date counts from the
// invoice date, so this has to run after that date is set, as InvoiceDateLeft and DisplayRecord
// do.
void PurchaseRules::CreditLeft() {
    const double days = std::round(GridLeadingNumber(header.credit));
    header.credit = FormatNumber(days, "#0");
    header.dueDate = DueDateText(header.invoiceDate, days);
}

void PurchaseRules::InvoiceDateLeft() {
    if (header.invoiceDate) header.invoiceDate = header.invoiceDate->DateOnly();
    CreditLeft();
}

void PurchaseRules::AmtToPayLeft() { header.amtToPay = TidiedAmountToPay(header.amtToPay); }

void PurchaseRules::ShowParty(const std::string& title, const std::string& address, double closing) {
    header.partyName = title + " (" + address + ")";
    header.partyBalance = BalanceWithSide(closing);
}

// An empty code is allowed and clears name and balance. A code that is not found is cleared along
// with them, so the header does not keep it.
bool PurchaseRules::PartyLeft() {
    if (header.party.empty()) {
        header.partyName.clear();
        header.partyBalance.clear();
        return true;
    }
    header.party = ToUpperAscii(header.party);
    const std::optional<BillParty> found = ReadBillParty(g_, header.party, false);
    if (!found) {
        ShowMessage("Party Code Not Valid", Icon::None);
        header.party.clear();
        header.partyName.clear();
        header.partyBalance.clear();
        return false;
    }
    ShowParty(found->title, found->address, found->closing);
    return true;
}

void PurchaseRules::PartyChosen(const std::string& code, const std::string& title, double closing) {
    header.party = code;
    ShowParty(title, GetCustomerAddress(g_, code), closing);
}

// ---- display -------------------------------------------------------------------------

bool PurchaseRules::DisplayRecord(std::string_view voucherNo) {
    // A refusal's focus must not outlive it: a voucher shown after it moves
    // no focus.
    focus_ = PurchaseFocus::None;
    // A blank argument shows the voucher whose number is already in the header.
    if (!TrimBlanks(voucherNo).empty()) header.voucherNo = std::string(voucherNo);
    if (header.voucherNo.empty()) return false;
    Connection& db = CompanyDbOf(g_);
    // The party's account must exist for the voucher to be found. Address and tax head come by
    // left joins, so a voucher without them still shows, with empty texts.
    Recordset rs = db.Query(
        "SELECT h.*, a.\"Accounttitle\" AS accounttitle, a.\"Closingbal\" AS closingbal, m.\"address1\","
        " m.\"address2\", m.\"address3\", m.\"address4\", s.\"SalesTax\" AS salestaxname, s.\"Form\" AS taxform"
        " FROM \"PurchaseHeader\" h INNER JOIN \"AccountMaster\" a ON a.\"Accountcode\" = h.\"PartyCode\""
        " LEFT JOIN \"CustomerMaster\" m ON m.\"accountcode\" = a.\"Accountcode\""
        " LEFT JOIN \"SalesTaxMaster\" s ON s.\"TaxID\" = h.\"SalesTaxId\""
        " WHERE h.\"PNumber\" = ? AND h.\"Year\" = ?",
        {header.voucherNo, g_.gYearCode});
    if (rs.Eof()) {
        ShowMessage("Invoice No. Not Present", Icon::None);
        focus_ = PurchaseFocus::Number;
        return false;
    }
    const std::string type = rs["InvoiceType"].TextOr("");
    // The query does not filter by InvoiceType, so a voucher of another kind is found and the
    // message can name its type instead of calling it not present. The screen is then cleared.
    if (type != kind_) {
        if (Goods() && type == "22") ShowMessage("This invoice is of type: Purchase Services Invoice", Icon::Information);
        if (!Goods() && type == "21") ShowMessage("This invoice is of type: Purchase Invoice", Icon::Information);
        focus_ = PurchaseFocus::Number;
        ClearVoucherScreen();
        return false;
    }
    auto text = [&](const char* f) { return rs[f].TextOr(""); };
    auto number = [&](const char* f) { return rs[f].DoubleOr(0); };
    auto date = [&](const char* f) {
        return rs[f].IsNull() ? std::nullopt : std::optional<Date>(ReadDate(rs[f]));
    };
    header.voucherNo = text("PNumber");
    header.date = date("PNumberDate");
    pinvId_ = text("PInvID");
    SelectPurchaseAccount(text("PurchaseAccount"));
    header.party = text("PartyCode");
    ShowParty(text("accounttitle"),
              text("address1") + ", " + text("address2") + ", " + text("address3") + ", " + text("address4"),
              number("closingbal"));
    header.invoiceNo = text("InvoiceNo");
    header.invoiceDate = date("InvoiceDate");
    // The day and the time of receipt are stored apart: the day in InvRDate, the time as text in
    // InvoiceTime. They are joined and parsed as one; if that fails, for instance on an unreadable
    // time, the day alone is used.
    if (rs["InvRDate"].IsNull()) {
        header.receivedOn.reset();
    } else {
        const std::string day = FormatDate(ReadDate(rs["InvRDate"]), kDatePattern);
        header.receivedOn = ParseDate(day + " " + std::string(TrimBlanks(text("InvoiceTime"))), kDateTimePattern);
        if (!header.receivedOn) header.receivedOn = ParseDate(day, kDatePattern);
    }
    header.credit = NumberText(number("Credit"));
    CreditLeft();
    header.remarks = text("Remarks");
    header.amtToPay = ShownAmountToPay(number("AmtToPay"));
    const double paid = number("AmountPaid");
    header.amtPaid = FormatNumber(paid, "0.00");
    taxAccount_ = text("TaxAccount");
    // Notes which voucher, date and change count were read; ClearVoucherScreen empties it again.
    shown_ = Shown{header.voucherNo, header.date.value_or(Date()), rs["ChangeCount"].IntOr(0)};

    // The voucher shown before may have been a paid one, which switched OK off.
    okEnabled_ = true;
    if (HasPaidMoney(paid) && mode != FormMode::Inquiry) {
        // Compared as text with two decimals, so smaller differences do not count: a total of
        // 1000.004 with 1000 paid is a full payment.
        const bool full = FormatNumber(number("Total"), "0.00") == header.amtPaid;
        ShowMessage(std::string(kCannotChangePaidBill) + "\n" +
                        (full ? "Full Payment against this Invoice is made." : "Part Payment against this Invoice is made."),
                    Icon::Information);
        okEnabled_ = false;
    }

    ShowStoredBillTotals(grids_, rs);
    header.stForm = text("taxform");
    salesTaxId_ = text("SalesTaxId");
    ReadTaxHead(TrimBlanks(salesTaxId_));
    rs.Close();

    GridModel& lines = grids_.Lines();
    lines.SetAutoCalc(false);
    // Going through 0 drops the rows of the voucher shown before; the 1 is the empty entry row.
    lines.SetMaxRows(0);
    lines.SetMaxRows(1);
    if (Goods()) {
        // These are inner joins: a bill line appears only when its stock line, inward record, item
        // and StockItemValue row exist. The four unit rates are shown as stored, not worked out
        // again.
        Recordset rows = db.Query(
            "SELECT d.*, v.\"AfterDiscRate\", v.\"BeforeTaxRate\", v.\"AfterTaxRate\", v.\"NetRate\","
            " i.\"StockId\" AS stockid, i.\"ItemCode\" AS itemcode, i.\"Narration\" AS narration,"
            " w.\"ChallanNo\" AS challanno, m.\"ItemDesc\", m.\"BasicSpecs\", m.\"AddlSpecs\", m.\"UOM\""
            " FROM \"PurchaseDetail\" d INNER JOIN \"StockItem\" i ON i.\"StockItemId\" = d.\"StockItemID\""
            " INNER JOIN \"StockInward\" w ON w.\"StockID\" = i.\"StockId\""
            " INNER JOIN \"ItemMaster\" m ON m.\"ItemCode\" = i.\"ItemCode\""
            " INNER JOIN \"StockItemValue\" v ON v.\"InvItemID\" = d.\"PInvItemID\""
            " WHERE d.\"PNumber\" = ? AND d.\"Year\" = ? ORDER BY d.\"PInvItemID\"",
            {header.voucherNo, g_.gYearCode});
        for (int row = 1; !rows.Eof(); rows.MoveNext(), ++row) {
            // One row more than the lines read keeps the entry row last: after two lines MaxRows
            // is 3 and LastLine 2.
            lines.SetMaxRows(row + 1);
            auto put = [&](int col, const std::string& value) { lines.SetText(col, row, value, GridModel::Notify::No); };
            auto num = [&](const char* f) { return NumberText(rows[f].DoubleOr(0)); };
            put(pcol::kStockId, rows["stockid"].TextOr(""));
            put(pcol::kChallanNo, rows["challanno"].TextOr(""));
            put(pcol::kStockItemId, rows["StockItemID"].TextOr(""));
            put(pcol::kItemCode, rows["itemcode"].TextOr(""));
            put(pcol::kName, rows["ItemDesc"].TextOr(""));
            put(pcol::kNarration, rows["narration"].TextOr(""));
            put(pcol::kBasicSpecs, rows["BasicSpecs"].TextOr(""));
            put(pcol::kAddlSpecs, rows["AddlSpecs"].TextOr(""));
            put(pcol::kQty, num("Quantity"));
            put(pcol::kPer, num("PerUnitOfMeasure"));
            put(pcol::kUnit, rows["UOM"].TextOr(""));
            put(pcol::kRate, num("Rate"));
            put(pcol::kDisc, num("DiscPercent"));
            put(pcol::kAfterDiscRate, num("AfterDiscRate"));
            put(pcol::kBeforeTaxRate, num("BeforeTaxRate"));
            put(pcol::kAfterTaxRate, num("AfterTaxRate"));
            put(pcol::kNetRate, num("NetRate"));
        }
    } else {
        Recordset rows = db.Query(
            "SELECT * FROM \"PurchaseServices\" WHERE \"PNumber\" = ? AND \"Year\" = ? ORDER BY \"ServicesID\"",
            {header.voucherNo, g_.gYearCode});
        for (int row = 1; !rows.Eof(); rows.MoveNext(), ++row) {
            lines.SetMaxRows(row + 1);
            auto put = [&](int col, const std::string& value) { lines.SetText(col, row, value, GridModel::Notify::No); };
            put(scol::kServiceId, rows["ServicesID"].TextOr(""));
            put(scol::kParticulars, rows["Particulars"].TextOr(""));
            put(scol::kQty, NumberText(rows["Quantity"].DoubleOr(0)));
            put(scol::kRate, NumberText(rows["Rate"].DoubleOr(0)));
            put(scol::kDisc, NumberText(rows["DiscPercent"].DoubleOr(0)));
        }
    }
    // The loops above wrote no amounts, so recalculation has to be on before SumLines adds up the
    // amount column.
    lines.SetAutoCalc(true);
    grids_.SumLines();  // shown below the grid; the totals grid keeps the stored amounts
    // The formulas come back on last, after the stored amounts are in place. ComputeTotals is not
    // called here, as it would feed a new sub total into them.
    if (Goods()) grids_.Discounts().SetAutoCalc(true);
    grids_.Totals().SetAutoCalc(true);
    return true;
}

}  // namespace veltrano
