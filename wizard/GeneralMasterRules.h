// The general masters step without windows: the four lists the user types
// (customer categories, signatories, makes, regions) written into
// AttributeDtls page by page, and with the last page the installed lists of
// AttributeMaster.csv, the sales-tax codes of SalesTaxMaster.csv and the
// excise tariffs of ExciseMaster.csv.
//
// All or nothing per Next: each Next writes its page in one transaction on
// the company holder; a business object's refusal or any failure rolls the
// whole Next back, shows the object's box (when it had one) and then the
// step's "Error in creating Account" with the reason, and leaves the page
// where it was, so Next can be tried again. A page counts as passed only
// once its transaction is committed. The template files are opened by the
// last page alone. A damaged template (missing column, empty cell, a value
// that is no number, a tax group outside -1..3) fails the Next like any
// other failure, naming file, line and column.
// Read next: TemplateTable.h, business/items/boSalesTax.h, boExcise.h.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

inline constexpr int kAttributePageCount = 4;
inline constexpr const char* kGeneralMasterTitle = "General Master";

// One page of the step, in the order shown.
struct AttributePage {
    const char* typeCode;  // written as AttributeType
    const char* heading;   // column 2's heading
    const char* caption;   // lblStart while the page is shown
    const char* help;      // the help text while the page is shown
};
const std::array<AttributePage, kAttributePageCount>& AttributePages();

// The data-row texts of each page's grid, by page (entry rows left out).
using AttributeValues = std::array<std::vector<std::string>, kAttributePageCount>;

struct AttributeProblem {
    int page = 0;  // 0-based page of the grid
    int row = 0;   // 1-based data row
    std::string message;
};

// The first data row with an empty value, taking the grids in the order
// customer categories, makes, regions, signatories: "Please enter valid
// Attribute in Row 2". Blanks count as a value.
std::optional<AttributeProblem> FirstEmptyAttribute(const AttributeValues& values);

// Writes the installed lists from the Templates folder on the holder's open
// transaction. Each returns false after a business object refused a row (its
// box shown); a damaged or missing template raises kErrTemplate. Every tax
// head with a rate posts its tax (Post Txn "Y") to an account made for it,
// titled as the head, under the liabilities' duties and taxes
// (data/accounts/FixedAccounts.h), the sub-category made when the chart has
// none.
bool FillAttributeTemplate(const std::filesystem::path& templatesFolder, const std::shared_ptr<daCommon>& company);
bool FillSaleTaxMaster(const std::filesystem::path& templatesFolder, const std::shared_ptr<daCommon>& company);
bool FillExciseMaster(const std::filesystem::path& templatesFolder, const std::shared_ptr<daCommon>& company);

// The text with every "[EX]" taken out (exact case).
std::string WithoutExciseMarker(std::string text);

class GeneralMasters {
public:
    GeneralMasters(std::shared_ptr<daCommon> company, std::filesystem::path templatesFolder);

    // Pages committed so far (0 to 4); the page Next writes is Page() + 1.
    int Page() const { return page_; }
    bool Done() const { return page_ >= kAttributePageCount; }

    // Writes the values (stored trimmed) as the next page's list, and after
    // the fourth page the templates' lists, in one transaction. True when
    // committed; false after a failure was shown and rolled back.
    bool Next(const std::vector<std::string>& values);

private:
    std::shared_ptr<daCommon> company_;
    std::filesystem::path templatesFolder_;
    int page_ = 0;
};

}  // namespace veltrano::wizard
