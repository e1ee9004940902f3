// "Data Transfer from <this year> to <next year>": the year-end screen. Five
// tabs (`tabNextFY`), each with its own Run button and status list; the New
// FY tab holds the next year's dates and database, which the other tabs'
// runs read. The New FY run itself is NewYearRun; it works off the user
// interface thread while the screen shows its status lines, and while it
// works the Run buttons are off and the screen cannot be closed.
//
// The runs of tabs 2 to 5 work on the next year through NextYearTransfer:
// a tab's button stands disabled until a run is set for it (SetTabRun;
// Bank Reco, A/c Bal Trf and Master Sync are set here), and each writes
// through AddStatus into its own list.
// Read next: NewYearRun.h.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QDialog>

#include "app/yearend/NewYearRun.h"
#include "app/yearend/NextYearTransfer.h"

class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace veltrano {

class ZRGBL;

// What the New FY run needs beyond the session: the empty company database
// and, for a server company, the administrator's connection.
struct NewYearSetup {
    std::filesystem::path emptyTemplate;
    std::string adminConnectionString;
    std::string adminPassword;  // memory only; asked by the screen when needed
    std::string companyPassword;
    bool givenDatabase = false;
};

class frmNextFY : public QDialog {
    Q_OBJECT
public:
    enum Tab { NewFY = 0, BankReco = 1, AccBalTrf = 2, ARAPTrf = 3, MstSync = 4 };

    frmNextFY(ZRGBL& g, NewYearSetup setup, QWidget* parent = nullptr);

    const std::string& CurrentFYText() const { return currentFYText_; }
    const std::string& NextFYText() const { return nextFYText_; }
    yearend::YearDates NextYear() const;
    QString NewDBFileName() const;

    // One line at the end of a tab's status list, made the selected one.
    void AddStatus(Tab tab, const std::string& text);
    // Gives a tab's Run button its work (tabs 2 to 5).
    void SetTabRun(Tab tab, std::function<void(frmNextFY&)> run);

    // A run of tabs 2 to 5 on the next year (NextYearTransfer): it writes
    // into the tab's list and asks its questions in boxes.
    using TransferRunner = std::function<yearend::TransferOutcome(ZRGBL&, const yearend::TransferRequest&,
                                                                  const yearend::TransferHooks&)>;
    // The pattern those tabs share: the Yes/No question first (No does
    // nothing; none when empty), the wait cursor, the run, and a failure's box.
    void RunTransferTab(Tab tab, const std::string& question, const TransferRunner& run);
    bool Running() const { return running_; }
    // The run's own question, then, when the closing stock it would carry is
    // not what the books mean, the question that names its figures; true
    // when both are answered Yes.
    bool ClosingStockAgreed(const std::string& question);

    // The Click handlers, callable from tests.
    void ChooseFile();
    void RunNewYear();
    void ShowInstructions();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void SetRunning(bool running);
    // At Load: the documents of this year whose copy into the next year
    // failed, named on the New FY tab's list, for the runs that carry them.
    void ListDocumentsOwed();
    // Signs the administrator in once, asking his password (kept for this
    // screen, never stored) when libpq's password file does not give it;
    // false after the failure's message.
    bool AdministratorSignsIn();

    ZRGBL& g_;
    NewYearSetup setup_;
    std::string currentFYText_;
    std::string nextFYText_;
    bool running_ = false;
    QTabWidget* tabs_ = nullptr;
    QDateEdit* txtFYFrom_ = nullptr;
    QDateEdit* txtFYTo_ = nullptr;
    QLineEdit* txtNewDBFileName_ = nullptr;
    QLineEdit* txtStatusNextFY_ = nullptr;
    std::array<QListWidget*, 5> lists_{};
    std::array<QPushButton*, 5> runs_{};
    std::array<std::function<void(frmNextFY&)>, 5> tabRuns_{};
};

}  // namespace veltrano
