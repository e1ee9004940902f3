/*
 * Drives the screen that picks open bills, turns the ticked ones into reminder letters and prints
 * a text file. The widgets hold the user's choices, while rules_ holds the grid that
 * DisplayInvoices fills, SelectAll ticks and Generate works from, so bills must be displayed
 * before letters can be written. Generate and Print meet at the letter file: one writes it, the
 * other offers it as the starting path. Button clicks and key events reach the handlers through
 * Guard or RunGuarded, and some handlers also show database errors themselves.
 */
#include "app/receivables/frmBillsReceivable.h"

#include <fstream>
#include <string>

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/shell/frmExtLookup.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MdiScreen.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {

namespace {

constexpr int kLinesPerPage = 66;

QString Q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    // The object name stays fixed even where the caption changes, as it does on the Select All
    // button.
    b->setObjectName(name);
    return b;
}

void ShowFailure(const Error& e) {
    ShowMessage("Error Number : " + std::to_string(e.Number()) + "\n" + FailureText(e), Icon::Critical);
}

}  // namespace

// Returns at least 1, even for an empty file. A new page starts when a further line arrives, not
// when the page fills up: 66 lines give 1 page, 67 give 2, and 132 still give 2 with no blank
// sheet at the end.
int PrintTextFile(const std::filesystem::path& file, const QString& fontName, QPrinter& printer) {
    // Opened before the painter, so an unreadable file raises without starting a print job. Binary
    // mode keeps the line ends as stored, which is why a trailing "\r" is removed in the loop.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(kErrCannotProceed, "Chitthi", "The file " + file.string() + " cannot be read.");
    QPainter painter;
    if (!painter.begin(&printer)) throw Error(kErrCannotProceed, "Chitthi", "The printer cannot be started.");
    QFont font(fontName.trimmed());
    font.setBold(false);
    painter.setFont(font);
    // Measured on the painter after begin and setFont, so the height is in the printer's own
    // units. Screen metrics would squeeze the lines together at a high printer resolution.
    const int lineHeight = painter.fontMetrics().lineSpacing();
    int pages = 1, onPage = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (onPage == kLinesPerPage) {
            printer.newPage();
            ++pages;
            onPage = 0;
        }
        // The y position is the baseline of the text, hence the + 1: the first line sits one line
        // height down, where 0 would put it above the top edge. The line is taken as UTF-8.
        painter.drawText(0, lineHeight * (onPage + 1), QString::fromStdString(line));
        ++onPage;
    }
    // Ends the print job while the caller's printer still exists.
    painter.end();
    return pages;
}

// Creates the controls, lays them out, connects the handlers and then loads the starting values.
// rules_ is built in the initializer list because the grid view needs its grid here.
frmBillsReceivable::frmBillsReceivable(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g), rules_(g) {
    setObjectName("frmBillsReceivable");
    setWindowTitle("A/R Chitthi (Chitthi Printing)");
    cmdGenerate_ = Button(this, "cmdGenerate", "&Generate");
    cmdPrint_ = Button(this, "cmdPrint", "&Print");
    cmdtofile_ = Button(this, "cmdtofile", "&File");
    cmdExit_ = Button(this, "cmdExit", "E&xit");
    cmbFont_ = new QComboBox(this);
    cmbFont_->setObjectName("cmbFont");
    cmbFont_->setEditable(true);
    DTUpTo_ = new QDateEdit(this);
    DTUpTo_->setObjectName("DTUpTo");
    DTUpTo_->setDisplayFormat("dd/MM/yyyy");
    DTUpTo_->setCalendarPopup(true);
    cmbUse_ = new QComboBox(this);
    cmbUse_->setObjectName("cmbUse");
    cmbUse_->addItems({"InvoiceDate", "DueDate"});
    lstRegion_ = new QListWidget(this);
    lstRegion_->setObjectName("lstRegion");
    txtaccount_ = new QLineEdit(this);
    txtaccount_->setObjectName("txtaccount");
    cmdLkupcode_ = Button(this, "cmdLkupcode(0)", "...");
    txtaccountname_ = new QLineEdit(this);
    txtaccountname_->setObjectName("txtaccountname");
    txtaccountname_->setReadOnly(true);
    txtaccountname_->setMaxLength(50);
    cmdDisplayInv_ = Button(this, "cmdDisplayInv", "&Display Invoices");
    cmdSelectAll_ = Button(this, "cmdSelectAll", kSelectAllCaption);
    ssChitthiPrint_ = new GridView(rules_.Grid(), this);
    ssChitthiPrint_->setObjectName("ssChitthiPrint");

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("&Up To Date", this), 0, 0);
    fields->addWidget(DTUpTo_, 0, 1);
    fields->addWidget(new QLabel("U&se", this), 0, 2);
    fields->addWidget(cmbUse_, 0, 3);
    fields->addWidget(new QLabel("A&ccount", this), 1, 0);
    fields->addWidget(txtaccount_, 1, 1);
    fields->addWidget(cmdLkupcode_, 1, 2);
    fields->addWidget(txtaccountname_, 1, 3);
    fields->addWidget(new QLabel("Font Name", this), 2, 0);
    fields->addWidget(cmbFont_, 2, 1, 1, 3);
    auto* regions = new QVBoxLayout;
    regions->addWidget(new QLabel("Select Region", this));
    regions->addWidget(lstRegion_);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 2);
    top->addLayout(regions, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdDisplayInv_, cmdSelectAll_, cmdGenerate_, cmdPrint_, cmdtofile_, cmdExit_})
        buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(ssChitthiPrint_, 1);
    all->addLayout(buttons);
    resize(TwipsToPixels(9345), TwipsToPixels(7020));

    showExtLookup = [](frmExtLookup& d) { d.exec(); };
    makePrinter = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };
    connect(cmdLkupcode_, &QPushButton::clicked, this, Guard([this] { LookupAccount(); }));
    connect(cmdDisplayInv_, &QPushButton::clicked, this, Guard([this] { DisplayInvoices(); }));
    connect(cmdSelectAll_, &QPushButton::clicked, this, Guard([this] { SelectAll(); }));
    connect(cmdGenerate_, &QPushButton::clicked, this, Guard([this] { Generate(); }));
    connect(cmdPrint_, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(cmdExit_, &QPushButton::clicked, this, Guard([this] { close(); }));
    txtaccount_->installEventFilter(this);
    SetInsertLookupHint(txtaccount_, kInsertListsHint);

    // Load: Use "InvoiceDate", the regions unticked, Up To today, the fonts.
    cmbUse_->setCurrentIndex(0);
    // A failure to read the regions is shown but does not stop the screen from opening; the list
    // then holds the regions added so far, possibly none.
    try {
        for (const std::string& name : rules_.Regions()) {
            auto* item = new QListWidgetItem(Q(name), lstRegion_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The check box appears once a check state is set; the flag alone would not show it.
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const Error& e) {
        ShowFailure(e);
    }
    const Date today = DocNoScheme::DefaultReportDate(g_, Date::Today());
    DTUpTo_->setDate(QDate(today.Year(), today.Month(), today.Day()));
    FillFonts();
}

// Members such as rules_ are destroyed after this body but before QWidget deletes the remaining
// child widgets. Left to that, the view would outlive its grid.
frmBillsReceivable::~frmBillsReceivable() {
    // The view observes the rules' grid: it goes first.
    delete ssChitthiPrint_;
}

void frmBillsReceivable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The surrounding MDI window does not exist yet in the constructor, so its maximize button is
    // removed here. Outside an MDI area the cast gives null and nothing changes.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // Show events recur, so placed_ carries from one to the next whether the window was already
    // positioned.
    PlaceInCornerOnce(*this, placed_);
}

// Watches the account box for two things. Leaving it checks the account and lets the event go on
// to the box; Insert opens the lookup and is consumed, so the box does not see the key.
bool frmBillsReceivable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtaccount_ && LeavesTheBox(*event)) RunGuarded([this] { AccountLeft(); });
    if (watched == txtaccount_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
        // Goes through the button, so a disabled button also disables the key.
        RunGuarded([this] { cmdLkupcode_->click(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmBillsReceivable::FillFonts() {
    cmbFont_->clear();
    cmbFont_->addItems(QFontDatabase::families());
    if (cmbFont_->count() > 0) cmbFont_->setCurrentIndex(0);
}

// Runs the lookup dialog on a connection opened for it and takes the choice from the globals in
// g_. The result is emptied first, so an empty first entry afterwards means nothing was chosen and
// both boxes keep their text.
void frmBillsReceivable::LookupAccount() {
    g_.gExtLookupResult = {};
    g_.gExtLookupFindIndex = 1;
    try {
        // The dialog lives inside the try block, so it is destroyed before the connection it uses
        // is closed, on the normal path and on failure.
        frmExtLookup lookup(g_, BillsReceivable::AccountLookup(), rules_.OpenConnection(), this);
        showExtLookup(lookup);
    } catch (...) {
        rules_.CloseConnection();
        ClearExtLookupGlobals(g_);
        throw;
    }
    rules_.CloseConnection();
    if (!g_.gExtLookupResult[0].empty()) {
        txtaccount_->setText(Q(g_.gExtLookupResult[0]));
        txtaccountname_->setText(Q(g_.gExtLookupResult[1]));
    }
    // Cleared last, since the chosen code and name are read from these globals just above.
    ClearExtLookupGlobals(g_);
}

void frmBillsReceivable::AccountLeft() {
    const std::string typed = txtaccount_->text().toStdString();
    // A blank box is a valid state, as the debtor is an optional restriction, so nothing is looked
    // up.
    if (TrimBlanks(typed).empty()) return;
    try {
        const auto title = rules_.AccountTitle(typed);
        if (!title) {
            ShowMessage("Account not Valid", Icon::Information);
            // Emptied before the focus returns: leaving the empty box is not checked again, so the
            // user is not held in it.
            txtaccount_->clear();
            txtaccountname_->clear();
            txtaccount_->setFocus();
            return;
        }
        txtaccountname_->setText(Q(*title));
    } catch (const Error& e) {
        ShowFailure(e);
    }
}

void frmBillsReceivable::DisplayInvoices() {
    WaitCursor wait;
    std::vector<std::string> regions;
    for (int i = 0; i < lstRegion_->count(); ++i) {
        if (lstRegion_->item(i)->checkState() == Qt::Checked) regions.push_back(lstRegion_->item(i)->text().toStdString());
    }
    const QDate d = DTUpTo_->date();
    try {
        // The parts come from a date edit and form a real calendar date, which the direct
        // dereference relies on. The flag is true for "DueDate" and false for "InvoiceDate".
        rules_.Display(*Date::FromParts(d.year(), d.month(), d.day()), cmbUse_->currentText() == "DueDate",
                       txtaccount_->text().toStdString(), regions);
    } catch (const Error& e) {
        ShowMessage(std::to_string(e.Number()) + " - " + FailureText(e), Icon::Critical);
    }
    ssChitthiPrint_->setEnabled(true);
    FillFonts();
}

// The button's caption is the state of the toggle: the current text goes in, the new one comes
// back, and bold marks the deselect state. Changing the caption elsewhere would upset the next
// click.
void frmBillsReceivable::SelectAll() {
    const std::string caption = rules_.ToggleSelectAll(cmdSelectAll_->text().toStdString());
    QFont font = cmdSelectAll_->font();
    font.setBold(caption == kDeselectAllCaption);
    cmdSelectAll_->setFont(font);
    cmdSelectAll_->setText(Q(caption));
}

// The clock is read at the click, so a screen left open overnight dates its letters by the new
// day. Errors pass to the Guard around the click.
void frmBillsReceivable::Generate() { rules_.Generate(LetterFilePath(g_), clock()); }

void frmBillsReceivable::Print() {
    FileRequest request;
    request.title = "Select Text Files";
    request.filter = "Text Documents (*.txt)";
    request.startPath = LetterFilePath(g_).string();
    const auto chosen = CurrentPrompt().OpenFile(request);
    // No file chosen means the dialog was cancelled, and no printer is created.
    if (!chosen) return;
    try {
        auto printer = makePrinter();
        // The font box is editable, so the name may be one that is not installed; Qt then
        // substitutes the closest match.
        PrintTextFile(*chosen, cmbFont_->currentText(), *printer);
    } catch (const Error& e) {
        ShowFailure(e);
    }
}

}  // namespace veltrano
