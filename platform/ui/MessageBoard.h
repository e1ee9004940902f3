// The "Message Board": a modal, read-only text window for results too long for
// a message box (the list of modules that still use a master, receipts against
// an invoice). Columns are separated by tabs, lines by line breaks. Closes with
// "&Close" or Escape. QtPrompt::Board shows it.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace veltrano {

class MessageBoard : public QDialog {
    Q_OBJECT
public:
    explicit MessageBoard(QWidget* parent = nullptr);

    void SetMessage(const QString& text);
    QString Message() const;

private:
    QPlainTextEdit* text_;
    QPushButton* close_;
};

}  // namespace veltrano
