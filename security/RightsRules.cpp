/*
 * Fills the rights grid from the stored rights strings, keeps the boxes of a row consistent while
 * they are edited, and writes the rows back. Choose leads to Fill, which adds the rows without
 * notifying; a later edit reaches BoxChanged through the grid's change event, and Update turns
 * each row into letters again. Between Fill and Update the grid is the only working copy: its
 * hidden columns carry the kind and id by which UpdateRow finds the record.
 */
#include "security/RightsRules.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "business/security/boComp2FY2Groups.h"
#include "business/security/boComp2Group2Prog.h"
#include "business/security/boComp2Group2Progs.h"
#include "business/security/boMstComp.h"
#include "business/security/boMstGroup.h"
#include "business/security/boMstProg.h"
#include "business/security/boMstProgs.h"
#include "business/session/boComp2FY.h"
#include "business/session/boComp2FY2Group.h"
#include "business/session/boComp2Fys.h"
#include "business/session/boMstFY.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// Grid columns of the six boxes. They must follow the order of kRightsLetters, since LetterOf
// finds a letter by its position while BoxChanged goes by these numbers.
constexpr int kNew = 2, kModify = 3, kDelete = 4, kInquiry = 5, kPrint = 6, kExecute = 7;
constexpr std::uint32_t kLockedColour = 0xC0C0C0;

bool IsBoxCol(int col) { return col >= kRightsFirstBoxCol && col <= kRightsLastBoxCol; }

// Column 2 gives index 0 and column 7 index 5. Test IsBoxCol first: a column below 2 would wrap
// round to a huge index.
char LetterOf(int col) { return kRightsLetters[static_cast<std::size_t>(col - kRightsFirstBoxCol)]; }

}  // namespace

bool BoxLocked(std::string_view kind, int col) {
    return IsBoxCol(col) && LetterLocked(kind, LetterOf(col));
}

RightsRules::RightsRules(std::shared_ptr<daCommon> holder) : holder_(std::move(holder)), grid_(kRightsCols, 0) {
    // Both arrays are indexed by column minus 1. The six blank headings belong to the box columns,
    // which take theirs from RightName.
    static constexpr std::array<std::string_view, kRightsCols> headings{
        "Description", "", "", "", "", "", "", "Type", "ID"};
    static constexpr std::array<double, kRightsCols> widths{24, 5.5, 6.12, 6, 5.62, 5.62, 6.12, 6.37, 12.12};
    for (int col = 1; col <= kRightsCols; ++col) {
        grid_.SetHeading(col, IsBoxCol(col) ? RightName(LetterOf(col)) : headings[static_cast<std::size_t>(col - 1)]);
        grid_.SetColumnWidth(col, widths[static_cast<std::size_t>(col - 1)]);
        grid_.SetCellKind(col, kGridAll, IsBoxCol(col) ? GridCellKind::CheckBox() : GridCellKind::StaticText());
    }
    // Hidden but filled: RowLetters and UpdateRow read the kind and the id back from these cells.
    grid_.SetColumnHidden(kRightsTypeCol, true);
    grid_.SetColumnHidden(kRightsIdCol, true);
    // The handler holds this object's address, which is one reason the class must stay uncopyable:
    // a copied grid would call back into the first object.
    grid_.Events().change = [this](int col, int row) { BoxChanged(col, row); };
}

void RightsRules::Clear() {
    companyId_.clear();
    groupId_.clear();
    grid_.SetMaxRows(0);
}

void RightsRules::Choose(std::string companyId, std::string groupId) {
    companyId_ = std::move(companyId);
    groupId_ = std::move(groupId);
    // With half a choice the old rows stay on show, but Update refuses to store them under it.
    if (TrimBlanks(companyId_).empty() || TrimBlanks(groupId_).empty()) return;
    Fill();
}

void RightsRules::Fill() {
    // AddRow appends after the last row, so the old rows have to go first.
    grid_.SetMaxRows(0);

    boComp2Fys years;
    years.Initial(holder_);
    years.ReadAll("", companyId_);
    boComp2FY2Groups yearRights;
    yearRights.Initial(holder_);
    // The group is the only filter, so rights for other companies' years may come along; they
    // match no year in the loop below.
    yearRights.ReadAll("", "", "", "", groupId_);
    for (const auto& year : years) {
        // Letters stay empty when no right matches, so a year without a stored right still gets
        // its row, with clear boxes.
        std::string letters;
        for (const auto& right : yearRights) {
            if (EqualsNoCase(right->Comp2FYId()->Comp2FYId, year->Comp2FYId)) {
                letters = right->Permission;
                break;
            }
        }
        AddRow(year->FYId()->FYName, "F", year->Comp2FYId, letters);
    }

    boComp2Group2Progs programRights;
    programRights.Initial(holder_);
    programRights.ReadAll(companyId_, groupId_, "", "");
    boMstProgs programs;
    programs.Initial(holder_);
    programs.ReadAll("");
    for (const auto& program : programs) {
        std::string letters;
        for (const auto& right : programRights) {
            if (EqualsNoCase(right->ProgId()->ProgId, program->ProgId)) {
                letters = right->Permission;
                break;
            }
        }
        AddRow(program->ProgramName, ProgramKind(program->ProgId), program->ProgId, letters);
    }

    // The entry row at the end holds nothing and takes no ticks.
    const int entry = grid_.MaxRows() + 1;
    grid_.SetMaxRows(entry);
    for (int col = kRightsFirstBoxCol; col <= kRightsLastBoxCol; ++col) {
        grid_.SetText(col, entry, "0", GridModel::Notify::No);
        grid_.SetLocked(col, entry, true);
    }
}

void RightsRules::AddRow(std::string_view description, std::string_view kind, std::string_view id,
                         std::string_view letters) {
    const int row = grid_.MaxRows() + 1;
    grid_.SetMaxRows(row);
    grid_.SetText(kRightsDescriptionCol, row, description, GridModel::Notify::No);
    grid_.SetText(kRightsTypeCol, row, kind, GridModel::Notify::No);
    grid_.SetText(kRightsIdCol, row, id, GridModel::Notify::No);
    // Upper case first, so that a stored "nm" ticks the same boxes as "NM".
    const std::string stored = ToUpperAscii(letters);
    for (int col = kRightsFirstBoxCol; col <= kRightsLastBoxCol; ++col) {
        const bool locked = BoxLocked(kind, col);
        const bool ticked = !locked && stored.find(LetterOf(col)) != std::string::npos;
        grid_.SetText(col, row, ticked ? "1" : "0", GridModel::Notify::No);
        grid_.SetLocked(col, row, locked);
        grid_.SetColors(col, row, std::nullopt, locked ? std::optional<std::uint32_t>(kLockedColour) : std::nullopt);
    }
}

// Leaves out the entry row. With 3 years and 10 programs the grid has 14 rows and this gives 13;
// an emptied grid gives 0, not -1.
int RightsRules::DataRows() const { return grid_.MaxRows() > 0 ? grid_.MaxRows() - 1 : 0; }

bool RightsRules::Ticked(int col, int row) const { return grid_.Text(col, row) == "1"; }

void RightsRules::Click(int col, int row) {
    if (!IsBoxCol(col) || row < 1 || row > DataRows()) return;
    // Neither the lock nor the column's rule is handled here: both come with TypeText, as for an
    // edit made in the grid itself.
    grid_.TypeText(col, row, Ticked(col, row) ? "0" : "1");
}

void RightsRules::SetBox(int row, int col, bool ticked) {
    if (grid_.IsLocked(col, row)) return;
    grid_.SetText(col, row, ticked ? "1" : "0", GridModel::Notify::No);
}

void RightsRules::BoxChanged(int col, int row) {
    if (applyingRule_ || !IsBoxCol(col) || row < 1 || row > DataRows()) return;
    // Boxes set by a rule must not start rules of their own: Inquiry and Print tick each other.
    applyingRule_ = true;
    const bool on = Ticked(col, row);
    auto tick = [&](std::initializer_list<int> cols) {
        for (int c : cols) SetBox(row, c, true);
    };
    if (on) {
        switch (col) {
            case kNew: tick({kInquiry, kPrint}); break;
            case kModify: tick({kInquiry, kPrint, kNew}); break;
            case kDelete: tick({kInquiry, kPrint, kNew, kModify}); break;
            case kInquiry: tick({kPrint}); break;
            case kPrint: tick({kInquiry}); break;
            case kExecute: tick({kInquiry, kPrint}); break;
            default: break;
        }
    } else if (col == kInquiry) {
        for (int c : {kNew, kModify, kDelete, kExecute, kPrint}) SetBox(row, c, false);
    }
    applyingRule_ = false;
}

// Walks the boxes from left to right, so the order of ticking does not matter: Print, Inquiry and
// New give "NIP". An empty result tells UpdateRow that the group has no right here.
std::string RightsRules::RowLetters(int row) const {
    const std::string kind = grid_.Text(kRightsTypeCol, row);
    const std::string allowed = AllowedLetters(kind);
    std::string letters;
    for (int col = kRightsFirstBoxCol; col <= kRightsLastBoxCol; ++col) {
        if (Ticked(col, row) && allowed.find(LetterOf(col)) != std::string::npos) letters += LetterOf(col);
    }
    return letters;
}

bool RightsRules::UpdateRow(int row) {
    const std::string kind = grid_.Text(kRightsTypeCol, row);
    const std::string id = grid_.Text(kRightsIdCol, row);
    if (!FindRowKind(kind)) return true;  // shown, never stored
    const std::string letters = RowLetters(row);
    // Picks the write from what is wanted and what is stored: letters without a record add one,
    // letters with a record edit it, a record without letters is deleted, and neither counts as
    // success with nothing written.
    auto write = [&](auto& right, int stored) {
        if (!letters.empty()) return stored < 1 ? right.Add() : right.Edit();
        return stored > 0 ? right.Delete() : true;
    };
    if (kind == "F") {
        // Read again just before the write, so the choice between adding and editing goes by the
        // table and not by what Fill once saw.
        boComp2FY2Groups existing;
        existing.Initial(holder_);
        existing.ReadAll("", "", "", id, groupId_);
        boComp2FY2Group right;
        right.Comp2FYId()->Comp2FYId = id;
        right.GroupId()->GroupId = groupId_;
        right.Permission = letters;
        right.Status = "A";
        right.Initial(holder_);
        return write(right, existing.Count());
    }
    // A program's right depends on the company too, so the company is part of this key; a year row
    // was already read for the chosen company.
    boComp2Group2Progs existing;
    existing.Initial(holder_);
    existing.ReadAll(companyId_, groupId_, id, "");
    boComp2Group2Prog right;
    right.CompanyId()->CompanyId = companyId_;
    right.GroupId()->GroupId = groupId_;
    right.ProgId()->ProgId = id;
    right.Permission = letters;
    right.Status = "A";
    right.Initial(holder_);
    return write(right, existing.Count());
}

bool RightsRules::Update() {
    if (TrimBlanks(companyId_).empty() || TrimBlanks(groupId_).empty()) return false;
    try {
        // Made inside the try block, so after a raised error the guard has undone the rows before
        // the message box opens and waits.
        TransactionGuard transaction(*holder_->Connection());
        for (int row = 1; row <= DataRows(); ++row) {
            // The failing object has shown its error; the guard undoes the rows before it.
            if (!UpdateRow(row)) return false;
        }
        transaction.Commit();
    } catch (const Error& e) {
        ShowMessage(e.Description(), Icon::Critical, kSecurityTitle);
        return false;
    }
    ShowMessage("Successfully  Updated", Icon::Information, kSecurityTitle);
    return true;
}

}  // namespace veltrano
