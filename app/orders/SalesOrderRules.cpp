/*
 * Holds what is particular to a sales order on top of OrderRules: its header, line amounts,
 * totals, commission and database rows. The public header struct is the shared state. The screen
 * writes typed text into it, the handlers for leaving a box complete it, and HeaderRow turns it
 * into the row that InsertHeader and UpdateHeader store. ShowHeader goes the other way, from the
 * stored row to the struct. A quotation can fill the same struct and grids, and its id is
 * remembered until the order is inserted or the screen is cleared.
 */
#include "app/orders/SalesOrderRules.h"

#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/orders/OrderFigures.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daReadAll.h"
#include "data/orders/daSO.h"
#include "data/orders/daSOItem.h"
#include "data/orders/daSOTC.h"
#include "data/sales/daQuotation.h"
#include "data/sales/QuotationReader.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

using N = GridModel::Notify;

// Indexed by the value of CommBasis, so both must keep the same order. Percentage is 2 and is
// stored as P. HeaderRow writes the letter and ShowHeader searches for it.
constexpr char kBasisLetters[] = {'N', 'F', 'P', 'T'};

// The address block of the party of that code, whatever its kind is now: a
// stored order only shows it, and a party whose kind changed since keeps
// its name on the order.
std::string BlockOf(Connection& db, const std::string& code) {
    // An empty code needs no read. It gives the block of an empty party, the same as a code that
    // is not found.
    if (code.empty()) return PartyBlock(PartyPlace{});
    return PartyBlock(ReadPartyPlace(db, code, "").value_or(PartyPlace{}));
}

}  // namespace

// The values are matched to OrderKind's members by position alone, so a member added or moved
// there must be added or moved here too.
const OrderKind SalesOrderRules::kKind = {
    "T0065",       "65",       "SO",        "Sales Order",     "SOId",        "SONo",
    "SOItem",      "SOItemId", "SOTC",      "SOTCId",          "StockItemSOItem",
    "SOStatus",    "SOID",     "SOItemID",  "Price",           "Dispatched",  "despatched",
    socol::kTaxButton, socol::kTaxCode, socol::kTaxDesc, socol::kLineId,
};

SalesOrderRules::SalesOrderRules(ZRGBL& g) : OrderRules(g, kKind) {}

// The two other dates are copied after ClearScreen, since a fresh header leaves them empty and has
// just been given its own date.
void SalesOrderRules::Load() {
    GetParameters();
    SetGridFormulas();
    ClearScreen();
    // Until the first mode the three dates all show the day a new order takes.
    header.partyPODate = header.deliveryDate = header.date;
}

// The cells are read from the grid at each call, so the quantity, rate and discount must be in the
// row before the amount is asked for.
double SalesOrderRules::LineAmount(int row) const {
    const GridModel& m = Items();
    return SalesOrderLineAmount(CellNumber(m, ocol::kQty, row), CellNumber(m, ocol::kRate, row),
                                CellNumber(m, ocol::kDisc, row), settings.lineLevelDisc);
}

// Sums the amounts already standing in the grid and does not recompute them, so each line must be
// computed first. Grid rows count from 1. The results are kept as text with two decimals, ready to
// show.
void SalesOrderRules::CalculateTotals() {
    const GridModel& m = Items();
    double qty = 0, amount = 0, diff = 0;
    for (int r = 1; r <= LastItemRow(); ++r) {
        qty += CellNumber(m, ocol::kQty, r);
        // The discount counts in the rate difference only when line discounts are switched on.
        // Otherwise 0 is passed, whatever the cell holds.
        amount += CellNumber(m, ocol::kAmount, r);
        // Without agreed rates there is nothing to differ from.
        if (settings.agreedRate)
            diff += SalesOrderRateDifference(CellNumber(m, ocol::kQty, r), CellNumber(m, ocol::kRate, r),
                                             settings.lineLevelDisc ? CellNumber(m, ocol::kDisc, r) : 0,
                                             CellNumber(m, ocol::kAgreedRate, r));
    }
    totalQty_ = FormatNumber(qty, "0.00");
    totalAmt_ = FormatNumber(amount, "0.00");
    header.rateDiff = FormatNumber(diff, "0.00");
    // The commission of a percentage follows the total it is a share of.
    if (header.commBasis == CommBasis::Percentage)
        header.commAmt = FormatNumber(PercentageCommission(PlainNumber(header.commRate).value_or(0), amount), "0.00");
}

// The rate starts again at 0 whichever basis is chosen. The amount is kept for Fixed and
// Percentage and zeroed for the other two. ShowHeader calls this as well, so it must set the
// stored figures afterwards.
void SalesOrderRules::CommBasisChanged(CommBasis basis) {
    header.commBasis = basis;
    if (basis != CommBasis::Percentage) header.commRate = "0";
    if (basis == CommBasis::NA || basis == CommBasis::TransferPrice) header.commAmt = "0";
    if (basis == CommBasis::Percentage) header.commRate = "0";
}

// On the Percentage basis the amount is worked out from the total as shown, so CalculateTotals
// must have run. On any other basis the rate is just put into two decimals, so 5 becomes 5.00.
// Text that is no number counts as 0.
void SalesOrderRules::CommRateLeft() {
    double rate = PlainNumber(header.commRate).value_or(0);
    if (header.commBasis == CommBasis::Percentage) {
        rate = PercentageCommissionRate(rate);
        header.commAmt = FormatNumber(PercentageCommission(rate, Val(totalAmt_)), "0.00");
    }
    header.commRate = FormatNumber(rate, "0.00");
}

// The main customer must be of kind BY. When none is found the abbreviation is emptied, so that of
// the previous customer does not stay behind.
void SalesOrderRules::PartyLeft() {
    const auto party = ReadPartyPlace(CompanyDbOf(g_), header.partyCode, "BY");
    partyAbbr = party ? party->abbr : std::string();
    TakePartyPlace(party, header.partyCode, header.partyName);
}

const std::vector<std::string>& SalesOrderRules::PartyKinds(SoParty which) {
    // One entry for each SoParty value, in the enum's order. The list is static, so the reference
    // handed out stays valid.
    static const std::vector<std::string> kinds[] = {{"BY", "CE"}, {"TR"}, {"SM"}, {"BR"}, {"AG"}, {"MF", "IM", "SP"}};
    return kinds[static_cast<int>(which)];
}

// Tries the accepted kinds in the order PartyKinds lists them and stops at the first match. For
// the dispatch-to party that means BY first, then CE.
void SalesOrderRules::OtherPartyLeft(SoParty which) {
    struct Field {
        std::string* code;
        std::string* name;
        bool withAddress;
    };
    SalesOrderHeader& h = header;
    // Also indexed by SoParty, so the rows must follow the enum. The pointers lead into the
    // header, which lets one loop below serve six pairs of boxes.
    const Field fields[] = {
        {&h.dispatchToCode, &h.dispatchToName, true}, {&h.transporterCode, &h.transporterName, true},
        {&h.salesManCode, &h.salesManName, false},    {&h.brokerCode, &h.brokerName, false},
        {&h.commAgentCode, &h.commAgentName, false},  {&h.vendorCode, &h.vendorName, false},
    };
    const Field& f = fields[static_cast<int>(which)];
    for (const std::string& type : PartyKinds(which)) {
        if (auto p = ReadPartyPlace(CompanyDbOf(g_), *f.code, type)) {
            *f.code = p->code;
            *f.name = f.withAddress ? PartyBlock(*p) : p->name;
            return;
        }
    }
    // Reached when no kind matched. Code and name are emptied together, so a name cannot stand
    // beside a code it does not belong to.
    f.code->clear();
    f.name->clear();
}

namespace {

// Only the codes of the parties are stored, not their names, which ShowHeader looks up again. Rate
// and amounts are held as text in the header. Text that does not read as a number is stored as 0.
daSO HeaderRow(const SalesOrderHeader& h, const std::string& id) {
    daSO row;
    row.SOId = id;
    row.SONo = h.soNo;
    row.SODate = OrderRules::IsoOrEmpty(h.date);
    row.OrderType = h.orderType;
    row.PartyCode = h.partyCode;
    row.PartyPONo = h.partyPONo;
    row.PartyPODate = OrderRules::IsoOrEmpty(h.partyPODate);
    row.DeliveryDate = OrderRules::IsoOrEmpty(h.deliveryDate);
    row.SalesTaxId = h.salesTax.id;
    row.EDGPReqd = h.edgpReqd;
    row.DispatchToCode = h.dispatchToCode;
    row.Transporter = h.transporterCode;
    row.DeliveryAt = h.deliveryAt;
    row.VendorCode = h.vendorCode;
    row.SalesManCode = h.salesManCode;
    row.BrokerCode = h.brokerCode;
    row.CommAgentCode = h.commAgentCode;
    row.CommBasis = std::string(1, kBasisLetters[static_cast<int>(h.commBasis)]);
    row.CommRate = PlainNumber(h.commRate).value_or(0);
    row.RateDifference = PlainNumber(h.rateDiff).value_or(0);
    row.CommAmt = PlainNumber(h.commAmt).value_or(0);
    return row;
}

}  // namespace

// The order's row is written first. An order that was not filled from a quotation is then done.
void SalesOrderRules::InsertHeader() {
    WriteSalesOrderRow(CompanyHolder(g_).get(), HeaderRow(header, orderId), true);
    if (pickedQuotationId_.empty()) return;
    // The customer has ordered what was quoted: an open quotation is
    // awarded by the order's own save, so the register no longer lists it
    // as open. A quotation already awarded, lost or terminated keeps what
    // the clerk set; a screen showing it must display it again to save.
    CompanyDbOf(g_).Execute(
        "UPDATE \"Quotation\" SET \"Status\" = ?, \"ChangeCount\" = \"ChangeCount\" + 1"
        " WHERE \"QuotationID\" = ? AND \"Status\" = ?",
        {Value(kQuotationAwarded), Value(pickedQuotationId_), Value(kQuotationOpen)});
}

void SalesOrderRules::UpdateHeader() {
    WriteSalesOrderRow(CompanyHolder(g_).get(), HeaderRow(header, orderId), false);
}

// The caller says through stored whether the line already has a row. The line id is the key in
// both cases, and the order id ties the line to its header.
void SalesOrderRules::WriteLine(int r, const std::string& lineId, bool stored) {
    daSOItem line;
    line.SOItemId = lineId;
    line.SOId = orderId;
    CopyLineCells(line, r);
    line.SalesTaxRate = LineTaxRate(r);
    if (stored)
        UpdateRow(CompanyHolder(g_).get(), line);
    else
        InsertRow(CompanyHolder(g_).get(), line);
}

void SalesOrderRules::InsertTerm(const std::string& termId, const char* type, const std::string& text) {
    daSOTC term;
    term.SOTCId = termId;
    term.SOId = orderId;
    term.AttributeType = type;
    term.Narration = text;
    InsertRow(CompanyHolder(g_).get(), term);
}

// Forgetting the picked quotation matters here: a leftover id would make the next order, typed by
// hand, award a quotation it has nothing to do with.
void SalesOrderRules::ClearHeader() {
    header = SalesOrderHeader{};
    header.date = ParseDate(DocNoScheme::GetDefaultDocumentDate(g_, false), "dd/MM/yyyy");
    partyAbbr.clear();
    pickedQuotationId_.clear();
    totalQty_ = totalAmt_ = "0.00";
}

// Looks the order up by id when one is given, else by its number. The false return comes before
// the header is touched, so a failed search leaves the screen's data as it was.
bool SalesOrderRules::ShowHeader(std::string_view id, std::string_view number) {
    Connection& db = CompanyDbOf(g_);
    // The customer is an outer join: an order whose customer has gone can
    // still be shown, corrected and saved.
    const std::string sql =
        "SELECT o.*, p.\"PartyAbbr\" AS \"CustomerAbbr\", t.\"SalesTax\" AS \"TaxDesc\" FROM \"SO\" o"
        " LEFT JOIN \"PartyMaster\" p ON p.\"PartyCode\" = o.\"PartyCode\""
        " LEFT JOIN \"SalesTaxMaster\" t ON t.\"TaxID\" = o.\"SalesTaxID\" WHERE " +
        std::string(id.empty() ? "o.\"SONo\" = ?" : "o.\"SOId\" = ?");
    Recordset rs = db.Query(sql, {std::string(id.empty() ? number : id)});
    if (rs.Eof()) return false;
    auto text = [&](const char* column) { return rs[column].TextOr(""); };
    orderId = text("SOId");
    header.soNo = text("SONo");
    header.date = StoredDate(rs["SODate"]);
    header.orderType = static_cast<int>(rs["OrderType"].IsNull() ? 0 : rs["OrderType"].AsInt());
    header.partyCode = text("PartyCode");
    header.partyName = BlockOf(db, header.partyCode);
    partyAbbr = text("CustomerAbbr");
    header.partyPONo = text("PartyPONo");
    header.partyPODate = StoredDate(rs["PartyPODate"]);
    header.deliveryDate = StoredDate(rs["DeliveryDate"]);
    header.edgpReqd = rs["EDGPReqd"].BoolOr(false);
    header.salesTax.id = text("SalesTaxID");
    header.dispatchToCode = text("DispatchToCode");
    header.dispatchToName = BlockOf(db, header.dispatchToCode);
    header.transporterCode = text("Transporter");
    header.transporterName = BlockOf(db, header.transporterCode);
    header.deliveryAt = text("DeliveryAt");
    header.vendorCode = text("VendorCode");
    header.vendorName = PartyNameOf(header.vendorCode);
    header.salesManCode = text("SalesManCode");
    header.salesManName = PartyNameOf(header.salesManCode);
    header.brokerCode = text("BrokerCode");
    header.brokerName = PartyNameOf(header.brokerCode);
    header.commAgentCode = text("CommAgentCode");
    header.commAgentName = PartyNameOf(header.commAgentCode);
    // A stored value that is not exactly one known letter matches nothing and leaves the basis as
    // it stands. F is found at position 1 and becomes Fixed.
    const std::string basis = text("CommBasis");
    for (int i = 0; i < 4; ++i)
        if (basis.size() == 1 && basis[0] == kBasisLetters[i]) CommBasisChanged(static_cast<CommBasis>(i));
    // These must follow CommBasisChanged, which zeroes the rate and, for some bases, the amount. A
    // stored rate of 2.5 on P is first reset to 0 and then shown as 2.50.
    header.commRate = FormatNumber(rs["CommRate"].DoubleOr(0), "0.00");
    header.rateDiff = FormatNumber(rs["RateDifference"].DoubleOr(0), "0.00");
    header.commAmt = FormatNumber(rs["CommAmt"].DoubleOr(0), "0.00");
    return true;
}

// Takes one parameter, the order id. The outer joins keep lines whose item or tax has left its
// master, and the sort by line id gives them a fixed order.
std::string SalesOrderRules::ItemFillSql() const {
    return "SELECT i.*, i.\"SOItemId\" AS \"LineId\", m.\"ItemDesc\", m.\"BasicSpecs\", m.\"AddlSpecs\", m.\"UOM\","
           " t.\"SalesTax\" AS \"TaxDesc\" FROM \"SOItem\" i"
           " LEFT JOIN \"ItemMaster\" m ON m.\"ItemCode\" = i.\"ItemCode\""
           " LEFT JOIN \"SalesTaxMaster\" t ON t.\"TaxID\" = i.\"SalesTaxID\""
           " WHERE i.\"SOId\" = ? ORDER BY i.\"SOItemId\"";
}

// Replaces the customer, salesman, broker and agent, and leaves the other header fields alone. An
// unknown quotation clears the whole screen.
bool SalesOrderRules::PickFromQuotation(std::string_view quotationId, std::string_view quotationNo) {
    const auto q = ReadQuotation(CompanyDbOf(g_), quotationId, quotationNo);
    if (!q) {
        ShowMessage("Quotaion does not exists", Icon::Information);
        ClearScreen();
        return false;
    }
    header.partyCode = q->party.code;
    header.partyName = PartyBlock(q->party);
    partyAbbr = q->party.abbr;
    header.salesManCode = q->header.SalesManCode;
    header.salesManName = q->salesManName;
    header.brokerCode = q->header.BrokerCode;
    header.brokerName = q->brokerName;
    header.commAgentCode = q->header.CommAgentCode;
    header.commAgentName = q->commAgentName;
    PickQuotationItems(q->header.QuotationID);
    PickQuotationTerms(q->header.QuotationID);
    // Remembered once lines and terms are in. InsertHeader reads it to award the quotation.
    pickedQuotationId_ = q->header.QuotationID;
    return true;
}

void SalesOrderRules::PickQuotationItems(std::string_view quotationId) {
    GridModel& m = Items();
    // Going down to 0 rows drops the old lines with their contents, and 1 gives a blank row to
    // start in.
    m.SetMaxRows(0);
    m.SetMaxRows(1);
    filling_ = true;
    for (const QuotationLine& line : ReadQuotationLines(CompanyDbOf(g_), quotationId)) {
        // Skipped before a row is used, so no gap appears. With three lines of which the second
        // has left the master, rows 1 and 2 are filled and row 3 stays blank.
        if (!line.inItemMaster) continue;
        const int r = m.MaxRows();
        m.SetText(ocol::kItemCode, r, line.item.ItemCode, N::No);
        m.SetText(ocol::kName, r, line.itemDesc, N::No);
        m.SetText(ocol::kNarration, r, line.item.Narration, N::No);
        m.SetText(ocol::kBasicSpecs, r, line.basicSpecs, N::No);
        m.SetText(ocol::kAddlSpecs, r, line.addlSpecs, N::No);
        // Stock and pending quantity are looked up now for each item. They are not figures of the
        // quotation.
        WriteAmount(ocol::kBalQty, r, GetStockInHand(g_, line.item.ItemCode, 1, ""));
        WriteAmount(ocol::kOrdQty, r, GetPendingQty(line.item.ItemCode));
        WriteAmount(ocol::kQty, r, line.item.Quantity);
        m.SetText(ocol::kUnit, r, line.uom, N::No);
        WriteAmount(ocol::kRate, r, line.item.Rate);
        // The quoted rate is put in as the agreed rate too, so a billing rate changed later is
        // compared with what was quoted.
        WriteAmount(ocol::kAgreedRate, r, line.item.Rate);
        WriteAmount(ocol::kDisc, r, line.item.DiscPercent);
        m.SetText(socol::kTaxCode, r, defaultTaxId, N::No);
        WriteAmount(ocol::kTaxPercent, r, defaultTaxRate);
        m.SetText(socol::kTaxDesc, r, defaultTaxName, N::No);
        // Comes after the cells of the row are written, because LineAmount reads them back from
        // the grid.
        ComputeLine(r);
        m.SetMaxRows(r + 1);
    }
    // The totals are worked out once, after the last line.
    filling_ = false;
    CalculateTotals();
}

void SalesOrderRules::PickQuotationTerms(std::string_view quotationId) {
    // Both grids are emptied before the read, so terms typed earlier go even if the quotation has
    // none.
    for (OrderTerms t : {OrderTerms::Commercial, OrderTerms::Payment}) {
        Terms(t).SetMaxRows(0);
        Terms(t).SetMaxRows(1);
    }
    for (const daQuotationTC& term : ReadQuotationTerms(CompanyDbOf(g_), quotationId))
        AppendTerm(term.AttributeType, term.Narration);
}

}  // namespace veltrano
