/*
 * Decides which kind of code a report's party, item or document box takes, and builds the queries
 * for it. CodeChoiceOf maps the report number and the lists on the screen to a kind; CodeLookupOf
 * turns that kind into the list offered, and CodeCheckOf into the query that looks for a typed
 * code. Both draw on the same small builders, then add or replace conditions, columns and sort
 * order. Nothing here runs a query. A new kind needs a branch in both query functions as well as a
 * report that chooses it.
 */
#include "app/reports/CriteriaLookup.h"

#include <initializer_list>
#include <vector>

#include "app/reports/LookupParts.h"
#include "app/reports/ReportCriteria.h"
#include "app/shell/PartySide.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"

namespace veltrano {
namespace {

using K = CodeKind;

using namespace lookup_parts;

// --- A: ledger accounts of a category type, not closed ---
struct AccountType {
    // The category may have any one of these types.
    std::vector<Value> types;
    std::optional<int> categorySide;  // CategoryMaster.Crdr: -1 credit (true), 0 debit (false)
};

// A1 to A6 have cases of their own, so among the kinds IsA admits the default serves A7. A3 and A4
// share type 3 and differ only by the side of the category.
AccountType AccountTypeOf(K kind) {
    switch (kind) {
        case K::A1: return {{0, 4}, {}};
        case K::A2: return {{0}, {}};
        case K::A3: return {{3}, -1};
        case K::A4: return {{3}, 0};
        case K::A5: return {{1}, 0};
        case K::A6: return {{6}, {}};
        default: return {{5}, {}};
    }
}

// Closed accounts are left out here, and since CodeCheckOf starts from the same request, typing
// the code of a closed account finds nothing either. Callers must append to the conditions;
// assigning a new list would lose the type and the closed test.
LookupRequest CategoryAccounts(K kind) {
    LookupRequest r;
    r.table = "AccountMaster";
    LookupJoin j = Join("CategoryMaster", "Categorycode", "AccountMaster", "Categorycode");
    // A category is identified by both codes. Joined on the first alone, an account would appear
    // once for each subcategory, and this request has no distinct to fold the copies.
    j.alsoOn = {{"Subcategorycode", "Subcategorycode"}};
    r.joins = {j};
    r.columns = {Col("AccountMaster", "Accountcode", "AccountCode"), Col("AccountMaster", "Accounttitle", "AccountTitle")};
    const AccountType t = AccountTypeOf(kind);
    r.where.push_back(OneOf("CategoryMaster", "Accounttype", t.types));
    // Tests whether a side is given, not its value: 0 is a real side (debit) and must still
    // filter.
    if (t.categorySide) r.where.push_back(Is("CategoryMaster", "Crdr", *t.categorySide));
    r.where.push_back(Is("AccountMaster", "Closed", false));
    r.sortBy = {{"AccountMaster", "Accountcode"}};
    return r;
}

// Accounts that head a document of `table` (joined on `field`).
LookupRequest AccountsOn(const std::string& table, const std::string& field) {
    LookupRequest r;
    r.table = "AccountMaster";
    r.joins = {Join(table, field, "AccountMaster", "Accountcode")};
    r.columns = {Col("AccountMaster", "Accountcode", "AccountCode"), Col("AccountMaster", "Accounttitle", "AccountTitle")};
    // The join yields one row for each document, so without distinct a party with twenty invoices
    // would be listed twenty times. No condition is set here, which is why callers may assign the
    // whole list.
    r.distinct = true;
    r.sortBy = {{"AccountMaster", "Accountcode"}};
    return r;
}

// The accounts of a tax register's rows: each side's view holds its own
// returns from the other side's table (a sales return among the purchase
// bills, a purchase return among the invoices), so a party is offered by
// the register it is listed in, not by the table its document sits in.
LookupRequest RegisterParties(K kind) {
    const std::string view = kind == K::B7 ? "SalesTaxSummary" : "PurchaseTaxSummary";
    LookupRequest r;
    r.table = view;
    r.joins = {Join("AccountMaster", "Accountcode", view, "PartyCode")};
    r.columns = {Col("AccountMaster", "Accountcode", "AccountCode"), Col("AccountMaster", "Accounttitle", "AccountTitle")};
    r.distinct = true;
    r.sortBy = {{"AccountMaster", "Accountcode"}};
    return r;
}

// Code and title both come from the view, so no join to the account table is needed. The view has
// a row for each open item, and distinct reduces them to one line per party.
LookupRequest BillView(const std::string& view) {
    LookupRequest r;
    r.table = view;
    r.columns = {Col(view, "AccountCode"), Col(view, "AccountTitle")};
    r.distinct = true;
    r.sortBy = {{view, "AccountCode"}};
    return r;
}

// Parties of a type named on a document column.
LookupRequest PartiesOn(const std::string& table, const std::string& field, const char* partyType) {
    LookupRequest r;
    r.table = "PartyMaster";
    r.joins = {Join(table, field, "PartyMaster", "PartyCode")};
    r.columns = {Col("PartyMaster", "PartyCode"), Col("PartyMaster", "PartyName")};
    // The type condition is already in place when the request is returned, so CodeCheckOf appends
    // the typed code to it instead of assigning.
    r.where = {Is("PartyMaster", "PartyType", partyType)};
    r.distinct = true;
    r.sortBy = {{"PartyMaster", "PartyCode"}};
    return r;
}

// Reads the party table alone: a party is offered whether or not a document names it, and without
// a join there are no repeats to remove.
LookupRequest Parties(std::vector<Value> types) {
    LookupRequest r;
    r.table = "PartyMaster";
    r.columns = {Col("PartyMaster", "PartyCode"), Col("PartyMaster", "PartyName")};
    r.where = {OneOf("PartyMaster", "PartyType", std::move(types))};
    r.sortBy = {{"PartyMaster", "PartyCode"}};
    return r;
}

// H1 has no case and takes the default, so the list for quotations and sales orders offers type
// "BY" only.
std::vector<Value> PartyTypesOf(K kind) {
    switch (kind) {
        case K::D1: return {"GD"};
        case K::D2: return {"BR"};
        case K::D3: return {"MF", "SP", "IM"};
        case K::D4: return {"BY"};
        case K::D5: return {"BY", "CE"};
        // The suppliers of report 202: the consignor ("CR") stands where the
        // list once named "CN", which no party carries.
        case K::D6: return {"MF", "IM", "CR", "SP"};
        case K::D7: return {"MF", "SP", "IM", "CR"};
        case K::H3: return {"MF", "SP"};
        default: return {"BY"};
    }
}

// Goes in step with QuotationPartyType: the same index picks the column of the quotation and the
// party type expected in it. Index 2, for example, pairs BrokerCode with "BR". A change in one
// needs the same change in the other.
const char* QuotationColumn(int index) {
    switch (index) {
        case 1: return "SalesManCode";
        case 2: return "BrokerCode";
        case 3: return "CommAgentCode";
        default: return "PartyCode";
    }
}

const char* QuotationPartyType(int index) {
    switch (index) {
        case 1: return "SM";
        case 2: return "BR";
        case 3: return "AG";
        default: return "BY";
    }
}

LookupRequest Items() {
    LookupRequest r;
    r.table = "ItemMaster";
    r.columns = {Col("ItemMaster", "ItemCode"), Col("ItemMaster", "ItemDesc")};
    r.sortBy = {{"ItemMaster", "ItemCode"}};
    return r;
}

// The inner join keeps only stock documents that have an inward record. The document type is not
// restricted here; that is left to the callers.
LookupRequest InwardDocuments() {
    LookupRequest r;
    r.table = "Stock";
    r.joins = {Join("StockInward", "StockID", "Stock", "StockID")};
    r.columns = {Col("Stock", "DocNo"), Col("StockInward", "ChallanNo")};
    r.sortBy = {{"Stock", "DocNo"}};
    return r;
}

// The party table is joined although no column of it is selected here, so that CodeLookupOf can
// append PartyName. Rows come in date order, not by number.
LookupRequest Orders(const std::string& table, const std::string& no, const std::string& date) {
    LookupRequest r;
    r.table = table;
    r.joins = {Join("PartyMaster", "PartyCode", table, "PartyCode")};
    r.columns = {Col(table, no), Col(table, date)};
    r.sortBy = {{table, date}};
    return r;
}

LookupRequest Lots() {
    LookupRequest r;
    r.table = "StockItemLot";
    r.joins = {Join("StockItem", "StockItemId", "StockItemLot", "StockItemId")};
    r.columns = {Col("StockItemLot", "LotNo"), Col("StockItem", "ItemCode")};
    // Grouping by item and lot folds repeated rows of the same pair, while a lot number held by
    // two items still gives two lines.
    r.groupBy = {{"StockItem", "ItemCode"}, {"StockItemLot", "LotNo"}};
    r.sortBy = {{"StockItemLot", "LotNo"}};
    return r;
}

LookupRequest TaxHeads(const std::optional<int>& taxType) {
    LookupRequest r;
    r.table = "SalesTaxMaster";
    r.columns = {Col("SalesTaxMaster", "TaxID"), Col("SalesTaxMaster", "SalesTax")};
    // Tests for presence, since 0 is a valid value of CST. Without a tax type every tax head is
    // offered.
    if (taxType) r.where = {Is("SalesTaxMaster", "CST", *taxType)};
    r.sortBy = {{"SalesTaxMaster", "TaxID"}};
    return r;
}

// Unlike Parties, this sorts by name and shows the party type as a third column.
LookupRequest RangeParties(K kind) {
    LookupRequest r;
    r.table = "PartyMaster";
    r.columns = {Col("PartyMaster", "PartyCode"), Col("PartyMaster", "PartyName"), Col("PartyMaster", "PartyType")};
    r.where = {OneOf("PartyMaster", "PartyType", PartyTypesOf(kind))};
    r.distinct = true;
    r.sortBy = {{"PartyMaster", "PartyName"}};
    return r;
}

LookupRequest Consignees(const char* docType) {
    LookupRequest r;
    r.table = "Stock";
    LookupJoin j = Join("PartyMaster", "PartyCode", "Stock", "Consignee");
    // The party table is joined under another name, so the columns and the sort order below must
    // use ConsigneeMaster and not PartyMaster.
    j.alias = "ConsigneeMaster";
    r.joins = {j};
    r.columns = {Col("Stock", "Consignee", "Consignee Code"), Col("ConsigneeMaster", "PartyName", "Consignee Name"),
                 Col("ConsigneeMaster", "PartyType")};
    r.where = {Is("Stock", "DocType", docType)};
    r.distinct = true;
    r.sortBy = {{"ConsigneeMaster", "PartyName"}};
    return r;
}

// This test and the next rely on the order of the enumeration: the A kinds and the D kinds must
// each stay together, for a member placed between them would be taken as one of the group.
bool IsA(K k) { return k >= K::A1 && k <= K::A7; }
bool IsD(K k) { return k >= K::D1 && k <= K::D7; }

}  // namespace

// The report number decides first; some reports then look at a list on the screen, so the answer
// can change while the report stays the same and must be asked for again after a new selection. A
// report with no rule, or a list without a usable selection, gets the default choice.
CodeChoice CodeChoiceOf(const ReportCriteria& c) {
    const int r = c.mReportNo;
    const auto in = [r](std::initializer_list<int> list) {
        for (int n : list)
            if (n == r) return true;
        return false;
    };
    CodeChoice choice;
    // Returns a copy of choice as it stands, so receivables, index and taxType must be set before
    // this is called.
    const auto kind = [&choice](K k) {
        choice.kind = k;
        return choice;
    };
    if (in({103, 138, 236})) return kind(K::A1);
    if (r == 125) return kind(K::A2);
    if (r == 229) return kind(K::A3);
    if (r == 230) return kind(K::A4);
    if (r == 238) return kind(K::A5);
    if (in({1001, 226})) return kind(K::A6);
    if (r == 227) return kind(K::A7);
    if (r == 1002) return kind(K::B1);
    if (r == 1004) return kind(K::B2);
    if (in({101, 111, 139, 255, 256, 285})) return kind(K::B7);
    if (in({102, 112, 140, 260, 286})) return kind(K::B8);
    // The bills reports all read the open items of their side: the party
    // box offers and accepts the parties those hold (a supplier with a
    // purchase return is none of the receivables', a customer with only a
    // sales return is one).
    if (in({126, 271, 272, 273})) return kind(K::B3);
    // The reminder letters read the debtors' open items too.
    if (r == 123) return kind(K::B6);
    if (in({127, 268, 270, 267, 269, 274})) {
        // Makes CodeCheckOf look for the typed broker, salesman or group among the open
        // receivables instead of the invoices.
        choice.receivables = true;
        switch (c.cmbPartyType.list.selected) {
            case 0: return kind(choice.receivables ? K::B6 : K::B4);
            case 1: return kind(K::C1);
            case 2: return kind(K::C2);
            case 3: return kind(K::C3);
            default: return {};
        }
    }
    if (r == 280) {
        const int i = c.cmbOpt2.list.selected;
        // The index goes on to QuotationColumn and QuotationPartyType, whose defaults would
        // quietly turn an unexpected value into the party column.
        if (i < 0 || i > 3) return {};
        choice.index = i;
        return kind(K::C4);
    }
    if (in({281, 282, 283, 284})) {
        const int i = c.cmbDateCriteria.list.selected;
        // The same list means different things by report. For 281 and 282 entry 1 is the item; for
        // 283 and 284 entry 1 is another kind of party and the item is entry 2.
        if (r == 281 || r == 282) {
            if (i == 0) return kind(r == 281 ? K::B4 : K::B5);
            if (i == 1) return kind(K::E);
            return {};
        }
        if (i == 0) return kind(r == 283 ? K::D7 : K::D5);
        if (i == 1) return kind(K::D1);
        if (i == 2) return kind(K::E);
        return {};
    }
    if (in({205, 217, 222, 224})) return kind(K::D1);
    if (r == 208) return kind(K::D2);
    if (r == 214) return kind(K::D3);
    if (r == 220) return kind(K::D4);
    if (r == 203) return kind(K::D5);
    if (r == 202) return kind(K::D6);
    if (in({1003, 1005, 287, 212, 215, 218})) return kind(K::E);
    if (r == 206) return kind(K::F1);
    if (r == 216) return kind(K::F2);
    if (r == 213) return kind(K::F3);
    if (r == 219) return kind(K::F4);
    if (r == 225) return kind(K::F5);
    // Entry 0 leaves taxType unset, which offers every tax head. The other entries narrow the list
    // to one CST value: entry 2, for instance, sets 0, and TaxHeads then asks for CST = 0.
    if (r == 136) {
        switch (c.cmbTaxCode.list.selected) {
            case 0: return kind(K::G);
            case 1: choice.taxType = -1; return kind(K::G);
            case 2: choice.taxType = 0; return kind(K::G);
            case 3: choice.taxType = 1; return kind(K::G);
            default: return {};
        }
    }
    if (r >= 290 && r <= 294) {
        // These reports go by the text of the document type and not by its position. Case is
        // ignored, but the whole text must match, number and hyphen included; a reworded entry in
        // the list would fall through to the default choice below.
        const std::string type = ToUpperAscii(c.cmbDocType.Text());
        const auto is = [&type](std::initializer_list<std::string_view> names) {
            for (std::string_view n : names)
                if (type == n) return true;
            return false;
        };
        if (r == 290 && is({"0-QUOTATION", "4-SALES ORDER"})) return kind(K::H1);
        if (r == 290 && is({"1-INVOICE", "2-COMMERCIAL INVOICE", "3-CASH MEMO", "5-FREE DESCRIPTION INVOICE",
                            "6-SERVICE INVOICE"}))
            return kind(K::H2);
        if (r == 291 && type == "0-PURCHASE ORDER") return kind(K::H3);
        if (r == 292 && type == "0-DELIVERY CHALLAN") return kind(K::H4);
        if (r == 293 && type == "0-EXCISE INVOICE") return kind(K::H5);
        if (r == 294 && is({"0-RECEIPT VOUCHER", "1-RECEIPT ACKNOWLEDGMENT"})) return kind(K::H6);
        if (r == 294 && is({"2-PAYMENT VOUCHER", "3-PAYMENT ACKNOWLEDGMENT"})) return kind(K::H7);
        if (r == 294 && type == "4-JOURNAL") return kind(K::H8);
    }
    return {};
}

CodeLookup CodeLookupOf(const CodeChoice& choice, int yearCode) {
    CodeLookup out;
    // r and kinds are references into out, so the assignments in the branches fill the result
    // directly.
    LookupRequest& r = out.request.query;
    std::vector<ExtFilterKind>& kinds = out.request.filterKinds;
    // Holds for every kind except items and the two order kinds, which set 0 in their own
    // branches.
    out.findIndex = 1;
    const K k = choice.kind;
    if (IsA(k)) {
        r = CategoryAccounts(k);
    } else if (k == K::B1 || k == K::B4) {
        r = AccountsOn("InvoiceHeader", "PartyCode");
    } else if (k == K::B2 || k == K::B5) {
        r = AccountsOn("PurchaseHeader", "PartyCode");
    } else if (k == K::B3 || k == K::B6) {
        const std::string view = k == K::B3 ? "AccPybl" : "AccRcbl";
        r = BillView(view);
        // The view is narrowed further to the parties of its own side, creditors for AccPybl and
        // debtors for AccRcbl. CodeCheckOf makes the same call, so the list and the check agree.
        KeepPartiesOfSide(r, view, "AccountCode", k == K::B3 ? PartySide::Creditors : PartySide::Debtors);
    } else if (k == K::B7 || k == K::B8) {
        r = RegisterParties(k);
    } else if (k == K::C1 || k == K::C2) {
        r = PartiesOn("InvoiceHeader", k == K::C1 ? "BrokerCode" : "SalesManCode", k == K::C1 ? "BR" : "SM");
    } else if (k == K::C3) {
        r.table = "AttributeDtls";
        r.columns = {Col("AttributeDtls", "AttributeNo"), Col("AttributeDtls", "AttributeValue", "Group Name")};
        r.where = {Is("AttributeDtls", "AttributeType", "GC")};
        r.distinct = true;
        r.sortBy = {{"AttributeDtls", "AttributeNo"}};
        // Where filter kinds are given, there is one for each column in the same order; here a
        // number for AttributeNo and text for the name. A column added to such a branch needs its
        // kind at the same place.
        kinds = {ExtFilterKind::Number, ExtFilterKind::Text};
    } else if (k == K::C4) {
        r = PartiesOn("Quotation", QuotationColumn(choice.index), QuotationPartyType(choice.index));
    } else if (IsD(k)) {
        r = Parties(PartyTypesOf(k));
    } else if (k == K::E) {
        r = Items();
        out.findIndex = 0;
    } else if (k == K::F1) {
        r = InwardDocuments();
        r.where = {OneOf("Stock", "DocType", {"11", "13"})};
    } else if (k == K::F2) {
        r = InwardDocuments();
        r.columns.push_back(Col("StockInward", "ChallanDate"));
        r.sortBy = {{"StockInward", "ChallanDate"}};
        kinds = {ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Date};
    } else if (k == K::F3) {
        r = Orders("PO", "PONo", "PODate");
        r.columns.push_back(Col("PartyMaster", "PartyName"));
        kinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text};
        out.findIndex = 0;
    } else if (k == K::F4) {
        r = Orders("SO", "SONo", "SODate");
        r.columns.push_back(Col("SO", "PartyPONo"));
        r.columns.push_back(Col("SO", "PartyPODate"));
        r.columns.push_back(Col("PartyMaster", "PartyName"));
        // Five kinds for five columns: order number, order date, the party's order number, its
        // date, and the party name.
        kinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text};
        out.findIndex = 0;
    } else if (k == K::F5) {
        r = Lots();
    } else if (k == K::G) {
        r = TaxHeads(choice.taxType);
    } else if (k == K::H1 || k == K::H3) {
        r = RangeParties(k);
    } else if (k == K::H2) {
        // The customers of the invoices: a purchase return's supplier is
        // among the invoices' parties but no debtor.
        r = AccountsOn("InvoiceHeader", "PartyCode");
        KeepPartiesOfSide(r, "AccountMaster", "Accountcode", PartySide::Debtors);
        // Replaces the sort by code that AccountsOn set, so these customers are listed by title.
        r.sortBy = {{"AccountMaster", "Accounttitle"}};
    } else if (k == K::H4 || k == K::H5) {
        r = Consignees(k == K::H4 ? "31" : "32");
    } else if (k == K::H6 || k == K::H7) {
        r = AccountsOn("CashHeader", "AccountCode");
        // H6 asks for CrDr false and H7 for true, so receipts and payments each offer their own
        // accounts. This is the one place where yearCode is used: only accounts with a voucher in
        // that year are listed.
        r.where = {Is("CashHeader", "CrDr", k == K::H7), Is("CashHeader", "Year", yearCode)};
        r.sortBy = {{"AccountMaster", "Accounttitle"}};
    } else if (k == K::H8) {
        r = AccountsOn("JournalDetail", "accountNo");
        r.sortBy = {{"AccountMaster", "Accounttitle"}};
    }
    return out;
}

// Builds the query that finds a typed code among the values its kind accepts. Where a builder
// already set conditions that must hold, the code is appended; where it set none, the list is
// assigned. Keep that distinction when changing a builder: a condition newly added to AccountsOn,
// say, would be overwritten here.
LookupRequest CodeCheckOf(const CodeChoice& choice, std::string_view code) {
    const K k = choice.kind;
    const Value typed{std::string(code)};
    LookupRequest r;
    if (IsA(k)) {
        r = CategoryAccounts(k);
        r.where.push_back(Is("AccountMaster", "Accountcode", typed));
    } else if (k == K::B1 || k == K::B4 || k == K::H2) {
        r = AccountsOn("InvoiceHeader", "PartyCode");
        r.where = {Is("AccountMaster", "Accountcode", typed)};
        if (k == K::H2) KeepPartiesOfSide(r, "AccountMaster", "Accountcode", PartySide::Debtors);
    } else if (k == K::B2 || k == K::B5) {
        r = AccountsOn("PurchaseHeader", "PartyCode");
        r.where = {Is("AccountMaster", "Accountcode", typed)};
    } else if (k == K::B3 || k == K::B6) {
        const std::string view = k == K::B3 ? "AccPybl" : "AccRcbl";
        r = BillView(view);
        // Assigned before KeepPartiesOfSide is called; the other way round, the assignment would
        // wipe out any condition that call had put in the list.
        r.where = {Is(view, "AccountCode", typed)};
        KeepPartiesOfSide(r, view, "AccountCode", k == K::B3 ? PartySide::Creditors : PartySide::Debtors);
    } else if (k == K::B7 || k == K::B8) {
        r = RegisterParties(k);
        r.where = {Is("AccountMaster", "Accountcode", typed)};
    } else if (k == K::C1 || k == K::C2) {
        const std::string column = k == K::C1 ? "BrokerCode" : "SalesManCode";
        r = PartiesOn(choice.receivables ? "AccRcbl" : "InvoiceHeader", column, k == K::C1 ? "BR" : "SM");
        r.where.push_back(Is("PartyMaster", "PartyCode", typed));
    } else if (k == K::C3) {
        const std::string bills = choice.receivables ? "AccRcbl" : "InvoiceHeader";
        r.table = bills;
        // Goes from the bills to the customer and from there to the customer's group, so a group
        // is found only when one of its customers has a bill. CustomerMaster comes first because
        // the second join hangs on its Group column. The bills table also decides what the party
        // column is called.
        r.joins = {Join("CustomerMaster", "accountcode", bills, choice.receivables ? "AccountCode" : "PartyCode"),
                   Join("AttributeDtls", "AttributeNo", "CustomerMaster", "Group")};
        r.columns = {Col("AttributeDtls", "AttributeNo"), Col("AttributeDtls", "AttributeValue")};
        // AttributeNo is a number, so the typed text is converted first, and the cast drops any
        // fraction: 12.7 looks for 12.
        r.where = {Is("AttributeDtls", "AttributeNo", static_cast<long long>(Val(code))),
                   Is("AttributeDtls", "AttributeType", "GC")};
        r.distinct = true;
        r.sortBy = {{"AttributeDtls", "AttributeNo"}};
    } else if (k == K::C4) {
        r = PartiesOn("Quotation", QuotationColumn(choice.index), QuotationPartyType(choice.index));
        r.where.push_back(Is("PartyMaster", "PartyCode", typed));
    } else if (IsD(k) || k == K::H1 || k == K::H3 || k == K::H4 || k == K::H5) {
        // The consignees of challans and excise invoices, and the buyers of
        // quotations and orders, pass as buyers or consignees.
        r = Parties(k == K::H3 ? PartyTypesOf(K::H3) : IsD(k) ? PartyTypesOf(k) : PartyTypesOf(K::D5));
        r.where.push_back(Is("PartyMaster", "PartyCode", typed));
    } else if (k == K::E) {
        r = Items();
        r.where = {Is("ItemMaster", "ItemCode", typed)};
    } else if (k == K::F1 || k == K::F2) {
        r = InwardDocuments();
        r.where = {Is("Stock", "DocNo", typed), Is("Stock", "DocType", "11")};
    } else if (k == K::F3 || k == K::F4) {
        // Reads the order table alone instead of using Orders: number and date are enough to
        // confirm the code, and no party has to be joined.
        const bool po = k == K::F3;
        const std::string table = po ? "PO" : "SO";
        r.table = table;
        r.columns = {Col(table, po ? "PONo" : "SONo"), Col(table, po ? "PODate" : "SODate")};
        r.where = {Is(table, po ? "PONo" : "SONo", typed)};
    } else if (k == K::F5) {
        r = Lots();
        r.where = {Is("StockItemLot", "LotNo", typed)};
        // The lot number is fixed by the condition, so sorting by it would order nothing; the
        // items that share the lot are put in order of their code.
        r.sortBy = {{"StockItem", "ItemCode"}};
    } else if (k == K::G) {
        r = TaxHeads(choice.taxType);
        // Appended, because TaxHeads may already hold the CST condition: a tax head of another
        // type than the one selected is then not found.
        r.where.push_back(Is("SalesTaxMaster", "TaxID", typed));
    } else if (k == K::H6 || k == K::H7) {
        r = AccountsOn("CashHeader", "AccountCode");
        r.where = {Is("CashHeader", "AccountCode", typed)};
    } else if (k == K::H8) {
        r = AccountsOn("JournalDetail", "accountNo");
        r.where = {Is("AccountMaster", "Accountcode", typed)};
    }
    return r;
}

}  // namespace veltrano
