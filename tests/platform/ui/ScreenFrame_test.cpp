/*
 * Tests the frame shared by the data screens: its mode switching, its captions, its question about
 * unsaved data and how it shows a handler's failure. VoucherScreen is a minimal screen built on
 * it, whose EnterMode resets the field and whose Save re-enters the current mode. The fixture puts
 * a RecordingPrompt in place of real message boxes, so a test queues an answer first, then clicks
 * or closes, then counts the messages. A close setting, given per screen or for the whole program,
 * decides together with the mode and the typing whether closing asks.
 */
#include "platform/ui/ScreenFrame.h"

#include <stdexcept>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {
namespace {

// A small voucher screen: the four mode buttons, a field, OK and Cancel.
// A successful OK keeps the mode and clears the field, as the document
// screens do.
class VoucherScreen : public ScreenFrame {
public:
    VoucherScreen() : ScreenFrame(QStringLiteral("Cash/Bank Payment")) {
        auto* layout = new QVBoxLayout(this);
        // The frame makes the mode buttons, and the tests look them up by object names such as
        // cmdNew. The screen only places them in its layout.
        for (FormMode mode : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
            layout->addWidget(CreateModeButton(mode));
        amount = new QLineEdit(this);
        amount->setObjectName(QStringLiteral("txtAmount"));
        layout->addWidget(amount);
        auto* ok = new QPushButton(QStringLiteral("&OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        layout->addWidget(ok);
        layout->addWidget(cancel);
        // Names the button that Escape presses; the close itself comes from that button's own
        // handler below.
        SetCancelButton(cancel);
        // Guard turns an exception thrown by Save into a message, because an exception must not
        // travel out of a slot through Qt's event loop.
        connect(ok, &QPushButton::clicked, this, Guard([this] { Save(); }));
        connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    }

    // A failing save throws before anything changes, so the count, the mode and the typed amount
    // stay as they were. A successful one switches to the mode it is already in, which runs
    // EnterMode again and so clears the field for the next voucher.
    void Save() {
        if (failSave) throw Error(kErrDuplicateKey, "daCash", "Voucher Already Present. Use Another Voucher No.");
        ++saves;
        SwitchMode(Mode());
    }

    // Assigned in the constructor body, so EnterMode can only run once construction has got that
    // far.
    QLineEdit* amount;
    int saves = 0;
    bool failSave = false;
    bool failEnter = false;

protected:
    // The field accepts input in New and Modify only. The throw comes last, so a failing entry
    // still leaves the field cleared and correctly enabled.
    void EnterMode(FormMode mode) override {
        amount->clear();
        amount->setEnabled(mode == FormMode::New || mode == FormMode::Modify);
        if (failEnter) throw std::runtime_error("fields not ready");
    }
};

class ScreenFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback reads the member each time it is called, so a test can change the setting
        // after this point and the next close sees it.
        screen.SetCloseSetting([this] { return setting; });
        screen.show();
    }

    QPushButton* Button(const char* name) {
        auto* button = screen.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // screen goes while the prompt is still in place and the setting its callback reads still
    // exists.
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    std::string setting = "U";
    VoucherScreen screen;
};

TEST_F(ScreenFrameTest, ModeButtonsSetCaptionAndBold) {
    // No mode has been chosen yet: Inquiry is where a screen starts.
    EXPECT_EQ(screen.windowTitle(), "Cash/Bank Payment [Inquiry]");
    EXPECT_TRUE(Button("cmdInquiry")->font().bold());

    Button("cmdNew")->click();
    EXPECT_EQ(screen.windowTitle(), "Cash/Bank Payment [Add]");
    EXPECT_TRUE(screen.amount->isEnabled());

    screen.amount->setText("150.00");
    // The save keeps New, so the caption still says [Add] while the field is emptied.
    Button("cmdOK")->click();
    EXPECT_EQ(screen.saves, 1);
    EXPECT_EQ(screen.Mode(), FormMode::New);
    EXPECT_EQ(screen.windowTitle(), "Cash/Bank Payment [Add]");
    EXPECT_TRUE(screen.amount->text().isEmpty());

    Button("cmdModify")->click();
    EXPECT_EQ(screen.windowTitle(), "Cash/Bank Payment [Modify]");
    for (const char* name : {"cmdNew", "cmdDelete", "cmdInquiry"})
        EXPECT_FALSE(Button(name)->font().bold()) << name;
    EXPECT_TRUE(Button("cmdModify")->font().bold());

    Button("cmdDelete")->click();
    EXPECT_EQ(screen.windowTitle(), "Cash/Bank Payment [Delete]");

    // A new tag replaces the first part of the caption at once, with the current mode's suffix
    // kept. The suffix set for New shows only when New is next entered.
    screen.SetTag(QStringLiteral("Users"));
    screen.SetCaptionSuffix(FormMode::New, QStringLiteral(" [New]"));
    EXPECT_EQ(screen.windowTitle(), "Users [Delete]");
    Button("cmdNew")->click();
    EXPECT_EQ(screen.windowTitle(), "Users [New]");
    // Report brings no suffix of its own, so the caption of the mode before it stays.
    screen.SwitchMode(FormMode::Report);
    EXPECT_EQ(screen.windowTitle(), "Users [New]");
    EXPECT_TRUE(prompt.Entries().empty());
}

TEST_F(ScreenFrameTest, NoToCloseQuestionKeepsModifyScreenOpen) {
    Button("cmdModify")->click();
    QTest::keyClicks(screen.amount, "12");
    // The answer has to be queued before close, which asks and decides before it returns.
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(screen.close());
    EXPECT_TRUE(screen.isVisible());
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    EXPECT_EQ(prompt.LastMessage(),
              "You may have unsaved data on the form 'Cash/Bank Payment'. "
              "Do you wish to discard unsaved data?");

    prompt.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(screen.close());
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(ScreenFrameTest, InquiryClosesWithoutQuestionUnderU) {
    EXPECT_TRUE(screen.close());
    EXPECT_TRUE(prompt.Entries().empty());
}

TEST_F(ScreenFrameTest, EmptySettingAsksEvenInInquiry) {
    // Under "U" a screen in Inquiry closes without asking; with an empty setting the mode no
    // longer excuses it. No answer is queued here, and the close is refused.
    setting.clear();
    QTest::keyClicks(screen.amount, "1");
    EXPECT_FALSE(screen.close());
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
}

TEST_F(ScreenFrameTest, ProgramWideSettingIsReadAtClose) {
    // Taking away the screen's own setting lets the program-wide one decide. It is fetched during
    // the close, and "N" means no question.
    screen.SetCloseSetting({});
    ScreenFrame::InstallCloseSetting([] { return std::string("N"); });
    screen.SwitchMode(FormMode::New);
    EXPECT_TRUE(screen.close());
    // The program-wide setting is static and outlives the test, so it is cleared to keep it from
    // reaching the tests that follow.
    ScreenFrame::InstallCloseSetting({});
    EXPECT_TRUE(prompt.Entries().empty());
}

TEST_F(ScreenFrameTest, MdiChildRefusedCloseStaysInArea) {
    QMdiArea area;
    auto* mdiScreen = new VoucherScreen;
    mdiScreen->SetCloseSetting([] { return std::string("U"); });
    // The subwindow takes the screen as its child and shows the screen's caption as its own title.
    QMdiSubWindow* sub = area.addSubWindow(mdiScreen);
    area.show();
    sub->show();
    EXPECT_EQ(sub->windowTitle(), "Cash/Bank Payment [Inquiry]");

    mdiScreen->SwitchMode(FormMode::New);
    QTest::keyClicks(mdiScreen->amount, "5");
    prompt.QueueAnswer(Answer::No);
    // The area asks each subwindow to close. The screen's refusal has to reach the subwindow
    // around it, or the frame would vanish although the user said No; one question, not two, is
    // expected.
    area.closeAllSubWindows();
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
}

TEST_F(ScreenFrameTest, FailingHandlersAreShownAndScreenCarriesOn) {
    Button("cmdNew")->click();
    screen.failSave = true;
    Button("cmdOK")->click();
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    // An Error shows its own number, 3022 for the duplicate key. The plain runtime_error further
    // down carries none and is shown as 5.
    EXPECT_EQ(prompt.Entries().back().title, "Error Number =  3022");
    EXPECT_EQ(prompt.LastMessage(), "Voucher Already Present. Use Another Voucher No.");

    screen.failEnter = true;
    Button("cmdModify")->click();
    // The mode has already changed when EnterMode throws, and it is not put back.
    EXPECT_EQ(screen.Mode(), FormMode::Modify);
    EXPECT_EQ(prompt.LastMessage(), "fields not ready");
    EXPECT_EQ(prompt.Entries().back().title, "Error Number =  5");
}

TEST_F(ScreenFrameTest, EscapePressesCancel) {
    prompt.QueueAnswer(Answer::Yes);
    // Nothing is typed yet, so this click asks nothing and the queued Yes is left for the close.
    Button("cmdNew")->click();
    QTest::keyClicks(screen.amount, "7");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is sent to the screen itself. It presses Cancel, whose handler calls close, so the
    // unsaved "7" brings up the usual question.
    QApplication::sendEvent(&screen, &escape);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
}

// Nothing typed since the mode was entered, or the typing saved: closing
// loses nothing and asks nothing, whatever the mode and the setting.
TEST_F(ScreenFrameTest, AScreenLeftAsItOpenedOrAsTheSaveLeftItClosesWithoutAQuestion) {
    struct Case {
        FormMode mode;
        const char* typed;
        bool saved;
        bool asks;
    };
    for (const Case& c : {Case{FormMode::New, "", false, false}, Case{FormMode::Modify, "", false, false},
                          Case{FormMode::New, "25", true, false}, Case{FormMode::New, "25", false, true}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.saved ? " saved" : ""));
        // Each row gets a fresh screen, so typing from one row cannot count in the next.
        VoucherScreen open;
        open.SetCloseSetting([] { return std::string("U"); });
        open.show();
        open.SwitchMode(c.mode);
        QTest::keyClicks(open.amount, c.typed);
        if (c.saved) open.MarkSaved();
        prompt.Clear();
        // No is queued in every row, so a question asked where none is due would also show as a
        // refused close. The last row is the one that asks: "25" typed in New and not saved gives
        // one message and a screen that stays open.
        prompt.QueueAnswer(Answer::No);
        EXPECT_EQ(open.close(), !c.asks);
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), c.asks ? 1u : 0u);
    }
}

// A mode button pressed over typed work asks the "unsaved data" question
// first, whichever mode it leads to (the same one too, which restarts it):
// No keeps the screen and what was typed; Yes switches. Nothing typed, or a
// screen in Inquiry or Delete, switches without a word.
TEST_F(ScreenFrameTest, AModeButtonOverTypedWorkAsksBeforeDroppingIt) {
    struct Case {
        FormMode from;
        const char* button;
        const char* typed;
        bool asks;
    } const cases[] = {
        {FormMode::New, "cmdModify", "12", true},   {FormMode::New, "cmdDelete", "12", true},
        {FormMode::New, "cmdInquiry", "12", true},  {FormMode::New, "cmdNew", "12", true},
        {FormMode::Modify, "cmdNew", "12", true},   {FormMode::Modify, "cmdInquiry", "12", true},
        {FormMode::New, "cmdModify", "", false},    {FormMode::Delete, "cmdNew", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from mode " + std::to_string(static_cast<int>(c.from)));
        for (const Answer answer : {Answer::No, Answer::Yes}) {
            // Entering the mode again clears what the round before may have left typed. The prompt
            // is cleared after that, so the count covers the click alone.
            screen.SwitchMode(c.from);
            QTest::keyClicks(screen.amount, c.typed);
            prompt.Clear();
            prompt.QueueAnswer(answer);
            Button(c.button)->click();
            EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), c.asks ? 1u : 0u);
            // Rows without a question have no answer to tell apart, so the count is their whole
            // check.
            if (!c.asks) continue;
            EXPECT_EQ(prompt.LastMessage(),
                      "You may have unsaved data on the form 'Cash/Bank Payment'. Do you wish to discard unsaved data?");
            if (answer == Answer::No) {
                EXPECT_EQ(screen.Mode(), c.from);
                EXPECT_EQ(screen.amount->text(), c.typed);
            } else {
                EXPECT_TRUE(screen.amount->text().isEmpty());
            }
        }
    }
}

// The mode buttons leave the letters of the main menu's titles to the menu.
TEST_F(ScreenFrameTest, TheModeButtonsMarkNoLetterOfAMainMenuTitle) {
    const std::string titles = "FMTRIOWH";  // File, Master, Transaction, Reports, MIS, Options, Window, Help
    for (const char* name : {"cmdNew", "cmdModify", "cmdDelete", "cmdInquiry"}) {
        const QString text = Button(name)->text();
        const int at = text.indexOf('&');
        ASSERT_GE(at, 0) << name;
        // The letter after the ampersand is the one Qt uses with Alt. It is raised to upper case
        // to match the titles: a button marked "&Modify" would give M, which is in the list, and
        // fail.
        EXPECT_EQ(titles.find(static_cast<char>(text.at(at + 1).toUpper().toLatin1())), std::string::npos)
            << name << " " << text.toStdString();
    }
}

}  // namespace
}  // namespace veltrano
