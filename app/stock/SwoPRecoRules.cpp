/*
 * Holds the state of one square-off on screen and writes it as draw rows. FillPendingDispatches
 * loads the despatch lines, ChooseLine takes one and loads the open receipts of its item, and
 * SetAdjQty or SetSelected shares its quantity out among them. Update compares the totals and
 * hands over to WriteSquareOff inside a transaction, then starts again from a fresh fill. Row
 * numbers are positions in the current vectors, so a refill makes earlier ones meaningless. The
 * lot-wise flag set while loading receipts also decides which tables are written, so it must still
 * belong to the chosen line at that point.
 */
#include "app/stock/SwoPRecoRules.h"

#include <algorithm>
#include <set>

#include "app/core/CompanyDbAccess.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/lots/daStockOut2In.h"
#include "data/lots/daStockOutItemLot.h"
#include "data/lots/daStockOutItemMfgDoc.h"
#include "data/stock/StockDraws.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// Ties a heading to the SQL it sorts by. kSorts is read at column - 1 and lists the columns in the
// order FillPendingDispatches selects them, so a new column has to be added to both and to
// kDespatchColumns.
struct SortColumn {
    const char* heading;
    const char* expression;
};
// The only texts that ever reach ORDER BY.
constexpr SortColumn kSorts[SwoPRecoRules::kDespatchColumns] = {
    {"StockItemID", "si.\"StockItemId\""},   {"Doc No.", "st.\"DocNo\""},
    {"Doc Date", "st.\"DocDate\""},          {"Item", "si.\"ItemCode\""},
    {"Qty", "si.\"Quantity\""},              {"Consignee", "pm.\"PartyName\""},
    {"Consignor", "gm.\"PartyName\""},
};

// Balances at or below this are spent: stored quantities carry float dust.
constexpr double kOpen = kQuantityTolerance;

double Number(const Value& v) { return v.IsNull() ? 0.0 : ReadDouble(v); }
std::string DateText(const Value& v, std::string_view pattern) {
    return v.IsNull() ? std::string() : FormatDate(ReadDate(v), pattern);
}

}  // namespace

// Queries go through db_ and inserts through holder_, so both must stand for the same company
// database or the transaction in Update would not cover the inserts. db_ is a reference, so the
// connection has to outlive this object.
SwoPRecoRules::SwoPRecoRules(const ZRGBL& g) : db_(CompanyDbOf(g)), holder_(CompanyHolder(g)) {}

std::string SwoPRecoRules::DespatchHeading(int column) const {
    if (column < 1 || column > kDespatchColumns) return {};
    std::string heading = kSorts[column - 1].heading;
    // With the initial sort column of 3, the third heading reads "Doc Date *".
    return column == sortColumn_ ? heading + " *" : heading;
}

std::string SwoPRecoRules::QtyRequiredText() const {
    return filledState_ && qtyRequired_ == 0 ? "0" : FormatNumber(qtyRequired_, "0.00");
}
std::string SwoPRecoRules::QtyAdjustedText() const {
    return filledState_ && qtyAdjusted_ == 0 ? "0" : FormatNumber(qtyAdjusted_, "0.00");
}

// Drops the choice, the receipts and both totals before reading, because the new rows may stand at
// other positions. StockItemId as the second sort key keeps lines with equal values in a fixed
// order from one fill to the next.
void SwoPRecoRules::FillPendingDispatches() {
    despatches_.clear();
    receipts_.clear();
    chosen_ = -1;
    qtyRequired_ = qtyAdjusted_ = 0;
    filledState_ = true;
    // A line is pending while no draw row links it to a receipt line.
    Recordset rs = db_.Query(
        "SELECT si.\"StockItemId\", st.\"DocNo\", st.\"DocDate\", si.\"ItemCode\", si.\"Quantity\","
        " pm.\"PartyName\", gm.\"PartyName\""
        " FROM \"Stock\" st JOIN \"StockOutward\" so ON so.\"StockID\" = st.\"StockID\""
        " JOIN \"StockItem\" si ON si.\"StockId\" = so.\"StockID\""
        " JOIN \"PartyMaster\" pm ON pm.\"PartyCode\" = st.\"Consignee\""
        " JOIN \"PartyMaster\" gm ON gm.\"PartyCode\" = st.\"Consignor\""
        " WHERE si.\"Quantity\" > 0 AND NOT EXISTS (SELECT 1 FROM \"StockOut2In\" o"
        " WHERE o.\"StockItemOutId\" = si.\"StockItemId\")"
        " ORDER BY " + std::string(kSorts[sortColumn_ - 1].expression) + ", si.\"StockItemId\"");
    for (; !rs.Eof(); rs.MoveNext()) {
        despatches_.push_back({ReadTextOr(rs.Field(0), ""), ReadTextOr(rs.Field(1), ""),
                               DateText(rs.Field(2), kDatePattern), ReadTextOr(rs.Field(3), ""), Number(rs.Field(4)),
                               ReadTextOr(rs.Field(5), ""), ReadTextOr(rs.Field(6), "")});
    }
}

// Sorting reads the database again instead of reordering the rows in memory, so a line chosen
// before is no longer chosen and quantities entered against it are gone.
void SwoPRecoRules::SortBy(int column) {
    if (column < 1 || column > kDespatchColumns) return;
    sortColumn_ = column;
    FillPendingDispatches();
}

void SwoPRecoRules::ChooseLine(int index) {
    receipts_.clear();
    if (index < 0 || index >= static_cast<int>(despatches_.size())) {
        chosen_ = -1;
        return;
    }
    chosen_ = index;
    filledState_ = false;
    // Rounded to two decimals like the adjusted total, so the two can meet: a stored 10.0000001
    // becomes 10.
    qtyRequired_ = Val(FormatNumber(despatches_[index].quantity, "0.00"));
    qtyAdjusted_ = 0;
    FillOpenReceipts(despatches_[index].itemCode);
}

void SwoPRecoRules::FillOpenReceipts(const std::string& itemCode) {
    receipts_.clear();
    Value flag = db_.Scalar(
        "SELECT c.\"LotwiseStkMgmt\" FROM \"ItemMasterClass\" c JOIN \"ItemMaster\" i ON i.\"ICNo\" = c.\"ICNo\""
        " WHERE i.\"ItemCode\" = ?",
        {Value(itemCode)});
    // A Null flag or "N" means whole receipt lines; any other text means lots.
    lotWise_ = !flag.IsNull() && ReadTextOr(flag, "") != "N";

    // The aliases are the other way round from the despatch query: here gm is the consignee and pm
    // the consignor. The SELECT lists below follow this, with gm seventh and pm eighth counting
    // from 0.
    const std::string from =
        " FROM \"Stock\" st JOIN \"PartyMaster\" gm ON gm.\"PartyCode\" = st.\"Consignee\""
        " JOIN \"PartyMaster\" pm ON pm.\"PartyCode\" = st.\"Consignor\""
        " JOIN \"StockInward\" sin ON sin.\"StockID\" = st.\"StockID\""
        " JOIN \"StockItem\" si ON si.\"StockId\" = st.\"StockID\"";
    // The casts let substr work on these columns whatever type the engine gives them, and upper
    // accepts a party code in either case.
    const std::string where =
        " WHERE si.\"ItemCode\" = ? AND upper(substr(CAST(st.\"Consignee\" AS TEXT), 1, 2)) = 'GD'"
        " AND substr(CAST(st.\"DocType\" AS TEXT), 1, 1) = '1'";
    std::string sql;
    // Both queries return the same nine columns in the same order, with NULL for the lot id and
    // lot number in the second, so one loop reads either. The LEFT JOIN keeps receipts nothing has
    // drawn on yet, and COALESCE makes their draws 0: a lot of 50 with draws of 20 and 10 is
    // listed with 20 open.
    if (lotWise_) {
        sql = "SELECT si.\"StockItemId\", l.\"StockLotId\", sin.\"ChallanNo\", sin.\"ChallanDate\", si.\"ItemCode\","
              " l.\"LotNo\", l.\"Quantity\" - COALESCE(SUM(d.\"Quantity\"), 0), gm.\"PartyName\", pm.\"PartyName\"" +
              from +
              " JOIN \"StockItemLot\" l ON l.\"StockItemId\" = si.\"StockItemId\""
              " LEFT JOIN \"StockOutItemLot\" d ON d.\"StockLotID\" = l.\"StockLotId\"" +
              where +
              " GROUP BY si.\"StockItemId\", l.\"StockLotId\", l.\"LotNo\", l.\"Quantity\", sin.\"ChallanNo\","
              " sin.\"ChallanDate\", si.\"ItemCode\", gm.\"PartyName\", pm.\"PartyName\""
              " HAVING l.\"Quantity\" - COALESCE(SUM(d.\"Quantity\"), 0) > ?"
              " ORDER BY si.\"StockItemId\", l.\"StockLotId\"";
    } else {
        sql = "SELECT si.\"StockItemId\", NULL, sin.\"ChallanNo\", sin.\"ChallanDate\", si.\"ItemCode\", NULL,"
              " si.\"Quantity\" - COALESCE(SUM(d.\"Quantity\"), 0), gm.\"PartyName\", pm.\"PartyName\"" +
              from + " LEFT JOIN \"StockOut2In\" d ON d.\"StockItemInId\" = si.\"StockItemId\"" + where +
              " GROUP BY si.\"StockItemId\", si.\"Quantity\", sin.\"ChallanNo\", sin.\"ChallanDate\","
              " si.\"ItemCode\", gm.\"PartyName\", pm.\"PartyName\""
              " HAVING si.\"Quantity\" - COALESCE(SUM(d.\"Quantity\"), 0) > ?"
              " ORDER BY si.\"StockItemId\"";
    }
    // The item code fills the WHERE and the tolerance the HAVING, in that order in both texts.
    Recordset rs = db_.Query(sql, {Value(itemCode), Value(kOpen)});
    for (; !rs.Eof(); rs.MoveNext()) {
        OpenReceipt r;
        r.stockItemId = ReadTextOr(rs.Field(0), "");
        r.stockLotId = ReadTextOr(rs.Field(1), "");
        r.docNo = ReadTextOr(rs.Field(2), "");
        r.docDate = DateText(rs.Field(3), kShortDatePattern);
        r.itemCode = ReadTextOr(rs.Field(4), "");
        r.lotNo = ReadTextOr(rs.Field(5), "");
        r.balance = Val(FormatNumber(Number(rs.Field(6)), "0.00"));
        r.consigneeName = ReadTextOr(rs.Field(7), "");
        r.consignorName = ReadTextOr(rs.Field(8), "");
        receipts_.push_back(std::move(r));
    }
}

// Added up afresh from the rows after each edit, then rounded, so float remainders do not build
// up: 0.1 and 0.2 give 0.3.
void SwoPRecoRules::SumAdjustedQty() {
    double sum = 0;
    for (const auto& r : receipts_) sum += r.adjQty;
    qtyAdjusted_ = Val(FormatNumber(sum, "0.00"));
}

// The entry is held to the row's balance, so 80 typed against 50 becomes 50, and the tick follows
// the quantity. The despatch quantity is not checked here; Update catches a total that is too
// high.
void SwoPRecoRules::SetAdjQty(int row, double value) {
    if (row < 0 || row >= static_cast<int>(receipts_.size())) return;
    OpenReceipt& r = receipts_[row];
    if (value <= 0) {
        r.adjQty = 0;
        r.selected = false;
    } else {
        r.adjQty = std::min(value, r.balance);
        r.selected = true;
    }
    SumAdjustedQty();
}

void SwoPRecoRules::SetSelected(int row, bool selected) {
    if (row < 0 || row >= static_cast<int>(receipts_.size())) return;
    OpenReceipt& r = receipts_[row];
    r.selected = selected;
    if (!selected) {
        r.adjQty = 0;
    } else {
        SumAdjustedQty();
        // Takes what the other rows leave open, up to this row's balance. The row's own quantity
        // is taken out first so that ticking it again does not count it twice. With 100 required,
        // 70 on other rows and a balance of 50, the row gets 30; if the others already cover the
        // need it gets 0 and stays ticked.
        r.adjQty = std::max(0.0, std::min(r.balance, Val(FormatNumber(qtyRequired_ - (qtyAdjusted_ - r.adjQty), "0.00"))));
    }
    SumAdjustedQty();
}

bool SwoPRecoRules::Update() {
    SumAdjustedQty();
    // Compared as two-decimal texts, which avoids testing doubles for equality. Returning here
    // skips the refill, so the clerk's entries stay for correction.
    if (FormatNumber(qtyAdjusted_, "0.00") != FormatNumber(qtyRequired_, "0.00")) {
        ShowMessage("Quantity Selected for Square Off is not equal to the Dispatch Quantity", Icon::Exclamation);
        return false;
    }
    bool written = false;
    // With no line chosen, or nothing required, no rows are written and the result is false, but
    // the lists are still refilled.
    if (chosen_ >= 0 && qtyRequired_ > 0) {
        const std::string line = despatches_[chosen_].stockItemId;
        try {
            TransactionGuard guard(db_);
            WriteSquareOff(line);
            guard.Commit();
            written = true;
        } catch (const Error& e) {
            ShowMessage(FailureText(e), Icon::Critical, "Error Number : " + std::to_string(e.Number()));
        }
    }
    FillPendingDispatches();
    return written;
}

// Must run inside the caller's transaction: it inserts rows first and checks for over-drawing
// last, relying on an exception to undo them. The lot-wise path stores the lot draws and then
// derives the receipt links and document rows from them, while the other path writes links and
// document rows directly.
void SwoPRecoRules::WriteSquareOff(const std::string& line) {
    // Checked inside the transaction with the despatch line locked (server),
    // so a square-off another workstation committed after our fill is seen
    // and one running now waits for ours.
    db_.Query("SELECT \"StockItemId\" FROM \"StockItem\" WHERE \"StockItemId\" = ?" +
                  std::string(Dialect(db_).ForUpdate()),
              {Value(line)});
    // Both tables are checked because a line may have been drawn by lot or by receipt. The error
    // ends in Update's handler, which shows it and refills, so the line then drops out of the
    // pending list.
    if (db_.Scalar("SELECT COUNT(*) FROM \"StockOut2In\" WHERE \"StockItemOutId\" = ?", {Value(line)}).AsInt() > 0 ||
        db_.Scalar("SELECT COUNT(*) FROM \"StockOutItemLot\" WHERE \"StockItemOutId\" = ?", {Value(line)}).AsInt() > 0)
        throw Error(kErrAlreadySquaredOff, "frmSwoPReco", "Despatch line " + line + " has already been squared off.");

    // Collects the receipts touched, for the check at the end. A receipt appears once per lot
    // taken from it, so entries can repeat.
    std::vector<std::string> receiptLines;
    for (const auto& r : receipts_) {
        if (!r.selected || r.adjQty <= 0) continue;  // a tick without a quantity draws nothing
        receiptLines.push_back(r.stockItemId);
        if (lotWise_) {
            daStockOutItemLot drawn;
            drawn.StockItemOutId = line;
            drawn.StockLotId = r.stockLotId;
            drawn.StockItemInId = r.stockItemId;
            drawn.Quantity = r.adjQty;
            // StockMfgDocId is not set here; the document query below reads it back from the
            // stored draws and leaves out those without one.
            InsertDrawnLot(holder_.get(), drawn);
        } else {
            daStockOut2In link;
            link.StockItemOutId = line;
            link.StockItemInId = r.stockItemId;
            link.Quantity = r.adjQty;
            InsertRow(holder_.get(), link);
            SpreadOverDocuments(line, r.stockItemId, r.adjQty);
        }
    }
    if (lotWise_) {
        // One link per receipt line, however many lots were taken from it: lots of 10 and 5 from
        // the same receipt give a single link of 15. It reads the rows just inserted, so it has to
        // follow the loop above.
        Recordset perLine = db_.Query(
            "SELECT \"StockItemInId\", SUM(\"Quantity\") FROM \"StockOutItemLot\" WHERE \"StockItemOutId\" = ?"
            " GROUP BY \"StockItemInId\" ORDER BY \"StockItemInId\"",
            {Value(line)});
        for (; !perLine.Eof(); perLine.MoveNext()) {
            daStockOut2In link;
            link.StockItemOutId = line;
            link.StockItemInId = ReadTextOr(perLine.Field(0), "");
            link.Quantity = Number(perLine.Field(1));
            InsertRow(holder_.get(), link);
        }
        // Each lot draw counts under the one document it was recorded
        // under, so a lot listed twice is not spent from two documents.
        Recordset perDoc = db_.Query(
            "SELECT \"StockMfgDocId\", \"StockItemInId\", SUM(\"Quantity\") FROM \"StockOutItemLot\""
            " WHERE \"StockItemOutId\" = ? AND \"StockMfgDocId\" IS NOT NULL"
            " GROUP BY \"StockMfgDocId\", \"StockItemInId\" ORDER BY \"StockMfgDocId\", \"StockItemInId\"",
            {Value(line)});
        for (; !perDoc.Eof(); perDoc.MoveNext()) {
            daStockOutItemMfgDoc doc;
            doc.StockItemOutId = line;
            doc.StockMfgDocId = ReadTextOr(perDoc.Field(0), "");
            doc.StockItemInId = ReadTextOr(perDoc.Field(1), "");
            doc.Quantity = Number(perDoc.Field(2));
            InsertRow(holder_.get(), doc);
        }
    }
    // Has to come after every insert, so that the totals it checks include this square-off, and
    // before the commit, so that a refusal leaves nothing stored.
    RecheckStockDraws(db_, receiptLines);
}

// Shares a draw among the receipt's documents in StockMfgDocId order, each giving at most what
// earlier draws have left of its SuppQty. A draw of 100 over documents with 60, 0 and 70 free
// records 60, skips the second and records 40. A receipt without documents gets no rows.
void SwoPRecoRules::SpreadOverDocuments(const std::string& line, const std::string& receiptLine, double quantity) {
    Recordset rs = db_.Query(
        "SELECT m.\"StockMfgDocId\", m.\"SuppQty\" - COALESCE((SELECT SUM(d.\"Quantity\") FROM \"StockOutItemMfgDoc\" d"
        " WHERE d.\"StockMfgDocId\" = m.\"StockMfgDocId\"), 0)"
        " FROM \"StockItemMfgDoc\" m WHERE m.\"StockItemId\" = ? ORDER BY m.\"StockMfgDocId\"",
        {Value(receiptLine)});
    double left = quantity;
    // Stopping at the tolerance instead of zero keeps a float remainder from being recorded as a
    // tiny draw on the next document.
    for (; !rs.Eof() && left > kOpen; rs.MoveNext()) {
        const double free = Number(rs.Field(1));
        if (free <= kOpen) continue;
        daStockOutItemMfgDoc doc;
        doc.StockItemOutId = line;
        doc.StockMfgDocId = ReadTextOr(rs.Field(0), "");
        doc.StockItemInId = receiptLine;
        doc.Quantity = std::min(free, left);
        InsertRow(holder_.get(), doc);
        left -= doc.Quantity;
    }
}

}  // namespace veltrano
