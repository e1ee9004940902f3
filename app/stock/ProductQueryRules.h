// The rules of the Product Query enquiry (frmProductQuery), without any
// window: the godown rows, the items whose code begins with the typed text,
// a navigator that steps one item per move, and for the current item its
// stock per godown - excise ("RG") and other ("Non RG") balances, and the
// open year's opening, inward and outward quantities.
//
// The figures come from the receipt lines and their draws, not from the
// balance views, in one grouped read per item. Items whose class has no
// parent row are found as well, and there is no cap on how many are found.
// Read next: frmProductQuery.h, app/stock/StockViewRules.h (the same stock
// through the views).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veltrano {

class Connection;
class ZRGBL;

struct ProductGodownRow {
    std::string code;  // empty on the "Overall" row
    std::string name;  // abbreviation, else name; "Overall"
    // Columns 3, 4, 6, 7, 8; empty until the item has figures here.
    std::optional<double> rg, nonRg, opening, inward, outward;
    double OverAll() const { return rg.value_or(0) + nonRg.value_or(0); }
};

struct FoundProduct {
    std::string itemCode, itemDesc, classText, uom;
};

// Row colours of the grid.
enum class ProductRowColour { OverallYellow, White, Silver };

class ProductQueryRules {
public:
    explicit ProductQueryRules(const ZRGBL& g);

    // The godown rows (with an "Overall" row first when there are two or
    // more); "No Godowns Created" when there is none.
    void LoadGodowns();
    const std::vector<ProductGodownRow>& Rows() const { return rows_; }
    ProductRowColour RowColour(std::size_t row) const;

    // The search; true when something was found (position 1 shown).
    bool Search(const std::string& codeStart);
    // The navigator moved to `value` (1 to Count()).
    void Navigate(int value);
    int Position() const { return position_; }
    int Count() const { return static_cast<int>(found_.size()); }
    // "No Records", or "<position> of <count>".
    std::string RecordsFetched() const;
    const FoundProduct* Current() const;
    std::string ProductText() const;
    // Once the current item has figures in any godown, every row's
    // "OverAll" shows its sum, 0.00 included, as the grid's formulas did.
    bool Totalled() const { return totalled_; }

private:
    void ShowProduct();
    void ClearProduct();
    void FillGodownBreakup(const std::string& itemCode);

    const ZRGBL& g_;
    Connection& db_;
    std::vector<ProductGodownRow> rows_;
    std::vector<FoundProduct> found_;
    int position_ = 0;
    bool totalled_ = false;
};

}  // namespace veltrano
