// The extended grid lookup ("Lookup"): a modal pick list over a typed request
// with "Look in" / "Find What" filtering. It opens on its list, first row
// chosen: Down and Up walk the rows, Enter takes the one chosen, typing
// goes into "Find What" (Enter there filters and comes back to the list),
// and Tab reaches "Look in"; the chosen row's texts go into the
// session's gExtLookupResult slots, and "Look in" is kept in
// gExtLookupFindIndex. Nothing is written when the user cancels, so an empty
// slot 0 (after the caller emptied it) means nothing was chosen.
// Read next: ExtLookup.h (the rules).
#pragma once

#include <QDialog>

#include <array>
#include <string>

#include "app/shell/ExtLookup.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace veltrano {

class GridView;
class ZRGBL;

class frmExtLookup : public QDialog {
    Q_OBJECT
public:
    // Runs the request at once; its failures (and more than eleven columns)
    // reach the caller and no dialog opens.
    frmExtLookup(ZRGBL& g, ExtLookupRequest request, Connection& db, QWidget* parent = nullptr);
    ~frmExtLookup() override;

    ExtLookup& Rules() { return rules_; }
    void ApplyFilter();
    // The pick of `row`; the header row does nothing.
    void PickRow(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The keyboard on the list, on its first row when it has one.
    void OnFirstRow();

    ZRGBL& g_;
    ExtLookup rules_;
    QComboBox* cmbFindWhat_;
    QLineEdit* txtFindWhat_;
    QPushButton* cmdFilter_;
    GridView* ssExtLookup_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

// Shows the lookup over the company database with "Look in" on column
// `lookIn` and returns the chosen row's values, all empty on Cancel. The
// session's lookup slots are cleared afterwards, so no later screen reads a
// choice that was not its own.
std::array<std::string, kExtLookupSlots> RunExtLookup(ZRGBL& g, ExtLookupRequest request, int lookIn,
                                                      QWidget* parent);

}  // namespace veltrano
