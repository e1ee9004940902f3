// Captions mark their access key with "&" ("Da&te", "&Voucher No."); "&&" is
// an ampersand. A control that takes the key (a button, a check box, a group
// box, a label with a buddy) underlines the letter and Alt+letter moves there;
// anywhere else the "&" is shown as typed. Screens place a caption label
// beside (or above) the field it names, so the label's buddy is found from
// its layout once, here, rather than named at each of the hundreds of labels:
// the whole program settles each label as it is first shown
// (InstallCaptionSettling). Read next: ScreenFrame.h (the frame screens share).
#pragma once

class QLabel;
class QString;
class QWidget;

namespace veltrano {

// True when `text` marks an access key: an "&" just before a letter or digit
// ("Da&te"). "&&" and an "&" before a space ("Cash & Bank") mark none.
bool HasMnemonic(const QString& text);

// `text` as a control that takes no access key must show it: the key marks
// dropped and "&&" written as one "&".
QString PlainCaption(const QString& text);

// The field a caption label stands for: in a grid layout the first input to
// its right in the same row (else the one just below it), in a form layout
// the row's field, in a box layout the next input after it. An input is a
// widget that takes focus by Tab (or holds one); a button is taken only when
// no other input follows. Null when the label stands in no layout or nothing
// follows it.
QWidget* CaptionField(QLabel* label);

// A label whose caption marks a key and has no buddy gets CaptionField as its
// buddy; without one (or when the caption only holds "&&") its caption is
// made plain, so no "&" is shown literally. Rich text and labels that already
// have a buddy are left as they are. Settling twice changes nothing.
void SettleCaption(QLabel* label);
// SettleCaption for every label under `root`.
void SettleCaptions(QWidget* root);

// Settles every label of the program as it is shown. Installed once on the
// running QApplication; later calls do nothing. Without an application it
// does nothing.
void InstallCaptionSettling();

}  // namespace veltrano
