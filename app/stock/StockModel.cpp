/*
 * Loads, totals and saves the lines of a stock document with what hangs on them: received lots,
 * manufacturer's documents, draws on received lines and order links. Reading starts at
 * clsStockItems::ReadAll, which fills a line and then calls ReadAll on its member collections.
 * Saving runs down the same tree from clsStockItem: a parent sets its ids on a new child before
 * the child's Add, and each object copies its fields into a da row for the writer. Id counters are
 * passed by reference, so lines saved together must share them. Rows queued in StockRowsToAdd
 * reach the database when its Write is called.
 */
#include "app/stock/StockModel.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/Error.h"
#include "common/ExciseDuty.h"
#include "common/Numbers.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "data/lots/LotListing.h"
#include "data/lots/daStockItemLot.h"
#include "data/lots/daStockItemMfgDoc.h"
#include "data/lots/daStockItemMfgDocLot.h"
#include "data/lots/daStockItemPOItem.h"
#include "data/lots/daStockItemSOItem.h"
#include "data/lots/daStockOut2In.h"
#include "data/lots/daStockOutItemLot.h"
#include "data/lots/daStockOutItemMfgDoc.h"
#include "data/stock/daStockItem.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// table.column, both quoted.
// A column read through its text form, as a number with ".": empty, Null or
// no number gives 0.
double NumberOfText(const Value& v) { return v.IsNull() ? 0.0 : Val(ReadText(v)); }

// The last three characters of an id as its serial; 0 for none.
std::int32_t SerialOfId(const Value& id) {
    // An id ending in "007" gives 7. What stands before the last three characters is not looked
    // at, so ids must end in a three-digit serial for this to work.
    if (id.IsNull()) return 0;
    const std::string text = id.AsText();
    // Guards the substr below: for a shorter text, size() - 3 would wrap round to a huge unsigned
    // number and substr would throw.
    if (text.size() < 3) return 0;
    return static_cast<std::int32_t>(Val(text.substr(text.size() - 3)));
}

}  // namespace

// ---- lots received on a line ------------------------------------------------

namespace {
// The one mapping behind Add, Edit and Delete. A new column needs a line here and one in
// clsStockItemLots::ReadAll to survive a save and a reload.
daStockItemLot LotRow(const clsStockItemLot& lot) {
    daStockItemLot row;
    row.StockLotId = lot.StockLotID;
    row.StockItemId = lot.StockItemID;
    row.LotNo = lot.LotNo;
    row.Quantity = lot.Quantity;
    return row;
}
}  // namespace

// Both ids must be set beforehand, since nothing is generated here; AddOwnLot and AddLineLot do
// that. The result is true whenever the call returns, so a failed write does not show up as false.
bool clsStockItemLot::Add(const StockDb& s) {
    InsertRow(s.holder.get(), LotRow(*this));
    return true;
}
bool clsStockItemLot::Edit(const StockDb& s) {
    UpdateRow(s.holder.get(), LotRow(*this));
    return true;
}
bool clsStockItemLot::Delete(const StockDb& s) {
    DeleteRow(s.holder.get(), LotRow(*this));
    return true;
}

double clsStockItemLots::TotalQuantity() const {
    return TotalOf(*this, [](const clsStockItemLot& lot) { return lot.Quantity; });
}

// Replaces what the collection held, so members not yet saved are dropped. The lots come in id
// order and are keyed by lot id.
void clsStockItemLots::ReadAll(const StockDb& s, std::string_view StockItemID) {
    Clear();
    Recordset rs = s.db.Query("SELECT * FROM " + Dialect::QuoteIdentifier("StockItemLot") + " WHERE " +
                                  Dialect::QuoteIdentifier("StockItemId") + " = ? ORDER BY " +
                                  Dialect::QuoteIdentifier("StockLotId"),
                              {std::string(StockItemID)});
    for (; !rs.Eof(); rs.MoveNext()) {
        auto lot = std::make_unique<clsStockItemLot>();
        lot->StockLotID = ReadText(rs["StockLotId"]);
        lot->StockItemID = ReadText(rs["StockItemId"]);
        lot->LotNo = ReadText(rs["LotNo"]);
        lot->Quantity = ReadDouble(rs["Quantity"]);
        // The key is copied out first because the lot is moved away in the call that also needs
        // its id.
        const std::string key = lot->StockLotID;
        Append(std::move(lot), key);
    }
}

// ---- manufacturer's documents -------------------------------------------------

namespace {
// StockLotNo is left out on purpose: the number is kept in StockItemLot, and this table refers to
// it by lot id.
daStockItemMfgDocLot DocLotRow(const clsStockItemMfgDocLot& lot) {
    daStockItemMfgDocLot row;
    row.StockMfgDocId = lot.StockMfgDocId;
    row.StockLotId = lot.StockLotID;
    row.Quantity = lot.Quantity;
    return row;
}

// Shared by Add, Edit and Delete of the document. MfgrName and AEDStatus have no place in the row:
// the name is read from PartyMaster, and the flag tells Edit what to do with a member in memory.
daStockItemMfgDoc DocRow(const clsStockItemMfgDoc& d) {
    daStockItemMfgDoc row;
    row.StockMfgDocId = d.StockMfgDocId;
    row.StockItemId = d.StockItemID;
    row.RG23DNo = d.RG23DNo;
    row.MfgrCode = d.MfgrCode;
    row.MfgrExInvNo = d.MfgrExInvNo;
    row.MfgrExInvDate = d.MfgrExInvDate;
    row.MfgrExInvQty = d.MfgrExInvQty;
    row.SuppQty = d.SuppQty;
    row.UnitAssVal = d.UnitAssVal;
    row.ExDutyPercent = d.ExDutyPercent;
    // This column holds the percentage, not an amount, although its name does not say so.
    row.ExDutyEduCess = d.ExDutyEduCessPercent;
    row.SuppRG23DNo = d.SuppRG23DNo;
    row.SuppQtyBF = d.SuppQtyBF;
    row.AddlDuty1UnitVal = d.AddlDuty1UnitVal;
    row.AddlDuty1Percent = d.AddlDuty1Percent;
    // Stored at the decimals the screens show them with, as numbers; the
    // round-offs as the table's own writer stores them.
    row.PFCharges = RoundHalfAway(d.PFCharges, 2);
    // The rounding touches the row alone. The object is const here and keeps its finer value until
    // it is read again.
    row.SHEduCessPercent = RoundHalfAway(d.SHEduCessPercent, 2);
    // The columns ending in Amt carry the round-offs, not the duties themselves. ReadAll puts them
    // back into the same round-off fields, so both places must change together.
    row.SHEduCessAmt = d.SHECRoundOff;
    row.ExDutyAmt = d.EDRoundOff;
    row.ExDutyEduCessAmt = d.ECRoundOff;
    return row.AsStored();
}
}  // namespace

// Writes the link between a document and a lot. The lot's own StockItemLot row has to exist for
// the link to be found again, which is why AddLineLot writes that one first.
bool clsStockItemMfgDocLot::Add(const StockDb& s) {
    InsertRow(s.holder.get(), DocLotRow(*this));
    return true;
}
bool clsStockItemMfgDocLot::Edit(const StockDb& s) {
    UpdateRow(s.holder.get(), DocLotRow(*this));
    return true;
}
bool clsStockItemMfgDocLot::Delete(const StockDb& s) {
    DeleteRow(s.holder.get(), DocLotRow(*this));
    return true;
}

// The join to StockItemLot supplies the lot number that the link table lacks. As an inner join it
// leaves out a link whose lot row is gone.
void clsStockItemMfgDocLots::ReadAll(const StockDb& s, std::string_view StockMfgDocId) {
    Clear();
    Recordset rs = s.db.Query(
        "SELECT " + Dialect::QuoteIdentifier("StockItemMfgDocLot") + ".*, " + Dialect::QuoteIdentifier("LotNo") +
            " FROM " + Dialect::QuoteIdentifier("StockItemMfgDocLot") + " INNER JOIN " +
            Dialect::QuoteIdentifier("StockItemLot") + " ON " +
            Dialect::QuoteColumn("StockItemMfgDocLot", "StockLotId") + " = " +
            Dialect::QuoteColumn("StockItemLot", "StockLotId") + " WHERE " + Dialect::QuoteIdentifier("StockMfgDocId") +
            " = ? ORDER BY " + Dialect::QuoteColumn("StockItemMfgDocLot", "StockLotId"),
        {std::string(StockMfgDocId)});
    for (; !rs.Eof(); rs.MoveNext()) {
        auto lot = std::make_unique<clsStockItemMfgDocLot>();
        lot->StockMfgDocId = ReadText(rs["StockMfgDocId"]);
        lot->StockLotID = ReadText(rs["StockLotId"]);
        lot->Quantity = ReadDouble(rs["Quantity"]);
        lot->StockLotNo = ReadText(rs["LotNo"]);
        const std::string key = lot->StockLotID;
        Append(std::move(lot), key);
    }
}

namespace {
template <typename C>
std::unique_ptr<C> CopyOf(const std::unique_ptr<C>& from) {
    // Null stays null, so a collection that was not made yet is not made by copying either.
    // Otherwise a new collection is built, and the two owners hold separate objects.
    return from ? std::make_unique<C>(*from) : nullptr;
}
}  // namespace

// Written by hand because the class owns lots_ through a unique_ptr, which cannot be copied by
// default. The members start at their defaults and the assignment fills them, so there is one list
// of fields to keep.
clsStockItemMfgDoc::clsStockItemMfgDoc(const clsStockItemMfgDoc& other) { *this = other; }

// Goes field by field: a field added to the class must be added here too, or a copy will not take
// it over.
clsStockItemMfgDoc& clsStockItemMfgDoc::operator=(const clsStockItemMfgDoc& other) {
    if (this == &other) return *this;
    SHECRoundOff = other.SHECRoundOff;
    SHEduCessPercent = other.SHEduCessPercent;
    AddlDuty1UnitVal = other.AddlDuty1UnitVal;
    AddlDuty1Percent = other.AddlDuty1Percent;
    ECRoundOff = other.ECRoundOff;
    EDRoundOff = other.EDRoundOff;
    ExDutyEduCessPercent = other.ExDutyEduCessPercent;
    SuppQty = other.SuppQty;
    SuppQtyBF = other.SuppQtyBF;
    AEDStatus = other.AEDStatus;
    MfgrName = other.MfgrName;
    SuppRG23DNo = other.SuppRG23DNo;
    ExDutyPercent = other.ExDutyPercent;
    UnitAssVal = other.UnitAssVal;
    MfgrExInvQty = other.MfgrExInvQty;
    MfgrExInvDate = other.MfgrExInvDate;
    MfgrExInvNo = other.MfgrExInvNo;
    MfgrCode = other.MfgrCode;
    RG23DNo = other.RG23DNo;
    StockItemID = other.StockItemID;
    StockMfgDocId = other.StockMfgDocId;
    PFCharges = other.PFCharges;
    lots_ = CopyOf(other.lots_);
    return *this;
}

clsStockOut2In::clsStockOut2In(const clsStockOut2In& other) { *this = other; }

// As for the manufacturer's document, a new field must be listed here. Both owned collections,
// lots and documents, go through CopyOf.
clsStockOut2In& clsStockOut2In::operator=(const clsStockOut2In& other) {
    if (this == &other) return *this;
    QtyBeforeAdjustment = other.QtyBeforeAdjustment;
    AEDStatus = other.AEDStatus;
    Quantity = other.Quantity;
    StockItemInId = other.StockItemInId;
    StockItemOutId = other.StockItemOutId;
    lots_ = CopyOf(other.lots_);
    docs_ = CopyOf(other.docs_);
    return *this;
}

// Quantity times unit value, before duty and without PFCharges: 10 units at 25 give 250.
double clsStockItemMfgDoc::GrossAssVal() const { return SuppQty * UnitAssVal; }
// The full working-out, with the additional duty and the three round-offs. The collection's duty
// totals use it, while the three single-duty methods below leave the round-offs out, so adding up
// ExDuty() by hand need not give TotalExDuty().
ExciseDuty clsStockItemMfgDoc::Duties() const {
    return WorkOutExciseDuty({SuppQty, UnitAssVal, PFCharges, ExDutyPercent, ExDutyEduCessPercent, SHEduCessPercent,
                              AddlDuty1UnitVal, EDRoundOff, ECRoundOff, SHECRoundOff});
}
// The inputs go by position, and those left off the end take their defaults. Reordering the fields
// of the input struct would silently change what these calls work out.
double clsStockItemMfgDoc::ExDuty() const { return WorkOutExciseDuty({SuppQty, UnitAssVal, PFCharges, ExDutyPercent}).excise; }
double clsStockItemMfgDoc::ExDutyEduCess() const {
    return WorkOutExciseDuty({SuppQty, UnitAssVal, PFCharges, ExDutyPercent, ExDutyEduCessPercent}).eduCess;
}
double clsStockItemMfgDoc::SHEduCess() const {
    // The 0 holds the place of the education cess percentage, so that SHEduCessPercent lands in
    // its own slot.
    return WorkOutExciseDuty({SuppQty, UnitAssVal, PFCharges, ExDutyPercent, 0, SHEduCessPercent}).sheCess;
}

// Makes the collection on first use, so the reference can be filled at once. Code that must not
// create it, such as Add below, tests lots_ instead.
clsStockItemMfgDocLots& clsStockItemMfgDoc::clsStockItemMfgDocLots() {
    // The namespace is needed: inside the class the plain name means this method, which hides the
    // type of the same name.
    if (!lots_) lots_ = std::make_unique<veltrano::clsStockItemMfgDocLots>();
    return *lots_;
}

// Writes one lot twice: as a lot of the stock line, then as a lot of this document pointing to it.
// The caller's lot is changed in place and keeps the new ids, which a later Edit or Delete of it
// needs.
void clsStockItemMfgDoc::AddLineLot(const StockDb& s, clsStockItemMfgDocLot& lot, std::int32_t& NewLotKeyId) {
    clsStockItemLot lineLot;
    lineLot.StockItemID = StockItemID;
    // The part of the line id before the first dash is the prefix for the new lot id, so
    // "A12-01005" gives "A12". Without a dash, find returns npos and the whole id is used.
    // AddOwnLot passes the line's StockID in this place.
    lineLot.StockLotID = NextChildId(StockItemID.substr(0, StockItemID.find('-')), "02", NewLotKeyId, "lots");
    lineLot.Quantity = lot.Quantity;
    lineLot.LotNo = lot.StockLotNo;
    // Must come before lot.Add, as the document lot refers to this row by its id.
    lineLot.Add(s);
    lot.StockMfgDocId = StockMfgDocId;
    lot.StockLotID = lineLot.StockLotID;
    lot.Add(s);
}

// StockItemID and StockMfgDocId must be set by the caller: the first supplies the prefix for the
// lot ids and the second is copied into the lots.
bool clsStockItemMfgDoc::Add(const StockDb& s, std::int32_t& NewLotKeyId) {
    daStockItemMfgDoc row = DocRow(*this);
    // A new row starts with both quantities equal, and Edit later tests for just that. The change
    // is made in the row, not in the object's own SuppQtyBF.
    row.SuppQtyBF = SuppQty;
    InsertRow(s.holder.get(), row);
    if (lots_)
        for (auto& lot : *lots_) AddLineLot(s, lot, NewLotKeyId);
    return true;
}

bool clsStockItemMfgDoc::Edit(const StockDb& s, std::int32_t& NewLotKeyId) {
    // The stored row decides what becomes of SuppQtyBF. Stored as 100 and 100, with SuppQty now
    // 80, both become 80. Stored as SuppQty 100 and SuppQtyBF 60, the second is written from the
    // object's own SuppQtyBF and does not follow.
    daStockItemMfgDoc stored;
    stored.StockMfgDocId = StockMfgDocId;
    // A document that is no longer stored stops the edit here, before anything is written.
    if (!ReadRecord(s.holder.get(), stored)) throw Error(kErrNoCurrentRow, "Veltrano", "No current record.");
    daStockItemMfgDoc row = DocRow(*this);
    // The second quantity follows the first while the two were equal.
    row.SuppQtyBF = stored.SuppQtyBF == stored.SuppQty ? SuppQty : SuppQtyBF;
    UpdateRow(s.holder.get(), row);
    for (auto& lot : clsStockItemMfgDocLots()) {
        switch (lot.AEDStatus) {
            // A new lot goes the same way as in Add, so it gets its line lot and its id from the
            // shared counter.
            case kToAdd: AddLineLot(s, lot, NewLotKeyId); break;
            case kToEdit: lot.Edit(s); break;
            case kToDelete: lot.Delete(s); break;
            default: break;
        }
    }
    return true;
}

bool clsStockItemMfgDoc::Delete(const StockDb& s) {
    // The lot rows go first because they refer to the document. They are deleted by document id,
    // so lots that were not loaded into this object go too.
    DeleteRows(*s.holder, daStockItemMfgDocLot::kTable, {{"StockMfgDocId", StockMfgDocId}});
    DeleteRow(s.holder.get(), DocRow(*this));
    return true;
}

// The totals here are summed over the members in memory, not over stored rows, so they follow
// changes that are not saved yet.
double clsStockItemMfgDocs::TotalSuppQty() const {
    return TotalOf(*this, [](const clsStockItemMfgDoc& d) { return d.SuppQty; });
}
double clsStockItemMfgDocs::TotalGAV() const {
    return TotalOf(*this, [](const clsStockItemMfgDoc& d) { return d.GrossAssVal(); });
}
double clsStockItemMfgDocs::TotalExDuty() const {
    return TotalOf(*this, [](const clsStockItemMfgDoc& d) { return d.Duties().excise; });
}
double clsStockItemMfgDocs::TotalEduCess() const {
    return TotalOf(*this, [](const clsStockItemMfgDoc& d) { return d.Duties().eduCess; });
}
// Sums the additional duty worked out for each document, not the AddlDuty1UnitVal fields that the
// name suggests.
double clsStockItemMfgDocs::TotalAddlDuty1UnitVal() const {
    return TotalOf(*this, [](const clsStockItemMfgDoc& d) { return d.Duties().addlDuty; });
}
double clsStockItemMfgDocs::TotalSHEduCessDuty() const {
    return TotalOf(*this, [](const clsStockItemMfgDoc& d) { return d.Duties().sheCess; });
}

// The maker's name comes through an inner join, so a document whose MfgrCode has no PartyMaster
// row does not appear in the collection.
void clsStockItemMfgDocs::ReadAll(const StockDb& s, std::string_view StockItemID) {
    Clear();
    Recordset rs = s.db.Query(
        "SELECT " + Dialect::QuoteIdentifier("StockItemMfgDoc") + ".*, " +
            Dialect::QuoteColumn("PartyMaster", "PartyName") + " FROM " + Dialect::QuoteIdentifier("StockItemMfgDoc") +
            " INNER JOIN " + Dialect::QuoteIdentifier("PartyMaster") + " ON " +
            Dialect::QuoteColumn("StockItemMfgDoc", "MfgrCode") + " = " +
            Dialect::QuoteColumn("PartyMaster", "PartyCode") + " WHERE " + Dialect::QuoteIdentifier("StockItemId") +
            " = ? ORDER BY " + Dialect::QuoteIdentifier("StockMfgDocId"),
        {std::string(StockItemID)});
    for (; !rs.Eof(); rs.MoveNext()) {
        auto d = std::make_unique<clsStockItemMfgDoc>();
        d->StockMfgDocId = ReadText(rs["StockMfgDocId"]);
        d->StockItemID = ReadText(rs["StockItemId"]);
        d->RG23DNo = ReadTextOr(rs["RG23DNo"], "");
        d->MfgrCode = ReadText(rs["MfgrCode"]);
        d->MfgrName = ReadText(rs["PartyName"]);
        d->MfgrExInvNo = ReadText(rs["MfgrExInvNo"]);
        d->MfgrExInvDate = ReadText(rs["MfgrExInvDate"]);
        d->MfgrExInvQty = ReadDouble(rs["MfgrExInvQty"]);
        d->UnitAssVal = ReadDouble(rs["UnitAssVal"]);
        d->ExDutyPercent = ReadDouble(rs["ExDutyPercent"]);
        d->EDRoundOff = ReadDouble(rs["ExDutyAmt"]);
        d->ExDutyEduCessPercent = NumberOfText(rs["ExDutyEduCess"]);
        d->ECRoundOff = ReadDouble(rs["ExDutyEduCessAmt"]);
        d->SuppQty = ReadDouble(rs["SuppQty"]);
        d->SuppQtyBF = ReadDouble(rs["SuppQtyBF"]);
        d->SuppRG23DNo = ReadTextOr(rs["SuppRG23DNo"], "");
        d->AddlDuty1UnitVal = NumberOfText(rs["AddlDuty1UnitVal"]);
        d->AddlDuty1Percent = NumberOfText(rs["AddlDuty1Percent"]);
        d->PFCharges = NumberOfText(rs["PFCharges"]);
        d->SHEduCessPercent = NumberOfText(rs["SHEduCessPercent"]);
        d->SHECRoundOff = ReadDouble(rs["SHEduCessAmt"]);
        // Uses the id read above. It costs one more query for each document, run while the outer
        // recordset is still being walked.
        d->clsStockItemMfgDocLots().ReadAll(s, d->StockMfgDocId);
        const std::string key = d->StockMfgDocId;
        Append(std::move(d), key);
    }
}

// ---- what a despatched line draws ---------------------------------------------

namespace {
// LotNo and QtyBeforeAdjustment are not stored: the first is joined in on reading, the second is
// set from the stored quantity.
daStockOutItemLot OutLotRow(const clsStockOutItemLot& lot) {
    daStockOutItemLot row;
    row.StockItemOutId = lot.StockItemOutId;
    row.StockLotId = lot.StockLotID;
    row.StockItemInId = lot.StockItemInId;
    row.Quantity = lot.Quantity;
    return row;
}
daStockOutItemMfgDoc OutDocRow(const clsStockOutItemMfgDoc& doc) {
    daStockOutItemMfgDoc row;
    row.StockItemOutId = doc.StockItemOutId;
    row.StockMfgDocId = doc.StockMfgDocId;
    row.StockItemInId = doc.StockItemInId;
    row.Quantity = doc.Quantity;
    return row;
}
daStockOut2In LinkRow(const clsStockOut2In& link) {
    daStockOut2In row;
    row.StockItemOutId = link.StockItemOutId;
    row.StockItemInId = link.StockItemInId;
    row.Quantity = link.Quantity;
    return row;
}
}  // namespace

// Defined here rather than in the header, so users of the header need not know the record types.
// The lists are separate because one InsertRows call takes rows of one type.
struct StockRowsToAdd::Rows {
    std::vector<daStockItem> lines;
    std::vector<daStockOut2In> draws;
};

StockRowsToAdd::StockRowsToAdd() : rows_(std::make_unique<Rows>()) {}
// Has to stand where Rows is a complete type, since the unique_ptr deletes it here.
StockRowsToAdd::~StockRowsToAdd() = default;

void StockRowsToAdd::Write(const StockDb& s) {
    // The queue is emptied before anything is written. A second Write therefore inserts nothing
    // again, even when the first one ended in an exception.
    Rows rows;
    std::swap(rows, *rows_);
    // The lines go before the draws, because a draw names its line in StockItemOutId.
    InsertRows(s.holder.get(), std::span<const daStockItem>(rows.lines));
    InsertRows(s.holder.get(), std::span<const daStockOut2In>(rows.draws));
}

bool clsStockOutItemLot::Add(const StockDb& s) {
    InsertDrawnLot(s.holder.get(), OutLotRow(*this));
    return true;
}
bool clsStockOutItemLot::Edit(const StockDb& s) {
    UpdateRow(s.holder.get(), OutLotRow(*this));
    return true;
}
bool clsStockOutItemLot::Delete(const StockDb& s) {
    DeleteRow(s.holder.get(), OutLotRow(*this));
    return true;
}

// Builds the document draw that matches this lot draw, taking over the whole quantity, under the
// document FirstListingOfLot finds. The result is null when the lot is listed under no document.
// Nothing is written; the caller owns the object.
std::unique_ptr<clsStockOutItemMfgDoc> clsStockOutItemLot::GetOutMfgDoc(const StockDb& s) const {
    const std::string listing = FirstListingOfLot(s.db, StockLotID);
    if (listing.empty()) return nullptr;
    auto doc = std::make_unique<clsStockOutItemMfgDoc>();
    doc->StockItemInId = StockItemInId;
    doc->StockItemOutId = StockItemOutId;
    doc->StockMfgDocId = listing;
    doc->Quantity = Quantity;
    doc->QtyBeforeAdjustment = QtyBeforeAdjustment;
    return doc;
}

double clsStockOutItemLots::TotalQuantity() const {
    return TotalOf(*this, [](const clsStockOutItemLot& l) { return l.Quantity; });
}

// The pair of ids picks out one draw: the despatched line first, then the received line. Both are
// string views, so swapping them would still compile and look for the wrong rows.
void clsStockOutItemLots::ReadAll(const StockDb& s, std::string_view StockItemOutId, std::string_view StockItemInId) {
    Clear();
    Recordset rs = s.db.Query(
        "SELECT " + Dialect::QuoteIdentifier("StockOutItemLot") + ".*, " + Dialect::QuoteIdentifier("LotNo") +
            " FROM " + Dialect::QuoteIdentifier("StockOutItemLot") + " INNER JOIN " +
            Dialect::QuoteIdentifier("StockItemLot") + " ON " + Dialect::QuoteColumn("StockOutItemLot", "StockLotID") +
            " = " + Dialect::QuoteColumn("StockItemLot", "StockLotId") + " WHERE " +
            Dialect::QuoteColumn("StockOutItemLot", "StockItemOutId") + " = ? AND " +
            Dialect::QuoteColumn("StockOutItemLot", "StockItemInId") + " = ? ORDER BY " +
            Dialect::QuoteColumn("StockOutItemLot", "StockLotID"),
        {std::string(StockItemOutId), std::string(StockItemInId)});
    for (; !rs.Eof(); rs.MoveNext()) {
        auto lot = std::make_unique<clsStockOutItemLot>();
        lot->StockLotID = ReadText(rs["StockLotID"]);
        lot->StockItemInId = ReadText(rs["StockItemInId"]);
        lot->StockItemOutId = ReadText(rs["StockItemOutId"]);
        lot->Quantity = ReadDouble(rs["Quantity"]);
        // Keeps the stored quantity beside the one that may be changed, so the two are equal
        // straight after reading.
        lot->QtyBeforeAdjustment = lot->Quantity;
        lot->LotNo = ReadText(rs["LotNo"]);
        const std::string key = lot->StockLotID;
        Append(std::move(lot), key);
    }
}

bool clsStockOutItemMfgDoc::Add(const StockDb& s) {
    InsertRow(s.holder.get(), OutDocRow(*this));
    return true;
}
bool clsStockOutItemMfgDoc::Edit(const StockDb& s) {
    UpdateRow(s.holder.get(), OutDocRow(*this));
    return true;
}
bool clsStockOutItemMfgDoc::Delete(const StockDb& s) {
    DeleteRow(s.holder.get(), OutDocRow(*this));
    return true;
}

// Gives invoice number, invoice date, party code and party name, joined by commas. It asks the
// database on each call and keeps nothing in the object.
std::string clsStockOutItemMfgDoc::GetMfgDocDetails(const StockDb& s) const {
    Recordset rs = s.db.Query(
        "SELECT " + Dialect::QuoteColumn("StockItemMfgDoc", "MfgrExInvNo") + ", " +
            Dialect::QuoteColumn("StockItemMfgDoc", "MfgrExInvDate") + ", " +
            Dialect::QuoteColumn("PartyMaster", "PartyCode") + ", " + Dialect::QuoteColumn("PartyMaster", "PartyName") +
            " FROM " + Dialect::QuoteIdentifier("StockItemMfgDoc") + " INNER JOIN " +
            Dialect::QuoteIdentifier("PartyMaster") + " ON " + Dialect::QuoteColumn("StockItemMfgDoc", "MfgrCode") +
            " = " + Dialect::QuoteColumn("PartyMaster", "PartyCode") + " WHERE " +
            Dialect::QuoteColumn("StockItemMfgDoc", "StockMfgDocId") + " = ?",
        {StockMfgDocId});
    // Not an error: the text is returned in place of the details. The inner join leads here too
    // when the maker has no PartyMaster row.
    if (rs.Eof()) return "Mfg Doc Details not found";
    return ReadTextOr(rs.Field(0), "") + ", " + ReadTextOr(rs.Field(1), "") + ", " + ReadTextOr(rs.Field(2), "") +
           ", " + ReadTextOr(rs.Field(3), "");
}

double clsStockOutItemMfgDocs::TotalQuantity() const {
    return TotalOf(*this, [](const clsStockOutItemMfgDoc& d) { return d.Quantity; });
}

void clsStockOutItemMfgDocs::ReadAll(const StockDb& s, std::string_view StockItemOutId, std::string_view StockItemInId) {
    Clear();
    Recordset rs = s.db.Query("SELECT * FROM " + Dialect::QuoteIdentifier("StockOutItemMfgDoc") + " WHERE " +
                                  Dialect::QuoteIdentifier("StockItemOutId") + " = ? AND " +
                                  Dialect::QuoteIdentifier("StockItemInId") + " = ? ORDER BY " +
                                  Dialect::QuoteIdentifier("StockMfgDocId"),
                              {std::string(StockItemOutId), std::string(StockItemInId)});
    for (; !rs.Eof(); rs.MoveNext()) {
        auto d = std::make_unique<clsStockOutItemMfgDoc>();
        d->StockMfgDocId = ReadText(rs["StockMfgDocId"]);
        d->StockItemInId = ReadText(rs["StockItemInId"]);
        d->StockItemOutId = ReadText(rs["StockItemOutId"]);
        d->Quantity = ReadDouble(rs["Quantity"]);
        d->QtyBeforeAdjustment = d->Quantity;
        const std::string key = d->StockMfgDocId;
        Append(std::move(d), key);
    }
}

// Compares the members' own ids, not the collection's keys, and takes the first match. The pointer
// refers to the member held in the collection, so the caller must not delete it; null means no
// match.
clsStockOutItemMfgDoc* clsStockOutItemMfgDocs::GetStockOutItemMfgDoc(std::string_view StockMfgDocId) {
    for (auto& d : *this) {
        if (d.StockMfgDocId == StockMfgDocId) return &d;
    }
    return nullptr;
}

// This accessor and the next make their collection on first use. Add and Edit rely on that and can
// loop over a collection nobody has filled.
clsStockOutItemLots& clsStockOut2In::clsStockOutItemLots() {
    if (!lots_) lots_ = std::make_unique<veltrano::clsStockOutItemLots>();
    return *lots_;
}
clsStockOutItemMfgDocs& clsStockOut2In::clsStockOutItemMfgDocs() {
    if (!docs_) docs_ = std::make_unique<veltrano::clsStockOutItemMfgDocs>();
    return *docs_;
}

// Saves a draw in one of two ways. Without lots, the document draws are written as they are held.
// With lots, the lots are written and the document draws are worked out from them, so the
// documents held in memory are not used.
bool clsStockOut2In::Add(const StockDb& s, StockRowsToAdd* later) {
    // The link row alone can wait in the queue. The lots and document draws below are written at
    // once, even when a queue is given.
    if (later)
        later->rows_->draws.push_back(LinkRow(*this));
    else
        InsertRow(s.holder.get(), LinkRow(*this));
    auto& lots = clsStockOutItemLots();
    if (lots.Count() == 0) {
        for (auto& d : clsStockOutItemMfgDocs()) {
            d.StockItemOutId = StockItemOutId;
            d.StockItemInId = StockItemInId;
            d.Add(s);
        }
    }
    for (auto& lot : lots) {
        // The lots take the link's ids just before writing, since the despatched line's id may
        // have been set only now by clsStockItem::Add.
        lot.StockItemOutId = StockItemOutId;
        lot.StockItemInId = StockItemInId;
        lot.Add(s);
    }
    // Comes after the lots are written, and is skipped without lots, where it would find no sums
    // and delete the document draws just written.
    if (lots.Count() > 0) RebuildOutMfgDocs(s, kToAdd);
    return true;
}

// Follows the same split as Add, but acts on members by their flags.
bool clsStockOut2In::Edit(const StockDb& s) {
    UpdateRow(s.holder.get(), LinkRow(*this));
    auto& lots = clsStockOutItemLots();
    // Lots flagged for deletion still count here. When the last lot is taken off, the lot branch
    // therefore still runs, and the rebuild at the end clears the document draws.
    if (lots.Count() == 0) {
        for (auto& d : clsStockOutItemMfgDocs()) {
            switch (d.AEDStatus) {
                case kToAdd:
                    d.StockItemOutId = StockItemOutId;
                    d.StockItemInId = StockItemInId;
                    d.Add(s);
                    break;
                case kToEdit: d.Edit(s); break;
                case kToDelete: d.Delete(s); break;
                default: break;
            }
        }
    }
    for (auto& lot : lots) {
        switch (lot.AEDStatus) {
            case kToAdd:
                lot.StockItemOutId = StockItemOutId;
                lot.StockItemInId = StockItemInId;
                lot.Add(s);
                break;
            case kToEdit: lot.Edit(s); break;
            case kToDelete: lot.Delete(s); break;
            default: break;
        }
    }
    if (lots.Count() > 0) RebuildOutMfgDocs(s, kToEdit);
    return true;
}

// The rows below the link are deleted by its pair of ids, so lots and documents that were not
// loaded go as well.
bool clsStockOut2In::Delete(const StockDb& s) {
    DeleteRow(s.holder.get(), LinkRow(*this));
    RebuildOutMfgDocs(s, kToDelete);
    DeleteRows(*s.holder, daStockOutItemLot::kTable,
               {{"StockItemOutId", StockItemOutId}, {"StockItemInId", StockItemInId}});
    return true;
}

// Brings the stored document draws in line with the lots. Deletion is the one kind treated apart;
// kToAdd and kToEdit take the same path.
void clsStockOut2In::RebuildOutMfgDocs(const StockDb& s, int kind) {
    if (kind == kToDelete) {
        DeleteRows(*s.holder, daStockOutItemMfgDoc::kTable,
                   {{"StockItemOutId", StockItemOutId}, {"StockItemInId", StockItemInId}});
        return;
    }
    // Document id -> the sum of the lots drawn under it, in the lots' order.
    std::vector<std::pair<std::string, double>> sums;
    // Lots of 5 and 3 listed under D1 and a lot of 4 under D2 give the sums D1 = 8 and D2 = 4.
    for (const auto& lot : clsStockOutItemLots()) {
        // A deleted lot stays in the collection with its flag, so without this test its quantity
        // would still be counted.
        if (lot.AEDStatus == kToDelete) continue;
        // Under the document the draw was stored under: the lot's first
        // listing, so a lot listed twice is counted once.
        const std::string id = FirstListingOfLot(s.db, lot.StockLotID);
        // A lot listed under no document adds to no sum and so leads to no document draw.
        if (id.empty()) continue;
        // A plain search in a short list, which keeps the documents in the order the lots first
        // name them.
        auto at = std::find_if(sums.begin(), sums.end(), [&](const auto& e) { return e.first == id; });
        if (at == sums.end()) {
            sums.emplace_back(id, lot.Quantity);
        } else {
            at->second += lot.Quantity;
        }
    }
    // The stored draws are brought to the sums in place: one whose quantity
    // stays keeps the duty its first save cut for it (data/stock/
    // ExciseShares.h), which a draw deleted and written again would lose.
    std::vector<std::pair<std::string, double>> stored;
    // The rows are copied out first, and the recordset ends with the loop, so it is not open while
    // the same table is changed below.
    for (Recordset rs = s.db.Query("SELECT " + Dialect::QuoteIdentifier("StockMfgDocId") + ", " +
                                       Dialect::QuoteIdentifier("Quantity") + " FROM " +
                                       Dialect::QuoteIdentifier(daStockOutItemMfgDoc::kTable) + " WHERE " +
                                       Dialect::QuoteIdentifier("StockItemOutId") + " = ? AND " +
                                       Dialect::QuoteIdentifier("StockItemInId") + " = ?",
                                   {StockItemOutId, StockItemInId});
         !rs.Eof(); rs.MoveNext())
        stored.emplace_back(ReadText(rs.Field(0)), ReadDouble(rs.Field(1)));
    // Builds a throwaway object for one document under this link, so the writes below go through
    // the ordinary Add, Edit and Delete.
    const auto draw = [&](const std::string& id, double quantity) {
        clsStockOutItemMfgDoc row;
        row.StockItemOutId = StockItemOutId;
        row.StockItemInId = StockItemInId;
        row.StockMfgDocId = id;
        row.Quantity = quantity;
        return row;
    };
    // With sums D1 = 8 and D2 = 4, and D1 = 8 and D3 = 2 stored, D1 is left untouched and D3 is
    // deleted; D2 is added in the next loop. Had D1 been stored as 6, it would be edited to 8.
    for (const auto& [id, quantity] : stored) {
        auto wanted = std::find_if(sums.begin(), sums.end(), [&](const auto& e) { return e.first == id; });
        if (wanted == sums.end())
            draw(id, quantity).Delete(s);
        else if (CompareQuantities(wanted->second, quantity) != 0)
            draw(id, wanted->second).Edit(s);
    }
    // What is left is the documents that had no stored draw, so no document is both edited and
    // added.
    for (const auto& [id, quantity] : sums)
        if (std::none_of(stored.begin(), stored.end(), [&](const auto& e) { return e.first == id; }))
            draw(id, quantity).Add(s);
}

// Starts from the received line's id and goes through its stock document to the challan number,
// challan date and consignor.
std::string clsStockOut2In::GetInwardDetails(const StockDb& s) const {
    Recordset rs = s.db.Query(
        "SELECT " + Dialect::QuoteColumn("StockInward", "ChallanNo") + ", " +
            Dialect::QuoteColumn("StockInward", "ChallanDate") + ", " +
            Dialect::QuoteColumn("PartyMaster", "PartyCode") + ", " + Dialect::QuoteColumn("PartyMaster", "PartyName") +
            " FROM ((" + Dialect::QuoteIdentifier("Stock") + " INNER JOIN " + Dialect::QuoteIdentifier("StockInward") +
            " ON " + Dialect::QuoteColumn("Stock", "StockID") + " = " + Dialect::QuoteColumn("StockInward", "StockID") +
            ") INNER JOIN " + Dialect::QuoteIdentifier("StockItem") + " ON " +
            Dialect::QuoteColumn("StockInward", "StockID") + " = " + Dialect::QuoteColumn("StockItem", "StockId") +
            ") INNER JOIN " + Dialect::QuoteIdentifier("PartyMaster") + " ON " +
            Dialect::QuoteColumn("Stock", "Consignor") + " = " + Dialect::QuoteColumn("PartyMaster", "PartyCode") +
            " WHERE " + Dialect::QuoteColumn("StockItem", "StockItemId") + " = ?",
        {StockItemInId});
    // Reached when the line is gone, but also when its document has no StockInward row or its
    // consignor no PartyMaster row, since the joins are inner ones.
    if (rs.Eof()) return "Inward Details not found";
    return ReadTextOr(rs.Field(0), "") + ", " + ReadTextOr(rs.Field(1), "") + ", " + ReadTextOr(rs.Field(2), "") +
           ", " + ReadTextOr(rs.Field(3), "");
}

double clsStockOut2Ins::TotalQuantity() const {
    return TotalOf(*this, [](const clsStockOut2In& l) { return l.Quantity; });
}

// Loads the links of one despatched line, keyed by the received line. Each link costs two more
// queries, for its documents and its lots.
void clsStockOut2Ins::ReadAll(const StockDb& s, std::string_view StockItemOutId) {
    Clear();
    Recordset rs = s.db.Query("SELECT * FROM " + Dialect::QuoteIdentifier("StockOut2In") + " WHERE " +
                                  Dialect::QuoteIdentifier("StockItemOutId") + " = ? ORDER BY " +
                                  Dialect::QuoteIdentifier("StockItemInId"),
                              {std::string(StockItemOutId)});
    for (; !rs.Eof(); rs.MoveNext()) {
        auto link = std::make_unique<clsStockOut2In>();
        link->StockItemInId = ReadText(rs["StockItemInId"]);
        link->StockItemOutId = ReadText(rs["StockItemOutId"]);
        link->Quantity = ReadDouble(rs["Quantity"]);
        link->QtyBeforeAdjustment = link->Quantity;
        // The link's own ids are passed on here, so they must be read before this point.
        link->clsStockOutItemMfgDocs().ReadAll(s, link->StockItemOutId, link->StockItemInId);
        link->clsStockOutItemLots().ReadAll(s, link->StockItemOutId, link->StockItemInId);
        const std::string key = link->StockItemInId;
        Append(std::move(link), key);
    }
}

// ---- order links ------------------------------------------------------------------

namespace {

// The two overloads let the Add, Edit and Delete of both link classes read alike, while the
// argument's type picks the table. The order number is not in the row, as it belongs to the order.
daStockItemPOItem OrderRow(const clsStockItemPOItem& l) {
    daStockItemPOItem row;
    row.StockItemId = l.StockItemID;
    row.POItemId = l.POItemId;
    row.Quantity = l.Quantity;
    return row;
}
daStockItemSOItem OrderRow(const clsStockItemSOItem& l) {
    daStockItemSOItem row;
    row.StockItemId = l.StockItemID;
    row.SOItemId = l.SOItemId;
    row.Quantity = l.Quantity;
    return row;
}

// The links of one stock line with their order's number: one reading for
// both kinds, the names given by the side.
struct OrderSide {
    const char* link;      // StockItemPOItem
    const char* itemId;    // POItemId
    const char* items;     // POItem
    const char* orders;    // PO
    const char* orderId;   // POId
    const char* orderNo;   // PONo
};
// The reader puts these names into its SQL: the link's POItemId finds the POItem row, whose POId
// finds the PO row, which gives PONo. The sales side follows the same path with its own names.
constexpr OrderSide kPurchase{"StockItemPOItem", "POItemId", "POItem", "PO", "POId", "PONo"};
constexpr OrderSide kSales{"StockItemSOItem", "SOItemId", "SOItem", "SO", "SOId", "SONo"};

// Link is named by the caller, the other types are deduced. `fill` sets the fields whose names
// differ between the two sides; what they share is set here. A link whose order item or order is
// gone drops out through the inner joins.
template <typename Link, typename Collection, typename Fill>
void ReadOrderLinks(const StockDb& s, const OrderSide& side, std::string_view stockItemId, Collection& links,
                    Fill&& fill) {
    links.Clear();
    Recordset rs = s.db.Query(
        "SELECT " + Dialect::QuoteIdentifier(side.link) + ".*, " + Dialect::QuoteColumn(side.orders, side.orderNo) +
            " FROM ((" + Dialect::QuoteIdentifier(side.link) + " INNER JOIN " + Dialect::QuoteIdentifier(side.items) +
            " ON " + Dialect::QuoteColumn(side.link, side.itemId) + " = " +
            Dialect::QuoteColumn(side.items, side.itemId) + ") INNER JOIN " + Dialect::QuoteIdentifier(side.orders) +
            " ON " + Dialect::QuoteColumn(side.items, side.orderId) + " = " +
            Dialect::QuoteColumn(side.orders, side.orderId) + ") WHERE " +
            Dialect::QuoteColumn(side.link, "StockItemId") + " = ? ORDER BY " +
            Dialect::QuoteColumn(side.link, side.itemId),
        {std::string(stockItemId)});
    for (; !rs.Eof(); rs.MoveNext()) {
        auto link = std::make_unique<Link>();
        link->StockItemID = ReadText(rs["StockItemId"]);
        link->Quantity = ReadDouble(rs["Quantity"]);
        link->QtyBeforeAdjustment = link->Quantity;
        const std::string key = ReadText(rs[side.itemId]);
        // Must run before Append, which moves the link away.
        fill(*link, key, ReadText(rs[side.orderNo]));
        links.Append(std::move(link), key);
    }
}

}  // namespace

// Writes the link as it stands, so the stock line's id must be in place; clsStockItem sets it just
// before the call.
bool clsStockItemPOItem::Add(const StockDb& s) {
    InsertRow(s.holder.get(), OrderRow(*this));
    return true;
}
bool clsStockItemPOItem::Edit(const StockDb& s) {
    UpdateRow(s.holder.get(), OrderRow(*this));
    return true;
}
bool clsStockItemPOItem::Delete(const StockDb& s) {
    DeleteRow(s.holder.get(), OrderRow(*this));
    return true;
}
bool clsStockItemSOItem::Add(const StockDb& s) {
    InsertRow(s.holder.get(), OrderRow(*this));
    return true;
}
bool clsStockItemSOItem::Edit(const StockDb& s) {
    UpdateRow(s.holder.get(), OrderRow(*this));
    return true;
}
bool clsStockItemSOItem::Delete(const StockDb& s) {
    DeleteRow(s.holder.get(), OrderRow(*this));
    return true;
}

double clsStockItemPOItems::TotalQuantity() const {
    return TotalOf(*this, [](const clsStockItemPOItem& l) { return l.Quantity; });
}
double clsStockItemSOItems::TotalQuantity() const {
    return TotalOf(*this, [](const clsStockItemSOItem& l) { return l.Quantity; });
}
void clsStockItemPOItems::ReadAll(const StockDb& s, std::string_view StockItemID) {
    ReadOrderLinks<clsStockItemPOItem>(s, kPurchase, StockItemID, *this,
                                       [](clsStockItemPOItem& l, const std::string& id, std::string no) {
                                           // The id is copied because the reader still needs it as
                                           // the key, while the order number is moved, as nothing
                                           // else uses it.
                                           l.POItemId = id;
                                           l.PONo = std::move(no);
                                       });
}
void clsStockItemSOItems::ReadAll(const StockDb& s, std::string_view StockItemID) {
    ReadOrderLinks<clsStockItemSOItem>(s, kSales, StockItemID, *this,
                                       [](clsStockItemSOItem& l, const std::string& id, std::string no) {
                                           l.SOItemId = id;
                                           l.SONo = std::move(no);
                                       });
}

// ---- the line -------------------------------------------------------------------

clsStockOut2Ins& clsStockItem::clsStockOut2Ins() {
    // The line's accessors create their collection on first call. Add and Edit test the pointers
    // instead, so a member nobody touched stays null and is passed over.
    if (!out2ins_) out2ins_ = std::make_unique<veltrano::clsStockOut2Ins>();
    return *out2ins_;
}
clsStockItemPOItems& clsStockItem::clsStockItemPOItems() {
    if (!poItems_) poItems_ = std::make_unique<veltrano::clsStockItemPOItems>();
    return *poItems_;
}
clsStockItemMfgDocs& clsStockItem::clsStockItemMfgDocs() {
    if (!mfgDocs_) mfgDocs_ = std::make_unique<veltrano::clsStockItemMfgDocs>();
    return *mfgDocs_;
}
clsStockItemLots& clsStockItem::clsStockItemLots() {
    if (!lots_) lots_ = std::make_unique<veltrano::clsStockItemLots>();
    return *lots_;
}
clsStockItemSOItems& clsStockItem::clsStockItemSOItems() {
    if (!soItems_) soItems_ = std::make_unique<veltrano::clsStockItemSOItems>();
    return *soItems_;
}

namespace {
// Item name, specifications, unit and excise fields are left out: they are joined in from the
// master tables on reading, so changing them on the line is not saved.
daStockItem LineRow(const clsStockItem& line) {
    daStockItem row;
    row.StockItemId = line.StockItemID;
    row.StockID = line.StockID;
    row.ItemCode = line.ItemCode;
    row.Narration = line.Narration;
    row.Quantity = line.Quantity;
    return row;
}

// Writes a lot of the line itself under the next lot serial.
void AddOwnLot(const StockDb& s, const clsStockItem& line, clsStockItemLot& lot, std::int32_t& NewLotKeyId) {
    lot.StockItemID = line.StockItemID;
    // Uses the same code and counter as AddLineLot, so lots of the line and lots of its documents
    // are numbered in one series.
    lot.StockLotID = NextChildId(line.StockID, "02", NewLotKeyId, "lots");
    lot.Add(s);
}
}  // namespace

bool clsStockItem::Add(const StockDb& s, std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId,
                       StockRowsToAdd* later) {
    // With a queue the line's row waits for Write, as do its draws. Lots, documents and order
    // links are written straight away.
    if (later)
        later->rows_->lines.push_back(LineRow(*this));
    else
        InsertRow(s.holder.get(), LineRow(*this));
    // The count settles where the line's lots go. Without documents they are written as the line's
    // own. A single document without lots takes them over. With several documents, or one that has
    // lots, the documents' lots are written and lots_ is not.
    const std::int32_t docCount = mfgDocs_ ? mfgDocs_->Count() : 0;
    if (docCount == 0) {
        if (lots_)
            for (auto& lot : *lots_) AddOwnLot(s, *this, lot, NewLotKeyId);
    } else if (docCount == 1 && !mfgDocs_->Item(1).HasLots()) {
        // The one document covers the line's lots: they are written as its
        // lots. Noted, so that a failed save can take the copy back.
        clsStockItemMfgDoc& doc = mfgDocs_->Item(1);
        // Set before copying, so that UndoLotCopy finds the document even if the copying breaks
        // off halfway.
        lotsCopiedTo_ = &doc;
        if (lots_) {
            for (const auto& lot : *lots_) {
                // Lots of 5 and 3 become two document lots of 5 and 3. They have no ids yet;
                // doc.Add below gives them theirs and writes them both as line lots and as
                // document lots.
                auto& copy = doc.clsStockItemMfgDocLots().Add("");
                copy.StockLotNo = lot.LotNo;
                copy.Quantity = lot.Quantity;
            }
        }
    }
    if (mfgDocs_) {
        for (auto& doc : *mfgDocs_) {
            // Both ids must be set before doc.Add, which cuts the lot prefix out of the first and
            // hands the second to the lots.
            doc.StockItemID = StockItemID;
            doc.StockMfgDocId = NextChildId(StockID, "03", NewMfgDocKeyId, "manufacturer's documents");
            doc.Add(s, NewLotKeyId);
        }
    }
    if (out2ins_) {
        for (auto& link : *out2ins_) {
            link.StockItemOutId = StockItemID;
            // Passes the queue on, so that the draws wait together with the line they refer to.
            link.Add(s, later);
        }
    }
    if (poItems_) {
        for (auto& link : *poItems_) {
            link.StockItemID = StockItemID;
            link.Add(s);
        }
    }
    if (soItems_) {
        for (auto& link : *soItems_) {
            link.StockItemID = StockItemID;
            link.Add(s);
        }
    }
    return true;
}

void clsStockItem::UndoLotCopy() {
    // Takes the copied lots off the document again, so that a second try at Add finds it without
    // lots and copies afresh. The pointer is borrowed from mfgDocs_, so this has to run while that
    // document still exists.
    if (lotsCopiedTo_) lotsCopiedTo_->DropLots();
    lotsCopiedTo_ = nullptr;
}

namespace {
// Acts on each member by its flag; `add` writes a new one.
template <typename Collection, typename AddNew>
void ByFlag(const StockDb& s, Collection* members, AddNew&& add) {
    // A null collection was not used, so there is nothing to save.
    if (!members) return;
    for (auto& m : *members) {
        switch (m.AEDStatus) {
            // The caller's function sets the parent ids on a new member; edited and deleted ones
            // carry theirs already. The flags are left unchanged here.
            case kToAdd: add(m); break;
            case kToEdit: m.Edit(s); break;
            case kToDelete: m.Delete(s); break;
            default: break;
        }
    }
}
}  // namespace

// The counters must start from the highest serials already in use, or new lots and documents would
// be given ids that exist.
bool clsStockItem::Edit(const StockDb& s, std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId) {
    UpdateRow(s.holder.get(), LineRow(*this));
    ByFlag(s, lots_.get(), [&](clsStockItemLot& lot) { AddOwnLot(s, *this, lot, NewLotKeyId); });
    if (mfgDocs_) {
        // Written out instead of using ByFlag, because a document's Edit also needs the lot
        // counter for lots added to it.
        for (auto& doc : *mfgDocs_) {
            switch (doc.AEDStatus) {
                case kToAdd:
                    doc.StockItemID = StockItemID;
                    doc.StockMfgDocId = NextChildId(StockID, "03", NewMfgDocKeyId, "manufacturer's documents");
                    doc.Add(s, NewLotKeyId);
                    break;
                case kToEdit: doc.Edit(s, NewLotKeyId); break;
                case kToDelete: doc.Delete(s); break;
                default: break;
            }
        }
    }
    ByFlag(s, out2ins_.get(), [&](clsStockOut2In& link) {
        link.StockItemOutId = StockItemID;
        // No queue is passed, so the draw is written at once; the line's own row is stored
        // already.
        link.Add(s);
    });
    ByFlag(s, poItems_.get(), [&](clsStockItemPOItem& link) {
        link.StockItemID = StockItemID;
        link.Add(s);
    });
    ByFlag(s, soItems_.get(), [&](clsStockItemSOItem& link) {
        link.StockItemID = StockItemID;
        link.Add(s);
    });
    return true;
}

bool clsStockItem::Delete(const StockDb& s) {
    // Needs nothing but the id; the collections held in memory are not walked.
    RemoveStockLine(*s.holder, StockItemID);
    return true;
}

// Item and class are inner joins, so a line without them is left out. The excise row is a left
// join: a line whose class has no tariff stays, and its excise fields are read with an empty
// fallback.
void clsStockItems::ReadAll(const StockDb& s, std::string_view StockID) {
    Clear();
    const std::string id(StockID);
    Recordset rs = s.db.Query(
        "SELECT " + Dialect::QuoteIdentifier("StockItem") + ".*, " + Dialect::QuoteIdentifier("ItemDesc") + " AS " +
            Dialect::QuoteIdentifier("ItemName") + ", " + Dialect::QuoteIdentifier("BasicSpecs") + ", " +
            Dialect::QuoteIdentifier("AddlSpecs") + ", " + Dialect::QuoteIdentifier("UOM") + ", " +
            Dialect::QuoteIdentifier("LotwiseStkMgmt") + ", " + Dialect::QuoteColumn("ExciseMaster", "ExciseId") +
            " AS " + Dialect::QuoteIdentifier("ExciseID") + ", " +
            Dialect::QuoteColumn("ExciseMaster", "ExTariffHeading") + " FROM (((" +
            Dialect::QuoteIdentifier("StockItem") + " INNER JOIN " + Dialect::QuoteIdentifier("ItemMaster") + " ON " +
            Dialect::QuoteColumn("StockItem", "ItemCode") + " = " + Dialect::QuoteColumn("ItemMaster", "ItemCode") +
            ") INNER JOIN " + Dialect::QuoteIdentifier("ItemMasterClass") + " ON " +
            Dialect::QuoteColumn("ItemMaster", "ICNo") + " = " + Dialect::QuoteColumn("ItemMasterClass", "ICNo") +
            ") LEFT JOIN " + Dialect::QuoteIdentifier("ExciseMaster") + " ON " +
            Dialect::QuoteColumn("ItemMasterClass", "ExciseID") + " = " +
            Dialect::QuoteColumn("ExciseMaster", "ExciseId") + ") WHERE " +
            Dialect::QuoteColumn("StockItem", "StockId") + " = ? ORDER BY " +
            Dialect::QuoteColumn("StockItem", "StockItemId"),
        {id});
    // Stays 0 for a document without lines.
    maxLine_ = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        auto line = std::make_unique<clsStockItem>();
        line->StockItemID = ReadText(rs["StockItemId"]);
        line->StockID = ReadText(rs["StockId"]);
        line->ItemCode = ReadText(rs["ItemCode"]);
        line->ItemName = ReadText(rs["ItemName"]);
        line->BasicSpecs = ReadTextOr(rs["BasicSpecs"], "");
        line->AddlSpecs = ReadTextOr(rs["AddlSpecs"], "");
        line->UOM = ReadText(rs["UOM"]);
        line->LotwiseStkMgmt = ReadText(rs["LotwiseStkMgmt"]);
        line->Narration = ReadTextOr(rs["Narration"], "");
        line->Quantity = ReadDouble(rs["Quantity"]);
        line->ExciseTariffID = ReadTextOr(rs["ExciseID"], "");
        line->ExciseTariffHeading = ReadTextOr(rs["ExTariffHeading"], "");
        // Each child collection runs its own queries: five for a line, one more for each
        // manufacturer's document and two more for each draw. A line with 2 documents and 3 draws
        // takes 5 + 2 + 6 = 13.
        line->clsStockItemLots().ReadAll(s, line->StockItemID);
        line->clsStockItemMfgDocs().ReadAll(s, line->StockItemID);
        line->clsStockOut2Ins().ReadAll(s, line->StockItemID);
        line->clsStockItemPOItems().ReadAll(s, line->StockItemID);
        line->clsStockItemSOItems().ReadAll(s, line->StockItemID);
        // Overwritten on each pass. The rows come in id order, so the last one leaves the highest
        // serial: lines ending in 001, 002 and 005 give 5, not the count of 3.
        maxLine_ = SerialOfId(Value(line->StockItemID));
        const std::string key = line->StockItemID;
        Append(std::move(line), key);
    }
    // The largest id of the rows of `table` hung on this document's lines.
    const auto largestId = [&](const char* table, const char* idColumn) {
        // MAX over no rows gives Null, which SerialOfId turns into 0. Otherwise the last three
        // characters of the largest id are the serial, which holds because the ids of one document
        // share their prefix and width.
        return SerialOfId(s.db.Scalar(
            "SELECT MAX(" + Dialect::QuoteColumn("B", idColumn) + ") FROM " + Dialect::QuoteIdentifier("StockItem") +
                " AS " + Dialect::QuoteIdentifier("A") + " INNER JOIN " + Dialect::QuoteIdentifier(table) + " AS " +
                Dialect::QuoteIdentifier("B") + " ON " + Dialect::QuoteColumn("A", "StockItemId") + " = " +
                Dialect::QuoteColumn("B", "StockItemId") + " WHERE " + Dialect::QuoteColumn("A", "StockId") + " = ?",
            {id}));
    };
    // StockItemLot also has the lots written for documents, so this one figure covers both kinds.
    maxLot_ = largestId("StockItemLot", "StockLotId");
    maxMfgDoc_ = largestId("StockItemMfgDoc", "StockMfgDocId");
}

}  // namespace veltrano
