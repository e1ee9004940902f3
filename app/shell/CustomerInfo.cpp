/*
 * Builds the "More Information" dialog and moves a party's particulars between its fields and a
 * PartyMoreInfo. The constructor creates the fields, sorts most of them into general_ and credit_,
 * and connects the number boxes to the text rules of CustomerInfoRules. Each time the dialog is
 * shown, ApplyMode enables or disables those two groups from LocalMode, the user's level and
 * CreditLockLevelReqd, so the owner sets these before showing it. The widgets live on while the
 * dialog is hidden, which is why Values can be read after it was closed by its button.
 */
#include "app/shell/CustomerInfo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

// An empty selection reads as 0, the "none" of PartyMoreInfo; otherwise the number is the item
// data that List stored with the entry.
int SelectedNumber(const QComboBox* box) { return box->currentIndex() < 0 ? 0 : box->currentData().toInt(); }

// Counterpart of SelectedNumber. 0 clears the selection, and a number the list does not hold does
// too, since findData then returns -1.
void SelectNumber(QComboBox* box, int number) { box->setCurrentIndex(number == 0 ? -1 : box->findData(number)); }

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

// The object name is copied into a QString, so the temporary strings built in the constructor's
// loops may be passed. The edit starts as a child of the dialog and moves to the tab page when its
// form layout takes it.
QLineEdit* CustomerInfo::Text(const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    return edit;
}

// Fills a box with the attributes of one type, showing each entry's text and keeping its number as
// item data for SelectedNumber and SelectNumber.
QComboBox* CustomerInfo::List(const char* name, const char* attributeType) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    ComboList list;
    list.dropDownList = true;
    FillAttributeList(g_, list, attributeType);
    for (const auto& entry : list.entries) box->addItem(Q(entry.text), entry.itemData);
    // Qt makes the first item added to an empty box the current one; without this reset an
    // untouched box would read as that attribute instead of 0.
    box->setCurrentIndex(-1);
    return box;
}

CustomerInfo::CustomerInfo(ZRGBL& g, QWidget* parent) : QDialog(parent), g_(g) {
    setObjectName("CustomerInfo");
    setWindowTitle("More Information");
    setModal(true);

    auto* code = Text("txtAccountCode");
    auto* title = Text("txtAccountTitle");
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("tabMoreInfo");

    auto* address = new QWidget(tabs);
    auto* addressForm = new QFormLayout(address);
    for (int i = 0; i < 4; ++i) {
        txtaddress_[i] = Text(("txtaddress" + std::to_string(i + 1)).c_str());
        addressForm->addRow(i == 0 ? "&Address" : "", txtaddress_[i]);
    }
    cmbCity_ = List("cmbCity", "CI");
    cmbRegion_ = List("cmbRegion", "RG");
    txttelephone_ = Text("txttelephone");
    txtfax_ = Text("txtfax");
    txtEMail_ = Text("txtEMail");
    txtURL_ = Text("txtURL");
    addressForm->addRow("City", cmbCity_);
    addressForm->addRow("Region", cmbRegion_);
    addressForm->addRow("Phone", txttelephone_);
    addressForm->addRow("Fax", txtfax_);
    addressForm->addRow("EMail", txtEMail_);
    addressForm->addRow("URL", txtURL_);
    tabs->addTab(address, "&1 Address");

    auto* contact = new QWidget(tabs);
    auto* contactForm = new QFormLayout(contact);
    txtContact_ = Text("txtContact");
    txtContactPhone_ = Text("txtContactPhone");
    txtMobile_ = Text("txtMobile");
    contactForm->addRow("Contact", txtContact_);
    contactForm->addRow("Phone", txtContactPhone_);
    contactForm->addRow("Mobile", txtMobile_);
    for (int i = 0; i < 4; ++i) {
        txtcaddress_[i] = Text(("txtcaddress" + std::to_string(i + 1)).c_str());
        contactForm->addRow(i == 0 ? "&Address" : "", txtcaddress_[i]);
    }
    tabs->addTab(contact, "&2 Contact");

    auto* general = new QWidget(tabs);
    auto* generalForm = new QFormLayout(general);
    cmbGroup_ = List("cmbGroup", "GC");
    cmbSegment_ = List("cmbSegment", "IS");
    txtInterestRate_ = Text("txtInterestRate");
    txtReference_ = Text("txtReference");
    txtCreditLimit_ = Text("txtCreditLimit");
    txtCreditDays_ = Text("txtCreditDays");
    chkCreditLock_ = new QCheckBox(this);
    chkCreditLock_->setObjectName("chkCreditLock");
    lblCreditLockLevel_ = new QLabel("(Level 1 user can unlock)", this);
    lblCreditLockLevel_->setObjectName("lblCreditLockLevel");
    auto* lockRow = new QHBoxLayout;
    lockRow->addWidget(chkCreditLock_);
    lockRow->addWidget(lblCreditLockLevel_);
    generalForm->addRow("Group", cmbGroup_);
    generalForm->addRow("Segment", cmbSegment_);
    generalForm->addRow("Interest Rate", txtInterestRate_);
    generalForm->addRow("Reference", txtReference_);
    generalForm->addRow("Credit Limit", txtCreditLimit_);
    generalForm->addRow("Credit Days", txtCreditDays_);
    generalForm->addRow("Credit Lock", lockRow);
    tabs->addTab(general, "&3 General");

    auto* tax = new QWidget(tabs);
    auto* taxForm = new QFormLayout(tax);
    cmbNatureOfPayment_ = List("cmbNatureOfPayment", "TD");
    txtGIR_ = Text("txtGIR");
    txtPAN_ = Text("txtPAN");
    taxForm->addRow("Nature of Payment", cmbNatureOfPayment_);
    taxForm->addRow("GIR", txtGIR_);
    taxForm->addRow("PAN", txtPAN_);
    tabs->addTab(tax, "&4 Income Tax");

    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    auto* header = new QFormLayout;
    header->addRow("A/c. Code", code);
    header->addRow("Title", title);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // These are the fields ApplyMode switches together. A new field must join general_ or credit_
    // to follow the mode; the account code and title are in neither, so ApplyMode leaves them
    // alone.
    general_ = {txtaddress_[0], txtaddress_[1], txtaddress_[2], txtaddress_[3], cmbCity_, cmbRegion_, txttelephone_,
                txtfax_, txtEMail_, txtURL_, txtContact_, txtContactPhone_, txtMobile_, txtcaddress_[0],
                txtcaddress_[1], txtcaddress_[2], txtcaddress_[3], cmbGroup_, cmbSegment_, txtInterestRate_,
                txtReference_, cmbNatureOfPayment_, txtGIR_, txtPAN_};
    // Kept apart from general_ because these three also depend on the user's level.
    credit_ = {txtCreditLimit_, chkCreditLock_, txtCreditDays_};

    // The correction runs when the user leaves the box or presses Enter: "150" becomes "100.00"
    // and "12.5" becomes "12.50". setText does not emit editingFinished, so the handler does not
    // call itself, and values set by the program are not corrected here.
    connect(txtInterestRate_, &QLineEdit::editingFinished, this,
            Guard([this] { txtInterestRate_->setText(Q(CustomerInfoRules::InterestRateText(S(txtInterestRate_)))); }));
    connect(txtCreditLimit_, &QLineEdit::editingFinished, this,
            Guard([this] { txtCreditLimit_->setText(Q(CustomerInfoRules::CreditLimitText(S(txtCreditLimit_)))); }));
    connect(txtCreditDays_, &QLineEdit::editingFinished, this,
            Guard([this] { txtCreditDays_->setText(Q(CustomerInfoRules::CreditDaysText(S(txtCreditDays_)))); }));
    // "&Close" and Esc hide; the master reads the values afterwards.
    connect(close, &QPushButton::clicked, this, Guard([this] { done(QDialog::Accepted); }));
    // Runs last, since it touches fields from every tab page, and their pointers must be set by
    // then.
    ClearAllFields();
}

// The number boxes go back to "0" rather than to empty text, matching the defaults of
// PartyMoreInfo. CreditLockLevelReqd is not reset here.
void CustomerInfo::ClearAllFields() {
    for (auto* edit : {txtaddress_[0], txtaddress_[1], txtaddress_[2], txtaddress_[3], txttelephone_, txtfax_,
                       txtContact_, txtContactPhone_, txtMobile_, txtcaddress_[0], txtcaddress_[1], txtcaddress_[2],
                       txtcaddress_[3], txtReference_, txtGIR_, txtPAN_}) {
        edit->clear();
    }
    for (auto* box : {cmbCity_, cmbRegion_, cmbGroup_, cmbSegment_, cmbNatureOfPayment_}) box->setCurrentIndex(-1);
    txtInterestRate_->setText("0");
    txtCreditLimit_->setText("0");
    txtCreditDays_->setText("0");
    chkCreditLock_->setChecked(false);
    lblCreditLockLevel_->setVisible(false);
}

// Takes the fields as they stand, with no checking or conversion: the rate, limit and days are
// returned as text. A field added to PartyMoreInfo needs its line both here and in SetValues.
PartyMoreInfo CustomerInfo::Values() const {
    PartyMoreInfo v;
    v.address1 = S(txtaddress_[0]);
    v.address2 = S(txtaddress_[1]);
    v.address3 = S(txtaddress_[2]);
    v.address4 = S(txtaddress_[3]);
    v.city = SelectedNumber(cmbCity_);
    v.region = SelectedNumber(cmbRegion_);
    v.telephone = S(txttelephone_);
    v.fax = S(txtfax_);
    v.email = S(txtEMail_);
    v.url = S(txtURL_);
    v.contact = S(txtContact_);
    v.contactPhone = S(txtContactPhone_);
    v.mobile = S(txtMobile_);
    v.caddress1 = S(txtcaddress_[0]);
    v.caddress2 = S(txtcaddress_[1]);
    v.caddress3 = S(txtcaddress_[2]);
    v.caddress4 = S(txtcaddress_[3]);
    v.group = SelectedNumber(cmbGroup_);
    v.segment = SelectedNumber(cmbSegment_);
    v.natureOfPayment = SelectedNumber(cmbNatureOfPayment_);
    v.interestRate = S(txtInterestRate_);
    v.reference = S(txtReference_);
    v.creditLimit = S(txtCreditLimit_);
    v.creditDays = S(txtCreditDays_);
    v.creditLock = chkCreditLock_->isChecked();
    v.gir = S(txtGIR_);
    v.pan = S(txtPAN_);
    return v;
}

// Mirrors Values field by field. It only ticks the lock box; the lock's caption and its required
// level are set through DisplayCreditLock.
void CustomerInfo::SetValues(const PartyMoreInfo& v) {
    txtaddress_[0]->setText(Q(v.address1));
    txtaddress_[1]->setText(Q(v.address2));
    txtaddress_[2]->setText(Q(v.address3));
    txtaddress_[3]->setText(Q(v.address4));
    SelectNumber(cmbCity_, v.city);
    SelectNumber(cmbRegion_, v.region);
    txttelephone_->setText(Q(v.telephone));
    txtfax_->setText(Q(v.fax));
    txtEMail_->setText(Q(v.email));
    txtURL_->setText(Q(v.url));
    txtContact_->setText(Q(v.contact));
    txtContactPhone_->setText(Q(v.contactPhone));
    txtMobile_->setText(Q(v.mobile));
    txtcaddress_[0]->setText(Q(v.caddress1));
    txtcaddress_[1]->setText(Q(v.caddress2));
    txtcaddress_[2]->setText(Q(v.caddress3));
    txtcaddress_[3]->setText(Q(v.caddress4));
    SelectNumber(cmbGroup_, v.group);
    SelectNumber(cmbSegment_, v.segment);
    SelectNumber(cmbNatureOfPayment_, v.natureOfPayment);
    txtInterestRate_->setText(Q(v.interestRate));
    txtReference_->setText(Q(v.reference));
    txtCreditLimit_->setText(Q(v.creditLimit));
    txtCreditDays_->setText(Q(v.creditDays));
    chkCreditLock_->setChecked(v.creditLock);
    txtGIR_->setText(Q(v.gir));
    txtPAN_->setText(Q(v.pan));
}

// The level stored here has its effect on the enabled fields at the next ApplyMode, that is, when
// the dialog is next shown.
void CustomerInfo::DisplayCreditLock(bool locked, int level) {
    chkCreditLock_->setChecked(locked);
    lblCreditLockLevel_->setText(Q(CustomerInfoRules::LockLevelCaption(level)));
    lblCreditLockLevel_->setVisible(locked);
    CreditLockLevelReqd = level;
}

// close() calls closeEvent before it returns, so the flag needs to be set only around that call;
// afterwards the close box is refused again.
void CustomerInfo::Unload() {
    unloading_ = true;
    close();
    unloading_ = false;
}

// A group without a value keeps its present state, as in mode 4. In mode 2 with user level 1 and
// required level 2, the general fields are enabled and the credit fields disabled, because 1 >= 2
// fails.
void CustomerInfo::ApplyMode() {
    const PartyInfoEnabling e = CustomerInfoRules::Enabling(LocalMode, g_.gUserLevel, CreditLockLevelReqd);
    if (e.general) {
        for (auto* w : general_) w->setEnabled(*e.general);
    }
    if (e.credit) {
        for (auto* w : credit_) w->setEnabled(*e.credit);
    }
}

// Enabling is worked out again at each showing, before the base class handles the event. Changing
// LocalMode or the level while the dialog is open alters nothing until it is shown again.
void CustomerInfo::showEvent(QShowEvent* event) {
    ApplyMode();
    QDialog::showEvent(event);
}

// Ignoring the event keeps the window open. The Close button is not caught by this, since done()
// hides the dialog without sending a close event.
void CustomerInfo::closeEvent(QCloseEvent* event) {
    if (unloading_) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

}  // namespace veltrano
