/*
 * Maintains the tree of item classes: one class is chosen in the tree, its values appear in the
 * fields, and the mode decides what OK does with them. Entering a mode or finishing an action goes
 * through RefreshClassTree, which rebuilds the tree, restores a selection and, outside New, loads
 * that class into the fields. In New the selection means the parent of the class to be added, and
 * atTop_ means that there is no parent. The tariff is held twice, as text in its box and as
 * selectedExciseId_, which is the value stored, so both must change together.
 */
#include "app/items/frmItemClass.h"

#include <optional>
#include <string_view>

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/items/ItemClassRules.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/zrlookup.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HelpText.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/WholeTextOnFocus.h"

namespace veltrano {

namespace {

// Item data slot that holds the icNo of a class; SelectedClass reads it back.
constexpr int kClassRole = Qt::UserRole;

// Pairs the text shown in the stock management list with the letter stored in the class.
struct LotwiseEntry {
    const char* caption;
    const char* letter;
};
// The combo box is filled in this order, so its index is also an index into this table: choosing
// "Batch-wise" gives index 1 and stores "B". The first entry is the default for a new class.
constexpr LotwiseEntry kLotwise[] = {{"FIFO", "N"}, {"Batch-wise", "B"}, {"Serial No.", "S"}};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

QLineEdit* Box(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

frmItemClass::frmItemClass(ZRGBL& g, QWidget* parent) : ScreenFrame(kClassificationTitle, parent), g_(g) {
    setObjectName("frmItemClass");
    // The caption stays; the bold mode button tells the mode.
    for (FormMode m : {FormMode::Inquiry, FormMode::New, FormMode::Modify, FormMode::Delete})
        SetCaptionSuffix(m, QString());
    // Cancel closes at once; nothing typed here is asked about.
    SetCloseSetting([] { return std::string("N"); });
    outItemClass_ = new QTreeWidget(this);
    outItemClass_->setObjectName("outItemClass");
    outItemClass_->setHeaderHidden(true);
    txtDesc_ = Box(this, "txtDesc", 100);
    txtPrefix_ = Box(this, "txtPrefix", 50);
    txtTariff_ = Box(this, "txtTariff", 255);
    // The text can't be typed because it only mirrors selectedExciseId_; a typed tariff would have
    // no id behind it.
    txtTariff_->setReadOnly(true);
    cmdLookup_ = Button(this, "cmdLookup", "...");
    cmdLookup_->setEnabled(false);
    cmbLotwise_ = new QComboBox(this);
    cmbLotwise_->setObjectName("cmbLotwise");
    cmdOK_ = Button(this, "cmdOK", "O&K");
    cmdCancel_ = Button(this, "cmdCancel", "&Cancel");
    SetCancelButton(cmdCancel_);

    auto* tariff = new QHBoxLayout;
    tariff->addWidget(txtTariff_);
    tariff->addWidget(cmdLookup_);
    auto* fields = new QFormLayout;
    fields->addRow("Group", txtDesc_);
    fields->addRow("Prefi&x", txtPrefix_);
    fields->addRow("Tariff", tariff);
    fields->addRow("Stock Management", cmbLotwise_);
    auto* okCancel = new QVBoxLayout;
    okCancel->addWidget(cmdOK_);
    okCancel->addWidget(cmdCancel_);
    okCancel->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(outItemClass_, 1);
    top->addLayout(okCancel);
    lblNewClassPlace_ = new QLabel(this);
    lblNewClassPlace_->setObjectName("lblNewClassPlace");
    lblNewClassPlace_->setWordWrap(true);
    lblNewClassPlace_->hide();
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto* modes = new QHBoxLayout;
    for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        modes->addWidget(CreateModeButton(m));
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(fields);
    all->addWidget(lblNewClassPlace_);
    all->addWidget(line);
    all->addLayout(modes);

    showLookup = [](zrlookup& lookup) { lookup.exec(); };
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdLookup_, &QPushButton::clicked, this, Guard([this] { LookupTariff(); }));
    // The tree's keys (arrows, Page Up and Down, Home, End, Enter, Space)
    // choose a class as a click does.
    OnNodeChosen(outItemClass_, this, Guard([this](QTreeWidgetItem*) { Clicked(); }));
    // Tidies the prefix when the box is left, so " ab " becomes "AB".
    connect(txtPrefix_, &QLineEdit::editingFinished, this,
            Guard([this] { txtPrefix_->setText(txtPrefix_->text().trimmed().toUpper()); }));
    txtTariff_->installEventFilter(this);
    txtDesc_->installEventFilter(this);
    // Both filters are needed: key presses reach the tree itself, while mouse presses reach its
    // viewport.
    outItemClass_->installEventFilter(this);
    outItemClass_->viewport()->installEventFilter(this);
    SelectWholeTextOnFocus(this, {txtDesc_, txtPrefix_});

    // Load: the stock management list, Inquiry (which fills the tree), rights.
    for (const auto& entry : kLotwise) cmbLotwise_->addItem(entry.caption);
    cmbLotwise_->setCurrentIndex(0);
    // Entering a mode enables fields, resets the combo box and rebuilds the tree, so the widgets
    // and the list entries must exist by now.
    SwitchMode(FormMode::Inquiry);
    if (g_.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"N", ModeButton(FormMode::New)}, "N");
            controls.Add({"M", ModeButton(FormMode::Modify)}, "M");
            controls.Add({"D", ModeButton(FormMode::Delete)}, "D");
            controls.Add({"I", ModeButton(FormMode::Inquiry)}, "I");
            ApplyFormControls(g_, controls, kClassificationProgramId, SystemDatabasePassword());
            // The tree follows the Inquiry button: if the rights disable that button, the classes
            // can't be chosen either.
            outItemClass_->setEnabled(ModeButton(FormMode::Inquiry)->isEnabled());
        });
    }
    resize(TwipsToPixels(7200), TwipsToPixels(5340));
    // The main window reads "tag" when the screen comes to the front; only
    // the prefix shows its own as it gets the focus.
    ShowHelpOnlyForListedControls(this);
    SetHelpTagText(txtPrefix_, QString());
    ShowHelpOnFocus(txtPrefix_);
    // Lets eventFilter swallow Enter in this box and send its help text on focus. Qt runs the
    // filter installed last first.
    txtPrefix_->installEventFilter(this);
}

// atTop_ is reset before the refresh because RefreshClassTree tests it; otherwise New could start
// above the tree instead of on a class. Delete enables OK but keeps the fields locked, since they
// merely show what would be removed.
void frmItemClass::EnterMode(FormMode mode) {
    atTop_ = false;
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    EnableClassFields(mode == FormMode::New || mode == FormMode::Modify);
    RefreshClassTree();
    if (mode != FormMode::Inquiry) outItemClass_->setFocus();
}

// The tariff box is left out because it is read-only in each mode; its lookup button is what gets
// locked. The list type is spelled out because the pointers have different classes.
void frmItemClass::EnableClassFields(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtDesc_, txtPrefix_, cmdLookup_, cmbLotwise_})
        w->setEnabled(enable);
}

// clear() deletes the tree items, so items_ must be emptied with it or it would keep dangling
// pointers. Signals are blocked so that no selection handler runs on a half-built tree. Without an
// open company the tree stays empty.
void frmItemClass::FillClassTree() {
    const QSignalBlocker block(outItemClass_);
    outItemClass_->clear();
    items_.clear();
    if (!g_.gCompanyDb) return;
    // A class sits under the last class listed one level up (path-code order
    // lists every class after its parent).
    std::vector<QTreeWidgetItem*> lastAtDepth;
    // lastAtDepth[d - 1] is the latest item at depth d. For depths 1, 2, 3, 2 the fourth row goes
    // under the first, and resize(2) drops the depth 3 entry, so a following depth 3 row attaches
    // to the fourth. A depth below 1 counts as 1, and a row whose parent level has no item is
    // placed at the top level.
    for (const ClassTreeRow& row : ReadClassTree(*g_.gCompanyDb)) {
        const std::size_t depth = row.depth < 1 ? 1 : static_cast<std::size_t>(row.depth);
        QTreeWidgetItem* parent = depth >= 2 && lastAtDepth.size() >= depth - 1 ? lastAtDepth[depth - 2] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(outItemClass_);
        item->setText(0, Q(row.description));
        item->setData(0, kClassRole, row.icNo);
        lastAtDepth.resize(depth);
        lastAtDepth[depth - 1] = item;
        // Keeps the row order of the database read, so a position in items_ is a position in the
        // fully listed tree.
        items_.push_back(item);
    }
}

// Returns -1 when nothing is selected, which includes the place above the tree in New.
int frmItemClass::SelectedPosition() const {
    QTreeWidgetItem* current = outItemClass_->currentItem();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == current) return static_cast<int>(i);
    return -1;
}

// Ignores a position outside the list. The selection changes with signals blocked, so the explicit
// Clicked() at the end is what updates the fields and the placement label.
void frmItemClass::SelectPosition(int position) {
    if (position < 0 || position >= static_cast<int>(items_.size())) return;
    {
        const QSignalBlocker block(outItemClass_);
        outItemClass_->setCurrentItem(items_[position]);
    }
    outItemClass_->scrollToItem(items_[position], QAbstractItemView::PositionAtTop);
    Clicked();
}

// Returns the class to act on or, in New, the parent. The result 0 stands for no class: in New it
// makes the added class head the tree.
std::int32_t frmItemClass::SelectedClass() const {
    if (Mode() == FormMode::New && atTop_) return 0;
    QTreeWidgetItem* current = outItemClass_->currentItem();
    return current ? current->data(0, kClassRole).toInt() : 0;
}

// In New the fields are emptied for the next class before the tree is rebuilt; in the other modes
// the selection made at the end fills them again.
void frmItemClass::RefreshClassTree() {
    if (Mode() == FormMode::New) {
        txtDesc_->clear();
        txtPrefix_->clear();
        txtTariff_->clear();
        selectedExciseId_ = 0;
        cmbLotwise_->setCurrentIndex(0);
    }
    // Must be read before FillClassTree deletes the items. It remembers the row and not the class,
    // and having no selection counts as row 0.
    const int remembered = std::max(SelectedPosition(), 0);
    FillClassTree();
    outItemClass_->expandAll();
    ShowNewClassPlace();
    // With no classes there is nothing to select. The label is already up to date, and
    // SelectedClass gives 0, so the first class can still be added.
    if (items_.empty()) return;
    // A class just added at the top leaves New there, for the next one.
    if (Mode() == FormMode::New && atTop_) return GoToTop();
    // The tree got shorter and its last class was selected: the new last one.
    SelectPosition(remembered >= static_cast<int>(items_.size()) ? static_cast<int>(items_.size()) - 1 : remembered);
}

// Sets the flag and removes the selection together, so the tree shows no class as parent while
// SelectedClass returns 0.
void frmItemClass::GoToTop() {
    atTop_ = true;
    {
        const QSignalBlocker block(outItemClass_);
        outItemClass_->setCurrentItem(nullptr);
        outItemClass_->clearSelection();
    }
    outItemClass_->scrollToTop();
    ShowNewClassPlace();
}

void frmItemClass::Clicked() {
    // In New the selection only chooses the parent; what was typed stays.
    if (Mode() != FormMode::New) ShowClass();
    ShowNewClassPlace();
}

// Uses the same rule as SelectedClass, atTop_ before the current item, so the label names the
// parent that AddClass will really use.
void frmItemClass::ShowNewClassPlace() {
    lblNewClassPlace_->setVisible(Mode() == FormMode::New);
    if (Mode() != FormMode::New) return;
    const QTreeWidgetItem* parent = atTop_ ? nullptr : outItemClass_->currentItem();
    // Kept in a local because the string_view passed below points into it.
    const std::string description = parent ? parent->text(0).toStdString() : std::string();
    lblNewClassPlace_->setText(Q(NewClassPlacement(parent ? std::optional<std::string_view>(description)
                                                          : std::nullopt)));
}

// Reads the class afresh instead of trusting the tree, since it may have been deleted meanwhile;
// then a message appears and the fields keep their earlier contents.
void frmItemClass::ShowClass() {
    if (!outItemClass_->currentItem()) return;
    const auto shown = ReadClass(CompanyDbOf(g_), SelectedClass());
    if (!shown) {
        ShowMessage(kClassMissingText, Icon::Exclamation);
        return;
    }
    txtDesc_->setText(Q(shown->fields.description));
    txtPrefix_->setText(Q(shown->fields.prefix));
    selectedExciseId_ = shown->fields.exciseId;
    txtTariff_->setText(Q(shown->tariffText));
    for (int i = 0; i < static_cast<int>(std::size(kLotwise)); ++i)
        if (shown->fields.lotwise == kLotwise[i].letter) cmbLotwise_->setCurrentIndex(i);
}

void frmItemClass::LookupTariff() {
    CodeNameRequest request;
    request.table = "ExciseMaster";
    request.code = LookupField{"", "ExciseId"};
    // The parts are joined in order, a field or a fixed piece of text each: heading 8471,
    // description Computers and duty 10 read "8471 (Computers / 10%)".
    request.nameParts = {{"", "ExTariffHeading", ""}, {"", "", " ("}, {"", "ExTariffDesc", ""}, {"", "", " / "},
                         {"", "ExDutyPercent", ""}, {"", "", "%)"}};
    const LookupChoice chosen =
        RunCodeNameLookup(g_, std::move(request), SystemDatabasePassword(), this, showLookup);
    // No code means nothing was chosen, so the present tariff and its id stay.
    if (chosen.code.empty()) return;
    selectedExciseId_ = static_cast<std::int32_t>(ParseWholeNumber(chosen.code).value_or(0));
    // Written as the class display writes it, so both engines show the duty
    // alike.
    const std::string text = TariffTextOf(CompanyDbOf(g_), selectedExciseId_);
    // Falls back to the name from the lookup when no tariff text comes back for the id.
    txtTariff_->setText(Q(text.empty() ? chosen.name : text));
}

// A blank description is refused, whereas a blank prefix needs just a confirmation. Delete does
// not come through here.
bool frmItemClass::ValidateClass() {
    if (txtDesc_->text().isEmpty()) {
        ShowMessage("Description cannot be blank.", Icon::Exclamation);
        return false;
    }
    if (!txtPrefix_->text().isEmpty()) return true;
    return Ask("Let Prefix be blank ?", Buttons::YesNo, Answer::Yes) == Answer::Yes;
}

// Runs the action of the current mode. An action returns false when it was declined or could not
// be done; the focus still goes to the tree, but the screen is not marked as saved.
void frmItemClass::Ok() {
    bool saved = false;
    try {
        switch (Mode()) {
            case FormMode::New: saved = AddClass(); break;
            case FormMode::Modify: saved = ModifyClass(); break;
            case FormMode::Delete: saved = DeleteClass(); break;
            default: break;
        }
    } catch (const Error& e) {
        // The action stops where it failed: no refresh, the mode stays.
        if (e.Number() == 0 || e.Number() == kErrPassedOver) return;
        if (IsDuplicateKey(e)) ShowMessage(kClassDuplicateText, Icon::Exclamation);
        else if (e.Number() == kErrValueRequired) ShowMessage(kClassBlankText, Icon::Exclamation);
        else ShowHandlerError(e);
        return;
    }
    outItemClass_->setFocus();
    // The class is stored: closing loses nothing, and the next one starts
    // on the tree, where the keyboard is.
    if (saved) MarkSaved();
}

ClassFields frmItemClass::FieldValues() const {
    ClassFields fields;
    fields.description = S(txtDesc_);
    fields.prefix = S(txtPrefix_);
    fields.exciseId = selectedExciseId_;
    // A combo box without a selection has index -1, which is treated as the first entry so the
    // table is not read out of range.
    fields.lotwise = kLotwise[std::max(cmbLotwise_->currentIndex(), 0)].letter;
    return fields;
}

bool frmItemClass::AddClass() {
    if (!ValidateClass()) return false;
    // The veltrano:: prefix is required: the member function of the same name hides the free one.
    // The values are collected before the refresh, which empties the fields.
    veltrano::AddClass(g_, SelectedClass(), FieldValues());
    RefreshClassTree();
    return true;
}

bool frmItemClass::ModifyClass() {
    if (!ValidateClass()) return false;
    // A false result means the class no longer exists. Returning before the refresh keeps the
    // typed values on screen.
    if (!veltrano::ModifyClass(g_, SelectedClass(), FieldValues())) {
        ShowMessage(kClassMissingText, Icon::Exclamation);
        return false;
    }
    RefreshClassTree();
    return true;
}

bool frmItemClass::DeleteClass() {
    if (Ask("Are You Sure ?", Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    bool deleted = false;
    // Row 0 is the root and is refused. With nothing selected the position is -1 and neither
    // branch runs.
    if (SelectedPosition() == 0) {
        ShowMessage(kClassRootText, Icon::Exclamation);
    } else if (SelectedPosition() > 0) {
        switch (DeleteClassBranch(g_, SelectedClass())) {
            case ClassDeletion::InUse: ShowMessage(kClassInUseText, Icon::Exclamation); break;
            case ClassDeletion::Missing: ShowMessage(kClassMissingText, Icon::Exclamation); break;
            case ClassDeletion::Deleted: deleted = true; break;
        }
    }
    // Runs after a refusal too, so a class found missing disappears from the tree. An exception
    // skips it.
    RefreshClassTree();
    return deleted;
}

bool frmItemClass::eventFilter(QObject* watched, QEvent* event) {
    // In New, Up from the first class, or a click below the classes, goes
    // above them all: the class added then heads the tree. Down or Home
    // comes back to the first class.
    if (Mode() == FormMode::New && !items_.empty()) {
        if (watched == outItemClass_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Arrow keys may carry the keypad modifier, which is ignored here; with Shift, Ctrl or
            // Alt, Up is left to the tree.
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain && key->key() == Qt::Key_Up && (outItemClass_->currentItem() == items_.front() || atTop_)) {
                RunGuarded([this] { GoToTop(); });
                return true;
            }
            if (atTop_ && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Home)) {
                atTop_ = false;
                RunGuarded([this] {
                    const QSignalBlocker block(outItemClass_);
                    outItemClass_->setCurrentItem(items_.front());
                    Clicked();
                });
                return true;
            }
            // These keys are passed on, and the tree moves the selection itself. The flag must be
            // cleared first, or SelectedClass would go on returning 0 for the class reached.
            if (atTop_ && plain && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_End)) {
                atTop_ = false;
                RunGuarded([this] { ShowNewClassPlace(); });
            }
        } else if (watched == outItemClass_->viewport() && event->type() == QEvent::MouseButtonPress) {
            const auto* click = static_cast<QMouseEvent*>(event);
            if (click->button() == Qt::LeftButton && !outItemClass_->itemAt(click->position().toPoint())) {
                outItemClass_->setFocus(Qt::MouseFocusReason);
                RunGuarded([this] { GoToTop(); });
                return true;
            }
            // Cleared before the tree handles the press, so a class clicked from the top position
            // counts as the parent.
            atTop_ = false;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is swallowed in the two boxes: the prefix is tidied only as it is left.
        if ((watched == txtDesc_ || watched == txtPrefix_) && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return true;
        // Insert does what the lookup button does. The mode is checked here because the tariff box
        // itself is not disabled with the button.
        if (watched == txtTariff_ && key == Qt::Key_Insert &&
            (Mode() == FormMode::New || Mode() == FormMode::Modify)) {
            RunGuarded([this] { LookupTariff(); });
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == txtPrefix_) {
        // The event is not consumed: it goes on to the base class, so the box still takes the
        // focus normally.
        emit helpText(txtPrefix_->property("tag").toString());
    }
    return ScreenFrame::eventFilter(watched, event);
}

// The base class decides first whether the screen may close. The help text is reset only if it
// does, so a refused close leaves it alone.
void frmItemClass::closeEvent(QCloseEvent* event) {
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
