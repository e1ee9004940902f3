// The frame every document and master screen sits on: a tag (the caption's
// base), the form mode with its caption suffix and bold mode button, the close
// question, Escape pressing the screen's Cancel button, and handlers that never
// let a failure escape. A screen derives from it, registers its mode buttons
// and reacts to EnterMode; the rules of its own modes (which fields open, what
// OK does) stay in the screen. Read next: common/FormMode.h (the rules it applies),
// HandlerGuard.h (how failures are shown).
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "common/FormMode.h"

class QAbstractButton;
class QPushButton;

namespace veltrano {

class ScreenFrame : public QWidget {
    Q_OBJECT
public:
    // Where the close setting (APPLICATION/FORMCLOSECNF) comes from. Read at
    // every close, so a setting loaded after the screen opened still counts.
    using SettingSource = std::function<std::string()>;

    // The screen starts in Inquiry with the caption tag + " [Inquiry]".
    explicit ScreenFrame(const QString& tag, QWidget* parent = nullptr);

    const QString& Tag() const { return tag_; }
    // A screen whose kind is chosen after construction (one screen class for
    // several document kinds) renames itself; the caption follows.
    void SetTag(const QString& tag);
    // A screen that words a suffix its own way (" [New]" on the user screen)
    // replaces the standard one.
    void SetCaptionSuffix(FormMode mode, const QString& suffix);
    FormMode Mode() const { return mode_; }

    // The mode switch: the bold type moves to the button of `mode`, the mode
    // changes, the caption becomes the tag and the mode's suffix (Report keeps
    // the caption), then EnterMode and the modeChanged signal run. Around
    // EnterMode the next record starts as the screen opens (NextRecord.h):
    // first pages before it, then grids at their first cell and the keyboard
    // on the box EnterMode gave it, or else on the screen's first box. Switching to
    // the mode in force runs the same steps (the screen clears and restarts).
    // A failure in EnterMode is shown and the new mode stays.
    // A mode that writes (New, Modify, Delete) whose button the user's rights
    // greyed is not entered, whoever asks for it (another screen handing
    // over, a command of this screen): false, and nothing changes.
    bool SwitchMode(FormMode mode);
    // Why the user's rights keep him out of `mode` ("" when they do not):
    // what the rights check wrote on the mode's button.
    QString RightRefusal(FormMode mode) const;
    // The rights check marks each control it greys with the reason, and
    // clears the mark on a control it enables.
    static void MarkRightRefused(QObject& control, const QString& why);
    static QString RightRefusalOf(const QObject* control);
    // The switch the person asks for with a mode button (a click, or its
    // letter with Alt): from New or Modify with something typed or picked
    // since the mode began, the "unsaved data" question comes first (unless
    // the close setting says never to ask), and No leaves the screen as it
    // is. False when the switch did not run.
    bool RequestMode(FormMode mode);

    // Makes the standard button of a mode ("&New" cmdNew, "Modif&y"
    // cmdModify, "&Delete" cmdDelete, "In&quiry" cmdInquiry, "Re&port"
    // cmdReport: no letter of a main-menu title, which Alt must leave to the
    // menu), registered and connected to RequestMode. The caller places it.
    QPushButton* CreateModeButton(FormMode mode);
    // Registers a button the screen made itself; clicking it does not switch
    // by itself (the screen connects it), but it takes part in the bold type.
    void RegisterModeButton(FormMode mode, QAbstractButton* button);
    QAbstractButton* ModeButton(FormMode mode) const;

    // Escape presses this button when it is enabled.
    void SetCancelButton(QAbstractButton* button);

    // The close setting for this screen; without one, the program-wide source
    // (InstallCloseSetting) is read, and without that the setting is empty.
    void SetCloseSetting(SettingSource source);
    static void InstallCloseSetting(SettingSource source);
    // What a setting other than "N", "U" or "D" means; true (ask in every
    // mode) unless the screen says otherwise.
    void SetAskOnOtherSettings(bool ask) { askOtherwise_ = ask; }

    // Asks the discard question when the person has typed or picked
    // something since the screen last entered a mode (or was saved) and the
    // setting and mode call for it; true when the screen may close. A screen
    // left as it opened, or as a save left it, has nothing to discard.
    bool MayClose();
    // Whether the person changed anything since the last mode switch or
    // MarkSaved.
    bool Touched() const { return touched_; }
    // What is on the screen is stored: closing now loses nothing, and the
    // next record starts as the screen opens (NextRecord.h): first pages,
    // grids at their first cell, the keyboard on the box the screen gave it
    // or else on its first box. Every save that succeeds calls it.
    void MarkSaved();

    // The main window calls this each time the screen comes to the front:
    // masters added on other screens since reach the lists this screen read
    // at its load, without reopening it. The first time (the screen has just
    // read them) passes.
    void BroughtToFront();

signals:
    // After every switch, with the FormMode as a number. Connect handlers
    // that can fail through Guard (HandlerGuard.h): nothing may escape a slot.
    void modeChanged(int mode);

protected:
    // The screen's part of a mode switch (enable fields, clear, move focus).
    // Runs guarded: a failure is shown, not thrown.
    virtual void EnterMode(FormMode mode);
    // Reads again the master lists the screen offers (units, accounts, ...),
    // keeping what is chosen in them. Runs guarded, like EnterMode.
    virtual void RefreshLists() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Watches the person's keys and clicks inside the screen for Touched; an
    // object of its own, so the screens' own event filters see only what
    // they watch.
    class TouchWatch;
    friend class TouchWatch;
    void Watch(QObject* watched, QEvent* event);
    void UpdateCaption();
    void UpdateBold();

    QString tag_;
    FormMode mode_ = FormMode::Inquiry;
    std::array<QPointer<QAbstractButton>, 5> modeButtons_{};
    std::array<QString, 5> suffixes_;
    QPointer<QAbstractButton> cancel_;
    SettingSource closeSetting_;
    bool askOtherwise_ = true;
    bool broughtToFrontBefore_ = false;
    bool touched_ = false;
};

}  // namespace veltrano
