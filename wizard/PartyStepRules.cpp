/*
 * Turns the entries of one party form into stored records: ValidateParty checks the form, then
 * SaveParty runs one SaveStep in which the city, the ledger account, its customer record, the
 * opening bills and last the party are written. Each later record needs a number or code produced
 * by an earlier one, so that order matters. PartyBills keeps the grid the bills are typed in, and
 * BillRows is the row count that both the checks and the save go by, so they see the same bills. A
 * refusal comes back as a PartyProblem naming the field and, for the grid, the cell. PartyKinds is
 * the table that decides which kinds get an account.
 */
#include "wizard/PartyStepRules.h"

#include <functional>

#include "business/accounts/boAccount.h"
#include "business/accounts/boAccounts.h"
#include "business/items/boAttribute.h"
#include "business/items/boAttributes.h"
#include "business/parties/boCustomer.h"
#include "business/parties/boParty.h"
#include "business/purchase/boPurchaseHeader.h"
#include "business/purchase/boPurchaseHeaders.h"
#include "business/sales/boInvoiceHeader.h"
#include "business/sales/boInvoiceHeaders.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "data/core/daWriter.h"
#include "data/parties/daCustomer.h"
#include "platform/db/Recordset.h"
#include "wizard/CompanyCreation.h"
#include "wizard/EntryRows.h"
#include "wizard/WizardAccounts.h"

namespace veltrano::wizard {

namespace {

// A number cell's number; an empty cell is none (0). The cells take nothing
// but numbers, so no text is ever read in part.
double CellNumber(const GridModel& grid, int col, int row) { return PlainNumber(grid.Text(col, row)).value_or(0); }

void Say(const std::string& text) { ShowMessage(text, Icon::Information, kWizardTitle); }

constexpr const char* kBadTradingAccount = "Please enter valid Trading Account Code";
constexpr const char* kDuplicateBill = "Duplicate InvoiceNo  In Row ";
constexpr const char* kEarliestBill = "01/01/1990";
constexpr const char* kLatestBill = "31/12/2100";

// Empty for a text that does not read as a date in the pattern. ValidateParty refuses such a row,
// and BillsOf rewrites the others in one spelling.
std::optional<Date> BillDate(const std::string& text) { return ParseDate(text, kDatePattern); }

// A row holding nothing but what a cleared grid writes: the entry row, or
// one the clerk passed through on the way to the entry row.
bool BlankRow(const GridModel& grid, int row) {
    using namespace billcol;
    for (int col : {kInvoiceNo, kDate, kTradeAccount}) {
        if (!TrimBlanks(grid.Text(col, row)).empty()) return false;
    }
    // The zeros that Clear writes ("0.00", "0") count as blank here. A text that is no number
    // gives an empty optional, which is unequal to 0.0, so such a row is not blank.
    for (int col : {kAmount, kPaid, kCreditDays}) {
        const std::string text(TrimBlanks(grid.Text(col, row)));
        if (!text.empty() && PlainNumber(text) != 0.0) return false;
    }
    return true;
}

// The text with the blank the party columns add after every typed value.
std::string Blanked(const std::string& text) { return text + " "; }

// No choice becomes attribute number 0. Only the number is filled in; the attribute is not read
// from the company.
std::shared_ptr<boAttribute> AttributeOf(const std::optional<std::int32_t>& number) {
    auto attribute = std::make_shared<boAttribute>();
    attribute->AttributeNo = number.value_or(0);
    return attribute;
}

// Makes a new object on each call, so the four links set in FillParty do not share one party.
std::shared_ptr<boParty> BlankLink() {
    auto party = std::make_shared<boParty>();
    party->PartyCode = " ";
    return party;
}

// The number of the city typed: the listed one of that name, else a new one.
std::optional<std::int32_t> CityNumber(const std::shared_ptr<daCommon>& company, std::string_view typed) {
    // Blanks are trimmed on both sides and letter case is ignored, so "  mumbai" finds a stored
    // "Mumbai" instead of adding a second one.
    const std::string name(TrimBlanks(typed));
    boAttributes cities;
    cities.Initial(company);
    if (cities.ReadAll(0, "CI"))
        for (const auto& city : cities)
            if (EqualsNoCase(TrimBlanks(city->AttributeValue), name)) return city->AttributeNo;
    // Reached when the list could not be read or holds no such name. The number is taken from the
    // city only after Add succeeds; a failed Add gives nothing, and SaveParty then refuses the
    // whole save.
    boAttribute city;
    city.Initial(company);
    city.AttributeType = "CI";
    city.AttributeValue = name;
    if (!city.Add()) return std::nullopt;
    return city.AttributeNo;
}

}  // namespace

namespace {

// Copies the form into the party record, apart from the account code, which SaveParty sets
// afterwards because the account is made later. Fields that pass through Blanked hold " " when
// nothing was typed, never an empty text; name, addresses, Pincode, CSTTIN and telephone are
// stored just as typed.
void FillParty(boParty& party, const PartyEntries& e) {
    party.PartyType = GetPartyType(e.kind);
    party.PartyName = e.name;
    party.Address1 = e.address1;
    party.Address2 = e.address2;
    party.address3 = e.address3;
    party.SetCity(AttributeOf(e.city));
    party.SetState(AttributeOf(e.state));
    party.SetRegion(AttributeOf(e.region));
    party.SetCountry(AttributeOf(e.country));
    party.Pincode = e.pincode;
    party.CSTTIN = e.cstTin;
    party.VATTIN = Blanked(e.vatTin);
    party.STAuthNo = Blanked(e.authorisationNo);
    party.EccNo = Blanked(e.eccNo);
    party.Email = Blanked(e.email);
    party.telephone = e.telephone;
    party.fax = Blanked(e.fax);
    party.url = Blanked(e.url);
    party.contactperson = Blanked(e.contact);
    party.ContactMobile = Blanked(e.mobile);
    party.ContactPhone = Blanked(e.contactPhone);
    party.Designation = Blanked(e.designation);
    party.CSTNo = Blanked(e.cstNo);
    party.STNo = Blanked(e.lstNo);
    party.CERegNo = Blanked(e.registrationNo);
    party.CERange = Blanked(e.range);
    party.CERangeAddr1 = Blanked(e.rangeAddress[0]);
    party.CERangeAddr2 = Blanked(e.rangeAddress[1]);
    party.CEDivision = Blanked(e.division);
    party.CEDivisionAddr1 = Blanked(e.divisionAddress[0]);
    party.CEDivisionAddr2 = Blanked(e.divisionAddress[1]);
    party.CECommisionerate = Blanked(e.commissionerate);
    party.CECommAddr1 = Blanked(e.commissionerateAddress[0]);
    party.CECommAddr2 = Blanked(e.commissionerateAddress[1]);
    party.Pan = Blanked(e.pan);
    party.SetTransporter(BlankLink());
    party.SetBroker(BlankLink());
    party.SetBank(BlankLink());
    party.SetSalesMan(BlankLink());
    party.Delivery = " ";
    party.PaymentTerms = " ";
    // Tax type 0 stands for no choice, as attribute number 0 does in AttributeOf.
    party.TaxTypeId = e.taxType.value_or(0);
    party.AccountAdd = false;
}

// The account's one customer record: boAccount may have made it already for
// its sub-category, so an existing record is completed, not doubled.
bool WriteCustomer(const std::shared_ptr<daCommon>& company, const std::string& account, const PartyEntries& e) {
    if (RowExists(*company, daCustomer::kTable, {{"accountcode", Value(account)}})) {
        // This list and the assignments for a new customer below set the same fields; a field
        // added to one belongs in the other too, or the record would depend on who made it first.
        UpdateRows(*company, daCustomer::kTable,
                   {{"address1", Value(e.address1)},
                    {"address2", Value(e.address2)},
                    {"address3", Value(e.address3)},
                    {"address4", Value(std::string())},
                    {"City", Value(e.city.value_or(0))},
                    {"CentExciseReg", Value(e.registrationNo)},
                    {"contactadd1", Value(e.address1)},
                    {"contactadd2", Value(e.address2)},
                    {"contactperson", Value(e.contact)},
                    {"fax", Value(e.fax)},
                    {"telephone", Value(e.telephone)},
                    {"SalesTaxReg", Value(e.cstNo)},
                    {"CSTNo", Value(e.cstNo)}},
                   {{"accountcode", Value(account)}});
        return true;
    }
    boCustomer customer;
    customer.Initial(company);
    customer.accountcode = account;
    customer.Address1 = e.address1;
    customer.Address2 = e.address2;
    customer.address3 = e.address3;
    customer.address4 = "";
    customer.City = e.city.value_or(0);
    customer.CentExciseReg = e.registrationNo;
    customer.contactadd1 = e.address1;
    customer.contactadd2 = e.address2;
    customer.contactperson = e.contact;
    customer.fax = e.fax;
    customer.telephone = e.telephone;
    // The one CST number fills both tax fields, here as in the update above.
    customer.SalesTaxReg = e.cstNo;
    customer.CSTNo = e.cstNo;
    return customer.Add();
}

// One grid row as plain values, so the sales and the purchase side can write bills without knowing
// the grid's columns.
struct Bill {
    std::string number, date, account;
    double amount = 0, paid = 0, creditDays = 0;
};

// Takes the rows in grid order and skips none, so bills[i] is grid row i + 1. NoneHeldAlready
// counts on this to name the right row.
std::vector<Bill> BillsOf(const PartyBills& entered) {
    using namespace billcol;
    const GridModel& grid = entered.Grid();
    std::vector<Bill> bills;
    for (int row = 1; row <= entered.BillRows(); ++row) {
        Bill bill;
        bill.number = grid.Text(kInvoiceNo, row);
        const auto date = BillDate(grid.Text(kDate, row));
        // A date that reads is rewritten in the pattern. One that does not is kept as typed, and
        // GenerateInvoiceFY would raise on it; after ValidateParty no shown bill holds such a
        // text.
        bill.date = date ? FormatDate(*date, kDatePattern) : grid.Text(kDate, row);
        bill.account = grid.Text(kTradeAccount, row);
        bill.amount = CellNumber(grid, kAmount, row);
        bill.paid = CellNumber(grid, kPaid, row);
        bill.creditDays = CellNumber(grid, kCreditDays, row);
        bills.push_back(std::move(bill));
    }
    return bills;
}

// Every bill number is looked up among the company's bills of its side
// before any bill is written, whatever its year or type; the first one held
// already is named and refuses the save.
bool NoneHeldAlready(const std::vector<Bill>& bills, const std::function<bool(const std::string&)>& held,
                     std::optional<PartyProblem>& problem) {
    for (std::size_t i = 0; i < bills.size(); ++i) {
        if (held(bills[i].number)) {
            // Grid rows count from 1 and the list from 0: the third bill, i = 2, is reported as
            // row 3.
            const int row = static_cast<int>(i) + 1;
            // The problem is the caller's own object, so the cell to go to is still known after
            // the step has been given up.
            problem = PartyProblem{PartyField::Grid, billcol::kInvoiceNo, row, RowText(kDuplicateBill, row)};
            Say(problem->message);
            return false;
        }
    }
    return true;
}

// Writes one sales header per bill, all on the party's new account. Returns false at the first
// header that cannot be added; the headers already added are undone with the surrounding step, not
// here.
bool AddSalesBills(const std::shared_ptr<daCommon>& company, const std::string& account, const std::vector<Bill>& bills,
                   std::optional<PartyProblem>& problem) {
    const auto held = [&](const std::string& number) {
        boInvoiceHeaders found;
        found.Initial(company);
        return found.ReadOpeningInvoices(number, 0, "");
    };
    // Must come before the first Add: once the loop has begun, the bills just written could be
    // found as held. Repeats within the grid itself were refused by ValidateParty.
    if (!NoneHeldAlready(bills, held, problem)) return false;
    for (const Bill& bill : bills) {
        boInvoiceHeader header;
        header.Initial(company);
        header.Party()->Account = account;
        header.InvoiceNo = header.ChallanNo = bill.number;
        header.InvoiceDate = header.ChallanDate = bill.date;
        // The year comes from the bill's own date, so bills in one grid can fall in different
        // financial years.
        header.year = GenerateInvoiceFY(bill.date);
        header.Total = header.SubTotal = bill.amount;
        header.AmountReceived = bill.paid;
        const double days = RoundHalfEven(bill.creditDays);
        // The credit days must fit a signed 16-bit number, while the grid cell takes up to
        // 99999999. So 32767 is stored and 40000 raises the overflow error instead of being cut.
        if (days < -32768 || days > 32767) throw Error(kErrOverflow, "wizard", "Overflow");
        header.Credit = static_cast<std::int32_t>(days);
        header.SalesAccount()->Account = bill.account;
        header.InvoiceType = "43";
        header.Status = "A";
        if (!header.Add()) return false;
    }
    return true;
}

// Purchase bills, as the sales bills: one header "21" per row.
bool AddPurchaseBills(const std::shared_ptr<daCommon>& company, const std::string& account,
                      const std::vector<Bill>& bills, std::optional<PartyProblem>& problem) {
    // Looks among the purchase bills only, so a number used on a sales bill does not stand in the
    // way here.
    const auto held = [&](const std::string& number) {
        boPurchaseHeaders found;
        found.Initial(company);
        return found.ReadPurchaseInvoices(number, 0);
    };
    if (!NoneHeldAlready(bills, held, problem)) return false;
    for (const Bill& bill : bills) {
        boPurchaseHeader header;
        header.Initial(company);
        header.PartyCode()->Account = account;
        header.InvoiceNo = header.PurchaseNumber = bill.number;
        header.InvoiceDate = header.PNumberDate = bill.date;
        header.year = GenerateInvoiceFY(bill.date);
        header.Total = header.SubTotal = bill.amount;
        header.AmountPaid = bill.paid;
        header.Credit = bill.creditDays;
        // Two accounts per bill: the party's own was set above, this is the trading account typed
        // in the row.
        header.PurchaseAccount()->Account = bill.account;
        header.InvoiceType = "21";
        if (!header.Add()) return false;
    }
    return true;
}

}  // namespace

// The table is built at the first call and not changed afterwards, so the pointers that KindOf
// hands out stay valid. SaveParty makes an account only where the account box is true and the
// category is not empty; consignee and consignor carry a category but have no box, so they get
// none.
const std::vector<PartyKind>& PartyKinds() {
    static const std::vector<PartyKind> kinds = {
        {kBuyer, "Buyer", "AS", "SD", true, true},           {kConsignee, "Consignee", "AS", "SD", false, false},
        {kManufacturer, "Manufacturer", "LB", "SC", true, true}, {kImporter, "Importer", "LB", "SC", true, true},
        {kSupplier, "Supplier", "LB", "SC", true, true},     {kConsignor, "Consignor", "LB", "SC", false, false},
        {kGodown, "Godown", "", "", false, false}};
    return kinds;
}

// Null for a number outside the table. That includes 2, 3 and 10, for which GetPartyType does have
// a code, so a code alone does not prove that the form can save the kind.
const PartyKind* KindOf(int kind) {
    for (const PartyKind& k : PartyKinds()) {
        if (k.kind == kind) return &k;
    }
    return nullptr;
}

std::string GetPartyType(int kind) {
    // The empty first entry lets the kind number serve as index directly: 1 gives "GD", 6 gives
    // "SP", 8 gives "BY".
    static const char* codes[] = {"", "GD", "BR", "TR", "MF", "IM", "SP", "CR", "BY", "CE", "SM"};
    // Checked before indexing, since 0, negative numbers and anything above 10 would otherwise
    // read wrongly or beyond the array.
    return kind >= 1 && kind <= 10 ? codes[kind] : "";
}

// Raises on a bad date instead of returning a code, because a bill must not be stored under a
// made-up year.
std::int16_t GenerateInvoiceFY(std::string_view date) {
    const auto parsed = ParseDate(date, kDatePattern);
    if (!parsed) throw Error(kErrInvalidArgument, "wizard", "Type mismatch");
    return static_cast<std::int16_t>(FinancialYearCode(FinancialYearOf(*parsed)));
}

// Starts with six columns and the entry row alone. The cell kinds are set for whole columns, then
// row 1 gets its narrower date limit.
PartyBills::PartyBills(Date openingDate) : openingDate_(openingDate), grid_(6, 1) {
    using namespace billcol;
    const char* headings[] = {"InvoiceNo", "Date", "TradeAccount", "Amount", "AmtRecieved", "CreditDays"};
    // Columns count from 1, the array from 0.
    for (int col = 1; col <= 6; ++col) grid_.SetHeading(col, headings[col - 1]);
    grid_.SetCellKind(kInvoiceNo, kGridAll, GridCellKind::Text(20));
    grid_.SetCellKind(kDate, kGridAll, GridCellKind::Date(kEarliestBill, kLatestBill));
    grid_.SetCellKind(kTradeAccount, kGridAll, GridCellKind::Text(50));
    grid_.SetCellKind(kAmount, kGridAll, GridCellKind::Number(2, 0, 99999999.99));
    // Unlike the amount, the paid figure may be negative.
    grid_.SetCellKind(kPaid, kGridAll, GridCellKind::Number(2, -99999999.99, 99999999.99));
    grid_.SetCellKind(kCreditDays, kGridAll, GridCellKind::Integer(0, 99999999));
    LimitToOpening(1);
}

// The limit belongs to a single cell, not to the column, so it has to be set again for each row
// that is begun or inserted; otherwise the row would take dates up to the column's limit.
void PartyBills::LimitToOpening(int row) {
    grid_.SetCellKind(billcol::kDate, row, GridCellKind::Date(kEarliestBill, FormatDate(openingDate_, kDatePattern)));
}

// A godown is neither kind, so its heading stays as it was last set.
void PartyBills::SetPaidHeading(int kind) {
    if (SupplierKind(kind)) grid_.SetHeading(billcol::kPaid, "AmtPaid");
    if (BuyerKind(kind)) grid_.SetHeading(billcol::kPaid, "AmtRecieved");
}

// Reacts to two columns only: a number in the entry row begins a bill, and a trading account is
// looked up and replaced by its stored spelling.
void PartyBills::Changed(int col, int row, int kind, const std::shared_ptr<daCommon>& company) {
    using namespace billcol;
    if (col == kInvoiceNo && row == grid_.MaxRows()) {
        if (grid_.Text(kInvoiceNo, row).empty()) {
            // A cell of the entry row opened and left as it was is no bill
            // begun without its number.
            if (!BlankRow(grid_, row)) Say("Please enter invoice number.");
        } else {
            // The row typed in becomes a bill and a new entry row follows. With one row, a number
            // in row 1 gives two rows: bill 1 and entry row 2. Both then get the opening date
            // limit.
            grid_.SetMaxRows(grid_.MaxRows() + 1);
            LimitToOpening(row);
            LimitToOpening(grid_.MaxRows());
        }
    }
    if (col == kTradeAccount) {
        const std::string typed = grid_.Text(kTradeAccount, row);
        if (typed.empty()) {
            Say("Invoice trading account code cannot be blank.");
            return;
        }
        const auto stored = TradingAccountFor(company, kind, typed);
        // Written without notice, so that the correction is not handled as another typed cell. A
        // refused code leaves the cell empty, which ValidateParty later reports if the row is
        // still a bill.
        grid_.SetText(kTradeAccount, row, stored.value_or(""), GridModel::Notify::No);
        if (!stored) Say(kBadTradingAccount);
    }
}

int PartyBills::BillRows() const {
    // The entry row is left out from the start, then blank rows are dropped from the end only.
    // With 5 rows of which 3 and 4 are blank the result is 2; a blank row above a filled one still
    // counts and is refused for its missing number. With no bills the result is 0.
    int last = grid_.MaxRows() - 1;
    while (last >= 1 && BlankRow(grid_, last)) --last;
    return last;
}

// Puts an empty row at the active one, or at row 1 when the active row lies outside the grid.
void PartyBills::AddRow() {
    const int row = grid_.ActiveRow() >= 1 && grid_.ActiveRow() <= grid_.MaxRows() ? grid_.ActiveRow() : 1;
    // The grid grows first, so that the insertion has a free row at the end to push the others
    // into. With 3 rows and row 2 active there are 4 afterwards, the new one being row 2.
    grid_.SetMaxRows(grid_.MaxRows() + 1);
    grid_.InsertRows(row, 1);
    // An inserted row is an opening bill like any other.
    LimitToOpening(row);
    // The last row must stay an empty entry row, so anything begun there is emptied in every
    // column.
    const int last = grid_.MaxRows();
    for (int col = 1; col <= grid_.MaxCols(); ++col) grid_.SetText(col, last, "", GridModel::Notify::No);
}

void PartyBills::DeleteRow() {
    const int row = grid_.ActiveRow();
    // The entry row is not deleted, so at least one row always remains to type in.
    if (row >= 1 && row < grid_.MaxRows()) {
        grid_.DeleteRows(row, 1);
        grid_.SetMaxRows(grid_.MaxRows() - 1);
    }
    // The cursor stays on the same row number, now holding the next row. After row 2 of 3 is
    // deleted, it stands on row 2, the entry row.
    if (row >= 1) grid_.SetActiveCell(billcol::kInvoiceNo, std::min(row, grid_.MaxRows()));
}

// Back to a lone entry row with the opening date limit. The zeros written here are the ones
// BlankRow takes for blank.
void PartyBills::Clear() {
    grid_.SetMaxRows(1);
    for (int col = 1; col <= 3; ++col) grid_.SetText(col, 1, "", GridModel::Notify::No);
    grid_.SetText(billcol::kAmount, 1, "0.00", GridModel::Notify::No);
    grid_.SetText(billcol::kPaid, 1, "0.00", GridModel::Notify::No);
    grid_.SetText(billcol::kCreditDays, 1, "0", GridModel::Notify::No);
    LimitToOpening(1);
}

// Answers nothing for a code that is not found or is of the wrong type for the kind. The search
// uses the trimmed code, while the result is the account's own spelling, which Changed puts into
// the cell.
std::optional<std::string> TradingAccountFor(const std::shared_ptr<daCommon>& company, int kind,
                                             std::string_view code) {
    const std::string trimmed(TrimBlanks(code));
    const int wanted = SupplierKind(kind) ? 5 : BuyerKind(kind) ? 6 : 0;
    boAccounts accounts;
    accounts.Initial(company);
    // The read narrows the list by the code; Item then asks for that very code, so having found
    // something is not yet enough.
    if (!accounts.ReadAll(trimmed) || accounts.Count() < 1) return std::nullopt;
    const auto account = accounts.Item(trimmed);
    if (!account) return std::nullopt;
    // A kind that is neither supplier nor buyer has no required type, and the text goes back with
    // its blanks.
    if (wanted == 0) return std::string(code);
    if (account->Subcategory()->AccountType != wanted) return std::nullopt;
    return account->Account;
}

// Returns the first problem found, or nothing when the form may be saved. It also rewrites the
// balance in the entries, so the caller's form data can change even on a refusal.
std::optional<PartyProblem> ValidateParty(PartyEntries& e, const PartyBills& bills) {
    using namespace billcol;
    bool known = false;
    for (const PartyKind& k : PartyKinds()) known = known || e.kindText == k.listText;
    if (!known) return PartyProblem{PartyField::Kind, 0, 0, "Please select valid Party type."};
    if (e.name.empty()) return PartyProblem{PartyField::Name, 0, 0, "Please enter Party Name."};
    const auto balance = PlainNumber(e.openingBalance);
    if (!balance) {
        e.openingBalance = "0.00";
        return PartyProblem{PartyField::Balance, 0, 0, "Please enter correct Balance."};
    }
    e.openingBalance = FormatNumber(*balance, "#0.00");
    // Hidden bills are not checked, and SaveParty does not write them either; both conditions must
    // stay alike, or unchecked bills would be stored.
    if (!e.billsShown) return std::nullopt;
    const GridModel& grid = bills.Grid();
    const int last = bills.BillRows();
    for (int r = 1; r <= last; ++r) {
        const std::string number = grid.Text(kInvoiceNo, r);
        if (number.empty()) {
            return PartyProblem{PartyField::Grid, kInvoiceNo, r, RowText("Please enter a valid invoice in Row ", r)};
        }
        // Looking only at later rows covers every pair once and names the later of two. If rows 1
        // and 3 both hold "A1", row 3 is reported, and that before row 1's own date and amount are
        // looked at.
        for (int s = r + 1; s <= last; ++s) {
            // Bill numbers are looked up without letter case, so the grid
            // compares them that way too.
            if (EqualsNoCase(grid.Text(kInvoiceNo, s), number)) {
                return PartyProblem{PartyField::Grid, kInvoiceNo, s, RowText("Duplicate invoiceNo in Row ", s)};
            }
        }
        if (!BillDate(grid.Text(kDate, r))) {
            return PartyProblem{PartyField::Grid, kDate, r, RowText("Please enter invoice date in Row # ", r)};
        }
        // An empty amount reads as 0 and is refused with it.
        if (CellNumber(grid, kAmount, r) == 0) {
            return PartyProblem{PartyField::Grid, kAmount, r,
                                RowText("Please enter invoice amount greater than zero in Row # ", r)};
        }
        // Only a blank code is refused here; whether the account exists was looked up by Changed
        // when the code was typed.
        if (TrimBlanks(grid.Text(kTradeAccount, r)).empty()) {
            return PartyProblem{PartyField::Grid, kTradeAccount, r,
                                RowText("Please insert valid account code in Row # ", r)};
        }
        // A bill paid in full is not open any more: 500.00 paid on 500.00 is refused, 499.99
        // passes, and so does a negative figure.
        if (CellNumber(grid, kPaid, r) >= CellNumber(grid, kAmount, r)) {
            return PartyProblem{
                PartyField::Grid, kPaid, r,
                RowText("Amount recieved can not be greater than or equal to invoice amount Row # ", r)};
        }
    }
    return std::nullopt;
}

bool SaveParty(const std::shared_ptr<daCommon>& company, PartyEntries& e, const PartyBills& bills, SavedParty& saved,
               std::optional<PartyProblem>& problem) {
    problem = ValidateParty(e, bills);
    if (problem) {
        Say(problem->message);
        return false;
    }
    // ValidateParty checked the kind's text, this checks its number; the two are separate fields
    // of the entries.
    const PartyKind* kind = KindOf(e.kind);
    if (!kind) {
        problem = PartyProblem{PartyField::Kind, 0, 0, "Please select valid Party type."};
        Say(problem->message);
        return false;
    }
    // Of all kinds, only the buyer must have a region; for the others a missing one is stored as
    // 0.
    if (e.kind == kBuyer && !e.region) {
        problem = PartyProblem{PartyField::Region, 0, 0, "Please select valid Region."};
        Say(problem->message);
        return false;
    }
    // Results are gathered here and handed over after the step has succeeded, so the caller's
    // saved party is untouched by a failed save.
    SavedParty made;
    const std::optional<std::int32_t> listedCity = e.city;
    // Returning false anywhere in this step gives up everything written in it. The city comes
    // first because both the customer and the party store its number.
    const bool written = SaveStep(company, [&] {
        // A city typed rather than picked was once dropped without a word.
        if (!e.city && !TrimBlanks(e.cityTyped).empty()) {
            e.city = CityNumber(company, e.cityTyped);
            if (!e.city) return false;
        }
        boParty party;
        party.Initial(company);
        FillParty(party, e);
        std::string accountCode;
        // The kind decides whether the box is shown, so a tick left hidden
        // by another kind makes no account; the tab in front decides nothing.
        if (e.addAccount && kind->accountBox && *kind->category) {
            boAccount account;
            account.Initial(company);
            account.Accounttitle = e.name;
            account.Openingbal = Val(e.openingBalance);
            // No Cr/Dr choice counts as debit.
            account.Obcrdr = e.credit.value_or(false);
            account.Category = kind->category;
            account.Subcategory()->Subcategory = kind->subCategory;
            account.Closingbal = 0;
            account.Cbcrdr = false;
            if (!account.Add()) return false;
            // The code is there to read only once the account has been added; the customer, the
            // bills and the party all refer to it.
            accountCode = account.Account;
            if (!WriteCustomer(company, accountCode, e)) return false;
            if (e.billsShown && bills.BillRows() > 0) {
                const std::vector<Bill> rows = BillsOf(bills);
                if (BuyerKind(e.kind)) {
                    if (!AddSalesBills(company, accountCode, rows, problem)) return false;
                } else if (SupplierKind(e.kind)) {
                    if (!AddPurchaseBills(company, accountCode, rows, problem)) return false;
                }
            }
        }
        // Stays empty when no account was made, and the party is then stored without one.
        party.accountcode()->Account = accountCode;
        if (!party.Add()) return false;
        made.partyCode = party.PartyCode;
        made.accountCode = accountCode;
        return true;
    }, "Error in Creating Account ");
    // The problem is set at this point only if a bill number was already held; after any other
    // failure it is empty, and the caller has no field to go to.
    if (!written) {
        e.city = listedCity;  // a city added in the step went with it
        return false;
    }
    made.supplierMade = SupplierKind(e.kind);
    made.godownMade = e.kind == kGodown;
    saved = made;
    return true;
}

bool CreateDefaultParties(const std::shared_ptr<daCommon>& company, bool supplier, bool godown) {
    // With nothing to make there is no transaction, and that counts as success.
    if (!supplier && !godown) return true;
    return SaveStep(company, [&] {
        boParty party;
        party.Initial(company);
        // Both records go through the one party object, so type, name and the blank fields are set
        // afresh before each Add.
        const auto defaults = [&](const char* type, const char* name) {
            party.PartyType = type;
            party.PartyName = name;
            party.EccNo = party.VATTIN = party.BrokerCommissionBasis = party.address3 = party.Delivery =
                party.PaymentTerms = party.CSTTIN = " ";
            party.AccountAdd = false;
        };
        if (supplier) {
            defaults("SP", "Default Supplier");
            party.SalesMan()->PartyCode = party.Transporter()->PartyCode = party.Bank()->PartyCode =
                party.Broker()->PartyCode = " ";
            if (!party.Add()) return false;
        }
        if (godown) {
            defaults("GD", "Main Godown");
            // A godown that cannot be added takes the default supplier back with it, since both
            // belong to one step.
            if (!party.Add()) return false;
        }
        return true;
    });
}

}  // namespace veltrano::wizard
