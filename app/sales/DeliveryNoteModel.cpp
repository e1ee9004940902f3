/*
 * Reads, saves and deletes delivery notes with their lines and the links from lines to stock
 * items. clsDNs::ReadAll builds the tree from the top: each note reads its lines and each line its
 * links. Saving goes the same way down, steered by the AEDStatus of lines and links, and clsDN
 * opens the transaction that holds all of it together. The line and link methods open none
 * themselves, so a caller using them directly must provide one. ChangeCount ties an edit or delete
 * to the state of the note that was read.
 */
#include "app/sales/DeliveryNoteModel.h"

#include <map>

#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbering.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/DocumentIds.h"
#include "data/core/ChangeCounter.h"
#include "data/core/SeriesLock.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/sales/daDeliveryNote.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

constexpr const char* kTooManyLines = "A Delivery Note can hold at most 999 items.";

// A column that may be empty, read through its text as a number.
double NumberOrZero(const Value& v) { return v.IsNull() ? 0.0 : Val(ReadText(v)); }

// Tries the note's own pattern first, so a text that fits both is read that way. Text fitting
// neither, the empty one included, ends in error 13.
Date NoteDate(const std::string& text) {
    if (auto d = ParseDate(text, kDNDatePattern)) return *d;
    if (auto d = ParseDate(text, kDatePattern)) return *d;
    throw Error(13, "Veltrano", "Type mismatch");
}

// QtyBeforeAdjustment is not copied; it lives in memory only.
daDeliveryNote2StockItem LinkRow(const clsDN2SI& link) {
    daDeliveryNote2StockItem row;
    row.DNItemID = link.DNItemID;
    row.StockItemId = link.StockItemID;
    row.Quantity = link.Quantity;
    return row;
}

// Holds the stored columns alone. The item's name, specifications and unit come from ItemMaster on
// reading and are not written with the line.
daDeliveryNoteItem LineRow(const clsDNItem& line) {
    daDeliveryNoteItem row;
    row.DNItemId = line.DNItemID;
    row.DNId = line.DNID;
    row.ItemCode = line.ItemCode;
    row.Narration = line.Narration;
    row.Quantity = line.Quantity;
    row.PerUnitOfMeasure = line.PerUnitOfMeasure;
    row.Rate = line.Rate;
    return row;
}

// The zero padding makes text order equal number order up to 999: counter 7 gives an id ending in
// "007", which sorts before "012". clsDNItems::ReadAll relies on this and on the three-digit
// ending.
std::string LineId(const std::string& dnId, int counter) {
    return dnId + "-" + kDNLineKind + FormatNumber(counter, "000");
}

}  // namespace

// ---- links -------------------------------------------------------------------------------

void clsDN2SI::Add(const StockDb& s) { InsertRow(s.holder.get(), LinkRow(*this)); }

// The result is true whenever UpdateRow returns; a failure can reach the caller only as an
// exception.
bool clsDN2SI::Edit(const StockDb& s) {
    UpdateRow(s.holder.get(), LinkRow(*this));
    return true;
}

bool clsDN2SI::Delete(const StockDb& s) {
    DeleteRow(s.holder.get(), LinkRow(*this));
    return true;
}

// A given DNItemID wins and StockID is then ignored. With DNItemID empty, the links are those
// whose stock item id starts with the child prefix of StockID, which can span several note lines.
void clsDN2SIs::ReadAll(Connection& db, std::string_view DNItemID, std::string_view StockID) {
    Clear();
    const Dialect::PrefixMatch ofLines = Dialect(db).StartsWith("\"StockItemId\"", ChildPrefix(StockID));
    Recordset rs = !DNItemID.empty()
                       ? db.Query("SELECT \"DNItemID\", \"StockItemId\", \"Quantity\" FROM \"DeliveryNote2StockItem\""
                                  " WHERE \"DNItemID\" = ?",
                                  {std::string(DNItemID)})
                       : db.Query("SELECT \"DNItemID\", \"StockItemId\", \"Quantity\" FROM \"DeliveryNote2StockItem\""
                                  " WHERE " + ofLines.condition,
                                  {ofLines.pattern});
    for (; !rs.Eof(); rs.MoveNext()) {
        auto link = std::make_unique<clsDN2SI>();
        link->StockItemID = ReadText(rs["StockItemId"]);
        link->DNItemID = ReadText(rs["DNItemID"]);
        link->Quantity = ReadDouble(rs["Quantity"]);
        // Keeps the quantity as read, so it is still known after Quantity is changed in memory.
        link->QtyBeforeAdjustment = link->Quantity;
        const std::string key = link->StockItemID;
        Append(std::move(link), key);
    }
}

double clsDN2SIs::TotalQuantity() const {
    return TotalOf(*this, [](const clsDN2SI& link) { return link.Quantity; });
}

// Removes the links of all stock items under one parent id, whichever notes they belong to. It
// runs on the caller's connection and commits nothing itself.
void clsDN2SIs::DeleteForDespatch(Connection& db, std::string_view StockID) {
    DeleteRowsUnderPrefix(db, "DeliveryNote2StockItem", "StockItemId", ChildPrefix(StockID));
}

// Returns the position in noteLines counted from 1, or nullopt when no line is overdrawn. The sum
// covers what is in the table, so the caller's own links count only once they are written. The
// line row is read with the dialect's locking clause before the sum, so the call belongs inside
// the caller's transaction.
std::optional<std::size_t> FirstOverdrawnNoteLine(Connection& db, const std::vector<std::string>& noteLines) {
    const std::string lock(Dialect(db).ForUpdate());
    for (std::size_t n = 0; n < noteLines.size(); ++n) {
        Recordset line = db.Query(
            "SELECT \"Quantity\" FROM \"DeliveryNoteItem\" WHERE \"DNItemId\" = ?" + lock, {noteLines[n]});
        // A line deleted from its note has nothing left to take over.
        const double available = line.Eof() ? 0.0 : NumberOrZero(line["Quantity"]);
        const Value taken =
            db.Scalar("SELECT SUM(\"Quantity\") FROM \"DeliveryNote2StockItem\" WHERE \"DNItemID\" = ?", {noteLines[n]});
        // With 10 on the line and links of 6 and 5, 11 exceeds 10 and the line is reported; 6 and
        // 4 pass. Without links the sum is NULL and counts as 0, so even a deleted line passes
        // then.
        if (CompareAmounts(NumberOrZero(taken), available) > 0) return n + 1;
    }
    return std::nullopt;
}

// ---- lines -------------------------------------------------------------------------------

bool clsDNItem::Add(const StockDb& s) {
    InsertRow(s.holder.get(), LineRow(*this));
    for (auto& link : links_) {
        link.DNItemID = DNItemID;
        link.Add(s);
    }
    return true;
}

// Links carrying none of the three statuses are left alone. An added link takes the line's id
// here, because it may have been made before the line had one.
bool clsDNItem::Edit(const StockDb& s) {
    UpdateRow(s.holder.get(), LineRow(*this));
    for (auto& link : links_) {
        if (link.AEDStatus == kToAdd) {
            link.DNItemID = DNItemID;
            link.Add(s);
        } else if (link.AEDStatus == kToEdit) {
            link.Edit(s);
        } else if (link.AEDStatus == kToDelete) {
            link.Delete(s);
        }
    }
    return true;
}

// The links go first, so none is left pointing at a missing line. They are deleted by the line's
// id, which also covers links that are not in memory.
bool clsDNItem::Delete(const StockDb& s) {
    DeleteRows(*s.holder, daDeliveryNote2StockItem::kTable, {{"DNItemID", Value(DNItemID)}});
    DeleteRow(s.holder.get(), LineRow(*this));
    return true;
}

// The left join keeps a line whose item is no longer in ItemMaster; its name, specifications and
// unit are then empty. The order by id is needed for the last row number taken below.
void clsDNItems::ReadAll(Connection& db, std::string_view DNID) {
    Clear();
    lastRowNo_ = 0;
    Recordset rs = db.Query(
        "SELECT l.\"DNItemId\", l.\"DNId\", l.\"ItemCode\", l.\"Narration\", l.\"Quantity\","
        " l.\"PerUnitOfMeasure\", l.\"Rate\", i.\"ItemDesc\" AS \"ItemName\", i.\"BasicSpecs\", i.\"AddlSpecs\","
        " i.\"UOM\" FROM \"DeliveryNoteItem\" l LEFT JOIN \"ItemMaster\" i ON i.\"ItemCode\" = l.\"ItemCode\""
        " WHERE l.\"DNId\" = ? ORDER BY l.\"DNItemId\"",
        {std::string(DNID)});
    std::string last;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto line = std::make_unique<clsDNItem>();
        line->DNItemID = ReadText(rs["DNItemId"]);
        line->DNID = ReadText(rs["DNId"]);
        line->ItemCode = ReadTextOr(rs["ItemCode"], "");
        line->ItemName = ReadTextOr(rs["ItemName"], "");
        line->BasicSpecs = ReadTextOr(rs["BasicSpecs"], "");
        line->AddlSpecs = ReadTextOr(rs["AddlSpecs"], "");
        line->UOM = ReadTextOr(rs["UOM"], "");
        line->Narration = ReadTextOr(rs["Narration"], "");
        line->Quantity = ReadDouble(rs["Quantity"]);
        line->PerUnitOfMeasure = NumberOrZero(rs["PerUnitOfMeasure"]);
        line->Rate = NumberOrZero(rs["Rate"]);
        // Runs one further query for each line.
        line->clsDN2SIs().ReadAll(db, line->DNItemID, "");
        last = line->DNItemID;
        const std::string key = line->DNItemID;
        Append(std::move(line), key);
    }
    // The highest id came last, so an ending of "012" gives 12 and the next added line gets 013.
    // Without lines the number stays 0.
    if (last.size() >= 3) lastRowNo_ = static_cast<std::int16_t>(Val(last.substr(last.size() - 3)));
}

// ---- the note ----------------------------------------------------------------------------

std::string clsDN::NewDNNo() const {
    // The year code is part of the suffix: 2024 gives "/2024", so each year code has its own
    // series.
    const NumberStyle style{"DN/", 4, "/" + FormatNumber(g_->gYearCode, "0000")};
    Connection& db = CompanyDbOf(*g_);
    // The lock must come before the read, or two stations could work out the same next number from
    // the same rows. Save calls this inside its transaction.
    LockNumberStyle(db, "DeliveryNote", "DNNo", style);
    Recordset rs = db.Query(
        "SELECT \"DNNo\" FROM \"DeliveryNote\" WHERE \"DNNo\" LIKE ? ESCAPE '\\'", {LikePattern(style)});
    std::vector<std::string> numbers;
    for (; !rs.Eof(); rs.MoveNext()) numbers.push_back(ReadTextOr(rs.Field(0), ""));
    return NextNumber(style, numbers);
}

// Writes the note, then its lines, then their links, in one transaction. A new note inserts each
// line in memory whatever its status; an edit follows AEDStatus and skips lines without a pending
// change. An exception on the way leaves without Commit.
void clsDN::Save(bool adding) {
    const StockDb s{CompanyHolder(*g_), CompanyDbOf(*g_)};
    // Counting goes on from the highest number read, not from the count of lines, so gaps left by
    // deleted lines are not filled. With a limit of 999 and a last number of 998, one line can
    // still be added, even if the note holds only ten.
    int counter = adding ? 0 : items_.LastRowNo();
    int adds = 0;
    for (const auto& line : items_)
        if (adding || line.AEDStatus == kToAdd) ++adds;
    // Checked before anything is written: the id of a thousandth line would
    // no longer look like a saved one.
    if (counter + adds > kMaxDNLines) throw Error(kErrOverflow, "Veltrano", kTooManyLines);
    // Converted before the transaction opens, so a date that cannot be read stops the save with
    // nothing written.
    const Date date = NoteDate(DNDate);
    TransactionGuard guard(s.db);
    daDeliveryNote row;
    if (adding) {
        DNNo = NewDNNo();
        DNID = DocNoScheme::GetNewDocumentNo(*g_, kDNDocType, daDeliveryNote::kTable, "DNID", date);
    } else if (!StepChangeCount(s.db, daDeliveryNote::kTable, {{"DNID", Value(DNID)}}, ChangeCount)) {
        throw Error(kErrNoCurrentRow, "Veltrano", "No current record.");
    }
    row.DNID = DNID;
    row.DNNo = DNNo;
    row.DNDate = date;
    row.ConsigneeCode = ConsigneeCode;
    if (adding) {
        InsertRow(s.holder.get(), row);
    } else {
        UpdateRow(s.holder.get(), row);
    }
    for (auto& line : items_) {
        if (adding || line.AEDStatus == kToAdd) {
            // Both ids must be set before Add, which writes them to the row and hands the line's
            // id on to its links.
            line.DNID = DNID;
            line.DNItemID = LineId(DNID, ++counter);
            line.Add(s);
        } else if (line.AEDStatus == kToEdit) {
            line.Edit(s);
        } else if (line.AEDStatus == kToDelete) {
            line.Delete(s);
        }
    }
    guard.Commit();
    // Follows the step made on the row, so the same object can be saved again without a fresh
    // read. It waits for the commit, because a failed save must leave the old count in place.
    if (!adding) ++ChangeCount;
}

// False means that Validate refused the note or that a failure was already shown to the user.
// Duplicate keys and records in use are thrown on instead, so the caller has to handle both ways.
bool clsDN::Add() {
    if (!Validate()) return false;
    try {
        Save(true);
        return true;
    } catch (const Error& e) {
        if (IsDuplicateKey(e) || IsRecordInUse(e)) throw;  // the screen's OK has the words for these
        ShowMessage(std::to_string(e.Number()) + " : " + FailureText(e), Icon::Information);
        return false;
    }
}

bool clsDN::Edit() {
    if (!Validate()) return false;
    try {
        Save(false);
        return true;
    } catch (const Error& e) {
        if (IsDuplicateKey(e) || IsRecordInUse(e)) throw;  // the screen's OK has the words for these
        ShowMessage(std::to_string(e.Number()) + " : " + FailureText(e), Icon::Information);
        return false;
    }
}

// Unlike Add and Edit it catches nothing, so each database error reaches the caller. The rows go
// from the bottom up, links, lines, note, because the links are found through the lines and would
// be out of reach once those are gone.
bool clsDN::Delete() {
    if (!Validate()) return false;
    const StockDb s{CompanyHolder(*g_), CompanyDbOf(*g_)};
    TransactionGuard guard(s.db);
    if (!StepChangeCount(s.db, daDeliveryNote::kTable, {{"DNID", Value(DNID)}}, ChangeCount))
        throw Error(kErrNoCurrentRow, "Veltrano", "No current record.");
    // By the note's id, not by the lines in memory: a line another station
    // added, or one hidden from the read, goes too.
    s.db.Execute(
        "DELETE FROM \"DeliveryNote2StockItem\" WHERE \"DNItemID\" IN"
        " (SELECT \"DNItemId\" FROM \"DeliveryNoteItem\" WHERE \"DNId\" = ?)",
        {DNID});
    DeleteRows(*s.holder, daDeliveryNoteItem::kTable, {{"DNId", Value(DNID)}});
    daDeliveryNote row;
    row.DNID = DNID;
    DeleteRow(s.holder.get(), row);
    guard.Commit();
    return true;
}

// DNID wins over DNNo; with both empty all notes are read. The result counts the rows of this
// call, not the size of the collection.
std::int16_t clsDNs::ReadAll(std::string_view DNID, std::string_view DNNo) {
    Connection& db = CompanyDbOf(g_);
    std::string sql =
        "SELECT n.\"DNID\", n.\"DNNo\", n.\"DNDate\", n.\"ConsigneeCode\", n.\"ChangeCount\","
        " cne.\"PartyName\" AS \"ConsigneeName\", cne.\"PartyType\" AS \"ConsigneeType\", cne.\"Address1\","
        " cne.\"Address2\", city.\"AttributeValue\" AS \"City\", st.\"AttributeValue\" AS \"State\""
        " FROM \"DeliveryNote\" n LEFT JOIN \"PartyMaster\" cne ON cne.\"PartyCode\" = n.\"ConsigneeCode\""
        " LEFT JOIN \"AttributeDtls\" city ON city.\"AttributeNo\" = cne.\"City\""
        " LEFT JOIN \"AttributeDtls\" st ON st.\"AttributeNo\" = cne.\"State\"";
    Params params;
    if (!DNID.empty()) {
        sql += " WHERE n.\"DNID\" = ?";
        params.push_back(std::string(DNID));
    } else if (!DNNo.empty()) {
        sql += " WHERE n.\"DNNo\" = ?";
        params.push_back(std::string(DNNo));
    } else {
        sql += " ORDER BY n.\"DNID\"";
        // Only the full read empties the collection; a read by id or number adds to what is
        // already held.
        Clear();
    }
    Recordset rs = db.Query(sql, params);
    std::int16_t read = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto note = std::make_unique<clsDN>(g_);
        note->DNID = ReadText(rs["DNID"]);
        note->DNNo = ReadText(rs["DNNo"]);
        note->DNDate = FormatDate(ReadDate(rs["DNDate"]), kDNDatePattern);
        note->ConsigneeCode = ReadTextOr(rs["ConsigneeCode"], "");
        note->ConsigneeName = ReadTextOr(rs["ConsigneeName"], "");
        note->ConsigneeType = ReadTextOr(rs["ConsigneeType"], "");
        // The separators are fixed: an empty second address line gives two commas in a row, and a
        // note without a matching party gives the commas alone.
        note->ConsigneeAddress = ReadTextOr(rs["Address1"], "") + ", " + ReadTextOr(rs["Address2"], "") + ", " +
                                 ReadTextOr(rs["City"], "") + ", " + ReadTextOr(rs["State"], "");
        note->ChangeCount = rs["ChangeCount"].IsNull() ? 0 : rs["ChangeCount"].AsInt();
        note->clsDNItems().ReadAll(db, note->DNID);
        const std::string key = note->DNID;
        Append(std::move(note), key);
        ++read;
    }
    return read;
}

}  // namespace veltrano
