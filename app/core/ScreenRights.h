// What the screen-rights check needs from the outside, without Qt: the
// session user's rights object (UserRightsSource, implemented over the
// security business objects) and one entry of a screen's rights list
// (ScreenControl: a control's kind, the right letter that enables it, and how
// to enable it). ZRGBL::ApplyScreenRights joins the two.
// Read next: ZRGBL.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace veltrano {

class daCommon;

// The logged-in user's rights, as the session keeps them.
class UserRightsSource {
public:
    virtual ~UserRightsSource() = default;
    // Hands over the connection holder the rights are read through.
    virtual void Initial(std::shared_ptr<daCommon> holder) = 0;
    // Reads the letters the user holds on `programId` in the open company
    // and financial year.
    virtual void GetPermission(std::string_view programId) = 0;
    // True when `letter` is non-blank and among the letters last read.
    virtual bool HasRight(std::string_view letter) const = 0;
    // True when the user's groups hold `letter` on the program but not on
    // the open company-year.
    virtual bool RefusedByYear(std::string_view) const { return false; }
};

// One control of a screen's rights list.
struct ScreenControl {
    enum class Kind { MenuItem, CommandButton, Other };
    Kind kind = Kind::Other;
    std::string Permission;                  // the right letter that enables it
    std::function<void(bool)> setEnabled;    // the screen's own setter
    // Optional: shows the user why the control is off ("" when it is on).
    std::function<void(const std::string&)> explain = {};
};

// Why a user without `letter` on a screen cannot use the command it
// governs, in words for the status line and the command's tip.
std::string RefusedRightText(std::string_view letter, bool refusedByYear);
// The same for several letters at once ("NMD"), as a screen that refuses
// them says when it opens: one sentence naming each, in the order given.
std::string RefusedRightsText(std::string_view letters, bool refusedByYear);

}  // namespace veltrano
