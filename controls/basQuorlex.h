// What the form controls share: the form-mode numbers of the command bar and
// the mode bar (0 New, 1 Edit, 2 Delete, 3 Inquiry - not the numbering of
// platform/ui's FormMode, hence the converters), the answer the command bar
// reports for Cancel, the two layouts, the mode texts, and the twips in which
// the controls' designed sizes are given.
// Read next: ucCmd.h (the command bar), ucQuorlex.h (the mode bar).
#pragma once

#include <optional>
#include <string>

#include "common/FormMode.h"

namespace veltrano {

// Plain ints travel as modes: a host may set any number, and the bars treat a
// number outside 0..3 as "no mode" rather than refusing it.
enum QuorlexConstants : int { fmNew = 0, fmEdit = 1, fmDelete = 2, fmInquiry = 3 };

// The bar's own values, not the message box's answer codes.
enum class MsgBoxResult : int { Yes = 0, No = 1 };

enum QuorlexAlignConstants : int { QuorlexVertical = 0, QuorlexHorizontal = 1 };
enum ButtonAlignConstants : int { ButtonVertical = 0, ButtonHorizontal = 1 };

// "New", "Edit", "Delete", "Inquiry"; any other number gives empty text.
std::string GetQuorlexText(int mode);

// Between the bars' numbering and the screens' FormMode (Edit is Modify).
// A number outside 0..3, and FormMode::Report, have no counterpart.
std::optional<FormMode> ToFormMode(int quorlex);
std::optional<int> FromFormMode(FormMode mode);

// Designed sizes are in twips; the screens draw at 15 twips to the pixel.
constexpr int TwipsToPixels(int twips) { return twips / 15; }
constexpr int PixelsToTwips(int pixels) { return pixels * 15; }

}  // namespace veltrano
