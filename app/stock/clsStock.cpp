#include "app/stock/clsStock.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/NumberStyles.h"
#include "common/Numbering.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daRecord.h"
#include "data/core/StoredSerials.h"
#include "data/core/daWriter.h"
#include "data/stock/StockDraws.h"
#include "data/stock/StockValue.h"
#include "data/stock/StockFigures.h"
#include "data/stock/StockNumbering.h"
#include "data/stock/daStock.h"
#include "data/stock/daStockInward.h"
#include "data/stock/daStockOutward.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// The Par prefix of a document type's series; "" for a type of none.
std::string SeriesOf(std::string_view type) {
    static const std::pair<const char*, const char*> series[] = {
        {"11", "PC"}, {"12", "SR"}, {"16", "SR"}, {"13", "IG"}, {"14", "DM"}, {"37", "DM"}, {"15", "PV"},
        {"31", "SC"}, {"32", "EC"}, {"33", "PR"}, {"38", "PR"}, {"34", "CM"}, {"35", "IN"}, {"36", "MO"},
    };
    for (const auto& [code, prefix] : series)
        if (type == code) return prefix;
    return "";
}

// The receipt lines whose stored figures a change or delete of a stored
// document moves: its own lines when it is a receipt, and every line its
// lines draw on, as stored and as the screen now has them.
std::vector<std::string> LinesWhoseFiguresMove(Connection& db, const std::string& stockId, bool receipt,
                                               veltrano::clsStockItems& lines) {
    std::vector<std::string> ids;
    const std::string drawn =
        "SELECT o." + Dialect::QuoteIdentifier("StockItemInId") + " FROM " + Dialect::QuoteIdentifier("StockOut2In") +
        " o INNER JOIN " + Dialect::QuoteIdentifier("StockItem") + " si ON si." +
        Dialect::QuoteIdentifier("StockItemId") + " = o." + Dialect::QuoteIdentifier("StockItemOutId") + " WHERE si." +
        Dialect::QuoteIdentifier("StockId") + " = ?";
    Recordset rs = receipt ? db.Query("SELECT " + Dialect::QuoteIdentifier("StockItemId") + " FROM " +
                                          Dialect::QuoteIdentifier("StockItem") + " WHERE " +
                                          Dialect::QuoteIdentifier("StockId") + " = ? UNION " + drawn,
                                      {stockId, stockId})
                           : db.Query(drawn, {stockId});
    for (; !rs.Eof(); rs.MoveNext()) ids.push_back(rs.Field(0).AsText());
    for (auto& line : lines) line.ForEachDrawnLine([&](const std::string& in) { ids.push_back(in); });
    return ids;
}

int MonthOf(const std::string& docDate) {
    if (docDate.empty()) return 0;
    return ReadDate(Value(docDate)).Month();
}

}  // namespace

// ---- receipt and despatch details ----------------------------------------------

namespace {
daStockInward InwardRow(const clsStockInward& in, const StockDb& s) {
    daStockInward row;
    row.Initial(s.holder);
    row.StockID = in.StockID;
    row.ChallanNo = in.ChallanNo;
    row.ChallanDate = in.ChallanDate;
    row.Transporter = in.Transporter;
    row.LRno = in.LRNo;
    row.LRDate = in.LRDate;
    row.Freight = in.Freight;
    row.OutwardStockID = in.OutwardStockID;
    return row;
}
}  // namespace

// The receipt's own writes keep its texts as they are (an empty transporter,
// lorry receipt or transfer stays an empty text); only the two dates go as
// Null when empty.
bool clsStockInward::Add(const StockDb& s) {
    InsertRowAsGiven(s.holder.get(), InwardRow(*this, s));
    return true;
}
bool clsStockInward::Edit(const StockDb& s) {
    UpdateRowAsGiven(s.holder.get(), InwardRow(*this, s));
    return true;
}
bool clsStockInward::Delete(const StockDb& s) {
    // As Add and Edit: the engine's own failure reaches the header unwrapped.
    DeleteRow(s.holder.get(), InwardRow(*this, s));
    return true;
}

namespace {
daStockOutward OutwardRow(const clsStockOutward& o, const StockDb& s) {
    daStockOutward r;
    r.Initial(s.holder);
    r.StockID = o.StockID;
    r.Transporter = o.Transporter;
    r.LRno = o.LRNo;
    r.LRDate = o.LRDate;
    r.Freight = o.Freight;
    r.InwardStockID = o.InwardStockID;
    r.DONo = o.DONo;
    r.DODate = o.DODate;
    r.Delivery = o.Delivery;
    r.NoOfPkgs = o.NoOfPkgs;
    r.HasComDtls = o.HasComDtls;
    r.OrderNo = o.OrderNo;
    r.OrderDate = o.OrderDate;
    r.Credit = o.Credit;
    r.SubTotal = o.SubTotal;
    r.DiscPercent = o.DiscPercent;
    r.Discount = o.Discount;
    r.FwdChrgPercent = o.FwdChrgPercent;
    r.ForwardCharges = o.ForwardCharges;
    r.OctroiPercent = o.OctroiPercent;
    r.Octroi = o.Octroi;
    r.SalesTaxId = o.SalesTaxId;
    r.SalesTaxDesc = o.SalesTaxDesc;
    r.SalesTax = o.SalesTax;
    r.SalesTaxRate = o.SalesTaxRate;
    r.STFormno = o.STFormNo;
    r.STFormdated = o.STFormDated;
    r.STFormAttached = o.STFormAttached;
    r.surchargepercent = o.SurchargePercent;
    r.surchargevalue = o.SurchargeValue;
    r.totaxpercent = o.TotaxPercent;
    r.totaxvalue = o.TotaxValue;
    r.OtherChargesDesc = o.OtherChargesDesc;
    r.OtherCharges = o.OtherCharges;
    r.RoundOff = o.RoundOff;
    r.Total = o.Total;
    r.Remarks = o.Remarks;
    r.BrokerCode = o.BrokerCode;
    r.SalesManCode = o.SalesManCode;
    r.ForwardChargesDesc = o.ForwardChargesDesc;
    r.DiscPercent1 = o.DiscPercent1;
    r.DiscPercent2 = o.DiscPercent2;
    r.DiscPercent3 = o.DiscPercent3;
    r.DiscAmt1 = o.DiscAmt1;
    r.DiscAmt2 = o.DiscAmt2;
    r.DiscAmt3 = o.DiscAmt3;
    r.PreTaxDesc1 = o.PreTaxDesc1;
    r.PreTaxAmt1 = o.PreTaxAmt1;
    r.Bank = o.Bank;
    r.PaymentTerms = o.PaymentTerms;
    return r;
}
}  // namespace

// As the receipt details: texts as they are (an empty one stays empty, the
// key untrimmed), empty dates as Null.
bool clsStockOutward::Add(const StockDb& s) {
    InsertRowAsGiven(s.holder.get(), OutwardRow(*this, s));
    return true;
}
bool clsStockOutward::Edit(const StockDb& s) {
    UpdateRowAsGiven(s.holder.get(), OutwardRow(*this, s));
    return true;
}
bool clsStockOutward::Delete(const StockDb& s) {
    DeleteRow(s.holder.get(), OutwardRow(*this, s));
    return true;
}

clsStockOutItemMfgDocs& clsStockOutward::clsStockOutItemMfgDocs() {
    if (!docs_) docs_ = std::make_unique<veltrano::clsStockOutItemMfgDocs>();
    return *docs_;
}
clsStockOutItemLots& clsStockOutward::clsStockOutItemLots() {
    if (!lots_) lots_ = std::make_unique<veltrano::clsStockOutItemLots>();
    return *lots_;
}
clsStockOut2Ins& clsStockOutward::clsStockOut2Ins() {
    if (!links_) links_ = std::make_unique<veltrano::clsStockOut2Ins>();
    return *links_;
}

// ---- the header ---------------------------------------------------------------------

clsStock::clsStock(ZRGBL& g)
    : g_(g),
      inward_(std::make_unique<veltrano::clsStockInward>()),
      outward_(std::make_unique<veltrano::clsStockOutward>()) {}

clsStockItems& clsStock::clsStockItems() {
    if (!items_) items_ = std::make_unique<veltrano::clsStockItems>();
    return *items_;
}

StockDb clsStock::Db() const { return StockDb{CompanyHolder(g_), CompanyDbOf(g_)}; }

void clsStock::SetStockID(const std::string& id) {
    stockId_ = id;
    inward_->StockID = id;
    outward_->StockID = id;
}

void clsStock::SetDocType(const std::string& code) {
    docType_ = code;
    if (code.size() == 2 && code[0] == '1' && code[1] >= '1' && code[1] <= '6') inOut_ = "I";
    if (code.size() == 2 && code[0] == '3' && code[1] >= '1' && code[1] <= '8') inOut_ = "O";
    const std::string xx = SeriesOf(code);
    const std::string sql =
        "SELECT " + Dialect::QuoteIdentifier(xx + "AutoNumbering") + ", " +
        Dialect::QuoteIdentifier(xx + "NumberStyle") + ", " + Dialect::QuoteIdentifier(xx + "NumberFormat") + ", " +
        Dialect::QuoteIdentifier(xx + "Use" + xx + "Stationery") + ", " + Dialect::QuoteIdentifier(xx + "FileName") +
        ", " + Dialect::QuoteIdentifier("IsComInvNoDiff4ExInv") + " FROM " + Dialect::QuoteIdentifier("Par");
    Recordset rs = CompanyDbOf(g_).OpenRecordset(sql, {}, RecordsetType::Snapshot);
    if (rs.Eof()) throw Error(kErrNoCurrentRow, "Veltrano", "No current record.");
    AutoNumbering = rs.Field(0).AsBool();
    NumberStyle = rs.Field(1).TextOr("");
    NumberFormat = rs.Field(2).TextOr("");
    UseStationery = rs.Field(3).AsBool();
    FileName = rs.Field(4).TextOr("");
    isComInvNoDiff4ExInv_ = rs.Field(5).AsBool();
}

std::string clsStock::NewVoucherNo() const {
    if (!AutoNumbering) return DocNo;
    return NextStockDocNo(CompanyDbOf(g_), {NumberStyle, NumberFormat, g_.gYearCode, isComInvNoDiff4ExInv_}, docType_,
                          MonthOf(DocDate));
}

std::string clsStock::ProposedVoucherNo() const {
    if (AutoNumbering) return NewVoucherNo();
    return NextStockDocNo(CompanyDbOf(g_),
                          {std::string(), NumberFormat.empty() ? std::string("0000") : NumberFormat, g_.gYearCode,
                           isComInvNoDiff4ExInv_},
                          docType_, MonthOf(DocDate));
}

void clsStock::AskNumberQuestion() {
    useGenerated_.reset();
    // No number typed, nothing to ask: the series is not read for one.
    if (inOut_ != "O" || TrimBlanks(DocNo).empty()) return;
    const std::string generated = NewVoucherNo();
    if (TrimBlanks(DocNo) == generated) return;
    const Answer answer =
        Ask("Number displayed/entered in Document Number field is different from Auto Generated Number. \r\n"
            "Displayed/Entered No.: " + DocNo + "\r\nNew Document No.: " + generated +
                "\r\nDo you want to use Auto Generated Number?",
            Buttons::YesNo, Answer::Yes, Icon::Question);
    useGenerated_ = answer == Answer::Yes;
}

std::string clsStock::NumberForAdd() const {
    if (inOut_ == "I") return NewVoucherNo();
    if (inOut_ != "O") return DocNo;
    const std::string generated = NewVoucherNo();
    const std::string typed(TrimBlanks(DocNo));
    if (typed.empty() || typed == generated) return generated;
    return useGenerated_.value_or(true) ? generated : typed;
}

void clsStock::WriteLinesAndRecheck(const StockDb& s, bool adding) {
    auto& lines = clsStockItems();
    std::int32_t lineNo = adding ? 0 : lines.MaxLineSerial();
    std::int32_t lot = adding ? 0 : lines.MaxLotSerial();
    std::int32_t doc = adding ? 0 : lines.MaxMfgDocSerial();
    std::vector<std::string> receiptLines;
    // The lines and what hangs on them go to a server together, with the
    // re-check's first statement: a ten-line despatch writes some thirty
    // rows, each alone a round trip.
    DeferredWrites rows(s.db);
    // A new document's lines and draws go in one statement a table once
    // every line is through: nothing reads them before the re-check.
    StockRowsToAdd added;
    for (auto& line : lines) {
        if (adding || line.AEDStatus == kToAdd) {
            line.StockID = stockId_;
            line.StockItemID = NextChildId(stockId_, "01", lineNo, "lines");
            line.Add(s, lot, doc, adding ? &added : nullptr);
        } else if (line.AEDStatus == kToEdit) {
            // A line given another item came in as that item: its cost is
            // recorded again below.
            if (inOut_ == "I")
                s.db.Execute("UPDATE \"StockItem\" SET \"ReceivedCost\" = NULL WHERE \"StockItemId\" = ? AND"
                             " \"ItemCode\" <> ?",
                             {line.StockItemID, line.ItemCode});
            line.Edit(s, lot, doc);
        } else if (line.AEDStatus == kToDelete) {
            line.Delete(s);
        }
        if (inOut_ == "I") receiptLines.push_back(line.StockItemID);
        line.ForEachDrawnLine([&](const std::string& in) { receiptLines.push_back(in); });
    }
    added.Write(s);
    // Goods no bill values stand at the cost they came in at, never at a
    // purchase price changed after.
    if (inOut_ == "I") RecordReceivedCosts(s.db, stockId_);
    RecheckStockDraws(s.db, receiptLines);
}

void clsStock::Save(bool adding) {
    const StockDb s = Db();
    TransactionGuard guard(s.db);
    if (adding) {
        DocNo = NumberForAdd();
        SetStockID(DocNoScheme::GetNewDocumentNo(g_, docType_, "Stock", "StockID", ReadDate(Value(DocDate))));
    } else if (!StepChangeCount(s.db, daStock::kTable, {{"StockID", stockId_}}, ChangeCount)) {
        throw Error(kErrNoCurrentRow, "Veltrano", "No current record.");
    } else {
        // Deleted lines move figures one by one before the re-check moves
        // the rest: every line is taken at once first, in one order.
        LockStockLines(s.db, LinesWhoseFiguresMove(s.db, stockId_, inOut_ == "I", clsStockItems()));
    }
    // A new document's header rows go to a server with its lines: nothing
    // reads them back before the re-check.
    std::optional<DeferredWrites> header;
    if (adding) header.emplace(s.db);
    daStock row;
    row.Initial(s.holder);
    row.StockID = stockId_;
    row.DocNo = DocNo;
    row.DocDate = DocDate;
    row.DocType = docType_;
    row.Consignor = Consignor;
    row.Consignee = Consignee;
    if (adding) {
        row.InsertRecords();
        if (inOut_ == "I") inward_->Add(s);
        if (inOut_ == "O") outward_->Add(s);
    } else {
        row.UpdateRecords();
        if (inOut_ == "I") inward_->Edit(s);
        if (inOut_ == "O") outward_->Edit(s);
    }
    WriteLinesAndRecheck(s, adding);
    guard.Commit();
    if (!adding) ++ChangeCount;
}

bool clsStock::Add() {
    try {
        Save(true);
        return true;
    } catch (const Error& e) {
        if (items_)
            for (auto& line : *items_) line.UndoLotCopy();
        if (IsDuplicateKey(e) || IsRecordInUse(e)) throw;
        ShowMessage(std::to_string(e.Number()) + " : " + FailureText(e), Icon::Information);
        return false;
    }
}

bool clsStock::Edit() {
    try {
        Save(false);
        return true;
    } catch (const Error& e) {
        if (IsDuplicateKey(e) || IsRecordInUse(e)) throw;
        ShowMessage(std::to_string(e.Number()) + " : " + FailureText(e), Icon::Information);
        return false;
    }
}

bool clsStock::Delete() {
    const StockDb s = Db();
    TransactionGuard guard(s.db);
    if (!StepChangeCount(s.db, daStock::kTable, {{"StockID", stockId_}}, ChangeCount)) {
        throw Error(kErrNoCurrentRow, "Veltrano", "No current record.");
    }
    LockStockLines(s.db, LinesWhoseFiguresMove(s.db, stockId_, inOut_ == "I", clsStockItems()));
    std::vector<std::string> receiptLines;
    for (auto& line : clsStockItems()) {
        line.Delete(s);
        receiptLines.push_back(line.StockItemID);
    }
    // Lines the loader could not show (their item or class gone) go too.
    std::vector<std::string> unseen;
    for (Recordset rs = s.db.Query("SELECT " + Dialect::QuoteIdentifier("StockItemId") + " FROM " +
                                       Dialect::QuoteIdentifier("StockItem") + " WHERE " +
                                       Dialect::QuoteIdentifier("StockId") + " = ?",
                                   {stockId_});
         !rs.Eof(); rs.MoveNext())
        unseen.push_back(rs.Field(0).AsText());
    for (const auto& id : unseen) {
        clsStockItem line;
        line.StockID = stockId_;
        line.StockItemID = id;
        line.Delete(s);
        receiptLines.push_back(id);
    }
    if (inOut_ != "I") receiptLines.clear();
    if (inOut_ == "I") inward_->Delete(s);
    if (inOut_ == "O") outward_->Delete(s);
    daStock row;
    row.Initial(s.holder);
    row.StockID = stockId_;
    row.DeleteRecords();
    RecheckStockDraws(s.db, receiptLines);
    guard.Commit();
    return true;
}

}  // namespace veltrano
