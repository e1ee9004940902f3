#include "platform/grid/GridModel.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/Numbers.h"
#include "platform/grid/GridFormula.h"

namespace veltrano {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Records every change event as (col, row).
struct ChangeLog {
    explicit ChangeLog(GridModel& grid) {
        grid.Events().change = [this](int col, int row) { cells.emplace_back(col, row); };
    }
    bool Has(int col, int row) const {
        for (const auto& c : cells) {
            if (c == std::pair{col, row}) return true;
        }
        return false;
    }
    Cells cells;
};

void Formulas(GridModel& grid, std::initializer_list<std::pair<const char*, const char*>> cellFormulas) {
    for (const auto& [cell, text] : cellFormulas) {
        std::string ref(cell);
        int col = GridColumnNumber(ref.substr(0, 1));
        int row = std::stoi(ref.substr(1));
        ASSERT_TRUE(grid.SetFormula(col, row, text)) << cell << " = " << text;
    }
}

// The sales invoice totals grid: 5 columns by 10 rows, the sub-total in C1
// carried down through discount, charges, octroi, taxes and round-off to E10.
void BuildSalesTotals(GridModel& g) {
    g.SetMaxCols(5);
    g.SetMaxRows(10);
    g.SetCellKind(2, kGridAll, GridCellKind::Number(2, 0, 100));
    for (int col = 3; col <= 5; ++col) g.SetCellKind(col, kGridAll, GridCellKind::Number(2, -99999999.99, 99999999.99));
    g.SetLocked(kGridAll, kGridAll, true);
    for (auto [col, row] : Cells{{4, 2}, {1, 3}, {4, 3}, {1, 4}, {4, 4}, {2, 5}, {4, 5}, {2, 7}, {4, 7}, {2, 8}, {4, 8},
                                 {1, 9}, {4, 9}, {4, 10}}) {
        g.SetLocked(col, row, false);
    }
    g.SetLocked(3, kGridAll, true);
    g.SetLocked(5, kGridAll, true);
    g.SetAutoCalc(false);
    Formulas(g, {{"D1", "C1"}, {"E1", "D1"},
                 {"C2", "E1"}, {"E2", "E1-D2"},
                 {"C3", "E2"}, {"E3", "E2+D3"},
                 {"C4", "E3"}, {"E4", "E3+D4"},
                 {"C5", "E4"}, {"D5", "B5*C5/100"}, {"E5", "E4+D5"},
                 {"C6", "E5"}, {"D6", "Round(C6*B6/100, 2)"}, {"E6", "E5+D6"},
                 {"C7", "D6"}, {"D7", "C7*B7/100"}, {"E7", "E6+D7"},
                 {"C8", "E5"}, {"D8", "C8*B8/100"}, {"E8", "E7+D8"},
                 {"C9", "E8"}, {"E9", "E8+D9"},
                 {"C10", "E9"}, {"D10", "Round(C10,0)-C10"}, {"E10", "E9+D10"}});
    g.SetAutoCalc(true);
}

// The sales invoice discount grid: three cascading discounts on Q Amt (B1).
void BuildSalesDiscounts(GridModel& g) {
    g.SetMaxCols(2);
    g.SetMaxRows(4);
    g.SetCellKind(1, kGridAll, GridCellKind::Number(2, 0, 99.99));
    g.SetCellKind(2, kGridAll, GridCellKind::Number(2, 0, 99999999.99));
    // As typeset, with the minus sign U+2212.
    Formulas(g, {{"B2", "Round((B1 * A2 / 100), 2)"},
                 {"B3", "Round(((B1 − B2) * A3 / 100), 2)"},
                 {"B4", "Round(((B1 − B2 − B3) * A4 / 100), 2)"}});
}

// The pro forma invoice totals grid, whose rows differ from the sales one.
void BuildProformaTotals(GridModel& g) {
    g.SetMaxCols(5);
    g.SetMaxRows(10);
    for (int col = 2; col <= 5; ++col) g.SetCellKind(col, kGridAll, GridCellKind::Number(2, -99999999.99, 99999999.99));
    Formulas(g, {{"D1", "C1"}, {"E1", "D1"},
                 {"C2", "E1"}, {"D2", "B2*C2/100"}, {"E2", "E1-D2"},
                 {"C3", "E2"}, {"D3", "B3*C3/100"}, {"E3", "E2+D3"},
                 {"C5", "E3"}, {"D5", "B5*C5/100"}, {"E5", "E3+D5"},
                 {"C6", "E5"}, {"D6", "C6*B6/100"}, {"E6", "E5+D6"},
                 {"C7", "D6"}, {"D7", "C7*B7/100"}, {"E7", "E6+D7"},
                 {"C8", "E5"}, {"D8", "C8*B8/100"}, {"E8", "E7+D8"},
                 {"E9", "E8+D9"},
                 {"C10", "E9"}, {"D10", "Round(C10,0)-C10"}, {"E10", "E9+D10"}});
}

TEST(GridTotals, SalesDiscountsCascadeIntoTheTotalsThroughChangeEvents) {
    GridModel totals(5, 10);
    BuildSalesTotals(totals);
    GridModel discounts(2, 4);
    BuildSalesDiscounts(discounts);
    // The screen's handler: any change in rows 2 to 4 puts the discount sum into D2.
    discounts.Events().change = [&](int, int row) {
        if (row < 2 || row > 4) return;
        double sum = discounts.Value(2, 2) + discounts.Value(2, 3) + discounts.Value(2, 4);
        totals.SetValue(4, 2, sum);
    };
    totals.SetText(3, 1, "1000.00");
    discounts.SetValue(2, 1, 1000);
    EXPECT_TRUE(discounts.TypeText(1, 2, "10"));
    EXPECT_TRUE(discounts.TypeText(1, 3, "5"));
    EXPECT_TRUE(discounts.TypeText(1, 4, "2"));

    EXPECT_EQ(discounts.Text(2, 2), "100.00");
    EXPECT_EQ(discounts.Text(2, 3), "45.00");
    EXPECT_EQ(discounts.Text(2, 4), "17.10");
    EXPECT_EQ(totals.Text(4, 2), "162.10");
    EXPECT_EQ(totals.Text(5, 2), "837.90");
    EXPECT_EQ(totals.Text(4, 10), "0.10");
    EXPECT_EQ(totals.Text(5, 10), "838.00");
}

TEST(GridTotals, SalesTaxSurchargeAndTurnoverTax) {
    GridModel totals(5, 10);
    BuildSalesTotals(totals);
    totals.SetText(3, 1, "1000.00");
    totals.SetText(2, 6, "8");
    EXPECT_TRUE(totals.TypeText(2, 7, "10"));
    EXPECT_TRUE(totals.TypeText(2, 8, "1"));

    EXPECT_EQ(totals.Text(5, 5), "1000.00");
    EXPECT_EQ(totals.Text(4, 6), "80.00");
    EXPECT_EQ(totals.Text(4, 7), "8.00");   // 10 % of the tax
    EXPECT_EQ(totals.Text(4, 8), "10.00");  // 1 % of E5, not of E6
    EXPECT_EQ(totals.Text(5, 8), "1098.00");
    EXPECT_EQ(totals.Text(5, 10), "1098.00");
}

TEST(GridTotals, RoundOffMakesTheTotalWhole) {
    struct Case {
        const char* e9;
        const char* roundOff;
        const char* total;
    } cases[] = {{"1234.56", "0.44", "1235.00"}, {"1234.40", "-0.40", "1234.00"}, {"1234.50", "0.50", "1235.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e9);
        GridModel sales(5, 10);
        BuildSalesTotals(sales);
        sales.SetText(3, 1, c.e9);
        EXPECT_EQ(sales.Text(5, 9), c.e9);
        EXPECT_EQ(sales.Text(4, 10), c.roundOff);
        EXPECT_EQ(sales.Text(5, 10), c.total);

        GridModel proforma(5, 10);
        BuildProformaTotals(proforma);
        proforma.SetText(3, 1, c.e9);
        EXPECT_EQ(proforma.Text(4, 10), c.roundOff);
        EXPECT_EQ(proforma.Text(5, 10), c.total);
        EXPECT_DOUBLE_EQ(proforma.Value(5, 10), GridLeadingNumber(c.total));
    }
}

TEST(GridTotals, ProformaTurnoverTaxQualifiesOnTheTotalBeforeTax) {
    GridModel g(5, 10);
    BuildProformaTotals(g);
    g.SetText(3, 1, "1000.00");
    g.SetText(2, 2, "10");
    g.SetText(2, 6, "4");
    g.SetText(2, 7, "10");
    g.SetText(2, 8, "1");
    EXPECT_EQ(g.Text(5, 2), "900.00");
    EXPECT_EQ(g.Text(4, 6), "36.00");
    EXPECT_EQ(g.Text(4, 7), "3.60");
    EXPECT_EQ(g.Text(4, 8), "9.00");
}

// Line amounts from column formulas: the quotation's two columns, the sales
// invoice's Amount column, and the despatch formula assembled from letters.
TEST(GridLines, ColumnFormulasPriceEveryRow) {
    const std::string despatch = std::string("H") + "# * Round((" + "M" + "#/" + "I" + "#)*(1-" + "N" + "#/100) * (1+" +
                                 "O" + "#/100) * (1+" + "P" + "#/100), 2)";
    struct Case {
        const char* name;
        std::string formula;
        std::vector<std::pair<int, const char*>> inputs;  // column, text
        int resultCol;
        const char* expected;
    } cases[] = {
        {"quotation amount", "G# * Round((J#/H#)*(1-K#/100) * (1+M#/100) * (1+N#/100), 2)",
         {{7, "10"}, {10, "500"}, {8, "100"}, {11, "10"}, {13, "5"}, {14, "16"}}, 15, "54.80"},
        {"quotation after discount", "Round((J#/H#)*(1-K#/100), 2)",
         {{7, "10"}, {10, "500"}, {8, "100"}, {11, "10"}, {13, "5"}, {14, "16"}}, 12, "4.50"},
        {"unit rate rounded before quantity", "G# * Round((J#/H#)*(1-K#/100) * (1+M#/100) * (1+N#/100), 2)",
         {{7, "1000"}, {10, "1"}, {8, "3"}}, 15, "330.00"},
        {"empty Per gives 0", "G# * Round((J#/H#)*(1-K#/100) * (1+M#/100) * (1+N#/100), 2)",
         {{7, "3"}, {10, "10"}}, 15, "0.00"},
        {"sales amount", "I# * Round((N#/J#)*(1-O#/100) * (1+P#/100) * (1+Q#/100), 2)",
         {{9, "3"}, {14, "10.333"}, {10, "1"}}, 18, "30.99"},
        {"sales gross discount", "I# * Round(((L#-M#)/J#)*(1-O#/100) * (1+P#/100) * (1+Q#/100), 2)",
         {{9, "1"}, {12, "120"}, {13, "20"}, {10, "1"}, {15, "10"}}, 18, "90.00"},
        {"despatch built at run time", despatch, {{8, "10"}, {9, "100"}, {13, "250"}, {14, "10"}}, 17, "22.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel g(22, 3);
        g.SetCellKind(c.resultCol, kGridAll, GridCellKind::Number(2, 0, 99999999.99));
        ASSERT_TRUE(g.SetColumnFormula(c.resultCol, c.formula));
        for (const auto& [col, text] : c.inputs) g.SetText(col, 2, text);
        EXPECT_EQ(g.Text(c.resultCol, 2), c.expected);
        EXPECT_EQ(g.Text(c.resultCol, 1), "0.00");  // other rows untouched by row 2's inputs
        EXPECT_FALSE(g.IsFormulaCell(c.resultCol, 0));
    }
}

TEST(GridEvents, ChangeFiresForRecomputedCellsButNotForSuppressedWrites) {
    GridModel g(4, 2);
    ASSERT_TRUE(g.SetColumnFormula(3, "A#*B#"));
    ASSERT_TRUE(g.SetFormula(4, 1, "SUM(C1:C2)"));
    ChangeLog log(g);

    g.SetText(2, 1, "5", GridModel::Notify::No);
    EXPECT_EQ(log.cells, Cells{});  // 0 * 5 changes no formula value

    g.SetText(1, 1, "2");
    EXPECT_EQ(log.cells, (Cells{{1, 1}, {3, 1}, {4, 1}}));

    log.cells.clear();
    g.SetText(1, 2, "3", GridModel::Notify::No);
    EXPECT_EQ(log.cells, Cells{});  // B2 empty: C2 stays 0

    g.SetText(2, 2, "4", GridModel::Notify::No);
    EXPECT_EQ(log.cells, (Cells{{3, 2}, {4, 1}}));  // the formula cells, never the written one
    EXPECT_EQ(g.Value(4, 1), 22);

    log.cells.clear();
    g.SetText(1, 1, "2");  // same value: the written cell fires, the formulas do not
    EXPECT_EQ(log.cells, (Cells{{1, 1}}));
}

// A value written again as the cell holds it fires the written cell alone
// when asked, exactly as the first write fired it with its readers; a cell
// typed as other text than the value's own takes the value's text.
TEST(GridEvents, AValueWrittenAgainFiresOnlyTheWrittenCell) {
    GridModel g(3, 1);
    ASSERT_TRUE(g.SetFormula(2, 1, "A1*2"));
    ASSERT_TRUE(g.SetFormula(3, 1, "B1+1"));
    ChangeLog log(g);
    g.SetValue(1, 1, 2.5);
    EXPECT_EQ(log.cells, (Cells{{1, 1}, {2, 1}, {3, 1}}));
    log.cells.clear();
    g.SetValue(1, 1, 2.5);
    EXPECT_EQ(log.cells, (Cells{{1, 1}}));
    g.SetValue(1, 1, 2.5, GridModel::Notify::No);
    EXPECT_EQ(log.cells, (Cells{{1, 1}}));
    EXPECT_EQ(g.Value(3, 1), 6);

    g.SetText(1, 1, "2.50", GridModel::Notify::No);
    g.SetValue(1, 1, 2.5, GridModel::Notify::No);
    EXPECT_EQ(g.Text(1, 1), "2.5");
    g.SetValue(1, 1, 4, GridModel::Notify::No);
    EXPECT_EQ(g.Value(3, 1), 9);

    // A formula cell written over is computed again by the next write that
    // reaches it, the same value or not.
    g.SetText(3, 1, "99", GridModel::Notify::No);
    g.SetValue(1, 1, 4, GridModel::Notify::No);
    EXPECT_EQ(g.Value(3, 1), 9);

    // Text written again as the cell holds it does the same, with the grid
    // computing or held; a value held exactly beside a shorter text takes
    // the text's own number when that text is written.
    log.cells.clear();
    g.SetText(1, 1, "4");
    EXPECT_EQ(log.cells, (Cells{{1, 1}}));
    g.SetAutoCalc(false);
    g.SetText(1, 1, "4", GridModel::Notify::No);
    g.SetAutoCalc(true);
    EXPECT_EQ(log.cells, (Cells{{1, 1}}));
    g.SetValue(1, 1, 1.0 / 3, GridModel::Notify::No);
    const std::string shown = g.Text(1, 1);
    g.SetText(1, 1, shown, GridModel::Notify::No);
    const std::optional<double> typed = PlainNumber(shown);
    ASSERT_TRUE(typed);
    EXPECT_NE(*typed, 1.0 / 3);
    EXPECT_EQ(g.Value(1, 1), *typed);
    EXPECT_EQ(g.Value(3, 1), *typed * 2 + 1);
}

TEST(GridEvents, HandlersSeeSettledValuesAndMayWriteAgain) {
    GridModel g(3, 1);
    ASSERT_TRUE(g.SetFormula(2, 1, "A1*2"));
    ASSERT_TRUE(g.SetFormula(3, 1, "B1+1"));
    std::vector<double> seen;
    g.Events().change = [&](int col, int) {
        seen.push_back(g.Value(3, 1));
        if (col == 3 && g.Value(1, 1) < 3) g.SetText(1, 1, std::to_string(g.Value(1, 1) + 1));
    };
    g.SetText(1, 1, "1");
    EXPECT_EQ(g.Value(1, 1), 3);
    EXPECT_EQ(g.Value(3, 1), 7);
    EXPECT_EQ(seen.front(), 3);  // even the first event already sees C1 recomputed
}

// A handler learns which cells of its round are still to come; a write of
// its own tells its cells inside and leaves the outer round's answer as it
// was; outside a handler nothing is to come.
TEST(GridEvents, AHandlerSeesWhatItsRoundStillHasToTell) {
    GridModel g(4, 1);
    ASSERT_TRUE(g.SetFormula(2, 1, "A1*2"));
    ASSERT_TRUE(g.SetFormula(3, 1, "B1+1"));
    std::vector<std::string> seen;
    g.Events().change = [&](int col, int) {
        seen.push_back(std::to_string(col) + (g.StillToTell(3, 1) ? "+" : "-"));
        if (col == 2 && g.Value(4, 1) == 0) {
            g.SetText(4, 1, "9");  // a round of its own, inside
            seen.push_back(std::string("after ") + (g.StillToTell(3, 1) ? "+" : "-"));
        }
    };
    g.SetText(1, 1, "1", GridModel::Notify::No);
    EXPECT_EQ(seen, (std::vector<std::string>{"2+", "4-", "after +", "3-"}));
    EXPECT_FALSE(g.StillToTell(3, 1));
}

TEST(GridRecalc, FollowsDependenciesNotGridOrder) {
    GridModel g(3, 3);
    ASSERT_TRUE(g.SetFormula(1, 1, "B2*2"));
    ASSERT_TRUE(g.SetFormula(2, 2, "C3+1"));
    ASSERT_TRUE(g.SetFormula(3, 1, "A1+B2"));
    g.SetText(3, 3, "4");
    EXPECT_EQ(g.Value(2, 2), 5);
    EXPECT_EQ(g.Value(1, 1), 10);
    EXPECT_EQ(g.Value(3, 1), 15);
}

TEST(GridRecalc, ReferencesReadOnlyWholeNumbers) {
    GridModel g(2, 1);
    ASSERT_TRUE(g.SetFormula(2, 1, "A1*2"));
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"12", 24}, {" 3.5 ", 7}, {"-4", -8}, {"12kg", 0}, {"abc", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g.SetText(1, 1, c.text);
        EXPECT_EQ(g.Value(2, 1), c.expected);
    }
}

TEST(GridRecalc, OnlyCellsThatDependOnTheChangeAreRecomputed) {
    GridModel g(3, 500);
    ASSERT_TRUE(g.SetColumnFormula(3, "A#*B#"));
    // A value written into a formula cell stands until a recalculation reaches it.
    g.SetText(3, 400, "99");
    g.SetText(1, 1, "2");
    g.SetText(2, 1, "3");
    EXPECT_EQ(g.Value(3, 1), 6);
    EXPECT_EQ(g.Text(3, 400), "99");
    g.SetText(1, 400, "1");
    EXPECT_EQ(g.Text(3, 400), "0");
}

// A recalculation asked for when nothing is owed changes and tells nothing;
// one asked for after a formula cell was written over, or after writes with
// recalculation off, computes again.
TEST(GridRecalc, AskedForItComputesOnlyWhatIsOwed) {
    GridModel g(3, 3);
    ASSERT_TRUE(g.SetColumnFormula(3, "A#*B#"));
    g.SetText(1, 2, "2");
    g.SetText(2, 2, "3");
    ChangeLog log(g);
    g.Recalc();
    EXPECT_TRUE(log.cells.empty());
    EXPECT_EQ(g.Value(3, 2), 6);

    g.SetText(3, 2, "99", GridModel::Notify::No);
    EXPECT_EQ(g.Value(3, 2), 99);
    g.Recalc();
    EXPECT_EQ(g.Value(3, 2), 6);
    EXPECT_EQ(log.cells, (Cells{{3, 2}}));

    g.SetAutoCalc(false);
    g.SetText(1, 2, "5", GridModel::Notify::No);
    g.Recalc();
    EXPECT_EQ(g.Value(3, 2), 15);
}

TEST(GridRecalc, WrittenValuesInFormulaCellsGiveWayWhenRecalculationResumes) {
    GridModel g(5, 10);
    BuildSalesTotals(g);
    ChangeLog log(g);
    g.SetAutoCalc(false);
    g.SetText(3, 1, "1234.56", GridModel::Notify::No);
    for (int row = 1; row <= 10; ++row) g.SetText(5, row, "0.00", GridModel::Notify::No);
    g.SetText(4, 10, "0.00", GridModel::Notify::No);
    EXPECT_EQ(g.Text(5, 10), "0.00");
    EXPECT_EQ(g.Formula(4, 10), "Round(C10,0)-C10");
    EXPECT_TRUE(log.cells.empty());

    g.SetAutoCalc(true);
    EXPECT_EQ(g.Text(5, 10), "1235.00");
    EXPECT_EQ(g.Text(4, 10), "0.44");
    EXPECT_TRUE(log.Has(5, 10));
    EXPECT_TRUE(log.Has(4, 10));
}

// Switching recalculation back on computes whatever reads a cell written
// meanwhile, through chains of formulas, and every formula cell after a
// change of the grid's shape or of its formulas.
TEST(GridRecalc, ResumingComputesWhatChangedMeanwhile) {
    const struct {
        const char* name;
        bool insertRow;
        bool newFormula;
        double b2, b3, b4, c1, c4;
    } cases[] = {
        {"a value written", false, false, 10, 14, 0, 24, 0},
        {"a row inserted", true, false, 0, 10, 14, 24, 0},
        {"a formula set", false, true, 10, 14, 0, 24, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel g(3, 4);
        ASSERT_TRUE(g.SetColumnFormula(2, "A#*2"));
        ASSERT_TRUE(g.SetFormula(3, 1, "SUM(B1:B4)"));
        g.SetText(1, 2, "5");
        ChangeLog log(g);
        g.SetAutoCalc(false);
        g.SetText(1, 3, "7", GridModel::Notify::No);
        if (c.insertRow) g.InsertRows(2, 1);
        if (c.newFormula) { ASSERT_TRUE(g.SetFormula(3, 4, "A2*3")); }
        EXPECT_TRUE(log.cells.empty());

        g.SetAutoCalc(true);
        EXPECT_EQ(g.Value(2, 2), c.b2);
        EXPECT_EQ(g.Value(2, 3), c.b3);
        EXPECT_EQ(g.Value(2, 4), c.b4);
        EXPECT_EQ(g.Value(3, 1), c.c1);
        EXPECT_EQ(g.Value(3, 4), c.c4);
        EXPECT_TRUE(log.Has(3, 1));
    }
}

TEST(GridRecalc, CycleGivesZeroAndIsMarkedWithoutHanging) {
    GridModel g(3, 1);
    ASSERT_TRUE(g.SetFormula(1, 1, "B1+1"));
    ASSERT_TRUE(g.SetFormula(2, 1, "A1+1"));
    ASSERT_TRUE(g.SetFormula(3, 1, "A1+5"));
    EXPECT_TRUE(g.InCycle(1, 1));
    EXPECT_TRUE(g.InCycle(2, 1));
    EXPECT_FALSE(g.InCycle(3, 1));  // behind the cycle: computed from its 0
    EXPECT_EQ(g.Value(1, 1), 0);
    EXPECT_EQ(g.Value(3, 1), 5);
    g.Recalc();  // a full pass agrees with the incremental one
    EXPECT_TRUE(g.InCycle(2, 1));
    EXPECT_FALSE(g.InCycle(3, 1));
    EXPECT_EQ(g.Value(3, 1), 5);

    ASSERT_TRUE(g.SetFormula(2, 1, "7"));
    EXPECT_FALSE(g.InCycle(1, 1));
    EXPECT_EQ(g.Value(1, 1), 8);
    EXPECT_EQ(g.Value(3, 1), 13);

    ASSERT_TRUE(g.SetFormula(1, 1, "A1*2"));  // reads itself
    EXPECT_TRUE(g.InCycle(1, 1));
}

TEST(GridRecalc, BadFormulaTextChangesNothing) {
    GridModel g(2, 2);
    ASSERT_TRUE(g.SetColumnFormula(2, "A#*2"));
    EXPECT_FALSE(g.SetColumnFormula(2, "A#*"));
    EXPECT_FALSE(g.SetFormula(2, 1, "Round(A1"));
    g.SetText(1, 1, "4");
    EXPECT_EQ(g.Value(2, 1), 8);
    EXPECT_EQ(g.Formula(2, 1), "A#*2");

    ASSERT_TRUE(g.SetColumnFormula(2, ""));  // removing keeps the last results
    g.SetText(1, 1, "5");
    EXPECT_FALSE(g.IsFormulaCell(2, 1));
    EXPECT_EQ(g.Text(2, 1), "8");
}

// Rows added at the foot, one at a time as the screens add their lines:
// their column formulas are computed, a range reaching past the old foot
// reads them, and a formula cell written over stays until a whole
// recalculation, as before rows were added.
TEST(GridRows, RowsAddedAtTheFootAreComputedWithWhatReadsThem) {
    GridModel g(4, 1);
    ASSERT_TRUE(g.SetColumnFormula(3, "A#*B#+1"));
    ASSERT_TRUE(g.SetFormula(4, 1, "SUM(C1:C9)"));
    g.SetText(1, 1, "2");
    g.SetText(2, 1, "3");
    EXPECT_EQ(g.Value(4, 1), 7);
    ChangeLog log(g);
    g.SetMaxRows(2);
    EXPECT_EQ(g.Value(3, 2), 1);
    EXPECT_EQ(g.Value(4, 1), 8);
    EXPECT_EQ(log.cells, (Cells{{3, 2}, {4, 1}}));
    g.SetMaxRows(3);
    g.SetText(1, 3, "4");
    g.SetText(2, 3, "5");
    EXPECT_EQ(g.Value(3, 3), 21);
    EXPECT_EQ(g.Value(4, 1), 29);

    g.SetText(3, 1, "100", GridModel::Notify::No);
    g.SetMaxRows(4);
    EXPECT_EQ(g.Value(3, 1), 7);  // the whole grid computed again
    EXPECT_EQ(g.Value(4, 1), 30);
}

// Rows added one at a time, as a screen adds its lines, come out as a grid
// built whole would: their formulas read the rows above, and what above
// reads a range reaching past the foot reads them.
TEST(GridRows, RowsAddedOneByOneReadAndAreReadAsIfBuiltWhole) {
    GridModel grown(4, 1);
    ASSERT_TRUE(grown.SetColumnFormula(3, "A#*B#+A1"));
    ASSERT_TRUE(grown.SetFormula(4, 1, "SUM(C1:C5)"));
    grown.SetText(1, 1, "2");
    for (int row = 2; row <= 6; ++row) {
        grown.SetMaxRows(row);
        grown.SetText(1, row, std::to_string(row));
        grown.SetText(2, row, "10");
    }
    grown.SetText(1, 1, "3");  // read by every row's formula
    GridModel whole(4, 6);
    ASSERT_TRUE(whole.SetColumnFormula(3, "A#*B#+A1"));
    ASSERT_TRUE(whole.SetFormula(4, 1, "SUM(C1:C5)"));
    for (int row = 2; row <= 6; ++row) {
        whole.SetText(1, row, std::to_string(row));
        whole.SetText(2, row, "10");
    }
    whole.SetText(1, 1, "3");
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grown.Value(3, row), whole.Value(3, row));
        EXPECT_EQ(grown.Value(3, row), row == 1 ? 3 : row * 10 + 3);
    }
    EXPECT_EQ(grown.Value(4, 1), whole.Value(4, 1));
    EXPECT_EQ(grown.Value(4, 1), 3 + 23 + 33 + 43 + 53);
}

TEST(GridRows, ColumnFormulasFollowInsertedAndDeletedRows) {
    GridModel g(3, 3);
    ASSERT_TRUE(g.SetColumnFormula(3, "A#*B#"));
    ASSERT_TRUE(g.SetFormula(3, 3, "SUM(C1:C2)"));  // a cell formula wins over the column's
    g.SetText(1, 1, "2");
    g.SetText(2, 1, "5");
    EXPECT_EQ(g.Value(3, 3), 10);

    // The screens' "add row": grow by one, then insert at the active row.
    g.SetMaxRows(4);
    g.InsertRows(1, 1);
    EXPECT_EQ(g.Text(1, 1), "");
    EXPECT_EQ(g.Text(1, 2), "2");
    EXPECT_EQ(g.Value(3, 2), 10);
    EXPECT_EQ(g.Formula(3, 4), "SUM(C1:C2)");  // moved with its row
    EXPECT_EQ(g.Value(3, 4), 10);
    g.SetText(1, 1, "1");
    g.SetText(2, 1, "1");
    EXPECT_EQ(g.Value(3, 1), 1);
    EXPECT_EQ(g.Value(3, 4), 11);

    g.DeleteRows(2, 1);
    g.SetMaxRows(3);
    EXPECT_EQ(g.Text(1, 1), "1");
    EXPECT_EQ(g.Value(3, 3), 1);  // the row that was 4
    EXPECT_EQ(g.Formula(3, 2), "A#*B#");
}

TEST(GridRows, SortMovesWholeRowsByUpToThreeKeys) {
    GridModel g(3, 5);
    g.SetCellKind(2, kGridAll, GridCellKind::Number(2, -1000, 1000));
    ASSERT_TRUE(g.SetColumnFormula(3, "B#*10"));
    g.LoadTabText(1, 1, "b\t10\na\t2\nB\t-1\na\t1\r\n");
    g.Sort(1, 4, {{1, true}, {2, false}});
    EXPECT_EQ(g.TabText(1, 1, 3, 4), "a\t2.00\t20\na\t1.00\t10\nb\t10.00\t100\nB\t-1.00\t-10");
    EXPECT_EQ(g.Text(1, 5), "");  // outside the sorted block
}

TEST(GridRows, TabTextGrowsTheGridAndReadsBack) {
    GridModel g(3, 1);
    ChangeLog log(g);
    ASSERT_TRUE(g.SetColumnFormula(3, "A#+B#"));
    g.LoadTabText(1, 1, "1\t2\n3\t4\tignored-by-formula\n5");
    EXPECT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(g.TabText(1, 1, 3, 3), "1\t2\t3\n3\t4\t7\n5\t\t5");
    EXPECT_FALSE(log.Has(1, 1));  // a bulk load is quiet unless asked
    EXPECT_TRUE(log.Has(3, 2));   // recomputed cells still report
}

TEST(GridTyping, CellTypesRefuseWhatTheyCannotHold) {
    GridModel g(10, 2);
    g.SetCellKind(1, kGridAll, GridCellKind::Text(5));
    g.SetCellKind(2, kGridAll, GridCellKind::Text(20, true));
    g.SetCellKind(3, kGridAll, GridCellKind::Number(2, 0, 100));
    g.SetCellKind(4, kGridAll, GridCellKind::Integer(-5, 5));
    g.SetCellKind(5, kGridAll, GridCellKind::Date("01/04/2026", "31/03/2027"));
    g.SetCellKind(6, kGridAll, GridCellKind::CheckBox());
    g.SetCellKind(7, kGridAll, GridCellKind::ComboBox("FIFO\tLOT"));
    g.SetComboList(7, 2, "One\tMany");  // per cell, at run time
    g.SetCellKind(8, kGridAll, GridCellKind::Button("..."));
    g.SetCellKind(9, kGridAll, GridCellKind::StaticText());
    g.SetLocked(10, kGridAll, true);
    struct Case {
        int col;
        int row;
        const char* typed;
        bool accepted;
        const char* shown;
    } cases[] = {
        {1, 1, "12345", true, "12345"},      {1, 1, "123456", false, ""},
        {1, 1, "a\nb", false, ""},           {2, 1, "a\nb", true, "a\nb"},
        {3, 1, "99.5", true, "99.50"},       {3, 1, "100.01", false, ""},
        {3, 1, "1.234", true, "1.23"},       {3, 1, "12.345", true, "12.35"},
        {3, 1, " 12 ", true, "12.00"},       {3, 1, "12kg", false, ""},
        {3, 1, "5x00", false, ""},           {3, 1, "1,000", false, ""},
        {3, 1, "-", false, ""},              {3, 1, "1e3", false, ""},
        {3, 1, "", true, ""},                {4, 1, "-5", true, "-5"},
        {4, 1, "2.5", false, ""},            {4, 1, "6", false, ""},
        {5, 1, "1/4/2026", true, "01/04/2026"}, {5, 1, "31/03/2026", false, ""},
        {5, 1, "30/02/2027", false, ""},     {5, 1, "29/02/2027", false, ""},
        {6, 1, "1", true, "1"},              {6, 1, "yes", false, ""},
        {7, 1, "LOT", true, "LOT"},          {7, 1, "Many", false, ""},
        {7, 2, "Many", true, "Many"},        {8, 1, "x", false, ""},
        {9, 1, "x", false, ""},              {10, 1, "x", false, ""},
        {1, 3, "x", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row << " '" << c.typed << "'");
        g.SetText(c.col, c.row, "", GridModel::Notify::No);
        EXPECT_EQ(g.TypeText(c.col, c.row, c.typed), c.accepted);
        EXPECT_EQ(g.Text(c.col, c.row), c.shown);
    }
    g.SetMode(GridMode::ReadOnlyRowSelect);
    EXPECT_FALSE(g.TypeText(1, 1, "x"));
}

// A grid of computed figures takes typing only in the cells its screen
// unlocks, and a figure typed over there is remembered as typed, with what
// the screen gave it, until the screen writes the cell again or the clerk
// types the figure back.
TEST(GridComputedFigures, TypingOnlyWhereUnlockedAndWhatWasTypedIsKnown) {
    GridModel g(4, 3);
    g.SetMode(GridMode::ComputedFigures);
    g.SetCellKind(2, kGridAll, GridCellKind::Number(2, 0, 1e10));
    g.SetCellKind(3, kGridAll, GridCellKind::CheckBox());
    for (int r = 1; r <= 3; ++r) {
        g.SetText(1, r, "Line " + std::to_string(r), GridModel::Notify::No);
        g.SetText(2, r, "1500.00", GridModel::Notify::No);
    }
    // Nothing unlocked: every cell refuses, whatever its kind.
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(g.IsLocked(c, 1));
        EXPECT_FALSE(g.TypeText(c, 1, c == 3 ? "1" : "999"));
        EXPECT_FALSE(g.TypedOver(c, 1));
    }
    EXPECT_EQ(g.Text(2, 1), "1500.00");
    EXPECT_EQ(g.Text(1, 1), "Line 1");

    // Unlocked row 2, but its title cell locked again by the screen.
    g.SetLocked(kGridAll, 2, false);
    g.SetLocked(1, 2, true);
    EXPECT_FALSE(g.TypeText(1, 2, "Other"));
    EXPECT_TRUE(g.TypeText(2, 2, "999"));
    EXPECT_EQ(g.Text(2, 2), "999.00");
    EXPECT_EQ(g.TypedOver(2, 2), std::optional<std::string>("1500.00"));
    // Typed again: still the books' figure that is remembered.
    EXPECT_TRUE(g.TypeText(2, 2, "12"));
    EXPECT_EQ(g.TypedOver(2, 2), std::optional<std::string>("1500.00"));
    // A text that is no number empties the cell: typed over all the same.
    EXPECT_FALSE(g.TypeText(2, 2, "5x"));
    EXPECT_EQ(g.Text(2, 2), "");
    EXPECT_EQ(g.TypedOver(2, 2), std::optional<std::string>("1500.00"));
    // Typed back to the books' figure: no longer typed over.
    EXPECT_TRUE(g.TypeText(2, 2, "1500"));
    EXPECT_FALSE(g.TypedOver(2, 2));
    // The screen's own write ends the mark.
    EXPECT_TRUE(g.TypeText(2, 2, "7"));
    g.SetText(2, 2, "1600.00", GridModel::Notify::No);
    EXPECT_FALSE(g.TypedOver(2, 2));
    // A tick is a choice, not a figure.
    EXPECT_TRUE(g.TypeText(3, 2, "1"));
    EXPECT_FALSE(g.TypedOver(3, 2));

    // The same grid in the normal mode: unlocked unless locked, no marks.
    GridModel plain(2, 1);
    plain.SetText(1, 1, "a", GridModel::Notify::No);
    EXPECT_FALSE(plain.IsLocked(1, 1));
    EXPECT_TRUE(plain.TypeText(1, 1, "b"));
    EXPECT_FALSE(plain.TypedOver(1, 1));
}

// Rules read a cell's number without its text: it must be the shown text
// read back, to the bit, whatever the cell holds and however it got there.
TEST(GridTyping, ShownNumberIsTheShownTextReadBack) {
    GridModel g(6, 12);
    g.SetCellKind(1, kGridAll, GridCellKind::Number(2, -1e300, 1e300));
    g.SetCellKind(2, kGridAll, GridCellKind::Number(0, -1e300, 1e300));
    g.SetCellKind(3, kGridAll, GridCellKind::Integer(-1000000, 1000000));
    g.SetCellKind(4, kGridAll, GridCellKind::Number(4, -1e300, 1e300));
    g.SetCellKind(5, kGridAll, GridCellKind::Text(40));
    g.SetCellKind(6, kGridAll, GridCellKind::Date("01/04/2026", "31/03/2027"));
    auto expectSame = [&g](int col, int row) {
        const std::string text = g.Text(col, row);
        SCOPED_TRACE(testing::Message() << col << "," << row << " shows '" << text << "'");
        const std::optional<double> read = PlainNumber(text);
        const std::optional<double> shown = g.ShownNumber(col, row);
        ASSERT_EQ(shown.has_value(), read.has_value());
        if (read) { EXPECT_EQ(std::bit_cast<std::uint64_t>(*shown), std::bit_cast<std::uint64_t>(*read)); }
    };
    auto expectAll = [&] {
        for (int row = 0; row <= g.MaxRows() + 1; ++row)
            for (int col = 0; col <= g.MaxCols() + 1; ++col) expectSame(col, row);
    };
    const char* texts[] = {"", "abc", "12kg", "1.005", "-0.001", " 12 ", "1e3", "-2.675", "0.125", "7", "-0"};
    const double values[] = {1.005, -0.004, 0.1 + 0.2, 123456.785, 1e20, -1e-12, 2.5, -2.5, 1e300, 0.0};
    for (int col = 1; col <= 6; ++col) {
        for (int i = 0; i < 11; ++i) g.SetText(col, i + 1, texts[i], GridModel::Notify::No);
        g.SetHeading(col, texts[col]);
    }
    expectAll();
    for (int col = 1; col <= 6; ++col)
        for (int i = 0; i < 10; ++i) g.SetValue(col, i + 1, values[i], GridModel::Notify::No);
    expectAll();
    // Results of formulas, and what a cell keeps when its formula goes.
    for (int col = 1; col <= 6; ++col) {
        ASSERT_TRUE(g.SetFormula(col, 11, "A1*3+A2/7"));
        ASSERT_TRUE(g.SetFormula(col, 12, "A5*10000000000"));
    }
    expectAll();
    for (int col = 1; col <= 3; ++col) ASSERT_TRUE(g.SetFormula(col, 11, ""));
    expectAll();

    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-6, 14);
    for (int i = 0; i < 20000; ++i) {
        const double v = unit(random) * std::pow(10.0, magnitude(random));
        const double tie = static_cast<double>(static_cast<std::int64_t>(v * 1000)) / 1000 + 0.005;
        const int col = 1 + i % 4;
        g.SetValue(col, 1, i % 2 ? v : tie, GridModel::Notify::No);
        expectSame(col, 1);
        expectSame(col, 11);
        if (HasFailure()) return;
    }
}

// A number typed over with a text that is not one leaves the cell empty, so
// the number it held does not pass for what was typed; a number out of range
// leaves it as it was.
TEST(GridTyping, ANumberCellTypedOverWithNoNumberIsLeftEmpty) {
    GridModel g(1, 1);
    g.SetCellKind(1, kGridAll, GridCellKind::Number(4, 0, 1000));
    int changes = 0;
    g.Events().change = [&](int, int) { ++changes; };
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"5x00", ""}, {"1,000", ""}, {"-", ""}, {"1e3", ""}, {"1000.5", "10.0000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        g.SetText(1, 1, "10", GridModel::Notify::No);
        changes = 0;
        EXPECT_FALSE(g.TypeText(1, 1, c.typed));
        EXPECT_EQ(g.Text(1, 1), c.shown);
        EXPECT_EQ(changes, *c.shown ? 0 : 1);
    }
}

// A cell that keeps refused texts holds what was typed, a text that is no
// number and a number out of its range alike, for the screen to refuse in
// words; a number it takes is rounded as it shows it; a locked one takes
// nothing.
// A document screen's grid keeps every number typed and refused, and names
// the first with why, row by row; a cell written over since (the clerk's
// correction, or the screen's own value) is no longer named, and a grid
// that keeps nothing still empties a "5x00" as before.
TEST(GridTyping, AGridThatKeepsRefusedNumbersNamesTheFirstUntilItIsCorrected) {
    GridModel g(3, 3);
    g.SetCellKind(1, kGridAll, GridCellKind::Text(10));
    g.SetCellKind(2, kGridAll, GridCellKind::Number(2, 0, 999999.99));
    g.SetCellKind(3, kGridAll, GridCellKind::Number(4, 0, 99999999.9999));
    g.SetKeepsRefusedTexts(true);
    EXPECT_FALSE(g.TypeText(3, 1, "1,200.50"));
    EXPECT_FALSE(g.TypeText(2, 2, "4o0"));
    EXPECT_FALSE(g.TypeText(2, 3, "-50"));
    EXPECT_EQ(g.Text(2, 2), "4o0");
    auto first = g.FirstRefusedNumber(1, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->col, 3);
    EXPECT_EQ(first->row, 1);
    EXPECT_EQ(first->reason, "\"1,200.50\" is not a number: type it without commas, as 1200.50");
    EXPECT_TRUE(g.TypeText(3, 1, "1200.50"));
    first = g.FirstRefusedNumber(1, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reason, "\"4o0\" is not a number");
    g.SetText(2, 2, "400");
    first = g.FirstRefusedNumber(1, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->row, 3);
    EXPECT_EQ(first->reason, "\"-50\" cannot be negative");
    EXPECT_FALSE(g.FirstRefusedNumber(1, 2));
    EXPECT_TRUE(g.TypeText(2, 3, "50"));
    EXPECT_FALSE(g.FirstRefusedNumber(1, 3));

    GridModel plain(1, 1);
    plain.SetCellKind(1, kGridAll, GridCellKind::Number(2, 0, 100));
    plain.SetText(1, 1, "30");
    EXPECT_FALSE(plain.TypeText(1, 1, "5x00"));
    EXPECT_EQ(plain.Text(1, 1), "");
    EXPECT_FALSE(plain.FirstRefusedNumber(1, 1));
}

TEST(GridTyping, ANumberCellThatKeepsRefusedTextsHoldsThemAsTyped) {
    GridModel g(1, 2);
    GridCellKind kind = GridCellKind::Number(2, 0, 99999999.99);
    kind.keepsRefusedText = true;
    g.SetCellKind(1, kGridAll, kind);
    g.SetLocked(1, 2, true);
    int changes = 0;
    g.Events().change = [&](int, int) { ++changes; };
    const struct {
        const char* typed;
        bool taken;
        const char* shown;
        std::optional<double> number;
    } cases[] = {{"5x00", false, "5x00", std::nullopt}, {"1,000", false, "1,000", std::nullopt},
                 {"-5", false, "-5.00", -5.0},           {"100000000", false, "100000000.00", 1e8},
                 {"12.345", true, "12.35", 12.35},       {"", true, "", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        g.SetText(1, 1, "10", GridModel::Notify::No);
        changes = 0;
        EXPECT_EQ(g.TypeText(1, 1, c.typed), c.taken);
        EXPECT_EQ(g.Text(1, 1), c.shown);
        EXPECT_EQ(g.ShownNumber(1, 1), c.number);
        EXPECT_EQ(changes, 1);
        g.SetText(1, 2, "10", GridModel::Notify::No);
        EXPECT_FALSE(g.TypeText(1, 2, c.typed));
        EXPECT_EQ(g.Text(1, 2), "10.00");
    }
}

TEST(GridStyle, CellOverridesRowOverridesColumn) {
    GridModel g(3, 3);
    g.SetLocked(kGridAll, kGridAll, true);
    g.SetLocked(2, 2, false);
    g.SetLocked(kGridAll, 3, false);
    g.SetLocked(3, kGridAll, true);
    g.SetLocked(3, 3, true);
    g.SetColors(kGridAll, 2, 0xFFFF00, 0x0000FF);
    g.SetBold(kGridAll, 2, true);
    g.SetColors(3, 2, 0x0000FF, 0xFFFFE0);
    EXPECT_TRUE(g.IsLocked(1, 1));
    EXPECT_FALSE(g.IsLocked(2, 2));
    EXPECT_FALSE(g.IsLocked(1, 3));  // the row beats the grid
    EXPECT_TRUE(g.IsLocked(3, 3));   // the cell beats the row
    EXPECT_EQ(g.BackColor(1, 2), 0x0000FFu);
    EXPECT_EQ(g.ForeColor(3, 2), 0x0000FFu);
    EXPECT_TRUE(g.IsBold(3, 2));
    EXPECT_FALSE(g.BackColor(1, 1).has_value());
    EXPECT_FALSE(g.TypeText(1, 1, "x"));
    EXPECT_TRUE(g.TypeText(2, 2, "x"));
}

TEST(GridEvents, LeaveCellCanKeepTheActiveCell) {
    GridModel g(3, 3);
    std::vector<int> left;
    g.Events().leaveCell = [&](int col, int row, int newCol, int, bool& cancel) {
        left.push_back(col * 10 + row);
        cancel = newCol == 3;
    };
    EXPECT_TRUE(g.SetActiveCell(2, 2));
    EXPECT_FALSE(g.SetActiveCell(3, 1));
    EXPECT_EQ(g.ActiveCol(), 2);
    EXPECT_EQ(g.ActiveRow(), 2);
    EXPECT_FALSE(g.SetActiveCell(1, 4));  // outside: no event
    EXPECT_EQ(left, (std::vector<int>{11, 22}));
}

TEST(GridEvents, KeysButtonsAndDoubleClicksReachTheirHandlers) {
    GridModel g(2, 2);
    g.SetCellKind(2, kGridAll, GridCellKind::Button("FIFO"));
    std::vector<std::string> seen;
    g.Events().keyDown = [&](int& key, int shift) {
        seen.push_back("key " + std::to_string(key) + "/" + std::to_string(shift));
        key = 0;
    };
    g.Events().buttonClicked = [&](int col, int row) { seen.push_back("button " + std::to_string(col * 10 + row)); };
    g.Events().doubleClick = [&](int col, int row) { seen.push_back("double " + std::to_string(col * 10 + row)); };
    int key = kGridKeyDelete;
    g.KeyDown(key, kGridCtrlMask);
    EXPECT_EQ(key, 0);
    g.ClickButton(1, 1);  // not a button cell
    g.ClickButton(2, 1);
    g.DoubleClick(1, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"key 46/2", "button 21", "double 12"}));
}

}  // namespace
}  // namespace veltrano
