/*
 * Builds the New Company dialog and carries its input into the company register. The two date
 * boxes drive a read-only year code, which also goes into the file name suggested for the new
 * database. OK runs in two stages through clsCompanies: NewCompany turns the entered texts into an
 * entry, then Add carries it out with the context. The dialog is accepted only when both succeed;
 * after a failure it stays open with the input intact.
 */
#include "app/shell/frmNewCompany.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/ZRGBL.h"
#include "app/shell/clsCompanies.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

QDateEdit* MakeDatePicker(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat("dd/MM/yyyy");
    edit->setCalendarPopup(true);
    return edit;
}

}  // namespace

frmNewCompany::frmNewCompany(ZRGBL& g, QWidget* parent) : QDialog(parent), g_(g) {
    setObjectName("frmNewCompany");
    setWindowTitle("New Company");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    txtCompanyName_ = new QLineEdit(this);
    txtCompanyName_->setObjectName("txtCompanyName");
    txtCompanyName_->setMaxLength(50);
    txtAbbr_ = new QLineEdit(this);
    txtAbbr_->setObjectName("txtAbbr");
    txtAbbr_->setMaxLength(4);
    txtFYFrom_ = MakeDatePicker("txtFYFrom", this);
    txtFYTo_ = MakeDatePicker("txtFYTo", this);
    txtFY_ = new QLineEdit(this);
    txtFY_->setObjectName("txtFY");
    txtFY_->setMaxLength(4);
    txtFY_->setReadOnly(true);
    txtLocation_ = new QLineEdit(this);
    txtLocation_->setObjectName("txtLocation");
    txtLocation_->setMaxLength(255);
    auto* lookup = new QPushButton("...", this);
    lookup->setObjectName("cmdLookup(0)");
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Name", this), 0, 0);
    grid->addWidget(txtCompanyName_, 0, 1, 1, 3);
    grid->addWidget(txtAbbr_, 0, 4);
    grid->addWidget(new QLabel("Financial Year From", this), 1, 0);
    grid->addWidget(txtFYFrom_, 1, 1);
    grid->addWidget(new QLabel("To", this), 1, 2);
    grid->addWidget(txtFYTo_, 1, 3);
    grid->addWidget(txtFY_, 1, 4);
    grid->addWidget(new QLabel("Location", this), 2, 0);
    grid->addWidget(txtLocation_, 2, 1, 1, 3);
    grid->addWidget(lookup, 2, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 5);

    // The calendar year alone sets the proposal: opened on any day of 2005, the dialog offers
    // 01/04/2005 to 31/03/2006, and the code becomes "0506".
    const int year = QDate::currentDate().year();
    txtFYFrom_->setDate(QDate(year, 4, 1));
    txtFYTo_->setDate(QDate(year + 1, 3, 31));
    // The dateChanged connections are made only below, so the setDate calls above trigger nothing;
    // without this call the code box would stay empty until a date is edited.
    UpdateYearCode();

    connect(txtFYFrom_, &QDateEdit::dateChanged, this, Guard([this] { UpdateYearCode(); }));
    connect(txtFYTo_, &QDateEdit::dateChanged, this, Guard([this] { UpdateYearCode(); }));
    connect(lookup, &QPushButton::clicked, this, [this] { RunGuarded([this] { ChooseLocation(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { RunGuarded([this] { CreateCompany(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes each year modulo 100 and pads it to two digits, so 1999 and 2000 give "9900"; unpadded,
// 2005 and 2006 would give "56" instead of "0506".
QString frmNewCompany::YearCode(const QDate& first, const QDate& last) {
    return QString::number(first.year() % 100).rightJustified(2, '0') +
           QString::number(last.year() % 100).rightJustified(2, '0');
}

void frmNewCompany::UpdateYearCode() { txtFY_->setText(YearCode(txtFYFrom_->date(), txtFYTo_->date())); }

// Only fills the location box; no file is made here. Abbreviation "ABC" with code "0506" suggests
// "ABC0506.mdb", and an empty abbreviation suggests "0506.mdb".
void frmNewCompany::ChooseLocation() {
    FileRequest request;
    request.title = "Select Location";
    request.filter = "Company (*.mdb)";
    request.startPath = (txtAbbr_->text() + txtFY_->text() + ".mdb").toStdString();
    // A cancelled chooser leaves the location as it was.
    if (auto file = CurrentPrompt().SaveFile(request); file && !file->empty()) {
        txtLocation_->setText(QString::fromStdString(*file));
    }
}

void frmNewCompany::CreateCompany() {
    // Creating a company database is administrator work.
    if (g_.gUserLevel < 99) {
        ShowMessage("Only an administrator can create a company.", Icon::Exclamation);
        return;
    }
    // The dates travel as text with day and month padded, so 1 April 2005 is passed as
    // "01/04/2005", the same form the date boxes show.
    const std::string first = txtFYFrom_->date().toString("dd/MM/yyyy").toStdString();
    const std::string last = txtFYTo_->date().toString("dd/MM/yyyy").toStdString();
    clsCompanies companies;
    auto entry = companies.NewCompany(txtCompanyName_->text().toStdString(), txtAbbr_->text().toStdString(), first,
                                      last, txtLocation_->text().toStdString());
    if (!entry) return;  // the failure was shown; the person may correct and retry
    // Only Error is turned into a message with its number here; any other exception leaves this
    // method for the RunGuarded around the OK handler. The return keeps accept() from running
    // after a failed Add.
    try {
        entry->Add(g_);
    } catch (const Error& e) {
        ShowMessage(std::to_string(e.Number()) + " " + FailureText(e), Icon::Critical);
        return;
    }
    accept();
}

}  // namespace veltrano
