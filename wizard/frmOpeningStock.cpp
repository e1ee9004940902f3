/*
 * Takes opening stock one challan at a time: an accepted header reveals the item grid, Save writes
 * the challan and hides that grid again, and the next header starts the round anew. Grid events go
 * to the rules object, which owns both grid models, while this window moves the focus, shows or
 * hides controls and opens the lookups. A line below compares the stock's value with the closing
 * stock entered earlier. Leaving by Finish or by reject first requires those two values to be
 * settled and then the company's openings to tally.
 */
#include "wizard/frmOpeningStock.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/core/daCommon.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"
#include "wizard/CapitalRules.h"
#include "wizard/StepButtons.h"
#include "wizard/WizardAccounts.h"
#include "wizard/WizardGrid.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::wizard {

namespace {

// Key and shift codes as the grid's keyDown event reports them, which are not Qt::Key values.
constexpr int kInsertKey = 45;
constexpr int kDeleteKey = 46;
constexpr int kCtrl = 2;

}  // namespace

std::string frmOpeningStock::HelpText() {
    return HelpLines({"Opening stock.", "", "This window will add the normal Opening Stock for the company.", "",
                      "If the Item master is created using this wizard.", "",
                      "1. Click insert button. Select the Godown in which stock to maintain.", "",
                      "2. Click insert button. Select purchase party.", "",
                      "3. Give the challan no for the stock inward.", "", "4. Then give the items in the challan.", "",
                      "5. Click insert button to select the items from the list.", "",
                      "   A product of your own: click New Product, give its code, description,",
                      "   unit and class (or a new class and how it keeps its stock), and its",
                      "   purchase price.", "",
                      "6. Give the balance quantity.",
                      "   If Lot wise stock the specify the lot details with quantity.",
                      "   Rate is the item's cost: its purchase price is proposed; give it where",
                      "   the item has none. The stock's value shows beside the Closing Stock",
                      "   entered earlier; Closing Stock corrects that value.", "",
                      "7. After completing click save button to add challan.", "",
                      "8. Give the details for next challan.", "", "",
                      "9. After completing click finish to complete the wizard.", "",
                      "10. Company will be created.", ""});
}

// Opening stock is dated the day before the company's first day: a company starting on 1 April
// gets stock as on 31 March.
frmOpeningStock::frmOpeningStock(COMPGBL& context, QWidget* parent)
    : QDialog(parent), context_(context), rules_(context.gCompanyCommon, context.company.from.AddDays(-1)) {
    setObjectName("frmOpeningStock");
    setWindowTitle(QString(kWizardTitle) + " - Opening Stock");
    auto* lblStart = new QLabel("Enter Party Details for Stock Balance.", this);
    lblStart->setObjectName("lblStart");

    framParty_ = new QWidget(this);
    framParty_->setObjectName("FramParty");
    ssParty_ = new GridView(rules_.Party(), framParty_);
    ssParty_->setObjectName("ssParty");
    // The button beside the header grid has no action bound to it: the
    // header is one row that never grows, so pressing it does nothing.
    auto* deleteParty = RowPictureButton(framParty_, "CmdDeleteRowParty", false);
    auto* partyRow = new QHBoxLayout(framParty_);
    partyRow->addWidget(ssParty_, 1);
    partyRow->addWidget(deleteParty);

    lblItem_ = new QLabel("Enter Item Details for Stock Balance.", this);
    lblItem_->setObjectName("lblItem");
    framItem_ = new QGroupBox(this);
    framItem_->setObjectName("FramItem");
    ssItem_ = new GridView(rules_.Items(), framItem_);
    ssItem_->setObjectName("ssItem");
    auto* addRow = RowPictureButton(framItem_, "cmdAddRowItem", true);
    auto* deleteRow = RowPictureButton(framItem_, "CmdDeleteRowItem", false);
    auto* newProduct = new QPushButton("New &Product", framItem_);
    newProduct->setObjectName("cmdNewProduct");
    newProduct->setToolTip("Make a product of your own and give its opening stock");
    cmdSave_ = new QPushButton("&Save", framItem_);
    cmdSave_->setObjectName("cmdSave");
    // Save stays off until ItemChanged returns true for an entry, and a successful save turns it
    // off again.
    cmdSave_->setEnabled(false);
    auto* side = new QVBoxLayout;
    side->addWidget(addRow);
    side->addWidget(deleteRow);
    side->addStretch();
    side->addWidget(newProduct);
    side->addWidget(cmdSave_);
    auto* itemRow = new QHBoxLayout(framItem_);
    itemRow->addWidget(ssItem_, 1);
    itemRow->addLayout(side);
    // The item half stays hidden until HeaderChanged accepts the header.
    lblItem_->hide();
    framItem_->hide();

    lblStockValue_ = new QLabel(this);
    lblStockValue_->setObjectName("lblStockValue");
    lblStockValue_->setWordWrap(true);
    auto* closingStock = new QPushButton("Closing S&tock", this);
    closingStock->setObjectName("cmdClosingStock");
    closingStock->setToolTip("Correct the Closing Stock entered in the trading step");
    // Without the trading step's accounts there is no value to go back to.
    closingStock->setVisible(!context_.openingStock.closingStock.empty() && context_.gCompanyCommon);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(lblStockValue_, 1);
    valueRow->addWidget(closingStock);

    auto* LblNote = new QLabel(QString::fromStdString(BalanceNote(context_.company.from, "Stock As on '")), this);
    LblNote->setObjectName("LblNote");
    LblNote->setStyleSheet("color: red; font-size: 9.75pt");
    const StepButtonRow buttons = AddStepButtons(*this, LblNote, HelpText(), [this] { Finish(); });
    buttons.next->setObjectName("cmdFinish");
    buttons.next->setText("&Finish");
    // The button is found by its object name and hidden, but the window can still be closed
    // through reject(), which makes its own checks.
    if (auto* cancel = findChild<QPushButton*>("cmdCancel")) cancel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStart);
    layout->addWidget(framParty_);
    layout->addWidget(lblItem_);
    layout->addWidget(framItem_, 1);
    layout->addStretch(0);
    layout->addLayout(valueRow);
    layout->addLayout(buttons.row);

    // The handlers are set after the controls exist, because they use the frames, the item grid
    // and the Save button.
    rules_.Party().Events().change = [this](int col, int) { HeaderChanged(col); };
    rules_.Party().Events().keyDown = [this](int& keyCode, int) { HeaderKey(keyCode); };
    // The value line is refreshed after each change the grid reports, even one that does not turn
    // Save on.
    rules_.Items().Events().change = [this](int col, int row) {
        if (rules_.ItemChanged(col, row)) cmdSave_->setEnabled(true);
        ShowStockValue();
    };
    rules_.Items().Events().keyDown = [this](int& keyCode, int shift) { ItemKey(keyCode, shift); };
    // As in the program's document screens, the item cell says how to reach
    // the item lookup.
    rules_.Items().SetLookupHint(itemcol::kItem, "Press Insert to choose the item from the Item Lookup");
    // Insert while a code is being typed opens the list alone: the code cell
    // the list is about to fill is not checked as left empty.
    rules_.Party().SetLookupHint(partycol::kConsignee, "Press Insert to choose the godown from the list");
    rules_.Party().SetLookupHint(partycol::kConsignor, "Press Insert to choose the supplier from the list");
    connect(addRow, &QPushButton::clicked, this, Guard([this] { rules_.AddRow(); }));
    connect(deleteRow, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteRow();
                ssItem_->setFocus();
            }));
    connect(newProduct, &QPushButton::clicked, this, Guard([this] { NewProduct(); }));
    connect(cmdSave_, &QPushButton::clicked, this, Guard([this] { Save(); }));
    connect(closingStock, &QPushButton::clicked, this, Guard([this] { ClosingStock(); }));
    ShowStockValue();
    ResizeToDesigned(*this, {TwipsToPixels(8500), TwipsToPixels(5820)});
}

// Qt deletes child widgets in the base class destructor, which runs after the members are
// destroyed. Left to that, the views would for a moment outlive the models in rules_. Deleting a
// frame here also takes it off the window's child list, so it is not deleted twice.
frmOpeningStock::~frmOpeningStock() {
    // The grids' views go before the rules' models they show.
    delete framParty_;
    delete framItem_;
}

// The rules decide whether the header is complete enough for items. A refusal returns the focus to
// the header but does not hide an item grid already shown.
void frmOpeningStock::HeaderChanged(int col) {
    if (rules_.HeaderChanged(col, context_.gSupplierCreated)) {
        framItem_->show();
        lblItem_->show();
        ssItem_->setFocus();
    } else {
        ssParty_->setFocus();
    }
}

// Insert on the godown or supplier code opens the lookup. Other keys and columns, or a context
// without a lookup, are left alone.
void frmOpeningStock::HeaderKey(int& keyCode) {
    GridModel& party = rules_.Party();
    const int col = party.ActiveCol();
    if (keyCode != kInsertKey || (col != partycol::kConsignee && col != partycol::kConsignor) || !context_.lookup) {
        return;
    }
    WizardLookup request;
    request.codePrefix = col == partycol::kConsignee ? "GD" : "SP";
    const auto chosen = context_.lookup(request, context_.gCompanyCommon);
    // An empty code means nothing was chosen, and the header keeps what it had.
    if (chosen[0].empty()) return;
    // The code goes into the active column and its second text into the column to the right. Both
    // are written without notification, so HeaderChanged does not run on a half-filled pair.
    party.SetText(col, 1, chosen[0], GridModel::Notify::No);
    party.SetText(col + 1, 1, chosen[1], GridModel::Notify::No);
    // The cursor moves on to the next entry: from godown to supplier, from supplier to challan.
    party.SetActiveCell(col == partycol::kConsignee ? partycol::kConsignor : partycol::kChallan, 1);
    ssParty_->setFocus();
}

// Ctrl+Delete removes a row from any column, while Insert works only in the item column. The shift
// value is compared for equality, so Delete with a further modifier removes nothing.
void frmOpeningStock::ItemKey(int& keyCode, int shift) {
    GridModel& items = rules_.Items();
    if (keyCode == kDeleteKey && shift == kCtrl) {
        rules_.RemoveRow();
        return;
    }
    if (keyCode != kInsertKey || items.ActiveCol() != itemcol::kItem) return;
    // The row is noted before the lookup opens, so the choice goes to the row where Insert was
    // pressed.
    const int row = items.ActiveRow();
    if (!context_.lookup) {
        rules_.AfterItemLookup(row);
        return;
    }
    WizardLookup request;
    request.kind = WizardLookup::Kind::Items;
    const auto chosen = context_.lookup(request, context_.gCompanyCommon);
    // An empty choice is passed on too, unlike in HeaderKey; ItemChosen has to deal with it.
    rules_.ItemChosen(row, chosen[0], chosen[1]);
    ssItem_->setFocus();
}

// Asks for a product in a small window and hands the answers to the rules with the row that is to
// receive it. The handlers capture local variables by reference, which holds because exec() does
// not return before the window closes.
void frmOpeningStock::NewProduct() {
    GridModel& items = rules_.Items();
    const int active = items.ActiveRow();
    // The active row is used if it lies within the grid and has no item yet; otherwise the last
    // row is taken. With 5 rows, an active row 3 without an item gives 3, but an active row 3 with
    // an item, or an active row 0, gives 5.
    const int row = active >= 1 && active <= items.MaxRows() && items.Text(itemcol::kItem, active).empty()
                        ? active
                        : items.MaxRows();
    QDialog window(this);
    window.setObjectName("frmOwnProduct");
    window.setWindowTitle(QString(kWizardTitle) + " - New Product");
    auto* code = new QLineEdit(&window);
    code->setObjectName("TxtCode");
    code->setMaxLength(35);
    auto* description = new QLineEdit(&window);
    description->setObjectName("TxtDesc");
    auto* unit = new QLineEdit(&window);
    unit->setObjectName("TxtUOM");
    auto* classes = new QComboBox(&window);
    classes->setObjectName("CboClass");
    // Each class carries its number as item data. The number 0 is kept for the new class choice
    // and is what the code below tests for.
    for (const auto& choice : ProductClasses(*context_.gCompanyCommon)) {
        classes->addItem(QString::fromStdString(choice.description), choice.icNo);
    }
    // The last choice makes a class, for a company the templates gave none
    // that fits.
    classes->addItem("(a new class)", 0);
    auto* newClass = new QLineEdit(&window);
    newClass->setObjectName("TxtNewClass");
    auto* method = new QComboBox(&window);
    method->setObjectName("CboMethod");
    // The list shows the readable name but keeps the stored code as data, and the stored code is
    // what goes into the product.
    for (const auto& [stored, shown] : kStockMethods) method->addItem(shown, QString(stored));
    const auto newClassShown = [&] {
        const bool isNew = classes->currentData().toInt() == 0;
        newClass->setEnabled(isNew);
        method->setEnabled(isNew);
    };
    connect(classes, &QComboBox::currentIndexChanged, &window, Guard(newClassShown));
    // The boxes were filled before the signal was connected, so the first state must be set by
    // hand. In a company without classes the new class is the first choice, and its fields are
    // open from the start.
    newClassShown();
    // Asked last, so the boxes above keep the order they were typed in.
    auto* price = new QLineEdit(&window);
    price->setObjectName("TxtPurchasePrice");
    price->setToolTip("The cost of one unit; the opening stock is valued at it");
    auto* buttons = new QDialogButtonBox(&window);
    auto* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancel = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cmdCancel");
    auto* form = new QFormLayout(&window);
    form->addRow("Product &Code", code);
    form->addRow("&Description", description);
    form->addRow("&Unit", unit);
    form->addRow("C&lass", classes);
    form->addRow("New class &name", newClass);
    form->addRow("New class &keeps stock by", method);
    form->addRow("Purchase &Price", price);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    connect(ok, &QPushButton::clicked, &window, Guard([&] {
                OwnProduct product;
                product.code = code->text().toStdString();
                product.description = description->text().toStdString();
                product.unit = unit->text().toStdString();
                // The new class name and method are passed on even while their boxes are disabled;
                // a class number of 0 tells that a new class is meant. The price goes on as typed
                // text.
                product.icNo = classes->currentData().toInt();
                product.newClass = newClass->text().toStdString();
                product.method = method->currentData().toString().toStdString();
                product.purchasePrice = price->text().toStdString();
                // A refusal leaves everything typed for correction.
                if (rules_.AddOwnProduct(row, product)) window.accept();
            }));
    // The result is not needed: the value line and the focus are restored after OK and Cancel
    // alike.
    window.exec();
    ShowStockValue();
    ssItem_->setFocus();
}

// Checks the challan, then writes it. A problem names its grid, column and row, so the cursor can
// be put on the cell to correct and nothing is written.
void frmOpeningStock::Save() {
    if (const auto problem = rules_.ValidateStock()) {
        ShowMessage(problem->message, Icon::Information, kWizardTitle);
        GridView* grid = problem->header ? ssParty_ : ssItem_;
        grid->Model().SetActiveCell(problem->col, problem->row);
        grid->setFocus();
        return;
    }
    // Turned off before the write and turned on again only if the write is refused.
    cmdSave_->setEnabled(false);
    WaitCursor wait;
    if (rules_.Save()) {
        // Hiding the item half sends the user back to the header, where the next challan begins.
        framItem_->hide();
        lblItem_->hide();
        ShowStockValue();
        return;
    }
    // A refused challan stays on the screen for correction.
    cmdSave_->setEnabled(true);
}

// Puts together the value already saved in the company, the value of the rows on the screen and
// the closing stock entered earlier. Without a company the saved value counts as 0. Without a
// closing stock account the third is absent, which is not the same as a closing stock of 0.
void frmOpeningStock::ShowStockValue() {
    const OpeningStockEntry& entry = context_.openingStock;
    const double saved = context_.gCompanyCommon ? SavedStockValue(*context_.gCompanyCommon) : 0;
    const std::optional<double> closing =
        entry.closingStock.empty() ? std::nullopt : std::optional<double>(entry.value);
    lblStockValue_->setText(QString::fromStdString(StockValueLine(saved, rules_.ScreenValue(), closing)));
}

void frmOpeningStock::ClosingStock() {
    QDialog window(this);
    window.setObjectName("frmClosingStock");
    window.setWindowTitle(QString(kWizardTitle) + " - Closing Stock");
    // The present value is offered with two decimals, 1500 as 1500.00, and selected so that typing
    // replaces it.
    auto* box = new QLineEdit(QString::fromStdString(FormatNumber(context_.openingStock.value, "0.00")), &window);
    box->setObjectName("TxtClosingStock");
    box->selectAll();
    auto* buttons = new QDialogButtonBox(&window);
    auto* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancel = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cmdCancel");
    auto* form = new QFormLayout(&window);
    form->addRow(QString::fromStdString(BalanceNote(context_.company.from, "Closing Stock as on '")), box);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    connect(ok, &QPushButton::clicked, &window, Guard([&] {
                // A refusal leaves the value typed for correction.
                if (ChangeClosingStock(context_.gCompanyCommon, context_.company, box->text().toStdString(),
                                       context_.openingStock)) {
                    window.accept();
                }
            }));
    window.exec();
    ShowStockValue();
}

// Returns true when the window may go on to close as far as the stock's value is concerned. Only
// saved stock is compared: with 1200 saved and 1000 entered, the user is asked; equal amounts pass
// without a question.
bool frmOpeningStock::StockValueSettled() {
    OpeningStockEntry& entry = context_.openingStock;
    // Without the trading step's accounts there is nothing to compare with.
    if (entry.closingStock.empty() || !context_.gCompanyCommon) return true;
    const double x = SavedStockValue(*context_.gCompanyCommon);
    if (AmountsEqual(x, entry.value)) return true;
    // No is the default answer and leaves the window open with both values unchanged.
    if (Ask(StockValueQuestion(x, entry.value), Buttons::YesNo, Answer::No, Icon::Information, kWizardTitle) !=
        Answer::Yes) {
        return false;
    }
    const auto& company = context_.gCompanyCommon;
    // The step works on a copy, so a failed save leaves the context's entry as it was. The copy
    // replaces it only after SaveStep succeeds.
    OpeningStockEntry moved = entry;
    if (!SaveStep(company, [&] { return ValueOpeningStock(company, context_.company, x, moved); })) return false;
    entry = std::move(moved);
    ShowStockValue();
    return true;
}

// An empty warning means that the openings agree. Otherwise the result is false for either answer,
// so the caller must stop: after Yes the window has already been closed here, after No it stays
// open.
bool frmOpeningStock::OpeningsTally() {
    if (!context_.gCompanyCommon) return true;
    const std::string warning = OpeningTallyWarning(*context_.gCompanyCommon);
    if (warning.empty()) return true;
    // A company that opens out of balance carries the difference into every
    // trial balance of the year; it is made only once its openings agree.
    if (Ask(warning + kUntalliedQuestion, Buttons::YesNo, Answer::No, Icon::Exclamation, kWizardTitle) ==
        Answer::Yes) {
        // The flag is set before closing, so it is in place when the window's caller regains
        // control. The base reject is called directly, because this class's own reject() would run
        // the checks and ask the question again.
        context_.abandoned = true;
        QDialog::reject();
    }
    return false;
}

void frmOpeningStock::Finish() {
    // Finish never drops a challan typed and not saved.
    if (rules_.HoldsUnsavedRows()) {
        ShowMessage(kUnsavedChallan, Icon::Information, kWizardTitle);
        ssItem_->setFocus();
        return;
    }
    // The order matters: settling the value can write to the company, so the tally is taken
    // afterwards, and it is skipped if the value is not settled.
    if (!StockValueSettled() || !OpeningsTally()) return;
    // A message supplied by the context takes the place of the standard text.
    ShowMessage(context_.createdMessage.empty() ? std::string(kCreatedText) : context_.createdMessage,
                Icon::Information, kWizardTitle);
    accept();
}

// QDialog sends Esc and the window's close button here, so these ways out meet the same two checks
// as Finish. Returning without calling the base leaves the window open, unless OpeningsTally has
// already closed it.
void frmOpeningStock::reject() {
    if (!StockValueSettled() || !OpeningsTally()) return;
    QDialog::reject();
}

}  // namespace veltrano::wizard
