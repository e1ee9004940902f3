/*
 * Records which invoices of one party, tax head and year a tax form covers, by stamping the form's
 * number and date on the invoice rows. The public `entry` carries the header fields; the methods
 * ending in Left check a field once the user leaves it, and FormNoLeft, InsertAll and InvoiceLeft
 * bring invoices into the grid. Save and Delete then run Check and write inside voucher::RunSave.
 * side_ picks the sales or purchase table, and with it the column names in each query on invoices.
 * The grid's last row is a spare blank one, which Check and Save count on.
 */
#include "app/tax/TaxFormRegister.h"

#include <utility>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "app/core/SaveFrame.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "platform/db/Recordset.h"

namespace veltrano {

// The side's table, with its columns as the schema spells them.
struct TaxFormSideTable {
    const char* table;
    const char* formNo;
    const char* formDated;
    const char* key;  // the column a saved grid row is found by
    bool attached;    // STFormAttached (sales only)
    const char* invalidInvoice;
};

namespace {

constexpr std::uint32_t kGrey = 0xC0C0C0;

// Used for the fixed table and column names below; what the user types goes into a query as a ?
// parameter.
std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

std::string DateText(const Value& v) { return v.IsNull() ? std::string() : FormatDate(ReadDate(v), kDatePattern); }

// Drops the time of day, so the range limits and the stamped form date are whole days.
Value Day(const Date& d) { return Value(SqlDate::Ymd(d.Year(), d.Month(), d.Day())); }

void Say(const std::string& text, Icon icon = Icon::None) { ShowMessage(text, icon); }

LookupColumn Plain(const char* field) {
    LookupColumn c;
    c.field = field;
    return c;
}

constexpr TaxFormSideTable kSalesTable{"InvoiceHeader", "STFormNo", "STFormDated", "InvoiceNo", true,
                                                 "Please Enter A Valid Invoice No."};
// A purchase row is saved by PNumber, although the user types its InvoiceNo; InvoiceLeft and
// AppendLine fill PNumber in.
constexpr TaxFormSideTable kPurchaseTable{"PurchaseHeader", "STFormno", "STFormdated", "PNumber", false,
                                                    "Please Enter A Valid Purchase Invoice No."};

}  // namespace

// The grid must be set up before SetSide, which hides columns and empties rows. The two dates only
// limit InsertAll and InvoiceLookup.
TaxFormRegister::TaxFormRegister(const ZRGBL& g) : g_(g), grid_(std::make_unique<GridModel>(7, 1)) {
    entry.from = g.gFYFrom;
    entry.to = g.gFYTo;
    SetUpGrid();
    SetSide(TaxFormSide::Sales);
}

const TaxFormSideTable& TaxFormRegister::Table() const {
    return side_ == TaxFormSide::Sales ? kSalesTable : kPurchaseTable;
}

const char* TaxFormRegister::Caption() const {
    return side_ == TaxFormSide::Sales ? "Sales Tax Form" : "Purchase Tax Form";
}

void TaxFormRegister::SetUpGrid() {
    GridModel& g = *grid_;
    const char* headings[] = {"Inv. No", "Date", "Inv. Amt.", "Tax Amt.", "Attached", "PNumber", "PNumberDate"};
    for (int c = 1; c <= 7; ++c) g.SetHeading(c, headings[c - 1]);
    g.SetCellKind(kFormInvoiceNo, kGridAll, GridCellKind::Text(20));
    g.SetColumnWidth(kFormInvoiceNo, 11.25);
    for (int c : {kFormInvoiceAmount, kFormTaxAmount}) {
        g.SetCellKind(c, kGridAll, GridCellKind::Number(2, 0, 99999999.99));
        g.SetColumnWidth(c, 9.25);
    }
    g.SetCellKind(kFormAttached, kGridAll, GridCellKind::CheckBox());
    g.SetColumnWidth(kFormPNumberDate, 11.37);
    // Leaves just the invoice number and the Attached tick to the user; the locked cells are
    // filled from the invoice found.
    for (int c : {kFormInvoiceDate, kFormInvoiceAmount, kFormTaxAmount, kFormPNumber, kFormPNumberDate}) {
        g.SetLocked(c, kGridAll, true);
        g.SetColors(c, kGridAll, std::nullopt, kGrey);
    }
    // The handlers hold `this`, so the register must stay at the same address for as long as the
    // grid can raise events.
    g.Events().change = [this](int col, int row) { OnChange(col, row); };
    // A message box can take the focus from the grid; showingMessage_ keeps a leaveCell raised
    // meanwhile from starting another check. The answer of InvoiceLeft is not used here, so the
    // user can move on after a wrong number.
    g.Events().leaveCell = [this](int col, int row, int, int, bool&) {
        if (col == kFormInvoiceNo && !showingMessage_) InvoiceLeft(row);
    };
    g.Events().keyDown = [this](int& keyCode, int shift) { OnKeyDown(keyCode, shift); };
}

// The party is dropped because PartyLeft accepts different accounts on each side. The tax head and
// the date range stay as they are.
void TaxFormRegister::SetSide(TaxFormSide side) {
    side_ = side;
    const bool purchase = side == TaxFormSide::Purchase;
    grid_->SetColumnHidden(kFormPNumber, !purchase);
    grid_->SetColumnHidden(kFormPNumberDate, !purchase);
    if (purchase) grid_->SetColumnWidth(kFormPNumberDate, 11.3);
    ClearEntry();
    entry.party.clear();
    entry.partyName.clear();
}

void TaxFormRegister::ClearGrid() {
    // Going to 0 rows first discards row 1 as well; setting 1 directly would keep its old
    // contents.
    grid_->SetMaxRows(0);
    grid_->SetMaxRows(1);
}

void TaxFormRegister::ClearEntry() {
    entry.formNo.clear();
    entry.formDate.reset();
    ClearGrid();
}

// Fills the other tax head fields from the typed TaxID. A blank or unknown id empties all four
// together, so no description or rate is left behind from an earlier head; a known one is replaced
// by the id as stored.
void TaxFormRegister::TaxHeadLeft() {
    auto clear = [this] {
        entry.taxId.clear();
        entry.taxDesc.clear();
        entry.taxPercent.clear();
        entry.taxForm.clear();
    };
    if (IsBlank(entry.taxId)) {
        clear();
        return;
    }
    Recordset rs = CompanyDbOf(g_).OpenRecordset(
        R"(SELECT "TaxID", "SalesTax", "Rate", "Form" FROM "SalesTaxMaster" WHERE "TaxID" = ?)", {entry.taxId},
        RecordsetType::Snapshot);
    if (rs.Eof()) {
        Say("Please select a valid sales tax", Icon::Information);
        clear();
        return;
    }
    entry.taxDesc = rs["SalesTax"].TextOr("");
    entry.taxPercent = NumberText(rs["Rate"].DoubleOr(0));
    entry.taxForm = rs["Form"].TextOr("");
    entry.taxId = rs["TaxID"].TextOr("");
}

void TaxFormRegister::PartyLeft() {
    if (entry.party.empty()) {
        entry.partyName.clear();
        return;
    }
    entry.party = ToUpperAscii(entry.party);
    // Customers (Sundry on the debit side) and cash accounts receive sales;
    // suppliers (Sundry on the credit side) send purchases. Crdr holds -1/0.
    const char* categories = side_ == TaxFormSide::Sales
                                 ? R"(((c."Accounttype" = 3 AND c."Crdr" = -1) OR c."Accounttype" = 4))"
                                 : R"((c."Accounttype" = 3 AND c."Crdr" = 0))";
    // The account must be open and match its category on both code and subcategory code.
    // `categories` is fixed text chosen by side; the account code itself is bound as a parameter.
    Recordset rs = CompanyDbOf(g_).OpenRecordset(
        std::string(R"(SELECT a."Accounttitle" FROM "AccountMaster" a
             INNER JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode"
                                          AND c."Subcategorycode" = a."Subcategorycode"
            WHERE a."Accountcode" = ? AND a."Closed" = ? AND )") + categories,
        {entry.party, Value(false)}, RecordsetType::Snapshot);
    if (rs.Eof()) {
        Say("Account No. Not Valid");
        entry.party.clear();
        entry.partyName.clear();
        return;
    }
    entry.partyName = rs["Accounttitle"].TextOr("");
}

namespace {

// The columns a grid row shows, for the side.
std::string LineColumns(const TaxFormSideTable& t) {
    // AppendLine and InvoiceLeft read these columns by name, and which ones exist in the result
    // depends on the same `attached` flag; a column added there must be added here too.
    std::string columns = R"("InvoiceNo", "InvoiceDate", "Total", "SalesTaxRate")";
    columns += t.attached ? R"(, "STFormAttached")" : R"(, "PNumber", "PNumberDate")";
    return columns;
}

// An invoice carries no form, or this one.
std::string NoOtherForm(const TaxFormSideTable& t) {
    // For form F12 an invoice passes with NULL, blanks or F12 in the column, and fails with F13.
    // The text holds one ?, so the caller binds the form number at the place where this condition
    // stands in its query.
    const std::string f = Quoted(t.formNo);
    return "(" + f + " IS NULL OR TRIM(" + f + ") = '' OR " + f + " = ?)";
}

// Holds three placeholders, bound in the order party, tax head, year.
constexpr const char* kOfPartyAndHead = R"("PartyCode" = ? AND "SalesTaxId" = ? AND "Year" = ?)";

}  // namespace

// Grows the grid so that a blank row follows the one written: three invoices loaded from row 1 end
// with four rows. Notify::No keeps these writes from raising the change event, whose handler adds
// rows itself. The Attached cell is left for the caller.
void TaxFormRegister::AppendLine(int row, const Recordset& rs) {
    GridModel& g = *grid_;
    if (g.MaxRows() < row + 1) g.SetMaxRows(row + 1);
    const auto no = GridModel::Notify::No;
    g.SetText(kFormInvoiceNo, row, rs["InvoiceNo"].TextOr(""), no);
    g.SetText(kFormInvoiceDate, row, DateText(rs["InvoiceDate"]), no);
    g.SetValue(kFormInvoiceAmount, row, rs["Total"].DoubleOr(0), no);
    g.SetValue(kFormTaxAmount, row, rs["SalesTaxRate"].DoubleOr(0), no);
    if (!Table().attached) {
        g.SetText(kFormPNumber, row, rs["PNumber"].TextOr(""), no);
        g.SetText(kFormPNumberDate, row, DateText(rs["PNumberDate"]), no);
    }
}

// Loads the invoices already stamped with the typed form. The date and grid are emptied first, so
// a number not found on file starts a new form with a blank grid and no message.
void TaxFormRegister::FormNoLeft() {
    entry.formDate.reset();
    ClearGrid();
    if (entry.formNo.empty()) return;
    const TaxFormSideTable& t = Table();
    Recordset rs = CompanyDbOf(g_).OpenRecordset(
        "SELECT DISTINCT " + Quoted(t.formDated) + ", " + LineColumns(t) + " FROM " + Quoted(t.table) + " WHERE " +
            kOfPartyAndHead + " AND " + Quoted(t.formNo) + R"( = ? ORDER BY "InvoiceDate", "InvoiceNo")",
        {entry.party, entry.taxId, Value(static_cast<long long>(g_.gYearCode)), entry.formNo},
        RecordsetType::Snapshot);
    if (rs.Eof()) return;
    const Value& dated = rs[t.formDated];
    // The form date is taken from the first invoice alone; Save later writes the one date in
    // `entry` to each ticked row.
    if (!dated.IsNull()) entry.formDate = ReadDate(dated).DateOnly();
    int row = 1;
    for (; !rs.Eof(); rs.MoveNext(), ++row) {
        AppendLine(row, rs);
        // A loaded form shows its invoices ticked, so saving it unchanged
        // keeps it; the sales side shows what its attached flag says.
        const bool ticked = t.attached ? rs["STFormAttached"].BoolOr(false) : true;
        grid_->SetText(kFormAttached, row, ticked ? "1" : "0", GridModel::Notify::No);
    }
}

// Checks a typed or chosen invoice number and fills the rest of its row. False means that the
// number was rejected and emptied; a blank number or a row outside the grid counts as fine. The
// invoice must belong to the party, head and year and carry no other form, but its date is not
// held to the From and To range.
bool TaxFormRegister::InvoiceLeft(int row) {
    GridModel& g = *grid_;
    if (row < 1 || row > g.MaxRows()) return true;
    const std::string number = g.Text(kFormInvoiceNo, row);
    if (number.empty()) return true;
    const TaxFormSideTable& t = Table();
    Recordset rs = CompanyDbOf(g_).OpenRecordset(
        "SELECT " + LineColumns(t) + " FROM " + Quoted(t.table) + " WHERE " + kOfPartyAndHead +
            R"( AND "InvoiceNo" = ? AND )" + NoOtherForm(t),
        {entry.party, entry.taxId, Value(static_cast<long long>(g_.gYearCode)), number, entry.formNo},
        RecordsetType::Snapshot);
    if (rs.Eof()) {
        g.SetText(kFormInvoiceNo, row, "", GridModel::Notify::No);
        showingMessage_ = true;
        Say(t.invalidInvoice, Icon::Information);
        showingMessage_ = false;
        return false;
    }
    const auto no = GridModel::Notify::No;
    g.SetText(kFormInvoiceDate, row, DateText(rs["InvoiceDate"]), no);
    g.SetValue(kFormInvoiceAmount, row, rs["Total"].DoubleOr(0), no);
    g.SetValue(kFormTaxAmount, row, rs["SalesTaxRate"].DoubleOr(0), no);
    if (!t.attached) {
        // Save finds a purchase invoice by this number, so a row is not ready to be saved before
        // it is filled.
        g.SetText(kFormPNumber, row, rs["PNumber"].TextOr(""), no);
        g.SetText(kFormPNumberDate, row, DateText(rs["PNumberDate"]), no);
    }
    return true;
}

// Keeps the spare row in place: a number in row 3 of 3 adds row 4 and moves there. Ticking
// Attached on a last row without a number adds nothing.
void TaxFormRegister::OnChange(int, int row) {
    GridModel& g = *grid_;
    if (row == g.MaxRows() && !g.Text(kFormInvoiceNo, row).empty()) {
        g.SetMaxRows(row + 1);
        g.SetActiveCell(g.ActiveCol(), row + 1);
    }
}

void TaxFormRegister::OnKeyDown(int& keyCode, int shift) {
    GridModel& g = *grid_;
    const int row = g.ActiveRow();
    // This test comes first and ignores the shift state, so Ctrl+Insert in the invoice column
    // opens the lookup too; a row is inserted only from the other columns.
    if (keyCode == kGridKeyInsert && g.ActiveCol() == kFormInvoiceNo) {
        if (invoiceLookup) invoiceLookup(row);
        // InvoiceChosen writes without raising the change event, so the spare row is added by hand
        // here. If the number was rejected the cell is empty and nothing grows.
        OnChange(kFormInvoiceNo, row);
    } else if (keyCode == kGridKeyInsert && (shift & kGridCtrlMask)) {
        // The grid grows before the insert, so that the rows pushed down have a place to go.
        g.SetMaxRows(g.MaxRows() + 1);
        g.InsertRows(row, 1);
    } else if (keyCode == kGridKeyDelete && (shift & kGridCtrlMask)) {
        // Worked out before the delete: removing row 2 of 5 leaves 4 rows, while on the last row
        // the contents go and the count stays.
        const bool shrink = row < g.MaxRows() && g.MaxRows() > 1;
        g.DeleteRows(row, 1);
        if (shrink) g.SetMaxRows(g.MaxRows() - 1);
    }
}

void TaxFormRegister::DeleteRow() {
    GridModel& g = *grid_;
    const int row = g.ActiveRow();
    // The last row is the spare one and is left alone here, so at least one row remains.
    if (row >= g.MaxRows()) return;
    g.DeleteRows(row, 1);
    g.SetMaxRows(g.MaxRows() - 1);
}

void TaxFormRegister::InvoiceChosen(int row, const std::string& number, const std::string& date) {
    GridModel& g = *grid_;
    if (row < 1 || row > g.MaxRows()) return;
    g.SetText(kFormInvoiceNo, row, number, GridModel::Notify::No);
    g.SetText(kFormInvoiceDate, row, date, GridModel::Notify::No);
    // Runs a chosen invoice through the same check as a typed one, which also fills in the amounts
    // and, for a purchase, PNumber.
    InvoiceLeft(row);
}

// The slots follow the column order of TaxHeadLookup: SalesTax, Rate, Form, TaxID. Changing that
// order there means changing the indexes here.
void TaxFormRegister::TaxHeadChosen(const std::array<std::string, kExtLookupSlots>& r) {
    entry.taxDesc = r[0];
    entry.taxPercent = r[1] + "%";
    entry.taxForm = r[2];
    entry.taxId = r[3];
}

// Replaces the grid's contents with the invoices that could go on this form and returns how many
// there are. They arrive without a tick, so on the sales side Check refuses to save until the user
// has marked at least one.
int TaxFormRegister::InsertAll() {
    ClearGrid();
    const TaxFormSideTable& t = Table();
    // The range is [From, To + 1 day): an invoice saved at any hour of the
    // last day is in it.
    Recordset rs = CompanyDbOf(g_).OpenRecordset(
        "SELECT " + LineColumns(t) + " FROM " + Quoted(t.table) + " WHERE " + kOfPartyAndHead + " AND " +
            NoOtherForm(t) + R"( AND "InvoiceDate" >= ? AND "InvoiceDate" < ? ORDER BY "InvoiceDate", "InvoiceNo")",
        {entry.party, entry.taxId, Value(static_cast<long long>(g_.gYearCode)), entry.formNo, Day(entry.from),
         Day(entry.to.DateOnly().AddDays(1))},
        RecordsetType::Snapshot);
    if (rs.Eof()) {
        Say("No invoices qualify for this selection", Icon::Information);
        return 0;
    }
    int row = 1;
    for (; !rs.Eof(); rs.MoveNext(), ++row) AppendLine(row, rs);
    // `row` ends one past the last line written: three invoices leave it at 4 and return 3.
    return row - 1;
}

ExtLookupRequest TaxFormRegister::TaxHeadLookup() const {
    ExtLookupRequest r;
    r.query.table = "SalesTaxMaster";
    for (const char* field : {"SalesTax", "Rate", "Form", "TaxID"}) r.query.columns.push_back(Plain(field));
    // The picker offers only heads that have a form, a condition TaxHeadLeft does not put on a
    // typed id.
    r.query.where = {LookupCondition{"", "Form", LookupOp::IsNotBlank, Value()}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

CodeNameRequest TaxFormRegister::PartyLookup() const {
    const char* side = Table().table;
    CodeNameRequest r;
    r.table = "AccountMaster";
    // The join limits the picker to accounts with invoices under this head and year. PartyLeft
    // tests the account's category instead, so it can accept an account that is not listed here.
    r.joins = {LookupJoin{side, "PartyCode", "AccountMaster", "Accountcode"}};
    r.code = {"AccountMaster", "Accountcode"};
    r.name = {"AccountMaster", "Accounttitle"};
    r.criteria = {LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)},
                  LookupCondition{side, "SalesTaxId", LookupOp::Eq, Value(entry.taxId)},
                  LookupCondition{side, "Year", LookupOp::Eq, Value(static_cast<long long>(g_.gYearCode))}};
    return r;
}

CodeNameRequest TaxFormRegister::FormNoLookup() const {
    const TaxFormSideTable& t = Table();
    CodeNameRequest r;
    r.table = t.table;
    // The picker's code column carries the form date and its name column the form number, so the
    // caller gets the number from the name.
    r.code = {"", t.formDated};
    r.name = {"", t.formNo};
    r.criteria = {LookupCondition{"", "PartyCode", LookupOp::Eq, Value(entry.party)},
                  LookupCondition{"", "SalesTaxId", LookupOp::Eq, Value(entry.taxId)},
                  LookupCondition{"", "Year", LookupOp::Eq, Value(static_cast<long long>(g_.gYearCode))},
                  LookupCondition{"", t.formNo, LookupOp::IsNotBlank, Value()}};
    // On the sales side a form is listed only if an invoice is marked as attached, while
    // FormNoLeft also loads one whose invoices are not.
    if (t.attached) r.criteria.push_back(LookupCondition{"", "STFormAttached", LookupOp::Eq, Value(true)});
    return r;
}

ExtLookupRequest TaxFormRegister::InvoiceLookup() const {
    const TaxFormSideTable& t = Table();
    ExtLookupRequest r;
    r.query.table = t.table;
    r.query.columns = {Plain("InvoiceNo"), Plain("InvoiceDate")};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date};
    if (!t.attached) {
        r.query.columns.push_back(Plain("PNumber"));
        r.query.columns.push_back(Plain("PNumberDate"));
        r.filterKinds.push_back(ExtFilterKind::Text);
        r.filterKinds.push_back(ExtFilterKind::Date);
    }
    // The picker's counterpart of NoOtherForm; the two should accept the same invoices, or a
    // choice made here would be rejected by InvoiceLeft.
    LookupCondition noOtherForm;
    noOtherForm.anyOf = {LookupCondition{"", t.formNo, LookupOp::IsBlank, Value()},
                         LookupCondition{"", t.formNo, LookupOp::Eq, Value(entry.formNo)}};
    r.query.where = {LookupCondition{"", "PartyCode", LookupOp::Eq, Value(entry.party)},
                     LookupCondition{"", "SalesTaxId", LookupOp::Eq, Value(entry.taxId)},
                     std::move(noOtherForm),
                     LookupCondition{"", "Year", LookupOp::Eq, Value(static_cast<long long>(g_.gYearCode))},
                     LookupCondition{"", "InvoiceDate", LookupOp::Ge, Day(entry.from)},
                     LookupCondition{"", "InvoiceDate", LookupOp::Lt, Day(entry.to.DateOnly().AddDays(1))}};
    return r;
}

// Reports the first thing that is wanting and names where the focus goes. Delete passes false and
// needs just the three keys that TakeFormOff searches by; a save also needs the form date and the
// grid.
TaxFormFocus TaxFormRegister::Check(bool forSave) const {
    if (IsBlank(entry.taxId)) {
        Say("Enter A Valid Sales Tax Code!");
        return TaxFormFocus::TaxHead;
    }
    if (IsBlank(entry.party)) {
        Say("Enter A Valid Account !");
        return TaxFormFocus::Party;
    }
    if (IsBlank(entry.formNo)) {
        Say("Enter Form No !");
        return TaxFormFocus::FormNo;
    }
    if (!forSave) return TaxFormFocus::None;
    if (!entry.formDate) {
        Say("Enter Form Date !");
        return TaxFormFocus::FormDate;
    }
    const GridModel& g = *grid_;
    // A single row is just the spare one, so no invoice has been entered.
    if (g.MaxRows() <= 1) {
        Say("Enter Invoices !");
        return TaxFormFocus::Grid;
    }
    // Purchases have no attached flag in their table, so a purchase form may be saved with no row
    // ticked.
    if (Table().attached) {
        bool ticked = false;
        for (int row = 1; row <= g.MaxRows() && !ticked; ++row) ticked = g.Value(kFormAttached, row) != 0;
        if (!ticked) {
            Say("Mark The Invoice Where Form Is Attached !");
            return TaxFormFocus::Grid;
        }
    }
    return TaxFormFocus::None;
}

// Clears the form from each invoice of the party, head and year that carries its number, whether
// or not the grid lists it. It writes through the connection it is given, so it belongs to the
// caller's save and is undone with it.
void TaxFormRegister::TakeFormOff(Connection& db) const {
    const TaxFormSideTable& t = Table();
    std::string sql = "UPDATE " + Quoted(t.table) + " SET " + Quoted(t.formNo) + " = NULL, " + Quoted(t.formDated) +
                      " = NULL";
    Params params;
    if (t.attached) {
        sql += R"(, "STFormAttached" = ?)";
        params.emplace_back(false);
    }
    sql += std::string(" WHERE ") + kOfPartyAndHead + " AND " + Quoted(t.formNo) + " = ?";
    // Appended after the attached flag because parameters bind in the order of the ? signs, and
    // SET comes before WHERE.
    params.insert(params.end(), {Value(entry.party), Value(entry.taxId), Value(static_cast<long long>(g_.gYearCode)),
                                 Value(entry.formNo)});
    db.Execute(sql, params);
}

namespace {

// The register's failures read as they always did (information icon).
voucher::SaveFrame Frame(std::function<void()> rolledBack) {
    return voucher::SaveFrame([](const Error& e) { Say(FailureText(e), Icon::Information); }, std::move(rolledBack),
                              false);
}

}  // namespace

// Rewrites the form as a whole: takes it off everywhere, then stamps the ticked rows. None is
// returned both after a save and after a failure in RunSave, so it tells the caller only that no
// field needs the focus.
TaxFormFocus TaxFormRegister::Save() {
    const TaxFormFocus focus = Check(true);
    if (focus != TaxFormFocus::None) return focus;
    const TaxFormSideTable& t = Table();
    const GridModel& g = *grid_;
    const int keyColumn = t.attached ? kFormInvoiceNo : kFormPNumber;
    // A row is stamped only on an invoice of this party, head and year that
    // carries no other form: a party changed after loading never reaches
    // another party's invoices.
    const std::string where = " WHERE " + Quoted(t.key) + R"( = ? AND )" + kOfPartyAndHead + " AND " + NoOtherForm(t);
    std::string stamp = "UPDATE " + Quoted(t.table) + " SET " + Quoted(t.formNo) + " = ?, " + Quoted(t.formDated) +
                        " = ?" + (t.attached ? R"(, "STFormAttached" = ?)" : "") + where;
    const std::string exists = "SELECT 1 FROM " + Quoted(t.table) + where;
    const Value year(static_cast<long long>(g_.gYearCode));
    std::vector<std::string> missing;
    // A form stamps invoices of this year only: no stock, balance or bill
    // moves, and no transfer to a next year takes a stamp, so the frame
    // tells no late entry. The rows found missing are gathered again by a
    // retry, so a roll-back forgets them.
    const bool saved = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<std::string> {
            // Must come before the stamping. It makes invoices that were unticked or removed from
            // the grid lose the form, and would wipe the new stamps if it ran afterwards.
            TakeFormOff(db);
            // Stops before the last row, which is the spare one: a grid of 4 rows saves rows 1 to
            // 3.
            for (int row = 1; row < g.MaxRows(); ++row) {
                const std::string key = g.Text(keyColumn, row);
                // Matches the five ? signs of `where`. The stamp's own values go in front of them,
                // which makes eight parameters for a sale and seven for a purchase.
                Params condition = {Value(key), Value(entry.party), Value(entry.taxId), year, Value(entry.formNo)};
                bool found;
                if (g.Value(kFormAttached, row) != 0) {
                    Params params = {Value(entry.formNo), Day(*entry.formDate)};
                    if (t.attached) params.emplace_back(true);
                    params.insert(params.end(), condition.begin(), condition.end());
                    found = db.Execute(stamp, params) > 0;
                } else {
                    // An unticked row is not written, but a number that matches no invoice is
                    // still reported.
                    found = !db.Scalar(exists, condition).IsNull();
                }
                if (!found) {
                    missing.push_back("Invoice No. : " + key + " Dated : " + g.Text(kFormInvoiceDate, row) +
                                      " Does Not Exist");
                }
            }
            // Missing invoices do not stop the save: the rows that were found keep their stamp,
            // and the others are listed once it is done.
            return std::nullopt;
        },
        [](const std::string&) {}, Frame([&] { missing.clear(); }));
    // After a failure the entry and grid are kept, so the user can try again without typing the
    // form anew.
    if (!saved) return TaxFormFocus::None;
    if (!missing.empty()) {
        std::string text;
        for (const std::string& line : missing) text += (text.empty() ? "" : "\r\n") + line;
        Say(text);
    }
    // Party and tax head stay in place, ready for the next form of the same party.
    ClearEntry();
    return TaxFormFocus::None;
}

// Takes the form off its invoices without looking at the grid, so ticks and unsaved rows make no
// difference. As in Save, None does not prove success; the entry is emptied only when RunSave
// reports that it went through.
TaxFormFocus TaxFormRegister::Delete() {
    const TaxFormFocus focus = Check(false);
    if (focus != TaxFormFocus::None) return focus;
    const bool removed = voucher::RunSave(
        g_,
        [&](Connection& db) -> std::optional<std::string> {
            TakeFormOff(db);
            return std::nullopt;
        },
        [](const std::string&) {}, Frame({}));
    if (!removed) return TaxFormFocus::None;
    ClearEntry();
    return TaxFormFocus::None;
}

}  // namespace veltrano
