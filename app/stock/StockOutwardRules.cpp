// The despatch screen's kinds, set-up, lines, totals, numbers, display and
// checks. The allocation is StockOutwardAllocation.cpp, the saves
// StockOutwardSaves.cpp, documents taken over, remembered entries and the
// lookups StockOutwardPicks.cpp.
#include "app/stock/StockOutwardRules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/core/CompanyDbAccess.h"
#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_CreditCheck.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/core/ZRGBL_Receipts.h"
#include "app/accounts/ReturnSetOff.h"
#include "app/core/ZRGBL_Records.h"
#include "app/purchase/PurchaseBill.h"
#include "business/parties/boParty.h"
#include "app/sales/InvoiceShared.h"
#include "app/sales/DeliveryNoteModel.h"
#include "app/sales/InvoiceChargeGrids.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/SalesInvoiceRules.h"
#include "app/stock/ExciseDrawings.h"
#include "app/stock/LineTerms.h"
#include "app/stock/clsStock.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/ExciseDuty.h"
#include "common/NumberStyles.h"
#include "common/Numbering.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/DocumentIds.h"
#include "data/core/StoredSerials.h"
#include "data/core/daRecord.h"
#include "data/items/TaxGroups.h"
#include "data/parties/PartyTaxTypes.h"
#include "data/stock/StockDocumentCaptions.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

std::string Money(double value) { return FormatNumber(value, "0.00"); }

// The charge of a debit note that sends goods of the register back.
constexpr const char* kReturnedDutyCaption = "Excise Duty";

// The party type index of a godown, compared with header.consignorType. SendingGodown tests the
// same type and the mixed godown's code as literals, so a change to either constant has to be made
// there too.
constexpr int kGodownType = 1;
constexpr const char* kMixedGodown = "GD0000";
constexpr const char* kTaxTypesDiffer =
    "Tax Type selected for the invoice and the default tax type for the consignee are different. Do you want to continue?";

}  // namespace

// With a name the godown reads "Main Store (GD0001)"; without one the code stands alone, so that
// the sentence never shows empty text before a bracket.
std::string TransferWaitsText(std::string_view outwardNo, std::string_view godownCode, std::string_view godownName) {
    const std::string godown = godownName.empty() ? std::string(godownCode)
                                                  : std::string(godownName) + " (" + std::string(godownCode) + ")";
    return "The goods are on the way and in no godown until " + godown +
           " receives them by an MTN Inward: there, open MTN Inward, press New and choose MTN Outward # " +
           std::string(outwardNo) + " with the ... button beside \"O/w .Ref. No.\".";
}

// Proposes the answer to the question ValidateDespatch asks when the tax head's group and the
// consignee's tax type differ. Yes is proposed when the head is the exempt one and the consignee
// has the company's own local tax type; a consignee without a tax type, or another head, gets No,
// so that a hasty Enter does not let a real mismatch through.
Answer TaxTypeQuestionDefault(std::string_view headGroup, std::string_view consigneeTaxType,
                              std::string_view companyTaxType) {
    const bool exempt = headGroup == TaxTypeName(kExemptTaxType);
    return exempt && !consigneeTaxType.empty() && consigneeTaxType == companyTaxType ? Answer::Yes : Answer::No;
}

StockOutwardKind StockOutwardKindOf(std::string_view code, bool withComDtls, std::string_view memoCaption) {
    // A company that never named its cash memo gets the name the menu shows
    // for it, rather than a screen, a number label and a question naming ''.
    const std::string memo = memoCaption.empty() ? std::string("Cash Memo") : std::string(memoCaption);
    // The challan with commercial details shares the code "31" with the plain challan, so it has
    // to be tested first. For another code withComDtls makes no difference here. The fifth value
    // of each entry is the invoice type: "0" for kinds without one, and "47" switches the purchase
    // return's rules on throughout this class.
    if (code == "31" && withComDtls)
        return {"31", "Delivery Challan (With Commercial Details)", "Challan No.", "T0040", "0", "Challan", 1, false,
                23};
    if (code == "31") return {"31", StockDocumentCaption("31"), "Challan No.", "T0031", "0", "Challan", 1, false, 23};
    if (code == "32") return {"32", StockDocumentCaption("32"), "Ex. Invoice No.", "T0042", "42", "Sales", 2, false, 17};
    if (code == "33") return {"33", StockDocumentCaption("33"), "Challan No.", "T0033", "0", "Purchase Return", 1, false, 24};
    if (code == "34") return {"34", memo, memo + " No.", "T0041", "41", memo, 1, true, 18};
    if (code == "35") return {"35", StockDocumentCaption("35"), "Invoice No.", "T0043", "43", "Sales", 1, true, 19};
    if (code == "36") return {"36", StockDocumentCaption("36"), "Challan No.", "T0036", "0", "MTNOutward", 1, false, 28};
    if (code == "37") return {"37", StockDocumentCaption("37"), "Memo No.", "T0037", "0", "DMemoO", 1, false, 27};
    if (code == "38")
        return {"38", StockDocumentCaption("38"), "Debit Note No.", "T0047", "47", "Purchase Return", 1, false, 24};
    // An unknown code stops the screen from opening at all, rather than giving it a kind with
    // empty captions and no document type.
    throw Error(kErrProgramFault, kUnexpectedSource, "Unknown despatch kind " + std::string(code));
}

// Builds a screen ready for a new document, and the order matters. The grids are laid out first,
// the company's flags are read next because SetAmountFormula hides the Per column by perUOMReqd,
// and the events are wired before ClearScreen fills the first defaults. withComDtls is dropped for
// a code other than "31", so the later tests on withComDtls_ need not look at the code again.
StockOutwardRules::StockOutwardRules(ZRGBL& g, std::string kindCode, bool withComDtls)
    : g_(g),
      kind_(StockOutwardKindOf(kindCode, withComDtls, g.gMemoCaption)),
      withComDtls_(withComDtls && kindCode == "31"),
      items_(socol::kCount, 1),
      totals_(5, 10),
      discounts_(2, 4) {
    LayOutGrids();
    // Without a company database, or without a "Par" row, the flags read below keep the values
    // they were declared with.
    if (g_.gCompanyDb) {
        Recordset rs = g_.gCompanyDb->Query(
            "SELECT \"PerUOMReqd\", \"DOReqd\", \"DefaultItemDataSales\", \"IsComInvNoDiff4ExInv\","
            " \"ECNumberUserOverride\", \"INAutoNumbering\", \"INNumberStyle\", \"INNumberFormat\" FROM \"Par\"");
        if (!rs.Eof()) {
            perUOMReqd = rs.Field(0).AsBool();
            doReqd = rs.Field(1).AsBool();
            defaultItemData = rs.Field(2).AsBool();
            const bool excise = kind_.code == "32";
            // These two are read for the excise invoice alone. The other kinds have no separate
            // commercial number and may have their document number typed, whatever the company's
            // record says.
            separateComInvNo = excise && rs.Field(3).AsBool();
            docNoOverride = excise ? rs.Field(4).AsBool() : true;
            inAutoNumbering = rs.Field(5).AsBool();
            inNumberStyle = rs.Field(6).TextOr("");
            inNumberFormat = rs.Field(7).TextOr("");
        }
    }
    // An excise invoice has to draw its goods from receipts whatever the general setting allows:
    // with this false, ValidateDespatch lets a line pass only when its View cell says "A".
    allowWithoutPurchase = kind_.code == "32" ? false : g_.gAllowSalesWithoutPurchase;
    bool autoRoundOff = true;
    bool gross = false;
    if (g_.gSystemDb) {
        // In both settings a stored -1 means yes. The first one asks for a manual round-off, so
        // the automatic one is its opposite; the second turns the gross rate and gross discount
        // on.
        autoRoundOff = Val(g_.GetSetting("INVOICE", "INVOICEMANUALROUNDOFF")) != -1;
        gross = Val(g_.GetSetting("INVGROSSDISC", "INVDETGROSSDISC")) == -1;
    }
    SetAmountFormula(autoRoundOff, gross);
    WireEvents();
    // Has to be set before ClearScreen, which carries the party types over from the old header
    // into the new one.
    header.consigneeType = InitialConsigneeType();
    ClearScreen();
}

StockOutwardRules::~StockOutwardRules() = default;

// A cell with no number to show counts as 0. A caller that must tell a refused entry from a zero
// asks ShownNumber itself, as ItemChanged does.
double StockOutwardRules::Num(int col, int row) const { return items_.ShownNumber(col, row).value_or(0); }

// Returns a reference, so the case without a document needs an empty string that outlives the
// call; hence the static.
const std::string& StockOutwardRules::StockID() const {
    static const std::string none;
    return stock_ ? stock_->StockID() : none;
}

// ---- grids -------------------------------------------------------------------

void StockOutwardRules::LayOutGrids() {
    using K = GridCellKind;
    // Heading c is taken from kHeadings[c - 1], so the list must keep the order of the socol
    // columns and hold kCount entries; a shorter one would be read past its end. The amount
    // formula addresses the columns by letter, so a column put in before Amount shifts those
    // letters as well.
    static const char* const kHeadings[] = {
        "StockID",    "Item Code",   "Name",  "Narration", "Basic Specs", "Addl. Specs",     "Bal. Qty.",
        "Qty",        "Per",         "Unit",  "GrossRate", "GrossDisc",   "Rate",            "Disc %",
        "SC",         "ED%",         "Amount", "Stock",    "View",        "SO",              "History",
        "After Disc Rate", "Before Tax Rate", "After Tax Rate", "Net Rate", "DNItemID"};
    for (int c = 1; c <= socol::kCount; ++c) items_.SetHeading(c, kHeadings[c - 1]);
    const struct {
        int col;
        GridCellKind kind;
        bool locked;
    } kinds[] = {
        {socol::kKey, K::Text(16), true},
        {socol::kItemCode, K::Text(35), false},
        {socol::kName, K::Text(50), true},
        {socol::kNarration, K::Text(255, true), false},
        {socol::kBasicSpecs, K::Text(255, true), true},
        {socol::kAddlSpecs, K::Text(255, true), true},
        {socol::kBalQty, K::Number(2, 0, 999999.99), true},
        {socol::kQty, K::Number(2, 0, 999999.99), false},
        {socol::kPer, K::Number(2, 0, 99999999.99), false},
        {socol::kUnit, K::Text(10), true},
        {socol::kGrossRate, K::Number(4, 0, 100000000), false},
        {socol::kGrossDisc, K::Number(4, 0, 100000000), false},
        {socol::kRate, K::Number(4, 0, 99999999.9999), false},
        {socol::kDiscPct, K::Number(2, 0, 100), false},
        {socol::kSC, K::Number(2, 0, 100), false},
        {socol::kED, K::Number(2, 0, 100), false},
        {socol::kAmount, K::Number(2, 0, 99999999.99), true},
        {socol::kStock, K::TextButton("..."), false},
        {socol::kView, K::TextButton("..."), false},
        {socol::kSO, K::Button("SO"), false},
        {socol::kHistory, K::Button("History"), false},
        {socol::kAfterDiscRate, K::Number(4, 0, 100000000), true},
        {socol::kBeforeTaxRate, K::Number(4, 0, 100000000), true},
        {socol::kAfterTaxRate, K::Number(4, 0, 100000000), true},
        {socol::kNetRate, K::Number(4, 0, 100000000), true},
        {socol::kDNItemID, K::Text(16), true},
    };
    for (const auto& k : kinds) {
        items_.SetCellKind(k.col, kGridAll, k.kind);
        items_.SetLocked(k.col, kGridAll, k.locked);
    }
    // The hidden key holds the line's StockItemID and is what ties a grid row to its line in the
    // document: LineOf, DeleteRow and the pairing of stored prices all go by it, not by the row
    // number. The other hidden column keeps the delivery-note line a row came from.
    items_.SetColumnHidden(socol::kKey, true);
    items_.SetColumnHidden(socol::kDNItemID, true);
    LayOutChargeGrids(totals_, discounts_);
}

// Besides the formulas this decides which columns are seen, so it depends on the kind, on
// withComDtls_ and on perUOMReqd being settled already. autoRoundOff_ is kept because
// ShowStoredCharges needs it later to know whether a stored round-off may be written into the
// grid.
void StockOutwardRules::SetAmountFormula(bool autoRoundOff, bool grossDiscount) {
    autoRoundOff_ = autoRoundOff;
    grossDiscount_ = grossDiscount;
    SetRoundOffFormula(totals_, autoRoundOff);
    // Goods sent back to the supplier are valued as his bill valued them:
    // the line rounded once, never its unit price first.
    const std::string amount =
        LineAmountFormula({'H', 'I', 'K', 'L', 'M', 'N', 'O', 'P'}, GrossMode(), kind_.invoiceType != "47");
    // The letters are grid columns by position: H is Qty, I Per, K GrossRate, L GrossDisc, M Rate,
    // N Disc %, O SC and P ED%. A formula the grid cannot take is a mistake in the program, so it
    // throws rather than leave the amounts empty.
    if (!items_.SetColumnFormula(socol::kAmount, amount))
        throw Error(kErrProgramFault, kUnexpectedSource, "Bad grid formula: " + amount);
    for (int c : {socol::kName, socol::kNarration, socol::kBasicSpecs, socol::kAddlSpecs, socol::kAfterDiscRate,
                  socol::kBeforeTaxRate, socol::kAfterTaxRate, socol::kNetRate})
        items_.SetColumnHidden(c, true);
    // A despatch without prices shows no column from Per to Amount except Unit. A priced one shows
    // either the gross pair or Rate, by GrossMode. Hiding does not switch a value off:
    // ValidateDespatch still refuses a priced line whose Per is 0, even where the company does not
    // show that column.
    const bool priced = kind_.IsInvoice() || withComDtls_;
    items_.SetColumnHidden(socol::kPer, !priced || !perUOMReqd);
    items_.SetColumnHidden(socol::kGrossRate, !priced || !GrossMode());
    items_.SetColumnHidden(socol::kGrossDisc, !priced || !GrossMode());
    items_.SetColumnHidden(socol::kRate, !priced || GrossMode());
    for (int c : {socol::kDiscPct, socol::kSC, socol::kED, socol::kAmount}) items_.SetColumnHidden(c, !priced);
    const std::pair<int, double> widths[] = {{socol::kItemCode, 11.625}, {socol::kBalQty, 7.25}, {socol::kQty, 6.125},
                                             {socol::kPer, 5.125},       {socol::kUnit, 3.625},   {socol::kGrossRate, 8},
                                             {socol::kGrossDisc, 8},     {socol::kRate, 8},       {socol::kDiscPct, 4.875},
                                             {socol::kSC, 4.125},        {socol::kED, 4.125},     {socol::kAmount, 8},
                                             {socol::kStock, 4.5},       {socol::kView, 3.625}};
    for (auto [c, w] : widths) items_.SetColumnWidth(c, w);
}

// Connects the three grids. An item edit goes to ItemChanged, a discount edit flows through
// ApplyDiscountTotal into the totals grid, and a new grand total there spreads the valuation rates
// and refreshes the header.
void StockOutwardRules::WireEvents() {
    items_.Events().change = [this](int col, int row) { ItemChanged(col, row); };
    items_.Events().buttonClicked = [this](int col, int row) { ItemButton(col, row); };
    totals_.Events().change = [this](int col, int row) {
        // The total of the round-off row is the grand total that GrandTotal reads. Waiting for
        // that cell alone keeps the valuation rates from being worked out again for changes
        // elsewhere in the grid.
        if (row != sitot::kRoundOff || col != sitot::kTotal) return;
        CalculateValuationRates();
        header.totalAmt = Money(GrandTotal());
    };
    discounts_.Events().change = [this](int, int row) {
        if (row >= sidisc::kFirst && row <= sidisc::kLast) ApplyDiscountTotal(totals_, discounts_);
    };
}

// Answers a change in the item grid. EnterItem and EnterQuantity write the same cells again with
// Notify::No, so that their own writing does not come back here. A change in Amount, typically
// from the formula, ends in the totals.
void StockOutwardRules::ItemChanged(int col, int row) {
    if (col == socol::kItemCode) EnterItem(row, std::string(items_.Text(socol::kItemCode, row)));
    if (col == socol::kQty) {
        // A quantity the cell refused stays as typed for OK to name; the
        // line's draws go all the same, as for any change of quantity.
        if (items_.ShownNumber(socol::kQty, row) || TrimBlanks(items_.Text(socol::kQty, row)).empty()) {
            // The order counts: EnterQuantity drops the draws made for the former quantity, and
            // only then is the line drawn afresh for the new one.
            EnterQuantity(row, Num(socol::kQty, row));
            DrawRegisterLineAtOnce(row);
        } else if (row >= 1 && row <= LastLineRow()) {
            // "..." in the View cell marks a line whose stock is not yet drawn, "A" one that is
            // fully drawn. Putting it back here makes ValidateDespatch look at the line again.
            items_.SetText(socol::kView, row, "...", GridModel::Notify::No);
            ClearLineAllocations(row);
            items_.Recalc();
            CalculateTotals();
        }
    }
    if (col == socol::kAmount) CalculateTotals();
}

void StockOutwardRules::DrawRegisterLineAtOnce(int row) {
    // The duty a line passes on or sends back shows on the item page as soon
    // as its quantity is typed: a first-in-first-out line leaving a godown
    // named is drawn then, as its stock cell's press would draw it, rather
    // than only at OK. One whose godown is still to be chosen waits for the
    // press, which asks for it.
    if (!DrawsOnRegister() || row < 1 || row > LastLineRow()) return;
    // The stock cell carries the item's method as text, put there by FillItemRow. A "LOT" line is
    // passed over, since its lots are for the clerk to choose; so is a line without an item or
    // without a positive quantity.
    if (items_.Text(socol::kStock, row) != "FIFO" || TrimBlanks(header.consignorCode).empty()) return;
    if (TrimBlanks(items_.Text(socol::kItemCode, row)).empty() || Num(socol::kQty, row) <= 0) return;
    // The clerk goes on typing where he was: the press's move to the order
    // cell is not his.
    const int col = items_.ActiveCol(), at = items_.ActiveRow();
    StockButton(row);
    items_.SetActiveCell(col, at);
}

void StockOutwardRules::ItemButton(int col, int row) {
    // Rows past the last line have no stock line behind them, so a press on the entry row does
    // nothing.
    if (row < 1 || row > LastLineRow()) return;
    if (col == socol::kStock) StockButton(row);
    if (col == socol::kView) FIFODetails(row);
    if (col == socol::kSO) SalesOrderButton(row);
    if (col == socol::kHistory)
        CurrentPrompt().Board("Message Board", "A/c. " + header.accountName + "; Item " +
                                                   items_.Text(socol::kItemCode, row) + "\r\n\r\n" +
                                                   GetLastSalesPrices(g_, header.account,
                                                                      items_.Text(socol::kItemCode, row)));
}

// ---- modes and clearing --------------------------------------------------------

void StockOutwardRules::NewDocument() {
    // stocks_ owns the documents and stock_ merely points into it, so the two have to be replaced
    // together; a stock_ kept from the former collection would point at a destroyed document. The
    // empty id stands for a document not yet saved, and the document type is set at once because
    // numbers and saves go by it.
    stocks_ = std::make_unique<clsStocks>(g_);
    stock_ = &stocks_->Add("");
    stock_->SetDocType(kind_.code);
}

// The mode has to be set before the screen is cleared, as ClearScreen looks at it to decide
// whether the remembered parties are filled in. Delete starts with OK enabled too; ShowInvoice or
// CheckInvoiceMade takes it away once the document shown turns out to be invoiced or paid.
void StockOutwardRules::SetMode(FormMode m) {
    mode = m;
    ClearScreen();
    // A year already carried forward stays open for late entries: the save
    // copies the stock into the next year and says what else to run.
    okEnabled_ = m != FormMode::Inquiry;
}

// Brings the screen back to an empty document in the present mode. The header is replaced as a
// whole and the few values that outlive a document are put back from copies, so a field added to
// the header is cleared without further work, while one that should stay has to be saved here as
// well.
void StockOutwardRules::ClearScreen() {
    // The party-type choices belong to the screen, not to the document.
    const int consigneeType = header.consigneeType;
    const int consignorType = header.consignorType;
    const bool mixedGodown = header.mixedGodown;
    // A mixed-godown despatch keeps its consignor from one document to the
    // next.
    const std::string consignorCode = mixedGodown ? header.consignorCode : "";
    const std::string consignorName = mixedGodown ? header.consignorName : "";
    header = StockOutwardHeader{};
    header.consigneeType = consigneeType;
    header.consignorType = consignorType;
    header.mixedGodown = mixedGodown;
    header.consignorCode = consignorCode;
    header.consignorName = consignorName;
    NewDocument();
    // The invoice id, its change count and the proposed number belong to the document that has
    // just left. Kept, they would tie the next document to the former invoice.
    sInvId_.clear();
    proposedComInvNo_.clear();
    shownTaxAccount_.clear();
    invoiceChangeCount_ = 0;
    shown_ = false;
    invoiceMade_ = false;
    creditAsked_ = {};
    rowCounter_ = 0;
    // Going down to no rows drops the old contents; the one row then added is the blank entry row
    // that the line methods expect at the end.
    items_.SetMaxRows(0);
    items_.SetMaxRows(1);
    ResetChargeGrids(totals_, discounts_);
    // The document leaves the form before any default is read: a default
    // that cannot be read must not leave a saved document for a second OK.
    header.docDate = DocNoScheme::GetDefaultDocumentDate(g_, false);
    if (mode == FormMode::New && remembered.use) ApplyRememberedParties();
    // The account chosen stays for the next document; the remembered one
    // only fills an empty choice.
    if (salesAccount.empty()) salesAccount = defaultSalesAccount;
    // The head is dropped before the default is tried, because ChooseTaxHead leaves tax_ as it is
    // when it finds nothing. It also writes its rates into the totals grid, so it has to come
    // after ResetChargeGrids and before the totals.
    tax_.reset();
    if (!TrimBlanks(defaultTaxId).empty()) ChooseTaxHead(defaultTaxId);
    CalculateTotals();
}

// Clears for a document about to be taken over, but keeps the number and date already on the
// screen: ClearScreen would blank the number and put the default date in place of the one typed.
void StockOutwardRules::ClearForPick() {
    const std::string number = header.docNo;
    const std::string date = header.docDate;
    ClearScreen();
    header.docNo = number;
    header.docDate = date;
}

// ---- typed codes ------------------------------------------------------------------

void StockOutwardRules::FreightLeft() { header.freight = Money(PlainNumber(header.freight).value_or(0)); }

// Leaving the date is the moment to propose a number, since ProposedDocNo hands that date to the
// document. A number already on the screen is never replaced, and with one there the commercial
// number is not proposed here either.
void StockOutwardRules::DocDateLeft() {
    if (mode != FormMode::New || !TrimBlanks(header.docNo).empty()) return;
    header.docNo = ProposedDocNo();
    if (!separateComInvNo || !TrimBlanks(header.comInvNo).empty()) return;
    // The proposal is also kept apart from the header field, so that a number left as proposed can
    // later be told from one the clerk typed over it.
    header.comInvNo = proposedComInvNo_ = GetNewInvoiceNo();
    header.comInvDate = header.docDate;
}

void StockOutwardRules::ConsigneeLeft() {
    if (header.consigneeCode.empty()) {
        header.consigneeName.clear();
        return;
    }
    // A return opens with no consignee type chosen: a code typed before the
    // type names its party all the same, and the party's type (one the list
    // offers) becomes the one chosen.
    if (header.consigneeType == 0) {
        // The query may bring several rows for one code, one for each party type it is held under.
        // They are tried in turn until one has a type the list offers; if none has, the type stays
        // 0 and FillConsignee clears the fields.
        for (Recordset rs = CompanyDbOf(g_).Query(
                 "SELECT \"PartyType\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?",
                 {ToUpperAscii(header.consigneeCode)});
             !rs.Eof() && header.consigneeType == 0; rs.MoveNext()) {
            const int type = PartyTypeToIndex(ReadTextOr(rs["PartyType"], ""));
            for (const PartyTypeEntry& e : ConsigneeTypes())
                if (type != 0 && e.index == type) header.consigneeType = type;
        }
    }
    FillConsignee(false);
}

// A consignee picked from the list brings his broker and salesman along. A code typed in, through
// ConsigneeLeft, leaves those two as they stand.
void StockOutwardRules::ConsigneeChosen(const std::string& code) {
    header.consigneeCode = code;
    FillConsignee(true);
}

// Fills the header from the party and its account. The account is joined from the left, so a party
// without one is still found and merely shows an empty buyer account. The code is looked up in
// capitals, whatever way it was typed.
void StockOutwardRules::FillConsignee(bool withBrokerAndSalesMan) {
    // A party of another type than the one chosen is not a consignee here;
    // with no type chosen, no party is.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT p.\"PartyCode\", p.\"PartyName\", p.\"TaxTypeId\", a.\"Accountcode\", a.\"Accounttitle\","
        " a.\"Closingbal\", a.\"CreditDays\" FROM \"PartyMaster\" p"
        " LEFT JOIN \"AccountMaster\" a ON a.\"Accountcode\" = p.\"AccountCode\""
        " WHERE p.\"PartyCode\" = ? AND p.\"PartyType\" = ?",
        {ToUpperAscii(header.consigneeCode), IndexToPartyType(header.consigneeType)});
    if (rs.Eof()) {
        for (std::string* field :
             {&header.consigneeCode, &header.consigneeName, &header.eccCaption, &header.bankCode, &header.bankName,
              &header.transporterCode, &header.transporterName, &header.pymtTerms, &header.delivery})
            field->clear();
        return;
    }
    const std::string code = ReadTextOr(rs["PartyCode"], "");
    const std::string name = ReadTextOr(rs["PartyName"], "");
    // A missing tax type becomes -1 and not 0, because 0 is a valid place in kTaxGroups. With 0 a
    // party without a tax type would show the first group as its own; with -1 the range test below
    // leaves the field empty.
    const long taxType = rs["TaxTypeId"].IsNull() ? -1 : static_cast<long>(rs["TaxTypeId"].DoubleOr(0));
    header.account = ReadTextOr(rs["Accountcode"], "");
    header.accountName = ReadTextOr(rs["Accounttitle"], "");
    header.accountBalance = PartyBalanceText(rs["Closingbal"].DoubleOr(0));
    header.credit = NumberText(rs["CreditDays"].DoubleOr(0));
    // What is needed from this row has been copied out by now, so the recordset can be closed
    // before GetPartyDetails does its own reading.
    rs.Close();
    PartyDetails party;
    const std::string address = GetPartyDetails(g_, code, party);
    header.consigneeCode = code;
    header.consigneeName = name + " (" + address + ")";
    // ValidateDespatch cuts the number out of this caption again by skipping its first eight
    // characters, the length of "ECCNo.: ". The two have to change together.
    if (kind_.code == "32") header.eccCaption = "ECCNo.: " + party.eccNo;
    // Called here because the credit days have just changed: the due date is worked out from them
    // and the document date.
    CreditLeft();
    // The party master offers the groups in the table's order.
    header.taxType = taxType >= 0 && taxType < static_cast<long>(kTaxGroups.size())
                         ? std::string(kTaxGroups[static_cast<std::size_t>(taxType)].displayName)
                         : "";
    header.bankCode = party.bankCode;
    header.bankName = party.bankName;
    // Only the challan cum invoice falls back on the remembered transporter, and only when the
    // party has none. The other kinds take the party's transporter even when it is blank.
    if (TrimBlanks(party.transporterCode).empty() && kind_.code == "35") {
        header.transporterCode = remembered.transporterCode;
        header.transporterName = remembered.transporterName;
    } else {
        header.transporterCode = party.transporterCode;
        header.transporterName = party.transporterName;
    }
    header.pymtTerms = party.paymentTerms;
    header.delivery = party.delivery;
    header.remarks = party.remarks;
    if (!withBrokerAndSalesMan) return;
    header.brokerCode = party.brokerCode;
    header.brokerName = party.brokerName;
    header.salesManCode = party.salesManCode;
    header.salesManName = party.salesManName;
}

// Setting the state it already has must do nothing: ConsignorLeft calls this for each code typed,
// and without the early return an ordinary godown's code would be wiped every time. A real change
// in either direction does replace the consignor.
void StockOutwardRules::SetMixedGodown(bool ticked) {
    if (ticked == header.mixedGodown) return;
    header.mixedGodown = ticked;
    header.consignorCode = ticked ? kMixedGodown : "";
    header.consignorName = ticked ? "Mixed Godown" : "";
}

void StockOutwardRules::ConsignorLeft() {
    if (TrimBlanks(header.consignorCode).empty()) {
        header.consignorCode.clear();
        header.consignorName.clear();
        return;
    }
    // The typed code is copied first because SetMixedGodown empties header.consignorCode when the
    // mixed godown is given up. Typing GD0005 over GD0000 would otherwise look up nothing.
    const std::string typed = ToUpperAscii(header.consignorCode);
    SetMixedGodown(typed == kMixedGodown);
    // The mixed godown passes only where the master holds it as a godown.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"PartyCode\", \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ? AND \"PartyType\" = ?",
        {typed, IndexToPartyType(header.consignorType)});
    if (rs.Eof()) {
        header.consignorCode.clear();
        header.consignorName.clear();
        return;
    }
    header.consignorCode = ReadTextOr(rs["PartyCode"], "");
    header.consignorName = ReadTextOr(rs["PartyName"], "");
    // A delivery order number is proposed for a new despatch out of a godown, where the company
    // wants one. It has to wait until the consignor is settled, since GetNewDONo takes its series
    // from header.consignorCode.
    if (mode == FormMode::New && doReqd && header.consignorType == kGodownType) {
        header.doNo = proposedDoNo_ = GetNewDONo();
        header.doDate = header.docDate;
    }
}

// An empty account is accepted here and returns true; whether one is needed is decided in
// ValidateDespatch. An unknown code is told, cleared together with its name and balance, and
// returns false.
bool StockOutwardRules::AccountLeft() {
    if (header.account.empty()) {
        header.accountName.clear();
        header.accountBalance.clear();
        return true;
    }
    header.account = ToUpperAscii(header.account);
    // A purchase return bills a creditor; every other kind a debtor.
    const std::optional<BillParty> party = ReadBillParty(g_, header.account, kind_.invoiceType != "47");
    if (!party) {
        ShowMessage("Party Code Not Valid", Icon::None);
        header.account.clear();
        header.accountName.clear();
        header.accountBalance.clear();
        return false;
    }
    header.accountName = party->title;
    header.accountBalance = PartyBalanceText(party->closing);
    return true;
}

void StockOutwardRules::CreditLeft() {
    ApplyCreditDays(header.credit, header.dueDate, ParseDate(header.docDate, kDatePattern));
}

void StockOutwardRules::BankLeft() {
    if (header.bankCode.empty()) return;
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"PartyCode\", \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ? AND \"PartyType\" = ?",
        {ToUpperAscii(header.bankCode), std::string("BK")});
    // Only parties of type "BK" pass as banks. A code held under another type empties both fields
    // without a message.
    header.bankCode = rs.Eof() ? std::string() : ReadTextOr(rs["PartyCode"], "");
    header.bankName = rs.Eof() ? std::string() : ReadTextOr(rs["PartyName"], "");
}

// ---- tax head ------------------------------------------------------------------

bool StockOutwardRules::ChooseTaxHead(std::string_view taxId) {
    // A false result leaves the present head untouched. Callers that must not keep the former one
    // reset tax_ before they call, as ClearScreen and ShowStoredTerms do.
    if (TrimBlanks(taxId).empty()) return false;
    clsTaxs heads(g_);
    if (heads.ReadAll(taxId, 0) == 0 || heads.Count() == 0) return false;
    // The head is copied, since the collection it came from ends with this call.
    tax_ = std::make_unique<clsTax>(heads.Item(1));
    ShowTaxHead();
    return true;
}

void StockOutwardRules::ShowTaxHead() {
    if (!tax_) return;
    // Writes the head's present rates over whatever the grid holds. For a stored document
    // ShowStoredTerms therefore puts the document's own rates in afterwards.
    ShowTaxRates(totals_, tax_->TaxDescription, tax_->TaxRate, tax_->Surcharge, tax_->TurnoverTax);
    header.stForm = tax_->TaxForm;
}

double StockOutwardRules::TaxAmount() const { return ChargeGridTax(totals_); }

// Read back from the text the grid shows, so the header, the credit check and the screen agree on
// the same rounded figure.
double StockOutwardRules::GrandTotal() const { return Val(totals_.Text(sitot::kTotal, sitot::kRoundOff)); }

// ---- lines ---------------------------------------------------------------------

clsStockItem* StockOutwardRules::LineOf(int row) {
    // Returns null for a row outside the lines, so callers have to test the result. The line is
    // found by its key, which keeps working when rows are inserted or deleted above it.
    if (row < 1 || row > LastLineRow()) return nullptr;
    return stock_->clsStockItems().Find(items_.Text(socol::kKey, row));
}

// Rows count from 1, so 0 can mean that the item is not in the grid. The excepted row is the one
// being filled, which already holds the code and would otherwise find itself.
int StockOutwardRules::FindItemRow(std::string_view itemCode, int exceptRow) const {
    for (int r = 1; r <= LastLineRow(); ++r)
        if (r != exceptRow && items_.Text(socol::kItemCode, r) == itemCode) return r;
    return 0;
}

// Puts an item into a row. The last row, or one without a key, first goes through NewLineAt, so
// that the item details are not filled into a row without a line. The code is written silently,
// since an event for it would lead straight back here.
bool StockOutwardRules::EnterItem(int row, std::string_view itemCode) {
    if (row < 1 || row > items_.MaxRows()) return false;
    if (row == items_.MaxRows() || TrimBlanks(items_.Text(socol::kKey, row)).empty()) NewLineAt(row);
    items_.SetText(socol::kItemCode, row, std::string(itemCode), GridModel::Notify::No);
    return FillItemRow(row, itemCode);
}

// An empty result means that no single godown is known: the consignor is not a godown, or is the
// mixed one. FillItemRow then asks for the stock without a godown, and LastBillTerms has none to
// prefer.
std::string StockOutwardRules::SendingGodown() const {
    if (header.consignorType != 1 || header.mixedGodown) return {};
    const std::string_view godown = TrimBlanks(header.consignorCode);
    return godown == "GD0000" ? std::string() : std::string(godown);
}

bool StockOutwardRules::FillItemRow(int row, std::string_view itemCode) {
    if (TrimBlanks(itemCode).empty()) return false;
    const std::string code = ToUpperAscii(std::string(itemCode));
    items_.SetText(socol::kItemCode, row, code, GridModel::Notify::No);
    // The item's stock in hand comes in the same statement, one round trip
    // on a server for each line typed: what the sending godown holds, which
    // is all the line can draw on.
    const std::string godown = SendingGodown();
    // The values have to stand in the order of the question marks in the statement. The godown's
    // is in the stock sub-query of the select list, ahead of the item code's in the WHERE clause,
    // so the godown goes in first, and only when the sub-query asks for it.
    Params params;
    if (!godown.empty()) params.emplace_back(godown);
    params.emplace_back(code);
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT i.\"ItemCode\", i.\"ItemDesc\", i.\"BasicSpecs\", i.\"AddlSpecs\", i.\"PerUOM\", i.\"UOM\","
        " i.\"Price\", c.\"LotwiseStkMgmt\", (" +
            StockInHandQuery(1, "i.\"ItemCode\"", !godown.empty()) +
            ") AS \"InHand\" FROM \"ItemMaster\" i INNER JOIN \"ItemMasterClass\" c"
            " ON i.\"ICNo\" = c.\"ICNo\" WHERE i.\"ItemCode\" = ?",
        params);
    // Used for a refused code. The cells naming the item are blanked and the cursor goes back to
    // the code; the key is not touched, so the row keeps its line for the next attempt.
    auto emptyRow = [&] {
        for (int c : {socol::kItemCode, socol::kName, socol::kBasicSpecs, socol::kAddlSpecs, socol::kUnit})
            items_.SetText(c, row, "", GridModel::Notify::No);
        items_.SetText(socol::kBalQty, row, "0", GridModel::Notify::No);
        items_.SetActiveCell(socol::kItemCode, row);
    };
    if (rs.Eof()) {
        ShowMessage("Please Enter A Valid Item Code.", Icon::Information);
        emptyRow();
        return false;
    }
    // From here on the code is the one the item master holds, so the comparison with the other
    // rows does not hang on how the clerk typed it. Uniqueness matters beyond the grid:
    // ReturnWithinBills and the stored prices expect one row for one item or line.
    const std::string stored = ReadTextOr(rs["ItemCode"], "");
    if (const int other = FindItemRow(stored, row)) {
        ShowMessage("You cannot repeat items in a challan/invoice. " + stored + " is in use at Row # " +
                        std::to_string(other),
                    Icon::Information);
        emptyRow();
        items_.SetText(socol::kStock, row, "...", GridModel::Notify::No);
        items_.SetText(socol::kView, row, "...", GridModel::Notify::No);
        return false;
    }
    const auto no = GridModel::Notify::No;
    items_.SetText(socol::kItemCode, row, stored, no);
    items_.SetText(socol::kName, row, ReadTextOr(rs["ItemDesc"], ""), no);
    items_.SetText(socol::kBasicSpecs, row, ReadTextOr(rs["BasicSpecs"], ""), no);
    items_.SetText(socol::kAddlSpecs, row, ReadTextOr(rs["AddlSpecs"], ""), no);
    items_.SetText(socol::kBalQty, row, NumberText(rs["InHand"].DoubleOr(0)), no);
    items_.SetText(socol::kPer, row, NumberText(rs["PerUOM"].DoubleOr(0)), no);
    items_.SetText(socol::kUnit, row, ReadTextOr(rs["UOM"], ""), no);
    // The selling price goes into both rate columns, so the proposal is there whichever of them
    // GrossMode shows. The terms read below may replace it.
    items_.SetText(socol::kGrossRate, row, NumberText(rs["Price"].DoubleOr(0)), no);
    items_.SetText(socol::kRate, row, NumberText(rs["Price"].DoubleOr(0)), no);
    const std::string method = ReadTextOr(rs["LotwiseStkMgmt"], "");
    // These words are more than captions: ValidateDespatch and DrawRegisterLineAtOnce read them
    // back to learn how the line takes its stock. Items of method N go first in, first out; B and
    // S are taken by lot.
    if (method == "N") items_.SetText(socol::kStock, row, "FIFO", no);
    if (method == "B" || method == "S") items_.SetText(socol::kStock, row, "LOT", no);
    items_.SetText(socol::kView, row, "...", no);
    rs.Close();
    const auto put = [&](int col, double value) { items_.SetText(col, row, NumberText(value), no); };
    if (kind_.invoiceType == "47") {
        // Goods go back to the supplier at what his bill charged for them:
        // the newest bill of the item from him, a receipt into the sending
        // godown before others. The item's selling price is no purchase rate.
        const std::optional<Date> day = ParseDate(header.docDate, kDatePattern);
        // The return's date limits which bills count; while it cannot be read, the end of the
        // financial year stands in. When no bill is found the price from the item master stays as
        // the proposal.
        if (const auto bill = LastBillTerms(CompanyDbOf(g_), header.consigneeCode, stored, SendingGodown(),
                                            day.value_or(g_.gFYTo))) {
            // The bill's charges page spread over its line as well, at the
            // precision its share needs.
            const bool spread = bill->ProposesShare();
            const double rate = spread ? bill->ShareRate() : bill->rate;
            put(socol::kPer, bill->per);
            put(socol::kGrossRate, rate);
            put(socol::kGrossDisc, 0);
            put(socol::kRate, rate);
            put(socol::kDiscPct, spread ? 0 : bill->discPercent);
            put(socol::kSC, 0);
            put(socol::kED, 0);
            // The bill's tax head, while the return has none of its own.
            if (!bill->taxId.empty() && !tax_) ChooseTaxHead(bill->taxId);
        }
    } else if (kind_.IsInvoice() && defaultItemData) {
        // The newest earlier sale of the item to this consignee proposes the
        // terms again.
        if (const auto last = LastSaleTerms(CompanyDbOf(g_), header.consigneeCode, std::string(itemCode), std::nullopt)) {
            // The earlier sale replaces the master's price and unit, line by line, and brings its
            // narration too. Without an earlier sale the values from the item master remain.
            items_.SetText(socol::kNarration, row, last->narration, no);
            put(socol::kPer, last->per);
            put(socol::kGrossRate, last->grossRate);
            put(socol::kGrossDisc, last->grossDisc);
            put(socol::kRate, last->rate);
            put(socol::kDiscPct, last->discPercent);
            put(socol::kSC, last->surcharge);
            put(socol::kED, last->ed);
        }
    }
    // The cells above were written without notice, so the amount has to be worked out here in one
    // go, once the rates and percentages have their final values.
    items_.Recalc();
    return true;
}

// Sets a line's quantity and drops the stock drawn for the former one, since those draws add up to
// the old figure. A line drawn for 10 and changed to 12 goes back from "A" to "..." and has to be
// drawn again before it can be saved.
void StockOutwardRules::EnterQuantity(int row, double quantity) {
    if (row < 1 || row > LastLineRow()) return;
    items_.SetText(socol::kQty, row, NumberText(quantity), GridModel::Notify::No);
    items_.SetText(socol::kView, row, "...", GridModel::Notify::No);
    ClearLineAllocations(row);
    items_.Recalc();
    CalculateTotals();
}

// A row number out of range means the end. With three lines and the entry row at 4, AddRow(9)
// lengthens the grid to 5, puts the new line at 4 and moves the entry row to 5. The grid is
// lengthened first so that the insertion has room to push the entry row down.
void StockOutwardRules::AddRow(int row) {
    if (row < 1 || row > items_.MaxRows()) row = items_.MaxRows();
    items_.SetMaxRows(items_.MaxRows() + 1);
    items_.InsertRows(row, 1);
    NewLineAt(row);
    items_.SetActiveCell(socol::kItemCode, row);
}

void StockOutwardRules::DeleteRow(int row) {
    // The entry row cannot be deleted; the cursor merely goes to its code cell, and the next test
    // ends the call.
    if (row == items_.MaxRows()) items_.SetActiveCell(socol::kItemCode, row);
    if (row < 1 || row > LastLineRow()) return;
    // The key is copied while the row still exists, because the line behind it is looked up by it.
    const std::string key = items_.Text(socol::kKey, row);
    if (clsStockItem* line = stock_->clsStockItems().Find(key)) {
        // A saved line stays in the document to be deleted by its save.
        if (IsStoredChildId(line->StockItemID)) {
            ClearLineAllocations(row);
            // The stored line leaves the grid but not the document, so the methods that walk the
            // document have to pass over lines marked kToDelete, as DrawnDuty does. A line never
            // saved has nothing to delete in the database and is simply removed.
            line->AEDStatus = kToDelete;
            line->Quantity = 0;
        } else {
            stock_->clsStockItems().Remove(key);
        }
    }
    // The row goes and the grid closes up over it: one entry row stays last.
    items_.DeleteRows(row, 1);
    // Shortened after the deletion, the reverse of AddRow, so that what falls off the end is the
    // spare row and not a line.
    items_.SetMaxRows(items_.MaxRows() - 1);
    items_.SetActiveCell(socol::kItemCode, std::min(row, items_.MaxRows()));
    CalculateTotals();
}

// ---- totals ------------------------------------------------------------------------

void StockOutwardRules::CalculateTotals() {
    // Adds up the lines and carries the result through both charge grids. Lines of 1000.00 and
    // 500.00 give 1500.00 as the qualifying amount in the totals and the discounts alike; the
    // grand total then comes back from the round-off row.
    double qty = 0;
    double amount = 0;
    for (int r = 1; r <= LastLineRow(); ++r) {
        qty += Num(socol::kQty, r);
        amount += Num(socol::kAmount, r);
    }
    header.totalQty = Money(qty);
    subTotal_ = amount;
    // Goes before the sub-total is set: it writes its cells without notice, and the steps after it
    // then work with the duty row as it now stands.
    ChargeReturnedDuty();
    totals_.SetValue(sitot::kQualifying, sitot::kSubTotal, amount);
    discounts_.SetValue(sidisc::kAmount, sidisc::kQualifying, amount);
    ApplyDiscountTotal(totals_, discounts_);
    header.totalAmt = Money(GrandTotal());
}

void StockOutwardRules::ChargeReturnedDuty() {
    // The supplier's bill charged the duty of goods that came in under the
    // register, and the purchases hold it; a debit note sending them back
    // charges it back before tax, as that bill did. The row is then the
    // register's and is not typed over; it is the clerk's again once no
    // line draws on the register.
    if (kind_.code != "38" || !stock_ || (mode != FormMode::New && mode != FormMode::Modify) || invoiceMade_) return;
    const double duty = DrawnDuty().Total();
    // Compared in paise, so a remainder too small to be shown as money does not create a charge or
    // lock the row.
    const bool drawn = ToPaise(duty) != 0;
    const auto no = GridModel::Notify::No;
    if (drawn) {
        totals_.SetText(sitot::kDesc, sitot::kPreTax, kReturnedDutyCaption, no);
        totals_.SetText(sitot::kAmount, sitot::kPreTax, Money(duty), no);
    } else if (totals_.Text(sitot::kDesc, sitot::kPreTax) == kReturnedDutyCaption) {
        totals_.SetText(sitot::kDesc, sitot::kPreTax, "", no);
        totals_.SetText(sitot::kAmount, sitot::kPreTax, "0.00", no);
    }
    // The lock follows the drawing both ways, so a row locked for the register opens again as soon
    // as the last drawing is gone. The caption tells which row was filled from the register, which
    // is why a charge the clerk named otherwise is not cleared above.
    totals_.SetLocked(sitot::kDesc, sitot::kPreTax, drawn);
    totals_.SetLocked(sitot::kAmount, sitot::kPreTax, drawn);
}

// Empty text means that the kind has nothing to do with the register; a register kind with nothing
// drawn yet gives "0.00" instead.
std::string StockOutwardRules::DutyPassedOnText() {
    if (!DrawsOnRegister() || !stock_) return {};
    return Money(DrawnDuty().Total());
}

// The excise invoice, the purchase return challan and the debit note draw on the register. Only
// the debit note also charges the duty, in ChargeReturnedDuty.
bool StockOutwardRules::DrawsOnRegister() const {
    return kind_.code == "32" || kind_.code == "33" || kind_.code == "38";
}

// Works out the duty on the goods the document draws, by going from its lines to their receipts
// and on to the register entries drawn from. It runs in two passes: the first collects the stored
// drawings that will not stay as they are, the second takes the present drawings one after another
// against balances that already allow for the first.
ExciseDuty StockOutwardRules::DrawnDuty() {
    ExciseDuty total;
    if (!stock_) return total;
    const bool stored = mode != FormMode::New && !stock_->StockID().empty();
    // A stored drawing the save changes or drops gives its share back first.
    std::map<std::string, std::vector<std::string>> dropped;
    // A drawing is unchanged when neither it nor its line or link is to be deleted, it was stored
    // before, and its quantity is still the same. Stored at 10 and still 10, it counts as it was
    // saved; cut to 6, it is listed as dropped and then taken anew for 6.
    const auto unchanged = [&](const clsStockItem& line, const clsStockOut2In& link, const clsStockOutItemMfgDoc& draw) {
        return line.AEDStatus != kToDelete && link.AEDStatus != kToDelete && draw.AEDStatus != kToDelete &&
               draw.AEDStatus != kToAdd && draw.QtyBeforeAdjustment > 0 &&
               CompareQuantities(draw.Quantity, draw.QtyBeforeAdjustment) == 0;
    };
    if (stored)
        for (auto& line : stock_->clsStockItems())
            for (auto& link : line.clsStockOut2Ins())
                for (auto& draw : link.clsStockOutItemMfgDocs())
                    if (draw.QtyBeforeAdjustment > 0 && !unchanged(line, link, draw))
                        dropped[draw.StockMfgDocId].push_back(line.StockItemID);
    // The list of dropped drawings is handed over complete, before the first Take. Built up along
    // the way, it would leave an early line facing a balance that a later line is about to give
    // back.
    DocumentDrawings drawings(CompanyDbOf(g_), std::move(dropped));
    for (auto& line : stock_->clsStockItems()) {
        if (line.AEDStatus == kToDelete) continue;
        for (auto& link : line.clsStockOut2Ins()) {
            if (link.AEDStatus == kToDelete) continue;
            for (auto& draw : link.clsStockOutItemMfgDocs()) {
                if (draw.AEDStatus == kToDelete || draw.Quantity <= 0) continue;
                DrawingOnEntry drawing;
                drawing.entryId = draw.StockMfgDocId;
                drawing.inLineId = link.StockItemInId;
                // A document not yet stored has no line ids in the database to refer to, so the
                // drawing goes in without one.
                drawing.outLineId = stored ? line.StockItemID : std::string();
                drawing.quantity = draw.Quantity;
                drawing.storedUnchanged = stored && unchanged(line, link, draw);
                // The total is passed through AddedDuty at each step, so the parts of the duty are
                // added part by part and the caller takes Total() at the end.
                total = AddedDuty(total, drawings.Take(drawing));
            }
        }
    }
    return total;
}

void StockOutwardRules::CalculateValuationRates() {
    // The columns are passed by position and have to stay in this order. The last four are where
    // the results go; they are hidden in the grid.
    SpreadValuationRates(items_, LastLineRow(), totals_,
                         {socol::kQty, socol::kAmount, socol::kDiscPct, socol::kPer, socol::kGrossRate,
                          socol::kGrossDisc, socol::kRate, socol::kAfterDiscRate, socol::kBeforeTaxRate,
                          socol::kAfterTaxRate, socol::kNetRate},
                         GrossMode());
}

// Takes the sales tax out of rates typed with tax included. At 12 percent a rate of 112 is divided
// by 1.12 and becomes 100.00. Nothing records that it was done, so a second call divides again and
// gives 89.29. Results are rounded to two decimals, although the cells could hold four.
void StockOutwardRules::ReduceByPercent() {
    if (mode != FormMode::New && mode != FormMode::Modify) return;
    const double f = 1 + Val(totals_.Text(sitot::kPercent, sitot::kSalesTax)) / 100;
    const int col = GrossMode() ? socol::kGrossRate : socol::kRate;
    for (int r = 1; r <= LastLineRow(); ++r) items_.SetText(col, r, FormatNumber(Num(col, r) / f, "0.00"));
    items_.Recalc();
    CalculateTotals();
}

// ---- numbers -----------------------------------------------------------------------

std::string StockOutwardRules::ProposedDocNo() const {
    // The document is brought up to date first, because NewVoucherNo takes no arguments and can go
    // only by what the document itself holds.
    stock_->DocDate = header.docDate;
    stock_->DocNo = header.docNo;
    return stock_->NewVoucherNo();
}

// Proposes the commercial invoice number, or an empty text when automatic numbering is off. Prefix
// and suffix come from the company's number style for the year, the width of the serial from its
// format. The series is counted over the year's invoices of other types than "41", so cash memos
// do not use up its numbers.
std::string StockOutwardRules::GetNewInvoiceNo() const {
    if (!inAutoNumbering) return "";
    const StyledParts parts = PartsOfStyle(inNumberStyle, g_.gYearCode, 4);
    const NumberStyle shape{parts.prefix, SerialWidthOf(inNumberFormat), parts.suffix};
    StoredFilter filter;
    filter.condition = "\"Year\" = ? AND \"InvoiceType\" <> '41'";
    filter.values.push_back(Value(static_cast<long long>(g_.gYearCode)));
    return NextStoredCode(CompanyDbOf(g_), "InvoiceHeader", "InvoiceNo", shape, filter);
}

// Every consignor has a series of its own. The code without its first two characters gives the
// number in the prefix, so GD0005 leads to "DO/5/", and a year code of 2324 is split into "23-24".
// A number then reads like DO/5/0012/23-24. A code of two characters or fewer counts as 0.
std::string StockOutwardRules::GetNewDONo() const {
    const std::string code = header.consignorCode;
    const long godown = code.size() > 2 ? static_cast<long>(Val(code.substr(2))) : 0;
    char year[8];
    const int y = g_.gYearCode;
    std::snprintf(year, sizeof year, "%02d-%02d", (y / 100) % 100, y % 100);
    const NumberStyle shape{"DO/" + std::to_string(godown) + "/", 4, std::string("/") + year};
    StoredFilter filter;
    // Delivery orders are kept by StockID, so the consignor has to be reached through the stock
    // document. Without this condition the serials of several godowns would run into each other.
    filter.condition = "\"StockID\" IN (SELECT \"StockID\" FROM \"Stock\" WHERE \"Consignor\" = ?)";
    filter.values.push_back(Value(code));
    return NextStoredCode(CompanyDbOf(g_), "StockOutward", "DONo", shape, filter);
}

// ---- display -----------------------------------------------------------------------

bool StockOutwardRules::DisplayRecordThruQL(std::string_view stockId) {
    // Shows a stored document by its id. The screen is cleared first; then header, lines,
    // delivery-note links and prices are filled, the totals are worked out, and last comes the
    // test whether the document may still be changed. False means that the screen holds an empty
    // document.
    ClearScreen();
    stocks_ = std::make_unique<clsStocks>(g_);
    // Item(1) may be asked for only when something was read, which the order of the two tests sees
    // to. A document of another kind counts as not found.
    if (stocks_->ReadAll("O", std::string(stockId), "") == 0 || stocks_->Item(1).DocType() != kind_.code) {
        // Replacing the collection has left stock_ pointing at a document that is gone, so a new
        // one has to be made before anything else uses it.
        NewDocument();
        ShowMessage("Document not found", Icon::Information);
        return false;
    }
    // A challan is shown on the screen of its own sort only.
    if (stocks_->Item(1).clsStockOutward().HasComDtls != withComDtls_) {
        ShowMessage(withComDtls_ ? "The challan you have selected is NOT of With Commercial Details type."
                                 : "The challan you have selected is of With Commercial Details type.",
                    Icon::Information);
        ClearScreen();
        return false;
    }
    stock_ = &stocks_->Item(1);
    shown_ = true;
    focus_ = OutwardFocus::None;
    const auto no = GridModel::Notify::No;
    header.docNo = stock_->DocNo;
    header.docDate = stock_->DocDate;
    // The type lists follow the stored parties; a type this kind does not
    // offer leaves the list as it was.
    const auto typeOf = [](const std::vector<PartyTypeEntry>& entries, const std::string& code, int current) {
        const int wanted = PartyTypeToIndex(code);
        for (const PartyTypeEntry& e : entries)
            if (e.index == wanted) return wanted;
        return current;
    };
    header.consigneeType = typeOf(ConsigneeTypes(), stock_->ConsigneeType, header.consigneeType);
    header.consignorType = typeOf(ConsignorTypes(), stock_->ConsignorType, header.consignorType);
    header.consignorCode = stock_->Consignor;
    header.consignorName = ReadTextOr(stock_->ConsignorName, "");
    header.consigneeCode = stock_->Consignee;
    header.consigneeName = stock_->ConsigneeName + " (" + stock_->ConsigneeAddress + ")";
    header.taxType = stock_->ConsigneeTaxType;
    header.eccCaption = "ECCNo.: " + stock_->ConsigneeECCNo;
    const clsStockOutward& o = stock_->clsStockOutward();
    header.transporterCode = o.Transporter;
    header.transporterName = o.TransporterName;
    header.lrNo = o.LRNo;
    header.lrDate = o.LRDate;
    header.freight = Money(o.Freight);
    header.doNo = o.DONo;
    header.doDate = o.DODate;
    header.delivery = o.Delivery;
    header.noOfPkgs = std::to_string(o.NoOfPkgs);
    header.inwardDocNo = o.InwardDocNo;
    header.inwardDocDate = o.InwardDocDate;
    // Calculation is held back while the rows are filled, since each cell would otherwise set it
    // off with the line half complete.
    items_.SetAutoCalc(false);
    int r = 0;
    for (auto& line : stock_->clsStockItems()) {
        if (line.AEDStatus == kToDelete) continue;
        // The present entry row takes the line and a new one is added behind it. The first line
        // thus goes to row 1 of a grid of one row, which then has two.
        r = items_.MaxRows();
        items_.SetMaxRows(r + 1);
        items_.SetText(socol::kKey, r, line.StockItemID, no);
        items_.SetText(socol::kItemCode, r, line.ItemCode, no);
        items_.SetText(socol::kName, r, line.ItemName, no);
        items_.SetText(socol::kNarration, r, line.Narration, no);
        items_.SetText(socol::kBasicSpecs, r, line.BasicSpecs, no);
        items_.SetText(socol::kAddlSpecs, r, line.AddlSpecs, no);
        items_.SetText(socol::kQty, r, NumberText(line.Quantity), no);
        items_.SetText(socol::kUnit, r, line.UOM, no);
        if (line.LotwiseStkMgmt == "N")
            items_.SetText(socol::kStock, r, "FIFO", no);
        else if (line.LotwiseStkMgmt == "B" || line.LotwiseStkMgmt == "S")
            items_.SetText(socol::kStock, r, "LOT", no);
        // A stored line counts as allocated when its draws add up to its quantity within the
        // tolerance: 10 drawn for 10 gives "A", 6 drawn for 10 leaves "...", and ValidateDespatch
        // will deal with the line again.
        items_.SetText(socol::kView, r,
                       std::fabs(line.clsStockOut2Ins().TotalQuantity() - line.Quantity) < kQuantityTolerance ? "A" : "...", no);
    }
    // The delivery-note lines the rows came from.
    clsDN2SIs links;
    links.ReadAll(CompanyDbOf(g_), "", stock_->StockID());
    for (int row = 1; links.Count() > 0 && row <= LastLineRow(); ++row) {
        if (const clsDN2SI* link = links.Find(items_.Text(socol::kKey, row)))
            items_.SetText(socol::kDNItemID, row, link->DNItemID, no);
    }
    items_.SetAutoCalc(true);
    // The prices have to be in the grid before the totals are taken. A kind that is an invoice
    // itself is locked by money received, inside ShowInvoice; the others are locked by an invoice
    // made from them, which is tested last. An inquiry makes that test without the message.
    if (kind_.IsInvoice()) ShowInvoice();
    if (withComDtls_) ShowCommercialDetails();
    CalculateTotals();
    if (!kind_.IsInvoice()) CheckInvoiceMade(mode != FormMode::Inquiry);
    return true;
}

// The number alone would not do: ProposedDocNo writes a number into an unsaved document as well.
// shown_ is set only once a stored document has been put on the screen.
bool StockOutwardRules::Shows(std::string_view docNo) const { return shown_ && stock_ && stock_->DocNo == docNo; }

// Turns the number into the document's id and leaves the rest to DisplayRecordThruQL. The kind is
// part of the search, because different kinds may use the same number.
bool StockOutwardRules::DisplayDespatch(std::string_view docNo) {
    Value id = CompanyDbOf(g_).Scalar("SELECT \"StockID\" FROM \"Stock\" WHERE \"DocNo\" = ? AND \"DocType\" = ?",
                                      {std::string(docNo), kind_.code});
    if (id.IsNull()) {
        ShowMessage("Document does not exist", Icon::Information);
        ClearScreen();
        return false;
    }
    return DisplayRecordThruQL(ReadText(id));
}

void StockOutwardRules::ShowInvoice() {
    // The despatch's own invoice is the one whose lines name its lines.
    const Dialect dialect(CompanyDbOf(g_));
    // Line ids begin with the id of their document, so a prefix match finds the despatch's lines.
    // The dialect supplies both the condition and the pattern that goes with it.
    const auto ofLines = dialect.StartsWith("d.\"StockItemId\"", ChildPrefix(stock_->StockID()));
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT h.* FROM \"InvoiceHeader\" h WHERE h.\"InvoiceType\" = ? AND EXISTS (SELECT 1 FROM"
        " \"InvoiceDetail\" d WHERE d.\"InvoiceNo\" = h.\"InvoiceNo\" AND d.\"Year\" = h.\"Year\" AND " +
            ofLines.condition + ")",
        {kind_.invoiceType, ofLines.pattern});
    if (rs.Eof()) {
        // Without its invoice the despatch still stays on the screen, but with no prices and with
        // the focus sent back to the number. The return comes before the test on money received.
        ShowMessage("Invoice No. Not Present", Icon::None);
        focus_ = OutwardFocus::DocNo;
        return;
    }
    sInvId_ = ReadTextOr(rs["SInvID"], "");
    invoiceChangeCount_ = static_cast<std::int64_t>(rs["ChangeCount"].DoubleOr(0));
    shownTaxAccount_ = ReadTextOr(rs["TaxAccount"], "");
    salesAccount = ReadTextOr(rs["SalesAccount"], "");
    header.account = ReadTextOr(rs["PartyCode"], "");
    if (separateComInvNo) {
        header.comInvNo = ReadTextOr(rs["InvoiceNo"], "");
        header.comInvDate = rs["InvoiceDate"].IsNull() ? "" : FormatDate(ReadDate(rs["InvoiceDate"]), kDatePattern);
    }
    auto dateOf = [](const Value& v) { return v.IsNull() ? std::string() : FormatDate(ReadDate(v), kDatePattern); };
    header.challanNo = ReadTextOr(rs["ChallanNo"], "");
    header.challanDate = dateOf(rs["ChallanDate"]);
    header.credit = ReadTextOr(rs["Credit"], "");
    header.bankCode = ReadTextOr(rs["Bank"], "");
    header.pymtTerms = ReadTextOr(rs["PaymentTerms"], "");
    header.orderNo = ReadTextOr(rs["OrderNo"], "");
    header.orderDate = dateOf(rs["OrderDate"]);
    header.brokerCode = ReadTextOr(rs["BrokerCode"], "");
    header.salesManCode = ReadTextOr(rs["SalesManCode"], "");
    header.remarks = ReadTextOr(rs["Remarks"], "");
    // A status the list does not know leaves the header's own default standing.
    if (const auto status = InvoiceStatusEntry(ReadTextOr(rs["Status"], ""))) header.status = *status;
    const auto no = GridModel::Notify::No;
    // Reads from the invoice row, so it has to be called while the recordset is still open on it.
    ShowStoredCharges(rs);
    const std::string taxId = ReadTextOr(rs["SalesTaxId"], "");
    // What a return to a supplier set off against his bills, or buyers'
    // returns took off an invoice, is no receipt: the return stays open to
    // change (its set-off is made again), and the invoice's own guards on
    // its returns are the save's.
    const double stored = rs["AmountReceived"].DoubleOr(0);
    const ReturnSetOff::BillRef self{"S", ReadTextOr(rs["InvoiceNo"], ""), static_cast<int>(rs["Year"].DoubleOr(0))};
    // With 500 stored as received and all of it set off, nothing is left and the document stays
    // open. With 300 of it set off, 200 is a real receipt and locks it. A return looks at what it
    // set off itself, an invoice at what returns took off it.
    const double received = stored - (kind_.invoiceType == "47" ? ReturnSetOff::SetOffOf(CompanyDbOf(g_), self)
                                                                : ReturnSetOff::SetOffAgainst(CompanyDbOf(g_), self));
    const double total = rs["Total"].DoubleOr(0);
    // The rates the invoice was made at, whatever the head's are now.
    const double rates[] = {rs["SalesTax"].DoubleOr(0), rs["SurchargePercent"].DoubleOr(0),
                            rs["TotaxPercent"].DoubleOr(0)};
    rs.Close();
    // The screen shows the whole stored amount, set-offs included; only the lock goes by the
    // reduced one.
    header.amtRcd = Money(stored);
    Recordset party = CompanyDbOf(g_).Query(
        "SELECT \"Accounttitle\", \"Closingbal\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {header.account});
    header.accountName = party.Eof() ? std::string() : ReadTextOr(party["Accounttitle"], "");
    header.accountBalance = party.Eof() ? std::string() : PartyBalanceText(party["Closingbal"].DoubleOr(0));
    party.Close();
    ShowStoredTerms(taxId, rates);
    // The invoice lines carry the prices of the grid rows, paired by line id.
    const auto ofInvoice = dialect.StartsWith("d.\"SInvItemID\"", ChildPrefix(sInvId_));
    // Both conditions are needed: the line has to belong to this despatch and to this invoice. The
    // valuation is joined from the left, so a line without one still brings its prices.
    Recordset ls = CompanyDbOf(g_).Query(
        "SELECT d.*, v.\"AfterDiscRate\", v.\"BeforeTaxRate\", v.\"AfterTaxRate\", v.\"NetRate\" FROM"
        " \"InvoiceDetail\" d LEFT JOIN \"StockItemValue\" v ON v.\"InvItemID\" = d.\"SInvItemID\""
        " WHERE " + ofLines.condition + " AND " + ofInvoice.condition,
        {ofLines.pattern, ofInvoice.pattern});
    for (; !ls.Eof(); ls.MoveNext()) {
        const std::string lineId = ReadTextOr(ls["StockItemId"], "");
        for (int r = 1; r <= LastLineRow(); ++r) {
            if (items_.Text(socol::kKey, r) != lineId) continue;
            items_.SetText(socol::kPer, r, NumberText(ls["PerUnitOfMeasure"].DoubleOr(0)), no);
            items_.SetText(socol::kGrossRate, r, NumberText(ls["GrossRate"].DoubleOr(0)), no);
            items_.SetText(socol::kGrossDisc, r, NumberText(ls["GrossDisc"].DoubleOr(0)), no);
            items_.SetText(socol::kRate, r, NumberText(ls["Rate"].DoubleOr(0)), no);
            items_.SetText(socol::kDiscPct, r, NumberText(ls["DiscPercent"].DoubleOr(0)), no);
            items_.SetText(socol::kSC, r, NumberText(ls["Surcharge"].DoubleOr(0)), no);
            items_.SetText(socol::kED, r, NumberText(ls["ED"].DoubleOr(0)), no);
        }
    }
    items_.Recalc();
    // Money received against the invoice locks its goods and values: a
    // delete is refused, a change keeps to the transport and general
    // fields. An inquiry only shows it.
    invoiceMade_ = false;
    // An inquiry stops here, with OK disabled as SetMode left it.
    if (mode == FormMode::Inquiry) return;
    // Against a total of 1000, 400 received gives the message for a part receipt and 1000 the one
    // for a full receipt. A delete loses its OK; a change sets invoiceMade_, which also keeps
    // ChargeReturnedDuty from touching the stored charges.
    if (CompareAmounts(received, 0) > 0) {
        std::string text = CompareAmounts(RoundHalfAway(total, 2), received) != 0
                               ? "Part Receipt against this Invoice is made.\r\n"
                               : "Full Receipt against this Invoice is made.\r\n";
        if (mode == FormMode::Delete) {
            text += kCannotDeleteInvoice;
            okEnabled_ = false;
        } else {
            text += "You can edit only 'Transporter' and 'General' information in this Invoice.";
            invoiceMade_ = true;
        }
        ShowMessage(text, Icon::Information);
    } else if (mode == FormMode::Delete) {
        // An earlier document shown in the same mode may have switched OK off, so it is switched
        // on again for one that can be deleted.
        okEnabled_ = true;
    }
}

// The part of the display shared by invoices and challans with commercial details: names for the
// stored codes, the due date, the tax head and its rates. It reads the codes from the header, so
// the caller has to fill those first.
void StockOutwardRules::ShowStoredTerms(const std::string& taxId, const double (&rates)[3]) {
    auto partyName = [&](const std::string& code) {
        if (code.empty()) return std::string();
        Value name =
            CompanyDbOf(g_).Scalar("SELECT \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {code});
        return ReadTextOr(name, "");
    };
    header.bankName = partyName(header.bankCode);
    header.brokerName = partyName(header.brokerCode);
    header.salesManName = partyName(header.salesManCode);
    ApplyCreditDays(header.credit, header.dueDate, ParseDate(header.docDate.substr(0, 10), kDatePattern));
    // The former head must go even if the stored one is no longer found. ChooseTaxHead then writes
    // the head's present rates, so the document's stored ones have to follow it and not come
    // before.
    tax_.reset();
    ChooseTaxHead(taxId);
    // The rates the document was made at, whatever the head's are now.
    totals_.SetValue(sitot::kPercent, sitot::kSalesTax, rates[0]);
    totals_.SetValue(sitot::kPercent, sitot::kSurcharge, rates[1]);
    totals_.SetValue(sitot::kPercent, sitot::kTurnover, rates[2]);
}

void StockOutwardRules::ShowStoredCharges(Recordset& r) {
    // An invoice and the commercial details of a despatch keep their
    // charges and discounts in the same columns.
    const auto no = GridModel::Notify::No;
    totals_.SetText(sitot::kDesc, sitot::kForward, ReadTextOr(r["ForwardChargesDesc"], ""), no);
    totals_.SetText(sitot::kAmount, sitot::kForward, NumberText(r["ForwardCharges"].DoubleOr(0)), no);
    totals_.SetText(sitot::kDesc, sitot::kPreTax, ReadTextOr(r["PreTaxDesc1"], ""), no);
    totals_.SetText(sitot::kAmount, sitot::kPreTax, NumberText(r["PreTaxAmt1"].DoubleOr(0)), no);
    totals_.SetText(sitot::kPercent, sitot::kOctroi, NumberText(r["OctroiPercent"].DoubleOr(0)), no);
    totals_.SetText(sitot::kDesc, sitot::kOther, ReadTextOr(r["OtherChargesDesc"], ""), no);
    totals_.SetText(sitot::kAmount, sitot::kOther, NumberText(r["OtherCharges"].DoubleOr(0)), no);
    // With the automatic round-off the grid works this cell out by formula; the stored value is
    // written only where the clerk enters it by hand.
    if (!autoRoundOff_) totals_.SetText(sitot::kAmount, sitot::kRoundOff, Money(r["RoundOff"].DoubleOr(0)), no);
    for (int i = 0; i < 3; ++i) {
        // The column names are put together from the counter: i = 0 reads DiscPercent1 and
        // DiscAmt1, i = 2 reads DiscPercent3 and DiscAmt3.
        discounts_.SetText(sidisc::kPercent, sidisc::kFirst + i,
                           NumberText(r[std::string("DiscPercent") + char('1' + i)].DoubleOr(0)), no);
        discounts_.SetText(sidisc::kAmount, sidisc::kFirst + i,
                           NumberText(r[std::string("DiscAmt") + char('1' + i)].DoubleOr(0)), no);
    }
}

// Does for a challan with commercial details what ShowInvoice does for an invoice, with the terms
// taken from the despatch's own record and the prices from a table beside its lines. Without such
// a record the fields stay as ClearScreen left them.
void StockOutwardRules::ShowCommercialDetails() {
    Recordset o = CompanyDbOf(g_).Query("SELECT * FROM \"StockOutward\" WHERE \"StockID\" = ?", {stock_->StockID()});
    if (o.Eof()) return;
    header.credit = NumberText(o["Credit"].DoubleOr(0));
    header.bankCode = ReadTextOr(o["Bank"], "");
    header.pymtTerms = ReadTextOr(o["PaymentTerms"], "");
    header.orderNo = ReadTextOr(o["OrderNo"], "");
    header.orderDate = o["OrderDate"].IsNull() ? "" : FormatDate(ReadDate(o["OrderDate"]), kDatePattern);
    header.brokerCode = ReadTextOr(o["BrokerCode"], "");
    header.salesManCode = ReadTextOr(o["SalesManCode"], "");
    header.remarks = ReadTextOr(o["Remarks"], "");
    const auto no = GridModel::Notify::No;
    ShowStoredCharges(o);
    const std::string taxId = ReadTextOr(o["SalesTaxId"], "");
    const double rates[] = {o["SalesTax"].DoubleOr(0), o["SurchargePercent"].DoubleOr(0),
                            o["TotaxPercent"].DoubleOr(0)};
    o.Close();
    ShowStoredTerms(taxId, rates);
    const auto ofLines = Dialect(CompanyDbOf(g_)).StartsWith("\"StockItemId\"", ChildPrefix(stock_->StockID()));
    Recordset rs = CompanyDbOf(g_).Query("SELECT * FROM \"StockOutItemComDtl\" WHERE " + ofLines.condition,
                                         {ofLines.pattern});
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string lineId = ReadTextOr(rs["StockItemId"], "");
        for (int r = 1; r <= LastLineRow(); ++r) {
            // Prices are matched by line id and not by position, since the query gives no order.
            if (items_.Text(socol::kKey, r) != lineId) continue;
            items_.SetText(socol::kPer, r, NumberText(rs["PerUnitOfMeasure"].DoubleOr(0)), no);
            items_.SetText(socol::kRate, r, NumberText(rs["Rate"].DoubleOr(0)), no);
            items_.SetText(socol::kDiscPct, r, NumberText(rs["DiscPercent"].DoubleOr(0)), no);
            items_.SetText(socol::kSC, r, NumberText(rs["Surcharge"].DoubleOr(0)), no);
            items_.SetText(socol::kED, r, NumberText(rs["ED"].DoubleOr(0)), no);
        }
    }
    items_.Recalc();
}

// Returns true when no invoice has been made from the document's lines, and sets invoiceMade_, the
// list in the header and, for a delete, the OK state to match. Both outcomes write these, so
// nothing stays over from the document shown before. showMessage silences only the message, not
// the result.
bool StockOutwardRules::CheckInvoiceMade(bool showMessage) {
    // By the document's id: another document of the same number is no part
    // of this one.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT DISTINCT h.\"InvoiceNo\", h.\"InvoiceDate\" FROM \"InvoiceDetail\" d"
        " INNER JOIN \"StockItem\" si ON d.\"StockItemId\" = si.\"StockItemId\""
        " INNER JOIN \"InvoiceHeader\" h ON d.\"Year\" = h.\"Year\" AND d.\"InvoiceNo\" = h.\"InvoiceNo\""
        " WHERE si.\"StockId\" = ? ORDER BY h.\"InvoiceNo\"",
        {StockID()});
    // One despatch can be billed on several invoices and one invoice can hold several of its
    // lines; DISTINCT brings each invoice once. An entry reads as the number, " dt ", the date and
    // "; ", with the date left out where none is stored.
    std::string list;
    for (; !rs.Eof(); rs.MoveNext())
        list += ReadTextOr(rs["InvoiceNo"], "") + " dt " +
                (rs["InvoiceDate"].IsNull() ? "" : FormatDate(ReadDate(rs["InvoiceDate"]), kDatePattern)) + "; ";
    if (list.empty()) {
        header.invoiceDetails.clear();
        invoiceMade_ = false;
        if (mode == FormMode::Delete) okEnabled_ = true;
        return true;
    }
    if (showMessage)
        ShowMessage("Invoice for this Document is already made.\r\nYou cannot modify/delete this Document.\r\n",
                    Icon::Information);
    header.invoiceDetails = list;
    invoiceMade_ = true;
    if (mode == FormMode::Delete) okEnabled_ = false;
    return false;
}

// ---- checks --------------------------------------------------------------------------

void StockOutwardRules::DropBlankTrailingRows() {
    // Rows made by the row button or a Tab past the last line and left
    // empty are no lines: nothing in them to despatch or refuse.
    for (int r = LastLineRow(); r >= 1; --r) {
        // The search runs from the end and stops at the first row with something in it. A blank
        // row between two lines therefore stays, and ValidateDespatch asks for its item code.
        if (!TrimBlanks(items_.Text(socol::kItemCode, r)).empty()) break;
        const std::string qty(TrimBlanks(items_.Text(socol::kQty, r)));
        // A quantity of 0 counts as empty. Text that is no number is taken as 1 here, so that a
        // row with a mistyped quantity is kept for the clerk to see.
        if (!qty.empty() && PlainNumber(qty).value_or(1) != 0) break;
        const clsStockItem* line = stock_->clsStockItems().Find(items_.Text(socol::kKey, r));
        // A stored line whose code was blanked is not dropped silently, as that would delete it
        // with the next save.
        if (line && IsStoredChildId(line->StockItemID)) break;
        DeleteRow(r);
    }
}

// Tells whether the document number is the clerk's to type. It is not for an excise invoice that
// is numbered automatically when the company allows no override.
bool StockOutwardRules::NumberTyped() const {
    return kind_.code != "32" || docNoOverride || !stock_ || !stock_->AutoNumbering;
}

// Tells the reason, notes where the focus belongs and returns false, so that a check can refuse
// and leave in one statement. Without a row and a column the grid's cursor stays where it is.
bool StockOutwardRules::Refuse(const std::string& text, OutwardFocus focus, int row, int col) {
    ShowMessage(text, Icon::Information);
    focus_ = focus;
    focusRow_ = row;
    if (row > 0 && col > 0) items_.SetActiveCell(col, row);
    return false;
}

// Decides whether the despatch may be saved, and stops at the first thing that is wrong. It is
// more than a check: it removes blank rows at the end and draws stock for lines not yet drawn, so
// the grid can differ afterwards even when the answer is false. The order runs from header to
// lines, stock, bills, credit and tax.
bool StockOutwardRules::ValidateDespatch() {
    focus_ = OutwardFocus::None;
    focusRow_ = 0;
    // The lowest user level may enter new documents but not change existing ones. No focus is set,
    // as there is no field that would cure it.
    if (g_.gUserLevel == 0 && mode == FormMode::Modify) {
        ShowMessage("You are not authorised to change the transaction.", Icon::Exclamation);
        return false;
    }
    // An empty number passes where the document is numbered automatically.
    if (header.docNo.empty() && !stock_->AutoNumbering)
        return Refuse("Outward Number cannot be blank", OutwardFocus::DocNo);
    if (header.docDate.empty()) return Refuse("Material Despatch Date cannot be blank", OutwardFocus::DocDate);
    const std::optional<Date> day = ParseDate(header.docDate, kDatePattern);
    const std::string fy = "The Financial Year is From " + FormatDate(g_.gFYFrom, kDatePattern) + " To " +
                           FormatDate(g_.gFYTo, kDatePattern);
    // A date that does not exist is told as such, not as one outside the year.
    if (!day) return Refuse("Material Despatch Date " + TypedDateRefusal(header.docDate) + ".", OutwardFocus::DocDate);
    // The limits are taken without a time of day, so that the first and the last day of the
    // financial year both pass.
    if (*day < g_.gFYFrom.DateOnly() || *day > g_.gFYTo.DateOnly()) return Refuse(fy, OutwardFocus::DocDate);
    if (header.consigneeCode.empty()) {
        // A walk-in buyer is a party too: the cash memo says which to make.
        if (kind_.code == "34")
            return Refuse("Consignee cannot be blank. For walk-in buyers make one Buyer once (Master > Party, say "
                          "Cash Customer) and choose it here; the Buyer A/c may be the cash account.",
                          OutwardFocus::Consignee);
        return Refuse("Consignee cannot be blank", OutwardFocus::Consignee);
    }
    // The number is what the label shows after its "ECCNo.: ".
    const std::string_view ecc =
        std::string_view(header.eccCaption).substr(std::min<std::size_t>(8, header.eccCaption.size()));
    // The cut is limited to the caption's length, because substr would throw on a caption shorter
    // than eight characters. An empty caption thus reaches the test as an empty number.
    if (kind_.code == "32" && !EccNoTakesExciseInvoices(ecc))
        return Refuse("Consignee ECC No. is not specified in the master or is incorrect. You cannot create Excise "
                      "Invoice.",
                      OutwardFocus::Consignee);
    if (kind_.IsInvoice() && header.account.empty()) return Refuse("Buyer cannot be blank", OutwardFocus::Account);
    if (header.consignorCode.empty()) return Refuse("Consignor cannot be blank", OutwardFocus::Consignor);
    if (header.consignorCode == header.consigneeCode)
        return Refuse("Consignor and Consignee cannot be same.", OutwardFocus::Consignor);
    // Comes before the count, so that a document of nothing but blank rows is refused as having no
    // item, and not for a missing code in row 1.
    DropBlankTrailingRows();
    if (LastLineRow() < 1) return Refuse("Stock Despatch should contain at least one item.", OutwardFocus::Lines);
    // A line whose stock cell says FIFO takes its stock as that cell's press
    // would: the method is chosen, and the clerk need not press it too. A
    // quantity the stock cannot cover is cut and said, and the save stops
    // for the clerk to see it. A lot-wise line whose lots were not chosen
    // takes the oldest lots, when they cover it; else it is refused below.
    if (!allowWithoutPurchase) {
        for (int r = 1; r <= LastLineRow(); ++r) {
            if (items_.Text(socol::kView, r) == "A") continue;
            // Rows without an item or a quantity are left to the checks further down, which name
            // the row and the cell at fault.
            if (items_.Text(socol::kItemCode, r).empty() || Num(socol::kQty, r) == 0) continue;
            if (items_.Text(socol::kStock, r) == "LOT") {
                StockButton(r, true);
                continue;
            }
            if (items_.Text(socol::kStock, r) != "FIFO") continue;
            // Kept for comparison, because StockButton may lower the quantity in the cell to what
            // the stock covers. If 10 was typed and 7 remain, the difference stops the save at
            // this row.
            const double typed = Num(socol::kQty, r);
            StockButton(r);
            if (std::fabs(Num(socol::kQty, r) - typed) > kQuantityTolerance) {
                focus_ = OutwardFocus::Lines;
                focusRow_ = r;
                return false;
            }
        }
    }
    const bool priced = kind_.IsInvoice();
    for (int r = 1; r <= LastLineRow(); ++r) {
        const std::string n = std::to_string(r);
        if (items_.Text(socol::kItemCode, r).empty())
            return Refuse("Please enter a valid Item Code in Row " + n, OutwardFocus::Lines, r, socol::kItemCode);
        if (Num(socol::kQty, r) == 0)
            return Refuse("Please enter Quantity In Row " + n, OutwardFocus::Lines, r, socol::kQty);
        // By now FIFO and lot lines have had their chance to be drawn above, so a line still
        // without "A" could not be covered in full.
        if (!allowWithoutPurchase && items_.Text(socol::kView, r) != "A")
            return Refuse("Please select " + items_.Text(socol::kStock, r) + " in Row " + n, OutwardFocus::Lines, r,
                          socol::kStock);
        if (priced && !GrossMode() && Num(socol::kRate, r) == 0)
            return Refuse("Please enter Rate In Row " + n, OutwardFocus::Lines, r, socol::kRate);
        if (priced && GrossMode() && Num(socol::kGrossRate, r) == 0)
            return Refuse("Please enter Gross Rate In Row " + n, OutwardFocus::Lines, r, socol::kGrossRate);
        if (priced && GrossMode() && Num(socol::kAmount, r) < 0)
            return Refuse("Amount can not be Negative In Row " + n, OutwardFocus::Lines, r, socol::kAmount);
        // A line that cannot be valued would store no rate at all.
        if ((priced || withComDtls_) && Num(socol::kPer, r) == 0)
            return Refuse("Please enter Per Unit greater than zero in Row # " + n, OutwardFocus::Lines, r,
                          socol::kPer);
    }
    // Asked after the line checks, since it relies on each row having an item and a quantity.
    if (kind_.invoiceType == "47" && !ReturnWithinBills()) return false;
    if (separateComInvNo) {
        if (TrimBlanks(header.comInvNo).empty())
            return Refuse("Commercial Invoice No. cannot be blank", OutwardFocus::ComInvNo);
        const std::optional<Date> cd = ParseDate(header.comInvDate, kDatePattern);
        // A date that cannot be read is told with its reason. When there is no reason to give, the
        // field was left blank, and the next check says so.
        if (!cd && !TypedDateRefusal(header.comInvDate).empty())
            return Refuse("Commercial Invoice Date " + TypedDateRefusal(header.comInvDate) + ".", OutwardFocus::ComInvDate);
        if (!cd) return Refuse("Commercial Invoice Date cannot be blank", OutwardFocus::ComInvDate);
        if (*cd < g_.gFYFrom.DateOnly() || *cd > g_.gFYTo.DateOnly())
            return Refuse("Commercial Invoice Date should be between the Current Financial Year. " + fy,
                          OutwardFocus::ComInvNo);
    }
    // The former answer is cleared even when no check follows, so that the result kept for later
    // belongs to this attempt. A flagged account always shows its report, but stops the save only
    // when maySave is false.
    creditAsked_ = {};
    if (checkCredit && !header.account.empty()) {
        creditAsked_ = CheckCreditLimit(g_, header.account, Val(header.totalAmt), header.docNo);
        const CreditCheckResult& credit = creditAsked_;
        if (credit.ran && credit.flagged) {
            CurrentPrompt().Board("Message Board", credit.report);
            if (!credit.maySave) return false;
        }
    }
    // Only a kind that invoices posts a tax: a challan, a return to the
    // vendor, a memo or a transfer between the company's own godowns asks no
    // head (their screens offer none to choose) nor the consignee's tax type.
    if (!kind_.IsInvoice()) return true;
    if (!tax_) return Refuse("Please select a valid Sales Tax", OutwardFocus::TaxHead);
    // The head's group against the consignee's default tax type.
    Value group = CompanyDbOf(g_).Scalar("SELECT \"CST\" FROM \"SalesTaxMaster\" WHERE \"TaxID\" = ?", {tax_->TaxID});
    // Starts as not agreed, so a head whose group cannot be read is refused like one the clerk
    // declined.
    bool agreed = false;
    if (!group.IsNull()) {
        const TaxGroupInfo* info = FindTaxGroup(static_cast<std::int32_t>(group.DoubleOr(0)));
        const std::string name = info ? std::string(info->displayName) : "";
        const auto askDefault = [&] {
            const CompanyTaxHome home = ReadCompanyTaxHome(CompanyDbOf(g_));
            return TaxTypeQuestionDefault(name, header.taxType, TaxTypeName(home.localTaxType));
        };
        // The question is put only when the names differ, and the company's own tax type is read
        // only then, to choose the default answer.
        agreed = name == header.taxType ||
                 Ask(kTaxTypesDiffer, Buttons::YesNo, askDefault(), Icon::Question) == Answer::Yes;
    }
    if (!agreed) return Refuse("Please select a valid Sales Tax", OutwardFocus::TaxHead);
    return true;
}

// Goods go back to a supplier no more of an item than his bills of it
// brought in, less what his other returns already sent back of those
// bills' goods (drawn from their receipt lines): the debit would else pass
// his bills and the stock fall by goods he never sold. The bills are those
// the return is set against and draws its stock from
// (ReturnSetOff::BillsOfItem), a bill the year-end carried in counted once;
// an item he never billed is not counted against, nor a return that sent
// back goods of no bill of his.
bool StockOutwardRules::ReturnWithinBills() {
    Connection& db = CompanyDbOf(g_);
    // The day up to which bills count: the invoice date, else the document date, else the end of
    // the financial year.
    const Date day = ParseDate(InvoiceDateText(), kDatePattern)
                         .value_or(ParseDate(header.docDate, kDatePattern).value_or(g_.gFYTo))
                         .DateOnly();
    // The return's own id is left out of the earlier returns below. When a stored return is
    // changed, its former quantity would otherwise count against it a second time.
    const std::string self = stock_ ? stock_->StockID() : std::string();
    struct Billed {
        double bought = 0, before = 0;
        std::string numbers;
    };
    std::map<std::string, Billed> billed;
    std::map<std::string, double> now;
    for (int r = 1; r <= LastLineRow(); ++r) {
        const std::string item = ToUpperAscii(TrimBlanks(items_.Text(socol::kItemCode, r)));
        // Quantities are added up by item, so the test holds for the item as a whole, while the
        // bills are read from the database once for each item.
        now[item] += Num(socol::kQty, r);
        if (!billed.count(item)) {
            Billed& b = billed[item];
            std::vector<std::string> seen;
            for (const ReturnSetOff::BillRef& bill : ReturnSetOff::BillsOfItem(db, header.account, item, day)) {
                // A bill carried into another year comes up again under the same number, so the
                // number alone decides whether it has been counted.
                if (std::find(seen.begin(), seen.end(), bill.number) != seen.end()) continue;
                seen.push_back(bill.number);
                b.numbers += (b.numbers.empty() ? "" : ", ") + bill.number;
                const Params key{bill.number, bill.year, item};
                b.bought += db.Scalar("SELECT COALESCE(SUM(d.\"Quantity\"), 0) FROM \"PurchaseDetail\" d"
                                      " INNER JOIN \"StockItem\" si ON si.\"StockItemId\" = d.\"StockItemID\""
                                      " WHERE d.\"PNumber\" = ? AND d.\"Year\" = ? AND si.\"ItemCode\" = ?",
                                      key)
                                .DoubleOr(0);
                // Follows the goods from the bill's receipt lines through the stock links to the
                // documents that drew on them, and counts those of kinds 33 and 38. Drawings by
                // sales are not returns and do not reduce what may go back.
                b.before += db.Scalar("SELECT COALESCE(SUM(o.\"Quantity\"), 0) FROM \"PurchaseDetail\" d"
                                      " INNER JOIN \"StockItem\" si ON si.\"StockItemId\" = d.\"StockItemID\""
                                      " INNER JOIN \"StockOut2In\" o ON o.\"StockItemInId\" = d.\"StockItemID\""
                                      " INNER JOIN \"StockItem\" so ON so.\"StockItemId\" = o.\"StockItemOutId\""
                                      " INNER JOIN \"Stock\" s ON s.\"StockID\" = so.\"StockId\""
                                      " WHERE d.\"PNumber\" = ? AND d.\"Year\" = ? AND si.\"ItemCode\" = ?"
                                      " AND o.\"Quantity\" > 0 AND s.\"DocType\" IN ('33', '38') AND s.\"StockID\" <> ?",
                                      {bill.number, bill.year, item, self})
                                .DoubleOr(0);
            }
        }
        const Billed& b = billed[item];
        // With 100 bought and 30 returned before, 70 may still go back: 70 passes, 80 is refused.
        // An item without a bill of this supplier is let through.
        if (b.numbers.empty() || CompareAmounts(now[item], b.bought - b.before) <= 0) continue;
        return Refuse("Item in Row No. :" + std::to_string(r) + " is returned beyond what Bill No. " + b.numbers +
                          " bought: " + FormatNumber(b.bought, "0.00") + " bought, " + FormatNumber(b.before, "0.00") +
                          " returned before, " + FormatNumber(now[item], "0.00") + " on this return. Nothing was saved.",
                      OutwardFocus::Lines, r, socol::kQty);
    }
    return true;
}

}  // namespace veltrano
