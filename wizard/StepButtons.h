// What every step window of the wizard ends with: a row of an optional lead
// widget (a note or a status text) and the three buttons " &Help" (the
// step's help text on the message board), "&Next>" and "&Cancel" (also the
// window's Esc; closes the window writing nothing), each with its tip.
// Read next: frmAccounts.h (a step using it).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace veltrano::wizard {

// The caption of the message board every step's Help shows its text on.
inline constexpr const char* kWizardHelpTitle = "Help";

struct StepButtonRow {
    QHBoxLayout* row;
    QPushButton* next;
};

// `lead` takes the row's spare width; without one a stretch does.
StepButtonRow AddStepButtons(QDialog& step, QWidget* lead, std::string help,
                             std::function<void()> next);

// A caption with an opening-balance box beside it ("0.00", right-aligned,
// at most 11 characters), laid out on `holder`.
struct AmountRow {
    QLabel* caption;
    QLineEdit* box;
};
AmountRow AddAmountRow(QWidget& holder, const char* captionName, const QString& caption, const char* boxName);
// Rewrites the box "#0.00" whenever it is left holding a plain number; any
// other text stays for Next's check.
void FormatWhenLeft(QDialog& step, QLineEdit* box);

// A help text of paragraphs, each followed by an empty line, every line
// ended by CR LF.
std::string HelpParagraphs(std::initializer_list<std::string_view> paragraphs);
// A help text of lines (an empty one is an empty line), each ended by CR LF.
std::string HelpLines(std::initializer_list<std::string_view> lines);

}  // namespace veltrano::wizard
