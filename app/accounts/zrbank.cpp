/*
 * Fills a form of line edits from the session's bank record and copies them back on OK. Each show
 * runs Activate, which reads the stored row when it is due; Ok makes the opposite copy and closes.
 * The loaded flag is the caller's own, held by reference, so it must outlive the dialog. The mode
 * is copied once in the constructor, so a later change of gScreenMode does not affect an open
 * dialog.
 */
#include "app/accounts/zrbank.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accounts/AccountRules.h"
#include "app/core/ZRGBL.h"
#include "controls/basQuorlex.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

// Pairs a field with the BankInfo string it shows, so one loop can copy in either direction.
// Activate and Ok each build the same twelve pairs; a new field has to go into both lists.
struct Binding {
    QLineEdit* edit;
    std::string BankInfo::*member;
};

}  // namespace

zrbank::zrbank(ZRGBL& g, const QString& accountTitle, bool& loaded, QWidget* parent)
    : QDialog(parent), g_(g), loaded_(loaded), mode_(g.gScreenMode) {
    setObjectName("zrbank");
    setWindowTitle("Bank Information");
    setModal(true);
    auto* form = new QFormLayout;
    txttitle_ = new QLineEdit(accountTitle, this);
    txttitle_->setObjectName("txttitle");
    // The limit also cuts text already there: a title of 30 characters shows its first 25. The
    // title is in neither binding list, so the cut never reaches the record.
    txttitle_->setMaxLength(25);
    txttitle_->setEnabled(false);
    form->addRow("Account &Title", txttitle_);
    auto add = [&](const char* name, const char* label, int max, const char* tag) {
        QLineEdit* e = Add(name, label, max, tag);
        form->addRow(label, e);
        return e;
    };
    txtaccno_ = add("txtaccno", "Account No.", 20, "Account Number In The Bank.");
    txtbankcode_ = add("txtbankcode", "Bank Code", 25, "Bank Code.");
    txtbankname_ = add("txtbankname", "Bank Name", 50, "Name Of The Bank.");
    txtmanager_ = add("txtmanager", "Manager", 25, "Name Of The Branch Manager.");
    txtaddress1_ = add("txtaddress1", "&Address", 30, "Address Of The Branch.");
    txtaddress2_ = add("txtaddress2", "", 30, "Address Of The Branch.");
    txtaddress3_ = add("txtaddress3", "", 30, "Address Of The Branch.");
    txtaddress4_ = add("txtaddress4", "", 30, "Address Of The Branch.");
    txttelephone_ = add("txttelephone", "Telephone", 25, "Telephone.");
    txtfax_ = add("txtfax", "Fax", 25, "Fax.");
    txttelex_ = add("txttelex", "Telex", 25, "Telex.");
    txtnotes_ = add("txtnotes", "Notes", 25, "Notes.");
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdok");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdcancel");
    ok->setProperty("tag", "Click To Accept Bank Information.");
    cancel->setProperty("tag", "Click To Close.");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* all = new QHBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    ResizeToDesigned(*this, {TwipsToPixels(8100), TwipsToPixels(5025)});
    CentreOnScreen(*this);
    connect(ok, &QPushButton::clicked, this, [this] { RunGuarded([&] { Ok(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The label argument is unused here; the constructor's lambda puts the label into the form. The
// length limit holds for setText as well as for typing.
QLineEdit* zrbank::Add(const char* name, const char*, int maxLength, const char* tag) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setProperty("tag", tag);
    return e;
}

void zrbank::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunGuarded([&] { Activate(); });
}

void zrbank::Activate() {
    BankInfo& b = g_.gBankInfo;
    if (mode_ < 0 || mode_ > 4) return;
    // In New (1) the record is shown as it stands, including what an earlier OK put there.
    if (mode_ != 1 && !loaded_ && g_.gCompanyDb) {
        // Reading goes into a copy, so a load that returns false leaves the record and loaded_ as
        // they were, and the next activation tries again.
        BankInfo read = b;
        if (LoadBankInfo(*g_.gCompanyDb, b.accountcode, read)) {
            read.accountcode = b.accountcode;
            b = read;
            loaded_ = true;
        }
    }
    const Binding bindings[] = {{txtaccno_, &BankInfo::accountno},       {txtaddress1_, &BankInfo::address1},
                                {txtaddress2_, &BankInfo::address2},     {txtaddress3_, &BankInfo::address3},
                                {txtaddress4_, &BankInfo::address4},     {txttelephone_, &BankInfo::telephone},
                                {txtfax_, &BankInfo::fax},               {txttelex_, &BankInfo::telex},
                                {txtbankcode_, &BankInfo::bankcode},     {txtbankname_, &BankInfo::bankname},
                                {txtmanager_, &BankInfo::branchmanager}, {txtnotes_, &BankInfo::notes}};
    for (const auto& x : bindings) x.edit->setText(QString::fromStdString(b.*(x.member)));
}

// In modes other than New (1) and Modify (2) this only closes the dialog, still as accepted, so
// the caller has to look at edited to know whether the record was written.
void zrbank::Ok() {
    if (mode_ == 1 || mode_ == 2) {
        BankInfo& b = g_.gBankInfo;
        const Binding bindings[] = {{txtaccno_, &BankInfo::accountno},       {txtaddress1_, &BankInfo::address1},
                                    {txtaddress2_, &BankInfo::address2},     {txtaddress3_, &BankInfo::address3},
                                    {txtaddress4_, &BankInfo::address4},     {txttelephone_, &BankInfo::telephone},
                                    {txtfax_, &BankInfo::fax},               {txttelex_, &BankInfo::telex},
                                    {txtbankcode_, &BankInfo::bankcode},     {txtbankname_, &BankInfo::bankname},
                                    {txtmanager_, &BankInfo::branchmanager}, {txtnotes_, &BankInfo::notes}};
        // Text is stored as typed, without trimming, and edited is set even if no field was
        // changed.
        for (const auto& x : bindings) b.*(x.member) = x.edit->text().toStdString();
        edited = true;
    }
    accept();
}

}  // namespace veltrano
