// The modes a document or master screen moves through (Inquiry when loaded,
// New, Modify, Delete, and Report on the few screens that print from a mode),
// the caption suffix each mode shows, and the question asked before a screen
// closes, and what OK does in each mode. Pure rules without Qt, so they can
// be tested and reused by the program's global routines;
// platform/ui/ScreenFrame.h applies them to a window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/Prompt.h"

namespace veltrano {

// Numbered as the screens number them (not as the command bar does).
enum class FormMode { Inquiry = 0, New = 1, Modify = 2, Delete = 3, Report = 4 };

// " [Inquiry]", " [Add]", " [Modify]", " [Delete]"; Report has none and leaves
// the caption as it was.
std::string ModeSuffix(FormMode mode);

// "You may have unsaved data on the form '" + caption + "'. Do you wish to
// discard unsaved data?"
std::string DiscardQuestion(std::string_view caption);

// Whether closing in `mode` asks, by the close setting (APPLICATION/FORMCLOSECNF
// as read): "N" never, "U" in New and Modify, "D" in New, Modify and Delete;
// any other value (empty too) gives `askOtherwise`, which most screens pass as
// true so that they ask in every mode.
bool ShouldAskBeforeClose(std::string_view closeSetting, FormMode mode, bool askOtherwise);

// Asks the discard question through the installed Prompt when the setting says
// so (Yes and No, No the default, question icon). True when the screen may
// close: nothing asked, or Yes.
bool ConfirmDiscardChanges(std::string_view caption, FormMode mode,
                           std::string_view closeSetting, bool askOtherwise = true);

// The reason a change asks for in the input box: the text as typed, or
// nullopt after Cancel (nothing shown) or a blank reason (`refusal` shown,
// critical icon, under `title`).
std::optional<std::string> AskReason(const std::string& question, const std::string& refusal,
                                     const std::string& title = kProductTitle);
// The reason a deletion asks for, the same way.
std::optional<std::string> AskDeletionReason(const std::string& title = kProductTitle);

// What OK does on a document screen: its three saves and the clearing after
// a delete.
struct OkActions {
    std::function<bool()> add;
    std::function<bool()> modify;
    std::function<bool(const std::string& reason)> remove;
    std::function<void()> clear;
};

// OK by the mode: New adds, Modify modifies. Delete first asks the reason in
// the input box (Cancel ends quietly, a blank reason is refused with "Please
// Specify Reason to Delete the Record"), then deletes and clears the screen
// whether or not the delete went through. A failure shows its description
// (exclamation icon). True when a save was committed.
bool OkByMode(FormMode mode, const OkActions& actions);

}  // namespace veltrano
