// The delivery note screen (menu "Delivery Note", program "T0039"): number
// with the note search, date and time, the consignee's type, code and name,
// the line grid with its row buttons and the item-specs switch, the four
// modes, OK's saves, Make Invoice (which hands the pending lines to the
// despatch screen the Sales menu opens) and Print. The rules live in
// DeliveryNoteRules; this class copies fields in and out around each call.
// Read next: DeliveryNoteRules.h, app/stock/StockOutwardDeliveryNotes.h.
#pragma once

#include <functional>

#include "app/core/DocNoScheme_Stationery.h"
#include "app/sales/DeliveryNoteRules.h"
#include "app/shell/ExtLookup.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace veltrano {

class GridView;
class ReportRequest;
class ZRGBL;
class zrmdi;

class frmDN : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmDN(ZRGBL& g, QWidget* parent = nullptr);
    ~frmDN() override;

    DeliveryNoteRules& Rules() { return rules_; }

    void Ok();
    void Print();
    void MakeInvoice();
    void NumberLeft();
    void DateLeft();
    void ConsigneeLeft();
    // The two searches: notes of the open year, parties of the chosen type.
    ExtLookupRequest NoteSearch() const;
    ExtLookupRequest ConsigneeSearch() const;

    // How reports run, the stationery pick and the main window's switches;
    // tests replace them.
    std::function<void(ReportRequest&)> runReport;
    DocNoScheme::StationeryChooser chooseLayout;
    std::function<bool()> preview;
    std::function<bool()> saveAndPrint;

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadFields();
    void ShowFields();
    void EnableControls(bool editable);
    void ApplyRights();
    void Lookup(int index);
    void FocusAfterRefusal();
    // Prints the note as the rules hold it.
    void PrintShown();
    // Shows or hides the Sales menu entries Make Invoice does not offer.
    void ShowSalesMenus(bool visible);

    ZRGBL& g_;
    DeliveryNoteRules rules_;
    bool mayPrint_ = true;
    bool mayInquire_ = true;

    QLineEdit* txtDocNo_;
    QPushButton* cmdLookup_[3];
    QDateTimeEdit* txtDocDate_;
    QComboBox* cmbConsignee_;
    QLineEdit* txtConsigneeCode_;
    QLineEdit* txtConsigneeName_;
    QTabWidget* tabSD_;
    GridView* ssDN_;
    QCheckBox* chkDisplaySpecs_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    QLineEdit* txtTotalQty_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdMakeInv_;
    QPushButton* cmdPrint_;
};

// The menu item "Delivery Note" (mnuTStkDN) shows the single screen.
void RegisterDeliveryNoteScreen(zrmdi& window);

}  // namespace veltrano
