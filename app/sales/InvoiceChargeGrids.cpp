// The charges and discount grids shared by the invoicing screens.
#include "app/sales/InvoiceChargeGrids.h"

#include <string>
#include <utility>

#include "app/core/ZRTRANS_BillEntries.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "common/Error.h"
#include "common/Numbers.h"

namespace veltrano {

namespace {

// A cell that yields no number counts as 0, so a blank charge adds nothing to a sum and a blank
// quantity or per fails the greater-than-0 tests below instead of being divided by.
double Num(const GridModel& grid, int col, int row) { return grid.ShownNumber(col, row).value_or(0); }

// A formula the grid rejects is raised as a program fault at once; ignoring the false return would
// leave a charge cell uncomputed without notice. An empty text goes the same way and takes the
// formula off the cell.
void Formula(GridModel& grid, int col, int row, std::string_view text) {
    if (!grid.SetFormula(col, row, text))
        throw Error(kErrProgramFault, kUnexpectedSource, "Bad grid formula: " + std::string(text));
}

std::string Rate4(double value) { return FormatNumber(value, "0.0000"); }

}  // namespace

// Sets headings and looks only, no kinds, locks or formulas, which is why a grid with a charges
// chain of its own can use it.
void StyleChargesGrid(GridModel& grid) {
    static const char* const kHeadings[] = {"Charge Description", "%", "Qualifying Amt.", "Amount", "Total"};
    for (int c = 1; c <= 5; ++c) grid.SetHeading(c, kHeadings[c - 1]);
    grid.SetBold(kGridAll, sitot::kSalesTax, true);
    grid.SetColors(kGridAll, sitot::kSalesTax, 0xFFFF00, 0x000080);
    grid.SetBold(sitot::kTotal, sitot::kRoundOff, true);
    grid.SetColors(sitot::kTotal, sitot::kRoundOff, 0x0000FF, 0xFFFFE0);
}

// Lays out both grids in the order kinds, locks, captions, formulas. In the formulas the letters A
// to E are columns 1 to 5 (description, percent, qualifying, amount, total) and the digits are the
// rows of sitot.
void LayOutChargeGrids(GridModel& totals, GridModel& discounts) {
    using K = GridCellKind;
    StyleChargesGrid(totals);
    totals.SetCellKind(sitot::kDesc, kGridAll, K::Text(60));
    // Follows the column-wide call so that the shorter limit is the last one set for this row.
    totals.SetCellKind(sitot::kDesc, sitot::kPreTax, K::Text(50));
    totals.SetCellKind(sitot::kPercent, kGridAll, K::Number(2, 0, 100));
    totals.SetCellKind(sitot::kQualifying, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    totals.SetCellKind(sitot::kAmount, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    totals.SetCellKind(sitot::kTotal, kGridAll, K::Number(2, -99999999.99, 99999999.99));
    // Everything is locked first and the typed cells are then opened one by one. The sales tax row
    // stays locked throughout, as ShowTaxRates fills it, and the round-off amount is left to
    // SetRoundOffFormula.
    totals.SetLocked(kGridAll, kGridAll, true);
    for (auto [c, r] : {std::pair{1, 3}, {4, 3}, {1, 4}, {4, 4}, {2, 5}, {4, 5}, {2, 7}, {4, 7}, {2, 8}, {4, 8},
                        {1, 9}, {4, 9}, {4, 2}})
        totals.SetLocked(c, r, false);
    static const char* const kCaptions[] = {"Sub Total", "Discount (-)", "", "", "Octroi", "Sales Tax",
                                            "ST SurCharges", "TurnOver Tax", "", "Round Off"};
    for (int r = 1; r <= 10; ++r) totals.SetText(sitot::kDesc, r, kCaptions[r - 1], GridModel::Notify::No);
    // Each row qualifies on the row above's total, but the surcharge on the
    // sales tax itself and the turnover tax on the total before sales tax.
    Formula(totals, 4, 1, "C1");
    Formula(totals, 5, 1, "D1");
    Formula(totals, 3, 2, "E1");
    Formula(totals, 5, 2, "E1-D2");
    // These three rows have a typed amount and no percent formula, so only their qualifying amount
    // and running total are computed.
    for (int r : {3, 4, 9}) {
        Formula(totals, 3, r, "E" + std::to_string(r - 1));
        Formula(totals, 5, r, "E" + std::to_string(r - 1) + "+D" + std::to_string(r));
    }
    // Example: 950 in E4 with octroi 2 % gives D5 19 and E5 969. Sales tax 10 % is 96.90, E6
    // 1065.90; surcharge 10 % of 96.90 is 9.69, E7 1075.59; turnover tax 1 % of 969 is 9.69, E8
    // 1085.28.
    Formula(totals, 3, 5, "E4");
    Formula(totals, 4, 5, "B5*C5/100");
    Formula(totals, 5, 5, "E4+D5");
    Formula(totals, 3, 6, "E5");
    Formula(totals, 4, 6, "Round(C6*B6/100,2)");
    Formula(totals, 5, 6, "E5+D6");
    Formula(totals, 3, 7, "D6");
    Formula(totals, 4, 7, "C7*B7/100");
    Formula(totals, 5, 7, "E6+D7");
    Formula(totals, 3, 8, "E5");
    Formula(totals, 4, 8, "C8*B8/100");
    Formula(totals, 5, 8, "E7+D8");
    // The amount of this row gets no formula here. SetRoundOffFormula decides whether D10 is
    // computed or typed, and E10 is the grand total either way.
    Formula(totals, 3, 10, "E9");
    Formula(totals, 5, 10, "E9+D10");

    discounts.SetHeading(1, "Disc %");
    discounts.SetHeading(2, "Disc Amt");
    discounts.SetCellKind(sidisc::kPercent, kGridAll, K::Number(2, 0, 99.99));
    discounts.SetCellKind(sidisc::kAmount, kGridAll, K::Number(2, 0, 99999999.99));
    discounts.SetCellKind(sidisc::kPercent, sidisc::kQualifying, K::Text(10));
    discounts.SetText(sidisc::kPercent, sidisc::kQualifying, "Q Amt", GridModel::Notify::No);
    discounts.SetLocked(kGridAll, sidisc::kQualifying, true);
    discounts.SetLocked(sidisc::kAmount, kGridAll, true);
    // Each discount applies to what the ones before it left. On 1000 with 10, 5 and 2 %: 100, then
    // 45 on 900, then 17.10 on 855, together 162.10 and not 170. Each step is rounded before the
    // next one uses it.
    Formula(discounts, 2, 2, "Round((B1*A2/100),2)");
    Formula(discounts, 2, 3, "Round(((B1-B2)*A3/100),2)");
    Formula(discounts, 2, 4, "Round(((B1-B2-B3)*A4/100),2)");
}

// Calculation of the charges grid is on when this returns, whatever it was before, while the
// discount grid gets its former setting back. A caller that holds the charges back must switch
// them off again afterwards.
void ResetChargeGrids(GridModel& totals, GridModel& discounts) {
    totals.SetAutoCalc(false);
    for (int r = 1; r <= 10; ++r) {
        totals.SetText(sitot::kAmount, r, "0.00", GridModel::Notify::No);
        totals.SetText(sitot::kTotal, r, "0.00", GridModel::Notify::No);
        totals.SetText(sitot::kQualifying, r, "0.00", GridModel::Notify::No);
    }
    for (int r = sitot::kOctroi; r <= sitot::kTurnover; ++r)
        totals.SetText(sitot::kPercent, r, "0.00", GridModel::Notify::No);
    for (int r : {sitot::kForward, sitot::kPreTax, sitot::kOther})
        totals.SetText(sitot::kDesc, r, "", GridModel::Notify::No);
    totals.SetText(sitot::kDesc, sitot::kSalesTax, "Sales Tax", GridModel::Notify::No);
    totals.SetAutoCalc(true);
    // Computed once for the lot, not once a cell.
    const bool discountsComputed = discounts.AutoCalc();
    discounts.SetAutoCalc(false);
    for (int r = sidisc::kFirst; r <= sidisc::kLast; ++r) {
        discounts.SetText(sidisc::kPercent, r, "0", GridModel::Notify::No);
        discounts.SetText(sidisc::kAmount, r, "0", GridModel::Notify::No);
    }
    discounts.SetAutoCalc(discountsComputed);
}

void ShowTaxRates(GridModel& totals, std::string_view description, double rate, double surcharge, double turnover) {
    // The percents are typed cells, no formula's: held back, they are
    // computed through what reads them in one pass when calculation resumes.
    const bool computed = totals.AutoCalc();
    totals.SetAutoCalc(false);
    // The description replaces the row's caption until ResetChargeGrids puts "Sales Tax" back.
    totals.SetText(sitot::kDesc, sitot::kSalesTax, description);
    totals.SetValue(sitot::kPercent, sitot::kSalesTax, rate);
    totals.SetValue(sitot::kPercent, sitot::kSurcharge, surcharge);
    totals.SetValue(sitot::kPercent, sitot::kTurnover, turnover);
    totals.SetAutoCalc(computed);
}

// Rounds from C10, the total before round-off, because E10 itself contains D10 and would make the
// formula circular. Example: 1085.28 gives -0.28 and a grand total of 1085.00. The lock follows
// the formula, so a computed cell can't be typed over.
void SetRoundOffFormula(GridModel& totals, bool autoRoundOff) {
    Formula(totals, sitot::kAmount, sitot::kRoundOff, autoRoundOff ? "Round(C10,0)-C10" : "");
    totals.SetLocked(sitot::kAmount, sitot::kRoundOff, autoRoundOff);
}

// Builds the text from column letters with "#" in place of a row number, so no row is tied into
// it. Example of `roundUnit`: quantity 3, rate 10 per 3, no discount or duty, gives 3 x 3.33 =
// 9.99 with it and 10.00 without.
std::string LineAmountFormula(const LineAmountLetters& l, bool gross, bool roundUnit) {
    auto cell = [](char letter) { return std::string(1, letter) + "#"; };
    const std::string unit = gross ? "((" + cell(l.grossRate) + "-" + cell(l.grossDisc) + ")/" + cell(l.per) + ")"
                                   : "(" + cell(l.rate) + "/" + cell(l.per) + ")";
    if (!roundUnit)
        return "Round(" + cell(l.qty) + " * " + unit + "*(1-" + cell(l.disc) + "/100) * (1+" + cell(l.sc) +
               "/100) * (1+" + cell(l.ed) + "/100), 2)";
    return "Round(" + cell(l.qty) + " * Round(" + unit + "*(1-" + cell(l.disc) + "/100) * (1+" + cell(l.sc) +
           "/100), 2) * (1+" + cell(l.ed) + "/100), 2)";
}

// Works on finished totals, so the charges grid must be computed before the call. Example: a line
// of 250 for 10 units out of a sub total of 1000 has the share 0.25; totals of 969 before tax,
// 1065.90 after it and 1085 in the end give 24.2250, 26.6475 and 27.1250 a unit.
void SpreadValuationRates(GridModel& lines, int lastRow, const GridModel& totals, const ValuationColumns& c,
                          bool gross) {
    const double finalTotal = Num(totals, sitot::kTotal, sitot::kRoundOff);
    if (finalTotal == 0) return;
    const double preTax = Num(totals, sitot::kTotal, sitot::kOctroi);
    const double afterTax = Num(totals, sitot::kTotal, sitot::kSalesTax);
    const double subTotal = Num(totals, sitot::kQualifying, sitot::kSubTotal);
    const bool was = lines.AutoCalc();
    lines.SetAutoCalc(false);
    for (int r = 1; r <= lastRow; ++r) {
        const double qty = Num(lines, c.qty, r);
        const double amount = Num(lines, c.amount, r);
        // Narrowed to single precision before use; a plain double here can change the fourth
        // decimal of a rate that lies near a half.
        const double disc = static_cast<float>(Num(lines, c.discPct, r));
        const double per = Num(lines, c.per, r);
        const double unitRate = gross ? Num(lines, c.grossRate, r) - Num(lines, c.grossDisc, r) : Num(lines, c.rate, r);
        if (per > 0)
            lines.SetText(c.afterDisc, r, Rate4((100 - disc) * (unitRate / per) / 100), GridModel::Notify::No);
        // Both are divisors below. A line that fails the test keeps the three rates it already
        // shows; they are not set to 0.
        if (subTotal > 0 && qty > 0) {
            const double share = amount / subTotal;
            lines.SetText(c.beforeTax, r, Rate4(share * preTax / qty), GridModel::Notify::No);
            lines.SetText(c.afterTax, r, Rate4(share * afterTax / qty), GridModel::Notify::No);
            lines.SetText(c.net, r, Rate4(finalTotal * share / qty), GridModel::Notify::No);
        }
    }
    lines.SetAutoCalc(was);
}

// The sum goes in as a positive amount, since the total formula E1-D2 does the subtracting: 100,
// 45 and 17.10 put 162.10 into D2.
void ApplyDiscountTotal(GridModel& totals, const GridModel& discounts) {
    double sum = 0;
    for (int r = sidisc::kFirst; r <= sidisc::kLast; ++r) sum += Num(discounts, sidisc::kAmount, r);
    totals.SetValue(sitot::kAmount, sitot::kDiscount, sum);
}

// Octroi and the other charges are not passed on, so they don't count as tax in the postings
// although they are part of the total.
double ChargeGridTax(const GridModel& totals) {
    return ZRTRANS::BillTaxAmount(Num(totals, sitot::kAmount, sitot::kSalesTax),
                                  Num(totals, sitot::kAmount, sitot::kSurcharge),
                                  Num(totals, sitot::kAmount, sitot::kTurnover));
}

}  // namespace veltrano
