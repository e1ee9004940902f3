// The sales invoice's grids: their layout and formulas for the company's
// round-off and gross-discount switches, and the routines that chain them
// (line amounts to the sub-total, discounts, the charges down to the total,
// and each line's valuation rates from the finished totals).
#include <string>

#include "app/sales/InvoiceChargeGrids.h"
#include "app/sales/SalesInvoiceRules.h"
#include "app/tax/clsTax.h"
#include "common/Error.h"
#include "common/Numbers.h"

namespace veltrano {

namespace {

// A blank cell, or one that shows no number, counts as 0, so half-typed rows can be summed without
// a check at each call.
double Num(const GridModel& grid, int col, int row) { return grid.ShownNumber(col, row).value_or(0); }

// Cell text of an amount as the grids show it.
std::string Money(double value) { return FormatNumber(value, "0.00"); }

}  // namespace

void SalesInvoiceRules::LayOutGrids() {
    using K = GridCellKind;
    static const char* const kHeadings[] = {
        "StockID", "Challan No.", "StockItemID", "Item Code", "Name",  "Narration",     "Basic Specs",   "Addl. Specs",
        "Qty",     "Per",         "Unit",        "GrossRate", "GrossDisc", "Rate",     "Disc%",         "SC",
        "ED%",     "Amount",      "AterDiscRate", "BeforeTaxRate", "AfterTaxRate", "NetRate"};
    // Headings are taken by position: heading c - 1 belongs to column c. A new column therefore
    // needs its heading at the same place in the list, and a list shorter than the column count
    // would be read past its end.
    for (int c = 1; c <= sicol::kCount; ++c) lines_.SetHeading(c, kHeadings[c - 1]);
    const struct {
        int col;
        K kind;
        bool locked;
    } kinds[] = {
        {sicol::kStockID, K::Text(10), false},         {sicol::kChallanNo, K::Text(60), false},
        {sicol::kStockItemID, K::Text(16), false},     {sicol::kItemCode, K::Text(35), false},
        {sicol::kName, K::Text(50), true},             {sicol::kNarration, K::Text(255, true), true},
        {sicol::kBasicSpecs, K::Text(255, true), true}, {sicol::kAddlSpecs, K::Text(255, true), true},
        {sicol::kQty, K::Number(2, 0, 999999.99), false}, {sicol::kPer, K::Number(2, 0, 999999.99), false},
        {sicol::kUnit, K::Text(10), true},             {sicol::kGrossRate, K::Number(4, 0, 100000000), false},
        {sicol::kGrossDisc, K::Number(4, 0, 100000000), false}, {sicol::kRate, K::Number(4, 0, 99999999.9999), false},
        {sicol::kDiscPct, K::Number(2, 0, 100), false}, {sicol::kSC, K::Number(2, 0, 100), false},
        {sicol::kED, K::Number(2, 0, 100), false},     {sicol::kAmount, K::Number(2, 0, 99999999.99), true},
        {sicol::kAfterDiscRate, K::Number(4, 0, 100000000), true},
        {sicol::kBeforeTaxRate, K::Number(4, 0, 100000000), true},
        {sicol::kAfterTaxRate, K::Number(4, 0, 100000000), true},
        {sicol::kNetRate, K::Number(4, 0, 100000000), true},
    };
    // Kinds and locks are set for whole columns, not row by row. The amount and the four unit
    // rates are locked because they are calculated, the item's texts because they come from the
    // item master.
    for (const auto& k : kinds) {
        lines_.SetCellKind(k.col, kGridAll, k.kind);
        lines_.SetLocked(k.col, kGridAll, k.locked);
    }

    LayOutChargeGrids(totals_, discounts_);
    // The discount grid's rows carry no numbers: row numbers beside the
    // three discounts would be read as the discounts' own numbering, off by one.
    discounts_.SetColumnHidden(0, true);
}

// Sets everything that depends on the three switches, and may be called again when they change.
// The item texts and unit rates end up hidden each time, even if DisplaySpecs had shown them.
void SalesInvoiceRules::ApplyInvoiceSettings(bool autoRoundOff, bool useGrossDiscount, bool perRequired) {
    autoRoundOff_ = autoRoundOff;
    useGrossDiscount_ = useGrossDiscount;
    perRequired_ = perRequired;
    SetRoundOffFormula(totals_, autoRoundOff);
    const std::string amount = LineAmountFormula({'I', 'J', 'L', 'M', 'N', 'O', 'P', 'Q'}, useGrossDiscount);
    if (!lines_.SetColumnFormula(sicol::kAmount, amount))
        throw Error(kErrProgramFault, kUnexpectedSource, "Bad grid formula: " + amount);
    for (int c : {sicol::kName, sicol::kNarration, sicol::kBasicSpecs, sicol::kAddlSpecs, sicol::kStockID,
                  sicol::kStockItemID, sicol::kAfterDiscRate, sicol::kBeforeTaxRate, sicol::kAfterTaxRate,
                  sicol::kNetRate})
        lines_.SetColumnHidden(c, true);
    lines_.SetColumnHidden(sicol::kPer, !perRequired);
    // The gross rate and gross discount take the place of the plain rate, so the clerk sees one
    // way of pricing and never both.
    lines_.SetColumnHidden(sicol::kGrossRate, !useGrossDiscount);
    lines_.SetColumnHidden(sicol::kGrossDisc, !useGrossDiscount);
    lines_.SetColumnHidden(sicol::kRate, useGrossDiscount);
    const std::pair<int, double> widths[] = {{sicol::kChallanNo, 12.75}, {sicol::kItemCode, 11}, {sicol::kQty, 7.25},
                                             {sicol::kPer, 5.875},       {sicol::kUnit, 4.25},    {sicol::kGrossRate, 8.625},
                                             {sicol::kGrossDisc, 8.625}, {sicol::kRate, 8.625},   {sicol::kDiscPct, 4.75},
                                             {sicol::kSC, 4.25},         {sicol::kED, 4.25},      {sicol::kAmount, 8}};
    for (auto [c, w] : widths) lines_.SetColumnWidth(c, w);
}

// Links the grids into one chain: a line's amount leads to the sub-total, a discount to the
// discount total, and the last charge row to the valuation rates and the header's total.
void SalesInvoiceRules::WireEvents() {
    lines_.Events().change = [this](int col, int) {
        // Only the amount is watched. Edits of quantity, rate or percentages get here through the
        // amount's formula, so a line is totalled after it has been recalculated.
        if (col == sicol::kAmount) CalculateTotals();
    };
    totals_.Events().change = [this](int col, int row) {
        // The round-off row closes the charges, so its figures are the finished ones. Reacting to
        // earlier rows would spread rates from totals still on the move.
        if (row != sitot::kRoundOff) return;
        // A round-off that moves the total too is followed by the total's
        // change, which spreads the same figures: once is enough.
        if (col == sitot::kAmount && !totals_.StillToTell(sitot::kTotal, sitot::kRoundOff)) CalculateLineRates();
        if (col == sitot::kTotal) {
            CalculateLineRates();
            header.totalAmt = Money(Num(totals_, sitot::kTotal, sitot::kRoundOff));
        }
    };
    discounts_.Events().change = [this](int, int row) {
        if (row >= sidisc::kFirst && row <= sidisc::kLast) ApplyDiscounts();
    };
}

// Sums the lines, hands the sub-total to both other grids and reads the total back last, once the
// discounts have been applied.
void SalesInvoiceRules::CalculateTotals() {
    double qty = 0;
    double amount = 0;
    for (int r = 1; r <= LastLineRow(); ++r) {
        qty += Num(lines_, sicol::kQty, r);
        amount += Num(lines_, sicol::kAmount, r);
    }
    header.totalQty = Money(qty);
    // The sub-total is kept here as summed, while the charges grid gets it as text with two
    // decimals: a sum of 100.005 stays so here but is a two-decimal figure there.
    lineSubTotal_ = amount;
    totals_.SetText(sitot::kQualifying, sitot::kSubTotal, Money(amount));
    discounts_.SetValue(sidisc::kAmount, sidisc::kQualifying, amount);
    ApplyDiscounts();
    header.totalAmt = Money(Num(totals_, sitot::kTotal, sitot::kRoundOff));
}

void SalesInvoiceRules::ApplyDiscounts() { ApplyDiscountTotal(totals_, discounts_); }

double SalesInvoiceRules::InvoiceTotal() const { return Num(totals_, sitot::kTotal, sitot::kRoundOff); }

double SalesInvoiceRules::TaxAmount() const { return ChargeGridTax(totals_); }

// Needs finished totals, which is why it runs from the round-off row's change. The columns are
// passed by position, so their order here must match what the shared routine expects.
void SalesInvoiceRules::CalculateLineRates() {
    SpreadValuationRates(lines_, LastLineRow(), totals_,
                         {sicol::kQty, sicol::kAmount, sicol::kDiscPct, sicol::kPer, sicol::kGrossRate,
                          sicol::kGrossDisc, sicol::kRate, sicol::kAfterDiscRate, sicol::kBeforeTaxRate,
                          sicol::kAfterTaxRate, sicol::kNetRate},
                         useGrossDiscount_);
}

void SalesInvoiceRules::ShowTaxHead() {
    // The id and the head are both needed. Without them the charges grid and the form name stay as
    // they are.
    if (currentTaxID_.empty() || !currentTax_) return;
    ShowTaxRates(totals_, currentTax_->TaxDescription, currentTax_->TaxRate, currentTax_->Surcharge,
                 currentTax_->TurnoverTax);
    header.stForm = currentTax_->TaxForm;
}

}  // namespace veltrano
