// The OK/Cancel command bar a master screen places once, named "ucOKCanc".
// It knows the screen's form mode (basQuorlex.h numbering) and turns a click
// into the screen's events: OK asks the screen to validate (or, deleting, to
// check the record may go) and then to add, change or delete; Cancel asks
// whether to drop unsaved changes when the screen has said it has some, and
// reports the answer. The bar reads and writes no data and never changes the
// mode, the dirty flag or the OK button on its own.
//
// Host handlers run synchronously and may close (even delete) the screen:
// the bar copies each handler before calling it and touches nothing but the
// pointer and the error display afterwards. A failure raised by a handler
// during OK is shown (information icon, the description as text, the number
// as title) and not passed on; one raised during Cancel is shown as any
// handler failure (HandlerGuard.h). Neither ends the program.
// OK is the default button of a dialog host (Enter presses it); Escape
// anywhere on the host screen presses Cancel, which runs the Cancel sequence
// rather than closing the host behind the bar's back.
// Read next: ucQuorlex.h (the mode bar), platform/ui/ScreenFrame.h.
#pragma once

#include <functional>
#include <string>

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "controls/basQuorlex.h"

class QPushButton;

namespace veltrano {

class ucCmd : public QWidget {
    Q_OBJECT
public:
    // The events, in the order hosts know them. Arguments are references the
    // handler sets. An unset handler counts as one that does nothing.
    struct Events {
        std::function<void(MsgBoxResult& Result)> CancelClick;
        std::function<void(bool& vError)> Validation;
        std::function<void(bool& rError)> RefIntegrity;
        std::function<void()> AddRecord;
        std::function<void()> EditRecord;
        std::function<void()> DeleteRecord;
    };

    // A newly placed bar: Inquiry mode with empty mode text, OK disabled,
    // vertical. Buttons "cmdOK" and "cmdCancel".
    explicit ucCmd(QWidget* parent = nullptr);

    Events& Handlers() { return events_; }

    int Quorlex() const { return quorlex_; }
    // Stores the mode and sets QuorlexText to its text (empty outside 0..3).
    void SetQuorlex(int mode);
    const std::string& QuorlexText() const { return quorlexText_; }
    void SetQuorlexText(std::string text) { quorlexText_ = std::move(text); }
    bool DirtyFlag() const { return dirty_; }
    void SetDirtyFlag(bool dirty) { dirty_ = dirty; }
    bool EnableOK() const;
    void SetEnableOK(bool enabled);
    int Style() const { return style_; }
    // 1 horizontal (2580 x 495 twips); 0 or any other value vertical (1350 x 930).
    void SetStyle(int style);

    // The screen's stored layout: "Quorlex" (default 3) goes straight into the
    // mode, so QuorlexText stays as it was until the host sets the mode;
    // "EnableOK" (default false); "Style" (default 0) through SetStyle.
    void ReadProperties(const QVariantMap& stored);
    // Only values that differ from their defaults.
    QVariantMap WriteProperties() const;

    // The OK and Cancel sequences, as a click runs them. OK does nothing
    // while the OK button is disabled. Neither lets a failure out.
    void ClickOK();
    void ClickCancel();

    QPushButton* OKButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    // "This operation will discard unsaved data on the screen." CR
    // "Are you sure you want to cancel?"
    static const char* const kCancelQuestion;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    // Watches the host screen for Escape from the moment the bar is shown.
    void WatchHost();

    Events events_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int quorlex_ = fmInquiry;
    std::string quorlexText_;
    bool dirty_ = false;
    int style_ = QuorlexVertical;
    QPointer<QWidget> escapeHost_;
};

}  // namespace veltrano
