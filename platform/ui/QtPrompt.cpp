/*
 * Turns prompt requests into Qt dialogs and their results back into plain answers. The To...
 * functions translate icons, buttons and answers to Qt's values, the Build... functions make a
 * dialog without running it, and the QtPrompt members build one on the window DialogParent picks,
 * run it modally and read the result. FromQtButton closes the circle for message boxes by
 * searching the same table ToQtButton uses. Nothing is kept between calls: each dialog ends with
 * the member that ran it.
 */
#include "platform/ui/QtPrompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/FileListing.h"
#include "platform/ui/MessageBoard.h"

namespace veltrano {

namespace {

// An open modal dialog comes first, so that a prompt raised from inside it belongs to it and not
// to the window behind. Null when the program has no active window.
QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

QString TitleOrProduct(const std::string& title) {
    return QString::fromStdString(title.empty() ? std::string(kProductTitle) : title);
}

// Goes through ToQtButtons, so what a box shows and what it may answer come from one table.
bool Has(Buttons buttons, Answer answer) {
    return ToQtButtons(buttons).testFlag(ToQtButton(answer));
}

}  // namespace

QMessageBox::Icon ToQtIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// FromQtButton reads this mapping backwards. A new answer needs a case here and a place in that
// loop, or its button would be reported as Cancel, No or the default.
QMessageBox::StandardButton ToQtButton(Answer answer) {
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

// A Yes/No box that ends with NoButton matches nothing in the loop, has no Cancel to offer, and so
// answers No; an Abort/Retry/Ignore box has neither and takes DefaultAnswer.
Answer FromQtButton(QMessageBox::StandardButton button, const MessageRequest& request) {
    for (Answer answer : {Answer::Ok, Answer::Cancel, Answer::Yes, Answer::No, Answer::Retry,
                          Answer::Abort, Answer::Ignore}) {
        if (ToQtButton(answer) == button && Has(request.buttons, answer)) return answer;
    }
    if (Has(request.buttons, Answer::Cancel)) return Answer::Cancel;
    if (Has(request.buttons, Answer::No)) return Answer::No;
    return DefaultAnswer(request);
}

QString DisplayText(const std::string& text) {
    QString result = QString::fromStdString(text);
    // The pair goes first: replacing lone CRs before it would turn one CR LF into two line feeds
    // and show a blank line.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageRequest& request, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setTextFormat(Qt::PlainText);
    const QString text = DisplayText(request.text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > kLongMessageLines) {
        // A long list (every row a restore would change, every module an
        // item is used in) would make a box taller than the screen, its
        // buttons out of reach: its first line and its last stand as the
        // message, and the lines between them in a list that scrolls.
        box->setText(lines.front() + QStringLiteral("\n\n") + lines.back());
        auto* list = new QPlainTextEdit(box.get());
        list->setObjectName(QStringLiteral("txtMessageList"));
        list->setReadOnly(true);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        list->setPlainText(lines.mid(1, lines.size() - 2).join(QLatin1Char('\n')));
        list->setMinimumSize(640, 320);
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
            grid->addWidget(list, grid->rowCount(), 0, 1, grid->columnCount());
    } else {
        box->setText(text);
    }
    box->setWindowTitle(TitleOrProduct(request.title));
    box->setIcon(ToQtIcon(request.icon));
    box->setStandardButtons(ToQtButtons(request.buttons));
    // A default that is not among the buttons falls back to the first one,
    // as DefaultAnswer does for the scripted prompt.
    Answer wanted = DefaultAnswer(request);
    if (!Has(request.buttons, wanted)) {
        MessageRequest firstButton;
        firstButton.buttons = request.buttons;
        wanted = DefaultAnswer(firstButton);
    }
    box->setDefaultButton(ToQtButton(wanted));
    return box;
}

std::unique_ptr<QInputDialog> BuildInputDialog(const std::string& text, const std::string& title,
                                               const std::string& defaultText, QWidget* parent) {
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(DisplayText(text));
    dialog->setWindowTitle(TitleOrProduct(title));
    dialog->setTextValue(QString::fromStdString(defaultText));
    return dialog;
}

std::unique_ptr<QInputDialog> BuildSecretDialog(const std::string& text, const std::string& title, QWidget* parent) {
    auto dialog = BuildInputDialog(text, title, {}, parent);
    dialog->setObjectName(QStringLiteral("SecretInput"));
    dialog->setTextEchoMode(QLineEdit::Password);
    dialog->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    return dialog;
}

std::unique_ptr<QFileDialog> BuildFileDialog(const FileRequest& request, bool save,
                                             QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    ListFilesByNameOnly(*dialog);
    if (!request.title.empty()) dialog->setWindowTitle(QString::fromStdString(request.title));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening accepts one existing file only.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !request.confirmOverwrite) dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // One string holds several filters parted by two semicolons: "Text (*.txt);;All (*)" becomes
    // two entries. Without a filter Qt's own default stands.
    if (!request.filter.empty())
        dialog->setNameFilters(QString::fromStdString(request.filter).split(QStringLiteral(";;")));
    if (!request.startPath.empty()) {
        const QString start = QString::fromStdString(request.startPath);
        // A folder is opened as it is. Any other path counts as a file to preselect, whether or
        // not it exists, so a suggested save name can be passed here.
        if (QFileInfo(start).isDir())
            dialog->setDirectory(start);
        else
            dialog->selectFile(start);
    }
    return dialog;
}

Answer QtPrompt::Message(const MessageRequest& request) {
    auto box = BuildMessageBox(request, DialogParent());
    box->exec();
    // The value of exec() is not used. With no clicked button, standardButton() gives NoButton and
    // FromQtButton picks the fallback.
    return FromQtButton(box->standardButton(box->clickedButton()), request);
}

InputAnswer QtPrompt::Input(const std::string& text, const std::string& title,
                            const std::string& defaultText) {
    auto dialog = BuildInputDialog(text, title, defaultText, DialogParent());
    // The first member tells cancelling apart from confirming an empty field, which returns false
    // with an empty string.
    if (dialog->exec() != QDialog::Accepted) return {true, {}};
    return {false, dialog->textValue().toStdString()};
}

InputAnswer QtPrompt::SecretInput(const std::string& text, const std::string& title) {
    auto dialog = BuildSecretDialog(text, title, DialogParent());
    if (dialog->exec() != QDialog::Accepted) return {true, {}};
    return {false, dialog->textValue().toStdString()};
}

std::optional<std::string> QtPrompt::RunFileDialog(const FileRequest& request, bool save) {
    auto dialog = BuildFileDialog(request, save, DialogParent());
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    // An accepted dialog with no usable name counts as cancelled, so a caller never receives an
    // empty path.
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    return files.front().toStdString();
}

std::optional<std::string> QtPrompt::OpenFile(const FileRequest& request) {
    return RunFileDialog(request, false);
}

std::optional<std::string> QtPrompt::SaveFile(const FileRequest& request) {
    return RunFileDialog(request, true);
}

void QtPrompt::Board(const std::string& title, const std::string& text) {
    MessageBoard board(DialogParent());
    if (!title.empty()) board.setWindowTitle(QString::fromStdString(title));
    // DisplayText alters line breaks only, so the tabs that part the columns survive.
    board.SetMessage(DisplayText(text));
    board.exec();
}

}  // namespace veltrano
