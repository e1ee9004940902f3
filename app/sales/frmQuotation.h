// The quotation screen (menu "&Quotation", program "T0060"): number with the
// quotation list, date, status, customer, reference and due date over six
// tabs (items, commercial terms with the quotation value and the sales-tax
// term, payment terms, drafting texts, the unregistered party and remarks,
// salesman, broker, agent and inquiry mode), the four modes, OK's saves,
// Set Default, Options and Print. The rules live in QuotationRules; this
// class copies fields in and out around each of its calls. The defaults
// for a new quotation and "Narration Only" live in the machine's registry
// under SOFTWARE\VELTRANO\Quotation.
// Read next: QuotationRules.h, QuotationPrinting.h.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/core/DocNoScheme_Stationery.h"
#include "app/sales/QuotationRules.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ReportRequest;
class ZRGBL;
struct PickedItem;
class zrmdi;

// The registry's defaults for a new quotation, and Set Default's writing.
QuotationDefaults ReadQuotationDefaults();
void SaveQuotationDefaults(const QuotationDefaults& defaults);

class frmQuotation : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmQuotation(ZRGBL& g, QWidget* parent = nullptr);
    ~frmQuotation() override;

    QuotationRules& Rules() { return rules_; }

    void Ok();
    void Print();
    void SaveDefault();
    // Leaving the number field: the quotation of that number (not in New).
    void NumberLeft();
    void DateLeft();
    void PartyLeft();

    // How reports run; tests replace it.
    std::function<void(ReportRequest&)> runReport;
    // The stationery pick (the format list); tests replace it.
    DocNoScheme::StationeryChooser chooseLayout;
    // The main window's preview and save-and-print switches.
    std::function<bool()> preview;
    std::function<bool()> saveAndPrint;

signals:
    // Texts for the main window's help panel.
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadFields();
    void ShowFields();
    void ShowTotals();
    void SetEditable(bool editable);
    void ApplyRights();
    void ItemKeyDown(int& keyCode, int shift);
    void ItemPicked(int row, const PickedItem& item);
    void TermKeyDown(TermKind kind, int& keyCode, int shift);
    void Lookup(int index);
    void SelectSalesTax();
    void Options();
    void FocusAfterRefusal();
    bool PrintAfterSave(const std::string& number);

    ZRGBL& g_;
    QuotationRules rules_;
    bool mayPrint_ = true;
    bool loading_ = false;

    QLineEdit* txtQuotationNo_;
    QPushButton* cmdLookup_[6];
    NullableDateEdit* txtQuotationDate_;
    QComboBox* cmbStatus_;
    QLineEdit* txtPartyCode_;
    QLineEdit* txtPartyName_;
    QLineEdit* txtRefNo_;
    NullableDateEdit* txtRefDate_;
    NullableDateEdit* txtDueDate_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdSaveDefault_;
    QTabWidget* tabQuotation_;
    GridView* ssQuotation_;
    QPushButton* cmdAddRowItem_;
    QPushButton* cmdDeleteRowItem_;
    QCheckBox* chkNarration_;
    QCheckBox* chkDisplaySpecs_;
    QLineEdit* txtTotalQty_;
    QLineEdit* txtTotalAmt_;
    GridView* ssCTerms_;
    QPushButton* cmdAddRowCT_;
    QPushButton* cmdDeleteRowCT_;
    QLineEdit* txtQuotationValue_;
    QPushButton* cmdSelectSalesTax_;
    GridView* ssPTerms_;
    QPushButton* cmdAddRowPT_;
    QPushButton* cmdDeleteRowPT_;
    QLineEdit* txtContactPerson_;
    QLineEdit* txtDesignation_;
    QLineEdit* txtEnclosure_;
    QComboBox* cmbSignatory_;
    QPlainTextEdit* txtPrintHeader_;
    QPlainTextEdit* txtPrintFooter_;
    QLineEdit* txtUnRegPartyName_;
    QPlainTextEdit* txtUnRegPartyAddr_;
    QPlainTextEdit* txtRemarks_;
    QLineEdit* txtSalesManCode_;
    QLineEdit* txtSalesManName_;
    QLineEdit* txtBrokerCode_;
    QLineEdit* txtBrokerName_;
    QLineEdit* txtCommAgentCode_;
    QLineEdit* txtCommAgentName_;
    QComboBox* cmbInqMode_;
    QPushButton* cmdPrint_;
    QPushButton* cmdOptions_;
};

// The menu item "&Quotation" (mnuTSQuotation) shows the single screen.
void RegisterQuotationScreen(zrmdi& window);

}  // namespace veltrano
