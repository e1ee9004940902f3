/*
 * Maps a form's mode to its caption suffix, the question before closing and the action behind OK.
 * ConfirmDiscardChanges consults ShouldAskBeforeClose first and prompts only if that returns true.
 * OkByMode runs the caller's callbacks and, for a deletion, gets a reason through
 * AskDeletionReason before anything is removed. No state is kept between calls.
 */
#include "common/FormMode.h"

#include <exception>
#include <utility>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"

namespace veltrano {

std::string ModeSuffix(FormMode mode) {
    switch (mode) {
    case FormMode::Inquiry: return " [Inquiry]";
    case FormMode::New: return " [Add]";
    case FormMode::Modify: return " [Modify]";
    case FormMode::Delete: return " [Delete]";
    case FormMode::Report: return {};
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return {};
}

std::string DiscardQuestion(std::string_view caption) {
    std::string text = "You may have unsaved data on the form '";
    text += caption;
    text += "'. Do you wish to discard unsaved data?";
    return text;
}

bool ShouldAskBeforeClose(std::string_view closeSetting, FormMode mode, bool askOtherwise) {
    if (closeSetting == "N") return false;
    if (closeSetting == "U") return mode == FormMode::New || mode == FormMode::Modify;
    if (closeSetting == "D")
        return mode == FormMode::New || mode == FormMode::Modify || mode == FormMode::Delete;
    // The comparisons are exact, so a lower-case "n" also ends up here.
    return askOtherwise;
}

bool ConfirmDiscardChanges(std::string_view caption, FormMode mode,
                           std::string_view closeSetting, bool askOtherwise) {
    if (!ShouldAskBeforeClose(closeSetting, mode, askOtherwise)) return true;
    return Ask(DiscardQuestion(caption), Buttons::YesNo, Answer::No) == Answer::Yes;
}

std::optional<std::string> AskReason(const std::string& question, const std::string& refusal,
                                     const std::string& title) {
    InputAnswer reason = CurrentPrompt().Input(question, "", "");
    if (reason.cancelled) return std::nullopt;
    // Trimming serves the test only; the caller gets the text with its blanks.
    if (TrimBlanks(reason.text).empty()) {
        ShowMessage(refusal, Icon::Critical, title);
        return std::nullopt;
    }
    // The move is explicit because returning a member of a local would copy it.
    return std::move(reason.text);
}

std::optional<std::string> AskDeletionReason(const std::string& title) {
    return AskReason("You are About to Delete Record !!!\r\n Please Give Reason For Deletion!",
                     "Please Specify Reason to Delete the Record", title);
}

bool OkByMode(FormMode mode, const OkActions& actions) {
    // An empty add, modify or remove throws std::bad_function_call, which the second handler shows
    // like other failures.
    try {
        switch (mode) {
        case FormMode::New:
            return actions.add();
        case FormMode::Modify:
            return actions.modify();
        case FormMode::Delete: {
            const auto reason = AskDeletionReason();
            if (!reason) return false;
            if (!actions.remove(*reason)) {
                // If this throws, the handlers below show the error and the result is still false.
                actions.clear();
                return false;
            }
            // Committed: a screen that cannot clear must not read as a
            // delete that failed.
            RunAfterCommit("The document was deleted", "clearing the screen", actions.clear);
            return true;
        }
        // Inquiry and Report run no callback.
        default:
            return false;
        }
    } catch (const Error& e) {
        ShowMessage(e.Description(), Icon::Exclamation);
    } catch (const std::exception& e) {
        ShowMessage(e.what(), Icon::Exclamation);
    }
    return false;
}

}  // namespace veltrano
