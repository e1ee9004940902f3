/*
 * Runs a grid in which a received quantity is broken up over manufacturers' documents, each with
 * its duty figures and lots. Load copies the caller's collection into the grid, formulas work out
 * the duties, and TotalMfgDocs sums them. While the user edits, rows find their documents through
 * a hidden key column; additions, deletion marks and lot changes reach the collection at once, but
 * the other cell values wait for Close, which checks every row first. CloseBox puts back the copy
 * taken at Load. The quiet_ flag keeps the grid's own filling from being handled as typing.
 */
#include "app/stock/MfgDocRules.h"

#include <vector>

#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/DocumentIds.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// Background of the locked columns, so that the user sees which cells cannot be typed in.
constexpr std::uint32_t kGrey = 0xC0C0C0;
using N = GridModel::Notify;

// Texts of the grid, each as the column's cell shows them.
struct TextColumn {
    int col;
    std::string clsStockItemMfgDoc::*member;
};
struct NumberColumn {
    int col;
    double clsStockItemMfgDoc::*member;
};
// These two tables drive the display, the fingerprint and the write-back alike, so a column listed
// here is shown, compared and stored without further code. A column left out of them is not
// written back to the document by Close.
const TextColumn kTexts[] = {
    {mfgcol::kSuppRG23DNo, &clsStockItemMfgDoc::SuppRG23DNo}, {mfgcol::kMfgrCode, &clsStockItemMfgDoc::MfgrCode},
    {mfgcol::kMfgrName, &clsStockItemMfgDoc::MfgrName},       {mfgcol::kMfgrDocNo, &clsStockItemMfgDoc::MfgrExInvNo},
    {mfgcol::kMfgrDocDate, &clsStockItemMfgDoc::MfgrExInvDate},
};
// The formula columns (gross value, duty and both cesses) are absent on purpose: they are worked
// out again from these figures at each Load and have no value of their own to keep.
const NumberColumn kNumbers[] = {
    {mfgcol::kMfgrQty, &clsStockItemMfgDoc::MfgrExInvQty},
    {mfgcol::kSuppQty, &clsStockItemMfgDoc::SuppQty},
    {mfgcol::kUnitAV, &clsStockItemMfgDoc::UnitAssVal},
    {mfgcol::kPFCharges, &clsStockItemMfgDoc::PFCharges},
    {mfgcol::kDutyPercent, &clsStockItemMfgDoc::ExDutyPercent},
    {mfgcol::kEDRoundOff, &clsStockItemMfgDoc::EDRoundOff},
    {mfgcol::kEduCessPercent, &clsStockItemMfgDoc::ExDutyEduCessPercent},
    {mfgcol::kECRoundOff, &clsStockItemMfgDoc::ECRoundOff},
    {mfgcol::kSHECessPercent, &clsStockItemMfgDoc::SHEduCessPercent},
    {mfgcol::kSHECRoundOff, &clsStockItemMfgDoc::SHECRoundOff},
    {mfgcol::kADPercent, &clsStockItemMfgDoc::AddlDuty1Percent},
    {mfgcol::kADUnitVal, &clsStockItemMfgDoc::AddlDuty1UnitVal},
};

// Decides how a removal is done throughout: a stored record must stay in its collection with a
// deletion mark so that the save can see it, while an unstored one can simply be taken out.
bool IsStored(const std::string& key) { return IsStoredChildId(key); }

}  // namespace

// One static number for the whole run, so a provisional key given out in one opening is not given
// out again in the next, when the caller's collection may still hold rows with the earlier keys.
// The first key is "1", since the counter is raised before use.
std::int32_t& MfgDocRules::RunCounter() {
    static std::int32_t counter = 0;
    return counter;
}

// The counter is held by reference and has to outlive this object. Headings, cell kinds, locks and
// handlers are set once here; what depends on the caller's settings is left to Load, which may run
// again for each opening.
MfgDocRules::MfgDocRules(Connection* db, std::int32_t& rowKeyCounter)
    : db_(db), counter_(rowKeyCounter), ssMfgDoc_(std::make_unique<GridModel>(mfgcol::kColumns, 1)) {
    GridModel& g = *ssMfgDoc_;
    // The order must follow the mfgcol numbers, since column col takes headings[col - 1]. The
    // letters in Load's formulas count the same columns, so H is the eighth, "Supplier Qty".
    const char* headings[] = {"StockMfgDocID", "Supplier's RG23D #", "Mfgr Code",   "Mfgr Name",   "Mfgr Doc #",
                              "Mfgr Doc Date", "Mfgr Ex Inv Qty",    "Supplier Qty", "Unit AV",    "Gross AV",
                              "P/F Chrgs",     "Ex. Duty %",         "Excise Duty", "ED R/Off",    "Edu Cess %",
                              "Edu Cess",      "EC R/Off",           "SHECess%",    "SHECess",     "SHEC R/Off",
                              "AD (%)",        "AD Unit Val",        "Lot Type",    "Lot No."};
    for (int col = 1; col <= mfgcol::kColumns; ++col) g.SetHeading(col, headings[col - 1]);
    // A negative width leaves the grid's default width alone. The key column has width 0 and is
    // hidden as well.
    struct Kind {
        int col;
        GridCellKind kind;
        double width;
    };
    const Kind kinds[] = {
        {mfgcol::kKey, GridCellKind::Text(16), 0},
        {mfgcol::kSuppRG23DNo, GridCellKind::Text(20), 13.37},
        {mfgcol::kMfgrCode, GridCellKind::Text(10), 9.37},
        {mfgcol::kMfgrName, GridCellKind::Text(50), 22.12},
        {mfgcol::kMfgrDocNo, GridCellKind::Text(50), 11.62},
        {mfgcol::kMfgrDocDate, GridCellKind::Date("01/01/1990", "31/12/2100"), 10.75},
        {mfgcol::kMfgrQty, GridCellKind::Number(2, 0, 999999.99), 10.12},
        {mfgcol::kSuppQty, GridCellKind::Number(2, 0, 999999.99), 10.12},
        {mfgcol::kUnitAV, GridCellKind::Number(3, 0, 99999999), -1},
        {mfgcol::kGrossAV, GridCellKind::Number(3, 0, 99999999.999), -1},
        {mfgcol::kPFCharges, GridCellKind::Number(2, 0, 99999999.99), -1},
        {mfgcol::kDutyPercent, GridCellKind::Number(2, 0, 100), -1},
        {mfgcol::kExciseDuty, GridCellKind::Number(3, 0, 99999999.999), -1},
        {mfgcol::kEDRoundOff, GridCellKind::Number(3, -99999999, 99999999), -1},
        {mfgcol::kEduCessPercent, GridCellKind::Number(2, 0, 100), -1},
        {mfgcol::kEduCess, GridCellKind::Number(3, 0, 10000000), 8},
        {mfgcol::kECRoundOff, GridCellKind::Number(3, -99999999, 99999999), -1},
        {mfgcol::kSHECessPercent, GridCellKind::Number(2, 0, 100), 7.62},
        {mfgcol::kSHECess, GridCellKind::Number(3, 0, 10000000), 6.62},
        {mfgcol::kSHECRoundOff, GridCellKind::Number(3, -99999999, 99999999), 8.37},
        {mfgcol::kADPercent, GridCellKind::Number(2, 0, 100), -1},
        {mfgcol::kADUnitVal, GridCellKind::Number(3, 0, 99999999), -1},
        {mfgcol::kLotType, GridCellKind::ComboBox("One\tMany"), -1},
        {mfgcol::kLotNo, GridCellKind::Text(20), -1},
    };
    for (const auto& k : kinds) {
        g.SetCellKind(k.col, kGridAll, k.kind);
        if (k.width >= 0) g.SetColumnWidth(k.col, k.width);
    }
    g.SetColumnHidden(mfgcol::kKey, true);
    // Locked because the user does not own these values: the name comes from the party lookup and
    // the other four from formulas.
    for (int col : {mfgcol::kMfgrName, mfgcol::kGrossAV, mfgcol::kExciseDuty, mfgcol::kEduCess, mfgcol::kSHECess}) {
        g.SetLocked(col, kGridAll, true);
        g.SetColors(col, kGridAll, std::nullopt, kGrey);
    }
    // Both handlers capture this, so the object must stay at the same address for as long as its
    // grid can raise events.
    g.Events().change = [this](int col, int row) { CellChanged(col, row); };
    g.Events().buttonClicked = [this](int col, int row) { LotButton(col, row); };
}

MfgDocRules::~MfgDocRules() = default;

// ---- load, close --------------------------------------------------------------------

void MfgDocRules::Load() {
    // The order matters. An earlier opening may have left the grid read-only, so normal mode comes
    // first; quiet_ stays on until the filling is over; and totals are taken again once
    // calculation is back on, because they read formula cells.
    GridModel& g = *ssMfgDoc_;
    quiet_ = true;
    g.SetMode(GridMode::Normal);
    // Calculation is held back while formulas are set and rows filled. As an example of the
    // formulas, quantity 10 at unit value 100 gives a gross of 1000; with charges of 50 and duty
    // at 10 percent the duty is 105.00, and cesses of 2 and 1 percent on that duty are 2.10 and
    // 1.05. The charges enter the duty but not the gross value.
    g.SetAutoCalc(false);
    // The arithmetic of common/ExciseDuty.h: the duty on the assessable
    // value rounded once to the paisa, both cesses on that duty, each
    // rounded once.
    (void)g.SetColumnFormula(mfgcol::kGrossAV, "H#*I#");
    (void)g.SetColumnFormula(mfgcol::kExciseDuty, "ROUND((H#*I#+K#)*L#/100,2)");
    (void)g.SetColumnFormula(mfgcol::kEduCess, "ROUND(M#*O#/100,2)");
    (void)g.SetColumnFormula(mfgcol::kSHECess, "ROUND(M#*R#/100,2)");
    // Set at every Load, since the caller may change AllowLotEntry between openings.
    g.SetColumnHidden(mfgcol::kLotType, !AllowLotEntry);
    g.SetColumnHidden(mfgcol::kLotNo, !AllowLotEntry);
    DisplayMfgDocs();
    g.SetAutoCalc(true);
    TotalMfgDocs();
    quiet_ = false;
    if (LocalMode == 0 || LocalMode == 3) g.SetMode(GridMode::ReadOnlyRowSelect);
    // The copy serves CloseBox and the fingerprint serves Changed. Both are taken after the
    // display, before the user can touch anything.
    atLoad_ = xclsStockItemMfgDocs ? std::make_unique<clsStockItemMfgDocs>(*xclsStockItemMfgDocs) : nullptr;
    printAtLoad_ = Fingerprint();
}

// Assigns the copy into the caller's own collection object, so the caller's pointer stays good
// while additions, deletion marks and lot changes made since Load are undone.
void MfgDocRules::CloseBox() {
    if (xclsStockItemMfgDocs && atLoad_) *xclsStockItemMfgDocs = *atLoad_;
}

bool MfgDocRules::Changed() const { return Fingerprint() != printAtLoad_; }

// Turns the collection into one text so that two states can be compared with a plain !=. Keys,
// statuses and lots are included, so a deletion mark alone counts as a change, and so does a value
// typed over with the same value once the status has moved to kToEdit. No collection gives "-",
// which differs from the empty text of an empty collection.
std::string MfgDocRules::Fingerprint() const {
    if (!xclsStockItemMfgDocs) return "-";
    std::string out;
    for (std::int32_t i = 1; i <= xclsStockItemMfgDocs->Count(); ++i) {
        auto& d = const_cast<clsStockItemMfgDoc&>(xclsStockItemMfgDocs->Item(static_cast<std::size_t>(i)));
        out += xclsStockItemMfgDocs->KeyAt(static_cast<std::size_t>(i)) + "|" + d.StockMfgDocId + "|" +
               std::to_string(d.AEDStatus);
        for (const auto& t : kTexts) out += "|" + d.*(t.member);
        for (const auto& n : kNumbers) out += "|" + NumberText(d.*(n.member));
        const auto& lots = d.clsStockItemMfgDocLots();
        for (std::int32_t j = 1; j <= lots.Count(); ++j) {
            const auto& l = lots.Item(static_cast<std::size_t>(j));
            out += "{" + lots.KeyAt(static_cast<std::size_t>(j)) + "|" + l.StockLotID + "|" + l.StockLotNo + "|" +
                   NumberText(l.Quantity) + "|" + std::to_string(l.AEDStatus) + "}";
        }
        out += "\n";
    }
    return out;
}

// ---- display and totals -----------------------------------------------------------------

void MfgDocRules::ShowLotCell(int row, bool many) {
    // With many lots a single number cannot stand in the cell, so it becomes the button that opens
    // the breakup; otherwise the number is typed here.
    ssMfgDoc_->SetCellKind(mfgcol::kLotNo, row, many ? GridCellKind::Button("...") : GridCellKind::Text(20));
}

void MfgDocRules::DisplayMfgDocs() {
    GridModel& g = *ssMfgDoc_;
    // Going through zero rows discards the old contents. The one row put back is the blank entry
    // row, which stays last as documents are added above it.
    g.SetMaxRows(0);
    g.SetMaxRows(1);
    if (xclsStockItemMfgDocs) {
        for (auto& d : *xclsStockItemMfgDocs) {
            // Documents marked for deletion stay in the collection but get no row, so row numbers
            // and collection positions can differ. With three documents and the second one marked,
            // rows 1 and 2 show the first and third, and row 3 is the entry row.
            if (d.AEDStatus == kToDelete) continue;
            const int row = g.MaxRows();
            g.SetMaxRows(row + 1);
            // This hidden text is the row's only tie to its document. DocOfRow looks it up among
            // the collection's keys, so a document's StockMfgDocId has to equal its key; Close
            // writes it that way.
            g.SetText(mfgcol::kKey, row, d.StockMfgDocId, N::No);
            for (const auto& t : kTexts) g.SetText(t.col, row, d.*(t.member), N::No);
            for (const auto& n : kNumbers) g.SetValue(n.col, row, d.*(n.member), N::No);
            auto& lots = d.clsStockItemMfgDocLots();
            if (lots.Count() > 1) {
                g.SetText(mfgcol::kLotType, row, "Many", N::No);
                ShowLotCell(row, true);
            } else if (lots.Count() == 1) {
                g.SetText(mfgcol::kLotType, row, "One", N::No);
                ShowLotCell(row, false);
                g.SetText(mfgcol::kLotNo, row, lots.Item(1).StockLotNo, N::No);
            }
        }
    }
    TotalMfgDocs();
}

// Sums the rows above the entry row. Duty and cess totals include their round-offs, and the
// additional duty is unit value times supplier quantity, so 3 a unit on 10 units adds 30.
// ValidateMfgDocs compares txtAdjust instead of adding up again, so this must run after every
// change of quantity.
void MfgDocRules::TotalMfgDocs() {
    const GridModel& g = *ssMfgDoc_;
    double supp = 0, gav = 0, duty = 0, cess = 0, shec = 0, ad = 0;
    for (int row = 1; row < LastRow(); ++row) {
        supp += g.Value(mfgcol::kSuppQty, row);
        gav += g.Value(mfgcol::kGrossAV, row);
        duty += g.Value(mfgcol::kExciseDuty, row) + g.Value(mfgcol::kEDRoundOff, row);
        cess += g.Value(mfgcol::kEduCess, row) + g.Value(mfgcol::kECRoundOff, row);
        shec += g.Value(mfgcol::kSHECess, row) + g.Value(mfgcol::kSHECRoundOff, row);
        ad += g.Value(mfgcol::kADUnitVal, row) * g.Value(mfgcol::kSuppQty, row);
    }
    txtAdjust = FormatNumber(supp, "0.00");
    txtTotalGAV = FormatNumber(gav, "0.000");
    txtTotalDuty = FormatNumber(duty, "0.000");
    txtTotalEduCess = FormatNumber(cess, "0.000");
    txtTotalSHEduCess = FormatNumber(shec, "0.000");
    txtTotalAD1 = FormatNumber(ad, "0.000");
}

// ---- editing ------------------------------------------------------------------------------

clsStockItemMfgDoc* MfgDocRules::DocOfRow(int row) {
    // The entry row has no document yet and gives null, as does a row without a key, so callers
    // have to test the result.
    if (!xclsStockItemMfgDocs || row < 1 || row >= LastRow()) return nullptr;
    const std::string key = ssMfgDoc_->Text(mfgcol::kKey, row);
    return key.empty() ? nullptr : xclsStockItemMfgDocs->Find(key);
}

void MfgDocRules::CellChanged(int col, int row) {
    if (quiet_ || row < 1) return;
    GridModel& g = *ssMfgDoc_;
    // Noted before anything else, because the first branch adds a row and the edited row is then
    // no longer the last.
    const bool entryRow = row == LastRow();
    // Typing the supplier's number in the entry row turns it into a document: it gets a
    // provisional key, a member in the collection and the caller's default value and rates, and a
    // new entry row appears below. The defaults are written without notification and with
    // calculation off, so the formulas see the complete row.
    if (col == mfgcol::kSuppRG23DNo && entryRow && xclsStockItemMfgDocs) {
        quiet_ = true;
        g.SetAutoCalc(false);
        ++counter_;
        const std::string key = std::to_string(counter_);
        g.SetText(mfgcol::kKey, row, key, N::No);
        xclsStockItemMfgDocs->Add(key).AEDStatus = kToAdd;
        g.SetText(mfgcol::kUnitAV, row, FormatNumber(Val(txtUAV), "0.000"), N::No);
        g.SetText(mfgcol::kDutyPercent, row, FormatNumber(Val(txtDutyPercent), "0.00"), N::No);
        g.SetText(mfgcol::kEduCessPercent, row, FormatNumber(Val(txtEduCess), "0.00"), N::No);
        g.SetText(mfgcol::kSHECessPercent, row, FormatNumber(Val(txtSHEduCess), "0.00"), N::No);
        g.SetMaxRows(row + 1);
        g.SetAutoCalc(true);
        quiet_ = false;
        TotalMfgDocs();
    } else if (col == mfgcol::kMfgrCode) {
        if (IsBlank(g.Text(col, row))) return;
        CheckManufacturer(row);
    } else if (col == mfgcol::kLotType) {
        // A lot type needs a document to hang its lots on, so in the entry row the choice is wiped
        // again.
        if (entryRow) {
            g.SetText(col, row, "", N::No);
            return;
        }
        LotTypeChanged(row);
    }
    // These are the columns TotalMfgDocs reads, the formula columns among them; the other columns
    // leave the totals as they are.
    switch (col) {
        case mfgcol::kSuppQty: case mfgcol::kGrossAV: case mfgcol::kPFCharges: case mfgcol::kExciseDuty:
        case mfgcol::kEDRoundOff: case mfgcol::kEduCess: case mfgcol::kECRoundOff: case mfgcol::kSHECess:
        case mfgcol::kSHECRoundOff: case mfgcol::kADUnitVal:
            TotalMfgDocs();
            break;
        default: break;
    }
    // Only an unchanged document moves to kToEdit. One marked kToAdd must keep that status, or the
    // save would take it for a record that already exists.
    if (auto* doc = DocOfRow(row); doc && doc->AEDStatus == kUnchanged) doc->AEDStatus = kToEdit;
}

// Looks the typed code up among parties of the two types named in the query. Code and name are
// both replaced by what was found, so an unknown code, a party of another type or a missing
// connection blanks both cells, and ValidateMfgDocs then refuses the row. Neither write notifies,
// which keeps CellChanged from calling this again.
void MfgDocRules::CheckManufacturer(int row) {
    GridModel& g = *ssMfgDoc_;
    const std::string code = g.Text(mfgcol::kMfgrCode, row);
    std::string foundCode, foundName;
    if (db_) {
        Recordset rs = db_->Query(
            "SELECT " + Dialect::QuoteIdentifier("PartyCode") + ", " + Dialect::QuoteIdentifier("PartyName") +
                " FROM " + Dialect::QuoteIdentifier("PartyMaster") + " WHERE " + Dialect::QuoteIdentifier("PartyCode") +
                " = ? AND " + Dialect::QuoteIdentifier("PartyType") + " IN ('MF', 'IM')",
            {code});
        if (!rs.Eof()) {
            foundCode = ReadText(rs["PartyCode"]);
            foundName = ReadTextOr(rs["PartyName"], "");
        }
    }
    g.SetText(mfgcol::kMfgrCode, row, foundCode, N::No);
    g.SetText(mfgcol::kMfgrName, row, foundName, N::No);
}

// The name goes in first because setting the code runs the lookup, which writes the name itself.
// In the other order the passed name would cover the lookup's result, even when the code was
// refused.
void MfgDocRules::PlaceManufacturer(int row, const std::string& code, const std::string& name) {
    if (code.empty() || row < 1 || row > LastRow()) return;
    ssMfgDoc_->SetText(mfgcol::kMfgrName, row, name, N::No);
    ssMfgDoc_->SetText(mfgcol::kMfgrCode, row, code);  // checked and marked like a typed code
}

// Brings the document's lots into line with the chosen type. Anything other than "Many", a blank
// included, is handled as one lot here, whereas Close treats a blank as no lots at all.
void MfgDocRules::LotTypeChanged(int row) {
    clsStockItemMfgDoc* doc = DocOfRow(row);
    if (!doc) return;
    GridModel& g = *ssMfgDoc_;
    auto& lots = doc->clsStockItemMfgDocLots();
    const double supp = g.Value(mfgcol::kSuppQty, row);
    if (g.Text(mfgcol::kLotType, row) != "Many") {
        ShowLotCell(row, false);
        // The new lot has no number yet; Close takes it from the cell.
        if (lots.Count() == 0) {
            auto& lot = lots.Add("O");
            lot.StockLotID = "O";
            lot.Quantity = supp;
            lot.AEDStatus = kToAdd;
            return;
        }
        // The first lot not marked for deletion survives and takes the whole supplier quantity.
        // With lots of 4 and 6 and a quantity of 10, the first becomes 10 and the second is marked
        // if stored, otherwise dropped.
        bool first = true;
        std::vector<std::size_t> drop;
        for (std::int32_t i = 1; i <= lots.Count(); ++i) {
            auto& lot = lots.Item(static_cast<std::size_t>(i));
            if (first && lot.AEDStatus != kToDelete) {
                first = false;
                g.SetText(mfgcol::kLotNo, row, lot.StockLotNo, N::No);
                lot.Quantity = supp;
                continue;
            }
            if (IsStored(lot.StockLotID)) {
                lot.AEDStatus = kToDelete;
            } else {
                drop.push_back(static_cast<std::size_t>(i));
            }
        }
        // Removal runs from the highest position down, so the positions still waiting in the list
        // stay right.
        for (auto at = drop.rbegin(); at != drop.rend(); ++at) lots.Remove(*at);
        return;
    }
    ShowLotCell(row, true);
    // The breakup starts from one lot with the full quantity and the number already typed. Where
    // there are two lots or more, their quantities and numbers are left as they stand.
    if (lots.Count() == 0) {
        auto& lot = lots.Add("O");
        lot.StockLotID = "O";
        lot.Quantity = supp;
        lot.StockLotNo = g.Text(mfgcol::kLotNo, row);
        lot.AEDStatus = kToAdd;
    } else if (lots.Count() == 1) {
        auto& lot = lots.Item(1);
        lot.Quantity = supp;
        lot.StockLotNo = g.Text(mfgcol::kLotNo, row);
        lot.AEDStatus = IsStored(lot.StockLotID) ? kToEdit : kToAdd;
    }
    OpenLots(row);
}

void MfgDocRules::LotButton(int col, int row) {
    if (col == mfgcol::kLotNo) OpenLots(row);
}

void MfgDocRules::OpenLots(int row) {
    clsStockItemMfgDoc* doc = DocOfRow(row);
    // Without a callback from the caller nothing opens. The quantity comes from the grid, because
    // the document's SuppQty is not brought up to date until Close.
    if (!doc || !openLotBreakup) return;
    openLotBreakup(doc->clsStockItemMfgDocLots(), FormatNumber(ssMfgDoc_->Value(mfgcol::kSuppQty, row), "0.00"));
}

// Puts a blank row before the active one, or before the entry row if the active row is out of
// range. The document is appended to the collection, so its place there can differ from its row;
// the key keeps them together.
void MfgDocRules::AddRow() {
    GridModel& g = *ssMfgDoc_;
    int row = g.ActiveRow();
    if (row < 1 || row > g.MaxRows()) row = g.MaxRows();
    quiet_ = true;
    // The grid grows before the insertion so that the entry row, pushed down by one, still has a
    // place.
    g.SetMaxRows(g.MaxRows() + 1);
    g.InsertRows(row, 1);
    quiet_ = false;
    g.SetActiveCell(mfgcol::kSuppRG23DNo, row);
    ++counter_;
    const std::string key = std::to_string(counter_);
    g.SetText(mfgcol::kKey, row, key, N::No);
    if (xclsStockItemMfgDocs) xclsStockItemMfgDocs->Add(key).AEDStatus = kToAdd;
}

void MfgDocRules::DeleteRow() {
    GridModel& g = *ssMfgDoc_;
    const int row = g.ActiveRow();
    // The entry row cannot be deleted; the cursor just goes there.
    if (row < 1 || row >= g.MaxRows()) {
        g.SetActiveCell(mfgcol::kSuppRG23DNo, g.MaxRows());
        return;
    }
    const std::string key = g.Text(mfgcol::kKey, row);
    if (xclsStockItemMfgDocs && !key.empty()) {
        if (auto* doc = xclsStockItemMfgDocs->Find(key)) {
            // A stored document is only marked, since the save needs to see it. Its row disappears
            // either way.
            if (IsStored(key)) {
                doc->AEDStatus = kToDelete;
            } else {
                xclsStockItemMfgDocs->Remove(key);
            }
        }
    }
    quiet_ = true;
    g.DeleteRows(row, 1);
    g.SetMaxRows(g.MaxRows() - 1);
    quiet_ = false;
    // After the last document's row is deleted, the same row number is the entry row; the minimum
    // keeps the cursor inside the shortened grid.
    g.SetActiveCell(mfgcol::kSuppRG23DNo, std::min(row, g.MaxRows()));
    TotalMfgDocs();
}

// ---- checks and close ------------------------------------------------------------------------

bool MfgDocRules::ValidateMfgDocs() {
    GridModel& g = *ssMfgDoc_;
    auto fail = [&](const std::string& text, int col, int row) {
        ShowMessage(text, Icon::Information);
        g.SetActiveCell(col, row);
        return false;
    };
    if (!QuantitiesEqual(Val(txtAdjust), Val(TxtTotal)))
        return fail("Supplier Quantity Breakup doesn't match with Total Item Quantity", mfgcol::kSuppQty, 1);
    for (int row = 1; row < LastRow(); ++row) {
        const std::string n = std::to_string(row);
        const auto blank = [&](int col) { return IsBlank(g.Text(col, row)); };
        const auto zero = [&](int col) { return QuantitiesEqual(g.Value(col, row), 0); };
        if (blank(mfgcol::kSuppRG23DNo))
            return fail("Supplier RG23D No. in Row # " + n + " cannot be blank", mfgcol::kSuppRG23DNo, row);
        if (blank(mfgcol::kMfgrCode)) return fail("Mfgr Code in Row # " + n + " cannot be blank", mfgcol::kMfgrCode, row);
        if (blank(mfgcol::kMfgrDocNo))
            return fail("Mfgr Document No in Row # " + n + " cannot be blank", mfgcol::kMfgrDocNo, row);
        if (blank(mfgcol::kMfgrDocDate))
            return fail("Mfgr Document Date in Row # " + n + " cannot be blank", mfgcol::kMfgrDocDate, row);
        if (zero(mfgcol::kMfgrQty)) return fail("Mfgr Document Qty in Row # " + n + " cannot be zero", mfgcol::kMfgrQty, row);
        if (zero(mfgcol::kSuppQty)) return fail("Supplier Qty in Row # " + n + " cannot be zero", mfgcol::kSuppQty, row);
        // The supplier can pass on part of a manufacturer's document but not more than it covers:
        // 10 out of 10 is accepted, 12 out of 10 is not.
        if (CompareQuantities(g.Value(mfgcol::kSuppQty, row), g.Value(mfgcol::kMfgrQty, row)) > 0)
            return fail("Supplier Qty cannot be greater than Mfgr Document Qty in Row # " + n, mfgcol::kSuppQty, row);
        if (zero(mfgcol::kUnitAV))
            return fail("Unit Assessable Value in Row # " + n + " cannot be zero", mfgcol::kUnitAV, row);
        if (zero(mfgcol::kDutyPercent))
            return fail("Excise Duty in Row # " + n + " cannot be zero", mfgcol::kDutyPercent, row);
        // Lot checks apply only when the lot columns are shown; otherwise the user could not reach
        // the cell complained about.
        if (AllowLotEntry && blank(mfgcol::kLotType))
            return fail("Lot Type cannot be blank. Row No. :" + n, mfgcol::kLotType, row);
        if (AllowLotEntry && g.Text(mfgcol::kLotType, row) == "One" && blank(mfgcol::kLotNo))
            return fail("Lot No cannot be blank. Row No. :" + n, mfgcol::kLotNo, row);
    }
    return true;
}

// Nothing is written unless every row passes. Then unstored documents marked for deletion are
// removed, the rows are copied into their documents, and the lots are settled by lot type.
// Document statuses are not touched here, as editing has already set them.
bool MfgDocRules::Close() {
    if (!ValidateMfgDocs()) return false;
    if (!xclsStockItemMfgDocs) return true;
    clsStockItemMfgDocs& docs = *xclsStockItemMfgDocs;
    // Runs backwards so that a removal does not shift the positions still to be visited. Both the
    // id and the key must be unstored before a document is removed, so a stored one keeps its mark
    // for the save.
    for (std::int32_t i = docs.Count(); i >= 1; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (docs.Item(at).AEDStatus == kToDelete && !IsStored(docs.Item(at).StockMfgDocId) &&
            !IsStored(docs.KeyAt(at)))
            docs.Remove(at);
    }
    GridModel& g = *ssMfgDoc_;
    for (int row = 1; row < LastRow(); ++row) {
        clsStockItemMfgDoc* doc = DocOfRow(row);
        if (!doc) continue;
        doc->StockMfgDocId = g.Text(mfgcol::kKey, row);
        for (const auto& t : kTexts) doc->*(t.member) = g.Text(t.col, row);
        for (const auto& n : kNumbers) doc->*(n.member) = g.Value(n.col, row);
        auto& lots = doc->clsStockItemMfgDocLots();
        const std::string type = g.Text(mfgcol::kLotType, row);
        if (type == "One") {
            // Takes the first lot not marked for deletion. If all are marked, the first is brought
            // back into use by the new status below, and a new lot is added only when there are
            // none.
            clsStockItemMfgDocLot* lot = nullptr;
            for (auto& l : lots)
                if (!lot && l.AEDStatus != kToDelete) lot = &l;
            if (!lot && lots.Count() > 0) lot = &lots.Item(1);
            if (!lot) {
                lot = &lots.Add("O");
                lot->StockLotID = "O";
            }
            // Relies on the number loop above having already put the grid's quantity into SuppQty.
            lot->Quantity = doc->SuppQty;
            lot->StockLotNo = g.Text(mfgcol::kLotNo, row);
            lot->AEDStatus = IsStored(lot->StockLotID) ? kToEdit : kToAdd;
        } else if (type != "Many") {
            // No lots: stored ones are marked for deletion, so their
            // listings go with the save; unstored ones are dropped.
            std::vector<std::size_t> drop;
            for (std::int32_t i = 1; i <= lots.Count(); ++i) {
                auto& l = lots.Item(static_cast<std::size_t>(i));
                if (IsStored(l.StockLotID)) {
                    l.AEDStatus = kToDelete;
                } else {
                    drop.push_back(static_cast<std::size_t>(i));
                }
            }
            for (auto at = drop.rbegin(); at != drop.rend(); ++at) lots.Remove(*at);
        }
    }
    return true;
}

}  // namespace veltrano
