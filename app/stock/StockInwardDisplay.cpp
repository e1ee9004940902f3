// The stock receipt shown: a stored receipt with its bill, the usage checks
// that decide whether it may still change, the MTN fill from an outward
// document, and the lookups.
#include <map>

#include "app/accounts/ReturnSetOff.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/purchase/PurchaseBill.h"
#include "app/shell/ExtLookup.h"
#include "app/stock/StockInwardRules.h"
#include "app/stock/clsStock.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "data/purchase/daPurchaseHeader.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// An empty alias lets the field name stand in its place in the fourth member. The alias must not
// be a null pointer, as its first character is read.
LookupColumn Col(const char* table, const char* field, const char* alias = "") {
    return LookupColumn{table, field, alias, alias[0] ? alias : field, 0, false};
}

// Dates of the stock documents are held as text; a blank one becomes no date instead of being
// handed to ReadDate.
std::optional<Date> DateOf(const std::string& text) {
    if (TrimBlanks(text).empty()) return std::nullopt;
    return ReadDate(Value(text));
}

// Names the kind of a document that this screen does not show. The texts are literals, so the
// returned pointer stays good for the whole run; a code outside the table gets the general
// message.
const char* OtherKindMessage(std::string_view type) {
    static const std::pair<const char*, const char*> messages[] = {
        {"15", "This document is of type: Purchase Invoice cum Challan"},
        {"16", "This document is of type: Sales Return"},
        {"11", "This document is of type: GRN (Fresh)"},
        {"13", "This document is of type: MTN Inward"},
        {"12", "This document is of type: GRN (Returns)"},
        {"14", "This document is of type: Discrepancy Memo"},
    };
    for (const auto& [code, text] : messages)
        if (type == code) return text;
    return "Document does not exist";
}

}  // namespace

// Shows a receipt by its typed number. A blank number or New mode returns false and leaves the
// screen as it is; an unknown number clears it. True means that a receipt is still shown after
// DisplayReceipt, which may itself clear the screen.
bool StockInwardRules::ShowDocument(std::string_view docNo) {
    focus_ = ReceiptFocus::None;
    if (TrimBlanks(docNo).empty() || mode == FormMode::New) return false;
    auto docs = std::make_unique<clsStocks>(g_);
    docs->ReadAll("I", "", std::string(docNo));
    // Numbers repeat across kinds: this kind's receipt first.
    clsStock* chosen = nullptr;
    // The first document found is taken and gives way once, to the first one of this screen's
    // kind. With code_ "11" and kinds 13, 11, 11 the second is chosen; with no 11 among them the
    // first stays, and DisplayReceipt names its kind.
    for (auto& d : *docs)
        if (!chosen || (d.DocType() == code_ && chosen->DocType() != code_)) chosen = &d;
    if (!chosen) {
        ShowMessage("Document does not exist", Icon::Information);
        ClearReceiptScreen();
        return false;
    }
    // The chosen pointer goes into the collection, which is only handed over and not copied, so it
    // stays valid as long as stocks_ holds that collection.
    stocks_ = std::move(docs);
    stock_ = chosen;
    DisplayReceipt();
    return shown_.has_value();
}

// Shows a receipt by its StockID, which needs no choice between kinds. Unlike ShowDocument it
// clears the screen first, works in New mode too and gives no message when the id is not found.
bool StockInwardRules::DisplayRecordThruQL(std::string_view stockId) {
    focus_ = ReceiptFocus::None;
    ClearReceiptScreen();
    auto docs = std::make_unique<clsStocks>(g_);
    if (docs->ReadAll("I", std::string(stockId), "") == 0) return false;
    stocks_ = std::move(docs);
    stock_ = &stocks_->Item(std::size_t{1});
    DisplayReceipt();
    return shown_.has_value();
}

// Puts the receipt in stock_ on the screen: the header fields, the grid lines, then for a valued
// kind its bill, and last whether OK is allowed. The caller must have set stock_, and should test
// shown_ afterwards, because a document or bill of another kind ends in a cleared screen.
void StockInwardRules::DisplayReceipt() {
    filling_ = true;
    // The destructor drops filling_ on every way out, the early returns and exceptions included; a
    // flag left standing would make the screen look as if it were still being filled.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{filling_};
    focus_ = ReceiptFocus::None;
    clsStock& s = *stock_;
    if (s.DocType() != code_) {
        focus_ = ReceiptFocus::DocNo;
        ShowMessage(OtherKindMessage(s.DocType()), Icon::Information);
        ClearReceiptScreen();
        return;
    }
    clsStockItems& items = s.clsStockItems();
    // Lines already in memory are kept; only an empty collection is read from the database.
    if (items.Count() == 0) items.ReadAll(StockDb{CompanyHolder(g_), CompanyDbOf(g_)}, s.StockID());
    fields = ReceiptFields{};
    fields.docNo = s.DocNo;
    fields.docDate = DateOf(s.DocDate);
    // The type has to be selected before the name is built, because the address is added or left
    // out by the selected entry. A selection below 0 means that no entry matched, and the name
    // then stays bare.
    SelectConsigneeType(s.ConsigneeType);
    fields.consigneeCode = s.Consignee;
    fields.consigneeName = s.ConsigneeName;
    if (consignees_.selected >= 0 && consignees_.entries[static_cast<std::size_t>(consignees_.selected)].itemData != 1)
        fields.consigneeName += " (" + s.ConsigneeAddress + ")";
    clsStockItem* first = items.Count() > 0 ? &items.Item(std::size_t{1}) : nullptr;
    // A buyer's return carries the documents it drew back from an excise
    // invoice (StockInwardSaving.cpp), not documents entered in the
    // register: it is shown, and saved again, as a return.
    const bool registered = first && first->clsStockItemMfgDocs().Count() > 0 && !ReturnsGoods();
    // The first line decides for the whole receipt, and the entry number comes from that line's
    // first manufacturer's document.
    fields.rg23d = registered;
    if (registered) fields.rg23dEntryNo = first->clsStockItemMfgDocs().Item(std::size_t{1}).RG23DNo;
    SelectConsignorType(s.ConsignorType);
    // The stored code and name are put in after the type's own handling has run, so they stand
    // whatever that handling did to the fields.
    ConsignorTypeChosen(consignors_.selected);
    fields.consignorCode = s.Consignor;
    fields.consignorName = s.ConsignorName.TextOr("") + " (" + s.ConsignorAddress + ")";
    const clsStockInward& in = s.clsStockInward();
    fields.challanNo = in.ChallanNo;
    fields.challanDate = DateOf(in.ChallanDate);
    fields.transporterCode = in.Transporter;
    fields.transporterName = in.TransporterName;
    fields.lrNo = in.LRNo;
    fields.lrDate = DateOf(in.LRDate);
    fields.freight = NumberText(in.Freight);
    fields.outwardRefNo = in.OutwardDocNo;

    using namespace ircol;
    grid_.Clear();
    GridModel& m = grid_.Lines();
    // Recalculation is off while the cells are filled one by one and goes back to its former state
    // afterwards; the totals are then made once by ShowReceiptTotals.
    const bool calc = m.AutoCalc();
    m.SetAutoCalc(false);
    int row = 0;
    for (auto& line : items) {
        ++row;
        // One row more than the lines so far, so the filled grid ends in an empty row.
        m.SetMaxRows(row + 1);
        grid_.Put(kKey, row, line.StockItemID);
        grid_.Put(kItemCode, row, line.ItemCode);
        grid_.Put(kName, row, line.ItemName);
        grid_.Put(kNarration, row, line.Narration);
        grid_.Put(kBasicSpecs, row, line.BasicSpecs);
        grid_.Put(kAddlSpecs, row, line.AddlSpecs);
        grid_.Put(kTariffHeading, row, line.ExciseTariffHeading);
        grid_.Put(kQty, row, NumberText(line.Quantity));
        grid_.Put(kUnit, row, line.UOM);
        grid_.Put(kTariffId, row, line.ExciseTariffID);
        // The duty cells show the line's first manufacturer's document; further documents of the
        // line stay in the collection and are not seen in the grid.
        if (rg23dMode_ == "S" && line.clsStockItemMfgDocs().Count() > 0) {
            const clsStockItemMfgDoc& d = line.clsStockItemMfgDocs().Item(std::size_t{1});
            const std::pair<int, double> duty[] = {
                {kUnitAV, d.UnitAssVal},          {kPFCharges, d.PFCharges},
                {kDutyPercent, d.ExDutyPercent},  {kDutyRoundOff, d.EDRoundOff},
                {kEduCessPercent, d.ExDutyEduCessPercent}, {kEduCessRoundOff, d.ECRoundOff},
                {kSHECessPercent, d.SHEduCessPercent},     {kSHECessRoundOff, d.SHECRoundOff},
                {kAddlDutyPercent, d.AddlDuty1Percent},    {kAddlDutyUnit, d.AddlDuty1UnitVal}};
            for (const auto& [col, value] : duty) grid_.Put(col, row, NumberText(value));
        }
        ApplyLotCells(row, line.LotwiseStkMgmt);
        // Lot kinds "B" and "S" start out as "One" even without a stored lot. The stored lots then
        // decide: one lot puts its number in the cell, while three give "Many" and turn the cell
        // into a button.
        if (line.LotwiseStkMgmt == "B" || line.LotwiseStkMgmt == "S") grid_.Put(kLotType, row, "One");
        clsStockItemLots& lots = line.clsStockItemLots();
        if (lots.Count() > 1) {
            grid_.Put(kLotType, row, "Many");
            grid_.LotNoAsButton(row, true);
        } else if (lots.Count() == 1) {
            grid_.Put(kLotType, row, "One");
            grid_.LotNoAsButton(row, false);
            grid_.Put(kLotNo, row, lots.Item(std::size_t{1}).LotNo);
        }
    }
    m.SetAutoCalc(calc);
    ShowReceiptTotals();
    // Has to be set before the bill is read, since DisplayPurchaseRecord writes the voucher
    // number, bill date and change count through it.
    shown_ = Shown{s.StockID(), "", Date(), 0};
    // Cleared for each receipt, otherwise a paid bill shown earlier would lock this one;
    // DisplayPurchaseRecord sets it again when money was paid.
    paid_ = false;
    bool billShown = true;
    if (Valued()) billShown = DisplayPurchaseRecord();
    // A bill of another kind cleared the screen: OK and Show Details stay as
    // the cleared screen of this mode has them.
    if (!shown_) return;
    if (mode != FormMode::Inquiry) {
        // The check runs even when the bill is missing or paid, so the user may still be asked
        // about dispatches. OK needs all three conditions: a receipt with nothing dispatched but a
        // part-paid bill has OK off and Show Details on.
        const bool free = CanChangeReceipt(true);
        okEnabled_ = billShown && free && !paid_;
        showDetails_ = !okEnabled_;
    } else {
        // An enquiry asks nothing and never allows OK; Show Details is offered just when the
        // receipt is locked.
        showDetails_ = !CanChangeReceipt(false);
        okEnabled_ = false;
    }
}

// Adds the bill of a valued receipt to the screen and returns whether it was shown. It relies on
// DisplayReceipt having set shown_ and filled the grid's key column. A missing bill leaves the
// receipt on the screen, while one of another type clears it.
bool StockInwardRules::DisplayPurchaseRecord() {
    Connection& db = CompanyDbOf(g_);
    const std::string id = stock_->StockID();
    // Receipt line ids are the receipt's id, a hyphen and more, and the full stop is the character
    // right after the hyphen. For receipt 12 the range takes 12-1 and 12-10 but not 120-1. The
    // bill is looked for in the open year alone, and no match gives an empty number.
    const std::string number =
        db.Scalar("SELECT MIN(\"PNumber\") FROM \"PurchaseDetail\" WHERE \"StockItemID\" >= ? AND \"StockItemID\" < ?"
                  " AND \"Year\" = ?",
                  {id + "-", id + ".", g_.gYearCode})
            .TextOr("");
    // The party's address row is joined on the left: a bill whose party lost
    // it still shows.
    Recordset rs = db.Query(
        "SELECT h.*, a.\"Accounttitle\" AS accounttitle, m.\"address1\", m.\"address2\", m.\"address3\","
        " m.\"address4\", s.\"SalesTax\" AS salestaxname, s.\"Form\" AS taxform FROM \"PurchaseHeader\" h"
        " LEFT JOIN \"AccountMaster\" a ON a.\"Accountcode\" = h.\"PartyCode\""
        " LEFT JOIN \"CustomerMaster\" m ON m.\"accountcode\" = h.\"PartyCode\""
        " LEFT JOIN \"SalesTaxMaster\" s ON s.\"TaxID\" = h.\"SalesTaxId\""
        " WHERE h.\"PNumber\" = ? AND h.\"Year\" = ?",
        {number, g_.gYearCode});
    // The receipt's lines stay visible here; the false result is what keeps OK off in
    // DisplayReceipt.
    if (number.empty() || rs.Eof()) {
        ShowMessage("Invoice No. Not Present", Icon::None);
        focus_ = ReceiptFocus::VoucherNo;
        return false;
    }
    // Nulls, including those from the left joins, read as empty text or 0, so a missing party or
    // tax row leaves blanks instead of failing.
    auto text = [&](const char* f) { return rs[f].TextOr(""); };
    auto num = [&](const char* f) { return rs[f].DoubleOr(0); };
    const std::string type = text("InvoiceType");
    // The bill must be of the type that goes with this screen's kind. A type that is not in the
    // table clears the screen without a message.
    if (type != valueType_) {
        const std::pair<const char*, const char*> other[] = {
            {"24", "This invoice is of type: Purchase Invoice cum Challan"},
            {"25", "This document is of type: Sales Return"},
            {"21", valueType_ == "25" ? "This document is of type: Sales Return"
                                      : "This invoice is of type: Purchase Invoice"},
            {"22", "This invoice is of type: Purchase Services Invoice"},
            {"23", "This invoice is of type: Free Description Purchase Invoice"}};
        for (const auto& [code, message] : other)
            if (type == code) ShowMessage(message, Icon::Information);
        focus_ = ReceiptFocus::VoucherNo;
        ClearReceiptScreen();
        return false;
    }
    fields.voucherNo = text("PNumber");
    pinvId_ = text("PInvID");
    SelectPurchaseAccount(text("PurchaseAccount"));
    fields.account = text("PartyCode");
    fields.accountName = text("accounttitle") + " (" + text("address1") + ", " + text("address2") + ", " +
                         text("address3") + ", " + text("address4") + ")";
    fields.invoiceNo = text("InvoiceNo");
    fields.invoiceDate = rs["InvoiceDate"].IsNull() ? std::nullopt : std::optional<Date>(ReadDate(rs["InvoiceDate"]));
    fields.credit = NumberText(num("Credit"));
    CreditLeft();
    // A remark stored as a single blank is shown as an empty field.
    fields.remarks = text("Remarks") == " " ? std::string() : text("Remarks");
    fields.amtToPay = ShownAmountToPay(num("AmtToPay"));
    const double paid = num("AmountPaid");
    fields.amtPaid = FormatNumber(paid, "0.00");
    shown_->voucherNo = fields.voucherNo;
    // A bill without its own date takes the receipt's date, without the time of day, and an empty
    // date when that is missing too.
    shown_->billDate = rs["PNumberDate"].IsNull() ? fields.docDate.value_or(Date()).DateOnly() : ReadDate(rs["PNumberDate"]);
    shown_->billChangeCount = rs["ChangeCount"].IntOr(0);
    // What a buyer's return set off against the invoice it names is no
    // payment: the return stays open to change (its set-off is made again).
    const double paidOut =
        paid - (valueType_ == "25" ? ReturnSetOff::SetOffOf(CompanyDbOf(g_), {"P", fields.voucherNo, g_.gYearCode}) : 0);
    // For type "25" the set-off is already taken out: 500 paid with 500 set off leaves 0 and the
    // return stays open, while 700 paid leaves 200 and locks it. An enquiry skips the message and
    // leaves paid_ false.
    if (HasPaidMoney(paidOut) && mode != FormMode::Inquiry) {
        // Compared as text with two decimals, so that tiny differences between doubles do not turn
        // a full payment into a part one: 999.999 and 1000 both read 1000.00.
        const bool full = FormatNumber(num("Total"), "0.00") == FormatNumber(paidOut, "0.00");
        ShowMessage(std::string(full ? "Full Payment against this Invoice is made." : "Part Payment against this Invoice is made.") +
                        "\r\n" + kCannotChangePaidBill,
                    Icon::Information);
        paid_ = true;
    }
    // The stored totals and the tax head are taken while the recordset is still open, as text()
    // reads from it as well; Close may only follow the last such read.
    ShowStoredBillTotals(bill_, rs);
    fields.stForm = text("taxform");
    salesTaxId_ = text("SalesTaxId");
    ReadTaxHead(TrimBlanks(salesTaxId_));
    rs.Close();
    // Recalculation of the totals and discounts is switched on only now that the stored figures
    // are in place.
    bill_.Totals().SetAutoCalc(true);
    bill_.Discounts().SetAutoCalc(true);

    // Bill lines pair with grid rows by the receipt line they value.
    std::map<std::string, int> rowOf;
    // The key column holds the StockItemID that DisplayReceipt put there, so the grid must be
    // filled before this map is made.
    for (int row = 1; row <= grid_.LastLine(); ++row) rowOf[grid_.Text(ircol::kKey, row)] = row;
    const bool calc = grid_.Lines().AutoCalc();
    grid_.Lines().SetAutoCalc(false);
    Recordset lines = db.Query(
        "SELECT d.\"StockItemID\", d.\"PerUnitOfMeasure\", d.\"Rate\", d.\"DiscPercent\", v.\"AfterDiscRate\","
        " v.\"BeforeTaxRate\", v.\"AfterTaxRate\", v.\"NetRate\" FROM \"PurchaseDetail\" d"
        " LEFT JOIN \"StockItemValue\" v ON v.\"InvItemID\" = d.\"PInvItemID\""
        " WHERE d.\"PNumber\" = ? AND d.\"Year\" = ? ORDER BY d.\"PInvItemID\"",
        {number, g_.gYearCode});
    for (; !lines.Eof(); lines.MoveNext()) {
        const auto at = rowOf.find(lines["StockItemID"].TextOr(""));
        // A bill line whose receipt line is not in the grid is passed over, since there is no row
        // to take its rates.
        if (at == rowOf.end()) continue;
        using namespace ircol;
        const std::pair<int, const char*> cells[] = {{kPer, "PerUnitOfMeasure"}, {kRate, "Rate"},
                                                     {kDisc, "DiscPercent"},     {kAfterDiscRate, "AfterDiscRate"},
                                                     {kBeforeTaxRate, "BeforeTaxRate"}, {kAfterTaxRate, "AfterTaxRate"},
                                                     {kNetRate, "NetRate"}};
        // The rates after discount and tax come from a left join, so a bill line without a stored
        // value row shows 0 in those cells.
        for (const auto& [col, field] : cells) grid_.Put(col, at->second, NumberText(lines[field].DoubleOr(0)));
    }
    grid_.Lines().SetAutoCalc(calc);
    return true;
}

// Tells whether the receipt may still be changed or deleted. Dispatches are tested first, then for
// the kinds without a bill of their own a purchase invoice made for its lines. With prompt false
// it gives the same answer without asking, as the enquiry mode needs.
bool StockInwardRules::CanChangeReceipt(bool prompt) {
    Connection& db = CompanyDbOf(g_);
    const std::string id = stock_->StockID();
    // By the receipt's own id: numbers repeat across kinds.
    const Params lines{id + "-", id + "."};
    // One draw on one line, of whatever year, is enough to lock the whole receipt. The id range is
    // the one explained in DisplayPurchaseRecord.
    if (db.Scalar("SELECT COUNT(*) FROM \"StockOut2In\" WHERE \"StockItemInId\" >= ? AND \"StockItemInId\" < ?", lines)
            .AsInt() > 0) {
        if (prompt &&
            Ask("Products from this Document are partly/fully dispatched. \r\nYou cannot modify/delete this "
                "Document.\r\nDo you want to see the dispatch details?",
                Buttons::YesNo, Answer::No, Icon::Question) == Answer::Yes)
            CurrentPrompt().Board("", DispatchDetails());
        return false;
    }
    // A valued receipt carries its own bill, so having one cannot be a reason to lock it; payment
    // on that bill is judged through paid_ instead.
    if (Valued()) return true;
    // The text serves as the test too: empty means no invoice. PurchaseInvoiceDetails must
    // therefore not return a bare heading when it finds nothing.
    const std::string invoices = PurchaseInvoiceDetails();
    if (invoices.empty()) return true;
    if (prompt && Ask("Invoice for this Document is already made.\r\nYou cannot modify/delete this Document.\r\n"
                      "Do you want to see the Invoice details?",
                      Buttons::YesNo, Answer::No, Icon::Question) == Answer::Yes)
        CurrentPrompt().Board("", invoices);
    return false;
}

// Lists the invoices that value lines of this receipt, one text line each. There is no limit to
// the open year, so an invoice of another year locks the receipt as well. DISTINCT folds an
// invoice that values several of its lines.
std::string StockInwardRules::PurchaseInvoiceDetails() const {
    const std::string id = stock_->StockID();
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT DISTINCT h.\"PNumber\", h.\"InvoiceNo\", h.\"InvoiceDate\" FROM \"PurchaseDetail\" d"
        " INNER JOIN \"PurchaseHeader\" h ON h.\"PNumber\" = d.\"PNumber\" AND h.\"Year\" = d.\"Year\""
        " WHERE d.\"StockItemID\" >= ? AND d.\"StockItemID\" < ? ORDER BY h.\"PNumber\"",
        {id + "-", id + "."});
    if (rs.Eof()) return {};
    std::string text = "Details of Purchase Invoice\r\n" + std::string(76, '-') + "\r\n";
    for (; !rs.Eof(); rs.MoveNext())
        text += rs["PNumber"].TextOr("") + "\t" + rs["InvoiceNo"].TextOr("") + "\t" +
                (rs["InvoiceDate"].IsNull() ? std::string() : FormatDate(ReadDate(rs["InvoiceDate"]), kDatePattern)) +
                "\r\n";
    return text;
}

// Builds the text that lists, for each receipt line, the outward documents that drew on it. The
// left joins keep undrawn lines in the list, and the grouping below depends on the rows being
// ordered by StockItemId.
std::string StockInwardRules::DispatchDetails() const {
    const std::string id = stock_->StockID();
    const std::string rule = std::string(76, '-') + "\r\n";
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT i.\"StockItemId\", i.\"ItemCode\", i.\"Quantity\" AS inqty, o.\"DocNo\", o.\"DocDate\","
        " l.\"Quantity\" AS outqty FROM \"StockItem\" i"
        " LEFT JOIN \"StockOut2In\" l ON l.\"StockItemInId\" = i.\"StockItemId\""
        " LEFT JOIN \"StockItem\" oi ON oi.\"StockItemId\" = l.\"StockItemOutId\""
        " LEFT JOIN \"Stock\" o ON o.\"StockID\" = oi.\"StockId\""
        " WHERE i.\"StockId\" = ? ORDER BY i.\"StockItemId\", o.\"DocDate\"",
        {id});
    std::string text = "Dispatch Details for Inward No. " + stock_->DocNo + "\r\n" + rule;
    std::string group;
    double sold = 0;
    // Ends one line's group with its sum or "Unsold". Draws of 4 and 3 on a line of 10 give two
    // rows and then 7 as the quantity sold.
    auto close = [&] {
        text += sold > 0 ? "\r\n" + NumberText(sold) + "\tTotal Qty Sold\r\n" : std::string("Unsold\r\n");
        text += rule;
    };
    bool any = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string line = rs["StockItemId"].TextOr("");
        // The joins repeat a receipt line for each draw, so its heading is written only when the
        // id changes. The any flag makes the first row open a group without closing one before it.
        if (!any || line != group) {
            if (any) {
                close();
                text += "\r\n";
            }
            any = true;
            group = line;
            sold = 0;
            text += NumberText(rs["inqty"].DoubleOr(0)) + "\t" + rs["ItemCode"].TextOr("") + "\r\n" + rule;
        }
        // A line nothing drew on still writes its (empty) row.
        text += (rs["outqty"].IsNull() ? std::string() : NumberText(rs["outqty"].DoubleOr(0))) + "\t" +
                rs["DocNo"].TextOr("") + "\t" +
                (rs["DocDate"].IsNull() ? std::string() : FormatDate(ReadDate(rs["DocDate"]), kDatePattern)) + "\r\n";
        sold += rs["outqty"].DoubleOr(0);
    }
    // No further row follows to close the last group, so it is closed here; a receipt without
    // lines also gets its "Unsold" this way.
    close();
    text += "\r\n";
    const std::string invoices = PurchaseInvoiceDetails();
    if (!invoices.empty()) text += "\r\n" + invoices;
    return text;
}

// Fills the receipt from a chosen outward document while keeping what the user typed in the
// document and challan fields and the remarks. Clearing first removes what an earlier document
// left.
void StockInwardRules::TakeOutwardDocument(std::string_view outwardStockId) {
    // These must be copies, since the clearing and filling below overwrite the members they come
    // from.
    const ReceiptFields typed = fields;
    const std::optional<Date> challanFollowed = challanDateFollowed_;
    ClearReceiptScreen();
    FillFromOutwardDocument(outwardStockId);
    fields.docNo = typed.docNo;
    fields.docDate = typed.docDate;
    fields.challanNo = typed.challanNo;
    fields.challanDate = typed.challanDate;
    challanDateFollowed_ = challanFollowed;
    fields.remarks = typed.remarks;
    // Comes last so that it works on the restored document date and not on the one the clearing
    // left.
    DateLeft();
}

// Builds new receipt lines in stock_ and in the grid from the outward document's lines and the
// draws behind them. stock_ must already hold the receipt being entered. Nothing is stored here:
// lines and lots are only flagged to be added.
void StockInwardRules::FillFromOutwardDocument(std::string_view outwardStockId) {
    filling_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{filling_};
    // An outward document taken earlier is replaced only after a Yes; No leaves the receipt as it
    // was. The old lines must go before new ones are added, or the receipt would hold the goods of
    // both documents.
    if (!stock_->clsStockInward().OutwardStockID.empty()) {
        if (Ask("Outward Stock No already selected. Do you want to overwrite?", Buttons::YesNo, Answer::No,
                Icon::Question) != Answer::Yes)
            return;
        stock_->clsStockItems().Clear();
    }
    // This collection lives only as long as the call, so whatever the receipt needs is copied out
    // of it.
    clsStocks docs(g_);
    if (docs.ReadAll("O", std::string(outwardStockId), "") == 0) return;
    clsStock& out = docs.Item(std::size_t{1});
    clsStockItems& outLines = out.clsStockItems();
    if (outLines.Count() == 0) outLines.ReadAll(StockDb{CompanyHolder(g_), CompanyDbOf(g_)}, out.StockID());
    // Ties the receipt to its outward document. It is the value tested above on a second fill, and
    // the stored column that OutwardLookup uses to leave out documents already received.
    stock_->clsStockInward().OutwardStockID = out.StockID();
    fields.outwardRefNo = out.DocNo;
    fields.consigneeCode = out.Consignee;
    fields.consigneeName = out.ConsigneeName;
    fields.consignorCode = out.Consignor;
    fields.consignorName = out.ConsignorName.TextOr("");
    const clsStockOutward& o = out.clsStockOutward();
    fields.transporterCode = o.Transporter;
    fields.transporterName = o.TransporterName;
    fields.lrNo = o.LRNo;
    fields.lrDate = DateOf(o.LRDate);
    fields.freight = FormatNumber(o.Freight, "0.00");

    lineKeyCounter_ = 0;
    grid_.Clear();
    GridModel& m = grid_.Lines();
    const bool calc = m.AutoCalc();
    m.SetAutoCalc(false);
    int row = 0;
    for (auto& ol : outLines) {
        // Each draw becomes a line of its own, not each outward line. An outward line of 10 drawn
        // as 6 and 4 from two receipt lines gives two lines here; one without draws gives none.
        for (auto& link : ol.clsStockOut2Ins()) {
            // The same key names the line in the collection, in its StockItemID and in the grid's
            // key column, which is how a row finds its line again.
            const std::string key = NewLineKey();
            clsStockItem& line = stock_->clsStockItems().Add(key);
            line.StockItemID = key;
            line.ItemCode = ol.ItemCode;
            line.ItemName = ol.ItemName;
            line.Narration = ol.Narration;
            line.BasicSpecs = ol.BasicSpecs;
            line.AddlSpecs = ol.AddlSpecs;
            line.UOM = ol.UOM;
            line.LotwiseStkMgmt = ol.LotwiseStkMgmt;
            line.Quantity = link.Quantity;
            // Keeps the id of the receipt line the goods were first drawn from.
            line.Tag = link.StockItemInId;
            line.AEDStatus = kToAdd;
            int lotNo = 0;
            // Unless the item is kept without lots ("N"), the lots drawn are copied with their
            // numbers and quantities. Their keys restart at 1 for each line, which is enough
            // because each line has its own lot collection.
            if (ol.LotwiseStkMgmt != "N")
                for (auto& drawn : link.clsStockOutItemLots()) {
                    const std::string lotKey = std::to_string(++lotNo);
                    clsStockItemLot& lot = line.clsStockItemLots().Add(lotKey);
                    lot.StockLotID = lotKey;
                    lot.StockItemID = key;
                    lot.LotNo = drawn.LotNo;
                    lot.Quantity = drawn.Quantity;
                    lot.AEDStatus = kToAdd;
                }
            ++row;
            m.SetMaxRows(row + 1);
            using namespace ircol;
            grid_.Put(kKey, row, key);
            grid_.Put(kItemCode, row, line.ItemCode);
            grid_.Put(kName, row, line.ItemName);
            grid_.Put(kNarration, row, line.Narration);
            grid_.Put(kBasicSpecs, row, line.BasicSpecs);
            grid_.Put(kAddlSpecs, row, line.AddlSpecs);
            grid_.Put(kQty, row, NumberText(line.Quantity));
            grid_.Put(kUnit, row, line.UOM);
            ApplyLotCells(row, line.LotwiseStkMgmt);
            if (line.LotwiseStkMgmt == "B" || line.LotwiseStkMgmt == "S") grid_.Put(kLotType, row, "One");
            // The lot cell follows the lots just copied, by the same rule as for a stored receipt:
            // one shows its number, more show "Many" with a button.
            const std::int32_t lots = line.clsStockItemLots().Count();
            if (lots > 1) {
                grid_.Put(kLotType, row, "Many");
                grid_.LotNoAsButton(row, true);
            } else if (lots == 1) {
                grid_.Put(kLotType, row, "One");
                grid_.LotNoAsButton(row, false);
                grid_.Put(kLotNo, row, line.clsStockItemLots().Item(std::size_t{1}).LotNo);
            }
        }
    }
    m.SetAutoCalc(calc);
    ShowReceiptTotals();
}

// ---- lookups --------------------------------------------------------------------------------

// The receipts of this kind in the open year, one row each (with the bill's
// number and total for the valued kinds): the grouping folds the lines the
// joins repeat. A receipt whose parties or lines are missing is not listed.
ExtLookupRequest StockInwardRules::DocumentLookup() const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "Stock";
    // PartyMaster is joined twice, so the names Consignor and Consignee keep the two parties
    // apart. The trailing true marks the bill's joins as optional; without it, receipts that have
    // no bill would drop out.
    q.joins = {LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignor", {}, "Consignor"},
               LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignee", {}, "Consignee"},
               LookupJoin{"StockInward", "StockID", "Stock", "StockID"},
               LookupJoin{"StockItem", "StockId", "Stock", "StockID"},
               LookupJoin{"PurchaseDetail", "StockItemID", "StockItem", "StockItemId", {}, "", true},
               LookupJoin{"PurchaseHeader", "PNumber", "PurchaseDetail", "PNumber", {{"Year", "Year"}}, "", true}};
    q.columns = {Col("StockInward", "ChallanNo"),
                 Col("StockInward", "ChallanDate"),
                 Col("Stock", "DocNo"),
                 Col("Stock", "DocDate"),
                 Col("PurchaseDetail", "PNumber"),
                 Col("PurchaseHeader", "Total"),
                 Col("Consignor", "PartyName", "Consignor Name"),
                 Col("Consignee", "PartyName", "Consignee Name"),
                 Col("Stock", "StockID")};
    // One filter kind for each column, in the same order; a column added above needs its kind at
    // the same place here.
    r.filterKinds = {ExtFilterKind::Text,   ExtFilterKind::Date, ExtFilterKind::Text,
                     ExtFilterKind::Date,   ExtFilterKind::Text, ExtFilterKind::Number,
                     ExtFilterKind::Text,   ExtFilterKind::Text, ExtFilterKind::Text};
    // The upper limit is the day after the year's end, exclusive. For a year ending on 31 March it
    // is before 1 April, so a document dated on the last day with a time of day is still listed.
    q.where = {LookupCondition{"Stock", "DocType", LookupOp::Eq, Value(code_)},
               LookupCondition{"Stock", "DocDate", LookupOp::Ge, DateValue(g_.gFYFrom.DateOnly())},
               LookupCondition{"Stock", "DocDate", LookupOp::Lt, DateValue(g_.gFYTo.DateOnly().AddDays(1))}};
    q.distinct = true;
    // Built from the columns themselves, so that a new column is grouped on too and the query
    // stays valid.
    for (const LookupColumn& c : q.columns) q.groupBy.push_back(LookupField{c.table, c.field});
    q.sortBy = {LookupField{"Stock", g_.gDocSortOn != 0 ? "DocDate" : "DocNo"}};
    return r;
}

// MTN outwards up to the year's end that no inward has received yet: one of
// an earlier year came with it into this year, still in transit.
ExtLookupRequest StockInwardRules::OutwardLookup() const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "Stock";
    // The last join is optional and reaches the inward that names this outward document. The
    // condition below then keeps the rows where that join found nothing, which are the documents
    // not yet received.
    q.joins = {LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignor", {}, "Consignor"},
               LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignee", {}, "Consignee"},
               LookupJoin{"StockOutward", "StockID", "Stock", "StockID"},
               LookupJoin{"StockInward", "OutwardStockID", "Stock", "StockID", {}, "received", true}};
    q.columns = {Col("StockOutward", "DONo"),
                 Col("StockOutward", "DODate"),
                 Col("Stock", "DocNo"),
                 Col("Stock", "DocDate"),
                 Col("Consignor", "PartyName", "Consignor Name"),
                 Col("Consignee", "PartyName", "Consignee Name"),
                 Col("Stock", "StockID")};
    // Kept in step with the seven columns above, the StockID at the end included.
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Date,
                     ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Text};
    q.where = {LookupCondition{"Stock", "DocType", LookupOp::Eq, Value("36")},
               LookupCondition{"Stock", "DocDate", LookupOp::Lt, DateValue(g_.gFYTo.DateOnly().AddDays(1))},
               LookupCondition{"received", "StockID", LookupOp::IsNull, Value()}};
    q.distinct = true;
    q.sortBy = {LookupField{"Stock", "DocNo"}};
    return r;
}

// This kind's bills ("24" or "25") of the year, of the chosen account when
// one is chosen, each with its receipt's StockID (hidden): the vouchers of
// the purchase voucher screens have no receipt to show here.
ExtLookupRequest StockInwardRules::VoucherLookup() const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "PurchaseHeader";
    // These joins are not optional: a bill needs an account, a detail line and the receipt line it
    // values to be listed.
    q.joins = {LookupJoin{"AccountMaster", "Accountcode", "PurchaseHeader", "PartyCode"},
               LookupJoin{"PurchaseDetail", "PNumber", "PurchaseHeader", "PNumber", {{"Year", "Year"}}},
               LookupJoin{"StockItem", "StockItemId", "PurchaseDetail", "StockItemID"}};
    LookupColumn stockId = Col("StockItem", "StockId", "StockID");
    // The user does not see the column, but the chosen row still carries the id by which its
    // receipt can be shown.
    stockId.hidden = true;
    q.columns = {Col("PurchaseHeader", "PNumberDate"), Col("PurchaseHeader", "PNumber"),
                 Col("PurchaseHeader", "InvoiceDate"), Col("PurchaseHeader", "InvoiceNo"),
                 Col("AccountMaster", "Accounttitle", "AccountTitle"), stockId};
    r.filterKinds = {ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text,
                     ExtFilterKind::Text, ExtFilterKind::Text};
    // The join to the bill's lines would repeat a bill of five lines five times; taking entry
    // number 1 keeps one row for each bill.
    q.where = {LookupCondition{"PurchaseHeader", "Year", LookupOp::Eq, Value(g_.gYearCode)},
               LookupCondition{"PurchaseHeader", "InvoiceType", LookupOp::Eq, Value(valueType_)},
               LookupCondition{"PurchaseDetail", "EntryNo", LookupOp::Eq, Value(1)}};
    if (!purchaseAccount_.empty())
        q.where.push_back(LookupCondition{"PurchaseHeader", "PurchaseAccount", LookupOp::Eq, Value(purchaseAccount_)});
    q.sortBy = {LookupField{"PurchaseHeader", g_.gDocSortOn != 0 ? "PNumberDate" : "PNumber"}};
    return r;
}

// The flag is true for a buyer's return ("25") and false for the other kinds.
ExtLookupRequest StockInwardRules::AccountLookup() const { return BillPartyLookup(valueType_ == "25"); }

ExtLookupRequest StockInwardRules::TaxHeadLookup() const { return BillTaxHeadLookup(); }

ExtLookupRequest StockInwardRules::RemarksLookup() const { return BillRemarksLookup(); }

}  // namespace veltrano
