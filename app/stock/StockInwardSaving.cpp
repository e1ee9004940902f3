// The stock receipt's three saves, each one transaction on the company
// database, and the copy of the grid into the document they write.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "app/accounts/VoucherSaving.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "app/core/ZRTRANS_BillEntries.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/accounts/ReturnSetOff.h"
#include "app/purchase/PurchaseBill.h"
#include "app/stock/ExciseDrawings.h"
#include "app/stock/StockInwardRules.h"
#include "app/stock/clsStock.h"
#include "app/tax/clsTax.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/ExciseDuty.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/DocumentIds.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/purchase/daPurchaseDetail.h"
#include "data/purchase/daPurchaseHeader.h"
#include "data/stock/StockValue.h"
#include "data/stock/daStockItemValue.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/GridFormula.h"

namespace veltrano {

namespace {

constexpr const char* kNotPresent = "Invoice No. Not Present";

// A save refused inside its transaction: its text (information icon) shown
// once the transaction has rolled back; none when the refusing step showed
// its own.
struct Refused : voucher::Refusal {
    Refused(std::string text = {}) : voucher::Refusal{std::move(text), Icon::Information} {}
};

// A failure inside a save, rolled back: the voucher screens' words for a
// number another receipt already holds, the in-use text for a lock;
// otherwise the description (exclamation icon).
void ShowReceiptFailure(const Error& e) {
    if (auto text = ConflictText(e, voucher::kAlreadyPresent))
        ShowMessage(*text, Icon::Information);
    else
        ShowMessage(FailureText(e), Icon::Exclamation);
}

template <typename Body>
bool RunReceiptSave(const ZRGBL& g, Body&& body) {
    return voucher::RunSave(g, std::forward<Body>(body), ShowReceiptFailure);
}

std::string Range(const std::string& prefix, char after) { return prefix + after; }

// The receipt's lines locked in id order (a despatch drawing on them waits),
// then what the display refused re-read: despatched, invoiced (kinds without
// value), the next year set.
std::optional<Refused> RefuseUsed(Connection& db, const ZRGBL& g, const std::string& stockId, bool valued) {
    const Dialect dialect(db);
    db.OpenRecordset("SELECT \"StockItemId\" FROM \"StockItem\" WHERE \"StockId\" = ? ORDER BY \"StockItemId\"" +
                         std::string(dialect.ForUpdate()),
                     {stockId}, RecordsetType::Snapshot)
        .Close();
    const Params lines{stockId + "-", Range(stockId, '.')};
    if (db.Scalar("SELECT COUNT(*) FROM \"StockOut2In\" WHERE \"StockItemInId\" >= ? AND \"StockItemInId\" < ?", lines)
            .AsInt() > 0)
        return Refused{"Products from this Document are partly/fully dispatched. \r\nYou cannot modify/delete this "
                       "Document."};
    if (!valued &&
        db.Scalar("SELECT COUNT(*) FROM \"PurchaseDetail\" WHERE \"StockItemID\" >= ? AND \"StockItemID\" < ?", lines)
                .AsInt() > 0)
        return Refused{"Invoice for this Document is already made.\r\nYou cannot modify/delete this Document."};
    // The books' record, not the desk's login: the next year may have been
    // made since this desk opened the company.
    if (!ZRTRANS::NextYearOfBooks(g).empty())
        return Refused{"The next financial year already holds this Document's goods: it can no longer be changed "
                       "in this year. Enter the correction in the next year."};
    return std::nullopt;
}

// Inside a modify or delete of a bill: the amount paid read again under the
// row's lock; a bill paid since it was shown is refused.
std::optional<Refused> RefusePaid(Connection& db, const std::string& number, int year) {
    Recordset rs = db.OpenRecordset("SELECT \"AmountPaid\", \"Total\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = ? AND"
                                    " \"Year\" = ?" + std::string(Dialect(db).ForUpdate()),
                                    {number, year}, RecordsetType::Snapshot);
    if (rs.Eof()) throw Error(kErrDocumentNotPresent, "Veltrano", kNotPresent);
    const double paid = rs["AmountPaid"].DoubleOr(0);
    if (!HasPaidMoney(paid)) return std::nullopt;
    const bool full = FormatNumber(rs["Total"].DoubleOr(0), "0.00") == FormatNumber(paid, "0.00");
    return Refused{std::string(full ? "Full Payment against this Invoice is made." : "Part Payment against this Invoice is made.") +
                   "\r\n" + kCannotChangePaidBill};
}

// A buyer's return with value is set against the invoice its bill names, so
// that the invoice lists what is still owed on it; kind "P" names the
// return's own bill among the purchase bills.
ReturnSetOff::BillRef BuyersReturn(const std::string& number, int year) { return {"P", number, year}; }

void SetOffBuyersReturn(Connection& db, const std::string& number, int year, const BillHeaderFields& bill,
                        const Date& day) {
    ReturnSetOff::SetOff(db, BuyersReturn(number, year), bill.party,
                         ReturnSetOff::InvoicesNamed(db, bill.party, bill.invoiceNo, day));
}

// The buyer the stored return `number` is billed to, read before it is
// changed or deleted; empty when there is none.
std::string StoredReturnParty(Connection& db, const std::string& number, int year) {
    return db.Scalar("SELECT \"PartyCode\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = ? AND \"Year\" = ?",
                     {number, year})
        .TextOr("");
}

// A return changed or deleted leaves the buyer's other returns set against
// his invoices as if entered again without it, so that one that found an
// invoice already taken takes what this one gave back; a buyer changed
// leaves the earlier buyer's the same.
void SetOffBuyersReturnsAgain(Connection& db, int year, const std::string& before, const std::string& now) {
    ReturnSetOff::SetOffAgain(db, "P", now, year);
    if (!EqualsNoCase(TrimBlanks(before), TrimBlanks(now))) ReturnSetOff::SetOffAgain(db, "P", before, year);
}

// No purchase-order line set off beyond its ordered quantity, whoever set
// it off: the order lines are locked first so that two saves wait.
std::optional<Refused> RefuseOverSetOff(Connection& db, clsStock& stock) {
    std::set<std::string> orderLines;
    for (auto& line : stock.clsStockItems())
        for (auto& po : line.clsStockItemPOItems()) orderLines.insert(po.POItemId);
    const Dialect dialect(db);
    for (const std::string& id : orderLines) {
        Recordset ordered = db.OpenRecordset(
            "SELECT \"Quantity\" FROM \"POItem\" WHERE \"POItemId\" = ?" + std::string(dialect.ForUpdate()), {id},
            RecordsetType::Snapshot);
        const double setOff =
            db.Scalar("SELECT SUM(\"Quantity\") FROM \"StockItemPOItem\" WHERE \"POItemId\" = ?", {id}).DoubleOr(0);
        if (ordered.Eof() || CompareAmounts(RoundPaiseHalfAway(setOff), RoundPaiseHalfAway(ordered["Quantity"].DoubleOr(0))) > 0)
            return Refused{"Purchase order line " + id + " would be set off beyond its ordered quantity."};
    }
    return std::nullopt;
}

// An MTN outward is received once: the outward's row is locked, then any
// other inward naming it refuses the save.
std::optional<Refused> RefuseReceivedOutward(Connection& db, const std::string& outward, const std::string& own) {
    if (outward.empty()) return std::nullopt;
    db.OpenRecordset("SELECT \"StockID\" FROM \"Stock\" WHERE \"StockID\" = ?" + std::string(Dialect(db).ForUpdate()),
                     {outward}, RecordsetType::Snapshot)
        .Close();
    Recordset rs = db.Query(
        "SELECT s.\"DocNo\" FROM \"StockInward\" w INNER JOIN \"Stock\" s ON s.\"StockID\" = w.\"StockID\""
        " WHERE w.\"OutwardStockID\" = ? AND w.\"StockID\" <> ?",
        {outward, own});
    if (rs.Eof()) return std::nullopt;
    return Refused{"This MTN Outward is already received by Inward No. " + rs["DocNo"].TextOr("")};
}

// The receipt line's value row copied from the line it was transferred from.
// Goods that came in without a value (a discrepancy memo, a free receipt)
// arrive without one: the transfer moves them, it does not price them, and
// they keep the cost they were received at, never the purchase price of the
// day of their arrival.
void CopyTransferValue(Connection& db, const ZRGBL& g, const clsStockItem& line) {
    Recordset rs = db.Query("SELECT * FROM \"StockItemValue\" WHERE \"StockItemId\" = ?", {line.Tag});
    if (rs.Eof()) {
        rs.Close();
        db.Execute("UPDATE \"StockItem\" SET \"ReceivedCost\" = (SELECT f.\"ReceivedCost\" FROM \"StockItem\" f"
                   " WHERE f.\"StockItemId\" = ?) WHERE \"StockItemId\" = ? AND EXISTS (SELECT 1 FROM \"StockItem\" f"
                   " WHERE f.\"StockItemId\" = ? AND f.\"ReceivedCost\" IS NOT NULL)",
                   {line.Tag, line.StockItemID, line.Tag});
        return;
    }
    daStockItemValue v;
    v.StockItemId = line.StockItemID;
    v.InvItemID = line.StockItemID;
    v.Quantity = line.Quantity;
    v.BaseRate = rs["BaseRate"].DoubleOr(0);
    v.AfterDiscRate = rs["AfterDiscRate"].DoubleOr(0);
    v.BeforeTaxRate = rs["BeforeTaxRate"].DoubleOr(0);
    v.AfterTaxRate = rs["AfterTaxRate"].DoubleOr(0);
    v.NetRate = rs["NetRate"].DoubleOr(0);
    v.SalesTaxId = rs["SalesTaxID"].TextOr("");
    v.SalesTax = rs["SalesTax"].DoubleOr(0);
    rs.Close();
    InsertRow(CompanyHolder(g).get(), v);
    // The goods keep the cost and the rates they left at (a buyer's return
    // stands at what its sale drew on, a line of several value rows at their
    // mean): the bill the rates came from is not this line's, so the cost is
    // fixed on the row. The line's rates are read once: a return's are worked
    // out from the despatches to its buyer, which a read of each rate apart
    // would do four times over.
    const auto read = LineRates(db, line.Tag);
    Params rates(read.begin(), read.end());
    rates.push_back(line.StockItemID);
    rates.push_back(line.StockItemID);
    db.Execute("UPDATE \"StockItemValue\" SET \"CostRate\" = ?, \"BeforeTaxRate\" = ?, \"AfterTaxRate\" = ?,"
               " \"NetRate\" = ? WHERE \"StockItemId\" = ? AND \"InvItemID\" = ?",
               rates);
}

std::string DateText(const std::optional<Date>& d) { return d ? FormatDate(*d, kDatePattern) : std::string(); }

// A buyer's return of goods an excise invoice of his drew from the RG23D
// register goes back into the register entries they left: each returned
// line becomes excise stock under a manufacturer's document of its own that
// repeats the entry's particulars (register number, manufacturer, his
// invoice, the assessable value and the rates) for the quantity returned,
// its round-offs set so that its duties are to the paisa what the invoice
// passed on for that quantity: the duty the invoice's drawing passed on,
// drawn back as the register draws (common/ExciseDuty.h), so that returns
// of all a drawing sent give back all it passed on. Form 2 then takes that duty off the duty
// passed on, and a later excise invoice draws the goods again with it.
//
// The invoice is the one the return's challan number names, despatched to
// the return's consignor. Its draws of an item give the goods back latest
// first, past what earlier returns naming it took back already; a return
// of more than is left is refused. The invoice's row is locked first, so
// that two returns against it wait for each other.
std::optional<Refused> DrawBackIntoRegister(Connection& db, clsStock& stock, std::int32_t& keyCounter) {
    const std::string invoiceNo(TrimBlanks(stock.clsStockInward().ChallanNo));
    const std::string buyer = stock.Consignor;
    // What an earlier save of this return drew back is drawn again.
    for (auto& line : stock.clsStockItems()) {
        clsStockItemMfgDocs& docs = line.clsStockItemMfgDocs();
        for (std::int32_t i = docs.Count(); i >= 1; --i)
            if (!IsStoredChildId(docs.Item(static_cast<std::size_t>(i)).StockMfgDocId))
                docs.Remove(static_cast<std::size_t>(i));
    }
    if (invoiceNo.empty()) return std::nullopt;
    const Dialect dialect(db);
    Recordset found = db.OpenRecordset("SELECT \"StockID\" FROM \"Stock\" WHERE \"DocType\" = '32' AND \"DocNo\" = ?"
                                       " AND \"Consignee\" = ? ORDER BY \"StockID\"" + std::string(dialect.ForUpdate()),
                                       {invoiceNo, buyer}, RecordsetType::Snapshot);
    if (found.Eof()) return std::nullopt;
    const std::string invoice = found["StockID"].TextOr("");
    found.Close();
    const std::string own = stock.StockID();
    std::map<std::string, double> takenHere;  // by item, over this return's lines
    for (auto& line : stock.clsStockItems()) {
        if (line.AEDStatus == kToDelete || line.Quantity <= 0) continue;
        struct Draw {
            std::string doc, inLine, outLine;
            double quantity;
        };
        std::vector<Draw> draws;
        double sent = 0;
        for (Recordset rs = db.Query("SELECT d.\"StockMfgDocId\", d.\"StockItemInId\", d.\"StockItemOutId\", d.\"Quantity\""
                                     " FROM \"StockOutItemMfgDoc\" d"
                                     " INNER JOIN \"StockItem\" so ON so.\"StockItemId\" = d.\"StockItemOutId\""
                                     " WHERE so.\"StockId\" = ? AND so.\"ItemCode\" = ? AND d.\"Quantity\" > 0"
                                     " ORDER BY d.\"StockItemOutId\" DESC, d.\"StockItemInId\" DESC, d.\"StockMfgDocId\" DESC",
                                     {invoice, line.ItemCode});
             !rs.Eof(); rs.MoveNext()) {
            draws.push_back({rs["StockMfgDocId"].TextOr(""), rs["StockItemInId"].TextOr(""),
                             rs["StockItemOutId"].TextOr(""), rs["Quantity"].DoubleOr(0)});
            sent += draws.back().quantity;
        }
        if (draws.empty()) continue;
        const double before =
            db.Scalar(kReturnedIntoRegisterSql, {invoiceNo, own, buyer, line.ItemCode}).DoubleOr(0) +
            takenHere[line.ItemCode];
        if (CompareQuantities(before + line.Quantity, sent) > 0)
            return Refused{"Excise invoice " + invoiceNo + " sent " + NumberText(sent) + " of " + line.ItemCode +
                           (before > 0 ? ", of which " + NumberText(before) + " came back before" : std::string()) +
                           ": a return of " + NumberText(line.Quantity) +
                           " cannot go back into the RG23D register it was drawn from."};
        takenHere[line.ItemCode] += line.Quantity;
        double skip = before, wanted = line.Quantity;
        clsStockItemMfgDocs& docs = line.clsStockItemMfgDocs();
        for (const Draw& draw : draws) {
            double left = draw.quantity;
            const double skipped = std::min(skip, left);
            skip -= skipped;
            left -= skipped;
            const double take = std::min(left, wanted);
            if (take <= 0) continue;
            wanted -= take;
            Recordset m = db.Query("SELECT m.*, x.\"Excise\" AS \"DutyExcise\", x.\"EduCess\" AS \"DutyEduCess\","
                                   " x.\"SHECess\" AS \"DutySHECess\", x.\"AddlDuty\" AS \"DutyAddl\""
                                   " FROM \"StockItemMfgDoc\" m INNER JOIN \"MfgDocDuty\" x"
                                   " ON x.\"StockMfgDocId\" = m.\"StockMfgDocId\" WHERE m.\"StockMfgDocId\" = ?",
                                   {draw.doc});
            if (m.Eof()) continue;
            const std::string key = "R" + std::to_string(++keyCounter);
            clsStockItemMfgDoc& d = docs.Add(key);
            d.StockMfgDocId = key;
            d.AEDStatus = kToAdd;
            d.RG23DNo = m["RG23DNo"].TextOr("");
            d.SuppRG23DNo = m["SuppRG23DNo"].TextOr("");
            d.MfgrCode = m["MfgrCode"].TextOr("");
            d.MfgrExInvNo = m["MfgrExInvNo"].TextOr("");
            if (const Value v = m["MfgrExInvDate"]; !v.IsNull()) d.MfgrExInvDate = FormatDate(ReadDate(v), kDatePattern);
            d.MfgrExInvQty = d.SuppQty = d.SuppQtyBF = take;
            d.UnitAssVal = m["UnitAssVal"].DoubleOr(0);
            d.ExDutyPercent = m["ExDutyPercent"].DoubleOr(0);
            d.ExDutyEduCessPercent = m["ExDutyEduCess"].DoubleOr(0);
            d.SHEduCessPercent = m["SHEduCessPercent"].DoubleOr(0);
            d.AddlDuty1Percent = m["AddlDuty1Percent"].DoubleOr(0);
            // The packing charges were the whole document's: their share is
            // in the duty the round-offs bring it to.
            d.PFCharges = 0;
            DrawingOnEntry drawing;
            drawing.entryId = draw.doc;
            drawing.inLineId = draw.inLine;
            drawing.outLineId = draw.outLine;
            drawing.quantity = draw.quantity;
            // What earlier returns took back of this drawing comes before.
            const ExciseDuty share = DrawnExciseDuty(DutyOfDrawing(db, drawing), skipped, take, draw.quantity);
            d.AddlDuty1UnitVal = take > 0 ? share.addlDuty / take : 0;
            const ExciseDuty own = d.Duties();
            d.EDRoundOff = RoundPaiseHalfAway(share.excise - own.excise);
            d.ECRoundOff = RoundPaiseHalfAway(share.eduCess - own.eduCess);
            d.SHECRoundOff = RoundPaiseHalfAway(share.sheCess - own.sheCess);
        }
        if (line.AEDStatus == kUnchanged) line.AEDStatus = kToEdit;
    }
    return std::nullopt;
}


}  // namespace

bool StockInwardRules::Ok() {
    try {
        switch (mode) {
            case FormMode::New:
                ShowReceiptTotals();
                ComputeTotals();
                ComputeValuationRates();
                return SaveNewReceipt();
            case FormMode::Modify:
                ShowReceiptTotals();
                ComputeTotals();
                ComputeValuationRates();
                return SaveModifiedReceipt();
            case FormMode::Delete:
                return DeleteReceipt();
            default:
                return false;
        }
    } catch (const Error& e) {
        ShowReceiptFailure(e);
        return false;
    }
}

// The screen into the document: header, receipt details, and each grid
// row's line with its lots and manufacturer's documents by the RG23D mode.
// Asks the RG23D number question first, before any transaction.
void StockInwardRules::CopyGridIntoStock(bool adding) {
    clsStock& s = *stock_;
    if (adding) {
        s.SetDocType(code_);
        s.DocNo = fields.docNo;
    }
    s.DocDate = DateText(fields.docDate);
    s.Consignee = fields.consigneeCode;
    s.Consignor = fields.consignorCode;
    clsStockInward& in = s.clsStockInward();
    in.ChallanNo = fields.challanNo;
    in.ChallanDate = DateText(fields.challanDate);
    in.Transporter = fields.transporterCode;
    in.LRNo = fields.lrNo;
    in.LRDate = DateText(fields.lrDate);
    in.Freight = PlainNumber(fields.freight).value_or(0);

    // A stored receipt keeps the entry number it shows: only a new one is
    // offered the register's next number.
    rg23dDrawn_ = false;
    if (adding && rg23dMode_ != "N") {
        const std::string proposed = DocNoScheme::GetNewRG23DEntryNo(g_, fields.consigneeCode);
        const std::string typed(TrimBlanks(fields.rg23dEntryNo));
        if (rg23dMode_ == "M") {
            // Chosen documents take the register's number when none was
            // typed; a receipt without any takes no entry number.
            bool anyDocument = false;
            for (auto& line : s.clsStockItems())
                for (auto& d : line.clsStockItemMfgDocs()) anyDocument = anyDocument || d.AEDStatus != kToDelete;
            if (typed.empty() && anyDocument) fields.rg23dEntryNo = proposed;
        } else if (typed.empty() || typed == proposed) {
            if (typed.empty()) fields.rg23dEntryNo = proposed;
        } else {
            const Answer a = Ask("Number displayed/entered in RG23D field is different from Auto Generated Number. \r\n"
                                 "Displayed/Entered No.: " + fields.rg23dEntryNo + "\r\nRG23D No.: " + proposed +
                                     "\r\nDo you want to use Auto Generated Number?",
                                 Buttons::YesNo, Answer::Yes, Icon::Question);
            fields.rg23dEntryNo = a == Answer::Yes ? proposed : typed;
        }
        rg23dDrawn_ = !proposed.empty() && fields.rg23dEntryNo == proposed;
    }

    using namespace ircol;
    for (int row = 1; row <= grid_.LastLine(); ++row) {
        clsStockItem* found = LineAt(row);
        if (!found) throw Error(kErrInvalidArgument, kUnexpectedSource, "No line for row " + std::to_string(row));
        clsStockItem& line = *found;
        line.ItemCode = grid_.Text(kItemCode, row);
        line.Narration = grid_.Text(kNarration, row);
        line.Quantity = grid_.Number(kQty, row);
        if (SetOffLineQuantity(line.clsStockItemPOItems(), line.Quantity) && line.AEDStatus == kUnchanged)
            line.AEDStatus = kToEdit;
        clsStockItemLots& lots = line.clsStockItemLots();
        const std::string lotType = grid_.Text(kLotType, row);
        if (rg23dMode_ == "M") {
            if (adding) lots.Clear();
        } else if (lotType == "One") {
            clsStockItemLot* lot = nullptr;
            for (auto& l : lots)
                if (l.AEDStatus != kToDelete) {
                    lot = &l;
                    break;
                }
            if (!lot) {
                lot = &lots.Add(lots.Find("O") ? "O" + std::to_string(lots.Count()) : "O");
                lot->StockLotID = "O";
                lot->AEDStatus = kToAdd;
            } else if (IsStoredChildId(lot->StockLotID)) {
                lot->AEDStatus = kToEdit;
            }
            lot->Quantity = line.Quantity;
            lot->LotNo = grid_.Text(kLotNo, row);
            if (!adding && line.AEDStatus == kUnchanged) line.AEDStatus = kToEdit;
        } else if (lotType != "Many" && adding) {
            lots.Clear();
        }
        clsStockItemMfgDocs& docs = line.clsStockItemMfgDocs();
        if (rg23dMode_ == "N") {
            // A receipt taken out of the register loses its stored documents.
            if (adding) {
                docs.Clear();
            } else {
                for (auto& d : docs) d.AEDStatus = IsStoredChildId(d.StockMfgDocId) ? kToDelete : d.AEDStatus;
                if (docs.Count() > 0 && line.AEDStatus == kUnchanged) line.AEDStatus = kToEdit;
            }
        } else if (rg23dMode_ == "S") {
            if (docs.Count() == 0) {
                const std::string key = std::to_string(++mfgDocKeyCounter_);
                docs.Add(key).StockMfgDocId = key;
                docs.Item(key).AEDStatus = kToAdd;
            }
            clsStockItemMfgDoc& d = docs.Item(std::size_t{1});
            d.SuppRG23DNo.clear();
            d.RG23DNo = fields.rg23dEntryNo;
            d.MfgrCode = fields.consignorCode;
            d.MfgrExInvNo = fields.challanNo;
            d.MfgrExInvDate = DateText(fields.challanDate);
            d.MfgrExInvQty = d.SuppQty = grid_.Number(kQty, row);
            d.UnitAssVal = grid_.Number(kUnitAV, row);
            d.PFCharges = grid_.Number(kPFCharges, row);
            d.ExDutyPercent = grid_.Number(kDutyPercent, row);
            d.EDRoundOff = grid_.Number(kDutyRoundOff, row);
            d.ExDutyEduCessPercent = grid_.Number(kEduCessPercent, row);
            d.ECRoundOff = grid_.Number(kEduCessRoundOff, row);
            d.AddlDuty1Percent = grid_.Number(kAddlDutyPercent, row);
            d.AddlDuty1UnitVal = grid_.Number(kAddlDutyUnit, row);
            d.SHEduCessPercent = grid_.Number(kSHECessPercent, row);
            d.SHECRoundOff = grid_.Number(kSHECessRoundOff, row);
            if (adding) {
                d.AEDStatus = kToAdd;
                d.clsStockItemMfgDocLots().Clear();
            } else {
                if (d.AEDStatus != kToAdd) d.AEDStatus = kToEdit;
                if (line.AEDStatus == kUnchanged) line.AEDStatus = kToEdit;
            }
        } else {
            for (auto& d : docs) {
                if (d.RG23DNo == fields.rg23dEntryNo) continue;
                d.RG23DNo = fields.rg23dEntryNo;
                if (d.AEDStatus == kUnchanged) d.AEDStatus = kToEdit;
                // The header's entry number reaches stored documents only
                // through their line.
                if (!adding && line.AEDStatus == kUnchanged) line.AEDStatus = kToEdit;
            }
        }
        if (adding) {
            line.clsStockOut2Ins().Clear();
            line.clsStockItemSOItems().Clear();
        }
    }
}

BillHeaderFields StockInwardRules::BillFields() const {
    return BillHeaderFields{valueType_,      true,           purchaseAccount_, fields.account,  fields.invoiceNo,
                            fields.invoiceDate, fields.docDate, fields.credit,    fields.amtToPay, fields.remarks,
                            tax_};
}

std::vector<GoodsBillLine> StockInwardRules::BillLines() {
    using namespace ircol;
    std::vector<GoodsBillLine> lines;
    for (int row = 1; row <= grid_.LastLine(); ++row) {
        auto n = [&](int col) { return grid_.Number(col, row); };
        // The rate at the precision the line's amount was worked out at (a
        // return's share of its invoice's charges page needs more than the
        // four places shown), so that the line read back comes to the same.
        const double rate = grid_.Lines().Value(kRate, row);
        lines.push_back({LineAt(row)->StockItemID, n(kQty), n(kPer), rate, n(kDisc), n(kAfterDiscRate),
                         n(kBeforeTaxRate), n(kAfterTaxRate), n(kNetRate)});
    }
    return lines;
}

ZRTRANS::BillEntries StockInwardRules::BillEntriesOf(const std::string& number, const Date& date) const {
    ZRTRANS::BillEntries e;
    e.voucherNo = number;
    e.voucherDate = date;
    e.voucherType = VoucherType();
    e.partyCredit = true;
    e.partyAccount = fields.account;
    e.againstAccount = purchaseAccount_;
    e.total = bill_.GrandTotal();
    e.tax = bill_.TaxAmount();
    e.taxPostedApart = tax_ && tax_->PostTxn == "Y";
    e.taxAccount = tax_ ? tax_->PostTxnAccCode : std::string();
    return e;
}

std::string StockInwardRules::ReceiptDoneText() const {
    std::string text = "Challan No.: " + fields.challanNo + " dated " + DateText(fields.challanDate);
    if (!TrimBlanks(fields.rg23dEntryNo).empty()) text += "\r\nRG23D Entry No.: " + fields.rg23dEntryNo;
    return text;
}

// The proposal was drawn before the save; inside it, under the register's
// lock, it is drawn again and every document that carried it follows.
void StockInwardRules::RedrawRG23DEntryNo() {
    const std::string drawn = DocNoScheme::GetNewRG23DEntryNo(g_, fields.consigneeCode);
    if (drawn == fields.rg23dEntryNo) return;
    for (auto& line : stock_->clsStockItems())
        for (auto& d : line.clsStockItemMfgDocs())
            if (d.RG23DNo == fields.rg23dEntryNo) d.RG23DNo = drawn;
    fields.rg23dEntryNo = drawn;
}

bool StockInwardRules::SaveNewReceipt() {
    if (!ValidateReceipt()) return false;
    CopyGridIntoStock(true);
    const Date date = fields.docDate->DateOnly();
    std::string voucherNo, pinvId;
    const bool saved = RunReceiptSave(g_, [&](Connection& db) -> std::optional<Refused> {
        if (code_ == "13")
            if (auto r = RefuseReceivedOutward(db, stock_->clsStockInward().OutwardStockID, "")) return r;
        if (rg23dDrawn_) RedrawRG23DEntryNo();
        if (ReturnsGoods())
            if (auto r = DrawBackIntoRegister(db, *stock_, mfgDocKeyCounter_)) return r;
        if (!stock_->Add()) return Refused{};
        if (code_ == "13")
            for (auto& line : stock_->clsStockItems()) CopyTransferValue(db, g_, line);
        if (Valued()) {
            voucherNo = ZRTRANS::GetNewVoucherNo(g_, date, VoucherType(), false);
            pinvId = DocNoScheme::GetNewDocumentNo(g_, valueType_, "PurchaseHeader", "PInvID", date);
            WritePurchaseHeaderRow(CompanyHolder(g_).get(),
                                   NewBillHeaderRow(BillFields(), bill_, voucherNo, g_.gYearCode, pinvId,
                                                    DateText(fields.docDate)),
                                   true);
            WriteGoodsBillLines(g_, db, voucherNo, pinvId, tax_ ? tax_->TaxID : std::string(), BillLines());
            ZRTRANS::PostBillEntries(g_, BillEntriesOf(voucherNo, date));
            if (valueType_ == "25") SetOffBuyersReturn(db, voucherNo, g_.gYearCode, BillFields(), date);
        }
        if (auto r = RefuseOverSetOff(db, *stock_)) return r;
        ZRTRANS::WriteEventLog(g_, programId_, stock_->StockID(), "1", "A", "", ZRTRANS::kRecordsAdded);
        return std::nullopt;
    });
    if (!saved) return false;
    savedDocNo_ = stock_->DocNo;
    savedStockId_ = stock_->StockID();
    if (Valued()) {
        pinvId_ = pinvId;
        fields.voucherNo = voucherNo;
    }
    std::string text = ReceiptDoneText() + "\r\n\r\n" + caption_ + " # " + savedDocNo_ + " successfully created";
    if (Valued())
        text += std::string("\r\n\r\n") + (valueType_ == "24" ? "Purchase Voucher # " : "Sales Return Voucher # ") +
                voucherNo + " successfully created";
    // After the commit the receipt is saved whatever becomes of its print,
    // its copy or the cleared screen.
    const std::string done = caption_ + " # " + savedDocNo_ + " was saved";
    ShowAfterSave(done, text);
    // The value document follows its receipt: without the receipt there it
    // is owed with it, so that the administrator's carry takes both.
    const bool receiptCopied =
        ZRTRANS::CopyToNextYearAndReport(g_, ZRTRANS::NextYearDocument::StockReceipt, savedStockId_);
    if (Valued() && receiptCopied)
        ZRTRANS::CopyToNextYearAndReport(g_, ZRTRANS::NextYearDocument::PurchaseInvoice, pinvId);
    else if (Valued())
        ZRTRANS::OweToNextYear(g_, ZRTRANS::NextYearDocument::PurchaseInvoice, pinvId);
    ClearAfterSave(done);
    return true;
}

bool StockInwardRules::SaveModifiedReceipt() {
    if (!ValidateReceipt()) return false;
    if (!shown_ || shown_->stockId != stock_->StockID()) {
        ShowMessage("Document does not exist", Icon::Information);
        return false;
    }
    CopyGridIntoStock(false);
    const std::int64_t counter = stock_->ChangeCount;
    std::string partyBefore;
    const bool saved = RunReceiptSave(g_, [&](Connection& db) -> std::optional<Refused> {
        if (auto r = RefuseUsed(db, g_, stock_->StockID(), Valued())) return r;
        const std::vector<ColumnValue> billKey = {{"PNumber", Value(shown_->voucherNo)}, {"Year", Value(g_.gYearCode)}};
        if (Valued()) {
            // The return's set-off is no payment: it goes back, and is made
            // again on the changed return below.
            if (valueType_ == "25") {
                partyBefore = StoredReturnParty(db, shown_->voucherNo, g_.gYearCode);
                ReturnSetOff::Undo(db, BuyersReturn(shown_->voucherNo, g_.gYearCode));
            }
            if (auto r = RefusePaid(db, shown_->voucherNo, g_.gYearCode)) return r;
            if (!StepChangeCount(db, daPurchaseHeader::kTable, billKey, shown_->billChangeCount))
                throw Error(kErrDocumentNotPresent, "Veltrano", kNotPresent);
            const auto holder = CompanyHolder(g_);
            WritePurchaseHeaderRow(
                holder.get(),
                ChangedBillHeaderRow(holder.get(), BillFields(), bill_, shown_->voucherNo, g_.gYearCode), false);
        }
        if (ReturnsGoods())
            if (auto r = DrawBackIntoRegister(db, *stock_, mfgDocKeyCounter_)) return r;
        if (!stock_->Edit()) return Refused{};
        if (Valued()) {
            WriteGoodsBillLines(g_, db, shown_->voucherNo, pinvId_, tax_ ? tax_->TaxID : std::string(), BillLines());
            // The ledger keeps the bill's stored date.
            ZRTRANS::RewriteBillEntries(g_, BillEntriesOf(shown_->voucherNo, shown_->billDate));
            if (valueType_ == "25") SetOffBuyersReturnsAgain(db, g_.gYearCode, partyBefore, BillFields().party);
        }
        if (auto r = RefuseOverSetOff(db, *stock_)) return r;
        ZRTRANS::WriteEventLog(g_, programId_, stock_->StockID(), "1", "M", "", ZRTRANS::kRecordModified);
        return std::nullopt;
    });
    if (!saved) {
        // The document's save stepped its counter in memory; the roll-back
        // took it back in the database.
        stock_->ChangeCount = counter;
        return false;
    }
    savedDocNo_ = stock_->DocNo;
    savedStockId_ = stock_->StockID();
    const std::string done = caption_ + " # " + savedDocNo_ + " was saved";
    ShowAfterSave(done, caption_ + " # " + savedDocNo_ + " successfully updated");
    ClearAfterSave(done);
    return true;
}

bool StockInwardRules::DeleteReceipt() {
    if (!shown_ || shown_->stockId != stock_->StockID()) {
        ShowMessage("Document does not exist", Icon::Information);
        return false;
    }
    const std::optional<std::string> reason = voucher::AskDeleteReason(g_);
    if (!reason) return false;
    const std::int64_t counter = stock_->ChangeCount;
    std::string partyBefore;
    const bool saved = RunReceiptSave(g_, [&](Connection& db) -> std::optional<Refused> {
        if (auto r = RefuseUsed(db, g_, stock_->StockID(), Valued())) return r;
        const std::string& number = shown_->voucherNo;
        if (Valued()) {
            if (valueType_ == "25") {
                partyBefore = StoredReturnParty(db, number, g_.gYearCode);
                ReturnSetOff::Undo(db, BuyersReturn(number, g_.gYearCode));
            }
            if (auto r = RefusePaid(db, number, g_.gYearCode)) return r;
            if (!StepChangeCount(db, daPurchaseHeader::kTable,
                                 {{"PNumber", Value(number)}, {"Year", Value(g_.gYearCode)}}, shown_->billChangeCount))
                throw Error(kErrDocumentNotPresent, "Veltrano", kNotPresent);
        }
        stock_->Delete();
        const std::string id = stock_->StockID();
        if (code_ == "13")
            db.Execute("DELETE FROM \"StockItemValue\" WHERE \"StockItemId\" >= ? AND \"StockItemId\" < ?",
                       {id + "-", Range(id, '.')});
        if (Valued()) {
            const auto holder = CompanyHolder(g_);
            const std::initializer_list<ColumnValue> key = {{"PNumber", Value(number)}, {"Year", Value(g_.gYearCode)}};
            DeleteRows(*holder, daPurchaseHeader::kTable, key);
            DeleteRows(*holder, daPurchaseDetail::kTable, key);
            DeleteBillValueRows(db, pinvId_);
            if (valueType_ == "25") ReturnSetOff::SetOffAgain(db, "P", partyBefore, g_.gYearCode);
            // Entry 3 goes when the bill has one, whatever its stored tax
            // account says.
            ZRTRANS::DeleteVoucherPostings(g_, number, shown_->billDate, 1, VoucherType());
            ZRTRANS::DeletePostingsAfterEntry(g_, number, shown_->billDate, 1, VoucherType());
        }
        ZRTRANS::WriteEventLog(g_, programId_, id, "1", "D", *reason, ZRTRANS::kRecordDeleted);
        return std::nullopt;
    });
    if (!saved) {
        stock_->ChangeCount = counter;
        return false;
    }
    savedDocNo_ = stock_->DocNo;
    savedStockId_ = stock_->StockID();
    ShowMessage(caption_ + " # " + savedDocNo_ + " successfully deleted", Icon::Information);
    ClearAfterSave(caption_ + " # " + savedDocNo_ + " was deleted");
    return true;
}

// With print after save on, the print stands for the saved message; a print
// that fails shows the message after all.
void StockInwardRules::ShowAfterSave(const std::string& done, const std::string& savedText) {
    FinishCommittedSave(done, savedText, printAfterSave, nullptr);
}

void StockInwardRules::ClearAfterSave(const std::string& done) {
    RunAfterCommit(done, "clearing the screen for the next document", [&] { ClearReceiptScreen(); });
}

}  // namespace veltrano
