// The item lookup: a modal dialog that lets a document line pick an item,
// narrowed to one class of the item class tree and filtered by the beginning
// of the code or description. The pick goes to gItemLookupCode and
// gItemLookupName of the context (only on OK or a double-click; Cancel leaves
// them alone); the caller reads and empties them. The choices of the last use
// are remembered in the registry (ItemLookup): the program's own registry
// (RegModule's store on Registry::DefaultFile()) unless the opener passes
// another. Inside the main window, closing it puts "Ready" in the help panel.
// Read next: ItemLookup.h (the rules and the registry values).
#pragma once

#include <optional>

#include <QDialog>

#include "app/shell/ItemLookup.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace veltrano {

class Registry;
class ZRGBL;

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
