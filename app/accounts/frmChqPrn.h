// The cheque screen ("Cheque Printing"), in one of three uses fixed when it
// is made: 1 design (keep the layouts of a bank account: New, Modify,
// Delete, Inquiry and OK), 2 the cheques of a bank payment voucher handed
// over by its screen, 3 free-format cheques typed into the grid. Types 2 and
// 3 print every cheque row on the chosen layout, one job per cheque. The
// rules live in ChequeLayoutRules and ChequePrintRules.
// Read next: ChequeLayoutRules.h, ChequePrintRules.h, QtChequePrinter.h.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/accounts/ChequeLayoutRules.h"
#include "app/accounts/ChequePrintRules.h"
#include "platform/grid/GridModel.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrano {

class GridView;
class frmExtLookup;
class ZRGBL;
class zrmdi;
struct ChequeLine;

class frmChqPrn : public ScreenFrame {
    Q_OBJECT
public:
    frmChqPrn(ZRGBL& g, int chequeType, QWidget* parent = nullptr);
    ~frmChqPrn() override;

    int ChequeType() const { return type_; }
    ChequeLayoutRules& Layouts() { return layouts_; }
    GridModel& Grid() { return grid_; }

    // The bank payment's hand-off: the account and its cheques replace
    // whatever the grid held, and the account's layouts are listed so the
    // default is chosen.
    void TakeVoucherCheques(const std::string& bankAccount, const std::vector<ChequeLine>& cheques);

    // The printer a print run uses; by default the system's default printer.
    std::function<std::unique_ptr<ChequePrinter>()> makePrinter;
    // Shows the payee lookup; tests answer it without a modal loop.
    std::function<void(frmExtLookup&)> showExtLookup;

    void Print();
    void Ok();
    // Reads the user's letters on the screen afresh (security on only).
    void RecheckRights();

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void ApplyRights();
    void ReadBoxes();
    void ShowBoxes();
    void EnableFormat(bool on);
    void AccountLeft();
    void AccountLookup();
    void ReadRows();
    void FillGrid();
    void GridChanged(int col, int row);
    void SelectAll();
    void LookupPayee();

    ZRGBL& g_;
    int type_;
    ChequeLayoutRules layouts_;
    ChequePrintRules print_;
    GridModel grid_{6, 1};
    bool filling_ = false;
    bool printAllowed_ = true;

    QLineEdit* txtaccount_ = nullptr;
    QPushButton* cmdlkupcode_ = nullptr;
    QLineEdit* txtaccountname_ = nullptr;
    QLineEdit* txtDescription_ = nullptr;
    QComboBox* cmbDescription_ = nullptr;
    std::array<QLineEdit*, kChequePositions> positions_{};
    QComboBox* cmbFontName_ = nullptr;
    QComboBox* cmbFontSize_ = nullptr;
    QComboBox* cmbPaperLayout_ = nullptr;
    QCheckBox* chkDefault_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdSelAllNarration_ = nullptr;
    QWidget* fraChequeDesign_ = nullptr;
    QWidget* fraChequePrint_ = nullptr;
    GridView* ssChqPrn_ = nullptr;
};

// Shows the cheque screen in `chequeType` on the main window: an open one of
// that type comes to the front; one of another type is closed first (with
// its close question) and the screen reopens in the new type. nullptr when
// the open screen refused to close.
frmChqPrn* OpenChequeScreen(zrmdi& window, int chequeType);

}  // namespace veltrano
