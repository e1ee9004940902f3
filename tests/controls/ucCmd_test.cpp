// The OK/Cancel bar on a small host dialog: which events OK raises in each
// mode and in what order, the validation flag stopping the save silently, a
// handler's failure shown with its number as title, the Cancel question and
// its answers, Enter and Escape from the host's field, a host deleted inside
// an event, layout and stored properties.
#include "controls/ucCmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "common/Error.h"
#include "common/RecordingPrompt.h"

namespace veltrano {
namespace {

// A master screen as the hosts build it: one field, the bar, and handlers
// that log what they were asked to do.
class HostDialog : public QDialog {
public:
    // Hooks a logging handler to each event and shows the dialog at once. The handlers capture
    // this, which holds because the bar is a child of the dialog and goes when the dialog does.
    explicit HostDialog(int mode) {
        name = new QLineEdit(this);
        name->setObjectName("txtName");
        bar = new ucCmd(this);
        bar->SetQuorlex(mode);
        // OK does nothing while it is disabled, and a new bar starts that way, so the host has to
        // enable it.
        bar->SetEnableOK(true);
        auto& h = bar->Handlers();
        h.Validation = [this](bool& vError) {
            log.push_back("Validation");
            // The handler answers through its argument: true for an empty name tells the bar to
            // stop before the save event.
            vError = name->text().isEmpty();
        };
        h.RefIntegrity = [this](bool& rError) {
            log.push_back("RefIntegrity");
            rError = refuseDelete;
        };
        h.AddRecord = [this] { log.push_back("AddRecord"); };
        h.EditRecord = [this] { log.push_back("EditRecord"); };
        h.DeleteRecord = [this] { log.push_back("DeleteRecord"); };
        // The bar has already settled the result when it raises this event, asking the user first
        // where needed. The log records what the host was told.
        h.CancelClick = [this](MsgBoxResult& result) {
            log.push_back(result == MsgBoxResult::Yes ? "CancelClick Yes" : "CancelClick No");
        };
        show();
    }

    // Reaches the bar's buttons by object name. findChild searches nested children too, so the
    // dialog finds them inside the bar.
    QPushButton* Button(const char* name) { return findChild<QPushButton*>(name); }

    // Both widgets belong to the dialog as their parent, so nothing here deletes them.
    QLineEdit* name;
    ucCmd* bar;
    bool refuseDelete = false;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Stands in for the message boxes, so that a test can queue the answers and read what was shown.
// The prompt is declared before the scope that refers to it and so outlives it.
class CommandBar : public testing::Test {
protected:
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
};

// Runs OK in each mode with a valid name. The save modes validate first, deletion asks about
// references first, and a refusal there stops the delete event.
TEST_F(CommandBar, OkRaisesTheModesEventsInOrder) {
    struct Case {
        int mode;
        bool refuseDelete;
        Log expected;
    };
    // Inquiry changes nothing and so raises nothing, and 7, a number outside the modes listed
    // above it, must do the same instead of falling into a save.
    const Case cases[] = {
        {fmNew, false, {"Validation", "AddRecord"}},
        {fmEdit, false, {"Validation", "EditRecord"}},
        {fmDelete, false, {"RefIntegrity", "DeleteRecord"}},
        {fmDelete, true, {"RefIntegrity"}},
        {fmInquiry, false, {}},
        {7, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        HostDialog host(c.mode);
        host.name->setText("Acme");
        host.refuseDelete = c.refuseDelete;
        host.Button("cmdOK")->click();
        EXPECT_EQ(host.log, c.expected);
        // A busy cursor left behind would cover the whole application, so it must be gone after
        // each run, including those that stop early.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Checked once after the loop: the prompt is not emptied between cases, so a message from any
    // of them would still be here.
    EXPECT_EQ(prompt.Entries().size(), 0u);
}

TEST_F(CommandBar, ValidationErrorStopsTheSaveWithoutAMessage) {
    HostDialog host(fmNew);  // the name is empty: the handler sets vError
    host.Button("cmdOK")->click();
    // The missing AddRecord is the point: the handler has run, and the bar stopped there.
    EXPECT_EQ(host.log, Log{"Validation"});
    EXPECT_EQ(prompt.Entries().size(), 0u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Two routes are tried because they differ: Qt ignores click() on a disabled button, but ClickOK
// is called on the bar itself and needs a check of its own.
TEST_F(CommandBar, OkDoesNothingWhileDisabledEvenFromCode) {
    HostDialog host(fmEdit);
    host.name->setText("Acme");
    host.bar->SetEnableOK(false);
    host.Button("cmdOK")->click();
    host.bar->ClickOK();
    EXPECT_TRUE(host.log.empty());
}

TEST_F(CommandBar, HandlerFailureIsShownWithItsNumberAndTheScreenStays) {
    HostDialog host(fmNew);
    host.name->setText("Acme");
    // The handler that logged is replaced by one that throws. The error has to be caught inside
    // the bar, since Qt does not support exceptions that leave a handler through its event loop.
    host.bar->Handlers().AddRecord = [] { throw Error(kErrDuplicateKey, "SQLite", "The record already exists."); };
    host.Button("cmdOK")->click();
    ASSERT_EQ(prompt.Entries().size(), 1u);
    const auto& shown = prompt.Entries()[0];
    EXPECT_EQ(shown.text, "The record already exists.");
    // The title is the error's number with a blank before it, the place where a sign would stand:
    // kErrDuplicateKey shows as " 3022".
    EXPECT_EQ(shown.title, " 3022");
    EXPECT_EQ(shown.icon, Icon::Information);
    EXPECT_TRUE(host.isVisible());
    // The cursor has to come back on the failing path too, not just when the handler returns
    // normally.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The question depends on mode and unsaved changes together. Inquiry reports No without asking
// even when the flag is set; other modes report Yes unasked when nothing has changed.
TEST_F(CommandBar, CancelAsksOnlyWithUnsavedChangesAndNeverInInquiry) {
    struct Case {
        int mode;
        bool dirty;
        std::optional<Answer> answer;
        const char* reported;
        size_t questions;
    };
    const Case cases[] = {
        {fmInquiry, true, std::nullopt, "CancelClick No", 0},
        {fmNew, false, std::nullopt, "CancelClick Yes", 0},
        {fmEdit, true, Answer::Yes, "CancelClick Yes", 1},
        {fmEdit, true, Answer::No, "CancelClick No", 1},
        {fmDelete, true, Answer::No, "CancelClick No", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        prompt.Clear();
        // An answer is queued just for the cases that expect the question, and the count of
        // entries below proves whether it was asked.
        if (c.answer) prompt.QueueAnswer(*c.answer);
        HostDialog host(c.mode);
        host.bar->SetDirtyFlag(c.dirty);
        host.Button("cmdCancel")->click();
        EXPECT_EQ(host.log, Log{c.reported});
        ASSERT_EQ(prompt.Entries().size(), c.questions);
        if (c.questions) {
            const auto& q = prompt.Entries()[0];
            EXPECT_EQ(q.text, "This operation will discard unsaved data on the screen.\r"
                              "Are you sure you want to cancel?");
            EXPECT_EQ(q.icon, Icon::Question);
            EXPECT_EQ(q.buttons, Buttons::YesNo);
        }
        // Cancel reads the flag but leaves it as it was, whichever answer was given; clearing it
        // is not done by the bar.
        EXPECT_EQ(host.bar->DirtyFlag(), c.dirty);
    }
}

// A clerk at the keyboard, typing in the host's field: Enter presses OK,
// Escape presses Cancel (and so asks first when there are unsaved changes)
// instead of closing the dialog behind the bar's back.
TEST_F(CommandBar, EnterPressesOkAndEscapePressesCancelFromTheHostsField) {
    // Sends press and release straight to the widget, so no window system is needed. A key the
    // field does not use is passed on by Qt to its parents, which is how it can reach the dialog.
    auto press = [](QWidget* widget, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &up);
    };
    struct Case {
        int key;
        int mode;
        bool dirty;
        Log expected;
        size_t questions;
    };
    const Case cases[] = {
        {Qt::Key_Return, fmNew, false, {"Validation", "AddRecord"}, 0},
        {Qt::Key_Escape, fmNew, false, {"CancelClick Yes"}, 0},
        {Qt::Key_Escape, fmEdit, true, {"CancelClick No"}, 1},
        {Qt::Key_Escape, fmInquiry, true, {"CancelClick No"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key == Qt::Key_Return ? "Enter" : "Escape");
        prompt.Clear();
        // With No queued, Escape in a changed edit screen reports No to the host. The other cases
        // expect no question and queue nothing.
        if (c.questions) prompt.QueueAnswer(Answer::No);
        HostDialog host(c.mode);
        host.name->setText("Acme");
        host.bar->SetDirtyFlag(c.dirty);
        host.name->setFocus();
        press(host.name, c.key);
        EXPECT_EQ(host.log, c.expected);
        EXPECT_EQ(prompt.Entries().size(), c.questions);
        EXPECT_TRUE(host.isVisible()) << "only the host's own handler closes it";
    }
}

// A host may close itself for good inside its own handler. That destroys the bar, its buttons and
// the handler being run while the bar's click code is still on the stack, so that code must not
// touch its members after the call returns.
TEST_F(CommandBar, HostDeletedInsideItsHandlerDoesNotBringTheBarDown) {
    auto* host = new HostDialog(fmEdit);
    host->name->setText("Acme");
    // QPointer turns null when the object is destroyed, so the test can ask about the host without
    // using a dangling pointer.
    QPointer<HostDialog> watch(host);
    host->bar->Handlers().EditRecord = [host] { delete host; };
    host->Button("cmdOK")->click();
    EXPECT_TRUE(watch.isNull());
    // The override cursor belongs to the application and not to the bar, so it has to be restored
    // even when the bar is already gone.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    auto* other = new HostDialog(fmNew);
    QPointer<HostDialog> watchOther(other);
    // The same for the Cancel event, whose result argument must also outlive the host. This
    // replaces the logging handler, which would be deleted along with its log.
    other->bar->Handlers().CancelClick = [other](MsgBoxResult&) { delete other; };
    other->Button("cmdCancel")->click();
    EXPECT_TRUE(watchOther.isNull());
}

// Switches from one layout to the other and checks positions in twips turned into pixels. Going
// back to vertical shows that the layout is set afresh and that nothing of the horizontal one
// remains.
TEST_F(CommandBar, StyleLaysTheButtonsOutAndBack) {
    HostDialog host(fmNew);
    QPushButton* cancel = host.Button("cmdCancel");
    host.bar->SetStyle(QuorlexHorizontal);
    EXPECT_EQ(cancel->pos(), QPoint(TwipsToPixels(1320), TwipsToPixels(60)));
    EXPECT_EQ(host.bar->size(), QSize(TwipsToPixels(2580), TwipsToPixels(495)));
    host.bar->SetStyle(QuorlexVertical);
    EXPECT_EQ(cancel->pos(), QPoint(TwipsToPixels(60), TwipsToPixels(480)));
    EXPECT_EQ(host.bar->size(), QSize(TwipsToPixels(1350), TwipsToPixels(930)));
    // OK keeps the same corner in the vertical layout; the style moves Cancel and resizes the bar
    // around them.
    EXPECT_EQ(host.Button("cmdOK")->pos(), QPoint(TwipsToPixels(60), TwipsToPixels(60)));
}

TEST_F(CommandBar, StoredLayoutLeavesTheModeTextUntilTheHostSetsTheMode) {
    ucCmd placed;
    EXPECT_EQ(placed.Quorlex(), fmInquiry);
    EXPECT_TRUE(placed.WriteProperties().isEmpty());  // all defaults

    placed.SetQuorlex(fmEdit);
    placed.SetEnableOK(true);
    placed.SetStyle(QuorlexHorizontal);
    const QVariantMap stored = placed.WriteProperties();
    // Just the three settings that differ from their defaults are stored: mode, enabled OK and
    // style.
    EXPECT_EQ(stored.size(), 3);

    ucCmd loaded;
    loaded.ReadProperties(stored);
    EXPECT_EQ(loaded.Quorlex(), fmEdit);
    // Loading restores the mode but not its text, which remains empty until a host sets the mode.
    EXPECT_EQ(loaded.QuorlexText(), "");
    EXPECT_TRUE(loaded.EnableOK());
    EXPECT_EQ(loaded.size(), QSize(TwipsToPixels(2580), TwipsToPixels(495)));
    // The mode is already fmEdit here, yet setting it again must fill in the text. A shortcut that
    // returns when the value is unchanged would leave the text empty.
    loaded.SetQuorlex(fmEdit);
    EXPECT_EQ(loaded.QuorlexText(), "Edit");
}

}  // namespace
}  // namespace veltrano
