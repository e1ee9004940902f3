// The bills-receivable reminder screen ("A/R Chitthi (Chitthi Printing)"),
// one instance shown by the menu's "A&/R Chitthi": the open bills up to a
// day, narrowed by regions and a debtor, ticked in ssChitthiPrint; Generate
// writes the reminder letters of the ticked bills into the letter file,
// Print sends a text file to the printer at 66 lines a page in the font
// chosen in cmbFont. The screen has its own connection to the company-year's
// database, open only during an operation. No rights of its own.
// Read next: BillsReceivable.h, ReminderLetters.h.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <QWidget>

#include "app/receivables/BillsReceivable.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;

namespace veltrano {

class GridView;
class ZRGBL;
class frmExtLookup;

// Prints `file` line by line in `fontName`, 66 lines a page; returns the
// pages printed. Raises when the file cannot be read.
int PrintTextFile(const std::filesystem::path& file, const QString& fontName, QPrinter& printer);

class frmBillsReceivable : public QWidget {
    Q_OBJECT
public:
    explicit frmBillsReceivable(ZRGBL& g, QWidget* parent = nullptr);
    ~frmBillsReceivable() override;

    BillsReceivable& Rules() { return rules_; }

    // The handlers, as the controls call them.
    void LookupAccount();
    void AccountLeft();
    void DisplayInvoices();
    void SelectAll();
    void Generate();
    void Print();

    // How the modal parts and the printer are reached; tests replace them.
    std::function<void(frmExtLookup&)> showExtLookup;
    std::function<std::unique_ptr<QPrinter>()> makePrinter;
    // "Today": the letters' date and the Up To date at opening.
    std::function<Date()> clock = &Date::Now;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    void FillFonts();

    ZRGBL& g_;
    BillsReceivable rules_;
    QPushButton *cmdGenerate_, *cmdPrint_, *cmdtofile_, *cmdExit_, *cmdLkupcode_, *cmdDisplayInv_, *cmdSelectAll_;
    QComboBox *cmbFont_, *cmbUse_;
    QDateEdit* DTUpTo_;
    QListWidget* lstRegion_;
    QLineEdit *txtaccount_, *txtaccountname_;
    GridView* ssChitthiPrint_;
};

}  // namespace veltrano
