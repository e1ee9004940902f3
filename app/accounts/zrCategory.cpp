/*
 * Runs the chart of accounts screen: a tree of sides, categories and subcategories beside the
 * boxes of one CategoryMaster row. The key of the selected tree node is the state the methods
 * share: entering a mode or clicking a node derives the level, side and codes from it and fills
 * the boxes. OK copies the boxes into a CategoryFields, has it checked, writes it through the
 * category rules, then clears the boxes and rebuilds the tree. Deleting first goes through its own
 * questions. Leaving a box tidies its text and may look up what was typed.
 */
#include "app/accounts/zrCategory.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accounts/AccountReports.h"
#include "app/accounts/CategoryRules.h"
#include "app/accounts/HelpTags.h"
#include "app/accounts/CategoryTreeView.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/ProgramInfo.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabase.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

// Makes a named box owned by `parent`, so Qt deletes it with the screen. The length limit holds
// for text set by code too: setText cuts a longer stored value to `maxLength`.
QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool right = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (right) e->setAlignment(Qt::AlignRight);
    return e;
}

std::string Std(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

zrCategory::zrCategory(ZRGBL& g, QWidget* parent) : ScreenFrame("Chart of Accounts", parent), g_(g) {
    setObjectName("zrCategory");
    tree_ = new CategoryTreeView(this);
    chkShowCategoryOrder_ = new QCheckBox("Show Category Order", this);
    chkShowCategoryOrder_->setObjectName("chkShowCategoryOrder");
    lblCategory_ = new QLabel("Balance Sheet", this);
    lblCategory_->setObjectName("lblCategory(1)");
    txtCategoryCode_ = Field(this, "txtCategoryCode", 2);
    txtCategoryName_ = Field(this, "txtCategoryName", 20);
    txtCategoryOrder_ = Field(this, "txtCategoryOrder", 2, true);
    txtsubcategorycode_ = Field(this, "txtsubcategorycode", 2);
    txtsubcategoryname_ = Field(this, "txtsubcategoryname", 20);
    txtSubCategoryOrder_ = Field(this, "txtSubCategoryOrder", 2, true);
    txtSchedule_ = Field(this, "txtSchedule", 2, true);
    txtlastaccountno_ = Field(this, "txtlastaccountno", 10, true);
    // EnableFields leaves this box out and Fields does not read it, so it stays display only in
    // every mode.
    txtlastaccountno_->setEnabled(false);
    cmbaccounttype_ = new QComboBox(this);
    cmbaccounttype_->setObjectName("cmbaccounttype");
    // The position in this list is the account type's number: DisplayCategory uses the stored
    // Accounttype as the index and Fields hands the index back. 0 is Bank, 2 is Normal, 7 is
    // Agents. Add new types at the end, because reordering changes the meaning of stored rows.
    for (const char* t : {"Bank", "Loans", "Normal", "Sundry", "Cash", "Purchase", "Sales", "Agents"})
        cmbaccounttype_->addItem(t);
    chkonemany_ = new QCheckBox("Single Account", this);
    chkonemany_->setObjectName("chkonemany");
    cmdOK_ = new QPushButton("O&K", this);
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdShowAccount_ = new QPushButton("Create Account", this);
    cmdShowAccount_->setObjectName("cmdShowAccount");
    SetCancelButton(cmdCancel_);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Ca&tegory", this), 0, 0);
    fields->addWidget(txtCategoryCode_, 0, 1);
    fields->addWidget(txtCategoryOrder_, 0, 2);
    fields->addWidget(txtCategoryName_, 0, 3);
    fields->addWidget(new QLabel("(Code,Order,Name)", this), 1, 1, 1, 3);
    fields->addWidget(new QLabel("Su&b Category", this), 2, 0);
    fields->addWidget(txtsubcategorycode_, 2, 1);
    fields->addWidget(txtSubCategoryOrder_, 2, 2);
    fields->addWidget(txtsubcategoryname_, 2, 3);
    fields->addWidget(new QLabel("(Code,Order,Name)", this), 3, 1, 1, 3);
    fields->addWidget(new QLabel("Account Type", this), 4, 0);
    fields->addWidget(cmbaccounttype_, 4, 1, 1, 2);
    fields->addWidget(chkonemany_, 4, 3);
    fields->addWidget(new QLabel("Last Account No.", this), 5, 0);
    fields->addWidget(txtlastaccountno_, 5, 1, 1, 2);
    fields->addWidget(new QLabel("Schedule", this), 6, 0);
    fields->addWidget(txtSchedule_, 6, 1);
    auto* buttons = new QHBoxLayout;
    for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry, FormMode::Report})
        buttons->addWidget(CreateModeButton(m));
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdShowAccount_);
    auto* left = new QVBoxLayout;
    left->addWidget(tree_);
    left->addWidget(chkShowCategoryOrder_);
    auto* right = new QVBoxLayout;
    right->addWidget(lblCategory_);
    right->addLayout(fields);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);
    resize(640, 388);

    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdShowAccount_, &QPushButton::clicked, this, [this] {
        RunGuarded([&] {
            // The callback is optional. Calling an empty std::function would throw, so without one
            // the button does nothing.
            if (createAccount) createAccount(lblCategory_->text(), tree_->SelectedIndex());
        });
    });
    // The clicked signal comes from the user only; a setChecked in code would not rebuild the
    // tree.
    connect(chkShowCategoryOrder_, &QCheckBox::clicked, this, [this] { RunGuarded([&] { DisplayCategoryTree(); }); });
    // The node click and the report tell a failure by its number alone.
    connect(tree_, &CategoryTreeView::nodeClicked, this, [this] { RunGuardedNumberBox([&] { NodeClick(); }); });
    // These five boxes have work to do when they are left; eventFilter tells them apart by
    // pointer, so a new one needs both an entry here and a branch there.
    for (QLineEdit* e : {txtCategoryCode_, txtCategoryOrder_, txtSubCategoryOrder_, txtsubcategorycode_, txtSchedule_})
        e->installEventFilter(this);
    // The order and schedule fields select their text on focus instead of
    // sending their tag; the tree and "Create Account" send nothing.
    SetHelpTags({
        {txtCategoryCode_, "Category Code.", true},
        {txtCategoryName_, "Category Name.", true},
        {txtsubcategorycode_, "Sub Category Code.", true},
        {txtsubcategoryname_, "Sub Category Name.", true},
        {cmbaccounttype_, "Type of Account.", true},
        {chkonemany_, "", true},
        {ModeButton(FormMode::New), "New", true},
        {ModeButton(FormMode::Modify), "", true},
        {ModeButton(FormMode::Delete), "", true},
        {ModeButton(FormMode::Inquiry), "", true},
        {ModeButton(FormMode::Report), "", true},
        {cmdOK_, "", true},
        {cmdCancel_, "", true},
        {txtCategoryOrder_, "Category Code.", false},
        {txtSubCategoryOrder_, "Category Code.", false},
        {txtSchedule_, "Category Code.", false},
        {txtlastaccountno_, "Last Account No. Generated.", false},
        {cmdShowAccount_, "Create Account", false},
    }, this);

    SetAskOnOtherSettings(false);
    SetCloseSetting([] { return std::string("N"); });
    // The screen starts with empty boxes, the tree loaded, and the boxes and OK disabled until a
    // mode is entered. The account type is set on its own because ClearAllFields does not touch
    // it.
    ClearAllFields();
    cmbaccounttype_->setCurrentIndex(0);
    RunGuarded([&] { DisplayCategoryTree(); });
    EnableFields(false);
    cmdOK_->setEnabled(false);
    // This comes after EnableFields(false) because it sets both code boxes again, by the inquiry
    // right. In the other order the rights would be overwritten.
    if (g_.gSecurityActive) {
        RunGuarded([&] {
            std::vector<ScreenControl> controls = ModeButtonRights(*this);
            controls.push_back(ButtonRight(ModeButton(FormMode::Report), "P"));
            // The "P" right is listed twice: once for the Report button and once for this flag,
            // which Report passes on as the permission to print.
            controls.push_back({ScreenControl::Kind::CommandButton, "P", [this](bool on) { printAllowed_ = on; }});
            g_.ApplyScreenRights(controls, "M0002", SystemDatabasePassword());
            // "Create Account" has no right of its own and follows the New button. It and the
            // inquiry test below read the buttons' state, so ApplyScreenRights has to run first.
            cmdShowAccount_->setEnabled(ModeButton(FormMode::New)->isEnabled());
            const bool inquiry = ModeButton(FormMode::Inquiry)->isEnabled();
            for (QWidget* w : std::initializer_list<QWidget*>{txtCategoryCode_, txtsubcategorycode_, tree_,
                                                              chkShowCategoryOrder_})
                w->setEnabled(inquiry);
        });
    }
}

void zrCategory::DisplayCategoryTree() {
    // The constructor calls this too, so without an open company database the tree is left as it
    // is instead of failing.
    if (!g_.gCompanyDb) return;
    tree_->Rebuild(*g_.gCompanyDb, chkShowCategoryOrder_->isChecked());
    lblCategory_->setText(QString::fromStdString(tree_->SelectedPath()));
}

// Resets the boxes only. The tree selection, the path label and the account type stay, so after a
// save the next entry starts with the type used last.
void zrCategory::ClearAllFields() {
    for (QLineEdit* e : {txtCategoryCode_, txtCategoryName_, txtsubcategorycode_, txtsubcategoryname_, txtSchedule_})
        e->clear();
    chkonemany_->setChecked(false);
    txtlastaccountno_->setText("0");
    txtCategoryOrder_->setText("00");
    txtSubCategoryOrder_->setText("00");
}

void zrCategory::EnableFields(bool enable) {
    // The list type is spelled out because the boxes are of different widget classes, from which
    // no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCategoryCode_, txtCategoryName_, txtsubcategorycode_,
                                                      txtsubcategoryname_, cmbaccounttype_, chkonemany_,
                                                      txtCategoryOrder_, txtSubCategoryOrder_, txtSchedule_})
        w->setEnabled(enable);
}

void zrCategory::EnterMode(FormMode mode) {
    switch (mode) {
        case FormMode::Inquiry:
            cmdOK_->setEnabled(false);
            // Inquiry shows the selected node at once and then locks the boxes; later node clicks
            // refill them through NodeClick, as setting text from code works on a disabled box.
            DisplayCategory();
            EnableFields(false);
            break;
        case FormMode::Modify:
        case FormMode::Delete:
            cmdOK_->setEnabled(true);
            EnableFields(true);
            NodeClick();
            // The focus is set after EnableFields(true), here and for New, because Qt gives no
            // focus to a disabled widget.
            txtCategoryCode_->setFocus();
            break;
        case FormMode::New:
            cmdOK_->setEnabled(true);
            PrepareNew();
            EnableFields(true);
            txtCategoryCode_->setFocus();
            break;
        // A report leaves the boxes and the OK button as they were. It has its own guard so that a
        // failure is told by its number.
        case FormMode::Report: RunGuardedNumberBox([&] { Report(); }); break;
    }
}

// Prepares the boxes for a new entry at the level of the selected node: on a category it starts
// another category of the same side, on a subcategory another one of the same category. NodeClick
// differs in New mode, where a click on a category starts a subcategory under it. Needs an open
// company database.
void zrCategory::PrepareNew() {
    const std::string key = tree_->SelectedKey();
    Connection& db = *g_.gCompanyDb;
    switch (LevelOfKey(key)) {
        // On a side only the next category order is proposed; whatever else the boxes hold stays.
        case NodeLevel::Side: txtCategoryOrder_->setText(QString::fromStdString(NextCategoryOrder(db, SideOfKey(key)))); break;
        case NodeLevel::Category: {
            const std::string side = "CT" + GetSideFromKey(key);
            // Moves the selection up to the side, which becomes the parent of the new category.
            // `key` is a copy taken before the move, so the order below is still worked out from
            // the node that was selected.
            tree_->SelectKey(side);
            for (QLineEdit* e : {txtCategoryCode_, txtCategoryName_, txtsubcategorycode_, txtsubcategoryname_})
                e->clear();
            txtCategoryOrder_->setText(QString::fromStdString(NextCategoryOrder(db, SideOfKey(key))));
            txtSubCategoryOrder_->setText("00");
            txtSchedule_->clear();
            break;
        }
        case NodeLevel::SubCategory: {
            const std::string cat = CategoryCodeFromKey(key);
            txtSubCategoryOrder_->setText(QString::fromStdString(NextSubCategoryOrder(db, SideOfKey(key), cat)));
            // Cutting the key at its last comma gives the parent's key: "X,Y,Z" becomes "X,Y". The
            // category's code, name and order stay in the boxes, since the new subcategory belongs
            // to the same category.
            tree_->SelectKey(key.substr(0, key.rfind(',')));
            txtsubcategorycode_->clear();
            txtsubcategoryname_->clear();
            txtlastaccountno_->setText("0");
            txtSchedule_->clear();
            break;
        }
        default: ClearAllFields(); break;
    }
    lblCategory_->setText(QString::fromStdString(tree_->SelectedPath()));
}

// Fills the boxes from the stored row of the selected node, found by the codes in its key and not
// by what the boxes hold. A side, or a key of any other level, clears them. Needs an open company
// database.
void zrCategory::DisplayCategory() {
    const std::string key = tree_->SelectedKey();
    Connection& db = *g_.gCompanyDb;
    const int side = SideOfKey(key);
    switch (LevelOfKey(key)) {
        case NodeLevel::Category: {
            // A CategoryMaster row carries category and subcategory columns together, so a
            // category can match several rows. The first one supplies the name and order, and the
            // subcategory boxes are emptied. The code is the last two characters of the key.
            Recordset rs = db.Query(
                "SELECT \"Categorycode\", \"Categoryname\", \"CategoryOrder\" FROM \"CategoryMaster\" WHERE "
                "\"Categorycode\" = ? AND \"Crdr\" = ?",
                {key.substr(key.size() - 2), side});
            // With no matching row the boxes keep their contents and only the path label is
            // refreshed; the subcategory branch clears them instead.
            if (rs.Eof()) break;
            txtCategoryCode_->setText(QString::fromStdString(rs["Categorycode"].TextOr("")));
            txtCategoryName_->setText(QString::fromStdString(rs["Categoryname"].TextOr("")));
            txtsubcategorycode_->clear();
            txtsubcategoryname_->clear();
            txtlastaccountno_->setText("0");
            txtCategoryOrder_->setText(QString::fromStdString(TwoDigitOrder(rs["CategoryOrder"].TextOr(""))));
            txtSubCategoryOrder_->setText("00");
            txtSchedule_->clear();
            break;
        }
        case NodeLevel::SubCategory: {
            Recordset rs = db.Query(
                "SELECT * FROM \"CategoryMaster\" WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ? AND \"Crdr\" = ?",
                {CategoryCodeFromKey(key), GetCodeFromKey(key), side});
            if (rs.Eof()) {
                ClearAllFields();
                break;
            }
            txtCategoryCode_->setText(QString::fromStdString(rs["Categorycode"].TextOr("")));
            txtCategoryName_->setText(QString::fromStdString(rs["Categoryname"].TextOr("")));
            txtsubcategorycode_->setText(QString::fromStdString(rs["Subcategorycode"].TextOr("")));
            txtsubcategoryname_->setText(QString::fromStdString(rs["Subcategoryname"].TextOr("")));
            // A number outside the list leaves the combo box with no selection, index -1, which
            // Fields turns into 0.
            cmbaccounttype_->setCurrentIndex(static_cast<int>(rs["Accounttype"].IntOr(0)));
            txtlastaccountno_->setText(QString::number(rs["Lastaccountno"].IntOr(0)));
            chkonemany_->setChecked(rs["Onemany"].BoolOr(false));
            txtCategoryOrder_->setText(QString::fromStdString(TwoDigitOrder(rs["CategoryOrder"].TextOr(""))));
            txtSubCategoryOrder_->setText(QString::fromStdString(TwoDigitOrder(rs["SubCategoryOrder"].TextOr(""))));
            txtSchedule_->setText(QString::fromStdString(rs["Schedule"].TextOr("")).trimmed());
            break;
        }
        default: ClearAllFields(); break;
    }
    lblCategory_->setText(QString::fromStdString(tree_->SelectedPath()));
}

// Outside New mode a click shows the stored row. In New mode it sets up the parent of the entry
// being typed: a side proposes the next category order, while a category or one of its
// subcategories fills in that category and proposes the next subcategory order.
void zrCategory::NodeClick() {
    if (Mode() != FormMode::New) {
        DisplayCategory();
        return;
    }
    const std::string key = tree_->SelectedKey();
    Connection& db = *g_.gCompanyDb;
    const int side = SideOfKey(key);
    const NodeLevel level = LevelOfKey(key);
    if (level == NodeLevel::Side) {
        txtCategoryOrder_->setText(QString::fromStdString(NextCategoryOrder(db, side)));
    } else if (level == NodeLevel::Category || level == NodeLevel::SubCategory) {
        // Both levels come down to the category code: a category key ends in it, while a
        // subcategory key has it further in.
        const std::string cat = level == NodeLevel::Category ? key.substr(key.size() - 2) : CategoryCodeFromKey(key);
        Recordset rs = db.Query(
            "SELECT \"Categorycode\", \"Categoryname\", \"CategoryOrder\" FROM \"CategoryMaster\" WHERE "
            "\"Categorycode\" = ? AND \"Crdr\" = ?",
            {cat, side});
        // If the category is not found, what the user has typed so far is kept.
        if (!rs.Eof()) {
            txtCategoryCode_->setText(QString::fromStdString(rs["Categorycode"].TextOr("")));
            txtCategoryName_->setText(QString::fromStdString(rs["Categoryname"].TextOr("")));
            txtsubcategorycode_->clear();
            txtsubcategoryname_->clear();
            txtlastaccountno_->setText("0");
            txtCategoryOrder_->setText(QString::fromStdString(TwoDigitOrder(rs["CategoryOrder"].TextOr(""))));
            txtSubCategoryOrder_->setText(QString::fromStdString(TwoDigitOrder(NextSubCategoryOrder(db, side, cat))));
            txtSchedule_->clear();
        }
    } else {
        ClearAllFields();
    }
    lblCategory_->setText(QString::fromStdString(tree_->SelectedPath()));
}

CategoryFields zrCategory::Fields() const {
    CategoryFields f;
    f.categoryCode = Std(txtCategoryCode_);
    f.categoryName = Std(txtCategoryName_);
    f.subCategoryCode = Std(txtsubcategorycode_);
    f.subCategoryName = Std(txtsubcategoryname_);
    f.categoryOrder = Std(txtCategoryOrder_);
    f.subCategoryOrder = Std(txtSubCategoryOrder_);
    // currentIndex is -1 when nothing is selected; the floor turns that into 0, the first type in
    // the list.
    f.accountType = std::max(0, cmbaccounttype_->currentIndex());
    f.oneMany = chkonemany_->isChecked();
    f.schedule = Std(txtSchedule_);
    return f;
}

// Each pass of the loop reads the key and the boxes afresh, and every path out of it returns
// except the retry after a lock. Refusals and failures return before MarkSaved, so the entry is
// not marked as saved.
void zrCategory::Ok() {
    // One handler for the three writes: each write rolled itself back
    // already; a lock offers the retry.
    for (;;) {
        try {
            const std::string key = tree_->SelectedKey();
            const CategoryFields f = Fields();
            // Index 0 is the top node of the tree; the check is told about it because the entry
            // alone does not show where it would be placed.
            const bool root = tree_->SelectedIndex() == 0;
            if (Mode() == FormMode::New || Mode() == FormMode::Modify || Mode() == FormMode::Delete) {
                if (auto refusal = ValidateCategory(f, root)) {
                    ShowMessage(refusal->message, Icon::Exclamation);
                    if (refusal->focus == CategoryField::CategoryCode) txtCategoryCode_->setFocus();
                    if (refusal->focus == CategoryField::CategoryName) txtCategoryName_->setFocus();
                    if (refusal->focus == CategoryField::SubCategoryCode) txtsubcategorycode_->setFocus();
                    if (refusal->focus == CategoryField::SubCategoryName) txtsubcategoryname_->setFocus();
                    return;
                }
            }
            if (Mode() == FormMode::New) {
                // The codes come from the boxes, but the side comes from the selected node, so the
                // tree selection decides where the new row goes.
                AddCategory(*g_.gCompanyDb, f, SideOfKey(key));
                ClearAllFields();
                DisplayCategoryTree();
            } else if (Mode() == FormMode::Modify) {
                // Only a subcategory key names both codes of a row. The key passes the codes the
                // row was selected under and `f` the ones typed, so a changed code can be told
                // from the old one.
                if (LevelOfKey(key) != NodeLevel::SubCategory) {
                    ShowMessage("Please Select a Valid Sub Category", Icon::Exclamation);
                    return;
                }
                ModifyCategory(*g_.gCompanyDb, f, SideOfKey(key), CategoryCodeFromKey(key), GetCodeFromKey(key),
                               [](const std::string& q) {
                                   return Ask(q, Buttons::YesNo, Answer::Yes) == Answer::Yes;
                               });
                ClearAllFields();
                DisplayCategoryTree();
            } else if (Mode() == FormMode::Delete) {
                // False means that the user declined or has already been told why, so nothing more
                // is shown and the boxes keep their contents.
                if (!DeleteSteps()) return;
            }
            ClearAllFields();
            // Emptied by its own save: closing now loses nothing.
            MarkSaved();
            txtCategoryCode_->setFocus();
            return;
        } catch (const Error& e) {
            bool critical = false;
            const std::string text = CategoryErrorText(e, &critical);
            if (e.Number() == kErrLocked) {
                // When the write itself met the lock, the clearing after it was not reached, so a
                // Yes sends the same entry again. Locks met while deleting are handled in
                // DeleteSteps.
                if (Ask(text, Buttons::YesNo, Answer::Yes, Icon::Information) == Answer::Yes) continue;
                return;
            }
            // An empty text means there is nothing to tell the user. A critical error goes to the
            // general handler box instead of being shown with this text.
            if (text.empty()) return;
            if (critical) {
                ShowHandlerError(e);
            } else {
                ShowMessage(text, Icon::Information);
            }
            return;
        } catch (...) {
            ReportCurrentException();
            return;
        }
    }
}

// Returns true only when the row has been deleted. The order matters: the user's level, the
// confirmation and the in-use check all come before the reason is asked for, so nobody types a
// reason for a category that cannot go.
bool zrCategory::DeleteSteps() {
    // A row locked by another user offers the retry of the step that met it,
    // so a Yes does not ask the questions and the reason again.
    auto retryWhileLocked = [](const std::function<void()>& step) {
        for (;;) {
            try {
                step();
                return true;
            } catch (const Error& e) {
                // Any other error leaves through here and is reported by the handler in Ok.
                if (e.Number() != kErrLocked) throw;
                bool critical = false;
                if (Ask(CategoryErrorText(e, &critical), Buttons::YesNo, Answer::Yes, Icon::Information) != Answer::Yes)
                    return false;
            }
        }
    };
    if (g_.gUserLevel == 0) {
        ShowMessage("You are not authorised to change the transaction.", Icon::Exclamation);
        return false;
    }
    if (Ask("Are You Sure ?", Buttons::YesNo, Answer::Yes) != Answer::Yes) return false;
    // This copy serves both steps below. The second one clears the boxes, so the codes must not be
    // read from them again.
    const CategoryFields f = Fields();
    bool inUse = false;
    if (!retryWhileLocked([&] { inUse = HasAccounts(*g_.gCompanyDb, f.categoryCode, f.subCategoryCode); }))
        return false;
    if (inUse) {
        ShowMessage("Cannot Delete Category. Category In Use.", Icon::Information);
        return false;
    }
    InputAnswer reason =
        CurrentPrompt().Input("You are About to Delete Record !!!\r\n Please Give Reason For Deletion!", kProductTitle, "");
    // Cancel ends quietly, while an empty reason or one of spaces only is refused with a message.
    if (reason.cancelled) return false;
    if (QString::fromStdString(reason.text).trimmed().isEmpty()) {
        ShowMessage("Please Specify Reason to Delete the Record", Icon::Critical);
        return false;
    }
    bool deleted = false;
    if (!retryWhileLocked([&] {
            deleted = DeleteCategory(*g_.gCompanyDb, f.categoryCode, f.subCategoryCode);
            if (deleted) {
                ClearAllFields();
                DisplayCategoryTree();
            }
        }))
        return false;
    // DeleteCategory can still refuse after the check above has passed, for instance when an
    // account was added while the questions were open.
    if (!deleted) {
        ShowMessage("Cannot Delete Category. Category In Use.", Icon::Information);
        return false;
    }
    return true;
}

// Shows the report in a window. An exception passes to the number box set up in EnterMode, and the
// outcome of the run changes nothing on the screen.
void zrCategory::Report() {
    ReportRequest report;
    PrepareCategoryReport(g_, report);
    report.SetDestination(ReportDestination::Window);
    report.SetPrintAllowed(printAllowed_);
    ReportOutcome outcome = report.Run();
    (void)outcome;
}

// Runs when the code box or the order box is left. The code is put in upper case first, so "ab" is
// looked up as "AB".
void zrCategory::CategoryCodeLeft(bool fromOrder) {
    txtCategoryCode_->setText(txtCategoryCode_->text().toUpper());
    // Leaving the order box looks the category up in New mode only. In Modify the order may be
    // what the user is changing, and the lookup would put the stored one back over it.
    const bool lookup = fromOrder ? Mode() == FormMode::New : (Mode() == FormMode::New || Mode() == FormMode::Modify);
    if (lookup && g_.gCompanyDb) {
        Recordset rs = g_.gCompanyDb->Query(
            "SELECT \"Categoryname\", \"CategoryOrder\" FROM \"CategoryMaster\" WHERE \"Categorycode\" = ?",
            {Std(txtCategoryCode_)});
        if (!rs.Eof()) {
            txtCategoryName_->setText(QString::fromStdString(rs["Categoryname"].TextOr("")));
            txtCategoryOrder_->setText(QString::fromStdString(rs["CategoryOrder"].TextOr("")));
        } else {
            // An unknown code empties the name, so that the name of another category is not kept
            // by mistake; the order typed stays.
            txtCategoryName_->clear();
        }
    }
}

void zrCategory::ScheduleLeft() {
    // Trimmed and put in upper case before the check, so " a" is compared, and left in the box, as
    // "A".
    txtSchedule_->setText(txtSchedule_->text().trimmed().toUpper());
    if (g_.gCompanyDb && ScheduleExists(*g_.gCompanyDb, Std(txtSchedule_))) {
        ShowMessage("Schedule already present with same identifier.Use another Schedule identifier.", Icon::Exclamation);
        // Brings the user back to the box after the message, with the text still there to be
        // changed.
        txtSchedule_->setFocus();
    }
}

// Tidies a box when it is left and handles help and selection when it gets the focus. The event is
// not swallowed here: the base class gets it in either case and decides the result. The guard
// keeps exceptions out of Qt's event dispatch.
bool zrCategory::eventFilter(QObject* watched, QEvent* event) {
    if (LeavesTheBox(*event)) {
        RunGuarded([&] {
            if (watched == txtCategoryCode_) CategoryCodeLeft(false);
            if (watched == txtCategoryOrder_) {
                CategoryCodeLeft(true);
                // Comes after the lookup, which may have replaced the order with the stored text,
                // so that both typed and stored orders get the same form.
                txtCategoryOrder_->setText(QString::fromStdString(TwoDigitOrder(Std(txtCategoryOrder_))));
            }
            if (watched == txtSubCategoryOrder_)
                txtSubCategoryOrder_->setText(QString::fromStdString(TwoDigitOrder(Std(txtSubCategoryOrder_))));
            if (watched == txtsubcategorycode_) txtsubcategorycode_->setText(txtsubcategorycode_->text().toUpper());
            if (watched == txtSchedule_) ScheduleLeft();
        });
    } else if (event->type() == QEvent::FocusIn) {
        if (auto tag = HelpTagOnFocus(watched, event)) emit helpText(*tag);
        if (auto* e = qobject_cast<QLineEdit*>(watched)) {
            // With the old value selected, typing replaces it; in a box of two characters that
            // already holds "00" there would otherwise be no room for a digit.
            if (e == txtCategoryOrder_ || e == txtSubCategoryOrder_ || e == txtSchedule_) e->selectAll();
        }
    }
    return ScreenFrame::eventFilter(watched, event);
}

void zrCategory::closeEvent(QCloseEvent* event) {
    // The base class goes first because it may refuse the close, and a close event counts as
    // accepted until someone refuses it. The help line is reset only when the screen really
    // closes.
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

}  // namespace veltrano
