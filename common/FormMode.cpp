#include "common/FormMode.h"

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
    return askOtherwise;
}

bool ConfirmDiscardChanges(std::string_view caption, FormMode mode,
                           std::string_view closeSetting, bool askOtherwise) {
    if (!ShouldAskBeforeClose(closeSetting, mode, askOtherwise)) return true;
    return Ask(DiscardQuestion(caption), Buttons::YesNo, Answer::No) == Answer::Yes;
}

}  // namespace veltrano
