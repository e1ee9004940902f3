// The code and name lookup ("Lookup"): the user types the beginning of a name
// (or a date), presses Enter and picks a line; the code and name go into the
// session's gLookupCode and gLookupName, untouched when nothing is chosen.
// The search runs on the company database, or on the file the request names
// (the system database opened with its password), which the dialog closes
// when it closes.
// Read next: CodeNameLookup.h (the rules).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>

#include "app/shell/CodeNameLookup.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace veltrano {

class ZRGBL;
class zrlookup;

// The line picked in a lookup; both empty when none was.
struct LookupChoice {
    std::string code;
    std::string name;
};

// How a screen shows its lookup: screens keep one that tests replace to
// answer through the session's results without waiting. Empty runs it modally.
using ShowCodeLookup = std::function<void(zrlookup&)>;

// Shows the lookup and gives the chosen code and name; the session's lookup
// results are left empty for the next lookup.
LookupChoice RunCodeNameLookup(ZRGBL& g, CodeNameRequest request, std::string systemDatabasePassword,
                               QWidget* parent = nullptr, const ShowCodeLookup& show = {});

// The same, for callers that need only the code ("" when none).
std::string RunCodeLookup(ZRGBL& g, CodeNameRequest request, std::string systemDatabasePassword,
                          QWidget* parent = nullptr);

class zrlookup : public QDialog {
    Q_OBJECT
public:
    // Opening the request's database file is not guarded: its failure reaches
    // the caller and no dialog opens.
    zrlookup(ZRGBL& g, CodeNameRequest request, std::string systemDatabasePassword, QWidget* parent = nullptr);
    ~zrlookup() override;

    // Enter in the search box; also as it opens, silently, for a request
    // that lists at opening.
    void Search(bool tellNone = true);
    // OK, Enter or a double click in the list: the selected line, or a
    // search when none is selected.
    void Pick();
    CodeNameLookup& Rules() { return *rules_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZRGBL& g_;
    std::shared_ptr<Connection> ownDb_;
    std::unique_ptr<CodeNameLookup> rules_;
    QLineEdit* txtlookup_;
    QListWidget* lstlookup_;
    QPushButton* cmdok_;
    QPushButton* cmdcancel_;
    QPushButton* cmdclear_;
};

}  // namespace veltrano
