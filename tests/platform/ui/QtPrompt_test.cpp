/*
 * Checks both halves of the Qt prompts: the builders that turn a request into a box or file
 * dialog, inspected without being run, and the QtPrompt calls that block until the user answers.
 * For a blocking call the test first schedules its action with WhenShown, then makes the call, and
 * the action runs inside the dialog's own event loop. The answer that comes back is then compared
 * with what was pressed or typed. The file dialog tests also work on real folders, as the dialog's
 * listing and name completion are part of what they check.
 */
#include "platform/ui/QtPrompt.h"

#include <fstream>
#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/ui/MessageBoard.h"
#include "tests/support/FileDialogListing.h"
#include "tests/support/SqliteLocks.h"
#include "tests/support/TestHelpers.h"

namespace veltrano {
namespace {

// Acts on the next dialog of type T once its modal loop runs. Should the
// dialog never show, every dialog is rejected so the test fails rather than
// hangs.
template <typename T>
void WhenShown(std::function<void(T*)> act, int triesLeft = 200) {
    // The timer can fire only when an event loop runs, and the blocking call made next supplies
    // it, so WhenShown has to come before that call. The first look is immediate and each retry
    // waits 10 ms, so 200 retries give the dialog about two seconds. The action is captured by
    // value because this function has returned by the time it runs.
    QTimer::singleShot(triesLeft == 200 ? 0 : 10, [act, triesLeft] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Hidden dialogs are also top-level widgets, so visibility is checked to avoid acting
            // on one that was built but is not running.
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                act(dialog);
                return;
            }
        }
        if (triesLeft > 0) return WhenShown<T>(act, triesLeft - 1);
        ADD_FAILURE() << "dialog never shown";
        // Rejecting ends whatever modal loop is running, which lets the blocked prompt call return
        // to the test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
    });
}

TEST(QtPromptTest, ButtonMappingRoundTrips) {
    struct Case {
        Buttons buttons;
        std::vector<Answer> answers;
    };
    const Case cases[] = {
        {Buttons::Ok, {Answer::Ok}},
        {Buttons::OkCancel, {Answer::Ok, Answer::Cancel}},
        {Buttons::YesNo, {Answer::Yes, Answer::No}},
        {Buttons::YesNoCancel, {Answer::Yes, Answer::No, Answer::Cancel}},
        {Buttons::RetryCancel, {Answer::Retry, Answer::Cancel}},
        {Buttons::AbortRetryIgnore, {Answer::Abort, Answer::Retry, Answer::Ignore}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        MessageRequest request;
        request.buttons = c.buttons;
        QMessageBox::StandardButtons expected;
        // The expected set is gathered from the single-button mapping, so the two mappings are
        // held to agree: for YesNo it is Yes combined with No. Each button must also lead back to
        // the answer it came from.
        for (Answer a : c.answers) {
            expected |= ToQtButton(a);
            EXPECT_EQ(FromQtButton(ToQtButton(a), request), a);
        }
        EXPECT_EQ(ToQtButtons(c.buttons), expected);
    }
    // A box shut without a button answers as Escape would.
    MessageRequest yesNo;
    // With no Cancel on offer, No is the answer Escape gives for a Yes/No box.
    yesNo.buttons = Buttons::YesNo;
    EXPECT_EQ(FromQtButton(QMessageBox::NoButton, yesNo), Answer::No);
}

TEST(QtPromptTest, MessageBoxShowsRequestAsPlainText) {
    MessageRequest request;
    // The text mixes CR LF with a lone CR, and both must end up as one LF. The tags and the
    // ampersand have to come through as typed, which is why the box must be in plain text format.
    request.text = "<b>Party</b> A & B\r\nAre you sure you want to cancel?\rReally";
    request.icon = Icon::Exclamation;
    request.buttons = Buttons::YesNo;
    request.defaultAnswer = Answer::No;
    auto box = BuildMessageBox(request, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), "<b>Party</b> A & B\nAre you sure you want to cancel?\nReally");
    EXPECT_EQ(box->windowTitle().toStdString(), kProductTitle);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));

    // A default the box cannot offer falls back to its first button.
    request.defaultAnswer = Answer::Retry;
    auto fallback = BuildMessageBox(request, nullptr);
    EXPECT_EQ(fallback->defaultButton(), fallback->button(QMessageBox::Yes));
}

// A question over a long list (every row a restore would change) keeps its
// first and last lines as the message and the list between them in a box
// that scrolls, so the buttons stay on the screen; Yes still answers.
TEST(QtPromptTest, ALongListIsShownInAScrollingBoxBetweenItsFirstAndLastLines) {
    MessageRequest request;
    request.text = "Restoring it would make 250 changes; the first 200 are:\n";
    // With the opening line and the closing question this makes 202 lines, of which the middle 200
    // belong in the list.
    for (int i = 1; i <= 200; ++i) request.text += "  - the setting K" + std::to_string(i) + " would be added\n";
    request.text += "Restore it?";
    request.buttons = Buttons::YesNo;
    request.defaultAnswer = Answer::No;
    auto box = BuildMessageBox(request, nullptr);
    // A blank line in the message marks the place the list was taken from.
    EXPECT_EQ(box->text(), "Restoring it would make 250 changes; the first 200 are:\n\nRestore it?");
    auto* list = box->findChild<QPlainTextEdit*>(QStringLiteral("txtMessageList"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isReadOnly());
    const QStringList shown = list->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(shown.size(), 200);
    EXPECT_EQ(shown.front(), "  - the setting K1 would be added");
    EXPECT_EQ(shown.back(), "  - the setting K200 would be added");
    // A short message has no list.
    request.text = "Delete?\nReally?";
    EXPECT_EQ(BuildMessageBox(request, nullptr)->findChild<QPlainTextEdit*>(QStringLiteral("txtMessageList")), nullptr);

    QtPrompt prompt;
    // The 41 line breaks leave forty empty lines between the first and the last, so a list is due
    // even when its rows hold no text.
    request.text = std::string(40, 'x') + "\n" + std::string(40, '\n') + "Restore it?";
    WhenShown<QMessageBox>([](QMessageBox* shownBox) {
        EXPECT_NE(shownBox->findChild<QPlainTextEdit*>(QStringLiteral("txtMessageList")), nullptr);
        shownBox->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(prompt.Message(request), Answer::Yes);
}

TEST(QtPromptTest, MessageReturnsTheButtonPressed) {
    QtPrompt prompt;
    MessageRequest request;
    request.text = "Delete?";
    request.buttons = Buttons::YesNoCancel;
    request.defaultAnswer = Answer::Cancel;

    WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_EQ(prompt.Message(request), Answer::No);

    // Pressing whatever the box calls its default proves that the request's default answer reached
    // the dialog: Cancel here, although Yes comes first in the set.
    WhenShown<QMessageBox>([](QMessageBox* box) { box->defaultButton()->click(); });
    EXPECT_EQ(prompt.Message(request), Answer::Cancel);
}

TEST(QtPromptTest, InputTellsCancelFromEmpty) {
    QtPrompt prompt;
    WhenShown<QInputDialog>([](QInputDialog* d) {
        // The third argument of Input is the text the box opens with. Clearing it and accepting is
        // a real answer, so it must come back as empty but not cancelled.
        EXPECT_EQ(d->textValue(), "old reason");
        d->setTextValue(QString());
        d->accept();
    });
    InputAnswer empty = prompt.Input("Please Give Reason For Deletion!", "", "old reason");
    EXPECT_FALSE(empty.cancelled);
    EXPECT_EQ(empty.text, "");

    WhenShown<QInputDialog>([](QInputDialog* d) {
        // Text is put in before the rejection to show that a cancelled box does not hand back what
        // was typed.
        d->setTextValue(QStringLiteral("typed"));
        d->reject();
    });
    InputAnswer cancelled = prompt.Input("Reason", "", "");
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.text, "");
}

TEST(QtPromptTest, ASecretIsTypedUnseenAndCancelGivesNothing) {
    QtPrompt prompt;
    WhenShown<QInputDialog>([](QInputDialog* d) {
        // The echo mode is read while the box is open, since that is the only time the test can
        // reach the dialog.
        EXPECT_EQ(d->textEchoMode(), QLineEdit::Password);
        EXPECT_EQ(d->labelText(), "Type the password");
        EXPECT_EQ(d->windowTitle(), "Wizard");
        EXPECT_EQ(d->textValue(), "");
        d->setTextValue(QStringLiteral("s3cret:x"));
        d->accept();
    });
    InputAnswer typed = prompt.SecretInput("Type the password", "Wizard");
    EXPECT_FALSE(typed.cancelled);
    EXPECT_EQ(typed.text, "s3cret:x");

    WhenShown<QInputDialog>([](QInputDialog* d) {
        d->setTextValue(QStringLiteral("typed"));
        d->reject();
    });
    InputAnswer cancelled = prompt.SecretInput("Type the password", "Wizard");
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.text, "");
}

TEST(QtPromptTest, FileDialogsCarryRequestAndCancelGivesNothing) {
    FileRequest request;
    request.title = "Restore from";
    request.filter = "Backup files (*.bak);;All files (*)";
    request.startPath = "/tmp";
    // The second argument chooses the kind of dialog: true saves, false opens an existing file.
    auto save = BuildFileDialog(request, true, nullptr);
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    // The double semicolon separates the filters, so one request string gives two entries.
    EXPECT_EQ(save->nameFilters(), QStringList({"Backup files (*.bak)", "All files (*)"}));
    EXPECT_EQ(save->directory().absolutePath(), "/tmp");
    EXPECT_EQ(save->windowTitle(), "Restore from");
    EXPECT_EQ(BuildFileDialog(request, false, nullptr)->fileMode(), QFileDialog::ExistingFile);

    QtPrompt prompt;
    WhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(prompt.OpenFile(request), std::nullopt);
}

// A report's file saved twice by keys in one folder: the second name typed
// into the box is the file written, whatever the first was called.
TEST(QtPromptTest, ASecondFileNameTypedIntoTheBoxIsTheFileSaved) {
    test::ScratchFolder folder;
    FileRequest request;
    request.title = "Select Output File Name";
    request.filter = "Text (*.txt);;All files (*)";
    request.startPath = folder.Path().string();
    QtPrompt prompt;
    // Both names begin with "rg23d" and the first file exists by the second round, so the box has
    // a similar name to offer while the second is being typed.
    for (const char* name : {"rg23d.txt", "rg23d-2.txt"}) {
        SCOPED_TRACE(name);
        WhenShown<QFileDialog>([&](QFileDialog* d) {
            // Typing waits for the folder's listing, so that the names the dialog can offer are
            // there before the first key.
            ASSERT_TRUE(test::AwaitFileDialogListing(*d));
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(box, nullptr);
            box->setFocus();
            QTest::keyClicks(box, name, Qt::NoModifier, 20);
            QApplication::processEvents();
            // Return goes to whichever widget has the focus, as a real key press would, and not
            // straight to the name box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        const auto saved = prompt.SaveFile(request);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(*saved, (folder / name).string());
        // The file is really written, so the next round finds it in the folder.
        std::ofstream(*saved) << "report";
    }
}

// The wizard's Select Location and the maintenance tools start their dialogs
// in the data folder, beside the open databases. A ".db" and a "-shm" do not
// tell Qt their type by name, and reading them to find out dropped this
// process's locks on them.
TEST(QtPromptTest, FileDialogInTheDataFolderKeepsTheOpenDatabasesLocked) {
    test::ScratchFolder folder;
    // The vector keeps both connections open until the test ends; a closed one would have no locks
    // left to lose.
    std::vector<std::unique_ptr<Connection>> open;
    for (const char* name : {"system.db", "ABC2026.mdb"}) {
        const std::string file = (folder / name).string();
        Connection::CreateFileDatabase(file);
        open.push_back(std::make_unique<Connection>("Provider=Veltrano.File;Data Source=" + file));
        open.back()->Execute("CREATE TABLE t (x INTEGER)");
    }
    // This first look shows that the locks are held beforehand, so a loss found later can be put
    // down to the dialog.
    ASSERT_EQ(test::DescribeUnlocked(test::UnlockedSqliteFiles()), "(none)");

    FileRequest request;
    request.title = "Select Location";
    request.startPath = (folder / "NEW.mdb").string();
    auto dialog = BuildFileDialog(request, true, nullptr);
    // The listing is read in the background. Checking the locks before it is done could pass
    // without the dialog having looked at the files.
    ASSERT_TRUE(test::AwaitFileDialogListing(*dialog));

    EXPECT_EQ(test::DescribeUnlocked(test::UnlockedSqliteFiles()), "(none)");
    dialog->reject();
}

TEST(QtPromptTest, BoardShowsTextReadOnlyUntilClosed) {
    QtPrompt prompt;
    QString shown;
    QString title;
    bool readOnly = false;
    // The values are copied out here because the board is only reachable while its loop runs; the
    // checks follow once Board has returned.
    WhenShown<MessageBoard>([&](MessageBoard* board) {
        auto* text = board->findChild<QPlainTextEdit*>(QStringLiteral("txtMessage"));
        shown = text->toPlainText();
        readOnly = text->isReadOnly();
        title = board->windowTitle();
        board->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    // An empty title gives the board its own "Message Board". CR LF becomes LF in the text, while
    // the tab between the columns is kept.
    prompt.Board("", "Item is in use by following modules:\r\nInvoice\t12\r\n");
    EXPECT_EQ(shown, "Item is in use by following modules:\nInvoice\t12\n");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(title, "Message Board");
}

// Enter while reading leaves the board open; Esc closes it.
TEST(QtPromptTest, MessageBoardClosesOnEscNotOnEnter) {
    MessageBoard board;
    // The 300 characters form one line wider than the board is likely to be, and Message must give
    // it back without breaks added by wrapping.
    board.SetMessage(QString(300, QLatin1Char('x')) + QStringLiteral("\nsecond line"));
    board.show();
    auto* text = board.findChild<QPlainTextEdit*>(QStringLiteral("txtMessage"));
    text->setFocus();
    // The key goes to the text box that has the focus. The text is compared afterwards because
    // Enter must not add a line to it either.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(board.isVisible());
    EXPECT_EQ(board.Message(), QString(300, QLatin1Char('x')) + QStringLiteral("\nsecond line"));
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(board.isVisible());
}

}  // namespace
}  // namespace veltrano
