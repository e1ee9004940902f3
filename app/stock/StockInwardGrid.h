// The line grid of the stock receipt screen: 38 columns, one row per
// received line and always one empty entry row last. Column 1 holds the
// line's key in the document's line collection (its fifteen-character id
// once stored, a counter's text until then). The value columns (Per, Rate,
// Disc%, Amount) are shown for the kinds that are a bill; the duty columns
// 15-28 in the RG23D "S" mode, the manufacturer's document button in "M",
// the lot columns outside "M". Amount, gross assessable value, duty and the
// cesses follow column formulas.
// Read next: StockInwardRules.h.
#pragma once

#include <string>

#include "platform/grid/GridModel.h"

namespace veltrano {

namespace ircol {
inline constexpr int kKey = 1, kItemCode = 2, kName = 3, kNarration = 4, kBasicSpecs = 5, kAddlSpecs = 6,
                     kBalQty = 7, kTariffHeading = 8, kQty = 9, kPer = 10, kUnit = 11, kRate = 12, kDisc = 13,
                     kAmount = 14, kUnitAV = 15, kGrossAV = 16, kPFCharges = 17, kDutyPercent = 18, kDuty = 19,
                     kDutyRoundOff = 20, kEduCessPercent = 21, kEduCess = 22, kEduCessRoundOff = 23,
                     kSHECessPercent = 24, kSHECess = 25, kSHECessRoundOff = 26, kAddlDutyPercent = 27,
                     kAddlDutyUnit = 28, kLotType = 29, kLotNo = 30, kMfgDoc = 31, kPO = 32, kInwardId = 33,
                     kTariffId = 34, kAfterDiscRate = 35, kBeforeTaxRate = 36, kAfterTaxRate = 37, kNetRate = 38;
inline constexpr int kCount = 38;
}  // namespace ircol

class StockInwardGrid {
public:
    StockInwardGrid();

    GridModel& Lines() { return lines_; }
    const GridModel& Lines() const { return lines_; }
    // Lines are rows 1 to LastLine(); the row after them is the entry row.
    int LastLine() const { return lines_.MaxRows() - 1; }
    int EntryRow() const { return lines_.MaxRows(); }
    std::string Text(int col, int row) const { return lines_.Text(col, row); }
    // The leading number of a cell (empty or no number: 0).
    double Number(int col, int row) const;
    void Put(int col, int row, const std::string& text) { lines_.SetText(col, row, text, GridModel::Notify::No); }

    // The columns of the kind: the value columns only with `valued`, "Per"
    // only with `perUom` too.
    void SetUpForKind(bool valued, bool perUom);
    // The columns of the RG23D mode ("N", "S", "M") and the tariff heading.
    void ShowForMode(const std::string& mode, bool excise);
    // The check box that shows the item columns and the four rates.
    void ShowAllColumns(bool shown);
    // The entry row alone, its quantity and unit value "0.00".
    void Clear();
    // A blank row at `row` (a line or the entry row); the entry row stays
    // last. Removes a line (false for the entry row).
    void InsertLineAt(int row);
    bool DeleteLineAt(int row);
    // Column 30 as an edit cell of 20 characters, or a "..." button.
    void LotNoAsButton(int row, bool button);

private:
    GridModel lines_;
};

}  // namespace veltrano
