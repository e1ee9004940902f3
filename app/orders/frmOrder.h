// What the purchase order and sales order screens share on screen: the
// number with the order list, the date and the party at the top, the item
// grid with its row buttons and totals, the two terms grids (Insert offers
// the standard terms) with the order-level sales-tax head, the mode buttons,
// OK, Set Default (the terms, and what the order adds, kept under
// SOFTWARE\VELTRANO\<PO|SO>), Print on the
// order's stationery, Options (the company settings panel of the order),
// and the rights of the screen's program id. Each order screen adds its own
// header fields and tabs and copies them in and out of its rules.
// Read next: frmSalesOrder.h, frmPurchaseOrder.h, OrderRules.h.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "app/core/DocNoScheme_Stationery.h"
#include "app/shell/frmExtLookup.h"
#include "app/orders/OrderRules.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace veltrano {

class GridView;
class NullableDateEdit;
class ReportRequest;
struct PickedItem;
class ZRGBL;

// The registry's defaults of an order series, under its key ("PO" or "SO").
// Saving keeps the terms (and the drafting and dispatch values where the
// kind has them) and leaves the machine's default line tax alone: only the
// settings move writes that.
OrderDefaults ReadOrderDefaults(const OrderKind& kind);
void SaveOrderDefaults(const OrderKind& kind, const OrderDefaults& defaults);

class frmOrder : public ScreenFrame {
    Q_OBJECT
public:
    ~frmOrder() override;

    void Ok();
    void Print();
    void SaveDefault();
    void NumberLeft();
    void DateLeft();

    // How reports run; tests replace it.
    std::function<void(ReportRequest&)> runReport;
    DocNoScheme::StationeryChooser chooseLayout;
    std::function<bool()> preview;
    std::function<bool()> saveAndPrint;
    // Shows a typed lookup (Look in on the given column) and hands back the
    // chosen row; tests stand in for the dialog.
    using LookupRow = std::array<std::string, kExtLookupSlots>;
    std::function<LookupRow(ExtLookupRequest, int)> lookup;

protected:
    frmOrder(ZRGBL& g, std::unique_ptr<OrderRules> rules, int settingsPanel, QWidget* parent);

    // Copies the header between the widgets and the rules.
    virtual void ReadHeader() = 0;
    virtual void ShowHeader() = 0;
    virtual void ShowTotals() = 0;
    virtual void SetHeaderEditable(bool editable) = 0;
    virtual void PartyLeft() = 0;
    // The party types of the party lookup ("BY"; "MF", "IM", "SP").
    virtual std::vector<std::string> PartyTypes() const = 0;
    virtual void PartyChosen(const std::string& code) = 0;

    // The rest of the layout, after the derived screen added its tabs.
    void FinishLayout();
    void ReadFields();
    void ShowFields();
    void FocusAfterRefusal();
    // The active sales-tax heads, ordered by name unless `sorted` is false.
    static ExtLookupRequest TaxHeadRequest(bool sorted);
    // The order-level head picked into its four boxes.
    void OrderTaxLookup();
    // The stored sales orders with the customer's order reference, newest
    // last by number or by date (the company's switch); the order type 0
    // shown as `firstType`. The order's id is the sixth column.
    static ExtLookupRequest SalesOrderListRequest(int docSortOn, const char* firstType);
    // The stored quotations with the customer's name, by number or by date
    // (the company's switch), that either order screen picks from. The
    // quotation's id is the fourth column.
    static ExtLookupRequest QuotationListRequest(int docSortOn);
    // A party of one of `types` chosen by code and name into `code`; false
    // when the lookup closed without a choice.
    bool PartyCodeLookup(QLineEdit* code, const std::vector<std::string>& types);
    // The order-level head's boxes (on the commercial terms page), the code
    // checked when left.
    void ShowOrderTaxBoxes(bool visible);
    // Boxes that select their whole text when entered, so a typed code
    // replaces the shown one however the box was entered.
    void SelectOnEntry(std::initializer_list<QLineEdit*> boxes);
    // The box a click on page `index` takes the clerk to; nullptr for none.
    virtual QWidget* FirstControlOfTab(int index) const;
    // After a typed number has brought a stored order onto the screen.
    virtual void OrderShown() {}
    void Refresh() { ShowFields(); }
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::optional<Date> ReadDate() const;
    void ShowDate(const std::optional<Date>& date);
    std::string Text(const QLineEdit* e) const;
    static QLineEdit* Box(QWidget* parent, const char* name, int maxLength, bool locked = false);
    static NullableDateEdit* DateBox(QWidget* parent, const char* name);
    // A multi-line box that holds at most `maxLength` characters (the
    // stored column's); a longer text is cut as typed or pasted.
    static QPlainTextEdit* TextArea(QWidget* parent, const char* name, int maxLength);
    static std::optional<Date> DateOf(const NullableDateEdit* e);
    static void SetDate(NullableDateEdit* e, const std::optional<Date>& d);

    ZRGBL& g_;
    std::unique_ptr<OrderRules> owned_;
    OrderRules& rules_;
    int settingsPanel_;
    bool loading_ = false;
    bool mayPrint_ = true;
    std::vector<QLineEdit*> selectOnEntry_;
    // The heading of the party lookup's name column; empty: its own name.
    std::string partyNameCaption_;

    QLineEdit* txtNo_;
    QPushButton* cmdNoLookup_;
    NullableDateEdit* txtDate_;
    QLabel* lblParty_;
    QLineEdit* txtPartyCode_;
    QPushButton* cmdPartyLookup_;
    QLineEdit* txtPartyName_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdSaveDefault_;
    QTabWidget* tabs_;
    GridView* ssItems_;
    QPushButton* cmdAddRow_;
    QPushButton* cmdDeleteRow_;
    QCheckBox* chkDisplaySpecs_;
    QWidget* itemsPage_;
    QGridLayout* itemsLayout_;
    GridView* ssCTerms_;
    GridView* ssPTerms_;
    QWidget* ctermsPage_;
    QGridLayout* ctermsLayout_;
    QPushButton* cmdPrint_;
    QPushButton* cmdOptions_;
    QHBoxLayout* extraButtons_;
    QGridLayout* head_;
    QLineEdit* txtSalesTaxID_;
    QLineEdit* txtSalesTaxDesc_;
    QLineEdit* txtSalesTaxPercent_;
    QLineEdit* txtSalesTaxForm_;
    QPushButton* cmdTaxLookup_;
    QHBoxLayout* taxRow_;
    QPushButton* cmdAddRowCT_;
    QPushButton* cmdDeleteRowCT_;
    QPushButton* cmdAddRowPT_;
    QPushButton* cmdDeleteRowPT_;

private:
    void ApplyRights();
    void SetEditable(bool editable);
    void ItemPicked(int row, const PickedItem& item);
    void TermKeyDown(OrderTerms kind, int& keyCode, int shift);
    void LineTaxLookup(int row);
    void OrderLookup();
    void PartyLookup();
    void Options();
    bool PrintAfterSave(const std::string& number);
};

}  // namespace veltrano
