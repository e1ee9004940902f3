// The rights page of the security manager without widgets: for one company
// and one group, a grid with one row per company-year of the company and one
// row per program, six rights boxes each (New, Modify, Delete, Inquiry,
// Print, Execute), and Update, which stores the ticked letters of every row
// as that group's rights string (Comp2FY2Group for a company-year,
// Comp2Group2Prog for a program) in one transaction.
//
// The row kinds decide which boxes a row has (RightsRowKind): a box a kind
// excludes is cleared, locked and grey, never changes by a click or by a
// rule, and its letter is never stored, even when an older row holds it.
// Ticking a box ticks the boxes it needs (Delete needs Modify, New, Inquiry
// and Print); clearing Inquiry clears the rest of the row.
// Which letters a kind allows: business/security/RightsLetters.h.
// Read next: SecurityRules.h (users, groups, members), frmSecurityManager.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "business/security/RightsLetters.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class daCommon;

// The grid's columns.
inline constexpr int kRightsDescriptionCol = 1;
inline constexpr int kRightsFirstBoxCol = 2;  // New
inline constexpr int kRightsLastBoxCol = 7;   // Execute
inline constexpr int kRightsTypeCol = 8;
inline constexpr int kRightsIdCol = 9;
inline constexpr int kRightsCols = 9;
// The title of every message box of the security manager.
inline constexpr const char* kSecurityTitle = "VELTRANO\u2122 Security";

// True when the box in `col` is locked on a row of `kind`.
bool BoxLocked(std::string_view kind, int col);

class RightsRules {
public:
    explicit RightsRules(std::shared_ptr<daCommon> holder);
    RightsRules(const RightsRules&) = delete;
    RightsRules& operator=(const RightsRules&) = delete;

    GridModel& Grid() { return grid_; }
    const GridModel& Grid() const { return grid_; }

    // Empties the grid (no rows) and forgets the choice.
    void Clear();
    // Chooses the company and the group; with both chosen the grid is
    // filled from the database, otherwise it keeps what it shows.
    void Choose(std::string companyId, std::string groupId);
    const std::string& CompanyId() const { return companyId_; }
    const std::string& GroupId() const { return groupId_; }

    // A click on a box: toggles it unless it is locked, then applies the
    // rule of its column. The grid's own check-box editing does the same.
    void Click(int col, int row);
    bool Ticked(int col, int row) const;
    // The data rows (the entry row after them is not one).
    int DataRows() const;
    // The letters Update stores for `row`: its ticked boxes that its kind
    // allows, in the order N M D I P E.
    std::string RowLetters(int row) const;

    // Stores every data row for the chosen company and group in one
    // transaction: a row with letters is added or rewritten, a row without
    // is deleted. A failure rolls everything back and is shown; only a
    // commit says "Successfully  Updated". False without a choice or on a
    // failure.
    bool Update();

private:
    void Fill();
    void AddRow(std::string_view description, std::string_view kind, std::string_view id,
                std::string_view letters);
    void BoxChanged(int col, int row);
    void SetBox(int row, int col, bool ticked);
    bool UpdateRow(int row);

    std::shared_ptr<daCommon> holder_;
    GridModel grid_;
    std::string companyId_;
    std::string groupId_;
    bool applyingRule_ = false;
};

}  // namespace veltrano
