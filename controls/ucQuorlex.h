// The form-mode button bar: New, Edit, Delete and Inquiry buttons with which
// the user moves the host screen between the four modes (basQuorlex.h
// numbering); the button of the mode in force is bold. Before it leaves a
// mode with unsaved changes (DirtyFlag) it asks; after a switch it tells the
// host to unlock or lock its fields, to clear them and to start the mode.
// SetActions enables only the modes the user's groups may use for one action
// (tables Action, GroupToAction, GroupToUser of the system database) and
// starts the action's default mode.
//
// A switch started by a click never lets a handler's failure out (it is
// shown); a switch started from code (SetQuorlex, the Click methods,
// SetActions) passes it to the caller. Handlers may close the host screen.
// Read next: ucCmd.h (the OK/Cancel bar beside it).
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QVariantMap>
#include <QWidget>

#include "controls/basQuorlex.h"

class QPushButton;

namespace veltrano {

class Connection;

class ucQuorlex : public QWidget {
    Q_OBJECT
public:
    // In the order hosts know them. ModeChange is part of the interface only:
    // no operation of the bar raises it.
    struct Events {
        std::function<void()> NewClick;
        std::function<void()> InquiryClick;
        std::function<void()> EditClick;
        std::function<void()> DeleteClick;
        std::function<void()> ClearFields;
        std::function<void(bool& Value)> EnableAll;
        std::function<void(bool& Cancelled, std::string& CurrentMode, std::string& NewMode)> ModeChange;
    };

    // A newly placed bar: every button enabled, horizontal, already switched
    // to New (before any handler is bound). Buttons "cmdNew", "cmdEdit",
    // "cmdDelete", "cmdInquiry".
    explicit ucQuorlex(QWidget* parent = nullptr);

    Events& Handlers() { return events_; }

    bool DirtyFlag() const { return dirty_; }
    void SetDirtyFlag(bool dirty) { dirty_ = dirty; }
    int Quorlex() const { return quorlex_; }
    // Presses the button of `mode`; nothing happens outside 0..3 or when that
    // button is disabled.
    void SetQuorlex(int mode);
    const std::string& QuorlexText() const { return quorlexText_; }
    void SetQuorlexText(std::string text) { quorlexText_ = std::move(text); }

    bool NewEnabled() const;
    void SetNewEnabled(bool enabled);
    bool EditEnabled() const;
    void SetEditEnabled(bool enabled);
    bool DeleteEnabled() const;
    void SetDeleteEnabled(bool enabled);
    bool InquiryEnabled() const;
    void SetInquiryEnabled(bool enabled);

    // Press a button from code: the switch runs when the button is enabled.
    void ClickInquiry();
    void ClickNew();
    void ClickEdit();
    void ClickDelete();

    int Style() const { return style_; }
    // 1 horizontal (5115 x 495 twips); 0 or any other value stacks the
    // buttons at tops 60, 480, 900, 1320 (1320 x 1740).
    void SetStyle(int style);

    // Enables the modes any of the user's groups is granted ("Y", exactly)
    // for the action, then presses the button of the action's DefaultOption
    // ("N", "E", "D", "I"), which does nothing when that mode is not granted.
    // Values are bound. A database failure, or an action without its Action
    // row, raises the layer's error; the buttons are then already set.
    void SetActions(long ActionId, const std::string& UserId, Connection& conIPB);

    // The stored layout: "Quorlex" (default 3) through SetQuorlex, which runs
    // the switch while the buttons still have their designed state; the four
    // enabled flags (default true); "Style" (default 1).
    void ReadProperties(const QVariantMap& stored);
    // Only values that differ from their defaults ("QuorlexText": "Inquiry").
    QVariantMap WriteProperties() const;

    QPushButton* Button(int mode) const;

    // First lines of the switch question (the rest: CR, "Are you sure you
    // want to change to ", the mode's text, "?").
    static const char* const kDiscardLine;   // switching to Edit
    static const char* const kLooseLine;     // switching to New, Delete, Inquiry

private:
    void Press(int mode);
    void Switch(int mode);
    void LayOut();

    Events events_;
    std::array<QPushButton*, 4> buttons_{};
    int quorlex_ = fmNew;
    std::string quorlexText_ = "Inquiry";
    bool dirty_ = false;
    int style_ = ButtonHorizontal;
};

}  // namespace veltrano
