/*
 * Builds the widgets the step windows share and the CR LF texts their Help shows. Widgets get the
 * step or the holder as parent, which then owns them, and every signal handler is wrapped in Guard
 * and bound to the step, so it is disconnected when the step is destroyed. The functions keep no
 * state; what a handler needs later is captured in it.
 */
#include "wizard/StepButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"
#include "wizard/CapitalRules.h"

namespace veltrano::wizard {

StepButtonRow AddStepButtons(QDialog& step, QWidget* lead, std::string help,
                             std::function<void()> next) {
    auto* cmdHelp = new QPushButton(" &Help", &step);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setToolTip("Click To View More Info About this Window");
    auto* cmdOK = new QPushButton("&Next>", &step);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setToolTip("Click To Proceed Further");
    auto* cmdCancel = new QPushButton("&Cancel", &step);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setToolTip("Click To Exit Company Wizard");
    // The row has no parent yet: the caller must add it to the step's layout, which then takes
    // ownership of it.
    auto* row = new QHBoxLayout;
    if (lead) {
        row->addWidget(lead, 1);
    } else {
        row->addStretch(1);
    }
    row->addWidget(cmdHelp);
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    // The text is captured by value because the click comes long after this function has returned.
    QObject::connect(cmdHelp, &QPushButton::clicked, &step,
                     Guard([help] { CurrentPrompt().Board(kWizardHelpTitle, help); }));
    QObject::connect(cmdOK, &QPushButton::clicked, &step, Guard(std::move(next)));
    QObject::connect(cmdCancel, &QPushButton::clicked, &step, Guard([&step] { step.reject(); }));
    return {row, cmdOK};
}

AmountRow AddAmountRow(QWidget& holder, const char* captionName, const QString& caption, const char* boxName) {
    auto* label = new QLabel(caption, &holder);
    label->setObjectName(captionName);
    auto* box = new QLineEdit("0.00", &holder);
    box->setObjectName(boxName);
    box->setAlignment(Qt::AlignRight);
    // Eleven characters hold 99999999.99 at most; a minus sign or further digits count against the
    // same limit.
    box->setMaxLength(11);
    // Constructing the layout with the holder installs it there, so the holder must not have a
    // layout already.
    auto* row = new QHBoxLayout(&holder);
    row->addWidget(label, 1);
    row->addWidget(box);
    return {label, box};
}

void FormatWhenLeft(QDialog& step, QLineEdit* box) {
    // editingFinished comes on Return or when the focus leaves, not at each key, so a half-typed
    // number is left alone. setText does not raise it again, so the handler cannot call itself.
    QObject::connect(box, &QLineEdit::editingFinished, &step, Guard([box] {
                         if (const auto formatted = FormattedBalance(box->text().toStdString())) {
                             box->setText(QString::fromStdString(*formatted));
                         }
                     }));
}

std::string HelpParagraphs(std::initializer_list<std::string_view> paragraphs) {
    std::string text;
    for (std::string_view line : paragraphs) {
        text += line;
        text += "\r\n\r\n";
    }
    return text;
}

// The lines "A", "" and "B" give A, an empty line and B; HelpParagraphs needs only "A" and "B" for
// that, but also ends with an empty line.
std::string HelpLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace veltrano::wizard
