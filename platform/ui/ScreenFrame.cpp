#include "platform/ui/ScreenFrame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NextRecord.h"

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
    // Alt and a main-menu title's letter (File, Master, Transaction,
    // Reports, MIS, Options, Window, Help) opens that menu: Alt+M pressed
    // Modify where the clerk meant the Master menu.
    case FormMode::Inquiry: return {"In&quiry", "cmdInquiry"};
    case FormMode::New: return {"&New", "cmdNew"};
    case FormMode::Modify: return {"Modif&y", "cmdModify"};
    case FormMode::Delete: return {"&Delete", "cmdDelete"};
    case FormMode::Report: return {"Re&port", "cmdReport"};
    }
    return {"", ""};
}

std::size_t Slot(FormMode mode) { return static_cast<std::size_t>(mode); }

// A key that changes what a field holds: a character, Delete, Backspace,
// Insert (a lookup fills the field), or a step in a list or number box.
// Moves, Tab, Enter, Escape and shortcuts change nothing.
bool EditingKey(const QKeyEvent& key, const QObject* watched) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key.key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Insert:
        case Qt::Key_Space:
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return qobject_cast<const QComboBox*>(watched) != nullptr;
        default:
            break;
    }
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint();
}

}  // namespace

// The keys and clicks of the person reach the application first: one
// watcher for the whole program hands each press to the screens it falls in.
class ScreenFrame::TouchWatch : public QObject {
public:
    using QObject::QObject;

    static void InstallOnce() {
        static QPointer<TouchWatch> installed;
        if (installed || !qApp) return;
        installed = new TouchWatch(qApp);
        qApp->installEventFilter(installed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
        // Up to the window: a dialog the screen opened is a window of its
        // own, and what is typed there is the dialog's.
        for (QWidget* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (auto* frame = qobject_cast<ScreenFrame*>(w)) frame->Watch(watched, event);
            if (w->isWindow()) break;
        }
        return false;
    }
};

void ScreenFrame::Watch(QObject* watched, QEvent* event) {
    if (touched_) return;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress) {
        touched_ = EditingKey(*static_cast<QKeyEvent*>(event), watched);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        bool modeOrCancel = button == cancel_;
        for (const auto& b : modeButtons_) modeOrCancel = modeOrCancel || b == button;
        touched_ = !modeOrCancel;
    } else {
        // A click in a grid, a list or a drop-down may change a value; one in
        // a text box only places the cursor.
        for (QWidget* w = widget; w && w != this && !touched_; w = w->parentWidget())
            touched_ = qobject_cast<QAbstractItemView*>(w) || qobject_cast<QComboBox*>(w);
    }
}

ScreenFrame::ScreenFrame(const QString& tag, QWidget* parent) : QWidget(parent), tag_(tag) {
    for (FormMode mode : {FormMode::Inquiry, FormMode::New, FormMode::Modify, FormMode::Delete,
                          FormMode::Report})
        suffixes_[Slot(mode)] = QString::fromStdString(ModeSuffix(mode));
    UpdateCaption();
    TouchWatch::InstallOnce();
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

namespace {
constexpr const char* kRightRefused = "veltranoRightRefused";
}  // namespace

void ScreenFrame::MarkRightRefused(QObject& control, const QString& why) {
    control.setProperty(kRightRefused, why.isEmpty() ? QVariant() : QVariant(why));
}

QString ScreenFrame::RightRefusalOf(const QObject* control) {
    return control ? control->property(kRightRefused).toString() : QString();
}

QString ScreenFrame::RightRefusal(FormMode mode) const { return RightRefusalOf(modeButtons_[Slot(mode)]); }

bool ScreenFrame::SwitchMode(FormMode mode) {
    // A screen reached from another one keeps its own rights: the opener's
    // letters never carry it into a writing mode its own button refuses.
    if (mode != FormMode::Inquiry && mode != FormMode::Report && !RightRefusal(mode).isEmpty()) return false;
    mode_ = mode;
    UpdateBold();
    UpdateCaption();
    // The next record starts as the screen opens; the screen's own part may
    // still put the keyboard on a box of its choice (its first, a page it
    // opens on). A keyboard it left where it was goes to the first box.
    ShowFirstPages(*this);
    const QPointer<QWidget> before = focusWidget();
    RunGuarded([&] { EnterMode(mode); });
    QWidget* chosen = focusWidget();
    PutKeyboardAtStart(*this, chosen != before && ChoseTypingBox(*this, chosen) ? chosen : nullptr);
    // What the mode put on the screen is the screen's, not the person's.
    touched_ = false;
    emit modeChanged(static_cast<int>(mode));
    return true;
}

bool ScreenFrame::RequestMode(FormMode mode) {
    // Only New and Modify hold typed work, and a screen set never to ask
    // before it closes ("N") drops it on a switch as on a close.
    if ((mode_ == FormMode::New || mode_ == FormMode::Modify) && !MayClose()) return false;
    return SwitchMode(mode);
}

void ScreenFrame::EnterMode(FormMode) {}

void ScreenFrame::MarkSaved() {
    touched_ = false;
    // The save emptied the screen for the next record (or left the stored
    // one on it): nothing of where the last one was typed stays current. A
    // box the screen already gave the keyboard keeps it.
    QWidget* now = focusWidget();
    StartNextRecord(*this, ChoseTypingBox(*this, now) ? now : nullptr);
}

QPushButton* ScreenFrame::CreateModeButton(FormMode mode) {
    const ModeButtonLook look = LookOf(mode);
    auto* button = new QPushButton(tr(look.caption), this);
    button->setObjectName(QString::fromLatin1(look.name));
    RegisterModeButton(mode, button);
    connect(button, &QPushButton::clicked, this, Guard([this, mode] { RequestMode(mode); }));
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
    if (!touched_) return true;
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
