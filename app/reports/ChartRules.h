// The sales and purchase chart without its window: the kinds of chart each
// chart type offers, the scale and basis lists, one aggregate statement per
// kind (written for the engine of the company database, dates bound), the
// scaling of the values, the datasheet (a grid: labels, values, a Total row
// and, on request, percentages) and the points a painter draws.
//
// A refresh that finds no rows changes nothing: the screen says "Data not
// found" and keeps what it showed. The To day counts whole. Months are
// labelled from our own table and listed in calendar order on either
// engine; kinds without an order of their own list their points by label,
// without regard to case.
// A zero total writes no percentages.
// Read next: ChartPainter.h (drawing the points), frmChart.h (the window).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Date.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

inline constexpr int kSalesChart = 1;
inline constexpr int kPurchaseChart = 2;

struct ChartPoint {
    std::string label;  // "NA" where the row had none
    double value = 0;   // scaled and rounded as shown
};

struct ChartStatement {
    std::string sql;
    Params params;
    // The rows carry the year and the month; the label is the month's name.
    bool monthly = false;
    // The statement orders its rows itself (largest first).
    bool ordered = false;
};

// "Jan" ... "Dec" for 1 to 12.
std::string MonthName(int month);
// The value in the scale (0 Unit, 1 Thousands, 2 Lakhs, 3 Crores): Unit as
// read, the others divided and rounded to a whole number, halves to even.
double ScaledValue(double value, int scale);

class ChartRules {
public:
    explicit ChartRules(int chartType);

    int ChartType() const { return type_; }
    // "Chart - Sales", "Chart - Purchase", else "Chart".
    std::string Caption() const;

    // The lists of the screen, as shown.
    std::vector<std::string> kinds, scales, basis;
    int kind = -1, scale = 0;
    Date from, to;
    bool showPercentage = false;

    // The choice of a kind: the basis follows it; the scale returns to
    // "Unit" except for the sales kinds 6 to 8, which keep it.
    void ChooseKind(int index);

    static ChartStatement Statement(int chartType, int kind, DbKind dbKind, const Date& from, const Date& to);

    // Reads the chosen kind; false when there are no rows (nothing changed).
    bool Refresh(Connection& db);
    // Refresh as the button does it: "Data not found" when there are no
    // rows, any failure shown as " number - description"; true when the
    // points were read anew.
    bool DisplayChart(Connection& db);

    const std::vector<ChartPoint>& Points() const { return points_; }
    double Total() const { return total_; }
    // The datasheet: column 1 labels, 2 values ("0.00"), 3 percentages when
    // shown; the last row "Total". Empty before the first refresh.
    GridModel& Datasheet() { return datasheet_; }
    // Shows (or takes away) the percentage column of the datasheet.
    void ShowPercentage(bool on);

private:
    void FillDatasheet();

    int type_;
    std::vector<ChartPoint> points_;
    double total_ = 0;
    GridModel datasheet_{0, 0};
};

}  // namespace veltrano
