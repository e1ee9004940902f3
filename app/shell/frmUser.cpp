/*
 * Edits user records through a form that holds no rules itself: rules_ keeps the mode and the
 * field values. An action such as OK or leaving the ID box copies the widgets into rules_.fields,
 * lets rules_ work on them, and copies the result back to the screen. The mode decides which boxes
 * are enabled and whether the lookup can be used. Focus changes inside the form are reported as
 * help text for whoever listens to helpText.
 */
#include "app/shell/frmUser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/ZRGBL.h"
#include "app/shell/zrlookup.h"
#include "data/system/SystemDatabase.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HelpText.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

QLineEdit* MakeText(const char* name, int maxLength, const char* tip, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    SetHelpTagText(edit, tip);
    return edit;
}

}  // namespace

frmUser::frmUser(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g), rules_(g) {
    setObjectName("frmUser");
    // ChooseUser gets its ID only through this function object, so another chooser can be put in
    // its place; an unset one counts as nothing chosen.
    chooser_ = [this] { return DefaultChooser(); };

    txtUserID_ = MakeText("txtUserID", 10, "Enter User Id.", this);
    cmdLookup_ = new QPushButton("...", this);
    cmdLookup_->setObjectName("cmdLookup");
    SetHelpTagText(cmdLookup_, "To get a list of existing Users click this button.");
    txtFullName_ = MakeText("txtFullName", 50, "Enter Full Name.", this);
    txtPassword_ = MakeText("txtPassword", 10, "Enter User's Password.", this);
    txtPassword_->setEchoMode(QLineEdit::Password);
    txtConfirm_ = MakeText("txtConfirm", 10, "Confirm the Password entered above.", this);
    txtConfirm_->setEchoMode(QLineEdit::Password);
    cmbLevel_ = new QComboBox(this);
    cmbLevel_->setObjectName("cmbLevel");
    for (const auto& level : UserMaintenance::Levels()) cmbLevel_->addItem(QString::fromStdString(level));

    // The order is bound to UserMode: the loop below casts the index to the mode, and
    // ApplyModeState does the same to find the button to embolden. Reordering the names here would
    // make buttons switch to the wrong mode.
    const char* names[4] = {"cmdInquiry", "cmdNew", "cmdModify", "cmdDelete"};
    const char* captions[4] = {"&Inquiry", "&New", "&Modify", "&Delete"};
    for (int i = 0; i < 4; ++i) {
        modeButtons_[i] = new QPushButton(captions[i], this);
        modeButtons_[i]->setObjectName(names[i]);
        const auto mode = static_cast<UserMode>(i);
        connect(modeButtons_[i], &QPushButton::clicked, this, Guard([this, mode] { SwitchMode(mode); }));
    }
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("&User ID", this), 0, 0);
    grid->addWidget(txtUserID_, 0, 1);
    grid->addWidget(cmdLookup_, 0, 2);
    grid->addWidget(new QLabel("&Full Name", this), 1, 0);
    grid->addWidget(txtFullName_, 1, 1, 1, 2);
    grid->addWidget(new QLabel("&Password", this), 2, 0);
    grid->addWidget(txtPassword_, 2, 1);
    grid->addWidget(new QLabel("Con&firm", this), 3, 0);
    grid->addWidget(txtConfirm_, 3, 1);
    grid->addWidget(new QLabel("Level", this), 4, 0);
    grid->addWidget(cmbLevel_, 4, 1);
    auto* buttons = new QHBoxLayout;
    // The row on screen runs New, Modify, Delete, Inquiry, so the indexes here differ from
    // left-to-right order; the array itself must keep the UserMode order.
    buttons->addWidget(modeButtons_[1]);
    buttons->addWidget(modeButtons_[2]);
    buttons->addWidget(modeButtons_[3]);
    buttons->addWidget(modeButtons_[0]);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 3);

    // Qt emits editingFinished on Enter and when the box loses focus, so LeaveUserId can run
    // before the handler of the button that took the focus.
    connect(txtUserID_, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { LeaveUserId(); }); });
    connect(cmdLookup_, &QPushButton::clicked, this, [this] { RunGuarded([this] { ChooseUser(); }); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { RunGuarded([this] { PressOk(); }); });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    txtUserID_->installEventFilter(this);
    // The signal covers the whole application: `now` is null when no widget has the focus, and
    // widgets outside this form are skipped. Selecting the text of an entered box lets typing
    // replace it.
    connect(qApp, &QApplication::focusChanged, this, Guard([this](QWidget*, QWidget* now) {
        if (!now || !isAncestorOf(now)) return;
        if (auto* edit = qobject_cast<QLineEdit*>(now)) edit->selectAll();
        emit helpText(now->property(kHelpTagProperty).toString());
    }));

    // Top left of the main window's client area, 6015 by 2790 twips.
    move(0, 0);
    // At 15 twips to the pixel, 6015 / 15 = 401 and 2790 / 15 = 186.
    resize(401, 186);
    ApplyModeState();
    ToScreen();
}

// SetMode comes first because ApplyModeState reads the mode back from rules_. There is no
// FromScreen here, so the boxes end up showing what rules_.fields holds after the change of mode.
void frmUser::SwitchMode(UserMode mode) {
    modeChosen_ = true;
    rules_.SetMode(mode);
    ApplyModeState();
    ToScreen();
    txtUserID_->setFocus();
}

void frmUser::ApplyModeState() {
    const UserMode mode = rules_.Mode();
    setWindowTitle(QString("Users") + QString::fromStdString(UserMaintenance::CaptionSuffix(mode)));
    for (int i = 0; i < 4; ++i) {
        QFont font = modeButtons_[i]->font();
        font.setBold(modeChosen_ && static_cast<UserMode>(i) == mode);
        modeButtons_[i]->setFont(font);
    }
    // Name and level are open in New and Modify, the two password boxes in New alone. In Delete
    // only the ID can be entered, yet OK stays enabled; Inquiry has no OK at all.
    const bool editable = mode == UserMode::New || mode == UserMode::Modify;
    txtFullName_->setEnabled(editable);
    cmbLevel_->setEnabled(editable);
    txtPassword_->setEnabled(mode == UserMode::New);
    txtConfirm_->setEnabled(mode == UserMode::New);
    cmdLookup_->setVisible(mode != UserMode::New);
    cmdOK_->setEnabled(mode != UserMode::Inquiry);
}

// Setting a text from code does not emit editingFinished, so refreshing the ID box does not start
// LeaveUserId again.
void frmUser::ToScreen() {
    const UserFields& f = rules_.fields;
    txtUserID_->setText(QString::fromStdString(f.userId));
    txtFullName_->setText(QString::fromStdString(f.fullName));
    txtPassword_->setText(QString::fromStdString(f.password));
    txtConfirm_->setText(QString::fromStdString(f.confirm));
    // findText gives -1 for a level that is not in the list; the first entry is then shown, so the
    // box is not left blank.
    const int index = cmbLevel_->findText(QString::fromStdString(f.level));
    cmbLevel_->setCurrentIndex(index < 0 ? 0 : index);
}

// Reads every box, disabled ones included, and passes the texts on untrimmed.
void frmUser::FromScreen() {
    UserFields& f = rules_.fields;
    f.userId = txtUserID_->text().toStdString();
    f.fullName = txtFullName_->text().toStdString();
    f.password = txtPassword_->text().toStdString();
    f.confirm = txtConfirm_->text().toStdString();
    f.level = cmbLevel_->currentText().toStdString();
}

void frmUser::LeaveUserId() {
    FromScreen();
    rules_.LeaveUserId();
    ToScreen();
}

// The chosen ID goes straight into rules_.fields, because a FromScreen after it would overwrite it
// with the old text of the ID box. An empty ID leaves both fields and screen as they were.
void frmUser::ChooseUser() {
    const std::string id = chooser_ ? chooser_() : std::string();
    if (id.empty()) return;
    rules_.fields.userId = id;
    rules_.ShowUser();
    ToScreen();
}

// Ok() may name a field to return to. Focus comes after ToScreen so that the focus handler selects
// the final text; a later setText would drop that selection.
void frmUser::PressOk() {
    WaitCursor wait;
    FromScreen();
    const auto focus = rules_.Ok();
    ToScreen();
    if (focus) Focus(*focus);
}

void frmUser::Focus(UserField field) {
    switch (field) {
        case UserField::UserID: txtUserID_->setFocus(); break;
        case UserField::FullName: txtFullName_->setFocus(); break;
        case UserField::Password: txtPassword_->setFocus(); break;
        case UserField::Confirm: txtConfirm_->setFocus(); break;
        case UserField::Level: cmbLevel_->setFocus(); break;
    }
}

// The filter sees Insert before the line edit does, and returning true keeps the key from it. In
// New the key passes through, matching the lookup button that ApplyModeState hides in that mode.
bool frmUser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtUserID_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert && rules_.Mode() != UserMode::New) {
        RunGuarded([this] { ChooseUser(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The event arrives on activation as well as on deactivation, hence the isActiveWindow() test.
void frmUser::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) emit helpText("Ready");
    QWidget::changeEvent(event);
}

void frmUser::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

std::string frmUser::DefaultChooser() {
    // The code and name lookup on the system database file, opened by the
    // lookup itself with the system database's password.
    CodeNameRequest request;
    request.table = "MstUser";
    request.code = {"", "sUserID"};
    request.name = {"", "sUserName"};
    request.dbPath = g_.gVossysPath;
    request.systemDatabase = true;
    const std::string id = RunCodeLookup(g_, std::move(request), SystemDatabasePassword(), this);
    // Handles the events still queued from the lookup before the ID is returned, so handlers of
    // this form can run here, ahead of ChooseUser storing the ID.
    QApplication::processEvents();
    return id;
}

}  // namespace veltrano
