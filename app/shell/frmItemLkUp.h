// The item lookup: a modal dialog that lets a document line pick an item,
// narrowed to one class of the item class tree and filtered by the beginning
// of the code or description. The pick goes to gItemLookupCode and
// gItemLookupName of the context (only on OK or a double-click; Cancel leaves
// them alone); the caller reads and empties them. The choices of the last use
// are remembered in the registry (ItemLookup): the program's own registry
// (RegModule's store on Registry::DefaultFile()) unless the opener passes
// another. Inside the main window, closing it puts "Ready" in the help panel.
// Read next: ItemLookup.h (the rules and the registry values).
//
// PickItem and OfferItemLookup are the one way a document screen's line grid
// offers this dialog in its item column (Insert there, as the status help of
// the cell says).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>

#include "app/shell/ItemLookup.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace veltrano {

class GridModel;
class Registry;
class ZRGBL;

// What the item lookup gave back; an empty code when nothing was chosen.
struct PickedItem {
    std::string code;
    std::string name;
};

// Shows the item lookup modally over g's company and empties its two
// results after reading them.
PickedItem PickItem(ZRGBL& g, QWidget* parent);

// The help text of an item cell that offers the lookup.
inline constexpr const char* kItemLookupHint = "Press Insert to choose the item from the Item Lookup";
// The tip of a code box whose Insert opens the list of its codes.
inline constexpr const char* kInsertListsHint = "Press Insert to choose it from the list";
// The same for the invoices whose lines come from challans.
inline constexpr const char* kChallanLookupHint = "Press Insert to choose the challan";
inline constexpr const char* kChallanItemLookupHint = "Press Insert to choose the item from the challan";

// How a line grid takes its item from the lookup.
struct ItemCellLookup {
    int itemCol = 0;
    // Whether the screen takes entries now (New or Modify); always when unset.
    std::function<bool()> open;
    // After the lookup closed, for the row that was active when it opened.
    std::function<void(int row, const PickedItem& item)> done;
};

// Makes `lines`' item column offer the item lookup: its cells carry the hint,
// and Insert in one (while `how.open`) shows the lookup and hands the outcome
// to `how.done`. Every other key still reaches the key handler the grid had;
// call this after the screen installs its own.
void OfferItemLookup(GridModel& lines, ItemCellLookup how, ZRGBL& g, QWidget* parent);

class frmItemLkUp : public QDialog {
    Q_OBJECT
public:
    // Reads g.gCompanyDb; the load runs here, and a database failure raises
    // from the constructor to the caller.
    frmItemLkUp(ZRGBL& g, Registry& registry, QWidget* parent = nullptr);
    // The same on the program-wide registry.
    explicit frmItemLkUp(ZRGBL& g, QWidget* parent = nullptr);

    void done(int result) override;

signals:
    // For the main window's help panel: "Ready" whenever the dialog closes.
    void helpText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadClasses();
    std::optional<int> SelectedClass() const;
    // Lists with `startsWith` as the condition (nullopt: no condition).
    void ListItems(const std::optional<std::string>& startsWith);
    void UseClassesClicked();
    void Filter();
    void Pick();

    ZRGBL& g_;
    ItemLookup rules_;
    QListWidget* outItemClass_;
    QCheckBox* chkUseClass_;
    QComboBox* cmbFindWhat_;
    QLineEdit* txtFindWhat_;
    QPushButton* cmdFilter_;
    QTableWidget* ssItems_;
    QPushButton* cmdOK_;
    bool loading_ = false;
};

}  // namespace veltrano
