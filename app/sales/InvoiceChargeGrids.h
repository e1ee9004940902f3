// The charges and discount grids every invoicing screen shows under its
// lines (sales invoice, stock despatch): their layout with the stored
// formulas, the round-off switch, the line-amount formula for a lines grid
// whose price columns sit at other letters, and the spread of the finished
// totals over the lines as valuation rates. One copy, so a change of the
// chain of charges reaches every screen alike.
// Read next: SalesInvoiceGrid.h (the rows and columns named here).
#pragma once

#include <string>
#include <string_view>

#include "app/sales/SalesInvoiceGrid.h"
#include "common/Numbers.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

// The charges grid's headings and the look of its tax row and its total
// (the pro forma screen's own charges grid shares them).
void StyleChargesGrid(GridModel& grid);

// Headings, cell kinds, locks, captions and formulas of the 5 x 10 charges
// grid and the 2 x 4 discount grid (rows and columns of sitot / sidisc).
void LayOutChargeGrids(GridModel& totals, GridModel& discounts);

// Every amount and percent back to 0, the three typed descriptions emptied
// and the tax row's caption back to "Sales Tax", without recalculating.
void ResetChargeGrids(GridModel& totals, GridModel& discounts);

// A tax head shown on the tax row: its description, and its rate, surcharge
// and turnover tax as the percents of their rows, the charges computed once
// for the three.
void ShowTaxRates(GridModel& totals, std::string_view description, double rate, double surcharge, double turnover);

// The round-off cell computed ("Round(C10,0)-C10", locked) or typed.
void SetRoundOffFormula(GridModel& totals, bool autoRoundOff);

// Column letters of a lines grid's price cells.
struct LineAmountLetters {
    char qty, per, grossRate, grossDisc, rate, disc, sc, ed;
};

// The amount of a line: quantity times the unit price after discount and
// surcharge, that price rounded to paise first, then the duty on the line's
// value at full precision, the amount rounded to paise once for the line (a
// duty taken into the rounded unit price charged 400 x 67.42 where 400 x 60
// with 12.36 % was 26,966.40); the unit price is (gross rate - gross
// discount) / per in gross mode, else rate / per. Without `roundUnit` the
// unit price is not rounded: the line is rounded once, as a purchase bill
// rounds it.
std::string LineAmountFormula(const LineAmountLetters& l, bool gross, bool roundUnit = true);

// Columns of a lines grid that the valuation rates read and write.
struct ValuationColumns {
    int qty, amount, discPct, per, grossRate, grossDisc, rate;
    int afterDisc, beforeTax, afterTax, net;
};

// Each line's share of the discounts, charges and taxes as four rates per
// unit ("0.0000"); nothing when the grand total is 0; a line with per 0
// keeps its after-discount rate, one with quantity 0 its other three.
void SpreadValuationRates(GridModel& lines, int lastRow, const GridModel& totals, const ValuationColumns& c,
                          bool gross);

// The three discount amounts into the charges grid's discount row.
void ApplyDiscountTotal(GridModel& totals, const GridModel& discounts);

// Sales tax, its surcharge and turnover tax: the tax the postings carry.
double ChargeGridTax(const GridModel& totals);

// The charges grid's amounts and percents, the total, and the tax and
// other charges' descriptions into an invoice header row (item, services
// and pro forma header rows share these column names).
template <class Header>
void TakeChargeFigures(Header& h, const GridModel& totals) {
    auto amount = [&](int row) { return Val(totals.Text(sitot::kAmount, row)); };
    auto percent = [&](int row) { return Val(totals.Text(sitot::kPercent, row)); };
    h.SubTotal = amount(sitot::kSubTotal);
    h.ForwardCharges = amount(sitot::kForward);
    h.Octroi = amount(sitot::kOctroi);
    h.SalesTaxRate = amount(sitot::kSalesTax);  // the amount, crosswise to the name
    h.surchargevalue = amount(sitot::kSurcharge);
    h.totaxvalue = amount(sitot::kTurnover);
    h.OtherCharges = amount(sitot::kOther);
    h.RoundOff = amount(sitot::kRoundOff);
    h.Total = Val(totals.Text(sitot::kTotal, sitot::kRoundOff));
    h.OctroiPercent = percent(sitot::kOctroi);
    h.SalesTax = percent(sitot::kSalesTax);  // the rate in percent
    h.surchargepercent = percent(sitot::kSurcharge);
    h.totaxpercent = percent(sitot::kTurnover);
    h.SalesTaxDesc = totals.Text(sitot::kDesc, sitot::kSalesTax);
    h.OtherChargesDesc = totals.Text(sitot::kDesc, sitot::kOther);
}
// The same with the discount row and the forwarding percent, for the
// services and pro forma rows, written whole from the grid (the item
// invoice keeps those columns as stored).
template <class Header>
void TakeChargeFiguresWithDiscount(Header& h, const GridModel& totals) {
    TakeChargeFigures(h, totals);
    h.Discount = Val(totals.Text(sitot::kAmount, sitot::kDiscount));
    h.DiscPercent = Val(totals.Text(sitot::kPercent, sitot::kDiscount));
    h.FwdChrgPercent = Val(totals.Text(sitot::kPercent, sitot::kForward));
}

// The discounts grid's three percents and amounts into a header row (the
// invoice header and the despatch's commercial details share the names).
template <class Row>
void TakeDiscountFigures(Row& row, const GridModel& discounts) {
    auto figure = [&](int col, int line) { return Val(discounts.Text(col, line)); };
    row.DiscPercent1 = figure(sidisc::kPercent, 2);
    row.DiscPercent2 = figure(sidisc::kPercent, 3);
    row.DiscPercent3 = figure(sidisc::kPercent, 4);
    row.DiscAmt1 = figure(sidisc::kAmount, 2);
    row.DiscAmt2 = figure(sidisc::kAmount, 3);
    row.DiscAmt3 = figure(sidisc::kAmount, 4);
}

}  // namespace veltrano
