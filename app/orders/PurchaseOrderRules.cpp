/*
 * Backs a purchase order form by keeping its header fields, its three totals and its signatory
 * list, and by moving them between screen and database. Leaving a party or voucher box looks the
 * typed code up and writes the result back into the shared header. Saving reads that header
 * through one row builder, and loading or picking from a sales order or quotation fills it and the
 * item grid. Order type steers much of this: it decides which parties a box accepts and where a
 * picked line gets its rate, so it has to be set before those steps run. Totals are summed from
 * grid cells, so line amounts must be computed first.
 */
#include "app/orders/PurchaseOrderRules.h"

#include <algorithm>
#include <cmath>

#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/orders/OrderFigures.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daReadAll.h"
#include "data/orders/daPO.h"
#include "data/orders/daPOTC.h"
#include "data/orders/daPoItem.h"
#include "data/sales/QuotationReader.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

using N = GridModel::Notify;

// A missing date becomes empty text, so an undated line shows a blank cell.
std::string DateText(const std::optional<Date>& d) { return d ? FormatDate(*d, "dd/MM/yyyy") : std::string(); }

}  // namespace

// Initialised by position, so each value must stay in the order in which OrderKind declares its
// members. Two strings swapped here would still compile.
const OrderKind PurchaseOrderRules::kKind = {
    "T0055",       "55",       "PO",        "Purchase Order",  "POId",       "PONo",
    "POItem",      "POItemId", "POTC",      "POTCId",          "StockItemPOItem",
    "POStatus",    "POID",     "POItemID",  "PurchasePrice",   "Received",   "received",
    pocol::kTaxButton, pocol::kTaxCode, pocol::kTaxDesc, pocol::kLineId, true, true, true,
};

PurchaseOrderRules::PurchaseOrderRules(ZRGBL& g) : OrderRules(g, kKind) {
    GridModel& m = Items();
    m.SetHeading(pocol::kDeliveryDate, "Del. Date");
    m.SetCellKind(pocol::kDeliveryDate, kGridAll, GridCellKind::Text(10));
    m.SetColumnWidth(pocol::kDeliveryDate, 8);
}

// The signatories are read before the screen is cleared, because ClearHeader selects the first
// entry of whatever list is there and selects none when it is empty.
void PurchaseOrderRules::Load() {
    GetParameters();
    FillAttributeCombo(g_, signatories, "SG");
    SetGridFormulas();
    ClearScreen();
}

// The choice is remembered by itemData rather than by position, since a new entry can shift the
// positions.
bool PurchaseOrderRules::RefreshSignatories() {
    const bool chosen = signatories.selected >= 0 && signatories.selected < static_cast<int>(signatories.entries.size());
    const std::int32_t kept = chosen ? signatories.entries[static_cast<std::size_t>(signatories.selected)].itemData : 0;
    const std::vector<ComboEntry> before = signatories.entries;
    FillAttributeCombo(g_, signatories, "SG");
    // If the remembered signatory is gone from the new list, the selection stays at -1 and
    // ValidateTail refuses the order until another is chosen.
    signatories.selected = -1;
    for (std::size_t i = 0; chosen && i < signatories.entries.size(); ++i)
        if (signatories.entries[i].itemData == kept) signatories.selected = static_cast<int>(i);
    const auto same = [](const ComboEntry& a, const ComboEntry& b) { return a.text == b.text && a.itemData == b.itemData; };
    // Both ranges are given with their ends, so lists of different length compare as different and
    // neither is read past its end. A changed order of the same entries also counts as a change.
    return !std::equal(before.begin(), before.end(), signatories.entries.begin(), signatories.entries.end(), same);
}

// Works from the cells of the row as they stand. The lineLevelDisc setting is passed along, so the
// same cells can be worked out under either setting.
double PurchaseOrderRules::LineAmount(int row) const {
    const GridModel& m = Items();
    return PurchaseOrderLineAmount(CellNumber(m, ocol::kQty, row), CellNumber(m, ocol::kRate, row),
                                   CellNumber(m, ocol::kDisc, row), settings.lineLevelDisc);
}

// The gross total ignores discounts, while the discounted one adds up the amount cells already in
// the grid. A single line of 10 at 5.00 whose amount cell holds 45.00 gives 10.00, 45.00 and
// 50.00.
void PurchaseOrderRules::CalculateTotals() {
    const GridModel& m = Items();
    double qty = 0, discounted = 0, gross = 0;
    for (int r = 1; r <= LastItemRow(); ++r) {
        qty += CellNumber(m, ocol::kQty, r);
        discounted += CellNumber(m, ocol::kAmount, r);
        gross += CellNumber(m, ocol::kQty, r) * CellNumber(m, ocol::kRate, r);
    }
    // Formatting to two decimals happens once, after summing, so the quantity and gross totals
    // gather no rounding from line to line.
    totalQty_ = FormatNumber(qty, "0.00");
    discountedAmt_ = FormatNumber(discounted, "0.00");
    totalAmt_ = FormatNumber(gross, "0.00");
}

namespace {

// The party of one of those kinds, shown as stored with its address.
std::optional<PartyPlace> PartyOfKinds(Connection& db, const std::string& code,
                                       std::initializer_list<const char*> types) {
    // The kinds are tried in the order given and the first match wins, so a code stored under two
    // kinds resolves to the earlier one.
    for (const char* type : types)
        if (auto p = ReadPartyPlace(db, code, type)) return p;
    return std::nullopt;
}

}  // namespace

void PurchaseOrderRules::PartyLeft() {
    const auto p = PartyOfKinds(CompanyDbOf(g_), header.partyCode, {"MF", "IM", "SP"});
    // The abbreviation follows the lookup in both directions: a code that is not found clears it,
    // so an earlier vendor's abbreviation cannot linger.
    partyAbbr = p ? p->abbr : std::string();
    TakePartyPlace(p, header.partyCode, header.partyName);
}

void PurchaseOrderRules::OtherPartyLeft(PoParty which) {
    Connection& db = CompanyDbOf(g_);
    PurchaseOrderHeader& h = header;
    switch (which) {
    // The accepted kind depends on the order type at the moment of the call. A code taken under
    // one type is not looked up again here when the type changes later.
    case PoParty::ExciseGatePass:
        // Stock goes to a godown of ours; other orders to the customer.
        TakePartyPlace(h.orderType == 0 ? PartyOfKinds(db, h.edgpPartyCode, {"GD"})
                                        : PartyOfKinds(db, h.edgpPartyCode, {"BY", "CE"}),
                       h.edgpPartyCode, h.edgpPartyName);
        break;
    case PoParty::BillTo:
        TakePartyPlace(PartyOfKinds(db, h.billToCode, {"BY", "CE"}), h.billToCode, h.billToName);
        break;
    case PoParty::Transporter:
        TakePartyPlace(PartyOfKinds(db, h.transporterCode, {"TR"}), h.transporterCode, h.transporterName);
        break;
    }
}

void PurchaseOrderRules::CommJVLeft() {
    Connection& db = CompanyDbOf(g_);
    // The table name comes from the dialect and cannot be a bound parameter, so it is quoted as an
    // identifier, while the typed values are bound. The join ties the posting to the vendor's
    // account, so the vendor code must be filled in first. If several entries match, the one with
    // the lowest Entryno supplies the figures.
    Recordset rs = db.Query("SELECT t.\"Voucherno\", t.\"Date\", t.\"Amount\", t.\"Year\" FROM " +
                                Dialect::QuoteIdentifier(Dialect(db).PostingTable()) +
                                " t JOIN \"PartyMaster\" p ON t.\"Accountno\" = p.\"AccountCode\""
                                " WHERE t.\"Type\" IN ('D', 'J') AND p.\"PartyCode\" = ? AND t.\"Voucherno\" = ?"
                                " AND t.\"Year\" = ? ORDER BY t.\"Entryno\"",
                            {header.partyCode, header.commJVNo, g_.gYearCode});
    if (rs.Eof()) {
        // All four fields are emptied together, so a saved order cannot carry the date or amount
        // of one voucher under the number of another.
        header.commJVNo.clear();
        header.commJVDate.reset();
        header.commJVAmt.clear();
        header.commJVYear = 0;
        return;
    }
    header.commJVNo = rs.Field(0).TextOr("");
    header.commJVDate = StoredDate(rs.Field(1));
    header.commJVAmt = FormatNumber(rs.Field(2).DoubleOr(0), "0.00");
    header.commJVYear = static_cast<int>(rs.Field(3).IntOr(0));
}

bool PurchaseOrderRules::SalesTaxTerm(std::string_view rate, std::string_view desc) {
    GridModel& t = Terms(OrderTerms::Commercial);
    // The active row is brought into 1..MaxRows, which needs a grid of at least one row. With 3
    // rows, active row 2 is overwritten and the result is false; active row 3 is written, a fourth
    // row is added and the result is true.
    const int row = std::clamp(t.ActiveRow(), 1, t.MaxRows());
    t.SetText(1, row, "Sales Tax @ " + std::string(rate) + "% Extra (" + std::string(desc) + ")", N::No);
    if (row != t.MaxRows()) return false;
    t.SetMaxRows(t.MaxRows() + 1);
    return true;
}

// Expects a header that has just been cleared: the order type it finds there decides how the
// remembered godown is looked up.
void PurchaseOrderRules::ApplyDefaults(const OrderDefaults& d) {
    header.printHeader = d.printHeader;
    header.printFooter = d.printFooter;
    if (!signatories.entries.empty()) {
        // A stored position beyond today's list selects none.
        const long long at = d.signatory.empty() ? 0 : std::llround(Val(d.signatory));
        // With three entries, a stored "2" selects the third, "5" and "-1" select none, and empty
        // text selects the first.
        signatories.selected =
            at >= 0 && at < static_cast<long long>(signatories.entries.size()) ? static_cast<int>(at) : -1;
    }
    // Checked at once: the vendor's abbreviation numbers a party-style
    // order even when the box is never left.
    header.partyCode = d.vendor;
    if (!header.partyCode.empty()) PartyLeft();
    header.edgpPartyCode = d.godown;
    // Under order type 0, the value of a fresh header, only a godown code is accepted by this
    // lookup.
    if (!header.edgpPartyCode.empty()) OtherPartyLeft(PoParty::ExciseGatePass);
}

void PurchaseOrderRules::FillDefaults(OrderDefaults& d) const {
    OrderRules::FillDefaults(d);
    d.printHeader = header.printHeader;
    d.printFooter = header.printFooter;
    // Saved as a position in the list, unlike the order row, which stores the entry's itemData. No
    // selection is written as -1, which ApplyDefaults reads back as none.
    d.signatory = std::to_string(signatories.selected < 0 ? -1 : signatories.selected);
    d.vendor = header.partyCode;
    d.godown = header.edgpPartyCode;
}

// HeaderRow indexes the list with this selection, so a save has to pass this check first.
bool PurchaseOrderRules::ValidateTail() {
    if (signatories.selected < 0 || signatories.selected >= static_cast<int>(signatories.entries.size()))
        return Refuse("Please select a valid signatory", OrderFocus::Signatory);
    return true;
}

namespace {

// Shared by insert and update, so a column added here reaches both. Amounts are held as text on
// the screen, and text that does not read as a number is stored as 0.
daPO HeaderRow(const PurchaseOrderRules& rules, const std::string& id) {
    const PurchaseOrderHeader& h = rules.header;
    daPO row;
    row.POId = id;
    row.PONo = h.poNo;
    row.PODate = OrderRules::IsoOrEmpty(h.date);
    row.PartyCode = h.partyCode;
    row.POValue = PlainNumber(h.poValue).value_or(0);
    row.contactperson = h.contactPerson;
    row.Designation = h.designation;
    row.PrintHeader = h.printHeader;
    row.PrintFooter = h.printFooter;
    row.Enclosure = h.enclosure;
    // The checked at() throws if nothing is selected, so no row is built without a signatory.
    row.Signatory = rules.signatories.entries.at(static_cast<std::size_t>(rules.signatories.selected)).itemData;
    row.EDGPPartyCode = h.edgpPartyCode;
    row.Transporter = h.transporterCode;
    row.BillToPartyCode = h.billToCode;
    row.CommAmt = PlainNumber(h.commAmt).value_or(0);
    row.CommJVNo = h.commJVNo;
    row.CommJVYear = h.commJVYear;
    row.CommJVDate = OrderRules::IsoOrEmpty(h.commJVDate);
    row.CommJVAmt = PlainNumber(h.commJVAmt).value_or(0);
    row.OrderType = h.orderType;
    row.ExDutyPercent = PlainNumber(h.exDutyPercent).value_or(0);
    row.EDGPReqd = h.edgpReqd;
    row.SalesTaxId = h.salesTax.id;
    row.DeliveryAt = h.deliveryAt;
    // Just the id of the sales order is stored; the sentence describing it is rebuilt from the
    // sales order by ShowHeader.
    row.RefSOID = h.refSOID;
    row.CustomerPONo = h.customerPONo;
    row.CustomerPODate = OrderRules::IsoOrEmpty(h.customerPODate);
    return row;
}

}  // namespace

void PurchaseOrderRules::InsertHeader() {
    WritePurchaseOrderRow(CompanyHolder(g_).get(), HeaderRow(*this, orderId), true);
}

void PurchaseOrderRules::UpdateHeader() {
    WritePurchaseOrderRow(CompanyHolder(g_).get(), HeaderRow(*this, orderId), false);
}

// The line is tied to the current orderId, which must therefore be set before any line is written.
void PurchaseOrderRules::WriteLine(int r, const std::string& lineId, bool stored) {
    daPoItem line;
    line.POItemId = lineId;
    line.POId = orderId;
    CopyLineCells(line, r);
    line.SalesTax = LineTaxRate(r);
    const std::string typed = Items().Text(pocol::kDeliveryDate, r);
    if (!typed.empty()) {
        const auto d = ParseDate(typed, "dd/MM/yyyy");
        // Thrown before either database call, so a line with an unreadable date is not written. An
        // empty cell skips the parsing and leaves the row's DeliveryDate as constructed.
        if (!d) throw Error(13, "Veltrano", "Type mismatch");
        line.DeliveryDate = ToIsoText(*d);
    }
    if (stored)
        UpdateRow(CompanyHolder(g_).get(), line);
    else
        InsertRow(CompanyHolder(g_).get(), line);
}

void PurchaseOrderRules::InsertTerm(const std::string& termId, const char* type, const std::string& text) {
    daPOTC term;
    term.POTCId = termId;
    term.POId = orderId;
    term.AttributeType = type;
    term.Narration = text;
    InsertRow(CompanyHolder(g_).get(), term);
}

void PurchaseOrderRules::ClearHeader() {
    // Replacing the whole struct also drops the sales order reference, the voucher and the tax
    // head, and puts the order type back to 0.
    header = PurchaseOrderHeader{};
    // If the default date text does not parse, the order starts without a date.
    header.date = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), "dd/MM/yyyy");
    partyAbbr.clear();
    totalQty_ = discountedAmt_ = totalAmt_ = "0.00";
    // A stored or defaulted signatory beyond the list selects none; the
    // first is the default.
    signatories.selected = signatories.entries.empty() ? -1 : 0;
}

bool PurchaseOrderRules::ShowHeader(std::string_view id, std::string_view number) {
    Connection& db = CompanyDbOf(g_);
    // The left join keeps an order readable when its vendor is no longer in the party master; name
    // and abbreviation are then empty. A given id takes precedence over the number.
    const std::string sql = "SELECT o.*, p.\"PartyName\" AS \"VendorName\", p.\"PartyAbbr\" AS \"VendorAbbr\""
                            " FROM \"PO\" o LEFT JOIN \"PartyMaster\" p ON p.\"PartyCode\" = o.\"PartyCode\" WHERE " +
                            std::string(id.empty() ? "o.\"PONo\" = ?" : "o.\"POId\" = ?");
    Recordset rs = db.Query(sql, {std::string(id.empty() ? number : id)});
    // Leaves before any field is assigned, so a failed lookup does not disturb the header.
    if (rs.Eof()) return false;
    auto text = [&](const char* column) { return rs[column].TextOr(""); };
    auto amount = [&](const char* column) { return FormatNumber(rs[column].DoubleOr(0), "0.00"); };
    PurchaseOrderHeader& h = header;
    orderId = text("POId");
    h.poNo = text("PONo");
    h.date = StoredDate(rs["PODate"]);
    h.partyCode = text("PartyCode");
    h.partyName = PartyBlockOf(h.partyCode);
    // Taken from the join rather than through PartyLeft, so a saved vendor code is shown as it is,
    // without the check of kinds that could empty it.
    partyAbbr = text("VendorAbbr");
    h.poValue = NumberText(rs["POValue"].DoubleOr(0));
    h.contactPerson = text("ContactPerson");
    h.designation = text("Designation");
    h.printHeader = text("PrintHeader");
    h.printFooter = text("PrintFooter");
    h.enclosure = text("Enclosure");
    const std::int64_t signatory = rs["Signatory"].IntOr(0);
    // A number no longer in the list leaves the selection as the clearing made it.
    for (std::size_t i = 0; i < signatories.entries.size(); ++i)
        if (signatories.entries[i].itemData == signatory) signatories.selected = static_cast<int>(i);
    h.edgpPartyCode = text("EDGPPartyCode");
    h.edgpPartyName = PartyBlockOf(h.edgpPartyCode);
    h.transporterCode = text("Transporter");
    h.transporterName = PartyBlockOf(h.transporterCode);
    h.billToCode = text("BillToPartyCode");
    h.billToName = PartyBlockOf(h.billToCode);
    h.commAmt = amount("CommAmt");
    h.commJVNo = text("CommJVNo");
    h.commJVYear = static_cast<int>(rs["CommJVYear"].IntOr(0));
    h.commJVDate = StoredDate(rs["CommJVDate"]);
    h.commJVAmt = amount("CommJVAmt");
    h.orderType = static_cast<int>(rs["OrderType"].IntOr(0));
    h.exDutyPercent = NumberText(rs["ExDutyPercent"].DoubleOr(0));
    h.edgpReqd = rs["EDGPReqd"].BoolOr(false);
    h.salesTax.id = text("SalesTaxID");
    h.deliveryAt = text("DeliveryAt");
    h.customerPONo = text("CustomerPONo");
    h.customerPODate = StoredDate(rs["CustomerPODate"]);
    h.refSOID = text("RefSOID");
    // The result is ignored on purpose of loading: if the sales order is gone, the user gets the
    // message and the purchase order still opens.
    if (!h.refSOID.empty()) DisplayRefSODetails(h.refSOID);
    return true;
}

// The single placeholder takes the order id. Left joins keep lines whose item or tax code has no
// master row, and the aliases LineId and TaxDesc give the id and the tax description fixed names
// in the result.
std::string PurchaseOrderRules::ItemFillSql() const {
    return "SELECT i.*, i.\"POItemId\" AS \"LineId\", m.\"ItemDesc\", m.\"BasicSpecs\", m.\"AddlSpecs\", m.\"UOM\","
           " t.\"SalesTax\" AS \"TaxDesc\" FROM \"POItem\" i"
           " LEFT JOIN \"ItemMaster\" m ON m.\"ItemCode\" = i.\"ItemCode\""
           " LEFT JOIN \"SalesTaxMaster\" t ON t.\"TaxID\" = i.\"SalesTaxID\""
           " WHERE i.\"POId\" = ? ORDER BY i.\"POItemId\"";
}

void PurchaseOrderRules::AfterLineLoaded(const Recordset& line, int row) {
    const auto d = StoredDate(line["DeliveryDate"]);
    Items().SetText(pocol::kDeliveryDate, row, DateText(d), N::No);
}

bool PurchaseOrderRules::DisplayRefSODetails(std::string_view soId) {
    // The fields are read by position below, so the column order of this SELECT and the indexes 0
    // to 4 must change together.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT o.\"SONo\", o.\"SODate\", o.\"PartyPONo\", o.\"PartyPODate\", p.\"PartyName\" FROM \"SO\" o"
        " LEFT JOIN \"PartyMaster\" p ON p.\"PartyCode\" = o.\"PartyCode\" WHERE o.\"SOId\" = ?",
        {std::string(soId)});
    if (rs.Eof()) {
        ShowMessage("Sales Order does not exist", Icon::None);
        return false;
    }
    header.refSOText = "Our SO # " + rs.Field(0).TextOr("") + " dt " + DateText(StoredDate(rs.Field(1))) + " PO # " +
                       rs.Field(2).TextOr("") + " dt " + DateText(StoredDate(rs.Field(3))) + " - " +
                       rs.Field(4).TextOr("");
    return true;
}

void PurchaseOrderRules::FillPickedLines(Recordset lines, bool fromSalesOrder) {
    GridModel& m = Items();
    // Going through zero rows discards the old lines with their cells; the one row then added is
    // the blank row the first picked line goes into.
    m.SetMaxRows(0);
    m.SetMaxRows(1);
    filling_ = true;
    // A quotation is handled as type 0 whatever the header says, so its lines take purchase
    // prices.
    const int type = fromSalesOrder ? header.orderType : 0;
    for (Recordset& rs = lines; !rs.Eof(); rs.MoveNext()) {
        const int r = m.MaxRows();
        ShowLineItem(rs, r);
        const double price = rs["PurchasePrice"].DoubleOr(0);
        // Goods sent straight to the customer are bought at the customer's
        // terms; stock is bought at the item's purchase price.
        WriteAmount(ocol::kRate, r, type == 0 ? price : rs["Rate"].DoubleOr(0));
        // For a sales order line with rate 120, discount 5 and purchase price 100, types 1 and 2
        // give rate 120 and discount 5, while type 0 gives rate 100 and discount 0. The agreed
        // rate is 100 in each case.
        WriteAmount(ocol::kDisc, r, type == 0 ? 0 : rs["DiscPercent"].DoubleOr(0));
        WriteAmount(ocol::kAgreedRate, r, price);
        // The default tax goes on quotation lines and on type 2 orders. For sales orders of type 0
        // or 1 this step writes no tax cells.
        if (!fromSalesOrder || type == 2) {
            m.SetText(pocol::kTaxCode, r, defaultTaxId, N::No);
            WriteAmount(ocol::kTaxPercent, r, defaultTaxRate);
            m.SetText(pocol::kTaxDesc, r, defaultTaxName, N::No);
        }
        // Runs once the rate, discount and tax of the row are in place, and before the closing
        // CalculateTotals, which adds up the amount cells.
        ComputeLine(r);
        // The last row is always left blank for entry: three picked lines end in a grid of four
        // rows.
        m.SetMaxRows(r + 1);
    }
    filling_ = false;
    CalculateTotals();
}

void PurchaseOrderRules::PickFromQuotation(std::string_view quotationId) {
    // The inner join leaves out quotation lines whose item code is not in the item master.
    FillPickedLines(CompanyDbOf(g_).Query(
                        "SELECT i.*, m.\"ItemDesc\", m.\"BasicSpecs\", m.\"AddlSpecs\", m.\"UOM\", m.\"PurchasePrice\""
                        " FROM \"QuotationItem\" i JOIN \"ItemMaster\" m ON m.\"ItemCode\" = i.\"ItemCode\""
                        " WHERE i.\"QuotationId\" = ? ORDER BY i.\"QuotationItemID\"",
                        {std::string(quotationId)}),
                    false);
}

bool PurchaseOrderRules::PickFromSO(std::string_view soId, std::string_view soNo) {
    Connection& db = CompanyDbOf(g_);
    // An id of blanks counts as none, and the search falls back to the number.
    const bool byId = !TrimBlanks(soId).empty();
    Recordset so = db.Query(std::string("SELECT * FROM \"SO\" WHERE ") + (byId ? "\"SOId\" = ?" : "\"SONo\" = ?"),
                            {std::string(byId ? soId : soNo)});
    if (so.Eof()) {
        ShowMessage("Sales Order does not exist", Icon::None);
        return false;
    }
    auto text = [&](const char* column) { return so[column].TextOr(""); };
    // Taken from the row found, not from the argument, so the line query below has an id even when
    // the order was looked up by number.
    header.refSOID = text("SOId");
    DisplayRefSODetails(header.refSOID);
    header.edgpReqd = so["EDGPReqd"].BoolOr(false);
    const std::int64_t type = so["OrderType"].IntOr(0);
    // A type outside 0 to 2 leaves the header's order type and parties as they were, and the lines
    // are then filled by that existing type.
    if (type >= 0 && type <= 2) {
        header.orderType = static_cast<int>(type);
        if (type >= 1) {
            header.edgpPartyCode = text("DispatchToCode");
            header.edgpPartyName = PartyNameOf(header.edgpPartyCode);
            header.customerPONo = text("PartyPONo");
            header.customerPODate = StoredDate(so["PartyPODate"]);
            header.transporterCode = text("Transporter");
            header.transporterName = PartyNameOf(header.transporterCode);
            header.partyCode = text("VendorCode");
            // Looks up the vendor's name and abbreviation, and empties the code if it is not a
            // maker, importer or supplier. The dispatch party and transporter above get their
            // names without such a check.
            PartyLeft();
            header.deliveryAt = text("DeliveryAt");
        }
        if (type == 2) {
            // For type 2 the sales order's own customer becomes the party billed.
            header.billToCode = text("PartyCode");
            header.billToName = PartyNameOf(header.billToCode);
            // Its description, rate and form follow when the box is left,
            // as for a typed code.
            header.salesTax = OrderTaxHead{};
            header.salesTax.id = text("SalesTaxID");
        }
    }
    // Must come after the header is filled, because FillPickedLines reads header.orderType to
    // choose rates, discounts and tax.
    FillPickedLines(db.Query("SELECT i.*, m.\"ItemDesc\", m.\"BasicSpecs\", m.\"AddlSpecs\", m.\"UOM\","
                             " m.\"PurchasePrice\" FROM \"SOItem\" i JOIN \"ItemMaster\" m"
                             " ON m.\"ItemCode\" = i.\"ItemCode\" WHERE i.\"SOId\" = ? ORDER BY i.\"SOItemId\"",
                             {header.refSOID}),
                    true);
    return true;
}

}  // namespace veltrano
