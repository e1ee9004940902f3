// The despatch screen's ways of filling a document from elsewhere: a receipt
// taken over whole (goods delivered by the supplier straight to the buyer),
// a sales order picked with its open lines, the entries remembered per kind;
// the typed lookups that offer those documents and the party codes, and the
// party-type lists and the specification columns.
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/core/ZRGBL_Receipts.h"
#include "app/core/ZRGBL_Records.h"
#include "app/purchase/PurchaseBill.h"
#include "app/sales/InvoiceChargeGrids.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/shell/ExtLookup.h"
#include "app/stock/StockOutwardRules.h"
#include "app/stock/clsStock.h"
#include "app/tax/clsTax.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

// A null date becomes an empty string, so a receipt or order without one leaves the header box
// blank instead of handing ReadDate a null.
std::string DayText(const Value& v) { return v.IsNull() ? std::string() : FormatDate(ReadDate(v), kDatePattern); }

// These two numbers must stay the same as the indexes in the party-type lists below.
// PickFromSalesOrder compares list entries with kBuyer, and InitialConsigneeType returns either of
// them as a preselected entry.
constexpr int kGodown = 1;
constexpr int kBuyer = 8;

// Alias and caption get the same text. A distinct alias matters where one lookup shows the same
// field twice, as DocumentLookup does with PartyName for the consignee and again for the
// consignor.
LookupColumn Named(const char* table, const char* field, const char* alias) {
    LookupColumn c = LookupColumn::Of(table, field);
    c.alias = c.caption = alias;
    return c;
}

// The order's stored type by name.
LookupColumn OrderTypeColumn() {
    LookupColumn c = Named("SO", "OrderType", "Order Type");
    c.namedValues = {"Stock", "Dispatch", "Dispatch & Billing"};
    return c;
}

}  // namespace

// ---- party types, specifications, defaults ------------------------------------

std::vector<PartyTypeEntry> StockOutwardRules::ConsigneeTypes() const {
    // The kind code decides which party types may receive the goods: 33 and 38 go to the supply
    // side, 36 goes to a godown only, and every other kind goes to a buyer or consignee.
    // PickFromSalesOrder also uses this list as a filter and sets a type only if it appears here,
    // so removing an entry changes what an order can fill in.
    const std::string& k = kind_.code;
    if (k == "33" || k == "38") return {{"Manufacturer", 4}, {"Importer", 5}, {"Supplier", 6}, {"Consignor", 7}};
    if (k == "36") return {{"Godown", kGodown}};
    return {{"Buyer", kBuyer}, {"Consignee", 9}};
}

// The sending side by kind. For 33 and 38 it offers the godown and the two customer types, while
// their consignee list holds the four supply types, so these kinds run opposite to the ordinary
// despatch. 31 and 35 may also start from a supply-side party, and all remaining kinds start from
// a godown.
std::vector<PartyTypeEntry> StockOutwardRules::ConsignorTypes() const {
    const std::string& k = kind_.code;
    if (k == "31" || k == "35")
        return {{"Manufacturer", 4}, {"Importer", 5}, {"Supplier", 6}, {"Consignor", 7}, {"Godown", kGodown}};
    if (k == "33" || k == "38") return {{"Godown", kGodown}, {"Buyer", kBuyer}, {"Consignee", 9}};
    return {{"Godown", kGodown}};
}

// The result is either 0 or an index that ConsigneeTypes offers for the same kind: 36 gives 1, its
// only entry, and the ordinary kinds give 8, the first of theirs. 33 and 38 give 0, which is in no
// list, so the user has to choose among the four supply types. Change the two methods together.
int StockOutwardRules::InitialConsigneeType() const {
    const std::string& k = kind_.code;
    if (k == "33" || k == "38") return 0;
    return k == "36" ? kGodown : kBuyer;
}

// Shows or hides two groups of columns together: the descriptive texts, and the four derived rates
// at the right. The width is set only when showing, so hiding leaves it alone and each showing
// returns the columns to the standard widths of 20 and 10.375.
void StockOutwardRules::DisplaySpecs(bool shown) {
    for (int c : {socol::kName, socol::kNarration, socol::kBasicSpecs, socol::kAddlSpecs}) {
        items_.SetColumnHidden(c, !shown);
        if (shown) items_.SetColumnWidth(c, 20);
    }
    for (int c : {socol::kAfterDiscRate, socol::kBeforeTaxRate, socol::kAfterTaxRate, socol::kNetRate}) {
        items_.SetColumnHidden(c, !shown);
        if (shown) items_.SetColumnWidth(c, 10.375);
    }
}

// Takes a snapshot of the header for the next document of this kind. Everything is stored whatever
// the kind, and ApplyRememberedParties decides what is put back, so a transporter is saved here
// even for kinds that never restore it.
StockOutwardDefaults StockOutwardRules::DefaultsToSave() const {
    StockOutwardDefaults d;
    d.use = true;
    d.consigneeType = header.consigneeType;
    d.consigneeCode = header.consigneeCode;
    d.consigneeName = header.consigneeName;
    d.account = header.account;
    d.accountName = header.accountName;
    d.salesAccount = salesAccount;
    // There may be no tax head chosen; an empty id then stands for none.
    d.taxId = tax_ ? tax_->TaxID : std::string();
    d.consignorType = header.consignorType;
    d.consignorCode = header.consignorCode;
    d.consignorName = header.consignorName;
    d.transporterCode = header.transporterCode;
    d.transporterName = header.transporterName;
    return d;
}

// Copies back the parties that DefaultsToSave recorded, in widening steps by registry section:
// Cash Memo gets the consignee and the account, Sales also gets the consignor, and within Sales
// only kind 35 gets the transporter. The remembered sales account and tax head are not applied
// here.
void StockOutwardRules::ApplyRememberedParties() {
    // A cash memo under another caption keeps its section, but remembers no
    // parties: only the two sections below ever held them.
    const std::string& section = kind_.regSection;
    if (section != "Cash Memo" && section != "Sales") return;
    const StockOutwardDefaults& d = remembered;
    header.consigneeType = d.consigneeType;
    header.consigneeCode = d.consigneeCode;
    header.consigneeName = d.consigneeName;
    header.account = d.account;
    header.accountName = d.accountName;
    if (section != "Sales") return;
    header.consignorType = d.consignorType;
    header.consignorCode = d.consignorCode;
    header.consignorName = d.consignorName;
    if (kind_.code == "35") {
        header.transporterCode = d.transporterCode;
        header.transporterName = d.transporterName;
    }
}

// ---- party codes -----------------------------------------------------------------

namespace {

// Checks a typed code against the party master within one party type and rewrites both boxes from
// the stored row. The code is upper-cased for the search, so "ab1" finds "AB1" and the box then
// shows the stored spelling. A code that is unknown, or belongs to another party type, clears code
// and name alike, so no name is left standing beside a code it does not belong to.
void CheckPartyCode(const ZRGBL& g, std::string& code, std::string& name, const char* partyType) {
    if (TrimBlanks(code).empty()) {
        code.clear();
        name.clear();
        return;
    }
    Recordset rs = CompanyDbOf(g).Query(
        "SELECT \"PartyCode\", \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ? AND \"PartyType\" = ?",
        {ToUpperAscii(code), std::string(partyType)});
    code = rs.Eof() ? std::string() : ReadTextOr(rs["PartyCode"], "");
    name = rs.Eof() ? std::string() : ReadTextOr(rs["PartyName"], "");
}

}  // namespace

// The broker, salesman and transporter all live in PartyMaster, so the type passed here is what
// keeps a salesman's code from being accepted as a broker.
void StockOutwardRules::BrokerLeft() { CheckPartyCode(g_, header.brokerCode, header.brokerName, "BR"); }
void StockOutwardRules::SalesManLeft() { CheckPartyCode(g_, header.salesManCode, header.salesManName, "SM"); }
void StockOutwardRules::TransporterLeft() {
    // An emptied transporter keeps the name shown, as the box always did.
    if (header.transporterCode.empty()) return;
    CheckPartyCode(g_, header.transporterCode, header.transporterName, "TR");
}

// ---- lookups ------------------------------------------------------------------------

ExtLookupRequest StockOutwardRules::PartyLookup(std::string_view partyType) {
    // The type condition is the only restriction, and the list is sorted by name instead of code.
    // The party type is copied into the request, so the view passed in need not outlive the call.
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "PartyMaster";
    q.columns = {LookupColumn::Of("PartyMaster", "PartyCode"), LookupColumn::Of("PartyMaster", "PartyName")};
    q.where = {LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value(std::string(partyType))}};
    q.sortBy = {LookupField{"PartyMaster", "PartyName"}};
    return r;
}

// An empty result means the user has already been told to choose a type first; the caller has
// nothing to look up and needs no message of its own.
std::string StockOutwardRules::ConsignorLookupType() const {
    const std::string type = IndexToPartyType(header.consignorType);
    if (type.empty()) ShowMessage("Please select type of consignor", Icon::Information);
    return type;
}

// No request is built until a consignee type is chosen, because the list is restricted to that
// type. The message is shown here, so an empty result needs no further notice from the caller.
std::optional<ExtLookupRequest> StockOutwardRules::ConsigneeLookup() const {
    const std::string type = IndexToPartyType(header.consigneeType);
    if (type.empty()) {
        ShowMessage("Please select type of consignee", Icon::Information);
        return std::nullopt;
    }
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "PartyMaster";
    // Both joins are outer ones, so a party without an account or a region still appears, with
    // those columns empty.
    q.joins = {LookupJoin{"AccountMaster", "Accountcode", "PartyMaster", "AccountCode", {}, "", true},
               LookupJoin{"AttributeDtls", "AttributeNo", "PartyMaster", "Region", {}, "", true}};
    q.columns = {LookupColumn::Of("PartyMaster", "PartyCode"),      LookupColumn::Of("PartyMaster", "PartyName"),
                 BalanceColumn(LookupColumn::Of("AccountMaster", "Closingbal")), Named("AttributeDtls", "AttributeValue", "Region Name"),
                 LookupColumn::Of("AccountMaster", "Accountcode"),  LookupColumn::Of("AccountMaster", "Accounttitle"),
                 LookupColumn::Of("AccountMaster", "CreditDays")};
    q.where = {LookupCondition{"PartyMaster", "PartyType", LookupOp::Eq, Value(type)}};
    q.sortColumns = {0};
    // One filter kind per column, in the same order as q.columns. A column inserted above needs
    // its kind at the same position here, or the number filters for balance and credit days land
    // on text columns.
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Number, ExtFilterKind::Text,
                     ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Number};
    return r;
}

// Offers the receipt entries that a line of kind 33 or 38 can be drawn from. An empty result means
// there is nothing to offer, and no message is shown. The conditions that need only the screen are
// tested first, so the database is asked only for a FIFO line, in an editable document, with item,
// party and godown all filled in.
std::optional<ExtLookupRequest> StockOutwardRules::RegisterEntryLookup(int row) const {
    if (kind_.code != "33" && kind_.code != "38") return std::nullopt;
    if (mode != FormMode::New && mode != FormMode::Modify) return std::nullopt;
    if (row < 1 || row > LastLineRow() || items_.Text(socol::kStock, row) != "FIFO") return std::nullopt;
    const std::string item(TrimBlanks(items_.Text(socol::kItemCode, row)));
    // On these kinds the goods go back to where they came from, so the consignee here is matched
    // against the receipt's consignor, and the consignor here is the godown that holds the stock.
    const std::string party(TrimBlanks(header.consigneeCode)), godown(TrimBlanks(header.consignorCode));
    if (item.empty() || party.empty() || godown.empty() || godown == "GD0000") return std::nullopt;
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "StockItemMfgDoc";
    q.joins = {LookupJoin{"StockItem", "StockItemId", "StockItemMfgDoc", "StockItemId"},
               LookupJoin{"Stock", "StockID", "StockItem", "StockId"}};
    q.columns = {Named("StockItemMfgDoc", "RG23DNo", "RG23D No."),
                 Named("StockItemMfgDoc", "MfgrExInvNo", "Mfgr. Inv. No."),
                 Named("StockItemMfgDoc", "MfgrExInvDate", "Inv. Date"), Named("StockItem", "QtyLeft", "Qty. Left"),
                 Named("StockItem", "StockItemId", "Entry Line")};
    // An entry qualifies when it is of this item, came from this party, lies in this godown, has a
    // register number and still has quantity left. The sort below lists them by LeftDate, with the
    // line id settling entries of the same day.
    q.where = {LookupCondition{"StockItem", "ItemCode", LookupOp::Eq, Value(item)},
               LookupCondition{"Stock", "Consignor", LookupOp::Eq, Value(party)},
               LookupCondition{"StockItem", "LeftGodown", LookupOp::Eq, Value(godown)},
               LookupCondition{"StockItemMfgDoc", "RG23DNo", LookupOp::IsNotNull, Value()},
               LookupCondition{"StockItem", "QtyLeft", LookupOp::IsNotZero, Value()}};
    q.sortBy = {LookupField{"StockItem", "LeftDate"}, LookupField{"StockItem", "StockItemId"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Number,
                     ExtFilterKind::Text};
    // A supplier with no open entry of the item there has nothing to name.
    const Value open = CompanyDbOf(g_).Scalar(
        "SELECT 1 FROM \"StockItem\" si INNER JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\""
        " WHERE si.\"ItemCode\" = ? AND st.\"Consignor\" = ? AND si.\"LeftGodown\" = ?"
        " AND si.\"QtyLeft\" <> 0 AND EXISTS (SELECT 1 FROM \"StockItemMfgDoc\" m"
        " WHERE m.\"StockItemId\" = si.\"StockItemId\" AND m.\"RG23DNo\" IS NOT NULL) LIMIT 1",
        {item, party, godown});
    // The probe above repeats the conditions of q.where in plain SQL. Keep the two in step: if
    // only one is changed, the lookup can open empty or be withheld although entries exist.
    if (open.IsNull()) return std::nullopt;
    return r;
}

ExtLookupRequest StockOutwardRules::ComInvLookup() const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    // Starts from InvoiceDetail and walks to the stock line, its document and the consignee. These
    // are inner joins, so an invoice whose consignee has no PartyMaster row is not listed.
    q.table = "InvoiceDetail";
    q.joins = {LookupJoin{"StockItem", "StockItemId", "InvoiceDetail", "StockItemId"},
               LookupJoin{"Stock", "StockID", "StockItem", "StockId"},
               LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignee"}};
    q.columns = {LookupColumn::Of("InvoiceDetail", "InvoiceNo"), LookupColumn::Of("Stock", "DocNo"),
                 LookupColumn::Of("Stock", "DocDate"), LookupColumn::Of("PartyMaster", "PartyName"),
                 LookupColumn::Of("Stock", "StockID")};
    // The first line of each invoice stands for the invoice.
    q.where = {LookupCondition{"InvoiceDetail", "Year", LookupOp::Eq, Value(static_cast<long long>(g_.gYearCode))},
               LookupCondition{"Stock", "DocType", LookupOp::Eq, Value("32")},
               LookupCondition{"InvoiceDetail", "EntryNo", LookupOp::Eq, Value(1LL)}};
    // The number is a position in q.columns: 2 is DocDate and 0 is InvoiceNo. Reordering the
    // columns means changing these too.
    q.sortColumns = {g_.gDocSortOn != 0 ? 2 : 0};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text,
                     ExtFilterKind::Text};
    return r;
}

ExtLookupRequest StockOutwardRules::RemarksLookup() { return BillRemarksLookup("SR"); }

ExtLookupRequest StockOutwardRules::AccountLookup() const { return BillPartyLookup(kind_.invoiceType != "47"); }

// The code goes into the header first because AccountLeft takes no argument and works from there.
// The address is added only once AccountLeft has accepted the code, so a refused account gets no
// address after its name.
void StockOutwardRules::AccountChosen(const std::string& code) {
    header.account = code;
    if (!AccountLeft()) return;
    header.accountName += " (" + GetCustomerAddress(g_, code) + ")";
}

ExtLookupRequest StockOutwardRules::DocumentLookup() const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "Stock";
    // PartyMaster is joined twice under different aliases, once for each side of the document. The
    // region join further down hangs on the ConsigneeMaster alias and so must be added after this
    // one.
    q.joins = {LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignee", {}, "ConsigneeMaster"},
               LookupJoin{"PartyMaster", "PartyCode", "Stock", "Consignor", {}, "ConsignorMaster"}};
    // A consignee without a region is still listed.
    const LookupJoin region{"AttributeDtls", "AttributeNo", "ConsigneeMaster", "Region", {}, "RegionMaster", true};
    q.columns = {LookupColumn::Of("Stock", "DocNo"), LookupColumn::Of("Stock", "DocDate"),
                 Named("ConsigneeMaster", "PartyName", "Consignee Name"),
                 Named("RegionMaster", "AttributeValue", "Region Name"),
                 Named("ConsignorMaster", "PartyName", "Consignor Name"), LookupColumn::Of("Stock", "StockID")};
    // The upper bound is the day after the year's end, compared with "less than". A document
    // stored with a time of day on the last day is therefore still inside the range, which "up to
    // the last day" would miss.
    q.where = {LookupCondition{"Stock", "DocType", LookupOp::Eq, Value(kind_.code)},
               LookupCondition{"Stock", "DocDate", LookupOp::Ge, DateValue(g_.gFYFrom.DateOnly())},
               LookupCondition{"Stock", "DocDate", LookupOp::Lt, DateValue(g_.gFYTo.DateOnly().AddDays(1))}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Text,
                     ExtFilterKind::Text, ExtFilterKind::Text};
    if (kind_.IsInvoice()) {
        // The invoice's total through the document's lines; one row each.
        q.distinct = true;
        q.joins.push_back(region);
        q.joins.push_back(LookupJoin{"StockItem", "StockId", "Stock", "StockID", {}, "", true});
        q.joins.push_back(LookupJoin{"InvoiceDetail", "StockItemId", "StockItem", "StockItemId", {}, "", true});
        // Invoice numbers are matched together with their year, so an equal number from another
        // year cannot bring in a foreign total. The three joins from the stock lines to the header
        // are outer ones, which keeps a document without lines or invoice details in the list with
        // no total.
        q.joins.push_back(
            LookupJoin{"InvoiceHeader", "InvoiceNo", "InvoiceDetail", "InvoiceNo", {{"Year", "Year"}}, "", true});
        q.columns.push_back(LookupColumn::Of("InvoiceHeader", "Total"));
        // The Total column was appended for invoices only, so its filter kind is appended here as
        // well to keep both lists at seven entries; the challan branch stays at six.
        r.filterKinds.push_back(ExtFilterKind::Number);
    } else {
        // The challan screen shows only challans of its own commercial
        // details type.
        q.joins.push_back(LookupJoin{"StockOutward", "StockID", "Stock", "StockID"});
        q.where.push_back(LookupCondition{"StockOutward", "HasComDtls", LookupOp::Eq, Value(withComDtls_)});
        q.joins.push_back(region);
    }
    q.sortColumns = {g_.gDocSortOn != 0 ? 1 : 0};
    return r;
}

ExtLookupRequest StockOutwardRules::InwardLookup() const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "Stock";
    q.distinct = true;
    // The outer join to StockOutward works with the "is null" condition below: a receipt already
    // taken over by some despatch finds a match and drops out, and only the untaken ones remain.
    q.joins = {LookupJoin{"StockInward", "StockID", "Stock", "StockID"},
               LookupJoin{"StockOutward", "InwardStockID", "Stock", "StockID", {}, "", true}};
    q.columns = {LookupColumn::Of("StockInward", "ChallanNo"), LookupColumn::Of("StockInward", "ChallanDate"),
                 LookupColumn::Of("Stock", "DocNo"), LookupColumn::Of("Stock", "DocDate"),
                 LookupColumn::Of("Stock", "StockID")};
    // InwardDocLeft asks for the same things in its own SQL: same consignor and consignee, a
    // document type starting with 1, not yet taken over. Change both together, or a receipt
    // offered here may be refused when its number is checked.
    q.where = {LookupCondition{"Stock", "Consignor", LookupOp::Eq, Value(header.consignorCode)},
               LookupCondition{"Stock", "Consignee", LookupOp::Eq, Value(header.consigneeCode)},
               LookupCondition{"Stock", "DocType", LookupOp::StartsWith, Value("1")},
               LookupCondition{"StockOutward", "InwardStockID", LookupOp::IsNull, Value()}};
    // Setting 0 sorts by the challan number, 1 by the challan date and anything else by position
    // 3, the receipt's own document date.
    q.sortColumns = {g_.gDocSortOn == 0 ? 0 : g_.gDocSortOn == 1 ? 1 : 3};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Date,
                     ExtFilterKind::Text};
    return r;
}

ExtLookupRequest StockOutwardRules::SalesOrderLookup() const {
    ExtLookupRequest r;
    LookupRequest& q = r.query;
    q.table = "SO";
    q.distinct = true;
    q.joins = {LookupJoin{"SOItem", "SOId", "SO", "SOId"},
               LookupJoin{"StockItemSOItem", "SOItemId", "SOItem", "SOItemId", {}, "", true},
               LookupJoin{"PartyMaster", "PartyCode", "SO", "PartyCode"}};
    q.columns = {LookupColumn::Of("SO", "SONo"),       LookupColumn::Of("SO", "SODate"),
                 LookupColumn::Of("SO", "PartyPONo"),  LookupColumn::Of("SO", "PartyPODate"),
                 LookupColumn::Of("PartyMaster", "PartyName"), LookupColumn::Of("SO", "SOId"),
                 OrderTypeColumn()};
    // Grouping goes down to the single order line so that the sum below is compared with that
    // line's own quantity. Take an order with lines of 10 and 5, of which 10 and 2 are despatched:
    // the first group fails, the second passes, and the order is listed. With two open lines it
    // would come out twice, and q.distinct folds these into one row.
    q.groupBy = {{"SO", "SONo"},   {"SO", "SODate"},        {"SO", "PartyPONo"}, {"SO", "PartyPODate"},
                 {"PartyMaster", "PartyName"}, {"SO", "SOId"}, {"SOItem", "SOItemId"}, {"SOItem", "Quantity"},
                 {"SO", "OrderType"}};
    // A line still open: something ordered, and its despatched total (none
    // at all counting 0) short of its own quantity.
    q.where = {LookupCondition{"SOItem", "Quantity", LookupOp::Gt, Value(0.0)}};
    LookupCondition open{"StockItemSOItem", "Quantity", LookupOp::Lt, Value()};
    open.aggregate = LookupAggregate::Sum;
    open.against = LookupField{"SOItem", "Quantity"};
    // A line with no despatch at all has a null sum, and null compared with the quantity is not
    // true in SQL. Without this second condition, orders not yet touched would be missing from the
    // list.
    LookupCondition never{"StockItemSOItem", "Quantity", LookupOp::IsNull, Value()};
    never.aggregate = LookupAggregate::Sum;
    LookupCondition either;
    either.anyOf = {open, never};
    q.having = {either};
    // Position 1 is the order date, and position 5, the order id, puts orders of the same day in a
    // fixed sequence. The other setting sorts by order number.
    q.sortColumns = g_.gDocSortOn != 0 ? std::vector<int>{1, 5} : std::vector<int>{0};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Date, ExtFilterKind::Text, ExtFilterKind::Date,
                     ExtFilterKind::Text, ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

// ---- a receipt taken over ------------------------------------------------------------

bool StockOutwardRules::InwardDocLeft() {
    // A number emptied names no receipt: its date goes with it.
    if (TrimBlanks(header.inwardDocNo).empty()) {
        header.inwardDocNo.clear();
        header.inwardDocDate.clear();
        return false;
    }
    // The typed number counts only if it names an untaken receipt between the two parties now in
    // the header, so consignor and consignee must be filled in first. Anything else clears the
    // number and the date.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT s.\"StockID\", s.\"DocNo\", s.\"DocDate\" FROM \"Stock\" s"
        " INNER JOIN \"StockInward\" i ON i.\"StockID\" = s.\"StockID\""
        " LEFT JOIN \"StockOutward\" o ON o.\"InwardStockID\" = s.\"StockID\""
        " WHERE s.\"Consignor\" = ? AND s.\"Consignee\" = ? AND s.\"DocType\" LIKE '1%'"
        " AND o.\"InwardStockID\" IS NULL AND s.\"DocNo\" = ?",
        {header.consignorCode, header.consigneeCode, header.inwardDocNo});
    if (rs.Eof()) {
        header.inwardDocNo.clear();
        header.inwardDocDate.clear();
        return false;
    }
    header.inwardDocNo = ReadTextOr(rs["DocNo"], "");
    header.inwardDocDate = DayText(rs["DocDate"]);
    // The id is read out before the recordset is closed, and it is closed before the fill starts
    // its own reading on the company database.
    const std::string id = ReadTextOr(rs["StockID"], "");
    rs.Close();
    return FillFromInwardDocument(id);
}

// Ties a grid row to a new line object through one key, held in the row's key cell, the collection
// and the line itself. The grid's last row is the blank entry row: using it adds another below.
// Starting from one row, the first line goes to row 1 and the grid grows to 2, the second goes to
// row 2 and it grows to 3. Both filling methods rely on this by passing MaxRows as the row.
clsStockItem& StockOutwardRules::NewLineAt(int row) {
    // The counter keys the line until its save gives it an id.
    const std::string key = std::to_string(++rowCounter_);
    items_.SetText(socol::kKey, row, key, GridModel::Notify::No);
    clsStockItem& line = stock_->clsStockItems().Add(key);
    line.StockItemID = key;
    line.AEDStatus = kToAdd;
    if (row == items_.MaxRows()) items_.SetMaxRows(items_.MaxRows() + 1);
    return line;
}

// Makes this despatch a copy of one receipt, with every line already allocated to the receipt line
// it came from. The question and the reading of the receipt come before any change to the header
// or the lines, so a "No" or an id that reads nothing leaves the document as it was.
bool StockOutwardRules::FillFromInwardDocument(const std::string& stockId) {
    clsStockOutward& out = stock_->clsStockOutward();
    if (!out.InwardStockID.empty() &&
        Ask("Inward No already selected. Do you want to overwrite?", Buttons::YesNo, Answer::No, Icon::Question) !=
            Answer::Yes)
        return false;
    clsStocks receipts(g_);
    if (receipts.ReadAll("I", stockId, "") == 0) return false;
    clsStock& receipt = receipts.Item(1);
    out.InwardStockID = receipt.StockID();
    const clsStockInward& in = receipt.clsStockInward();
    header.transporterCode = in.Transporter;
    header.transporterName = in.TransporterName;
    header.lrNo = in.LRNo;
    header.lrDate = in.LRDate;
    header.freight = FormatNumber(in.Freight, "0.00");
    // The lines shown give way; a stored one stays in the document flagged
    // for deletion, so the save removes it with its draws instead of
    // leaving it behind.
    for (int r = LastLineRow(); r >= 1; --r) DeleteRow(r);
    rowCounter_ = 0;
    // Going to 0 first drops all cell contents; the single row added back is the blank entry row
    // that the loop below fills first.
    items_.SetMaxRows(0);
    items_.SetMaxRows(1);
    const auto no = GridModel::Notify::No;
    for (auto& src : receipt.clsStockItems()) {
        const int row = items_.MaxRows();
        clsStockItem& line = NewLineAt(row);
        line.ItemCode = src.ItemCode;
        line.ItemName = src.ItemName;
        line.Narration = src.Narration;
        line.BasicSpecs = src.BasicSpecs;
        line.AddlSpecs = src.AddlSpecs;
        line.UOM = src.UOM;
        line.Quantity = src.Quantity;
        line.LotwiseStkMgmt = src.LotwiseStkMgmt;
        // The link draws the receipt line's full quantity, so the despatch line needs no further
        // allocation. It names the despatch line by its provisional key, the same one the draws
        // below carry.
        clsStockOut2In& link = line.clsStockOut2Ins().Add(src.StockItemID);
        link.StockItemOutId = line.StockItemID;
        link.StockItemInId = src.StockItemID;
        link.Quantity = src.Quantity;
        link.AEDStatus = kToAdd;
        // "N" marks an item kept without lots, and its draw stops at the link. For the others each
        // lot of the receipt is drawn in full beneath it.
        if (src.LotwiseStkMgmt != "N") {
            for (auto& lot : src.clsStockItemLots()) {
                clsStockOutItemLot& draw = link.clsStockOutItemLots().Add(lot.StockLotID);
                draw.StockItemOutId = line.StockItemID;
                draw.StockLotID = lot.StockLotID;
                draw.StockItemInId = src.StockItemID;
                draw.Quantity = lot.Quantity;
                draw.LotNo = lot.LotNo;
                draw.AEDStatus = kToAdd;
            }
        }
        for (auto& doc : src.clsStockItemMfgDocs()) {
            clsStockOutItemMfgDoc& draw = link.clsStockOutItemMfgDocs().Add(doc.StockMfgDocId);
            draw.StockItemOutId = line.StockItemID;
            draw.StockMfgDocId = doc.StockMfgDocId;
            draw.StockItemInId = src.StockItemID;
            // This draw takes the document's SuppQty, not the line quantity that the link above
            // uses.
            draw.Quantity = doc.SuppQty;
            draw.AEDStatus = kToAdd;
        }
        items_.SetText(socol::kItemCode, row, line.ItemCode, no);
        items_.SetText(socol::kName, row, line.ItemName, no);
        items_.SetText(socol::kNarration, row, line.Narration, no);
        items_.SetText(socol::kBasicSpecs, row, line.BasicSpecs, no);
        items_.SetText(socol::kAddlSpecs, row, line.AddlSpecs, no);
        items_.SetText(socol::kQty, row, NumberText(line.Quantity), no);
        items_.SetText(socol::kPer, row, "1", no);
        items_.SetText(socol::kUnit, row, line.UOM, no);
        if (line.LotwiseStkMgmt == "N") items_.SetText(socol::kStock, row, "FIFO", no);
        if (line.LotwiseStkMgmt == "B" || line.LotwiseStkMgmt == "S") items_.SetText(socol::kStock, row, "LOT", no);
        // Marks the row as allocated, which is already true because the link and its draws were
        // built above.
        items_.SetText(socol::kView, row, "A", no);
    }
    // The cells were written without notification, so the grid is recalculated once here, and the
    // totals follow because they build on the finished rows.
    items_.Recalc();
    CalculateTotals();
    return true;
}

// ---- a sales order picked ------------------------------------------------------------

bool StockOutwardRules::PickFromSalesOrder(const std::string& soId, const std::string& soNo) {
    Connection& db = CompanyDbOf(g_);
    const bool byId = !TrimBlanks(soId).empty();
    // The party and account tables are joined as outer ones: an order naming no broker,
    // transporter or dispatch party is still found, with those names null. The account is that of
    // the bill-to party, even when the goods are dispatched to someone else.
    Recordset so = db.Query(
        "SELECT so.*, dp.\"PartyName\" AS \"EDGPPMPartyName\", dp.\"PartyType\" AS \"EDGPPMPartyType\","
        " bp.\"PartyName\" AS \"BillToPartyName\", a.\"Accountcode\" AS \"AccountCode\","
        " a.\"Accounttitle\" AS \"AccountTitle\", tp.\"PartyName\" AS \"TransporterPartyName\","
        " br.\"PartyName\" AS \"BrokerPartyName\", sm.\"PartyName\" AS \"SalesManPartyName\" FROM \"SO\" so"
        " LEFT JOIN \"PartyMaster\" dp ON dp.\"PartyCode\" = so.\"DispatchToCode\""
        " LEFT JOIN \"PartyMaster\" bp ON bp.\"PartyCode\" = so.\"PartyCode\""
        " LEFT JOIN \"AccountMaster\" a ON a.\"Accountcode\" = bp.\"AccountCode\""
        " LEFT JOIN \"PartyMaster\" tp ON tp.\"PartyCode\" = so.\"Transporter\""
        " LEFT JOIN \"PartyMaster\" br ON br.\"PartyCode\" = so.\"BrokerCode\""
        " LEFT JOIN \"PartyMaster\" sm ON sm.\"PartyCode\" = so.\"SalesManCode\" WHERE " +
            std::string(byId ? "so.\"SOId\" = ?" : "so.\"SONo\" = ?"),
        {byId ? soId : soNo});
    if (so.Eof()) {
        ShowMessage("Sales Order does not exist", Icon::None);
        return false;
    }
    const std::string dispatchTo = ReadTextOr(so["DispatchToCode"], "");
    if (!TrimBlanks(dispatchTo).empty()) {
        // The dispatch party's stored type is turned into a list index and taken only if this kind
        // of document offers it; otherwise the header keeps the type it had. Code and name are
        // taken in either case.
        const int type = PartyTypeToIndex(ReadTextOr(so["EDGPPMPartyType"], ""));
        for (const PartyTypeEntry& e : ConsigneeTypes())
            if (e.index == type) header.consigneeType = type;
        header.consigneeCode = dispatchTo;
        header.consigneeName = ReadTextOr(so["EDGPPMPartyName"], "");
    } else {
        for (const PartyTypeEntry& e : ConsigneeTypes())
            if (e.index == kBuyer) header.consigneeType = kBuyer;
        header.consigneeCode = ReadTextOr(so["PartyCode"], "");
        header.consigneeName = ReadTextOr(so["BillToPartyName"], "");
    }
    header.account = ReadTextOr(so["AccountCode"], "");
    header.accountName = header.account.empty() ? std::string() : ReadTextOr(so["AccountTitle"], "");
    header.orderNo = ReadTextOr(so["PartyPONo"], "");
    header.orderDate = DayText(so["PartyPODate"]);
    header.transporterCode = ReadTextOr(so["Transporter"], "");
    header.transporterName = ReadTextOr(so["TransporterPartyName"], "");
    header.brokerCode = ReadTextOr(so["BrokerCode"], "");
    header.brokerName = ReadTextOr(so["BrokerPartyName"], "");
    header.salesManCode = ReadTextOr(so["SalesManCode"], "");
    header.salesManName = ReadTextOr(so["SalesManPartyName"], "");
    const std::string taxId = ReadTextOr(so["SalesTaxID"], "");
    so.Close();
    // An order without a tax head leaves the despatch without one, so the
    // save asks for it rather than taking the first head of some group.
    tax_.reset();
    // The charges of an earlier tax head are cleared before the order's head is chosen, so no rows
    // of the old one stay behind.
    ResetChargeGrids(totals_, discounts_);
    ChooseTaxHead(taxId);

    // BalQty is the ordered quantity less all that is already linked to despatches: 100 ordered
    // with links of 60 and 15 leaves 25. COALESCE makes a line without links count 0, so its full
    // quantity is open. Lines with nothing left are dropped by HAVING, and the join to ItemMaster
    // drops lines whose item is not there.
    Recordset lines = db.Query(
        "SELECT i.\"SOItemId\", i.\"ItemCode\", i.\"Narration\", i.\"Rate\", i.\"DiscPercent\","
        " i.\"Quantity\" - COALESCE(SUM(l.\"Quantity\"), 0) AS \"BalQty\" FROM \"SOItem\" i"
        " INNER JOIN \"ItemMaster\" m ON m.\"ItemCode\" = i.\"ItemCode\""
        " LEFT JOIN \"StockItemSOItem\" l ON l.\"SOItemId\" = i.\"SOItemId\" WHERE i.\"SOId\" = ?"
        " GROUP BY i.\"SOItemId\", i.\"ItemCode\", i.\"Narration\", i.\"Rate\", i.\"DiscPercent\", i.\"Quantity\""
        " HAVING i.\"Quantity\" - COALESCE(SUM(l.\"Quantity\"), 0) > 0 ORDER BY i.\"SOItemId\"",
        {soId});
    rowCounter_ = 0;
    items_.SetMaxRows(0);
    items_.SetMaxRows(1);
    const auto no = GridModel::Notify::No;
    for (; !lines.Eof(); lines.MoveNext()) {
        const int row = items_.MaxRows();
        clsStockItem& line = NewLineAt(row);
        // A repeated item is refused with its own message and the row keeps
        // the order's terms and link, for the user to put right.
        items_.SetText(socol::kItemCode, row, ReadTextOr(lines["ItemCode"], ""), no);
        // The item's own details are filled in first. Narration, rate, discount and quantity are
        // written afterwards, so the order's terms stand over anything the item brought with it.
        FillItemRow(row, ReadTextOr(lines["ItemCode"], ""));
        const double balance = lines["BalQty"].DoubleOr(0);
        items_.SetText(socol::kNarration, row, ReadTextOr(lines["Narration"], ""), no);
        // The order holds a single rate; it goes into the gross rate column when the screen works
        // in gross mode and into the plain rate column otherwise.
        items_.SetText(GrossMode() ? socol::kGrossRate : socol::kRate, row, NumberText(lines["Rate"].DoubleOr(0)), no);
        items_.SetText(socol::kDiscPct, row, NumberText(lines["DiscPercent"].DoubleOr(0)), no);
        items_.SetText(socol::kQty, row, NumberText(balance), no);
        // The line takes its item when it is first allocated: an item put
        // right on the row before then is not a change after allocation.
        line.Quantity = balance;
        // This link ties the despatch to the order line. Once stored, its quantity counts in the
        // sums that the balance above and SalesOrderLookup use, so the same goods are not offered
        // again.
        clsStockItemSOItem& link = line.clsStockItemSOItems().Add("");
        link.StockItemID = line.StockItemID;
        link.SOItemId = ReadTextOr(lines["SOItemId"], "");
        link.Quantity = balance;
        link.AEDStatus = kToAdd;
    }
    // An order with no open line also ends here with true: the header is filled and the grid holds
    // only its blank entry row.
    items_.Recalc();
    CalculateTotals();
    return true;
}

// Looks up receipts by the commercial invoice's number and date when that is numbered separately,
// and otherwise by the document's own. Only the first ten characters of the date text are parsed,
// so a time after them does no harm. Without a number or a readable date nothing is shown.
void StockOutwardRules::ShowReceiptDetails() const {
    const std::string& no = separateComInvNo ? header.comInvNo : header.docNo;
    const std::string& day = separateComInvNo ? header.comInvDate : header.docDate;
    const std::optional<Date> date = ParseDate(day.substr(0, 10), kDatePattern);
    if (no.empty() || !date) return;
    ShowInvoiceReceipts(g_, no, *date);
}

}  // namespace veltrano
