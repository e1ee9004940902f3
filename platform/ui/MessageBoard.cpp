#include "platform/ui/MessageBoard.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltrano {

MessageBoard::MessageBoard(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMsgBoard"));
    setWindowTitle(QStringLiteral("Message Board"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("txtMessage"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Enquiry texts line their columns up with tabs; a fixed font keeps them
    // in line.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setTabStopDistance(text_->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 12);

    close_ = new QPushButton(tr("&Close"), this);
    close_->setObjectName(QStringLiteral("cmdClose"));
    // The cancel button only: Enter while reading the text leaves the board
    // open, Esc or the button closes it.
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(640, 400);
}

void MessageBoard::SetMessage(const QString& text) { text_->setPlainText(text); }

QString MessageBoard::Message() const { return text_->toPlainText(); }

}  // namespace veltrano
