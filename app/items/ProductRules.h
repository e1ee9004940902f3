// The rules of the product master without widgets: adding, modifying and
// deleting an ItemMaster row with its EventLog row in one transaction, the
// usage check again inside the delete's transaction, reading a product for
// display, and the formats the screen's boxes take when they are left.
// Modify and delete require the row's change counter to be still the one
// read at display, so a clerk never overwrites or deletes a product another
// workstation changed meanwhile.
// Read next: ProductNumbering.h (the proposed codes), data/items/ItemUsage.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/items/ProductNumbering.h"
#include "data/items/daItem.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;

inline constexpr const char* kProductMasterProgramId = "M0012";
inline constexpr const char* kProductDuplicateText = "Product Code Already Present. Use Another Product Code";
inline constexpr const char* kProductBlankKeyText = "Product Code Cannot Be Blank. Use A Valid Product Code";
inline constexpr const char* kProductMissingText = "Product Code Does Not Exist.";

struct StoredProduct {
    daItem item;
    std::int64_t changeCount = 0;  // as displayed: a save requires it still
};

// The product for display; nullopt when no row has that code.
std::optional<StoredProduct> LoadProduct(const ZRGBL& g, std::string_view code);

// Adds `item` and its "A" event row; returns the code as stored. The code is
// trimmed and upper-cased; with automatic numbering it is drawn again for
// item.ICNo inside the transaction, so two workstations that were shown the
// same proposal never both store it. A code already present shows
// kProductDuplicateText, an empty code kProductBlankKeyText; then nothing is
// written and "" is returned. Other errors raise after a full roll-back.
std::string AddProduct(const ZRGBL& g, const ItemNumberSettings& numbering, daItem item);

// Rewrites every column of the product and writes its "M" event row,
// provided the row is still as displayed (else kErrChangedSinceDisplay and
// nothing written). False with kProductMissingText when the row is gone.
bool ModifyProduct(const ZRGBL& g, const daItem& item, std::int64_t displayedChangeCount);

// Deletes the product with its "D" event row carrying `reason`. The usage
// check runs inside the transaction after the row is locked: when a module
// holds the product, `usage` receives ProductUsage's text, nothing is
// deleted and false returned. False with kProductMissingText when the row is
// gone; kErrChangedSinceDisplay when it changed since display.
bool DeleteProduct(const ZRGBL& g, std::string_view code, std::int64_t displayedChangeCount,
                   std::string_view reason, std::string& usage);

// The texts the boxes take when they are left: the discount is capped at
// 100 ("#0.00"; a negative one stays), the reorder level and minimum order
// quantity are whole numbers rounded half away from zero ("#0"), prices
// "#0.000". A text that does not start with a number counts as 0.
std::string DiscountBoxText(std::string_view text);
std::string WholeBoxText(std::string_view text);
std::string PriceBoxText(std::string_view text);

// The product list report ("Item.rpt", window "Item Master"): bound to the
// company database, the "Header" formula carrying the spaced-out company
// name; the report file decides what it lists.
void PrepareProductListReport(const ZRGBL& g, ReportRequest& report);

}  // namespace veltrano
