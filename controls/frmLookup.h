// The list window behind the lookup box: it lists the rows of the box's
// request on the host's connection that contain the text typed in its search
// box (in the search column, case ignored), at most 1000 of them; a header
// click chooses the search column and sorts the list by it; OK hands back the
// chosen row. A search run before the window is shown takes a single row
// without the window, and - unless the host wants the window kept - ends the
// lookup when nothing is found.
//
// Controls: "imgMark", "lblFieldName", "txtSearch", "lvwList", "cmdRefresh",
// "lblRecords", "lblCount", "cmdOK", "cmdCancel".
// A failure of a search started by the Refresh button is shown and the window
// stays; one started from code (Refresh()) reaches the caller.
// Read next: ucLookup.h (the box that loads and reads it), LookupRequest.h.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "controls/LookupRequest.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace veltrano {

class Connection;

struct LookupSettings {
    LookupRequest request;
    // Keys of the columns whose values become ReturnValue1 / ReturnValue2.
    std::string returnField1;
    std::string returnField2;
    // The search column at start, from 1.
    int orderByCol = 1;
    // Keep the window when a search finds nothing.
    bool showIfNoRecords = false;
    // The box's search string; when not empty the list takes the focus.
    std::string likeString;
};

class frmLookup : public QDialog {
    Q_OBJECT
public:
    // Builds the columns; `connection` must outlive the window (it is opened
    // by the first search when closed).
    frmLookup(LookupSettings settings, Connection& connection, QWidget* parent = nullptr);

    // The search, as the Refresh button runs it.
    void Refresh();
    // OK: takes the selected row (the first one when none was selected).
    void TakeSelected();

    void SetSearchText(const std::string& text);
    // From 1; a header click changes it.
    int OrderByCol() const { return orderByCol_; }

    // The outcome, readable after the window closed.
    const std::string& ReturnValue1() const { return returnValue1_; }
    const std::string& ReturnValue2() const { return returnValue2_; }
    // Every column of the chosen row; empty when none was chosen.
    const LookupRow& ChosenRow() const { return chosen_; }
    // True when a search found nothing and the window ended the lookup.
    bool NothingFound() const { return nothingFound_; }
    // Whether the lookup is decided: a row chosen, or nothing found.
    bool Decided() const { return !chosen_.empty() || nothingFound_; }
    // Rows of the last search that listed its rows; 0 before any.
    long RecordCount() const { return recordCount_; }

    // "Search result exceeded 1000 entries" CR "Please give a more specific
    // search criteria"
    static const char* const kTooManyRows;
    static constexpr long kMaxRows = 1000;

    // Cancel: empties the two return values and closes as rejected.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildColumns();
    void ChooseSearchColumn(int column);

    LookupSettings settings_;
    Connection& connection_;
    int orderByCol_ = 1;
    std::vector<std::vector<Value>> rows_;
    std::string returnValue1_;
    std::string returnValue2_;
    LookupRow chosen_;
    bool nothingFound_ = false;
    long recordCount_ = 0;
    bool activated_ = false;

    QLabel* mark_;
    QLabel* fieldName_;
    QLineEdit* search_;
    QTreeWidget* list_;
    QPushButton* refresh_;
    QLabel* count_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace veltrano
