/*
 * Builds the maintenance dialog in its constructor, tab by tab, and binds its buttons to the tools
 * of rules_, which do the actual work. The Run button of the first tab starts the ticked checks
 * one after another; the count check fills grid_, which the view on the second tab shows. The
 * tools run on the screen's own thread, so progress reaches the user only where a handler changes
 * a label or caption and repaints at once.
 */
#include "app/settings/frmMaintenance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

constexpr const char* kVatCaption = "Create VAT Txn...";

QPushButton* Button(QWidget* parent, const char* name, const char* caption, bool enabled = true) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setEnabled(enabled);
    // In a dialog a push button is an auto-default button unless told otherwise, and Enter would
    // then press it. Here Enter must not start a tool.
    b->setAutoDefault(false);
    return b;
}

// Lets the screen repaint while a tool runs, without taking input.
void Repaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

frmMaintenance::frmMaintenance(ZRGBL& g, std::filesystem::path copyFolder, QWidget* parent)
    : QDialog(parent), rules_(g, std::move(copyFolder)) {
    setObjectName("frmMaintenance");
    setWindowTitle("Maintenance - [System Management]");
    SetUpCountGrid(grid_);

    auto* tabs = new QTabWidget(this);
    // Every page's tab in sight at once: the dialog is as wide as its tabs.
    tabs->setUsesScrollButtons(false);
    tabs->setObjectName("SSTab1");
    // Adds a tab and returns the layout of its page. The widgets below are created with the tab
    // widget as parent and pass to the page once they are put into this layout.
    auto page = [tabs](const char* caption) {
        auto* w = new QWidget(tabs);
        tabs->addTab(w, caption);
        return new QVBoxLayout(w);
    };

    // 1 Criteria
    QVBoxLayout* criteria = page("&1 Criteria");
    auto* counting = new QCheckBox("Record count checking", tabs);
    counting->setObjectName("chkCriteria(0)");
    auto* purchase = new QCheckBox("Purchase checking", tabs);
    purchase->setObjectName("chkCriteria(1)");  // bound to no tool
    auto* postings = new QCheckBox("Postings checking", tabs);
    postings->setObjectName("chkCriteria(2)");
    auto* stockFigures = new QCheckBox("Stock figures checking", tabs);
    stockFigures->setObjectName("chkCriteria(3)");
    lblStockStatus_ = new QLabel(tabs);
    lblStockStatus_->setObjectName("lblStockStatus");
    lblStockStatus_->setStyleSheet("color: red");
    lblStatus_ = new QLabel(tabs);
    lblStatus_->setObjectName("lblStatus");
    lblStatus_->setStyleSheet("color: red");
    QPushButton* cmdRun = Button(tabs, "cmdRun", "Run");
    auto* row = new QHBoxLayout;
    row->addWidget(counting);
    row->addWidget(lblStatus_, 1);
    criteria->addLayout(row);
    criteria->addWidget(purchase);
    criteria->addWidget(postings);
    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(stockFigures);
    stockRow->addWidget(lblStockStatus_, 1);
    criteria->addLayout(stockRow);
    criteria->addStretch(1);
    criteria->addWidget(cmdRun, 0, Qt::AlignRight);
    // The checks run in a fixed order: counts, postings, stock figures. An exception in one leaves
    // the handler, so the checks after it do not run.
    connect(cmdRun, &QPushButton::clicked, this, Guard([this, counting, postings, stockFigures] {
        if (counting->isChecked()) CheckRecordCounts();
        if (postings->isChecked()) {
            WaitCursor wait;
            rules_.CheckPostings();
        }
        if (stockFigures->isChecked()) CheckStock();
    }));

    // 2 Record Count
    QVBoxLayout* count = page("&2 Record Count");
    // The view shows grid_ itself, so the count check needs to write only to the model.
    ssTxn_ = new GridView(grid_, tabs);
    ssTxn_->setObjectName("ssTxn");
    count->addWidget(ssTxn_, 1);
    auto* note = new QLabel("Total in Col 'Tbl Tot' and 'Txn Tot' should match.", tabs);
    note->setObjectName("Label1");
    note->setStyleSheet("color: blue");
    count->addWidget(note);

    // 3 Purchase and 4. Sales
    auto addTools = [&](QVBoxLayout* tab, DocumentSide side, const char* update, const char* recreate,
                        const char* recreateCaption, const char* vat) {
        QPushButton* up = Button(tabs, update, "Update Stock Item Value...", false);
        QPushButton* re = Button(tabs, recreate, recreateCaption, false);
        QPushButton* tax = Button(tabs, vat, kVatCaption);
        tab->addWidget(up, 0, Qt::AlignLeft);
        tab->addWidget(re, 0, Qt::AlignLeft);
        connect(up, &QPushButton::clicked, this, Guard([this, side] { rules_.UpdateStockItemValue(side); }));
        connect(re, &QPushButton::clicked, this, Guard([this, side] { rules_.RecreateStockItemValue(side); }));
        // The handler outlives this constructor, so it captures the side and the button by value;
        // a reference to a local here would dangle by the first click.
        connect(tax, &QPushButton::clicked, this, Guard([this, side, tax] {
            WaitCursor wait;
            // Puts the plain caption back when the handler ends, by an exception as well, so that
            // no document number stays on the button.
            struct Restore {
                QPushButton* b;
                ~Restore() { b->setText(kVatCaption); }
            } restore{tax};
            rules_.RunTaxPostings(side, [tax](const std::string& number) {
                tax->setText(QString(kVatCaption) + "[" + QString::fromStdString(number) + "]");
                Repaint();
            });
        }));
        // The tax button is returned instead of placed, because the two tabs want it in different
        // spots: straight below the valuation buttons under Purchase, below the missing-document
        // controls under Sales.
        return tax;
    };
    QVBoxLayout* purchaseTab = page("&3 Purchase");
    purchaseTab->addWidget(addTools(purchaseTab, DocumentSide::Purchase, "cmdUptStkItmValPurchase", "cmdRecreateSIV",
                                    "Recreate StockItemValue...", "cmdCreateVATTxn"),
                           0, Qt::AlignLeft);
    purchaseTab->addStretch(1);
    QVBoxLayout* salesTab = page("&4. Sales");
    QPushButton* salesTax = addTools(salesTab, DocumentSide::Sales, "cmdUptStkItmVal", "cmdRecreateSIVSales",
                                     "Recreate Stock Item Value...", "cmdCreateVATTxnSales");
    auto* missing = new QComboBox(tabs);
    missing->setObjectName("cmbMissingDoc");
    missing->addItems({"Cash Memo", "Excise Invoice", "Invoice"});
    // Nothing is chosen at first, so a click before a choice passes -1 to ShowMissingDocuments.
    missing->setCurrentIndex(-1);
    QPushButton* cmdMissing = Button(tabs, "cmdMissingDoc", "Missing Documents");
    connect(cmdMissing, &QPushButton::clicked, this,
            Guard([this, missing] { rules_.ShowMissingDocuments(missing->currentIndex()); }));
    salesTab->addWidget(missing, 0, Qt::AlignLeft);
    salesTab->addWidget(cmdMissing, 0, Qt::AlignLeft);
    salesTab->addWidget(salesTax, 0, Qt::AlignLeft);
    salesTab->addStretch(1);

    // 5. New Empty DB
    QVBoxLayout* empty = page("&5. New Empty DB");
    empty->addWidget(Button(tabs, "cmdNewEmptyDB", "Create New Empty Database...", false), 0, Qt::AlignLeft);
    empty->addStretch(1);

    // 6. Stock
    QVBoxLayout* stock = page("&6. Stock");
    QPushButton* command1 = Button(tabs, "Command1", "Run");
    auto* text1 = new QPlainTextEdit(tabs);
    text1->setObjectName("Text1");
    stock->addWidget(command1, 0, Qt::AlignLeft);
    stock->addWidget(text1, 1);
    // The text box only receives the result: what was typed into it is not read and is replaced by
    // the next run.
    connect(command1, &QPushButton::clicked, this, Guard([this, text1] {
        WaitCursor wait;
        text1->setPlainText(QString::fromStdString(rules_.StockRunResult()));
    }));

    // Grey, in bold type; the check boxes, the list, the text box and the two
    // Run buttons in regular weight.
    setStyleSheet("QDialog { background: #c0c0c0; }");
    // Child widgets take over the dialog's bold font; those in the list below get a font of their
    // own, which wins over the inherited one.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QFont regular = bold;
    regular.setBold(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{counting, purchase, postings, stockFigures, missing, text1, cmdRun, command1})
        w->setFont(regular);

    tabs->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // The designed 480 x 360, wider where its tabs need more; not resizable.
    setFixedSize(QSize(480, 360).expandedTo(sizeHint()));
    // Centres the dialog in the part of the screen left free by task bars. The size has to be
    // fixed before this, since width() and height() enter the sum: 480 wide in an area of 1920
    // starts 720 from its left edge.
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

frmMaintenance::~frmMaintenance() {
    // The view observes grid_, which goes before the dialog's children do.
    delete ssTxn_;
}

// Changing a label only schedules its painting, and the event loop does not turn while the check
// runs. Each step is therefore followed by Repaint; the final status needs none, as it is painted
// once the handler has returned.
void frmMaintenance::CheckStock() {
    lblStockStatus_->setText("Checking...");
    Repaint();
    WaitCursor wait;
    const std::string status = rules_.CheckStock([this](const std::string& step) {
        lblStockStatus_->setText(QString::fromStdString(step));
        Repaint();
    });
    lblStockStatus_->setText(QString::fromStdString(status));
}

// This check reports no steps, so the label goes straight from "Checking..." to the result, while
// the counts themselves go into grid_.
void frmMaintenance::CheckRecordCounts() {
    lblStatus_->setText("Checking...");
    Repaint();
    WaitCursor wait;
    lblStatus_->setText(QString::fromStdString(rules_.CheckRecordCounts(grid_)));
}

}  // namespace veltrano
