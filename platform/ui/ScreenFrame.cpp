#include "platform/ui/ScreenFrame.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

ScreenFrame::SettingSource& ProgramCloseSetting() {
    static ScreenFrame::SettingSource source;
    return source;
}

struct ModeButtonLook {
    const char* caption;
    const char* name;
};

ModeButtonLook LookOf(FormMode mode) {
    switch (mode) {
    case FormMode::Inquiry: return {"&Inquiry", "cmdInquiry"};
    case FormMode::New: return {"&New", "cmdNew"};
    case FormMode::Modify: return {"&Modify", "cmdModify"};
    case FormMode::Delete: return {"&Delete", "cmdDelete"};
    case FormMode::Report: return {"&Report", "cmdReport"};
    }
    return {"", ""};
}

std::size_t Slot(FormMode mode) { return static_cast<std::size_t>(mode); }

}  // namespace

ScreenFrame::ScreenFrame(const QString& tag, QWidget* parent) : QWidget(parent), tag_(tag) {
    for (FormMode mode : {FormMode::Inquiry, FormMode::New, FormMode::Modify, FormMode::Delete,
                          FormMode::Report})
        suffixes_[Slot(mode)] = QString::fromStdString(ModeSuffix(mode));
    UpdateCaption();
}

void ScreenFrame::BroughtToFront() {
    if (!broughtToFrontBefore_) {
        broughtToFrontBefore_ = true;
        return;
    }
    RunGuarded([this] { RefreshLists(); });
}

void ScreenFrame::SetTag(const QString& tag) {
    tag_ = tag;
    UpdateCaption();
}

void ScreenFrame::SetCaptionSuffix(FormMode mode, const QString& suffix) {
    suffixes_[Slot(mode)] = suffix;
    UpdateCaption();
}

void ScreenFrame::SwitchMode(FormMode mode) {
    mode_ = mode;
    UpdateBold();
    UpdateCaption();
    RunGuarded([&] { EnterMode(mode); });
    emit modeChanged(static_cast<int>(mode));
}

void ScreenFrame::EnterMode(FormMode) {}

QPushButton* ScreenFrame::CreateModeButton(FormMode mode) {
    const ModeButtonLook look = LookOf(mode);
    auto* button = new QPushButton(tr(look.caption), this);
    button->setObjectName(QString::fromLatin1(look.name));
    RegisterModeButton(mode, button);
    connect(button, &QPushButton::clicked, this, Guard([this, mode] { SwitchMode(mode); }));
    return button;
}

void ScreenFrame::RegisterModeButton(FormMode mode, QAbstractButton* button) {
    modeButtons_[Slot(mode)] = button;
    UpdateBold();
}

QAbstractButton* ScreenFrame::ModeButton(FormMode mode) const {
    return modeButtons_[Slot(mode)];
}

void ScreenFrame::SetCancelButton(QAbstractButton* button) { cancel_ = button; }

void ScreenFrame::SetCloseSetting(SettingSource source) { closeSetting_ = std::move(source); }

void ScreenFrame::InstallCloseSetting(SettingSource source) {
    ProgramCloseSetting() = std::move(source);
}

bool ScreenFrame::MayClose() {
    const SettingSource& source = closeSetting_ ? closeSetting_ : ProgramCloseSetting();
    const std::string setting = source ? source() : std::string();
    return ConfirmDiscardChanges(tag_.toStdString(), mode_, setting, askOtherwise_);
}

void ScreenFrame::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    // A failure while asking keeps the screen open: closing would drop what
    // the person typed without their word.
    RunGuarded([&] { mayClose = MayClose(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void ScreenFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancel_ &&
        cancel_->isEnabled()) {
        cancel_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScreenFrame::UpdateCaption() {
    if (mode_ == FormMode::Report && !windowTitle().isEmpty()) return;
    setWindowTitle(tag_ + suffixes_[Slot(mode_)]);
}

void ScreenFrame::UpdateBold() {
    for (std::size_t i = 0; i < modeButtons_.size(); ++i) {
        QAbstractButton* button = modeButtons_[i];
        if (!button) continue;
        QFont font = button->font();
        font.setBold(i == Slot(mode_));
        button->setFont(font);
    }
}

}  // namespace veltrano
