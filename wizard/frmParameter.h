// The wizard's first step, "Company Settings": the company's name, alias,
// database kind and location, type, financial year, addresses and tax
// registrations on pages chosen from the tree tvwPar. Next checks the fields
// (SettingsRules), then makes the company (CompanyCreation) and closes with
// the result; a failure leaves the step open with nothing made. Control
// names follow the step's own (txtParameter(20) is the name, and so on).
// Read next: SettingsRules.h, CompanyCreation.h.
#pragma once

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "wizard/COMPGBL.h"
#include "wizard/CompanyCreation.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrano {
class daCommon;
}

namespace veltrano::wizard {

// What the step needs of the program around it.
struct WizardSetup {
    std::shared_ptr<daCommon> system;       // the system database, open, no transaction
    std::filesystem::path templatesFolder;  // the category templates
    std::filesystem::path emptyTemplate;    // the empty company database
    std::filesystem::path systemFolder;     // where the browse dialog starts
    ServerSetup server;
    std::function<Date()> today = [] { return Date::Today(); };
    // The installation keeps its system database on the server: its
    // companies are proposed there too, the database named for the alias.
    bool serverInstallation = false;
    // The program's look-up dialogs for the later steps.
    LookupRunner lookup;
};

inline constexpr const char* kFileKindText = "File database (SQLite)";
inline constexpr const char* kServerKindText = "Server database (PostgreSQL)";

class frmParameter : public QDialog {
    Q_OBJECT
public:
    explicit frmParameter(WizardSetup setup, QWidget* parent = nullptr);

    // The company made by Next; empty until then.
    const std::optional<CreatedCompany>& Created() const { return created_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AddText(QWidget* page, int index, const QString& caption, int maxLength);
    void ShowPage(int page);
    void NodeClicked(QTreeWidgetItem* node);
    void KindChosen();
    // On the server the location is the database the alias and year name,
    // so it follows them as they are typed and cannot be typed over.
    void ProposeServerLocation();
    bool ServerKind() const;
    void UpdateYearCode();
    void Browse();
    // The file a typed or chosen name stands for: in the system database's
    // folder when no folder is named, ".mdb" added when it has no extension.
    std::string FileLocationOf(const std::string& named) const;
    void Next();
    NewCompanyRequest Request() const;
    QString Text(int index) const;

    WizardSetup setup_;
    std::optional<CreatedCompany> created_;
    QTreeWidget* tvwPar_;
    QStackedWidget* pages_;
    std::map<int, QWidget*> panels_;
    std::map<int, QTreeWidgetItem*> pageNodes_;
    std::set<int> shownPages_;
    int currentPage_ = 0;
    std::map<int, QLineEdit*> txtParameter_;
    QComboBox* cmbDBType_;
    QComboBox* CmbCompType_;
    QLineEdit* txtAbbr_;
    QLineEdit* txtLocation_;
    QDateEdit* DTPickFromDate_;
    QDateEdit* DTPickToDate_;
    QLineEdit* txtFY_;
    QComboBox* cmbState_;
    QLabel* LblStatus_;
    QPushButton* cmdOK_;
    bool running_ = false;
};

}  // namespace veltrano::wizard
