// What the voucher screens' windows share: their text boxes and buttons, the
// dates between a date field and the rules, and the dialogs they open, each
// with the session exchange set and emptied around it as every caller leaves
// it: the extended lookup (its first result), the code and name lookup (code
// and name). VoucherForm is the window every voucher screen builds on:
// the header fields and grid every one has, their events, the bill pick and
// OK; a screen adds its own fields through the hooks.
// Read next: zrcashbank.h, frmAdvances.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDate>

#include "app/core/ScreenRights.h"
#include "common/Date.h"
#include "platform/ui/ScreenFrame.h"

class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrano {

enum class BillLookupType;
class GridModel;
class GridView;
class NullableDateEdit;
class VoucherGrid;
class VoucherRules;
struct VoucherHeader;
class ZRGBL;
class zrcblookup;
struct CodeNameRequest;
struct ExtLookupRequest;

namespace voucher {

// A text box named `name`; right-aligned, or locked and grey.
QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool right = false, bool locked = false);
// A button that is never the default.
QPushButton* Button(QWidget* parent, const char* name, const char* caption);

QDate ToQDate(const std::optional<Date>& date);
std::optional<Date> FromQDate(const QDate& date);

// The chosen row's text of column `resultColumn` (the first by default), or
// empty when nothing was chosen; "Look in" starts on column `lookIn`.
std::string PickFromList(ZRGBL& g, ExtLookupRequest request, QWidget* parent, int lookIn = 0, int resultColumn = 0);
// False when nothing was chosen.
bool PickCode(ZRGBL& g, CodeNameRequest request, QWidget* parent, std::string& code, std::string& name);

// The voucher grid's own keys. Insert opens the lookup of the active cell:
// the row accounts (`rowAccounts` is asked only then, so the caller can read
// its header fields first), or the narrations or banks of the attribute list
// under the captions given (an account chosen drops a bill of another
// account the row named); a lookup on the entry row brings a new entry row,
// chosen or not. Ctrl+N in the account or narration column shows or hides
// the narration column. `lookupOpen` is set while a lookup is up; `keyCode`
// becomes 0 when the key was used.
struct GridLookupCaptions {
    const char* narration;
    const char* bank;
};
void GridKeyDown(ZRGBL& g, VoucherRules& rules, int& keyCode, int shift, QWidget* parent, bool& lookupOpen,
                 const std::function<CodeNameRequest()>& rowAccounts, GridLookupCaptions captions);
// Shows a hidden narration column at its width, or hides it.
void ToggleNarration(VoucherGrid& grid);

// The bill adjustment dialog of `type` writing into `grid`, whose row `row`
// is made current first (through its kind column `kindCol`); `prepare` sets
// what else the dialog needs. `lookupOpen` stays set while it is up and
// while `afterDialog` takes the pick, so the grid's own cell events keep out.
// The grid is then back on the cell it stood on before (rows the dialog
// inserted above it counted), unless `afterDialog` moves it.
void RunBillDialog(ZRGBL& g, GridModel& grid, int row, int kindCol, BillLookupType type, QWidget* parent,
                   bool& lookupOpen, const std::function<void(zrcblookup&)>& show,
                   const std::function<void(zrcblookup&)>& prepare, const std::function<void()>& afterDialog);

// With security on: the screen's four mode buttons ("N", "M", "D", "I") and
// its own `extra` controls as the user's rights on `programId` allow; true
// when the Inquiry right holds (the voucher number and list follow it).
bool ApplyModeRights(ZRGBL& g, ScreenFrame& screen, std::vector<ScreenControl> extra, const char* programId);

}  // namespace voucher

class VoucherForm : public ScreenFrame {
    Q_OBJECT
public:
    // Shows the stored voucher (the voucher search calls it too).
    void DisplayHeader(const QString& voucherNo);
    void Ok();
    // The bill adjustment dialog for the grid's row `row` (leaving a kind cell).
    void PickPendingBill(int row);

    // How the bill adjustment dialog is shown; tests replace it.
    std::function<void(zrcblookup&)> showBillLookup;

signals:
    // For the main window's help panel: the tag of a control that got the
    // focus, "Ready" when the screen closes.
    void helpText(const QString& text);

protected:
    VoucherForm(ZRGBL& g, const QString& tag, QWidget* parent);

    // The screen's rules, and the copies between its fields and their header.
    virtual VoucherRules& Rules() = 0;
    virtual void ReadFields() = 0;
    virtual void ShowFields() = 0;
    // After the rows changed: the totals shown (by default all the fields).
    virtual void ShowTotals() { ShowFields(); }
    virtual void EnableFields(bool enable) = 0;
    virtual void AccountLookup() = 0;
    // The screen's last step of a mode switch: by default the voucher number
    // takes the focus.
    virtual void ModeEntered(FormMode mode);
    // A field of the screen's own was left; its header fields are read.
    virtual void FieldLeft(QObject*) {}
    // A key in a field of the screen's own; true when it was used.
    virtual bool FieldKey(QObject*, const QKeyEvent&) { return false; }
    // The bill adjustment dialog: the lookup type, and what else the screen
    // sets in it before it opens.
    virtual BillLookupType BillType() const = 0;
    virtual void PrepareBillDialog(zrcblookup&, int) {}
    // The captions of the grid's narration and bank lookups.
    virtual voucher::GridLookupCaptions GridCaptions() const = 0;

    // The common header fields into `h`, and back.
    void ReadHeader(VoucherHeader& h) const;
    void ShowHeader(const VoucherHeader& h);

    // The fields every voucher screen has, made with their names in the
    // order the Tab key visits them; the screen makes its own in between.
    // The number, `lookups` lookup buttons and the date.
    void MakeNumberFields(int lookups);
    // OK, the account, its title and balance, Cancel.
    void MakeAccountFields(const char* balanceName);
    // The grid on the rules' model and the add and delete row buttons.
    void MakeGrid(const char* gridName);
    // The total and its side.
    void MakeTotal();
    // The first two rows of the header: number, date, the screen's own box
    // under `boxLabel`, OK; account, title, balance, Cancel.
    QGridLayout* HeaderLayout(const char* boxLabel, QWidget* box);
    // The grid with the add and delete row buttons beside it.
    QLayout* GridLayout();
    // The four mode buttons, in a row the caller finishes.
    QHBoxLayout* ModeButtons();
    // The events, buttons and event filters the common fields share; the
    // grid's and the fields' in `watched` are filtered.
    void ConnectCommon(std::initializer_list<QWidget*> watched);
    // The help tags of the common fields, the mode buttons and OK and Cancel.
    void SetCommonHelpTags();
    // The mode buttons' rights with the screen's own `extra` controls; the
    // voucher number follows the Inquiry right.
    void ApplyRights(std::vector<ScreenControl> extra, const char* programId);
    void VoucherLookup();
    void GridKeyDown(int& keyCode, int shift);
    void GridLeaveCell(int col, int row, bool& cancel);

    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    ZRGBL& g_;
    bool billLookupOpen_ = false;
    // While OK runs: the grid is moved off its cell by the save and by its
    // refusals, not by the user, so no bill is asked for.
    bool saving_ = false;
    // While the grid, left for another control, goes back to its first
    // cell: the cell left is checked, but no bill dialog opens over the
    // control the clerk went to.
    bool leavingGrid_ = false;
    int currentRow_ = 0;

    QLineEdit* txtvoucherno_ = nullptr;
    QPushButton* cmdlkupcode_[3] = {};
    NullableDateEdit* TxtDate_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QLineEdit* txtaccount_ = nullptr;
    QLineEdit* txtaccountname_ = nullptr;
    QLineEdit* txtBalance_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    // The screen deletes it in its destructor: the view goes before the
    // rules' model, which the screen owns.
    GridView* gridView_ = nullptr;
    QPushButton* cmdAddRow_ = nullptr;
    QPushButton* cmdDeleteRow_ = nullptr;
    QLineEdit* TxtTotal_ = nullptr;
    QLabel* lblTotalCrDr_ = nullptr;
};

}  // namespace veltrano
