// The prompt the Qt program installs (see common/Prompt.h): message boxes,
// the input box, the file choosers and the message board as real windows.
// Each dialog is built by a Build... function and run by the matching member,
// so the mapping from a request to a window can be checked without a person
// at the keyboard. Read next: MessageBoard.h.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QMessageBox>
#include <QString>

#include "common/Prompt.h"

class QFileDialog;
class QInputDialog;
class QWidget;

namespace veltrano {

QMessageBox::Icon ToQtIcon(Icon icon);
QMessageBox::StandardButtons ToQtButtons(Buttons buttons);
QMessageBox::StandardButton ToQtButton(Answer answer);
// The answer for a pressed button; a box closed without a known button (it was
// shut from outside) answers as Escape would: Cancel, No, or the default.
Answer FromQtButton(QMessageBox::StandardButton button, const MessageRequest& request);

// Library texts use CR LF or a bare CR between lines; Qt wants LF.
QString DisplayText(const std::string& text);

// The message box for `request`: plain text (never read as markup, since texts
// carry names that people typed), the product's title when the request has
// none, the buttons and the default button. Past kLongMessageLines lines, the
// lines between its first and its last are shown in a list that scrolls.
inline constexpr int kLongMessageLines = 30;
std::unique_ptr<QMessageBox> BuildMessageBox(const MessageRequest& request, QWidget* parent);
std::unique_ptr<QInputDialog> BuildInputDialog(const std::string& text, const std::string& title,
                                               const std::string& defaultText, QWidget* parent);
// The input box of a password: what is typed shows as dots, and neither the
// platform's input method nor its predictive text keeps it.
std::unique_ptr<QInputDialog> BuildSecretDialog(const std::string& text, const std::string& title, QWidget* parent);
// The file dialog for `request`. It never opens a file it lists: reading a
// live database to guess its type would drop this process's locks on it.
std::unique_ptr<QFileDialog> BuildFileDialog(const FileRequest& request, bool save,
                                             QWidget* parent);

class QtPrompt final : public Prompt {
public:
    Answer Message(const MessageRequest& request) override;
    InputAnswer Input(const std::string& text, const std::string& title,
                      const std::string& defaultText) override;
    InputAnswer SecretInput(const std::string& text, const std::string& title) override;
    std::optional<std::string> OpenFile(const FileRequest& request) override;
    std::optional<std::string> SaveFile(const FileRequest& request) override;
    void Board(const std::string& title, const std::string& text) override;

private:
    std::optional<std::string> RunFileDialog(const FileRequest& request, bool save);
};

}  // namespace veltrano
