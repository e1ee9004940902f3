// The sales invoice's grids: their layout and formulas for the company's
// round-off and gross-discount switches, and the routines that chain them
// (line amounts to the sub-total, discounts, the charges down to the total,
// and each line's valuation rates from the finished totals).
#include <string>

#include "app/sales/SalesInvoiceRules.h"
#include "app/tax/clsTax.h"
#include "common/Error.h"
#include "common/Numbers.h"

namespace veltrano {

namespace {

double Num(const GridModel& grid, int col, int row) { return Val(grid.Text(col, row)); }

void Formula(GridModel& grid, int col, int row, std::string_view text) {
    if (!grid.SetFormula(col, row, text))
        throw Error(kErrUnexpected, kUnexpectedSource, "Bad grid formula: " + std::string(text));
}

// Cell text of an amount as the grids show it.
std::string Money(double value) { return FormatNumber(value, "0.00"); }
std::string Rate4(double value) { return FormatNumber(value, "0.0000"); }

}  // namespace

void StyleChargesGrid(GridModel& grid) {
    static const char* const kHeadings[] = {"Charge Description", "%", "Qualifying Amt.", "Amount", "Total"};
    for (int c = 1; c <= 5; ++c) grid.SetHeading(c, kHeadings[c - 1]);
    grid.SetBold(kGridAll, sitot::kSalesTax, true);
    grid.SetColors(kGridAll, sitot::kSalesTax, 0xFFFF00, 0x000080);
    grid.SetBold(sitot::kTotal, sitot::kRoundOff, true);
    grid.SetColors(sitot::kTotal, sitot::kRoundOff, 0x0000FF, 0xFFFFE0);
}

void SalesInvoiceRules::LayOutGrids() {
    using K = GridCellKind;
    static const char* const kHeadings[] = {
        "StockID", "Challan No.", "StockItemID", "Item Code", "Name",  "Narration",     "Basic Specs",   "Addl. Specs",
        "Qty",     "Per",         "Unit",        "GrossRate", "GrossDisc", "Rate",     "Disc%",         "SC",
        "ED%",     "Amount",      "AterDiscRate", "BeforeTaxRate", "AfterTaxRate", "NetRate"};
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
    for (const auto& k : kinds) {
        lines_.SetCellKind(k.col, kGridAll, k.kind);
        lines_.SetLocked(k.col, kGridAll, k.locked);
    }

    StyleChargesGrid(totals_);
    totals_.SetCellKind(sitot::kDesc, kGridAll, K::Text(60));
    totals_.SetCellKind(sitot::kDesc, sitot::kPreTax, K::Text(50));
    totals_.SetCellKind(sitot::kPercent, kGridAll, K::Number(2, 0, 100));
    totals_.SetCellKind(sitot::kQualifying, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    totals_.SetCellKind(sitot::kAmount, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    totals_.SetCellKind(sitot::kTotal, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    totals_.SetLocked(kGridAll, kGridAll, true);
    for (auto [c, r] : {std::pair{1, 3}, {4, 3}, {1, 4}, {4, 4}, {2, 5}, {4, 5}, {2, 7}, {4, 7}, {2, 8}, {4, 8},
                        {1, 9}, {4, 9}, {4, 2}})
        totals_.SetLocked(c, r, false);
    static const char* const kCaptions[] = {"Sub Total", "Discount (-)", "", "", "Octroi", "Sales Tax",
                                            "ST SurCharges", "TurnOver Tax", "", "Round Off"};
    for (int r = 1; r <= 10; ++r) totals_.SetText(sitot::kDesc, r, kCaptions[r - 1], GridModel::Notify::No);
    // Each row qualifies on the row above's total, but the surcharge on the
    // sales tax itself and the turnover tax on the total before sales tax.
    Formula(totals_, 4, 1, "C1");
    Formula(totals_, 5, 1, "D1");
    Formula(totals_, 3, 2, "E1");
    Formula(totals_, 5, 2, "E1-D2");
    for (int r : {3, 4, 9}) {
        Formula(totals_, 3, r, "E" + std::to_string(r - 1));
        Formula(totals_, 5, r, "E" + std::to_string(r - 1) + "+D" + std::to_string(r));
    }
    Formula(totals_, 3, 5, "E4");
    Formula(totals_, 4, 5, "B5*C5/100");
    Formula(totals_, 5, 5, "E4+D5");
    Formula(totals_, 3, 6, "E5");
    Formula(totals_, 4, 6, "Round(C6*B6/100,2)");
    Formula(totals_, 5, 6, "E5+D6");
    Formula(totals_, 3, 7, "D6");
    Formula(totals_, 4, 7, "C7*B7/100");
    Formula(totals_, 5, 7, "E6+D7");
    Formula(totals_, 3, 8, "E5");
    Formula(totals_, 4, 8, "C8*B8/100");
    Formula(totals_, 5, 8, "E7+D8");
    Formula(totals_, 3, 10, "E9");
    Formula(totals_, 5, 10, "E9+D10");

    discounts_.SetHeading(1, "Disc %");
    discounts_.SetHeading(2, "Disc Amt");
    discounts_.SetCellKind(sidisc::kPercent, kGridAll, K::Number(2, 0, 99.99));
    discounts_.SetCellKind(sidisc::kAmount, kGridAll, K::Number(2, 0, 99999999.99));
    discounts_.SetCellKind(sidisc::kPercent, sidisc::kQualifying, K::Text(10));
    discounts_.SetText(sidisc::kPercent, sidisc::kQualifying, "Q Amt", GridModel::Notify::No);
    discounts_.SetLocked(kGridAll, sidisc::kQualifying, true);
    discounts_.SetLocked(sidisc::kAmount, kGridAll, true);
    Formula(discounts_, 2, 2, "Round((B1*A2/100),2)");
    Formula(discounts_, 2, 3, "Round(((B1-B2)*A3/100),2)");
    Formula(discounts_, 2, 4, "Round(((B1-B2-B3)*A4/100),2)");
}

void SalesInvoiceRules::ApplyInvoiceSettings(bool autoRoundOff, bool useGrossDiscount, bool perRequired) {
    autoRoundOff_ = autoRoundOff;
    useGrossDiscount_ = useGrossDiscount;
    perRequired_ = perRequired;
    Formula(totals_, sitot::kAmount, sitot::kRoundOff, autoRoundOff ? "Round(C10,0)-C10" : "");
    totals_.SetLocked(sitot::kAmount, sitot::kRoundOff, autoRoundOff);
    // The unit price after discount, surcharge and duty is rounded to paise
    // before the quantity applies.
    const char* amount = useGrossDiscount ? "I# * Round(((L#-M#)/J#)*(1-O#/100) * (1+P#/100) * (1+Q#/100), 2)"
                                          : "I# * Round((N#/J#)*(1-O#/100) * (1+P#/100) * (1+Q#/100), 2)";
    if (!lines_.SetColumnFormula(sicol::kAmount, amount))
        throw Error(kErrUnexpected, kUnexpectedSource, "Bad grid formula: " + std::string(amount));
    for (int c : {sicol::kName, sicol::kNarration, sicol::kBasicSpecs, sicol::kAddlSpecs, sicol::kStockID,
                  sicol::kStockItemID, sicol::kAfterDiscRate, sicol::kBeforeTaxRate, sicol::kAfterTaxRate,
                  sicol::kNetRate})
        lines_.SetColumnHidden(c, true);
    lines_.SetColumnHidden(sicol::kPer, !perRequired);
    lines_.SetColumnHidden(sicol::kGrossRate, !useGrossDiscount);
    lines_.SetColumnHidden(sicol::kGrossDisc, !useGrossDiscount);
    lines_.SetColumnHidden(sicol::kRate, useGrossDiscount);
    const std::pair<int, double> widths[] = {{sicol::kChallanNo, 12.75}, {sicol::kItemCode, 11}, {sicol::kQty, 7.25},
                                             {sicol::kPer, 5.875},       {sicol::kUnit, 4.25},    {sicol::kGrossRate, 8.625},
                                             {sicol::kGrossDisc, 8.625}, {sicol::kRate, 8.625},   {sicol::kDiscPct, 4.75},
                                             {sicol::kSC, 4.25},         {sicol::kED, 4.25},      {sicol::kAmount, 8}};
    for (auto [c, w] : widths) lines_.SetColumnWidth(c, w);
}

void SalesInvoiceRules::WireEvents() {
    lines_.Events().change = [this](int col, int) {
        if (col == sicol::kAmount) CalculateTotals();
    };
    totals_.Events().change = [this](int col, int row) {
        if (row != sitot::kRoundOff) return;
        if (col == sitot::kAmount) CalculateLineRates();
        if (col == sitot::kTotal) {
            CalculateLineRates();
            header.totalAmt = Money(Num(totals_, sitot::kTotal, sitot::kRoundOff));
        }
    };
    discounts_.Events().change = [this](int, int row) {
        if (row >= sidisc::kFirst && row <= sidisc::kLast) ApplyDiscounts();
    };
}

void SalesInvoiceRules::CalculateTotals() {
    double qty = 0;
    double amount = 0;
    for (int r = 1; r <= LastLineRow(); ++r) {
        qty += Num(lines_, sicol::kQty, r);
        amount += Num(lines_, sicol::kAmount, r);
    }
    header.totalQty = Money(qty);
    lineSubTotal_ = amount;
    totals_.SetText(sitot::kQualifying, sitot::kSubTotal, Money(amount));
    discounts_.SetValue(sidisc::kAmount, sidisc::kQualifying, amount);
    ApplyDiscounts();
    header.totalAmt = Money(Num(totals_, sitot::kTotal, sitot::kRoundOff));
}

void SalesInvoiceRules::ApplyDiscounts() {
    double sum = 0;
    for (int r = sidisc::kFirst; r <= sidisc::kLast; ++r) sum += Num(discounts_, sidisc::kAmount, r);
    totals_.SetValue(sitot::kAmount, sitot::kDiscount, sum);
}

double SalesInvoiceRules::InvoiceTotal() const { return Num(totals_, sitot::kTotal, sitot::kRoundOff); }

double SalesInvoiceRules::TaxAmount() const {
    return Num(totals_, sitot::kAmount, sitot::kSalesTax) + Num(totals_, sitot::kAmount, sitot::kSurcharge) +
           Num(totals_, sitot::kAmount, sitot::kTurnover);
}

void SalesInvoiceRules::CalculateLineRates() {
    const double finalTotal = Num(totals_, sitot::kTotal, sitot::kRoundOff);
    if (finalTotal == 0) return;
    const double preTax = Num(totals_, sitot::kTotal, sitot::kOctroi);
    const double afterTax = Num(totals_, sitot::kTotal, sitot::kSalesTax);
    const double subTotal = Num(totals_, sitot::kQualifying, sitot::kSubTotal);
    const bool was = lines_.AutoCalc();
    lines_.SetAutoCalc(false);
    for (int r = 1; r <= LastLineRow(); ++r) {
        const double qty = Num(lines_, sicol::kQty, r);
        const double amount = Num(lines_, sicol::kAmount, r);
        const double disc = static_cast<float>(Num(lines_, sicol::kDiscPct, r));
        const double per = Num(lines_, sicol::kPer, r);
        const double unitRate = useGrossDiscount_
                                    ? Num(lines_, sicol::kGrossRate, r) - Num(lines_, sicol::kGrossDisc, r)
                                    : Num(lines_, sicol::kRate, r);
        if (per > 0)
            lines_.SetText(sicol::kAfterDiscRate, r, Rate4((100 - disc) * (unitRate / per) / 100),
                           GridModel::Notify::No);
        if (subTotal > 0 && qty > 0) {
            const double share = amount / subTotal;
            lines_.SetText(sicol::kBeforeTaxRate, r, Rate4(share * preTax / qty), GridModel::Notify::No);
            lines_.SetText(sicol::kAfterTaxRate, r, Rate4(share * afterTax / qty), GridModel::Notify::No);
            lines_.SetText(sicol::kNetRate, r, Rate4(finalTotal * share / qty), GridModel::Notify::No);
        }
    }
    lines_.SetAutoCalc(was);
}

void SalesInvoiceRules::ShowTaxHead() {
    if (currentTaxID_.empty() || !currentTax_) return;
    totals_.SetText(sitot::kDesc, sitot::kSalesTax, currentTax_->TaxDescription);
    totals_.SetValue(sitot::kPercent, sitot::kSalesTax, currentTax_->TaxRate);
    header.stForm = currentTax_->TaxForm;
    totals_.SetValue(sitot::kPercent, sitot::kSurcharge, currentTax_->Surcharge);
    totals_.SetValue(sitot::kPercent, sitot::kTurnover, currentTax_->TurnoverTax);
}

}  // namespace veltrano
