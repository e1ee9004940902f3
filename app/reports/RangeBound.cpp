/*
 * Prints a run of documents, chosen by date or number range and optionally by party, for reports
 * 290 to 294, and builds the lookups for document numbers and stationery.
 * RegisterRangeBoundReports ties each number to SetUp, which prepares the screen, and to RunStep,
 * which does the printing. RunStep settles the layout first, turns the criteria into a selection
 * formula, adds the subreports and hands the whole to RunRangeBound, which fills the bound control
 * or opens the viewer. The upper-cased document type, number prefix included, is the key that
 * picks layout, formula, invoice type and lookup, so its spelling must agree in all of them.
 */
#include "app/reports/RangeBound.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme_Stationery.h"
#include "app/core/ZRGBL.h"
#include "app/reports/LookupParts.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "platform/db/Recordset.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportEngine.h"

namespace veltrano {
namespace {

// ------------------------------------------------------------ document types

struct TypeCode {
    // Compared with the whole upper-cased entry of the type list, prefix and all, so a changed
    // list text needs the same change here.
    std::string_view upper;
    std::string_view code;
};

// Both invoices print on the invoice stationery; the commercial invoice
// still selects its own documents (type 42).
constexpr std::array kStationeryCodes{
    TypeCode{"0-QUOTATION", "60"},          TypeCode{"0-PURCHASE ORDER", "55"},
    TypeCode{"1-INVOICE", "43"},            TypeCode{"0-EXCISE INVOICE", "42"},
    TypeCode{"2-COMMERCIAL INVOICE", "43"}, TypeCode{"0-DELIVERY CHALLAN", "31"},
    TypeCode{"3-CASH MEMO", "41"},          TypeCode{"4-SALES ORDER", "65"},
    TypeCode{"5-FREE DESCRIPTION INVOICE", "46"}, TypeCode{"6-SERVICE INVOICE", "45"},
};

// The InvoiceType each invoice kind selects.
std::string_view InvoiceTypeOf(std::string_view upper) {
    // An empty result also means "not an invoice": FormsOf relies on that to decide whether
    // kInvoice applies, so a new invoice kind has to be added here to get a formula at all.
    if (upper == "1-INVOICE") return "43";
    if (upper == "2-COMMERCIAL INVOICE") return "42";
    if (upper == "3-CASH MEMO") return "41";
    if (upper == "5-FREE DESCRIPTION INVOICE") return "46";
    if (upper == "6-SERVICE INVOICE") return "45";
    return {};
}

// The match is exact and minds the case, so callers pass text that is already upper-cased.
bool IsIn(std::string_view text, std::initializer_list<std::string_view> set) {
    for (std::string_view s : set)
        if (text == s) return true;
    return false;
}

// ------------------------------------------------------------ formulas

// The four forms of one formula: party with dates, party with numbers,
// dates, numbers. Tokens: $p party, $f and $t the numbers (formula
// literals), $a and $b the dates (Date(y,m,d)), $k the invoice type
// (literal), $y the year code, $c the voucher direction. The report engine
// compares a stored date and time with a bare Date(y,m,d) by calendar day, so
// a document entered late on the To day is within "<= $b".
struct FormulaForms {
    std::string_view partyDates, partyNumbers, dates, numbers;
};

// A token is the dollar sign and one letter, so "$pAND" is the party literal with AND straight
// after it, and "$aand" the From date followed by "and".
constexpr FormulaForms kPurchaseOrder{
    "{PO.PartyCode} = $pAND {PO.PODate} >= $aand {PO.PODate} <= $b",
    "{PO.PartyCode} = $pAND {PO.PONo} >= $f and {PO.PONo} <= $t",
    "{PO.PODate} >= $aand {PO.PODate} <= $b",
    "{PO.PONo} >= $f and {PO.PONo} <= $t",
};

// The type '31' is written into all four forms, as other kinds of document share the Stock table;
// the number lookup for challans filters on the same type.
constexpr FormulaForms kDeliveryChallan{
    "{Stock.Consignee} = $p AND {Stock.DocDate} >= $a AND {Stock.DocDate} <= $b And {Stock.DocType}='31'",
    "{Stock.Consignee} = $p AND {Stock.DocNo} >= $f and {Stock.DocNo} <= $t AND {Stock.DocType}='31'",
    "{Stock.DocDate} >= $a AND {Stock.DocDate} <= $b And {Stock.DocType}='31'",
    "{Stock.DocNo} >= $f AND {Stock.DocNo} <= $t AND {Stock.DocType}='31'",
};

constexpr FormulaForms kExciseInvoice{
    "{RG23DPurchase.PartyCode} = $p AND {RG23DPurchase.InvoiceDate} >= $a AND  {RG23DPurchase.InvoiceDate} <= $b",
    "{RG23DPurchase.PartyCode} = $p AND {RG23DPurchase.ExInvNo} >= $f and {RG23DPurchase.ExInvNo} <= $t",
    "{RG23DPurchase.InvoiceDate} >= $a AND {RG23DPurchase.InvoiceDate} <= $b",
    "({RG23DPurchase.ExInvNo} >= $f AND {RG23DPurchase.ExInvNo} <= $t)",
};

constexpr FormulaForms kQuotation{
    "{QUOTATION.PartyCode} = $pAND {QUOTATION.QuotationDate} >= $aand {QUOTATION.QuotationDate} <= $b",
    "{QUOTATION.PartyCode} = $pAND {QUOTATION.QuotationNo} >= $f and {QUOTATION.QuotationNo} <= $t",
    "{QUOTATION.QuotationDate} >= $aand {QUOTATION.QuotationDate} <= $b",
    "{QUOTATION.QuotationNo} >= $f and {QUOTATION.QuotationNo} <= $t",
};

constexpr FormulaForms kSalesOrder{
    "{SO.PartyCode} = $pAND {SO.SODate} >= $aand {SO.SODate} <= $b",
    "{SO.PartyCode} = $pAND {SO.SONo} >= $f and {SO.SONo} <= $t",
    "{SO.SODate} >= $aand {SO.SODate} <= $b",
    "{SO.SONo} >= $f and {SO.SONo} <= $t",
};

// Every form pins both the type and the year, so the same number used by another invoice kind or
// in another year is not picked up. The lookup in Invoices keeps to the same two conditions.
constexpr FormulaForms kInvoice{
    "{InvoiceHeader.PartyCode} = $p AND {InvoiceHeader.InvoiceDate} >= $a AND {InvoiceHeader.InvoiceDate} <= $b"
    " AND {InvoiceHeader.InvoiceType}=$k AND {InvoiceHeader.Year}=$y ",
    "{InvoiceHeader.PartyCode} = $p AND {InvoiceHeader.InvoiceNo} >= $f and {InvoiceHeader.InvoiceNo} <= $t"
    " And {InvoiceHeader.InvoiceType}=$k AND {InvoiceHeader.Year}=$y",
    "{InvoiceHeader.InvoiceDate} >= $a And {InvoiceHeader.InvoiceDate} <= $b And {InvoiceHeader.InvoiceType}=$k"
    " AND {InvoiceHeader.Year}=$y ",
    "{InvoiceHeader.InvoiceNo} >= $f AND {InvoiceHeader.InvoiceNo} <= $t And {InvoiceHeader.InvoiceType}=$k"
    " AND {InvoiceHeader.Year}=$y",
};

// Receipts and payments share CashHeader and are told apart by CrDr alone. Its value $c goes in
// bare, without quotes, because RangeFormula supplies a number or a Boolean word there.
constexpr FormulaForms kCashBank{
    "{CashHeader.accountcode}=$p AND ({CashHeader.VoucherDate}>=$a AND {CashHeader.VoucherDate}<=$b)"
    " AND {CashHeader.CrDr} = $c AND {CashHeader.Year} = $y",
    "{CashHeader.accountcode}=$p AND ({CashHeader.VoucherNo} >= $f AND {CashHeader.VoucherNo} <= $t)"
    " AND {CashHeader.CrDr} = $c AND {CashHeader.Year}= $y",
    "({CashHeader.VoucherDate}>=$a AND {CashHeader.VoucherDate}<=$b) AND {CashHeader.CrDr} = $c"
    " AND {CashHeader.Year}= $y",
    "({CashHeader.VoucherNo} >= $f AND {CashHeader.VoucherNo} <= $t) AND {CashHeader.CrDr} = $c"
    " AND {CashHeader.Year}= $y",
};

// The two party forms narrow the journal lines to the account. RunStep takes the party out before
// a journal run by date or number, so such a run uses the last two forms together with the keys
// from JournalsOnAccount.
constexpr FormulaForms kJournal{
    "{JournalDetail.accountno}=$p AND {JournalHeader.VoucherDate}>=$a AND {JournalHeader.VoucherDate}<=$b",
    "{JournalDetail.accountno}=$p AND {JournalHeader.VoucherNo} >= $f AND {JournalHeader.VoucherNo} <= $t ",
    "{JournalHeader.VoucherDate}>=$a AND {JournalHeader.VoucherDate}<=$b",
    "{JournalHeader.VoucherNo} >= $f AND {JournalHeader.VoucherNo} <= $t ",
};

// Each member holds finished formula text, already quoted or written as a date where it needs to
// be: Fill copies it in as it stands.
struct FormulaValues {
    std::string party, from, to, fromDate, toDate, type, year, direction;
};

// Replaces the tokens in one pass from left to right. Inserted values are not scanned again, so a
// party code that happens to contain "$f" stays as typed.
std::string Fill(std::string_view form, const FormulaValues& v) {
    std::string out;
    for (size_t i = 0; i < form.size(); ++i) {
        // A dollar sign at the very end has no letter after it and is copied as plain text; the
        // length test also keeps the next read within the form.
        if (form[i] != '$' || i + 1 == form.size()) {
            out += form[i];
            continue;
        }
        switch (form[++i]) {
            case 'p': out += v.party; break;
            case 'f': out += v.from; break;
            case 't': out += v.to; break;
            case 'a': out += v.fromDate; break;
            case 'b': out += v.toDate; break;
            case 'k': out += v.type; break;
            case 'y': out += v.year; break;
            case 'c': out += v.direction; break;
            // An unknown letter is put back with its dollar sign, so a mistyped token stays
            // visible in the finished formula.
            default: out += '$'; out += form[i]; break;
        }
    }
    return out;
}

// Picks one of the four forms: dates or numbers by the option chosen, with or without the party by
// whether a code was given. The values arrive by copy with type, year and direction filled in; the
// rest is added here.
std::string Build(const FormulaForms& forms, const RangeCriteria& c, FormulaValues v, bool withParty) {
    const bool party = withParty && !c.party.empty();
    // With neither option chosen the formula is empty, so a caller that joins it to another
    // condition must check the options first, as RunStep does for journals.
    if (!c.byDate && !c.byNumber) return "";
    v.party = FormulaString(c.party);
    v.from = FormulaString(c.fromNo);
    v.to = FormulaString(c.toNo);
    // The dates are rebuilt from year, month and day, so a time of day held in the criteria cannot
    // reach the formula.
    v.fromDate = FormulaDatePlain(SqlDate::Ymd(c.fromDate.Year(), c.fromDate.Month(), c.fromDate.Day()));
    v.toDate = FormulaDatePlain(SqlDate::Ymd(c.toDate.Year(), c.toDate.Month(), c.toDate.Day()));
    if (c.byDate) return Fill(party ? forms.partyDates : forms.dates, v);
    return Fill(party ? forms.partyNumbers : forms.numbers, v);
}

// Returns the forms only for a type that belongs to the report number; every other pair gives
// null, which RangeFormula turns into an empty formula. The number matters because several reports
// have a type of their own that begins with "0-".
const FormulaForms* FormsOf(int reportNo, std::string_view upper) {
    if (reportNo == 290) {
        if (upper == "0-QUOTATION") return &kQuotation;
        if (upper == "4-SALES ORDER") return &kSalesOrder;
        if (!InvoiceTypeOf(upper).empty()) return &kInvoice;
    } else if (reportNo == 291 && upper == "0-PURCHASE ORDER") {
        return &kPurchaseOrder;
    } else if (reportNo == 292 && upper == "0-DELIVERY CHALLAN") {
        return &kDeliveryChallan;
    } else if (reportNo == 293 && upper == "0-EXCISE INVOICE") {
        return &kExciseInvoice;
    } else if (reportNo == 294) {
        if (upper == "4-JOURNAL") return &kJournal;
        if (IsIn(upper, {"0-RECEIPT VOUCHER", "1-RECEIPT ACKNOWLEDGMENT", "2-PAYMENT VOUCHER",
                         "3-PAYMENT ACKNOWLEDGMENT"}))
            return &kCashBank;
    }
    return nullptr;
}

// A journal run for one account prints each journal with a line on it
// whole: the journals are chosen by their keys, and the lines are not
// narrowed to the account (that printed only one side of a voucher).
std::string JournalsOnAccount(const ZRGBL& g, const std::string& account) {
    // A journal may have several lines on the account; DISTINCT gives each voucher once, so its
    // key is not repeated in the formula. Number and year together identify the journal.
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT DISTINCT "VoucherNo", "Year" FROM "JournalDetail" WHERE "accountNo" = ? ORDER BY "Year", "VoucherNo")",
        {Value(account)}, RecordsetType::Snapshot);
    std::string keys;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!keys.empty()) keys += " or ";
        keys += "({JournalHeader.VoucherNo} = " + FormulaString(rs["VoucherNo"].TextOr("")) +
                " and {JournalHeader.Year} = " + std::to_string(rs["Year"].AsInt()) + ")";
    }
    // The outer brackets keep the "or" list together when RunStep appends " AND " and the range:
    // without them the range would bind to the last journal only. An account without journals
    // yields "False", which selects nothing instead of everything.
    return keys.empty() ? "False" : "(" + keys + ")";
}

// ------------------------------------------------------------ lookups

using namespace lookup_parts;

// Drops the time of day, so the bounds in WithinYear fall on the start of a day.
Value Day(const Date& d) { return Value(SqlDate::Ymd(d.Year(), d.Month(), d.Day())); }

// The whole financial year by day: a document saved at any hour of the
// last day is in it.
void WithinYear(LookupRequest& r, const std::string& table, const std::string& field, const ZRGBL& g) {
    r.where.push_back(Is(table, field, Day(g.gFYFrom), LookupOp::Ge));
    // The upper bound is the day after the year's end, itself excluded. For a year ending 31 March
    // 2024 the test is "before 1 April 2024", so a document saved on 31 March at 18:30 still
    // counts.
    r.where.push_back(Is(table, field, Day(g.gFYTo.DateOnly().AddDays(1)), LookupOp::Lt));
}

// Serves quotations, purchase orders and sales orders, which differ only in the names of table,
// number and date. Sorting and any limit to the year are left to the caller, who must add them
// afterwards, since the returned request replaces the whole query.
LookupRequest Orders(const std::string& table, const std::string& no, const std::string& date) {
    LookupRequest r;
    r.table = table;
    r.joins = {Join("PartyMaster", "PartyCode", table, "PartyCode")};
    r.columns = {Col(table, no), Col(table, date), Col("PartyMaster", "PartyName")};
    // Rows without a number are left out: there would be nothing to put into the range boxes.
    r.where = {Is(table, no, Value(), LookupOp::IsNotNull)};
    r.distinct = true;
    return r;
}

// The caller names the table of the lines, as goods invoices and service or free description
// invoices keep theirs in different ones.
LookupRequest Invoices(const std::string& lines, std::string_view type, int yearCode) {
    LookupRequest r;
    r.table = "InvoiceHeader";
    LookupJoin detail = Join(lines, "Year", "InvoiceHeader", "Year");
    // The lines are matched on year and number together; on the year alone, each invoice would be
    // paired with the lines of all the others of that year.
    detail.alsoOn = {{"InvoiceNo", "InvoiceNo"}};
    r.joins = {detail, Join("AccountMaster", "Accountcode", "InvoiceHeader", "PartyCode")};
    r.columns = {Col("InvoiceHeader", "InvoiceNo"), Col("InvoiceHeader", "InvoiceDate"),
                 Col("AccountMaster", "Accounttitle", "AccountTitle")};
    r.where = {Is("InvoiceHeader", "Year", yearCode), Is("InvoiceHeader", "InvoiceType", std::string(type))};
    // The join to the lines yields a row for each line, so an invoice with three lines would be
    // listed three times without this.
    r.distinct = true;
    r.sortBy = {{"InvoiceHeader", "InvoiceNo"}};
    return r;
}

LookupRequest StockDocuments(const char* docType, const ZRGBL& g, bool outwardOnly) {
    LookupRequest r;
    r.table = "Stock";
    // PartyMaster is joined under the name ConsigneeMaster, and the column list below has to use
    // that name, not the table's own.
    r.joins = {Join("PartyMaster", "PartyCode", "Stock", "Consignee", "ConsigneeMaster")};
    if (outwardOnly) r.joins.push_back(Join("StockOutward", "StockID", "Stock", "StockID"));
    r.columns = {Col("Stock", "DocNo"), Col("Stock", "DocDate"), Col("ConsigneeMaster", "PartyName", "Consignee Name")};
    r.where = {Is("Stock", "DocType", docType)};
    // Appends to the conditions, so it has to follow the assignment above, which would otherwise
    // wipe the year limits out.
    WithinYear(r, "Stock", "DocDate", g);
    r.distinct = true;
    r.sortBy = {{"Stock", "DocNo"}};
    return r;
}

LookupRequest Vouchers(bool payments, int yearCode) {
    LookupRequest r;
    r.table = "CashHeader";
    r.joins = {Join("AccountMaster", "Accountcode", "CashHeader", "AccountCode")};
    r.columns = {Col("CashHeader", "VoucherNo"), Col("CashHeader", "VoucherDate"),
                 Col("AccountMaster", "Accounttitle", "AccountTitle")};
    // The flag goes straight into the CrDr test: true lists the payments, false the receipts,
    // matching the direction RangeFormula writes for the same types.
    r.where = {Is("CashHeader", "CrDr", payments), Is("CashHeader", "Year", yearCode)};
    r.distinct = true;
    r.sortBy = {{"CashHeader", "VoucherDate"}, {"CashHeader", "VoucherNo"}};
    return r;
}

LookupRequest Journals(int yearCode) {
    LookupRequest r;
    r.table = "JournalHeader";
    // Year and voucher number are both needed to tie lines to their journal, as in Invoices. The
    // joins add no column, and DISTINCT brings the rows back to one per journal.
    LookupJoin lines = Join("JournalDetail", "Year", "JournalHeader", "Year");
    lines.alsoOn = {{"VoucherNo", "VoucherNo"}};
    r.joins = {lines, Join("AccountMaster", "Accountcode", "JournalDetail", "accountNo")};
    r.columns = {Col("JournalHeader", "VoucherNo"), Col("JournalHeader", "VoucherDate")};
    r.where = {Is("JournalHeader", "Year", yearCode)};
    r.distinct = true;
    r.sortBy = {{"JournalHeader", "VoucherNo"}};
    return r;
}

// ------------------------------------------------------------ the run

void ShowRunError(long number, const std::string& description) {
    // These two numbers end the run without a message; every other error is shown.
    if (number == 20 || number == 20000) return;
    // A number that is not negative gets a leading blank where the minus sign would stand: 5 gives
    // " 5 - text", -5 gives "-5 - text".
    const std::string shown = (number < 0 ? "" : " ") + std::to_string(number) + " - " + description;
    ShowMessage(shown, Icon::Information);
}

// Hands the company's details to the report in one of two ways: the control takes them by slot
// number as "name=value", the report object by field name. Only the callable that fits the flag is
// called, so the other may do nothing.
template <typename SetSlot, typename SetField>
void PassHeader(HeaderSet set, const CompanyHeader& h, bool control, SetSlot slot, SetField field) {
    struct Entry {
        const char* name;
        const std::string* value;
    };
    // The order of entries matters for the control, since the position is the slot: in the
    // stationery set "For" is slot 0 and "Telephone" slot 6. The pointers refer to the header
    // passed in and are used only during this call.
    std::vector<Entry> entries;
    switch (set) {
        case HeaderSet::Stationery:
            entries = {{"For", &h.companyName},         {"MSTRCNo", &h.salesTaxReg},   {"CSTRCNo", &h.cSalesTaxReg},
                       {"MSTAuthNo", &h.salesTaxAuthNo}, {"CompanyName", &h.companyName}, {"Address", &h.companyAddress},
                       {"Telephone", &h.telFax}};
            break;
        case HeaderSet::Voucher: entries = {{"CompanyName", &h.companyName}, {"Address", &h.companyAddress}}; break;
        case HeaderSet::Acknowledgment: entries = {{"Header", &h.companyName}}; break;
        case HeaderSet::None: break;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = entries[i].name;
        // The control's "For" carries the word itself; the designer's field adds it.
        const std::string value = control && name == "For" ? "For " + *entries[i].value : *entries[i].value;
        if (control) slot(static_cast<int>(i), name + "=" + FormulaString(value));
        else field(name, FormulaString(value));
    }
}

// ------------------------------------------------------------ set-up and run steps

void SetUp(ReportCriteria& c, int reportNo) {
    c.lblwidth.text = "80 Columns";
    c.panDocument.visible = c.panaccount.visible = c.fraSelDtNo.visible = true;
    // The vouchers of 294 have fixed layouts, so the stationery box and its button are shown for
    // the other four reports only.
    const bool stationery = reportNo != 294;
    c.lblsttype.visible = c.txtStType.visible = c.cmdStationery.visible = stationery;
    // The list is emptied before it is filled, so entries of an earlier set-up do not stay in it;
    // the first type is then the one chosen.
    c.cmbDocType.list.Clear();
    for (std::string_view t : RangeBoundDocTypes(reportNo)) c.cmbDocType.list.entries.push_back({std::string(t), 0});
    c.Choose(c.cmbDocType, 0);
    c.mProgramCode = ReportKeyOf(reportNo);
}

// The layout of a run: the stationery box for 290 to 293, fixed for 294.
bool LayoutOf(const ReportCriteria& c, std::string_view upper, RangeRun& run) {
    if (c.mReportNo != 294) {
        run.file = c.txtStType.text;
        // The count arrives as text (the stationery table's row, or typed):
        // one out of range is the overflow error, never a wrapped count.
        run.tableCount = ToInt32(std::trunc(Val(c.txtDBFileNumber.text)));
        // An empty stationery box ends the run quietly, before the check that would report an
        // unknown layout.
        if (run.file.empty()) return false;
        // The box takes typing, and a layout file runs the SQL written in it.
        if (!DocNoScheme::IsStationeryLayout(c.Context(), StationeryCodeOf(upper), run.file))
            throw Error(kErrReportRun, "Report", UnknownReportFileMessage(run.file));
        return true;
    }
    // For 294 the file, its table count and its header set belong together; when a layout gets
    // another table, the count beside it has to change too. The two sides, receipt and payment,
    // share a layout, and the selection formula tells them apart.
    if (IsIn(upper, {"0-RECEIPT VOUCHER", "2-PAYMENT VOUCHER"})) {
        run.file = "CashBankVoucher.rpt";
        run.tableCount = 4;
        run.header = HeaderSet::Voucher;
    } else if (IsIn(upper, {"1-RECEIPT ACKNOWLEDGMENT", "3-PAYMENT ACKNOWLEDGMENT"})) {
        run.file = "BankRcp.rpt";
        run.tableCount = 7;
        run.header = HeaderSet::Acknowledgment;
    } else if (upper == "4-JOURNAL") {
        run.file = "JournalVoucher.rpt";
        run.tableCount = 3;
        run.header = HeaderSet::Voucher;
    } else {
        return false;
    }
    return true;
}

bool RunStep(ReportCriteria& c) {
    try {
        const ZRGBL& g = c.Context();
        // Read before anything else, because the run needs both the header texts and the flag for
        // the new excise format; a company without a parameter row stops here with an error.
        const CompanyHeader header = GetParameters(g);
        const int r = c.mReportNo;
        const std::string upper = ToUpperAscii(c.cmbDocType.Text());
        RangeRun run;
        if (!LayoutOf(c, upper, run)) return false;
        const RangeCriteria criteria = RangeCriteriaOf(c);
        // The range is required as well as the account: without a date or number option
        // RangeFormula returns an empty text, and the joined formula would end in a bare " AND ".
        if (r == 294 && upper == "4-JOURNAL" && !criteria.party.empty() && (criteria.byDate || criteria.byNumber)) {
            // The party is cleared in a copy, so RangeFormula takes the form without an account
            // and the lines of the chosen journals stay complete.
            RangeCriteria rest = criteria;
            rest.party.clear();
            run.formula = JournalsOnAccount(g, criteria.party) + " AND " +
                          RangeFormula(r, upper, rest, g.IsServerKind(), g.gYearCode);
        } else {
            run.formula = RangeFormula(r, upper, criteria, g.IsServerKind(), g.gYearCode);
        }
        // The subreports go with the layouts of these types. Invoices and challans open none here.
        if (r == 290 && upper == "0-QUOTATION") run.subreports = {"QuotationTC"};
        if (r == 290 && upper == "4-SALES ORDER") run.subreports = {"SOTC"};
        if (r == 291) run.subreports = {"POTC"};
        if (r == 293) {
            run.subreports = {"SupplierDetails", "MfgrDetails", "Declaration"};
            // The fourth subreport is opened only when the company's parameters turn the new
            // format on.
            if (header.ecUseNewFormat) run.subreports.push_back("MfgrDocDtls");
            run.header = HeaderSet::None;
        }
        return RunRangeBound(c, run, header);
    } catch (const Error& e) {
        ShowRunError(e.Number(), e.Description());
    }
    return false;
}

}  // namespace

// ------------------------------------------------------------ public

std::vector<std::string_view> RangeBoundDocTypes(int reportNo) {
    // The order here is the order on screen, and SetUp chooses the first entry. Upper-cased, these
    // texts are the keys used throughout, so a changed entry has to be changed in every
    // comparison. An unknown report number gives an empty list.
    switch (reportNo) {
        case 290:
            return {"0-Quotation", "1-Invoice", "2-Commercial Invoice", "3-Cash Memo", "4-Sales Order",
                    "5-Free Description Invoice", "6-Service Invoice"};
        case 291: return {"0-Purchase Order"};
        case 292: return {"0-Delivery Challan"};
        case 293: return {"0-Excise Invoice"};
        case 294:
            return {"0-Receipt Voucher", "1-Receipt Acknowledgment", "2-Payment Voucher", "3-Payment Acknowledgment",
                    "4-Journal"};
        default: return {};
    }
}

// Gives an empty code for a type without stationery, such as the vouchers and the journal of 294.
std::string_view StationeryCodeOf(std::string_view upperType) {
    for (const TypeCode& t : kStationeryCodes)
        if (t.upper == upperType) return t.code;
    return {};
}

CompanyHeader GetParameters(const ZRGBL& g) {
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT "SalesTaxReg", "CSalesTaxreg", "SalesTaxAuthNo", "name", "address1", "address2", "telephone", "Fax",
                  "ECUseNewFormat" FROM "Par")",
        {}, RecordsetType::Snapshot);
    // Checked before the first field is read, as there is no row to read from when the table is
    // empty.
    if (rs.Eof()) throw Error(kErrNoCurrentRow, "Report", "No current record.");
    CompanyHeader h;
    h.salesTaxReg = rs["SalesTaxReg"].TextOr("");
    h.cSalesTaxReg = rs["CSalesTaxreg"].TextOr("");
    h.salesTaxAuthNo = rs["SalesTaxAuthNo"].TextOr("");
    h.companyName = rs["name"].TextOr("");
    h.companyAddress = rs["address1"].TextOr("") + " " + rs["address2"].TextOr("");
    // The labels stay even when a number is missing: without telephone and fax the text is "Tel:
    // Fax: ".
    h.telFax = "Tel: " + rs["telephone"].TextOr("") + " Fax: " + rs["Fax"].TextOr("");
    h.ecUseNewFormat = rs["ECUseNewFormat"].AsBool();
    return h;
}

RangeCriteria RangeCriteriaOf(const ReportCriteria& c) {
    RangeCriteria r;
    r.party = c.txtaccount.text;
    r.byDate = c.optDate[6];
    // Dates win when both options are set, so at most one of the two flags is ever true.
    r.byNumber = !r.byDate && c.optNo;
    // An empty date box becomes a default Date, so the formula is built with that date and the
    // condition is not dropped.
    r.fromDate = c.txtVoucherFromDate.value.value_or(Date());
    r.toDate = c.txtVoucherToDate.value.value_or(Date());
    r.fromNo = c.txtfromInvNo.text;
    r.toNo = c.txttoInvNo.text;
    return r;
}

std::string RangeFormula(int reportNo, std::string_view upperType, const RangeCriteria& criteria, bool serverKind,
                         int yearCode) {
    // The forms decide whether there is a formula at all: a type that does not belong to the
    // report ends here with an empty text.
    const FormulaForms* forms = FormsOf(reportNo, upperType);
    if (!forms) return "";
    FormulaValues v;
    // For a type that is no invoice this is the literal of an empty text, which does no harm
    // because only kInvoice uses $k.
    v.type = FormulaString(InvoiceTypeOf(upperType));
    v.year = std::to_string(yearCode);
    const bool payments = IsIn(upperType, {"2-PAYMENT VOUCHER", "3-PAYMENT ACKNOWLEDGMENT"});
    // The two kinds of database give CrDr to the formula differently: a payment is -1 on a server
    // and True otherwise, a receipt 0 or false.
    v.direction = serverKind ? (payments ? "-1" : "0") : (payments ? "True" : "false");
    return Build(*forms, criteria, v, true);
}

// Returns true only when the control has been filled. The other way shows the report in the viewer
// itself and returns false, as does an error, which is reported here and not passed on to RunStep.
bool RunRangeBound(ReportCriteria& c, const RangeRun& run, const CompanyHeader& header) {
    try {
        if (c.UsesControl()) {
            ReportRequest& control = c.rptGeneral;
            // The control belongs to the criteria and is used again by later runs, so it is reset
            // before anything is set on it; the other branch works on a request opened for this
            // run.
            control.Reset();
            control.SetReportFileName(run.file);
            c.BindControl(run.tableCount);
            for (const std::string& sub : run.subreports) control.OpenSubreport(sub);
            control.SetSelectionFormula(run.formula);
            PassHeader(
                run.header, header, true, [&](int slot, std::string text) { control.SetFormula(slot, std::move(text)); },
                [](const std::string&, std::string) {});
            return true;
        }
        ReportRequest object = c.OpenReportObject(run.file, run.tableCount);
        for (const std::string& sub : run.subreports) object.OpenSubreport(sub);
        object.SetRecordSelectionFormula(run.formula);
        PassHeader(
            run.header, header, false, [](int, std::string) {},
            [&](const std::string& name, std::string text) { object.SetFormulaField(name, std::move(text)); });
        c.ShowInViewer(object);
    } catch (const Error& e) {
        ShowRunError(e.Number(), e.Description());
    }
    return false;
}

std::optional<CodeLookup> DocNumberLookupOf(std::string_view upper, const ZRGBL& g) {
    CodeLookup out;
    // Both references point into the result, so filling them fills what is returned.
    LookupRequest& r = out.request.query;
    std::vector<ExtFilterKind>& kinds = out.request.filterKinds;
    // One filter kind for each listed column, in the same order: number, date and name. A lookup
    // with other columns has to adjust this list as well.
    kinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text};
    if (upper == "0-QUOTATION") {
        r = Orders("Quotation", "QuotationNo", "QuotationDate");
        r.sortBy = {{"Quotation", "QuotationNo"}};
    } else if (upper == "0-PURCHASE ORDER" || upper == "4-SALES ORDER") {
        const bool po = upper == "0-PURCHASE ORDER";
        const std::string table = po ? "PO" : "SO", date = po ? "PODate" : "SODate";
        r = Orders(table, po ? "PONo" : "SONo", date);
        // Orders are limited to the financial year by date, while the quotations above are listed
        // from all years.
        WithinYear(r, table, date, g);
        r.sortBy = {{table, date}};
    } else if (IsIn(upper, {"1-INVOICE", "2-COMMERCIAL INVOICE", "3-CASH MEMO"})) {
        r = Invoices("InvoiceDetail", InvoiceTypeOf(upper), g.gYearCode);
    } else if (IsIn(upper, {"5-FREE DESCRIPTION INVOICE", "6-SERVICE INVOICE"})) {
        // These two kinds keep their lines in InvoiceServices; joined to InvoiceDetail, the query
        // would look for them in the wrong table.
        r = Invoices("InvoiceServices", InvoiceTypeOf(upper), g.gYearCode);
    } else if (upper == "0-DELIVERY CHALLAN") {
        r = StockDocuments("31", g, true);
    } else if (upper == "0-EXCISE INVOICE") {
        // Its left joins to the stock lines and invoices select nothing: every
        // excise invoice is listed, with or without lines.
        r = StockDocuments("32", g, false);
    } else if (IsIn(upper, {"0-RECEIPT VOUCHER", "1-RECEIPT ACKNOWLEDGMENT"})) {
        r = Vouchers(false, g.gYearCode);
    } else if (IsIn(upper, {"2-PAYMENT VOUCHER", "3-PAYMENT ACKNOWLEDGMENT"})) {
        r = Vouchers(true, g.gYearCode);
    } else if (upper == "4-JOURNAL") {
        r = Journals(g.gYearCode);
        // Journals lists only number and date, so the kind for the third column is taken off to
        // keep the two lists in step.
        kinds.pop_back();
    } else {
        // No value tells the caller that the type has no number lookup, which is different from a
        // lookup that finds no rows.
        return std::nullopt;
    }
    out.findIndex = 0;
    return out;
}

CodeLookup StationeryLookupOf(std::string_view code) {
    CodeLookup out;
    LookupRequest& r = out.request.query;
    r.table = "DocHdr";
    r.joins = {Join("DocDtl", "DocID", "DocHdr", "DocID")};
    r.columns = {Col("DocHdr", "DocName"), Col("DocDtl", "PaperType"), Col("DocDtl", "FileName"),
                 Col("DocDtl", "DBFileNumber")};
    r.where = {Is("DocHdr", "DocType", std::string(code)), Is("DocHdr", "Status", "A")};
    r.sortBy = {{"DocDtl", "Priority"}};
    // Four kinds for the four columns above; the last, the table count, is filtered as a number.
    out.request.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Number};
    out.findIndex = 0;
    return out;
}

void RegisterRangeBoundReports(ReportSteps& steps) {
    struct Entry {
        int reportNo;
        const char* caption;
    };
    static constexpr Entry kReports[]{
        {290, "Range Bound Document(Sales) - Report"},
        {291, "Range Bound Document(Purchase) - Report"},
        {292, "Range Bound Document(Inventory) - Report"},
        {293, "Range Bound Document(Excise) - Report"},
        {294, "Range Bound Document(Financial Accounting) - Report"},
    };
    for (const Entry& e : kReports) {
        const int r = e.reportNo;
        // The number is captured by value for SetUp. RunStep needs none, as it reads the report
        // number from the criteria, so one function serves all five reports.
        steps.Register(r, {e.caption, [r](ReportCriteria& c) { SetUp(c, r); }, RunStep});
    }
}

}  // namespace veltrano
