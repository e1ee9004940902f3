/*
 * Runs the product screen: class tree, boxes of one product, and an OK whose effect depends on the
 * mode. The constructor builds and wires the widgets, then fills the lists and the tree. A typed
 * or looked-up code goes through DisplayProduct to ShowProduct, which fills the boxes; on OK,
 * FieldValues gathers them again into a daItem for the add or modify call. The tree's current node
 * is shared state: it supplies the class number for numbering, lookup, saving and bulk update.
 * EnterMode empties the boxes, so values to be kept must be read before a mode change.
 */
#include "app/items/frmItemMaster.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidgetItemIterator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "data/items/ItemUsage.h"
#include "app/items/ProductRules.h"
#include "app/items/frmItemBulk.h"
#include "app/items/frmItemSpecs.h"
#include "app/shell/DocumentPrint.h"
#include "app/shell/MainWindow.h"
#include "app/shell/clsFormControl.h"
#include "app/shell/frmExtLookup.h"
#include "app/core/MissingMasters.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/ui/KeyboardEntry.h"
#include "data/items/daItem.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/ComboData.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HelpText.h"
#include "platform/ui/WholeTextOnFocus.h"

namespace veltrano {

namespace {

// The tree nodes carry their ICNo under this role in column 0. LoadClassTree writes it, and
// SelectedClass, ShowProduct and RefreshLists find classes by it, so they must keep to the same
// role and column.
constexpr int kClassRole = Qt::UserRole;
// The company settings panel of item code numbering.
constexpr int kItemNumberingPanel = 12;

QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool right = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (right) e->setAlignment(Qt::AlignRight);
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QComboBox* Combo(QWidget* parent, const char* name, bool editable = false) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    return c;
}

// The starting limit of both feature boxes. SetSpecText may raise it for one product, and
// ClearProductFields brings it back.
constexpr int kSpecsBoxLength = 500;

void SetBold(QAbstractButton* b, bool bold) {
    if (!b) return;
    QFont font = b->font();
    font.setBold(bold);
    b->setFont(font);
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }
double N(const QLineEdit* e) { return Val(S(e)); }
// The fraction is dropped, not rounded: "2.9" becomes 2.
std::int32_t Whole(const QLineEdit* e) { return static_cast<std::int32_t>(N(e)); }

// A feature text is typed up to the box's length, but one stored or
// built by the feature dialog may be longer: the box takes it whole
// rather than cutting it (and the cut text being saved).
void SetSpecText(QLineEdit* box, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // The limit goes up before setText, because QLineEdit cuts text to its maxLength. A text of
    // 620 characters makes the limit 620; one of 80 leaves it at 500.
    if (value.size() > box->maxLength()) box->setMaxLength(static_cast<int>(value.size()));
    box->setText(value);
}

}  // namespace

frmItemMaster::frmItemMaster(ZRGBL& g, QWidget* parent) : ScreenFrame("Product Master", parent), g_(g) {
    setObjectName("frmItemMaster");
    // The caption stays "Product Master": the bold mode button shows the mode.
    for (FormMode m : {FormMode::Inquiry, FormMode::New, FormMode::Modify, FormMode::Delete})
        SetCaptionSuffix(m, QString());
    tvwItemClass_ = new QTreeWidget(this);
    tvwItemClass_->setObjectName("tvwItemClass");
    tvwItemClass_->setHeaderHidden(true);
    lblItemClass_ = new QLabel(this);
    lblItemClass_->setObjectName("lblItemClass");
    txtItemCode_ = Field(this, "txtItemCode", 35);
    cmdlkupcode_ = Button(this, "cmdlkupcode(0)", "...");
    chkUseClass_ = new QCheckBox("&Filter list using classes", this);
    chkUseClass_->setObjectName("chkUseClass");
    txtDescription_ = Field(this, "txtDescription", 100);
    cmbCategory_ = Combo(this, "cmbCategory");
    cmbmeasurement_ = Combo(this, "cmbmeasurement");
    txtPrice_ = Field(this, "txtPrice", 20, true);
    txtPerUOM_ = Field(this, "txtPerUOM", 10, true);
    txtPurchasePrice_ = Field(this, "txtPurchasePrice", 20, true);
    txtPurchasePricePerUOM_ = Field(this, "txtPurchasePricePerUOM", 10, true);
    txtListPrice_ = Field(this, "txtListPrice", 20, true);
    txtListPricePerUOM_ = Field(this, "txtListPricePerUOM", 10, true);
    txtDiscount_ = Field(this, "txtDiscount", 10, true);
    txtUAV_ = Field(this, "txtUAV", 20, true);
    txtReorder_ = Field(this, "txtReorder", 20, true);
    txtMinOrdQty_ = Field(this, "txtMinOrdQty", 20, true);
    cmbMake_ = Combo(this, "cmbMake", true);
    txtBasicSpecs_ = Field(this, "txtBasicSpecs", kSpecsBoxLength);
    txtAddlSpecs_ = Field(this, "txtAddlSpecs", kSpecsBoxLength);
    txtTariff_ = Field(this, "txtTariff", 255);
    txtTariff_->setReadOnly(true);
    lblUOM_ = new QLabel("UOM", this);
    lblUOM_->setObjectName("lblUOM");
    lblPurchasePriceUOM_ = new QLabel("UOM", this);
    lblPurchasePriceUOM_->setObjectName("lblPurchasePriceUOM");
    lblListPriceUOM_ = new QLabel("UOM", this);
    lblListPriceUOM_->setObjectName("lblListPriceUOM");
    cmdOK_ = Button(this, "cmdOK", "O&K");
    cmdCancel_ = Button(this, "cmdCancel", "&Cancel");
    cmdCopy_ = Button(this, "cmdCopy", "Co&py");
    auto* cmdSpecs = Button(this, "cmdSpecs", "Specs...");
    auto* cmdBulkUpdate = Button(this, "cmdBulkUpdate", "&Bulk Update...");
    // The numbering settings open from here once the settings screen
    // offers its item panel.
    auto* cmdOptions = Button(this, "cmdOptions", "Options");
    picSpecs_ = new QWidget(this);
    picSpecs_->setObjectName("picSpecs");
    // Moved into the panel, so that showing or hiding picSpecs_ takes the boxes along with their
    // labels and buttons.
    txtBasicSpecs_->setParent(picSpecs_);
    txtAddlSpecs_->setParent(picSpecs_);
    cmdBasicSpecs_ = Button(picSpecs_, "cmdlkupcode(1)", "...");
    cmdAddlSpecs_ = Button(picSpecs_, "cmdlkupcode(2)", "...");
    SetCancelButton(cmdCancel_);

    auto* fields = new QGridLayout;
    int r = 0;
    // Puts one line in the grid: label in column 0, box in 1, then "/" and the per-quantity in 2
    // and 3, the unit in 4. r then points at the next free line, so the order of the calls is the
    // order on screen.
    auto row = [&](const char* label, QWidget* w, QWidget* per = nullptr, QWidget* unit = nullptr) {
        fields->addWidget(new QLabel(label, this), r, 0);
        fields->addWidget(w, r, 1);
        if (per) {
            fields->addWidget(new QLabel("/", this), r, 2);
            fields->addWidget(per, r, 3);
        }
        if (unit) fields->addWidget(unit, r, 4);
        ++r;
    };
    row("Code", txtItemCode_);
    fields->addWidget(cmdlkupcode_, 0, 2);
    fields->addWidget(chkUseClass_, 0, 3, 1, 2);
    row("Popular Name", txtDescription_);
    row("Category", cmbCategory_);
    row("&UOM", cmbmeasurement_);
    row("Selling Price", txtPrice_, txtPerUOM_, lblUOM_);
    row("Purchase Price", txtPurchasePrice_, txtPurchasePricePerUOM_, lblPurchasePriceUOM_);
    row("List Price", txtListPrice_, txtListPricePerUOM_, lblListPriceUOM_);
    row("Discount", txtDiscount_);
    // r has already moved on, so r - 1 is the discount line: it sits at 7 and r is 8 here.
    fields->addWidget(new QLabel("%", this), r - 1, 2);
    row("Unit AV", txtUAV_);
    row("Reorder Level", txtReorder_);
    row("Min Order Qty", txtMinOrdQty_);
    row("Make", cmbMake_);
    row("Tariff", txtTariff_);
    auto* specs = new QGridLayout(picSpecs_);
    specs->addWidget(new QLabel("Basic Specs", picSpecs_), 0, 0);
    specs->addWidget(txtBasicSpecs_, 0, 1);
    specs->addWidget(cmdBasicSpecs_, 0, 2);
    specs->addWidget(new QLabel("Addl Specs", picSpecs_), 1, 0);
    specs->addWidget(txtAddlSpecs_, 1, 1);
    specs->addWidget(cmdAddlSpecs_, 1, 2);
    fields->addWidget(picSpecs_, r, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        buttons->addWidget(CreateModeButton(m));
    buttons->addWidget(cmdCopy_);
    // The list prints from any mode and leaves the mode as it is.
    cmdReport_ = Button(this, "cmdReport", "&Report");
    buttons->addWidget(cmdReport_);
    connect(cmdReport_, &QPushButton::clicked, this, Guard([this] { Report(); }));
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    for (QPushButton* b : {cmdSpecs, cmdBulkUpdate, cmdOptions}) buttons->addWidget(b);
    connect(cmdSpecs, &QPushButton::clicked, this, Guard([this] { ToggleSpecs(); }));
    txtBasicSpecs_->installEventFilter(this);
    // Every box offers its text for overtyping, but the additional
    // feature text and the read-only tariff.
    SelectWholeTextOnFocus(this, {txtItemCode_, txtDescription_, txtPrice_, txtPerUOM_, txtPurchasePrice_,
                                  txtPurchasePricePerUOM_, txtListPrice_, txtListPricePerUOM_, txtDiscount_, txtUAV_,
                                  txtReorder_, txtMinOrdQty_, txtBasicSpecs_});
    // Enter neither moves on nor displays from the code and name boxes.
    for (QLineEdit* e : {txtItemCode_, txtDescription_}) e->installEventFilter(this);
    connect(cmdBasicSpecs_, &QPushButton::clicked, this, Guard([this] { OpenSpecs(); }));
    connect(cmdAddlSpecs_, &QPushButton::clicked, this, Guard([this] { OpenSpecs(); }));
    connect(cmdBulkUpdate, &QPushButton::clicked, this, Guard([this] { BulkUpdate(); }));
    // The numbering read at load stays as it is until the screen opens again.
    connect(cmdOptions, &QPushButton::clicked, this, Guard([this] {
                if (zrmdi* window = zrmdi::Of(this)) window->ShowCompanySettings(kItemNumberingPanel);
            }));
    // Tab goes from the code to the name, as a clerk fills them: the code's
    // list button (Insert opens it from the box) and the class filter of
    // that list come after the last field, where they no longer take the
    // name typed next.
    setTabOrder(tvwItemClass_, txtItemCode_);
    setTabOrder(txtItemCode_, txtDescription_);
    setTabOrder(cmbMake_, cmdlkupcode_);
    setTabOrder(cmdlkupcode_, chkUseClass_);
    auto* left = new QVBoxLayout;
    left->addWidget(tvwItemClass_);
    left->addWidget(lblItemClass_);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(fields);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    // Report, OpenSpecs, BulkUpdate and LookupCode open their windows through function members;
    // these are the defaults, and a replacement must be set after construction.
    runReport = [](ReportRequest& report) {
        report.SetDestination(ReportDestination::Window);
        RunInvoiceReport(report);
    };
    showSpecs = [](frmItemSpecs& d) { d.exec(); };
    showBulk = [](frmItemBulk& d) { d.exec(); };
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { close(); }));
    connect(cmdCopy_, &QPushButton::clicked, this, Guard([this] { Copy(); }));
    showLookup = [](frmExtLookup& lookup) { lookup.exec(); };
    connect(cmdlkupcode_, &QPushButton::clicked, this, Guard([this] { LookupCode(); }));
    // WidgetShortcut limits Insert to the code box having the focus. The basic feature box answers
    // the same key in eventFilter with another dialog.
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Insert), txtItemCode_);
    insert->setContext(Qt::WidgetShortcut);
    connect(insert, &QShortcut::activated, this, Guard([this] {
                if (Mode() != FormMode::New) LookupCode();
            }));
    OnNodeChosen(tvwItemClass_, this, Guard([this](QTreeWidgetItem*) { NodeClick(); }));
    connect(cmbmeasurement_, &QComboBox::currentIndexChanged, this, Guard([this] { UnitChosen(); }));
    // "ab12" becomes "AB12" before the product is looked up. In New the code names a product still
    // to be added, so nothing is loaded. setText does not raise editingFinished, so the handler
    // does not set itself off again.
    connect(txtItemCode_, &QLineEdit::editingFinished, this, Guard([this] {
                txtItemCode_->setText(txtItemCode_->text().toUpper());
                if (Mode() != FormMode::New) DisplayProduct();
            }));
    connect(txtDiscount_, &QLineEdit::editingFinished, this,
            Guard([this] { txtDiscount_->setText(Q(DiscountBoxText(S(txtDiscount_)))); }));
    // The box pointer is captured by value, because the loop variable is gone by the time a
    // handler runs.
    for (QLineEdit* e : {txtReorder_, txtMinOrdQty_})
        connect(e, &QLineEdit::editingFinished, this, Guard([e] { e->setText(Q(WholeBoxText(S(e)))); }));
    for (QLineEdit* e : {txtPrice_, txtPurchasePrice_, txtListPrice_, txtUAV_})
        connect(e, &QLineEdit::editingFinished, this, Guard([e] { e->setText(Q(PriceBoxText(S(e)))); }));

    // Load.
    cmdOK_->setEnabled(false);
    EnableProductFields(false);
    RunGuarded([&] {
        if (!g_.gCompanyDb) return;
        LoadUnits();
        LoadClassTree();
        LoadCategories();
        numbering_ = ReadItemNumberSettings(*g_.gCompanyDb);
        ShowClassDetails();
        AddMakes(*cmbMake_);
    });
    if (g_.gSecurityActive) RunGuarded([this] { ApplyRights(); });
    // LoadUnits has just chosen the first unit; this call takes that choice back, so the screen
    // opens with no unit, and it puts the opening values in the number boxes.
    ClearProductFields();
    resize(TwipsToPixels(9600), TwipsToPixels(5820));
    // The main window reads "tag" when the screen comes to the front; only
    // these boxes show theirs as they get the focus.
    ShowHelpOnlyForListedControls(this);
    for (QLineEdit* box : {txtItemCode_, txtDescription_, txtBasicSpecs_, txtPrice_, txtPurchasePrice_, txtListPrice_}) {
        SetHelpTagText(box, QString());
        ShowHelpOnFocus(box);
        // eventFilter sends helpText when one of these boxes gets the focus. Three of them already
        // carry this filter from above; Qt moves a filter that is installed again instead of
        // running it twice.
        box->installEventFilter(this);
    }
}

// Gathers the buttons with their right letters, lets ApplyFormControls settle them, then derives
// the state of the finding controls from the result. The constructor calls it when security is
// active.
void frmItemMaster::ApplyRights() {
    FormControls controls;
    const std::pair<const char*, FormMode> modes[] = {{"N", FormMode::New},
                                                      {"M", FormMode::Modify},
                                                      {"D", FormMode::Delete},
                                                      {"I", FormMode::Inquiry}};
    for (const auto& [letter, mode] : modes) controls.Add({letter, ModeButton(mode)}, letter);
    controls.Add({"P", cmdReport_}, "P");
    controls.Add({"P", &printAllowed_}, "PV");
    // A copy ends as a new product.
    controls.Add({"N", cmdCopy_}, "NC");
    ApplyFormControls(g_, controls, kProductMasterProgramId, SystemDatabasePassword());
    // Finding products needs the inquiry right.
    const bool inquiry = ModeButton(FormMode::Inquiry)->isEnabled();
    // The bulk button is a local of the constructor and is found here by its object name. If that
    // name changed in one place alone, findChild would give null and the loop would pass over the
    // button without a word.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdlkupcode_, txtItemCode_, tvwItemClass_, chkUseClass_,
                                                      findChild<QPushButton*>("cmdBulkUpdate")})
        if (w) w->setEnabled(inquiry);
    // Copy needs both rights: it is registered above under New's letter, and it starts by finding
    // a product in Inquiry.
    if (!inquiry) cmdCopy_->setEnabled(false);
}

// The choice comes back through the lookup globals. They are emptied before the list opens, so an
// empty first entry afterwards means that nothing was chosen, and the screen stays as it was.
void frmItemMaster::LookupCode() {
    ExtLookupRequest request;
    request.query.table = "ItemMaster";
    request.query.columns = {LookupColumn{"", "ItemCode", "", "", 0, false},
                             LookupColumn{"", "ItemDesc", "", "", 0, false}};
    // Products filed directly in the class; not those of its sub-classes.
    if (chkUseClass_->isChecked())
        request.query.where = {LookupCondition{"", "ICNo", LookupOp::Eq, Value(static_cast<long long>(SelectedClass()))}};
    request.query.sortBy = {LookupField{"", "ItemCode"}};
    g_.gExtLookupResult = {};
    g_.gExtLookupFindIndex = 0;
    {
        frmExtLookup lookup(g_, std::move(request), CompanyDbOf(g_), this);
        showLookup(lookup);
    }
    // Copied out first, because the next line clears the globals it comes from.
    const std::string chosen = g_.gExtLookupResult[0];
    ClearExtLookupGlobals(g_);
    if (chosen.empty()) return;
    // Text set from code does not raise editingFinished, so the display has to be asked for here.
    txtItemCode_->setText(Q(chosen));
    DisplayProduct();
}

// Units go in by text alone, with no number behind them: FieldValues saves the text and
// ShowProduct finds it by exact match.
void frmItemMaster::AddUnits(QComboBox& box) {
    Recordset units = g_.gCompanyDb->Query(
        "SELECT \"AttributeValue\" FROM \"AttributeDtls\" WHERE \"AttributeType\" = ?", {"UM"});
    for (; !units.Eof(); units.MoveNext()) box.addItem(Q(units["AttributeValue"].TextOr("")));
}

void frmItemMaster::AddCategories(QComboBox& box) {
    // The blank entry stands for no category and must stay first: ValidateProduct and OpenSpecs
    // test for an index of 0 or less, and ShowProduct falls back on index 0.
    box.addItem("", QVariant());
    Recordset rs = g_.gCompanyDb->Query(
        "SELECT \"AttributeNo\", \"AttributeValue\" FROM \"AttributeDtls\" WHERE \"AttributeType\" = ?", {"PC"});
    for (; !rs.Eof(); rs.MoveNext())
        box.addItem(Q(rs["AttributeValue"].TextOr("")), QVariant::fromValue(rs["AttributeNo"].IntOr(0)));
}

void frmItemMaster::AddMakes(QComboBox& box) {
    Recordset makes = g_.gCompanyDb->Query(
        "SELECT \"AttributeNo\", \"AttributeValue\" FROM \"AttributeDtls\" WHERE \"AttributeType\" = ? "
        "ORDER BY \"AttributeValue\"",
        {"MK"});
    for (; !makes.Eof(); makes.MoveNext())
        box.addItem(Q(makes["AttributeValue"].TextOr("")), QVariant::fromValue(makes["AttributeNo"].IntOr(0)));
}

void frmItemMaster::LoadUnits() {
    cmbmeasurement_->clear();
    AddUnits(*cmbmeasurement_);
    if (cmbmeasurement_->count() > 0) cmbmeasurement_->setCurrentIndex(0);
}

void frmItemMaster::LoadCategories() {
    cmbCategory_->clear();
    AddCategories(*cmbCategory_);
}

void frmItemMaster::RefreshLists() {
    if (!g_.gCompanyDb) return;
    // Taken before the refill, to tell a list that was empty from one in which no unit is chosen;
    // the latter stays without a choice.
    const bool hadUnits = cmbmeasurement_->count() > 0;
    RefillKeepingChoice(cmbmeasurement_, [this](QComboBox& box) { AddUnits(box); });
    // The first unit there is becomes the choice, as at load.
    if (!hadUnits && cmbmeasurement_->count() > 0) cmbmeasurement_->setCurrentIndex(0);
    RefillKeepingChoice(cmbCategory_, [this](QComboBox& box) { AddCategories(box); });
    RefillKeepingChoice(cmbMake_, [this](QComboBox& box) { AddMakes(box); });
    // Classes made on the classification screen: the class chosen stays.
    const std::int32_t chosen = SelectedClass();
    // This clears the tree and chooses a default node, which is why the class had to be noted
    // first. If that class is gone, the loop below finds nothing and the default stays.
    LoadClassTree();
    if (chosen == 0) return;
    for (QTreeWidgetItemIterator it(tvwItemClass_); *it; ++it) {
        if ((*it)->data(0, kClassRole).toInt() != chosen) continue;
        tvwItemClass_->setCurrentItem(*it);
        // LoadClassTree has shown the tariff and path of its default node, so the restored class
        // needs its own read.
        ShowClassDetails();
        break;
    }
}

// Builds the tree in one pass, so a parent must come before its children in TreeID order. Rows 1
// (parent 0), 2 (parent 1) and 3 (parent 2) give 1, with 2 below it and 3 below that. A row whose
// parent has not been added yet lands on the top level instead of being lost.
void frmItemMaster::LoadClassTree() {
    tvwItemClass_->clear();
    Recordset rs = g_.gCompanyDb->Query(
        "SELECT \"ICNo\", \"ParentICNo\", \"Description\" FROM \"ItemMasterClass\" WHERE \"TreeID\" IS NOT NULL "
        "ORDER BY \"TreeID\"");
    std::vector<QTreeWidgetItem*> added;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto no = static_cast<std::int32_t>(rs["ICNo"].IntOr(0));
        const auto parentNo = static_cast<std::int32_t>(rs["ParentICNo"].IntOr(0));
        QTreeWidgetItem* parent = nullptr;
        for (QTreeWidgetItem* n : added)
            if (n->data(0, kClassRole).toInt() == parentNo) parent = n;
        QTreeWidgetItem* node = parentNo == 0 || !parent ? new QTreeWidgetItem(tvwItemClass_) : new QTreeWidgetItem(parent);
        node->setText(0, Q(rs["Description"].TextOr("")));
        node->setData(0, kClassRole, no);
        added.push_back(node);
    }
    // With two or more classes the second in TreeID order is chosen: of rows 1, 2 and 3 it is 2. A
    // single class is chosen itself, and an empty table leaves nothing chosen.
    if (added.size() >= 2) tvwItemClass_->setCurrentItem(added[1]);
    else if (added.size() == 1) tvwItemClass_->setCurrentItem(added[0]);
    tvwItemClass_->expandAll();
    ShowClassDetails();
}

// 0 means that no node is selected. RefreshLists relies on it to know that there is no choice to
// restore.
std::int32_t frmItemMaster::SelectedClass() const {
    QTreeWidgetItem* node = tvwItemClass_->currentItem();
    return node ? node->data(0, kClassRole).toInt() : 0;
}

void frmItemMaster::ShowClassDetails() {
    QTreeWidgetItem* node = tvwItemClass_->currentItem();
    if (!node) return;
    Recordset rs = g_.gCompanyDb->Query(
        "SELECT \"ItemMasterClass\".\"ExciseID\", \"ExTariffHeading\", \"ExTariffDesc\", \"ExDutyPercent\" "
        "FROM \"ItemMasterClass\" LEFT JOIN \"ExciseMaster\" ON \"ExciseMaster\".\"ExciseId\" = "
        "\"ItemMasterClass\".\"ExciseID\" WHERE \"ICNo\" = ?",
        {SelectedClass()});
    // The LEFT JOIN returns a class even when it has no tariff, so an empty result means that the
    // class itself is not there, not that its tariff is missing.
    if (rs.Eof()) {
        ShowMessage("Classification Does Not Exist.", Icon::Exclamation);
        return;
    }
    // The tariff belongs to the class, not to the product, so FieldValues does not save it. An
    // ExciseID of 0 leaves the box empty, which ValidateProduct later asks about. Heading 8481,
    // description Valves and duty 12.5 give "8481 (Valves / 12.5%)".
    if (rs["ExciseID"].IntOr(0) == 0) txtTariff_->clear();
    else
        txtTariff_->setText(Q(rs["ExTariffHeading"].TextOr("") + " (" + rs["ExTariffDesc"].TextOr("") + " / " +
                              FormatNumber(rs["ExDutyPercent"].DoubleOr(0), "0.##") + "%)"));
    // The path below the top class, as the class tree shows it.
    QStringList path;
    // Climbs from the node to the top, putting each name in front. Products, Valves, Brass becomes
    // "Valves\Brass" once the first is dropped; the top class itself gives an empty label.
    for (QTreeWidgetItem* n = node; n; n = n->parent()) path.prepend(n->text(0));
    if (path.size() > 1) path.removeFirst();
    else path.clear();
    lblItemClass_->setText(path.join("\\"));
}

// Runs on entering New and after each add. With automatic numbering the code is worked out for the
// selected class and the box is locked; otherwise the box is emptied and opened for typing.
void frmItemMaster::ProposeCode() {
    if (numbering_.autoNumbering) {
        txtItemCode_->setEnabled(false);
        txtItemCode_->setText(Q(NextProductCode(*g_.gCompanyDb, numbering_, SelectedClass())));
        cmbCategory_->setFocus();
    } else {
        txtItemCode_->clear();
        txtItemCode_->setEnabled(true);
        txtItemCode_->setFocus();
    }
}

// The proposed code depends on the class, so choosing another class in New calls for a new one. In
// the other modes the code box names the product shown and is left alone.
void frmItemMaster::NodeClick() {
    if (Mode() == FormMode::New && numbering_.autoNumbering)
        txtItemCode_->setText(Q(NextProductCode(*g_.gCompanyDb, numbering_, SelectedClass())));
    ShowClassDetails();
}

// Leaves the code box and the class selection alone: callers deal with the code themselves, and
// the class stays chosen, so several products can be added to it in a row.
void frmItemMaster::ClearProductFields() {
    for (QLineEdit* e : {txtDescription_, txtBasicSpecs_, txtAddlSpecs_}) e->clear();
    // Done once the boxes are empty, so that lowering a raised limit cuts no text.
    for (QLineEdit* e : {txtBasicSpecs_, txtAddlSpecs_}) e->setMaxLength(kSpecsBoxLength);
    for (QLineEdit* e : {txtPrice_, txtPurchasePrice_, txtListPrice_, txtUAV_}) e->setText("0.000");
    for (QLineEdit* e : {txtPerUOM_, txtPurchasePricePerUOM_, txtListPricePerUOM_}) e->setText("1");
    txtDiscount_->setText("0.00");
    txtReorder_->setText("0");
    txtMinOrdQty_->setText("0");
    cmbCategory_->setCurrentIndex(0);
    // No unit chosen: the unit labels empty with it.
    cmbmeasurement_->setCurrentIndex(-1);
    cmbMake_->setEditText("");
    picSpecs_->setVisible(false);
}

// The code box, its list button and the tree are not in this list, because they serve to find a
// product in modes where its values may not be changed.
void frmItemMaster::EnableProductFields(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtDescription_, cmbCategory_, cmbmeasurement_, txtPrice_, txtPerUOM_, txtPurchasePrice_,
             txtPurchasePricePerUOM_, txtListPrice_, txtListPricePerUOM_, txtDiscount_, txtUAV_, txtReorder_,
             txtMinOrdQty_, cmbMake_, txtBasicSpecs_, txtAddlSpecs_, cmdBasicSpecs_, cmdAddlSpecs_})
        w->setEnabled(enable);
}

void frmItemMaster::EnterMode(FormMode mode) {
    // Any mode change ends a copy, so Copy has to set its flag and its looks after the switch.
    copying_ = false;
    SetBold(cmdCopy_, false);
    ClearProductFields();
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    cmdlkupcode_->setVisible(mode != FormMode::New);
    EnableProductFields(mode == FormMode::New || mode == FormMode::Modify);
    if (mode == FormMode::New) {
        ProposeCode();
        // Once TellFirstMissingMaster has returned true, it is not called again by this screen;
        // until then each entry into New asks anew.
        if (!mastersTold_) mastersTold_ = TellFirstMissingMaster(g_.gCompanyDb.get(), {Master::Unit, Master::Category, Master::ItemClass});
        // Leaves before the code box is emptied below, which would wipe the code just proposed.
        return;
    }
    txtItemCode_->setEnabled(true);
    txtItemCode_->clear();
    txtItemCode_->setFocus();
}

void frmItemMaster::Copy() {
    // Copy takes the look of Delete's display without its action: the
    // product is looked up, and OK carries its values into New.
    SwitchMode(FormMode::Inquiry);
    // Must follow SwitchMode, since EnterMode resets this flag, the bold button and OK, which is
    // disabled in Inquiry.
    copying_ = true;
    SetBold(ModeButton(FormMode::Inquiry), false);
    SetBold(cmdCopy_, true);
    cmdOK_->setEnabled(true);
}

// Also runs when ClearProductFields takes the unit away, which empties the labels. A per-quantity
// of zero or less becomes 1, while "12" stays as typed.
void frmItemMaster::UnitChosen() {
    for (QLineEdit* e : {txtPerUOM_, txtPurchasePricePerUOM_, txtListPricePerUOM_})
        if (N(e) <= 0) e->setText("1");
    for (QLabel* l : {lblUOM_, lblPurchasePriceUOM_, lblListPriceUOM_}) l->setText(cmbmeasurement_->currentText());
}

// Does not touch the code box, so Ok can lay copied values over New without disturbing the code
// proposed there.
void frmItemMaster::ShowProduct(const daItem& p) {
    for (QTreeWidgetItemIterator it(tvwItemClass_); *it; ++it)
        if ((*it)->data(0, kClassRole).toInt() == p.ICNo) tvwItemClass_->setCurrentItem(*it);
    ShowClassDetails();
    txtDescription_->setText(Q(p.ItemDesc));
    const int category = cmbCategory_->findData(QVariant::fromValue(static_cast<std::int64_t>(p.AttributeNo)));
    // A category that is no longer in the list falls back on the blank entry, and ValidateProduct
    // then refuses the save until one is chosen.
    cmbCategory_->setCurrentIndex(category < 0 ? 0 : category);
    const int unit = cmbmeasurement_->findText(Q(p.UOM), Qt::MatchExactly);
    // A change of unit sets off UnitChosen, which can write 1 into the per-quantity boxes; the
    // stored quantities are therefore set after it.
    if (unit >= 0) cmbmeasurement_->setCurrentIndex(unit);
    txtPrice_->setText(Q(FormatNumber(p.Price, "#0.000")));
    txtPerUOM_->setText(QString::number(p.PerUOM));
    txtPurchasePrice_->setText(Q(FormatNumber(p.PurchasePrice, "#0.000")));
    txtPurchasePricePerUOM_->setText(QString::number(p.PurchasePricePerUOM));
    txtListPrice_->setText(Q(FormatNumber(p.ListPrice, "#0.000")));
    txtListPricePerUOM_->setText(QString::number(p.ListPricePerUOM));
    // The discount is held as text in daItem, so it is turned into a number before it is
    // formatted: "5" shows as "5.00".
    txtDiscount_->setText(Q(FormatNumber(Val(p.Discount), "0.00")));
    txtUAV_->setText(Q(FormatNumber(p.UnitAssVal, "0.000")));
    txtReorder_->setText(Q(NumberText(p.ReorderLevel)));
    txtMinOrdQty_->setText(Q(NumberText(p.MinOrdQty)));
    cmbMake_->setEditText(Q(p.Make));
    SetSpecText(txtBasicSpecs_, p.BasicSpecs);
    SetSpecText(txtAddlSpecs_, p.AddlSpecs);
}

void frmItemMaster::DisplayProduct() {
    // An empty box can be left too; that is not an unknown product and gets no message.
    if (txtItemCode_->text().isEmpty()) return;
    const auto stored = LoadProduct(g_, S(txtItemCode_));
    if (!stored) {
        ShowMessage("Product Code Does Not Exist.", Icon::Information);
        ClearProductFields();
        txtItemCode_->clear();
        return;
    }
    // Handed to ModifyProduct and DeleteProduct with the code, so it must come from the same load
    // as the values on screen.
    shownChangeCount_ = stored->changeCount;
    ShowProduct(stored->item);
}

// The checks run in a fixed order and the first that fails gives its message, takes the focus and
// ends the run, so the clerk meets one problem at a time.
bool frmItemMaster::ValidateProduct() {
    const auto refuse = [](QWidget* w, const char* text) {
        ShowMessage(text, Icon::Exclamation);
        w->setFocus();
        return false;
    };
    if (txtItemCode_->text().isEmpty()) return refuse(txtItemCode_, "Product Code cannot be blank.");
    if (txtDescription_->text().isEmpty()) return refuse(txtDescription_, "Popular Name cannot be blank.");
    if (cmbmeasurement_->currentIndex() < 0) return refuse(cmbmeasurement_, "Unit Of Measurement 1 cannot be blank.");
    // Entry 0 is the blank one, so it counts as no choice. The unit list has no blank entry, which
    // is why its test above is for less than 0.
    if (cmbCategory_->currentIndex() <= 0) return refuse(cmbCategory_, "Please specify Category for this item");
    // A missing tariff is a question, not a refusal, and is asked last. On No the focus goes to
    // the tree, because another tariff comes with another class.
    if (txtTariff_->text().trimmed().isEmpty() &&
        Ask("You have not selected Excise Tariff for the item. Do you want to continue without Excise Tariff?",
            Buttons::YesNo, Answer::Yes, kProductTitle) == Answer::No) {
        tvwItemClass_->setFocus();
        return false;
    }
    return true;
}

// Reads the widgets as they stand and checks nothing: New and Modify run ValidateProduct first,
// while a copy takes the values unchecked. The blank category gives 0, as does a tree without a
// selection.
daItem frmItemMaster::FieldValues() const {
    daItem p;
    p.ItemCode = S(txtItemCode_);
    p.AttributeNo = cmbCategory_->currentData().toInt();
    p.ICNo = SelectedClass();
    p.ItemDesc = S(txtDescription_);
    p.BasicSpecs = S(txtBasicSpecs_);
    p.AddlSpecs = S(txtAddlSpecs_);
    p.UOM = cmbmeasurement_->currentText().toStdString();
    p.Make = cmbMake_->currentText().toStdString();
    p.Price = N(txtPrice_);
    p.PerUOM = Whole(txtPerUOM_);
    p.PurchasePrice = N(txtPurchasePrice_);
    p.PurchasePricePerUOM = Whole(txtPurchasePricePerUOM_);
    p.ListPrice = N(txtListPrice_);
    p.ListPricePerUOM = Whole(txtListPricePerUOM_);
    p.Discount = S(txtDiscount_);
    p.UnitAssVal = N(txtUAV_);
    p.ReorderLevel = N(txtReorder_);
    p.MinOrdQty = N(txtMinOrdQty_);
    return p;
}

void frmItemMaster::Ok() {
    if (copying_) {
        // Into New without clearing: the values of the product shown stay.
        copying_ = false;
        // Read before SwitchMode, because EnterMode clears the boxes. The class number is among
        // the values, so ShowProduct can select the class again.
        const daItem shown = FieldValues();
        // The copy is a new product: it needs the New right, not the
        // Inquiry right that found the product copied.
        if (!SwitchMode(FormMode::New)) {
            ShowMessage(RightRefusal(FormMode::New).toStdString(), Icon::Exclamation);
            return;
        }
        ShowProduct(shown);
        return;
    }
    switch (Mode()) {
        case FormMode::New:
            if (!ValidateProduct()) return;
            if (!tvwItemClass_->currentItem()) {
                // Every product belongs to a class; without one nothing is written.
                ShowMessage("Classification Does Not Exist.", Icon::Exclamation);
                return;
            }
            // A refused add keeps what was typed, for the clerk to mend.
            if (AddProduct(g_, numbering_, FieldValues()).empty()) return;
            // Comes after the add, so the next code is worked out with the new product already
            // stored. ClearProductFields leaves that code in its box.
            ProposeCode();
            ClearProductFields();
            MarkSaved();
            break;
        case FormMode::Modify:
            if (!ValidateProduct()) return;
            if (!tvwItemClass_->currentItem()) {
                ShowMessage("Classification Does Not Exist.", Icon::Exclamation);
                return;
            }
            ModifyProduct(g_, FieldValues(), shownChangeCount_);
            ClearProductFields();
            MarkSaved();
            txtItemCode_->clear();
            txtItemCode_->setFocus();
            break;
        case FormMode::Delete: OkDelete(); break;
        default: break;
    }
}

void frmItemMaster::OkDelete() {
    const std::string code = S(txtItemCode_);
    if (code.empty()) return;
    // Looked up before the reason is asked for, so that nobody has to explain a delete that cannot
    // take place.
    std::string usage = ProductUsage(*g_.gCompanyDb, code);
    if (QString::fromStdString(usage).trimmed().isEmpty()) {
        const InputAnswer reason = CurrentPrompt().Input(
            "You are About to Delete Record !!!\r\n Please Give Reason For Deletion!", kProductTitle, "");
        // Cancelling ends without a message, while a reason of nothing but blanks is refused with
        // one. In both cases the product stays shown and nothing is deleted.
        if (reason.cancelled) return;
        if (QString::fromStdString(reason.text).trimmed().isEmpty()) {
            ShowMessage("Please Specify Reason to Delete the Record", Icon::Critical);
            return;
        }
        // Asked again inside the delete: a document may have come since.
        DeleteProduct(g_, code, shownChangeCount_, reason.text, usage);
    }
    if (!usage.empty()) {
        // Nothing deleted: the product stays shown.
        CurrentPrompt().Board("Message Board", std::string(kProductInUseHeading) + "\n" + usage);
        return;
    }
    ClearProductFields();
    txtItemCode_->clear();
    txtItemCode_->setFocus();
}

void frmItemMaster::Report() {
    ReportRequest report;
    PrepareProductListReport(g_, report);
    report.SetPrintAllowed(printAllowed_);
    runReport(report);
}

bool frmItemMaster::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from the box, so QLineEdit raises no editingFinished for it.
    // Key_Return is the main key, Key_Enter the one on the number pad.
    if ((watched == txtItemCode_ || watched == txtDescription_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    if (watched == txtBasicSpecs_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        // Goes through the button, so its guarded handler does the work and a disabled button does
        // nothing.
        cmdBasicSpecs_->click();
        return true;
    }
    // The event is still passed on below; swallowing it would keep the box from handling its own
    // focus.
    if (event->type() == QEvent::FocusIn && watched->isWidgetType() && watched->property("tag").isValid())
        emit helpText(watched->property("tag").toString());
    return ScreenFrame::eventFilter(watched, event);
}

void frmItemMaster::closeEvent(QCloseEvent* event) {
    // The base class decides first whether the screen may close. If the event is not accepted the
    // screen stays open, and the panel keeps its text.
    ScreenFrame::closeEvent(event);
    if (event->isAccepted()) emit helpText("Ready");
}

// isHidden looks at the panel's own state. isVisible would also be false while the screen around
// it is not shown.
void frmItemMaster::ToggleSpecs() { picSpecs_->setVisible(picSpecs_->isHidden()); }

// Both feature buttons lead here, since the dialog handles the two texts together. It works from
// the category's number, so a category must be chosen first.
void frmItemMaster::OpenSpecs() {
    if (cmbCategory_->currentIndex() <= 0) {
        ShowMessage("Please Select Category", Icon::Information);
        cmbCategory_->setFocus();
        return;
    }
    frmItemSpecs dialog(g_, this);
    dialog.AttributeNo = cmbCategory_->currentData().toInt();
    dialog.BasicSpecs = S(txtBasicSpecs_);
    dialog.AddlSpecs = S(txtAddlSpecs_);
    showSpecs(dialog);
    // The dialog object outlives its window here, so its members can still be read. After a cancel
    // both boxes keep their texts.
    Cancelled = dialog.Cancelled;
    if (Cancelled) return;
    SetSpecText(txtBasicSpecs_, dialog.BasicSpecs);
    SetSpecText(txtAddlSpecs_, dialog.AddlSpecs);
}

// Passes on the class by number and by the path shown under the tree; with no class selected the
// number is 0.
void frmItemMaster::BulkUpdate() {
    frmItemBulk dialog(g_, SelectedClass(), lblItemClass_->text(), this);
    showBulk(dialog);
}

}  // namespace veltrano
