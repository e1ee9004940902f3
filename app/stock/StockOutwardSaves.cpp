// The despatch saves: OK by the mode, the add, the change and the delete or
// cancel, each one transaction over the stock document, its invoice, the
// postings and the audit row.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_CreditCheck.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_BillEntries.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/accounts/ReturnSetOff.h"
#include "app/sales/DeliveryNoteModel.h"
#include "app/sales/InvoiceChargeGrids.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/SalesInvoiceRules.h"
#include "app/stock/StockInwardRules.h"
#include "app/stock/StockOutwardRules.h"
#include "app/stock/clsStock.h"
#include "app/tax/clsTax.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/FormMode.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/DocumentIds.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/sales/daInvoiceDetail.h"
#include "data/sales/daInvoiceHeader.h"
#include "data/stock/daStockItemValue.h"
#include "data/stock/daStockOutItemComDtl.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

inline constexpr const char* kInvoiceMadeText =
    "Invoice for this Document is already made.\r\nYou cannot modify/delete this Document.";
inline constexpr const char* kMtnInwardMade = "MTN Inward already created. You can not delete this transaction.";
inline constexpr const char* kReceiptMade = "Receipt against this Invoice is made.";
inline constexpr const char* kSalesOrderExceeded = "Quantity exceeds pending sales order quantity for item ";

// An excise invoice's draws on the RG23D register as stored: by item and
// register document, the quantity drawn.
using ExciseDraws = std::map<std::pair<std::string, std::string>, double>;

// The key of the invoice header the despatch was shown with, found by its
// id: the screen's number box may have been typed over since. No such row
// raises "No current record." (3021).
std::pair<std::string, std::int32_t> StoredInvoiceKey(Connection& db, const std::string& sInvId) {
    Recordset stored = db.Query("SELECT \"InvoiceNo\", \"Year\" FROM \"InvoiceHeader\" WHERE \"SInvID\" = ?", {sInvId});
    if (stored.Eof()) throw Error(kErrNoCurrentRow, "Veltrano", "No current record.");
    return {stored["InvoiceNo"].TextOr(""), static_cast<std::int32_t>(stored["Year"].AsInt())};
}

ExciseDraws StoredExciseDraws(Connection& db, const std::string& stockId) {
    ExciseDraws draws;
    for (Recordset rs = db.Query("SELECT so.\"ItemCode\", d.\"StockMfgDocId\", d.\"Quantity\" FROM \"StockOutItemMfgDoc\" d"
                                 " INNER JOIN \"StockItem\" so ON so.\"StockItemId\" = d.\"StockItemOutId\""
                                 " WHERE so.\"StockId\" = ? AND d.\"Quantity\" <> 0",
                                 {stockId});
         !rs.Eof(); rs.MoveNext())
        draws[{rs["ItemCode"].TextOr(""), rs["StockMfgDocId"].TextOr("")}] += rs["Quantity"].DoubleOr(0);
    return draws;
}

bool SameDraws(const ExciseDraws& a, const ExciseDraws& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || CompareQuantities(i->second, j->second) != 0) return false;
    return true;
}

// The buyers' returns that sent goods of an excise invoice back into the
// RG23D register (a return whose challan number names the invoice and
// whose lines carry the register documents its save drew back): each
// repeats the particulars of the entries the invoice drew, for the
// quantity it took back. Deleting the invoice, or changing what it drew or
// whom it was sent to, would leave those documents standing for draws that
// no longer exist and the goods twice in the register. The invoice's row
// is locked first, as the return's save locks it, so that a return saved
// at the same moment is either seen here or finds no invoice to draw back.
struct ReturnsIntoRegister {
    std::string invoiceNo;
    std::string buyer;
    std::string returns;  // named for the clerk, "Sales Return [With Value] # 0011"
    int count = 0;
    ExciseDraws draws;
};

std::optional<ReturnsIntoRegister> FindReturnsIntoRegister(Connection& db, const std::string& stockId) {
    Recordset invoice = db.Query("SELECT \"DocNo\", \"Consignee\" FROM \"Stock\" WHERE \"StockID\" = ? AND \"DocType\" = '32'" +
                                     std::string(Dialect(db).ForUpdate()),
                                 {stockId});
    if (invoice.Eof()) return std::nullopt;
    ReturnsIntoRegister found;
    found.invoiceNo = std::string(TrimBlanks(invoice["DocNo"].TextOr("")));
    found.buyer = invoice["Consignee"].TextOr("");
    invoice.Close();
    if (found.invoiceNo.empty()) return std::nullopt;
    for (Recordset rs = db.Query("SELECT DISTINCT r.\"DocType\", r.\"DocNo\", r.\"StockID\" FROM \"Stock\" r"
                                 " INNER JOIN \"StockInward\" w ON w.\"StockID\" = r.\"StockID\""
                                 " INNER JOIN \"StockItem\" ri ON ri.\"StockId\" = r.\"StockID\""
                                 " INNER JOIN \"StockItemMfgDoc\" m ON m.\"StockItemId\" = ri.\"StockItemId\""
                                 " WHERE r.\"DocType\" IN ('12', '16') AND r.\"Consignor\" = ? AND TRIM(w.\"ChallanNo\") = ?"
                                 " ORDER BY r.\"StockID\"",
                                 {found.buyer, found.invoiceNo});
         !rs.Eof(); rs.MoveNext()) {
        const ReceiptKind* kind = ReceiptKindOfDocType(rs["DocType"].TextOr(""));
        if (found.count++ > 0) found.returns += ", ";
        found.returns += std::string(kind ? kind->caption : "Return") + " # " + rs["DocNo"].TextOr("");
    }
    if (found.count == 0) return std::nullopt;
    found.draws = StoredExciseDraws(db, stockId);
    return found;
}

std::string ReturnsIntoRegisterText(const ReturnsIntoRegister& r) {
    return "Goods of excise invoice " + r.invoiceNo + " came back into the RG23D register on " + r.returns;
}

}  // namespace

// ---- filling the document ------------------------------------------------------

void StockOutwardRules::FillDocument() {
    clsStock& s = *stock_;
    if (mode == FormMode::New) s.DocNo = header.docNo;
    s.DocDate = header.docDate;
    s.Consignee = header.consigneeCode;
    s.Consignor = header.consignorCode;
    clsStockOutward& o = s.clsStockOutward();
    o.Transporter = header.transporterCode;
    o.LRNo = header.lrNo;
    o.LRDate = header.lrDate;
    o.Freight = PlainNumber(header.freight).value_or(0);
    o.DONo = header.doNo;
    o.DODate = header.doDate;
    o.Delivery = header.delivery;
    o.NoOfPkgs = ToInt32(std::nearbyint(Val(header.noOfPkgs)));
    if (withComDtls_) {
        auto amount = [&](int row) { return Val(totals_.Text(sitot::kAmount, row)); };
        auto percent = [&](int row) { return Val(totals_.Text(sitot::kPercent, row)); };
        o.HasComDtls = true;
        o.Credit = ToInt32(std::nearbyint(Val(header.credit)));
        o.Bank = header.bankCode;
        o.PaymentTerms = header.pymtTerms;
        o.OrderNo = header.orderNo;
        o.OrderDate = header.orderDate;
        o.BrokerCode = header.brokerCode;
        o.SalesManCode = header.salesManCode;
        o.Remarks = header.remarks;
        o.SubTotal = amount(sitot::kSubTotal);
        o.Discount = amount(sitot::kDiscount);
        o.ForwardCharges = amount(sitot::kForward);
        o.PreTaxAmt1 = amount(sitot::kPreTax);
        o.Octroi = amount(sitot::kOctroi);
        o.SalesTaxRate = amount(sitot::kSalesTax);
        o.SurchargeValue = amount(sitot::kSurcharge);
        o.TotaxValue = amount(sitot::kTurnover);
        o.OtherCharges = amount(sitot::kOther);
        o.RoundOff = amount(sitot::kRoundOff);
        o.Total = GrandTotal();
        o.OctroiPercent = percent(sitot::kOctroi);
        o.SalesTax = percent(sitot::kSalesTax);
        o.SurchargePercent = percent(sitot::kSurcharge);
        o.TotaxPercent = percent(sitot::kTurnover);
        o.ForwardChargesDesc = totals_.Text(sitot::kDesc, sitot::kForward);
        o.PreTaxDesc1 = totals_.Text(sitot::kDesc, sitot::kPreTax);
        o.SalesTaxDesc = totals_.Text(sitot::kDesc, sitot::kSalesTax);
        o.OtherChargesDesc = totals_.Text(sitot::kDesc, sitot::kOther);
        o.SalesTaxId = tax_ ? tax_->TaxID : std::string();
        TakeDiscountFigures(o, discounts_);
    }
    for (int r = 1; r <= LastLineRow(); ++r) {
        clsStockItem* line = LineOf(r);
        if (!line) continue;
        line->ItemCode = items_.Text(socol::kItemCode, r);
        line->Narration = items_.Text(socol::kNarration, r);
        line->Quantity = Num(socol::kQty, r);
        // Only receipt lines carry lots, documents and purchase-order links.
        line->clsStockItemLots().Clear();
        line->clsStockItemMfgDocs().Clear();
        line->clsStockItemPOItems().Clear();
        // A stored line is rewritten whole, so its changed draws are saved.
        if (line->AEDStatus == kUnchanged) line->AEDStatus = kToEdit;
    }
}

// ---- OK ----------------------------------------------------------------------------

bool StockOutwardRules::RunSave(const std::function<std::optional<Refusal>(Connection&)>& body) {
    // The document's own save steps its counter in memory once its part is
    // written; a refusal after it rolls the step back in the database, so
    // it goes back here too, or the clerk's retry would be refused as
    // changed by another user and a second clerk's save in between missed.
    const std::int64_t counter = stock_ ? stock_->ChangeCount : 0;
    const auto putBack = [&] {
        if (stock_) stock_->ChangeCount = counter;
    };
    return voucher::RunSave(
        g_, body,
        [&](const Refusal& refused) {
            // The stock model has already spoken when the text is empty.
            focus_ = refused.focus;
            if (!refused.text.empty()) ShowMessage(refused.text, Icon::Information);
        },
        {[&](const Error& e) { ShowSaveFailure(e); }, putBack});
}

void StockOutwardRules::ShowSaveFailure(const Error& e) {
    if (auto text = ConflictText(e, "You cannot enter duplicate Invoice No."))
        ShowMessage(*text, Icon::Information);
    else if (e.Number() == kErrChangedSinceDisplay)
        ShowMessage(kTextChangedSinceDisplay, Icon::Exclamation);
    else
        ShowMessage(FailureText(e), Icon::Exclamation);
}

bool StockOutwardRules::PrepareSave(const std::function<bool()>& reads) {
    try {
        return reads();
    } catch (const Error& e) {
        ShowSaveFailure(e);
        return false;
    }
}

bool StockOutwardRules::Ok() {
    bool committed = false;
    switch (mode) {
        case FormMode::New: committed = AddDespatch(); break;
        case FormMode::Modify: committed = ModifyDespatch(); break;
        case FormMode::Delete: {
            bool inwardMade = false;
            const bool read = kind_.code != "36" || PrepareSave([&] {
                inwardMade = CompanyDbOf(g_)
                                 .Scalar("SELECT COUNT(*) FROM \"StockInward\" WHERE \"OutwardStockID\" = ?",
                                         {StockID()})
                                 .AsInt() > 0;
                return true;
            });
            if (!read) return false;
            if (inwardMade) {
                ShowMessage(kMtnInwardMade, Icon::Exclamation);
                return false;
            }
            if (g_.gUserLevel == 0) {
                ShowMessage("You are not authorised to change the transaction.", Icon::Exclamation);
                okEnabled_ = false;
                return false;
            }
            const Answer a = Ask("Are you sure you want to delete this invoice?\r\n\r\n"
                                 "If you want to cancel the invoice choose YES.\r\n"
                                 "If you want to delete the invoice choose NO.",
                                 Buttons::YesNoCancel, Answer::Yes, Icon::Question);
            if (a == Answer::Cancel) return false;
            committed = DeleteDespatch(a == Answer::Yes);
            break;
        }
        default: break;
    }
    return committed;
}

// ---- the rows around the stock document -------------------------------------------

std::string StockOutwardRules::InvoiceNo() const { return separateComInvNo ? header.comInvNo : header.docNo; }

std::string StockOutwardRules::InvoiceDateText() const {
    return separateComInvNo ? header.comInvDate : header.docDate;
}

void StockOutwardRules::WriteInvoiceHeader(Connection& db, bool adding) {
    auto holder = CompanyHolder(g_);
    daInvoiceHeader h;
    if (adding) {
        h.InvoiceNo = InvoiceNo();
        h.Year = g_.gYearCode;
        h.InvoiceType = kind_.invoiceType;
        h.SInvID = sInvId_;
        h.AmountReceived = 0;
    } else {
        // The row the document was shown with; the columns this screen
        // never writes (AmountReceived, kept by receipts, among them) stay as
        // stored, the row being locked by the save already.
        std::tie(h.InvoiceNo, h.Year) = StoredInvoiceKey(db, sInvId_);
        ReadRecord(holder.get(), h);
    }
    auto dateText = [](const std::string& text) {
        const std::optional<Date> d = ParseDate(text, kDatePattern);
        return d ? FormatDate(*d, kDatePattern) : std::string();
    };
    h.InvoiceDate = dateText(InvoiceDateText());
    h.ChallanNo = header.challanNo;
    h.ChallanDate = dateText(header.challanDate);
    h.SalesAccount = salesAccount;
    h.PartyCode = header.account;
    h.TaxAccount = tax_ ? tax_->PostTxnAccCode : std::string();
    h.Credit = ToInt32(std::nearbyint(Val(header.credit)));
    h.Bank = header.bankCode;
    h.PaymentTerms = header.pymtTerms;
    h.OrderNo = header.orderNo;
    h.OrderDate = dateText(header.orderDate);
    h.BrokerCode = header.brokerCode;
    h.SalesManCode = header.salesManCode;
    h.Remarks = header.remarks;
    TakeChargeFigures(h, totals_);
    h.PreTaxAmt1 = Val(totals_.Text(sitot::kAmount, sitot::kPreTax));
    h.ForwardChargesDesc = totals_.Text(sitot::kDesc, sitot::kForward);
    h.PreTaxDesc1 = totals_.Text(sitot::kDesc, sitot::kPreTax);
    h.SalesTaxId = tax_ ? tax_->TaxID : std::string();
    TakeDiscountFigures(h, discounts_);
    if (kind_.invoiceType == "47" || header.status == 1)
        h.Status = "A";
    else if (header.status == 0)
        h.Status = "P";
    else
        h.Status.clear();
    WriteInvoiceHeaderRow(holder.get(), h, adding);
}

void StockOutwardRules::WriteInvoiceLines(Connection& db, bool adding) {
    if (!adding) {
        DeleteRowsUnderPrefix(db, "StockItemValue", "InvItemID", ChildPrefix(sInvId_));
        db.Execute("DELETE FROM \"InvoiceDetail\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?",
                   {InvoiceNo(), static_cast<long long>(g_.gYearCode)});
    }
    auto holder = CompanyHolder(g_);
    for (int n = 1; n <= LastLineRow(); ++n) {
        const clsStockItem* line = LineOf(n);
        const std::string lineId = ChildId(sInvId_, n);
        daInvoiceDetail d;
        d.InvoiceNo = InvoiceNo();
        d.Year = g_.gYearCode;
        d.EntryNo = n;
        d.SInvItemID = lineId;
        d.StockItemId = line ? line->StockItemID : std::string();
        d.Quantity = Num(socol::kQty, n);
        d.PerUnitOfMeasure = Num(socol::kPer, n);
        if (GrossMode()) {
            d.GrossRate = Num(socol::kGrossRate, n);
            d.GrossDisc = Num(socol::kGrossDisc, n);
            d.Rate = Val(FormatNumber(d.GrossRate - d.GrossDisc, "0.##############"));
        } else {
            // The rate the line's amount was worked out at, to the precision
            // the screen gave it (a return's share of its bill's charges
            // page), so that the line read back comes to the same amount.
            d.Rate = d.GrossRate = items_.Value(socol::kRate, n);
            d.GrossDisc = 0;
        }
        d.DiscPercent = Num(socol::kDiscPct, n);
        d.Surcharge = Num(socol::kSC, n);
        d.ED = Num(socol::kED, n);
        if (d.PerUnitOfMeasure == 0)
            throw Error(kErrValueRequired, "Veltrano",
                        "Please enter Per Unit greater than zero in Row # " + std::to_string(n));
        InsertRow(holder.get(), d);
        daStockItemValue v;
        v.InvItemID = lineId;
        v.StockItemId = d.StockItemId;
        v.Quantity = d.Quantity;
        v.BaseRate = d.Rate / d.PerUnitOfMeasure;
        v.AfterDiscRate = Num(socol::kAfterDiscRate, n);
        v.BeforeTaxRate = Num(socol::kBeforeTaxRate, n);
        v.AfterTaxRate = Num(socol::kAfterTaxRate, n);
        v.NetRate = Num(socol::kNetRate, n);
        InsertRow(holder.get(), v);
    }
}

void StockOutwardRules::WriteCommercialDetails(Connection& db) {
    DeleteRowsUnderPrefix(db, "StockOutItemComDtl", "StockItemId", ChildPrefix(stock_->StockID()));
    auto holder = CompanyHolder(g_);
    for (int n = 1; n <= LastLineRow(); ++n) {
        const clsStockItem* line = LineOf(n);
        if (!line) continue;
        daStockOutItemComDtl row;
        row.StockItemId = line->StockItemID;
        row.PerUnitOfMeasure = Num(socol::kPer, n);
        row.Rate = items_.Value(socol::kRate, n);
        row.DiscPercent = Num(socol::kDiscPct, n);
        row.Surcharge = Num(socol::kSC, n);
        row.ED = Num(socol::kED, n);
        InsertRow(holder.get(), row);
    }
}

std::optional<StockOutwardRules::Refusal> StockOutwardRules::WriteDeliveryNoteLinks(Connection& db, bool adding) {
    const StockDb s{CompanyHolder(g_), db};
    if (!adding) clsDN2SIs::DeleteForDespatch(db, stock_->StockID());
    std::vector<std::string> noteLines;
    std::vector<int> rows;
    for (int n = 1; n <= LastLineRow(); ++n) {
        const clsStockItem* line = LineOf(n);
        const std::string dn(TrimBlanks(items_.Text(socol::kDNItemID, n)));
        if (!line || line->AEDStatus == kToDelete || dn.empty()) continue;
        clsDN2SI link;
        link.DNItemID = items_.Text(socol::kDNItemID, n);
        link.StockItemID = line->StockItemID;
        link.Quantity = line->Quantity;
        link.Add(s);
        noteLines.push_back(link.DNItemID);
        rows.push_back(n);
    }
    // A second despatch from the same note display, or a quantity raised
    // after Make Invoice, would invoice goods the note no longer holds.
    if (auto over = FirstOverdrawnNoteLine(db, noteLines))
        return Refusal{"Quantity exceeds pending delivery note quantity in Row # " + std::to_string(rows[*over - 1]),
                       OutwardFocus::Lines};
    return std::nullopt;
}

void StockOutwardRules::WriteMtnValueRows(Connection& db) {
    // One row per line at the receipt rates weighted by what was drawn from
    // each receipt line; the tax head is that of its largest draw.
    db.Execute(
        "INSERT INTO \"StockItemValue\" (\"StockItemId\", \"InvItemID\", \"Quantity\", \"BaseRate\","
        " \"AfterDiscRate\", \"BeforeTaxRate\", \"AfterTaxRate\", \"NetRate\", \"SalesTaxID\", \"SalesTax\")"
        " SELECT si.\"StockItemId\", si.\"StockItemId\", si.\"Quantity\","
        " ROUND(CAST(SUM(v.\"BaseRate\" * o.\"Quantity\") / si.\"Quantity\" AS NUMERIC), 2),"
        " ROUND(CAST(SUM(v.\"AfterDiscRate\" * o.\"Quantity\") / si.\"Quantity\" AS NUMERIC), 2),"
        " ROUND(CAST(SUM(v.\"BeforeTaxRate\" * o.\"Quantity\") / si.\"Quantity\" AS NUMERIC), 2),"
        " ROUND(CAST(SUM(v.\"AfterTaxRate\" * o.\"Quantity\") / si.\"Quantity\" AS NUMERIC), 2),"
        " ROUND(CAST(SUM(v.\"NetRate\" * o.\"Quantity\") / si.\"Quantity\" AS NUMERIC), 2),"
        " (SELECT v2.\"SalesTaxID\" FROM \"StockOut2In\" o2 INNER JOIN \"StockItemValue\" v2"
        " ON v2.\"StockItemId\" = o2.\"StockItemInId\" WHERE o2.\"StockItemOutId\" = si.\"StockItemId\""
        " ORDER BY o2.\"Quantity\" DESC, o2.\"StockItemInId\" LIMIT 1),"
        " ROUND(CAST(SUM(v.\"SalesTax\" * o.\"Quantity\") / si.\"Quantity\" AS NUMERIC), 2)"
        " FROM \"StockItem\" si INNER JOIN \"StockOut2In\" o ON o.\"StockItemOutId\" = si.\"StockItemId\""
        " LEFT JOIN \"StockItemValue\" v ON v.\"StockItemId\" = o.\"StockItemInId\""
        " WHERE si.\"StockId\" = ? AND si.\"Quantity\" <> 0 GROUP BY si.\"StockItemId\", si.\"Quantity\"",
        {stock_->StockID()});
}

// A return to a supplier is set against his purchase bills that brought its
// goods in, the latest first, so that each lists what is still owed on it;
// kind "S" names the return's own bill among the sales invoices.
ReturnSetOff::BillRef StockOutwardRules::SuppliersReturn() const {
    return {"S", InvoiceNo(), static_cast<int>(g_.gYearCode)};
}

void StockOutwardRules::SetOffSuppliersReturn(Connection& db) {
    if (kind_.invoiceType != "47") return;
    const Date day = ParseDate(InvoiceDateText(), kDatePattern).value_or(Date()).DateOnly();
    std::vector<ReturnSetOff::BillRef> bills = ReturnSetOff::BillsOfItems(db, header.account, StockID(), day);
    // The bills whose receipt lines its goods left from go first: the bill
    // it is set against is the one the register says they went back from,
    // also where the clerk named an entry of an older bill.
    std::vector<std::pair<std::string, int>> drawn;
    for (Recordset rs = db.Query("SELECT DISTINCT pd.\"PNumber\", pd.\"Year\" FROM \"StockItem\" so"
                                 " INNER JOIN \"StockOut2In\" o ON o.\"StockItemOutId\" = so.\"StockItemId\""
                                 " INNER JOIN \"PurchaseDetail\" pd ON pd.\"StockItemID\" = o.\"StockItemInId\""
                                 " WHERE so.\"StockId\" = ? AND o.\"Quantity\" > 0",
                                 {StockID()});
         !rs.Eof(); rs.MoveNext())
        drawn.emplace_back(ReadTextOr(rs.Field(0), ""), static_cast<int>(rs.Field(1).IntOr(0)));
    std::stable_partition(bills.begin(), bills.end(), [&](const ReturnSetOff::BillRef& b) {
        return std::find(drawn.begin(), drawn.end(), std::pair{b.number, b.year}) != drawn.end();
    });
    ReturnSetOff::SetOff(db, SuppliersReturn(), header.account, bills);
}

void StockOutwardRules::UndoSuppliersReturn(Connection& db) {
    if (kind_.invoiceType != "47") return;
    storedParty_ = db.Scalar("SELECT \"PartyCode\" FROM \"InvoiceHeader\" WHERE \"SInvID\" = ?", {sInvId_}).TextOr("");
    ReturnSetOff::Undo(db, SuppliersReturn());
}

// A return changed or deleted leaves the supplier's other returns set
// against his bills as if entered again without it; a supplier changed
// leaves the earlier one's the same.
void StockOutwardRules::SetOffSuppliersReturnsAgain(Connection& db) {
    if (kind_.invoiceType != "47") return;
    ReturnSetOff::SetOffAgain(db, "S", header.account, static_cast<int>(g_.gYearCode));
    if (!EqualsNoCase(TrimBlanks(storedParty_), TrimBlanks(header.account)))
        ReturnSetOff::SetOffAgain(db, "S", storedParty_, static_cast<int>(g_.gYearCode));
}

// An invoice a buyer's return was set against keeps what the return took
// off it: it is not deleted from under the return, nor made less than what
// it has received and what its returns took.
std::optional<StockOutwardRules::Refusal> StockOutwardRules::RecheckReturnsAgainst(Connection& db, bool deleting) {
    if (kind_.invoiceType == "47") return std::nullopt;
    const ReturnSetOff::BillRef self{"S", InvoiceNo(), static_cast<int>(g_.gYearCode)};
    const double taken = ReturnSetOff::SetOffAgainst(db, self);
    if (CompareAmounts(taken, 0) <= 0) return std::nullopt;
    const std::string returns = "Sales Return Voucher # " + ReturnSetOff::ReturnsAgainst(db, self);
    if (deleting)
        return Refusal{returns + " took " + FormatNumber(taken, "0.00") +
                       " off this invoice. Delete the return first; nothing was deleted."};
    Recordset rs =
        db.Query("SELECT \"Total\", \"AmountReceived\" FROM \"InvoiceHeader\" WHERE \"SInvID\" = ?", {sInvId_});
    if (!rs.Eof() && CompareAmounts(rs["Total"].DoubleOr(0) - rs["AmountReceived"].DoubleOr(0), 0) < 0)
        return Refusal{returns + " took " + FormatNumber(taken, "0.00") +
                       " off this invoice: its total cannot be less than what was received and returned against it."
                       " Nothing was saved."};
    return std::nullopt;
}

void StockOutwardRules::PostInvoice(bool rewrite) {
    ZRTRANS::BillEntries e;
    e.voucherNo = InvoiceNo();
    e.voucherDate = ParseDate(InvoiceDateText(), kDatePattern).value_or(Date()).DateOnly();
    e.voucherType = kind_.invoiceType == "47" ? "U" : "S";
    e.partyAccount = header.account;
    e.againstAccount = salesAccount;
    e.total = GrandTotal();
    e.tax = TaxAmount();
    e.taxPostedApart = tax_ && tax_->PostTxn == "Y";
    e.taxAccount = tax_ ? tax_->PostTxnAccCode : std::string();
    if (rewrite)
        ZRTRANS::RewriteBillEntries(g_, e);
    else
        ZRTRANS::PostBillEntries(g_, e);
}

// ---- what the display decided, decided again under lock ------------------------------

std::optional<StockOutwardRules::Refusal> StockOutwardRules::RecheckInsideSave(Connection& db, bool deleting) {
    // A new despatch of a carried-forward year is copied into the next year;
    // a changed or deleted one would leave the copy there as it was. The
    // books' record decides, not the desk's login.
    if (g_.gUserLevel != 999 && !ZRTRANS::NextYearOfBooks(g_).empty())
        return Refusal{"The next financial year already holds this Document's goods: it can no longer be changed "
                       "in this year. Enter the correction in the next year."};
    const std::string forUpdate(Dialect(db).ForUpdate());
    if (deleting && kind_.code == "36" &&
        db.Scalar("SELECT COUNT(*) FROM \"StockInward\" WHERE \"OutwardStockID\" = ?", {StockID()}).AsInt() > 0)
        return Refusal{kMtnInwardMade};
    if (!kind_.IsInvoice()) {
        const bool invoiced =
            db.Scalar("SELECT COUNT(*) FROM \"InvoiceDetail\" d INNER JOIN \"StockItem\" si"
                      " ON d.\"StockItemId\" = si.\"StockItemId\" WHERE si.\"StockId\" = ?",
                      {StockID()})
                .AsInt() > 0;
        if (invoiced && (deleting || !invoiceMade_)) return Refusal{kInvoiceMadeText};
        return std::nullopt;
    }
    Recordset rs = db.Query("SELECT \"AmountReceived\", \"InvoiceNo\", \"Year\" FROM \"InvoiceHeader\" WHERE"
                            " \"SInvID\" = ?" + forUpdate,
                            {sInvId_});
    if (rs.Eof()) return Refusal{"Invoice No. Not Present"};
    // What buyers' returns took off the invoice is no receipt; their own
    // guards follow in the save.
    const double received =
        rs["AmountReceived"].DoubleOr(0) -
        ReturnSetOff::SetOffAgainst(db, {"S", rs["InvoiceNo"].TextOr(""), static_cast<int>(rs["Year"].IntOr(0))});
    if (HasReceivedMoney(received) && deleting) return Refusal{kCannotDeleteInvoice};
    if (HasReceivedMoney(received) && !invoiceMade_) return Refusal{std::string(kReceiptMade)};
    return std::nullopt;
}

void StockOutwardRules::TieOrderLinksToLines() {
    for (auto& line : stock_->clsStockItems()) {
        if (line.AEDStatus == kToDelete) continue;
        if (SetOffLineQuantity(line.clsStockItemSOItems(), line.Quantity) && line.AEDStatus == kUnchanged)
            line.AEDStatus = kToEdit;
    }
}

std::optional<StockOutwardRules::Refusal> StockOutwardRules::RecheckSalesOrders(Connection& db) {
    // Two despatches saved at once must not take an order line past what
    // was ordered, nor may an order change lower it meanwhile: the order
    // lines are locked in id order (as the order's own save locks them)
    // and summed again.
    const std::string forUpdate(Dialect(db).ForUpdate());
    std::map<std::string, std::string> orderLines;  // line id -> the item drawn against it
    for (auto& line : stock_->clsStockItems()) {
        if (line.AEDStatus == kToDelete) continue;
        for (auto& so : line.clsStockItemSOItems())
            if (so.AEDStatus != kToDelete) orderLines.emplace(so.SOItemId, line.ItemCode);
    }
    for (const auto& [id, item] : orderLines) {
        Recordset rs = db.Query("SELECT \"Quantity\" FROM \"SOItem\" WHERE \"SOItemId\" = ?" + forUpdate, {id});
        const double ordered = rs.Eof() ? 0 : rs["Quantity"].DoubleOr(0);
        const double taken =
            db.Scalar("SELECT SUM(\"Quantity\") FROM \"StockItemSOItem\" WHERE \"SOItemId\" = ?", {id}).DoubleOr(0);
        if (CompareAmounts(taken, ordered) > 0) return Refusal{kSalesOrderExceeded + item};
    }
    return std::nullopt;
}

std::optional<StockOutwardRules::Refusal> StockOutwardRules::RecheckCreditInside(Connection& db, bool adding) {
    if (!checkCredit || header.account.empty()) return std::nullopt;
    // The invoice row, where the document has one, is written by now and
    // counts under its own number.
    const std::string documentNo = kind_.IsInvoice() ? InvoiceNo() : header.docNo;
    CreditRecheck credit = RecheckCreditLimit(g_, db, header.account, Val(header.totalAmt), documentNo, creditAsked_);
    if (credit.refusal) return Refusal{*credit.refusal};
    if (adding) ApplyCreditLockLevel(db, header.account, credit.raisedLockLevel, g_.gUserLevel);
    return std::nullopt;
}

// ---- the saves --------------------------------------------------------------------------

bool StockOutwardRules::AddDespatch() {
    // Numbers the clerk did not type are drawn again inside the save, under
    // their series' locks: another station may have stored the one shown.
    const bool drawComInvNo = separateComInvNo && (TrimBlanks(header.comInvNo).empty() ||
                                                   (!proposedComInvNo_.empty() && header.comInvNo == proposedComInvNo_));
    const bool drawDoNo = !header.doNo.empty() && header.doNo == proposedDoNo_;
    const bool ready = PrepareSave([&] {
        if (drawComInvNo && TrimBlanks(header.comInvNo).empty()) {
            header.comInvNo = proposedComInvNo_ = GetNewInvoiceNo();
            header.comInvDate = header.docDate;
        }
        CalculateTotals();
        CalculateValuationRates();
        if (!ValidateDespatch()) return false;
        FillDocument();
        stock_->AskNumberQuestion();
        return true;
    });
    if (!ready) return false;
    const bool saved = RunSave([&](Connection& db) -> std::optional<Refusal> {
        if (drawDoNo) stock_->clsStockOutward().DONo = header.doNo = proposedDoNo_ = GetNewDONo();
        if (drawComInvNo) header.comInvNo = proposedComInvNo_ = GetNewInvoiceNo();
        TieOrderLinksToLines();
        if (!stock_->Add()) return Refusal{};
        header.docNo = stock_->DocNo;
        if (kind_.code == "36") WriteMtnValueRows(db);
        if (auto refused = WriteDeliveryNoteLinks(db, true)) return refused;
        if (kind_.IsInvoice()) {
            const Date date = ParseDate(InvoiceDateText(), kDatePattern).value_or(Date());
            sInvId_ = DocNoScheme::GetNewDocumentNo(g_, kind_.invoiceType, "InvoiceHeader", "SInvID", date);
            WriteInvoiceHeader(db, true);
            WriteInvoiceLines(db, true);
            PostInvoice(false);
            SetOffSuppliersReturn(db);
        }
        if (withComDtls_) WriteCommercialDetails(db);
        if (auto refused = RecheckSalesOrders(db)) return refused;
        if (auto refused = RecheckCreditInside(db, true)) return refused;
        ZRTRANS::WriteEventLog(g_, kind_.programId, stock_->StockID(), "1", "A", "", ZRTRANS::kRecordAdded);
        return std::nullopt;
    });
    if (!saved) {
        // The document stays as entered for another try: a new one again.
        if (drawComInvNo) header.comInvNo.clear();
        stock_->SetStockID("");
        sInvId_.clear();
        for (auto& line : stock_->clsStockItems()) line.AEDStatus = kToAdd;
        return false;
    }
    savedNo_ = stock_->DocNo;
    savedStockId_ = stock_->StockID();
    ZRTRANS::CopyStockIssueToNextYear(g_, savedStockId_);
    // The next document starts where its number is typed, or at its date
    // where the number is drawn.
    focus_ = docNoOverride ? OutwardFocus::DocNo : OutwardFocus::DocDate;
    if (reportSuccess) {
        // Each date as its day alone, whatever time its box holds.
        const auto day = [](const std::string& text) { return text.substr(0, 10); };
        std::string text =
            kind_.caption + " # " + savedNo_ + " dt " + day(header.docDate) + " successfully created\r\n\r\n";
        if (!header.challanNo.empty())
            text += "Challan No.: " + header.challanNo + " dt " + day(header.challanDate) + "\r\n";
        if (!header.comInvNo.empty())
            text += "Commercial Invoice No.: " + header.comInvNo + " dt " + day(header.comInvDate) + "\r\n";
        if (!header.orderNo.empty()) text += "Order No.: " + header.orderNo + " dt " + day(header.orderDate) + "\r\n";
        if (kind_.code == "36") {
            const std::string godown = CompanyDbOf(g_)
                                           .Scalar("SELECT \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?",
                                                   {header.consigneeCode})
                                           .TextOr("");
            text += "\r\n" + TransferWaitsText(savedNo_, header.consigneeCode, godown) + "\r\n";
        }
        ShowMessage(text, Icon::Information);
    }
    ClearAfterSave(" was saved");
    return true;
}

bool StockOutwardRules::ModifyDespatch() {
    const bool ready = PrepareSave([&] {
        CalculateTotals();
        CalculateValuationRates();
        if (!ValidateDespatch()) return false;
        if (!shown_) {
            ShowMessage("Document not found", Icon::Information);
            return false;
        }
        FillDocument();
        return true;
    });
    if (!ready) return false;
    const bool saved = RunSave([&](Connection& db) -> std::optional<Refusal> {
        if (kind_.IsInvoice() &&
            !StepChangeCount(db, "InvoiceHeader", {{"SInvID", sInvId_}}, invoiceChangeCount_))
            return Refusal{"Invoice No. Not Present"};
        // The return's set-off is no receipt: it goes back, and is made again
        // on the changed return below.
        UndoSuppliersReturn(db);
        if (auto refused = RecheckInsideSave(db, false)) return refused;
        const std::optional<ReturnsIntoRegister> returned =
            kind_.code == "32" ? FindReturnsIntoRegister(db, StockID()) : std::nullopt;
        TieOrderLinksToLines();
        if (!stock_->Edit()) return Refusal{};
        if (returned) {
            const std::string buyer =
                db.Scalar("SELECT \"Consignee\" FROM \"Stock\" WHERE \"StockID\" = ?", {StockID()}).TextOr("");
            if (buyer != returned->buyer || !SameDraws(StoredExciseDraws(db, StockID()), returned->draws))
                return Refusal{ReturnsIntoRegisterText(*returned) + ": the invoice's goods, quantities and buyer cannot"
                               " change while " + (returned->count > 1 ? "those returns stand" : "that return stands") +
                               ". Nothing was saved.",
                               OutwardFocus::Lines};
        }
        if (kind_.code == "36") {
            DeleteRowsUnderPrefix(db, "StockItemValue", "StockItemId", ChildPrefix(stock_->StockID()));
            WriteMtnValueRows(db);
        }
        if (kind_.IsInvoice()) {
            WriteInvoiceHeader(db, false);
            if (auto refused = RecheckReturnsAgainst(db, false)) return refused;
            if (!invoiceMade_) {
                WriteInvoiceLines(db, false);
                PostInvoice(true);
            }
            SetOffSuppliersReturnsAgain(db);
        }
        if (withComDtls_ && !invoiceMade_) WriteCommercialDetails(db);
        if (auto refused = WriteDeliveryNoteLinks(db, false)) return refused;
        if (auto refused = RecheckSalesOrders(db)) return refused;
        // Once its invoice is made only the general fields change: no money moves.
        if (!invoiceMade_) {
            if (auto refused = RecheckCreditInside(db, false)) return refused;
        }
        ZRTRANS::WriteEventLog(g_, kind_.programId, stock_->StockID(), "1", "M", "", ZRTRANS::kRecordModified);
        return std::nullopt;
    });
    if (!saved) return false;
    savedNo_ = stock_->DocNo;
    savedStockId_ = stock_->StockID();
    focus_ = OutwardFocus::DocNo;
    if (reportSuccess) ShowMessage(kind_.caption + " # " + savedNo_ + " successfully updated", Icon::Information);
    ClearAfterSave(" was saved");
    return true;
}

bool StockOutwardRules::DeleteDespatch(bool cancelInvoice) {
    const std::optional<std::string> reason = AskDeletionReason();
    if (!reason) return false;
    if (!shown_) {
        ShowMessage("Document not found", Icon::Information);
        return false;
    }
    const std::string invoiceNo = InvoiceNo();
    const Date invoiceDate = ParseDate(InvoiceDateText(), kDatePattern).value_or(Date()).DateOnly();
    const std::string type = kind_.invoiceType == "47" ? "U" : "S";
    const bool saved = RunSave([&](Connection& db) -> std::optional<Refusal> {
        if (kind_.IsInvoice() &&
            !StepChangeCount(db, "InvoiceHeader", {{"SInvID", sInvId_}}, invoiceChangeCount_))
            return Refusal{"Invoice No. Not Present"};
        UndoSuppliersReturn(db);
        if (auto refused = RecheckInsideSave(db, true)) return refused;
        if (kind_.code == "32")
            if (const auto returned = FindReturnsIntoRegister(db, StockID()))
                return Refusal{ReturnsIntoRegisterText(*returned) + ". Delete " +
                               (returned->count > 1 ? "those returns" : "that return") +
                               " first; nothing was deleted."};
        if (kind_.IsInvoice())
            if (auto refused = RecheckReturnsAgainst(db, true)) return refused;
        stock_->Delete();
        if (kind_.code == "36")
            DeleteRowsUnderPrefix(db, "StockItemValue", "StockItemId", ChildPrefix(stock_->StockID()));
        if (kind_.IsInvoice()) {
            DeleteRowsUnderPrefix(db, "StockItemValue", "InvItemID", ChildPrefix(sInvId_));
            db.Execute("DELETE FROM \"InvoiceDetail\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?",
                       {invoiceNo, static_cast<long long>(g_.gYearCode)});
            // The header goes through its one writer either way, by the key
            // of the row the despatch was shown with.
            const auto [storedNo, storedYear] = StoredInvoiceKey(db, sInvId_);
            if (cancelInvoice)
                CancelInvoiceHeaderRow(CompanyHolder(g_).get(), storedNo, storedYear,
                                       CancelledInvoiceRemarks(g_.gUserId));
            else
                DeleteInvoiceHeaderRow(CompanyHolder(g_).get(), storedNo, storedYear);
            ZRTRANS::DeleteVoucherPostings(g_, invoiceNo, invoiceDate, 1, type);
            ZRTRANS::DeleteVoucherPostings(g_, invoiceNo, invoiceDate, 2, type);
            // Entry 3 as the posting table holds it, not as the header says.
            const bool taxPosted =
                db.Scalar("SELECT COUNT(*) FROM " + Dialect::QuoteIdentifier(Dialect(db).PostingTable()) +
                              " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Entryno\" = 3 AND \"Type\" = ?",
                          {invoiceNo, static_cast<long long>(g_.gYearCode), type})
                    .AsInt() > 0;
            if (taxPosted) ZRTRANS::DeleteVoucherPostings(g_, invoiceNo, invoiceDate, 3, type);
        }
        DeleteRowsUnderPrefix(db, "StockOutItemComDtl", "StockItemId", ChildPrefix(stock_->StockID()));
        clsDN2SIs::DeleteForDespatch(db, stock_->StockID());
        SetOffSuppliersReturnsAgain(db);
        ZRTRANS::WriteEventLog(g_, kind_.programId, stock_->StockID(), "1", "D", *reason,
                               cancelInvoice ? "Invoice Canceled" : "Invoice Deleted");
        return std::nullopt;
    });
    if (!saved) return false;
    savedNo_ = stock_->DocNo;
    savedStockId_ = stock_->StockID();
    focus_ = OutwardFocus::DocNo;
    // A cancelled invoice keeps its number and row at nil, so the clerk is
    // told it stays rather than that it went.
    if (reportSuccess)
        ShowMessage(kind_.caption + " # " + savedNo_ +
                        (cancelInvoice ? " was cancelled: it stays in the books at 0.00, marked cancelled"
                                       : " successfully deleted"),
                    Icon::Information);
    ClearAfterSave(cancelInvoice ? " was cancelled" : " was deleted");
    return true;
}

// After the commit the despatch is stored whatever becomes of the cleared
// screen: a failure there is told as one after the save, and OK still
// reports the commit.
void StockOutwardRules::ClearAfterSave(const char* verb) {
    RunAfterCommit(SavedName() + verb, "clearing the screen for the next document", [&] { ClearScreen(); });
}

}  // namespace veltrano
