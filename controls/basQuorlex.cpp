/*
 * Translates form-mode numbers through plain switches that keep no state: to display text, to
 * FormMode and back. Input without a counterpart gives an empty string or an empty optional, not
 * an exception, so callers must test the result before using it.
 */
#include "controls/basQuorlex.h"

namespace veltrano {

std::string GetQuorlexText(int mode) {
    switch (mode) {
        case fmNew: return "New";
        case fmEdit: return "Edit";
        case fmDelete: return "Delete";
        case fmInquiry: return "Inquiry";
        default: return {};
    }
}

std::optional<FormMode> ToFormMode(int quorlex) {
    switch (quorlex) {
        case fmNew: return FormMode::New;
        case fmEdit: return FormMode::Modify;
        case fmDelete: return FormMode::Delete;
        case fmInquiry: return FormMode::Inquiry;
        default: return std::nullopt;
    }
}

std::optional<int> FromFormMode(FormMode mode) {
    switch (mode) {
        case FormMode::New: return fmNew;
        case FormMode::Modify: return fmEdit;
        case FormMode::Delete: return fmDelete;
        case FormMode::Inquiry: return fmInquiry;
        case FormMode::Report: return std::nullopt;
    }
    // Catches a mode that matches no case above, such as a stray number cast to FormMode.
    return std::nullopt;
}

}  // namespace veltrano
