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
class QPushButton;
class QWidget;

namespace veltrano::wizard {

struct StepButtonRow {
    QHBoxLayout* row;
    QPushButton* next;
};

// `lead` takes the row's spare width; without one a stretch does.
StepButtonRow AddStepButtons(QDialog& step, QWidget* lead, std::string boardTitle, std::string help,
                             std::function<void()> next);

// A help text of paragraphs, each followed by an empty line, every line
// ended by CR LF.
std::string HelpParagraphs(std::initializer_list<std::string_view> paragraphs);
// A help text of lines (an empty one is an empty line), each ended by CR LF.
std::string HelpLines(std::initializer_list<std::string_view> lines);

}  // namespace veltrano::wizard
