/*
 * Runs the delivery note screen, keeping the header fields, a grid of lines and the note in memory
 * in step, and storing the note on OK. A hidden key column ties a grid row to its line object: a
 * provisional serial for a new line, the stored id for a loaded one. Typing or picking an item
 * creates and flags lines; OK checks the screen, then writes the note and its event log entry in
 * one save. The last grid row is a blank entry row and not a line. While filling_ is set the
 * change handler ignores what the code itself writes. GetDNParameters has to run before SetUpGrid,
 * and SetMode before a note is loaded, because it clears the screen.
 */
#include "app/sales/DeliveryNoteRules.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <set>

#include "app/core/CompanyDbAccess.h"
#include "app/core/SaveFrame.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/core/ZRGBL_Grid.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRGBL_Records.h"
#include "app/core/ZRTRANS.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/DocumentIds.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

// A save of the note stopped short of its commit by a step that has told
// the clerk why.
enum class SaveStop { Told };

// A delivery note moves no stock, balance or bill (the despatch made from
// it does) and no next year takes one, so a save in a year already carried
// forward is told that the next year takes nothing of it. A failure is
// OK's to show, with its words
// for a duplicate number: the frame hands it on once the save has rolled
// back and the screen is put back.
voucher::SaveFrame NoteSaveFrame(std::function<void()> rolledBack) {
    return voucher::SaveFrame::HandingOnFailures(std::move(rolledBack), false);
}

// The row number goes between the two halves. Row removal, the screen check and the recheck inside
// a save share them, so the clerk reads the same words wherever the refusal arises.
constexpr const char* kInvoicedHead = "You cannot edit/delete the Delivery Note as Item in Row # ";
constexpr const char* kInvoicedTail = " is already invoiced.";

// One entry of the constructor's column table. Entries are matched to columns by position alone,
// so their order has to follow the dncol numbers.
struct Column {
    const char* heading;
    GridCellKind kind;
    double width;
    bool hidden;
    bool locked;
};

// A null reads as 0 here, so a missing price or an empty sum needs no test in the callers.
double NumberOrZero(const Value& v) { return v.IsNull() ? 0.0 : Val(ReadText(v)); }
std::string Amount(double v) { return FormatNumber(v, "0.00"); }

// The pattern with a time is tried first, then the plain date, so a clerk may leave the time out.
// Text that fits neither gives nullopt, which ValidateDN refuses and PreparePrint replaces by
// today.
std::optional<Date> NoteDateOf(const std::string& text) {
    if (auto d = ParseDate(text, kDNDatePattern)) return d;
    return ParseDate(text, kDatePattern);
}

}  // namespace

// The grid starts with the single blank entry row. The note is made last, yet before any screen
// event, because the handlers use mDN_ without testing it.
DeliveryNoteRules::DeliveryNoteRules(ZRGBL& g) : g_(g), items_(dncol::kCount, 1) {
    const Column columns[dncol::kCount] = {
        {"DNItemID", GridCellKind::Text(16), 0, true, false},
        {"Item Code", GridCellKind::Text(35), 10.63, false, false},
        {"Name", GridCellKind::Text(50), 20, true, true},
        {"Narration", GridCellKind::Text(255, true), 20, true, false},
        {"Basic Specs", GridCellKind::Text(255, true), 20, true, true},
        {"Addl. Specs", GridCellKind::Text(255, true), 20, true, true},
        // Sales ahead of receipts leave a negative stock, shown as it is.
        {"Bal. Qty.", GridCellKind::Number(2, -99999999.99, 999999.99), 7.25, false, true},
        {"Qty", GridCellKind::Number(2, 0, 999999.99), 7.12, false, false},
        {"Per", GridCellKind::Number(2, 0, 99999999.99), 5.12, false, false},
        {"Unit", GridCellKind::Text(10), 4.37, false, true},
        {"Rate", GridCellKind::Number(4, 0, 99999999.9999), 8, false, false},
        {"Qty Invoiced", GridCellKind::Number(2, 0, 99999999.99), 10, false, true},
        {"Qty to Invoice", GridCellKind::Number(2, 0, 99999999.99), 10, false, false},
    };
    // Grid columns count from 1 and the table from 0, so column 1 takes columns[0].
    for (int c = 1; c <= dncol::kCount; ++c) {
        const Column& col = columns[c - 1];
        items_.SetHeading(c, col.heading);
        items_.SetCellKind(c, kGridAll, col.kind);
        items_.SetColumnWidth(c, col.width);
        items_.SetColumnHidden(c, col.hidden);
        if (col.locked) LockGridColumn(items_, c, true);
    }
    // The handler holds the address of this object, so the object must stay where it is for as
    // long as the grid can raise events.
    items_.Events().change = [this](int col, int row) { ItemChanged(col, row); };
    NewNote();
}

DeliveryNoteRules::~DeliveryNoteRules() = default;

// ---- loading, modes, clearing -----------------------------------------------------------

void DeliveryNoteRules::GetDNParameters() {
    // SetUpGrid hides or shows the Per column by the perUOMReqd_ read here, so a later change of
    // this setting needs SetUpGrid again.
    letterhead_.invoice = GetInvoiceParameters(g_);
    perUOMReqd_ = letterhead_.invoice.perRequired;
    Recordset rs = CompanyDbOf(g_).Query("SELECT \"VATTIN\", \"CSTTIN\" FROM \"Par\"");
    // Without a parameter row the two tax numbers keep what they held and the print goes ahead
    // with that.
    if (rs.Eof()) return;
    letterhead_.vatTin = ReadTextOr(rs["VATTIN"], "");
    letterhead_.cstTin = ReadTextOr(rs["CSTTIN"], "");
}

void DeliveryNoteRules::SetUpGrid() {
    for (int c : {dncol::kName, dncol::kNarration, dncol::kBasicSpecs, dncol::kAddlSpecs})
        items_.SetColumnHidden(c, true);
    items_.SetColumnHidden(dncol::kPer, !perUOMReqd_);
    // Typing is locked until SetMode runs; it opens these columns again in the modes other than
    // Inquiry.
    for (int c : {dncol::kItemCode, dncol::kQty, dncol::kRate, dncol::kNarration}) LockGridColumn(items_, c, true);
}

// Sets the grid up for the mode and then clears the screen. Whatever note was shown is dropped,
// unsaved changes included, so the mode has to be set before a note is loaded.
void DeliveryNoteRules::SetMode(FormMode m) {
    mode = m;
    const bool inquiry = m == FormMode::Inquiry;
    // Inquiry shows a note without letting its lines be typed over.
    for (int c : {dncol::kItemCode, dncol::kQty, dncol::kRate, dncol::kNarration}) LockGridColumn(items_, c, inquiry);
    items_.SetMode(m == FormMode::Delete ? GridMode::ReadOnlyRowSelect : GridMode::Normal);
    // The quantity to invoice is typed in Inquiry alone, where LinesToInvoice takes it up. The
    // invoiced quantity is hidden for a new note, which no despatch can have drawn on yet.
    items_.SetColumnHidden(dncol::kToInvoice, !inquiry);
    if (inquiry) items_.SetColumnWidth(dncol::kToInvoice, 10);
    items_.SetColumnHidden(dncol::kInvoiced, m == FormMode::New);
    if (m != FormMode::New) items_.SetColumnWidth(dncol::kInvoiced, 10);
    ClearScreen();
}

// mDN_ is a plain pointer into the list mDNs_ owns. Code that replaces the list has to point mDN_
// at a note of the new one before anything uses it.
void DeliveryNoteRules::NewNote() {
    mDNs_ = std::make_unique<clsDNs>(g_);
    mDN_ = &mDNs_->Add("");
}

// Starts a fresh note together with an empty grid, as grid keys of the old note would find no line
// in the new one. The chosen consignee type is left as it was, so a clerk entering several notes
// need not pick it again.
void DeliveryNoteRules::ClearScreen() {
    NewNote();
    header.docNo.clear();
    header.docDate = DocNoScheme::GetDefaultDocumentDate(g_, true);
    header.consigneeCode.clear();
    header.consigneeName.clear();
    filling_ = true;
    items_.SetRedraw(false);
    // Going down to no rows first discards the old cells; the one row then added is the blank
    // entry row.
    items_.SetMaxRows(0);
    items_.SetMaxRows(1);
    items_.SetText(dncol::kQty, 1, "0.00", GridModel::Notify::No);
    items_.SetRedraw(true);
    filling_ = false;
    // Provisional keys need to be unique within one note only, so the count can restart with the
    // new, empty collection.
    lineCounter_ = 0;
    header.totalQty = "0.00";
}

void DeliveryNoteRules::ShowTotalQty() {
    double total = 0;
    // Rows past LastLineRow are left out. Quantities of 2.5 and 4 show as "6.50".
    for (int r = 1; r <= LastLineRow(); ++r) total += Num(dncol::kQty, r);
    header.totalQty = Amount(total);
}

void DeliveryNoteRules::ShowCompleteSpecs(bool on) {
    for (int c : {dncol::kName, dncol::kNarration, dncol::kBasicSpecs, dncol::kAddlSpecs}) {
        items_.SetColumnHidden(c, !on);
        if (on) items_.SetColumnWidth(c, 20);
    }
}

// A blank cell counts as 0, which is why ValidateDN can catch a missing quantity with a comparison
// to 0.
double DeliveryNoteRules::Num(int col, int row) const { return items_.ShownNumber(col, row).value_or(0); }

// ---- header fields -----------------------------------------------------------------------

void DeliveryNoteRules::DateLeft() {
    // The number is a proposal and a typed one is kept. clsDN::Add draws the final number itself,
    // so nothing is reserved by showing it.
    if (mode == FormMode::New && TrimBlanks(header.docNo).empty()) header.docNo = mDN_->NewDNNo();
}

bool DeliveryNoteRules::NumberLeft() {
    // A blank number must not reach the read below: given neither id nor number, clsDNs::ReadAll
    // reads every note. In New mode the number belongs to a note not stored yet, so there is
    // nothing to look up.
    if (header.docNo.empty() || mode == FormMode::New) return true;
    mDNs_ = std::make_unique<clsDNs>(g_);
    if (mDNs_->ReadAll("", header.docNo) > 0) return DisplayDN();
    ShowMessage("Delivery Note does not exist", Icon::Information);
    ClearScreen();
    return false;
}

bool DeliveryNoteRules::DisplayById(std::string_view dnId) {
    // Clearing first also restarts the provisional line keys, so lines added to the note shown
    // next count from 1.
    ClearScreen();
    mDNs_ = std::make_unique<clsDNs>(g_);
    if (mDNs_->ReadAll(dnId, "") > 0) return DisplayDN();
    ShowMessage("Delivery Note does not exist", Icon::Information);
    ClearScreen();
    return false;
}

bool DeliveryNoteRules::DisplayDN() {
    // The list counts from 1. The note stays owned by mDNs_, so the list must live as long as the
    // note is on screen.
    mDN_ = &mDNs_->Item(1);
    header.docNo = mDN_->DNNo;
    header.docDate = mDN_->DNDate;
    const int type = PartyTypeToIndex(mDN_->ConsigneeType);
    // A party type other than buyer or consignee has no place in the screen's choice, so the
    // earlier choice stands.
    if (type == kDNBuyer || type == kDNConsignee) header.consigneeType = type;
    header.consigneeCode = mDN_->ConsigneeCode;
    header.consigneeName = mDN_->ConsigneeName + " (" + mDN_->ConsigneeAddress + ")";
    // Set for the whole fill, so that writing the cells does not flag the loaded lines as edited.
    filling_ = true;
    items_.SetAutoCalc(false);
    items_.SetMaxRows(0);
    items_.SetMaxRows(1);
    const auto no = GridModel::Notify::No;
    int row = 0;
    for (const auto& line : mDN_->clsDNItems()) {
        // A row is added ahead of filling the one before it, so the blank entry row stays last:
        // three lines give four rows.
        items_.SetMaxRows(items_.MaxRows() + 1);
        ++row;
        items_.SetText(dncol::kKey, row, line.DNItemID, no);
        items_.SetText(dncol::kItemCode, row, line.ItemCode, no);
        items_.SetText(dncol::kName, row, line.ItemName, no);
        items_.SetText(dncol::kNarration, row, line.Narration, no);
        items_.SetText(dncol::kBasicSpecs, row, line.BasicSpecs, no);
        items_.SetText(dncol::kAddlSpecs, row, line.AddlSpecs, no);
        items_.SetText(dncol::kQty, row, Amount(line.Quantity), no);
        items_.SetText(dncol::kPer, row, Amount(line.PerUnitOfMeasure), no);
        items_.SetText(dncol::kUnit, row, line.UOM, no);
        items_.SetText(dncol::kRate, row, FormatNumber(line.Rate, "0.0000"), no);
        // Counts the links not flagged for deletion. Row removal, validation and LinesToInvoice
        // work from this cell, so it has to be filled for a loaded line.
        items_.SetText(dncol::kInvoiced, row, Amount(line.clsDN2SIs().TotalQuantity()), no);
    }
    items_.SetAutoCalc(true);
    filling_ = false;
    ShowTotalQty();
    return true;
}

std::string DeliveryNoteRules::ConsigneePartyType() const {
    return header.consigneeType ? IndexToPartyType(header.consigneeType) : std::string();
}

// Looks the typed code up within the chosen party type. A code unknown for that type blanks both
// code and name without a message; ValidateDN then refuses the save for want of a consignee.
void DeliveryNoteRules::ConsigneeLeft() {
    if (header.consigneeCode.empty()) {
        header.consigneeName.clear();
        return;
    }
    // City and state are joined as outer joins, so a party without either is still found and shows
    // a blank in that place.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT p.\"PartyCode\", p.\"PartyName\", p.\"Address1\", p.\"Address2\", p.\"Address3\","
        " c.\"AttributeValue\" AS \"City\", s.\"AttributeValue\" AS \"State\" FROM \"PartyMaster\" p"
        " LEFT JOIN \"AttributeDtls\" c ON c.\"AttributeNo\" = p.\"City\""
        " LEFT JOIN \"AttributeDtls\" s ON s.\"AttributeNo\" = p.\"State\""
        " WHERE p.\"PartyCode\" = ? AND p.\"PartyType\" = ?",
        {header.consigneeCode, ConsigneePartyType()});
    if (rs.Eof()) {
        header.consigneeCode.clear();
        header.consigneeName.clear();
        return;
    }
    // The stored spelling replaces the typed one, so the note carries the code as the party master
    // has it.
    header.consigneeCode = ReadText(rs["PartyCode"]);
    header.consigneeName = ReadTextOr(rs["PartyName"], "") + " (" + ReadTextOr(rs["Address1"], "") + ", " +
                           ReadTextOr(rs["Address2"], "") + ", " + ReadTextOr(rs["Address3"], "") + ", " +
                           ReadTextOr(rs["City"], "") + ", " + ReadTextOr(rs["State"], "") + ")";
}

void DeliveryNoteRules::ConsigneeChosen(std::string_view code, std::string_view name) {
    header.consigneeCode = std::string(code);
    PartyDetails details;
    header.consigneeName = std::string(name) + " (" + GetPartyDetails(g_, code, details) + ")";
}

// ---- lines -------------------------------------------------------------------------------

clsDNItem& DeliveryNoteRules::NewLineAt(int row) {
    const std::string key = std::to_string(++lineCounter_);
    items_.SetText(dncol::kKey, row, key, GridModel::Notify::No);
    clsDNItem& line = mDN_->clsDNItems().Add(key);
    line.AEDStatus = kToAdd;
    return line;
}

void DeliveryNoteRules::ItemChanged(int col, int row) {
    // Two kinds of event are passed over: those raised by the code's own writing and those of the
    // heading row.
    if (filling_ || row < 1) return;
    if (col == dncol::kItemCode) {
        // An item code typed into the entry row turns it into a line and adds a new entry row
        // below. The line is made before the code is checked; a refused code leaves a line without
        // an item, which ValidateDN stops until it is filled or removed.
        if (row == items_.MaxRows()) {
            NewLineAt(row);
            items_.SetMaxRows(items_.MaxRows() + 1);
        } else if (TrimBlanks(items_.Text(dncol::kKey, row)).empty()) {
            NewLineAt(row);
        }
        FillItemLine(row, items_.Text(dncol::kItemCode, row));
    }
    const std::string key = items_.Text(dncol::kKey, row);
    if (key.empty()) return;
    // Only an unchanged line becomes an edited one. A line flagged to be added must keep that
    // flag, or the save would no longer know that it has to be inserted.
    if (clsDNItem* line = mDN_->clsDNItems().Find(key); line && line->AEDStatus == kUnchanged)
        line->AEDStatus = kToEdit;
}

void DeliveryNoteRules::ItemPicked(int row, std::string_view code, std::string_view name) {
    if (code.empty()) return;
    // These two writes do raise change events. Without the flag, ItemChanged would create the line
    // and look the item up, and the steps below would do so again.
    filling_ = true;
    items_.SetText(dncol::kItemCode, row, code);
    items_.SetText(dncol::kName, row, name);
    filling_ = false;
    FillItemLine(row, ToUpperAscii(TrimBlanks(code)));
    items_.SetActiveCell(dncol::kQty, row);
    if (items_.Text(dncol::kKey, row).empty()) NewLineAt(row);
    if (row == items_.MaxRows()) items_.SetMaxRows(items_.MaxRows() + 1);
}

// Empties what came from the item master but keeps the key, quantity, rate and narration, so the
// row stays tied to its line and the clerk can type another code. The focus fields tell the screen
// where to put the cursor.
void DeliveryNoteRules::ClearLine(int row) {
    const auto no = GridModel::Notify::No;
    items_.SetText(dncol::kItemCode, row, "", no);
    items_.SetActiveCell(dncol::kItemCode, row);
    for (int c : {dncol::kName, dncol::kBasicSpecs, dncol::kAddlSpecs, dncol::kUnit}) items_.SetText(c, row, "", no);
    items_.SetText(dncol::kBalQty, row, "0", no);
    focus_ = DNFocus::Grid;
    focusRow_ = row;
    focusCol_ = dncol::kItemCode;
}

bool DeliveryNoteRules::FillItemLine(int row, std::string_view itemCode) {
    items_.SetActiveCell(dncol::kItemCode, row);
    if (itemCode.empty()) return true;
    const auto no = GridModel::Notify::No;
    const std::string code = ToUpperAscii(itemCode);
    // Written without notice, because a change event on this column would lead through ItemChanged
    // back into this method.
    items_.SetText(dncol::kItemCode, row, code, no);
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"ItemCode\", \"ItemDesc\", \"BasicSpecs\", \"AddlSpecs\", \"PerUOM\", \"UOM\", \"Price\""
        " FROM \"ItemMaster\" WHERE \"ItemCode\" = ?",
        {code});
    if (rs.Eof()) {
        ShowMessage("Please Enter A Valid Item Code.", Icon::Information);
        ClearLine(row);
        return false;
    }
    const std::string stored = ReadText(rs["ItemCode"]);
    // The repeat is sought by the stored spelling, which is what accepted rows hold; FindItemRow
    // compares the text exactly. The row being filled is left out, as it already shows the code.
    if (const int other = FindItemRow(stored, row); other > 0) {
        ShowMessage("You cannot repeat items in a Delivery Note. " + stored + " is in use at Row # " +
                        std::to_string(other),
                    Icon::Information);
        ClearLine(row);
        return false;
    }
    items_.SetText(dncol::kItemCode, row, stored, no);
    items_.SetText(dncol::kName, row, ReadTextOr(rs["ItemDesc"], ""), no);
    items_.SetText(dncol::kBasicSpecs, row, ReadTextOr(rs["BasicSpecs"], ""), no);
    items_.SetText(dncol::kAddlSpecs, row, ReadTextOr(rs["AddlSpecs"], ""), no);
    items_.SetText(dncol::kBalQty, row, Amount(GetStockInHand(g_, stored, 1, "")), no);
    // Per and rate come afresh from the item master, so changing the code of a line replaces a
    // rate typed earlier.
    items_.SetText(dncol::kPer, row, Amount(NumberOrZero(rs["PerUOM"])), no);
    items_.SetText(dncol::kUnit, row, ReadTextOr(rs["UOM"], ""), no);
    items_.SetText(dncol::kRate, row, FormatNumber(NumberOrZero(rs["Price"]), "0.0000"), no);
    return true;
}

// Answers 0 for no match, which cannot be a row as rows count from 1. A line already taken out of
// the grid is not seen, so its item may be entered again.
int DeliveryNoteRules::FindItemRow(std::string_view itemCode, int exceptRow) const {
    for (int r = 1; r <= LastLineRow(); ++r)
        if (r != exceptRow && items_.Text(dncol::kItemCode, r) == itemCode) return r;
    return 0;
}

void DeliveryNoteRules::AddRowAt(int row) {
    // A row outside the grid means the entry row, so the new line goes in just above it: with four
    // rows, both 0 and 9 become 4.
    if (row < 1 || row > items_.MaxRows()) row = items_.MaxRows();
    filling_ = true;
    items_.SetMaxRows(items_.MaxRows() + 1);
    items_.InsertRows(row, 1);
    filling_ = false;
    items_.SetActiveCell(dncol::kItemCode, row);
    NewLineAt(row);
}

bool DeliveryNoteRules::DeleteRowAt(int row) {
    // The entry row has no line behind it and has to remain, so it cannot be removed.
    if (row < 1 || row >= items_.MaxRows()) {
        items_.SetActiveCell(dncol::kItemCode, items_.MaxRows());
        return false;
    }
    const std::string key = items_.Text(dncol::kKey, row);
    // The form of the key tells a stored line from a new one, and the two are removed differently.
    if (IsStoredChildId(key)) {
        // A line despatches drew on stays: removing it would free its goods
        // to be invoiced again.
        if (CompareAmounts(Num(dncol::kInvoiced, row), 0) > 0) {
            ShowMessage(kInvoicedHead + std::to_string(row) + kInvoicedTail, Icon::Information);
            return false;
        }
        // The object stays in the collection with its flag, since the save needs it to delete the
        // stored row. A line never stored, below, is simply dropped.
        mDN_->clsDNItems().Item(key).AEDStatus = kToDelete;
    } else if (mDN_->clsDNItems().Find(key)) {
        mDN_->clsDNItems().Remove(key);
    }
    filling_ = true;
    items_.DeleteRows(row, 1);
    items_.SetMaxRows(items_.MaxRows() - 1);
    filling_ = false;
    // After the last line is removed its old row number is the entry row, and the limit keeps the
    // cursor inside the grid.
    items_.SetActiveCell(dncol::kItemCode, std::min(row, items_.MaxRows()));
    ShowTotalQty();
    return true;
}

void DeliveryNoteRules::ReleaseLineLinks(int row) {
    // Neither the heading nor the entry row has a line to look up.
    if (row == 0 || row == items_.MaxRows()) return;
    clsDN2SIs& links = mDN_->clsDNItems().Item(items_.Text(dncol::kKey, row)).clsDN2SIs();
    // Runs from the end because Remove shifts the links behind it, and a forward run would skip
    // one. The unsigned index stops at 0, which also covers a line without links.
    for (auto i = static_cast<std::size_t>(links.Count()); i >= 1; --i) {
        clsDN2SI& link = links.Item(i);
        // A quantity as read above 0 marks a stored link, which must stay, flagged, for the save
        // to delete. One made in memory has 0 there and can go at once.
        if (link.QtyBeforeAdjustment > 0)
            link.AEDStatus = kToDelete;
        else
            links.Remove(i);
    }
}

// ---- checks and saves --------------------------------------------------------------------

bool DeliveryNoteRules::Refuse(const std::string& text, DNFocus focus, int row, int col) {
    // The answer is false in every case, so a check can return the refusal directly. The saves
    // call it for its message and focus and then stop with SaveStop::Told.
    ShowMessage(text, Icon::Information);
    focus_ = focus;
    focusRow_ = row;
    focusCol_ = col;
    return false;
}

// Checks what the screen holds, in the order the clerk fills it in, and stops at the first
// failure. It sees links as they were at display; Modify and Delete ask the database again inside
// the save.
bool DeliveryNoteRules::ValidateDN() {
    focus_ = DNFocus::None;
    if (g_.gUserLevel == 0 && mode == FormMode::Modify) {
        ShowMessage("You are not authorised to change the transaction.", Icon::Exclamation);
        return false;
    }
    if (header.docNo.empty()) return Refuse("Delivery Note No. cannot be blank", DNFocus::Number);
    const auto date = NoteDateOf(header.docDate);
    if (!date) return Refuse("Delivery Note Date cannot be blank", DNFocus::Date);
    // Compared by day, without the time: a note of 18:30 on the last day of the year still belongs
    // to it.
    if (date->DateOnly() < g_.gFYFrom.DateOnly() || date->DateOnly() > g_.gFYTo.DateOnly())
        return Refuse("The Financial Year is From " + g_.FYFromText() + " To " + g_.FYToText(), DNFocus::Date);
    if (header.consigneeCode.empty()) return Refuse("Consignee cannot be blank", DNFocus::Consignee);
    // One row is the entry row alone, so the note has no lines.
    if (items_.MaxRows() == 1) return Refuse("Delivery Note should contain at least one item.", DNFocus::Grid);
    const bool stored = mode == FormMode::Modify || mode == FormMode::Delete;
    for (int n = 1; n <= LastLineRow(); ++n) {
        const std::string row = std::to_string(n);
        if (items_.Text(dncol::kItemCode, n).empty())
            return Refuse("Please enter a valid Item Code in Row " + row, DNFocus::Grid, n, dncol::kItemCode);
        if (Num(dncol::kQty, n) == 0)
            return Refuse("Please enter Quantity In Row " + row, DNFocus::Grid, n, dncol::kQty);
        // One drawn-on line blocks the change or deletion of the whole note, whichever line the
        // clerk meant to touch.
        if (stored && Num(dncol::kInvoiced, n) > 0)
            return Refuse(kInvoicedHead + row + kInvoicedTail, DNFocus::Grid, n, dncol::kInvoiced);
    }
    if (stored) {
        // Lines taken out of the grid keep their links until the save; a
        // drawn-on one counts as invoiced as much as one still shown.
        std::size_t position = 0;
        // The number shown is the line's place in the collection, removed lines counted, because a
        // removed line has no grid row left.
        for (const auto& line : mDN_->clsDNItems()) {
            ++position;
            if (line.AEDStatus == kToDelete && line.clsDN2SIs().TotalQuantity() > 0)
                return Refuse(kInvoicedHead + std::to_string(position) + kInvoicedTail, DNFocus::Grid);
        }
    }
    return true;
}

// Brings the screen into the note just before it is written. A change leaves the number out, so
// the note keeps the one it was read with.
void DeliveryNoteRules::CopyIntoNote(bool withNumber) {
    if (withNumber) mDN_->DNNo = header.docNo;
    mDN_->DNDate = header.docDate;
    mDN_->ConsigneeCode = header.consigneeCode;
    for (int r = 1; r <= LastLineRow(); ++r) {
        // The line is found by its key and not by its position, so rows inserted or removed in
        // between do not mix lines up. Each row up to LastLineRow must therefore carry a key.
        clsDNItem& line = mDN_->clsDNItems().Item(items_.Text(dncol::kKey, r));
        line.ItemCode = items_.Text(dncol::kItemCode, r);
        line.Narration = items_.Text(dncol::kNarration, r);
        line.Quantity = Num(dncol::kQty, r);
        line.PerUnitOfMeasure = Num(dncol::kPer, r);
        line.Rate = Num(dncol::kRate, r);
    }
}

// Answers the row to name in the refusal, or 0 when no despatch has drawn on the note. It reads
// the stored links and not those in memory, as another clerk may have despatched since the note
// was displayed. It has to run inside the save, before anything is written.
int DeliveryNoteRules::InvoicedRowInside(Connection& db) {
    // The lines stay locked to the end of the save: a despatch drawing on
    // one of them waits and then finds the note as this save leaves it.
    db.Query("SELECT \"DNItemId\" FROM \"DeliveryNoteItem\" WHERE \"DNId\" = ?" +
                 std::string(Dialect(db).ForUpdate()),
             {mDN_->DNID});
    Recordset rs = db.Query(
        "SELECT l.\"DNItemId\", SUM(k.\"Quantity\") AS \"Taken\" FROM \"DeliveryNoteItem\" l"
        " INNER JOIN \"DeliveryNote2StockItem\" k ON k.\"DNItemID\" = l.\"DNItemId\""
        " WHERE l.\"DNId\" = ? GROUP BY l.\"DNItemId\"",
        {mDN_->DNID});
    std::set<std::string> invoiced;
    for (; !rs.Eof(); rs.MoveNext())
        if (NumberOrZero(rs["Taken"]) > 0) invoiced.insert(ReadText(rs["DNItemId"]));
    if (invoiced.empty()) return 0;
    // The grid row is preferred, as the clerk can see it; a line already taken out of the grid is
    // named by its place in the collection.
    for (int r = 1; r <= LastLineRow(); ++r)
        if (invoiced.count(items_.Text(dncol::kKey, r))) return r;
    int position = 0;
    for (const auto& line : mDN_->clsDNItems()) {
        ++position;
        if (invoiced.count(line.DNItemID)) return position;
    }
    // A drawn-on line that memory does not know, such as one stored since the display, must still
    // stop the save, so the answer may not be 0.
    return 1;
}

void DeliveryNoteRules::Finish(const std::string& done, const std::string& savedText, bool mayPrint) {
    // A deletion asks for no print, as the note is gone. ClearScreen, handed on here, replaces the
    // note behind mDN_, which is why the saves copy its number and id before calling this.
    FinishCommittedSave(done, savedText, mayPrint ? printAfterSave : nullptr, [&] { ClearScreen(); });
}

bool DeliveryNoteRules::AddDN() {
    if (!ValidateDN()) return false;
    // The number and id the note drew go back with a roll-back; a retry
    // draws them again from what is stored.
    const std::string shownNo = mDN_->DNNo, shownId = mDN_->DNID;
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection&) -> std::optional<SaveStop> {
            CopyIntoNote(true);
            // Add has already shown its own failure, so the save stops without a second message.
            if (!mDN_->Add()) return SaveStop::Told;
            if (beforeEventLog) beforeEventLog();
            // Logged before the commit, so a failure raised here takes the note back as well. It
            // has to follow Add, which draws the id being logged.
            ZRTRANS::WriteEventLog(g_, kProgramId, mDN_->DNID, "1", "A", "", ZRTRANS::kRecordAdded);
            return std::nullopt;
        },
        [](SaveStop) {},
        NoteSaveFrame([&] {
            mDN_->DNNo = shownNo;
            mDN_->DNID = shownId;
        }));
    if (!saved) return false;
    // The stored ids reach the grid only now: a failed save keeps the
    // provisional keys its lines are held under, so OK can be pressed again.
    int row = 0;
    for (const auto& line : mDN_->clsDNItems())
        if (line.AEDStatus != kToDelete && ++row <= LastLineRow())
            items_.SetText(dncol::kKey, row, line.DNItemID, GridModel::Notify::No);
    savedNo_ = mDN_->DNNo;
    savedId_ = mDN_->DNID;
    // The number drawn may differ from the one proposed, for instance when another clerk saved a
    // note in between, so the field is set to what was stored.
    header.docNo = savedNo_;
    // After the commit the note is stored whatever becomes of its print or
    // the cleared screen.
    Finish(std::string(kDocName) + " # " + savedNo_ + " was saved",
           std::string(kDocName) + " # " + savedNo_ + " dt " + header.docDate.substr(0, 10) +
               " successfully created\r\n\r\n",
           true);
    return true;
}

bool DeliveryNoteRules::ModifyDN() {
    if (!ValidateDN()) return false;
    // The note steps its counter as its own part of the save commits; the
    // save as a whole rolled back, the counter goes back to the one shown,
    // or the retry would read as another clerk's change.
    const std::int64_t shownCount = mDN_->ChangeCount;
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<SaveStop> {
            // Asked before the note is touched. From here on the lines are locked, so the answer
            // holds until the save ends.
            if (const int row = InvoicedRowInside(db)) {
                Refuse(kInvoicedHead + std::to_string(row) + kInvoicedTail, DNFocus::Grid, row);
                return SaveStop::Told;
            }
            CopyIntoNote(false);
            // Edit also refuses a note whose change counter has moved since the display, and shows
            // that itself.
            if (!mDN_->Edit()) return SaveStop::Told;
            if (beforeEventLog) beforeEventLog();
            ZRTRANS::WriteEventLog(g_, kProgramId, mDN_->DNID, "1", "M", "", ZRTRANS::kRecordModified);
            return std::nullopt;
        },
        [](SaveStop) {}, NoteSaveFrame([&] { mDN_->ChangeCount = shownCount; }));
    if (!saved) return false;
    savedNo_ = mDN_->DNNo;
    savedId_ = mDN_->DNID;
    focus_ = DNFocus::Number;
    Finish(std::string(kDocName) + " # " + savedNo_ + " was saved",
           std::string(kDocName) + " # " + savedNo_ + " successfully updated", true);
    return true;
}

bool DeliveryNoteRules::DeleteDN() {
    if (!ValidateDN()) return false;
    // The reason is asked before the save opens, so no lock is held while the clerk types.
    // Cancelling ends quietly, while a blank reason is refused with a message, because the event
    // log entry records it.
    const InputAnswer reason =
        CurrentPrompt().Input(" You are About to Delete Record !!!\r\n Please Give Reason For Deletion!", "", "");
    if (reason.cancelled) return false;
    if (TrimBlanks(reason.text).empty()) {
        ShowMessage("Please Specify Reason to Delete the Record", Icon::Critical);
        return false;
    }
    const bool removed = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<SaveStop> {
            if (const int row = InvoicedRowInside(db)) {
                Refuse(kInvoicedHead + std::to_string(row) + kInvoicedTail, DNFocus::Grid, row);
                return SaveStop::Told;
            }
            // Unlike Add and Edit, Delete raises its failures, so there is no answer to test; Ok
            // words them.
            mDN_->Delete();
            if (beforeEventLog) beforeEventLog();
            ZRTRANS::WriteEventLog(g_, kProgramId, mDN_->DNID, "1", "D", reason.text, ZRTRANS::kRecordDeleted);
            return std::nullopt;
        },
        [](SaveStop) {}, NoteSaveFrame({}));
    if (!removed) return false;
    savedNo_ = mDN_->DNNo;
    savedId_ = mDN_->DNID;
    Finish(std::string(kDocName) + " # " + savedNo_ + " was deleted",
           std::string(kDocName) + " # " + savedNo_ + " successfully deleted", false);
    focus_ = DNFocus::Number;
    return true;
}

// Routes OK by mode and is the one place where failures raised by the saves become messages. True
// means committed; a refusal, a failure or a mode without a save, such as Inquiry, gives false.
bool DeliveryNoteRules::Ok() {
    focus_ = DNFocus::None;
    try {
        switch (mode) {
        case FormMode::New:
            return AddDN();
        case FormMode::Modify:
            return ModifyDN();
        case FormMode::Delete:
            return DeleteDN();
        default:
            return false;
        }
    } catch (const Error& e) {
        // A duplicate key or a lock held by another user gets words of its own; ConflictText
        // answers nothing for other failures, which are shown as they come.
        if (auto text = ConflictText(e, "You cannot enter duplicate Delivery Note No."))
            ShowMessage(*text, Icon::Information);
        else
            ShowMessage(FailureText(e), Icon::Exclamation);
    } catch (const std::exception& e) {
        ShowMessage(e.what(), Icon::Exclamation);
    }
    return false;
}

// ---- Make Invoice and Print -----------------------------------------------------------------

std::vector<DNCarriedLine> DeliveryNoteRules::LinesToInvoice() {
    std::vector<DNCarriedLine> carried;
    for (int r = 1; r <= LastLineRow(); ++r) {
        // A line cannot be invoiced beyond what is left of it. With a quantity of 10 and 4
        // invoiced, 6 is pending: a typed 8 is cut to "6.00" in the grid as well, so the clerk
        // sees what is carried.
        const double pending = Num(dncol::kQty, r) - Num(dncol::kInvoiced, r);
        if (CompareAmounts(Num(dncol::kToInvoice, r), pending) > 0)
            items_.SetText(dncol::kToInvoice, r, Amount(pending), GridModel::Notify::No);
        // Lines left at 0 are not carried. The key goes along, so the despatch can link its line
        // to the note line it draws on.
        if (Num(dncol::kToInvoice, r) > 0)
            carried.push_back({items_.Text(dncol::kItemCode, r), items_.Text(dncol::kNarration, r),
                               items_.Text(dncol::kToInvoice, r), items_.Text(dncol::kRate, r),
                               items_.Text(dncol::kKey, r)});
    }
    return carried;
}

bool DeliveryNoteRules::PreparePrint(ReportRequest& report, const DocNoScheme::StationeryChooser& chooser,
                                     bool preview) {
    if (TrimBlanks(header.docNo).empty()) {
        ShowMessage("Please select a valid document to print", Icon::Information);
        return false;
    }
    report.Reset();
    // The date takes part in choosing the stationery; an unreadable one falls back to today
    // instead of stopping the print.
    const Date date = NoteDateOf(header.docDate).value_or(Date::Today());
    if (!DocNoScheme::PrepareStationeryReport(g_, kDNDocType, date, chooser, report)) return false;
    report.SetWindowTitle("Delivery Note No. : " + header.docNo);
    // The report picks the note by its stored id, so it prints what the database holds and not
    // changes still on the screen.
    report.SetSelectionFormula("{DeliveryNote.DNID} = " + QuotedForFormula(mDN_->DNID));
    SetLetterheadFormulas(report, letterhead_.invoice);
    report.SetFormula(7, "VATTIN=" + QuotedForFormula(letterhead_.vatTin));
    report.SetFormula(8, "CSTTIN=" + QuotedForFormula(letterhead_.cstTin));
    report.SetDestination(preview ? ReportDestination::Window : ReportDestination::Printer);
    report.SetWindowMaximized(true);
    return true;
}

}  // namespace veltrano
