#include "business/stock/boStock.h"

#include <vector>

#include "business/core/boStockState.h"
#include "business/parties/boParty.h"
#include "business/stock/boStockInward.h"
#include "business/stock/boStockItems.h"
#include "business/stock/boStockOutward.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/core/ChangeCounter.h"
#include "data/core/DocumentIds.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/stock/StockDraws.h"
#include "data/stock/StockFigures.h"
#include "data/stock/StockLines.h"
#include "data/stock/StockNumbering.h"
#include "data/stock/daStock.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

constexpr std::string_view kAdd = "Business Object: boStock. Method: ADD";
constexpr std::string_view kEdit = "Business Object: boStock. Method: Edit";
constexpr std::string_view kDelete = "Business Object: boStock. Method: Delete";
constexpr std::string_view kNewVoucherNo = "Business Object: boStock. Property: NewVoucherNo";

// The document date as the wizard and the transfer file write it.
Date DocumentDate(const std::string& text) {
    for (std::string_view pattern : {std::string_view("dd/MM/yyyy"), std::string_view("dd/MM/yy"),
                                     std::string_view("dd/MM/yyyy HH:mm:ss")}) {
        if (auto date = ParseDate(text, pattern)) return *date;
    }
    throw Error(kErrInvalidArgument, kBusinessSource, "Document date \"" + text + "\" is not a date (dd/MM/yyyy).");
}

std::vector<std::string> LinesOf(Connection& db, const std::string& stockId) {
    std::vector<std::string> ids;
    for (Recordset rs =
             db.Query("SELECT " + Dialect::QuoteIdentifier("StockItemId") + " FROM " +
                          Dialect::QuoteIdentifier("StockItem") + " WHERE " + Dialect::QuoteIdentifier("StockId") +
                          " = ? ORDER BY " + Dialect::QuoteIdentifier("StockItemId"),
                      {stockId});
         !rs.Eof(); rs.MoveNext()) {
        ids.push_back(rs.Field(0).AsText());
    }
    return ids;
}

void RequireCounter(Connection& db, const std::string& stockId, std::int64_t displayed) {
    if (!StepChangeCount(db, daStock::kTable, {{"StockID", stockId}}, displayed)) {
        throw Error(kErrNoCurrentRow, kBusinessSource, "No current record.");
    }
}

}  // namespace

boStock::boStock()
    : inward_(std::make_shared<boStockInward>()), outward_(std::make_shared<boStockOutward>()) {}

const std::shared_ptr<boStockItems>& boStock::StockItems() { return HeldObject(items_); }
const std::shared_ptr<boParty>& boStock::Consignor() { return HeldObject(consignor_); }
const std::shared_ptr<boParty>& boStock::Consignee() { return HeldObject(consignee_); }

void boStock::SetDocType(const std::string& code) {
    docType_ = code;
    if (code.size() == 2 && code[0] == '1' && code[1] >= '1' && code[1] <= '5') InOut = "I";
    if (code.size() == 2 && code[0] == '3' && code[1] >= '1' && code[1] <= '7') InOut = "O";
}

void boStock::SetStockId(const std::string& id) {
    stockId_ = id;
    inward_->StockId = id;
    outward_->StockId = id;
}

void boStock::ReadSettings() {
    Recordset rs = Holder()->Connection()->Query(
        "SELECT " + Dialect::QuoteIdentifier("PCAutoNumbering") + ", " + Dialect::QuoteIdentifier("PCNumberStyle") +
            ", " + Dialect::QuoteIdentifier("PCNumberFormat") + ", " + Dialect::QuoteIdentifier("financialyearfrom") +
            ", " + Dialect::QuoteIdentifier("financialyearto") + ", " +
            Dialect::QuoteIdentifier("IsComInvNoDiff4ExInv") + " FROM " + Dialect::QuoteIdentifier("Par"),
        {});
    if (rs.Eof()) throw Error(kErrNoCurrentRow, kBusinessSource, "The company parameters are missing.");
    AutoNumbering = rs.Field(0).AsBool();
    NumberStyle = rs.Field(1).TextOr("");
    NumberFormat = rs.Field(2).TextOr("");
    const Date from = ReadDate(rs.Field(3));
    const Date to = ReadDate(rs.Field(4));
    gFinancialYearCode = static_cast<std::int16_t>((from.Year() % 100) * 100 + to.Year() % 100);
    comInvNoDiff4ExInv_ = rs.Field(5).AsBool();
}

std::string boStock::Generated() {
    if (!AutoNumbering) return DocNo;
    return NextStockDocNo(*Holder()->Connection(), {NumberStyle, NumberFormat, gFinancialYearCode, comInvNoDiff4ExInv_},
                          docType_, DocumentDate(DocDate).Month());
}

std::string boStock::NewVoucherNo() {
    std::string number;
    Guarded(kNewVoucherNo, [&] { number = Generated(); });
    return number;
}

void boStock::AskNumberQuestion() {
    useGenerated_.reset();
    if (InOut != "O") return;
    bool read = Guarded(kNewVoucherNo, [&] { ReadSettings(); });
    if (!read) return;
    const std::string generated = NewVoucherNo();
    const std::string typed(TrimBlanks(DocNo));
    if (typed.empty() || typed == generated) return;
    const Answer answer =
        Ask("Number displayed/entered in Document Number field is different from Auto Generated Number. \r\n"
            "Displayed/Entered No.: " + DocNo + "\r\nNew Document No.: " + generated +
                "\r\nDo you want to use Auto Generated Number?",
            Buttons::YesNo, Answer::Yes, Icon::Question);
    useGenerated_ = answer == Answer::Yes;
}

bool boStock::Add() {
    return Guarded(kAdd, [&] {
        const Date date = DocumentDate(DocDate);
        ReadSettings();
        if (InOut == "I") {
            DocNo = Generated();
        } else if (InOut == "O") {
            const std::string generated = Generated();
            const std::string typed(TrimBlanks(DocNo));
            DocNo = typed.empty() || typed == generated || useGenerated_.value_or(true) ? generated : typed;
        }
        if ((InOut == "I" || InOut == "O") && TrimBlanks(DocNo).empty()) {
            throw Error(kErrValueRequired, kBusinessSource, "The document has no number.");
        }
        Connection& db = *Holder()->Connection();
        // Only the part of the document's direction is given the new id.
        stockId_ = NextDocumentId(db, std::string(TrimBlanks(docType_)) + YearMonthCode(date), "Stock", "StockID");
        daStock row;
        row.Initial(Holder());
        row.StockID = stockId_;
        row.DocNo = DocNo;
        row.DocDate = FormatDate(date, kDatePattern);
        row.DocType = docType_;
        row.Consignor = Consignor()->PartyCode;
        row.Consignee = Consignee()->PartyCode;
        row.InsertRecords();
        if (InOut == "I") {
            inward_->StockId = stockId_;
            inward_->Initial(Holder());
            RequireChild(inward_->Add());
        } else if (InOut == "O") {
            outward_->StockId = stockId_;
            outward_->Initial(Holder());
            RequireChild(outward_->Add());
        }
        std::int32_t lineNo = 0, lot = 0, doc = 0;
        for (const auto& line : *StockItems()) {
            line->StockId = stockId_;
            line->StockItemID = NextChildId(stockId_, "01", lineNo, "lines");
            line->Initial(Holder());
            RequireChild(line->Add(lot, doc));
        }
        ChangeCount = 0;
    });
}

bool boStock::Edit() {
    return Guarded(kEdit, [&] {
        const Date date = DocumentDate(DocDate);
        Connection& db = *Holder()->Connection();
        RequireCounter(db, stockId_, ChangeCount);
        daStock row;
        row.Initial(Holder());
        row.StockID = stockId_;
        row.DocNo = DocNo;
        row.DocDate = FormatDate(date, kDatePattern);
        row.DocType = docType_;
        row.Consignor = Consignor()->PartyCode;
        row.Consignee = Consignee()->PartyCode;
        row.UpdateRecords();
        // A receipt moved to or from a godown changes what its lines count.
        MoveStockFigures(db, LinesOf(db, stockId_));
        if (InOut == "I") {
            inward_->Initial(Holder());
            RequireChild(inward_->Edit());
        } else if (InOut == "O") {
            outward_->Initial(Holder());
            RequireChild(outward_->Edit());
        }
        ++ChangeCount;
    });
}

bool boStock::Delete() {
    return Guarded(kDelete, [&] {
        Connection& db = *Holder()->Connection();
        RequireCounter(db, stockId_, ChangeCount);
        const std::vector<std::string> lines = LinesOf(db, stockId_);
        for (const auto& id : lines) RemoveStockLine(*Holder(), id);
        if (InOut == "I") {
            inward_->Initial(Holder());
            RequireChild(inward_->Delete());
        } else if (InOut == "O") {
            outward_->Initial(Holder());
            RequireChild(outward_->Delete());
        }
        daStock row;
        row.Initial(Holder());
        row.StockID = stockId_;
        row.DeleteRecords();
        RecheckStockDraws(db, lines);
    });
}

}  // namespace veltrano
