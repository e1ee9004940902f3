/*
 * Runs a modal search-and-pick dialog over a database chosen from the request and hands the picked
 * code and name back through two session fields. The wrapper function empties those fields, shows
 * the dialog, then moves the result out, so a cancelled lookup yields empty strings. Inside the
 * dialog, Search fills the list from the rules object, and Pick splits the selected line and
 * accepts, or searches when there is no usable line. A connection opened just for this lookup is
 * closed with the dialog.
 */
#include "app/shell/zrlookup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/db/Connection.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

// Fills `own` only when it opens a connection itself; for the company database it stays null,
// which tells the destructor to leave that one open. The reference returned is good only while its
// owner lives.
Connection& DatabaseFor(ZRGBL& g, const CodeNameRequest& request, const std::string& password,
                        std::shared_ptr<Connection>& own) {
    // Both tests are needed: a request for the system database may come with an empty path.
    if (request.dbPath.empty() && !request.systemDatabase) return CompanyDbOf(g);
    // The system database is the login's, wherever the installation keeps
    // it (a file or the server); any other path is a database file.
    if (request.systemDatabase || request.dbPath == g.gVossysPath) {
        own = OpenSystemDatabase(g.SystemDatabaseString(), password);
    } else {
        // The password plays no part here; it is used only for the system database.
        own = std::make_shared<Connection>("Provider=Veltrano.File;Data Source=" + request.dbPath);
        own->Open();
    }
    return *own;
}

}  // namespace

LookupChoice RunCodeNameLookup(ZRGBL& g, CodeNameRequest request, std::string systemDatabasePassword,
                               QWidget* parent, const ShowCodeLookup& show) {
    // Cleared first because the dialog writes these only on a successful pick; a leftover from an
    // earlier lookup would otherwise look like a choice.
    g.gLookupCode.clear();
    g.gLookupName.clear();
    {
        // The inner block destroys the dialog, and so closes its own connection, before the result
        // is handed back.
        zrlookup dialog(g, std::move(request), std::move(systemDatabasePassword), parent);
        if (show)
            show(dialog);
        else
            dialog.exec();
    }
    LookupChoice chosen{std::move(g.gLookupCode), std::move(g.gLookupName)};
    // A moved-from string has no guaranteed content, so both are emptied explicitly.
    g.gLookupCode.clear();
    g.gLookupName.clear();
    return chosen;
}

std::string RunCodeLookup(ZRGBL& g, CodeNameRequest request, std::string systemDatabasePassword, QWidget* parent) {
    return RunCodeNameLookup(g, std::move(request), std::move(systemDatabasePassword), parent).code;
}

zrlookup::zrlookup(ZRGBL& g, CodeNameRequest request, std::string systemDatabasePassword, QWidget* parent)
    : QDialog(parent), g_(g) {
    // Must come before the next line, which moves the request away. A failure to open leaves the
    // constructor here, before any widget exists.
    Connection& db = DatabaseFor(g, request, systemDatabasePassword, ownDb_);
    rules_ = std::make_unique<CodeNameLookup>(std::move(request), db);

    setObjectName("zrlookup");
    setWindowTitle("Lookup");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    txtlookup_ = new QLineEdit(this);
    txtlookup_->setObjectName("txtlookup");
    txtlookup_->installEventFilter(this);
    lstlookup_ = new QListWidget(this);
    lstlookup_->setObjectName("lstlookup");
    lstlookup_->installEventFilter(this);
    cmdok_ = new QPushButton("&OK", this);
    cmdok_->setObjectName("cmdok");
    cmdok_->setAutoDefault(false);
    cmdcancel_ = new QPushButton("&Cancel", this);
    cmdcancel_->setObjectName("cmdcancel");
    cmdcancel_->setAutoDefault(false);
    cmdclear_ = new QPushButton("C&lear", this);
    cmdclear_->setObjectName("cmdclear");
    cmdclear_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdok_);
    buttons->addWidget(cmdcancel_);
    buttons->addWidget(cmdclear_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtlookup_);
    layout->addWidget(lstlookup_);
    layout->addLayout(buttons);

    connect(cmdok_, &QPushButton::clicked, this, Guard([this] { Pick(); }));
    connect(cmdcancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The typed search text stays; only the results go.
    connect(cmdclear_, &QPushButton::clicked, this, Guard([this] {
                rules_->Clear();
                lstlookup_->clear();
            }));
    connect(lstlookup_, &QListWidget::itemDoubleClicked, this, Guard([this] { Pick(); }));
    LetSearchBoxMoveList(txtlookup_, lstlookup_);
    // The list fills on Enter; a caller whose list is short asks for it to
    // be listed at once.
    if (rules_->ListsAtOpen()) RunGuarded([this] { Search(false); });
    // The search box keeps the keyboard, so typing narrows the list.
    txtlookup_->setFocus();
    // In the middle of the screen, not over the screen that asked.
    adjustSize();
    // Centring relies on the size just settled by adjustSize.
    CentreOnScreen(*this);
}

zrlookup::~zrlookup() {
    if (ownDb_) ownDb_->Close();
}

// `tellNone` is passed on to the rules; the opening search sends false, an Enter or Pick sends
// true.
void zrlookup::Search(bool tellNone) {
    WaitCursor wait;
    lstlookup_->clear();
    rules_->Search(txtlookup_->text().toStdString(), tellNone);
    for (const std::string& line : rules_->Lines()) lstlookup_->addItem(QString::fromStdString(line));
    // With hits, the first line is selected and the list takes the keyboard, so a second Enter
    // picks it. Without hits the focus does not move. The constructor puts the focus back in the
    // search box after its own search for this reason.
    if (lstlookup_->count() > 0) {
        lstlookup_->setCurrentRow(0);
        lstlookup_->setFocus();
    }
}

void zrlookup::Pick() {
    QListWidgetItem* item = lstlookup_->currentItem();
    // A list can have a current item that is not selected, so both are checked; otherwise the line
    // is empty and the split below is expected to refuse it.
    const std::string line = item && item->isSelected() ? item->text().toStdString() : std::string();
    std::string code, name;
    // The session fields are written only after the split succeeds, so a refused line leaves them
    // untouched.
    if (!CodeNameLookup::SplitLine(line, code, name)) {
        Search();
        return;
    }
    g_.gLookupCode = code;
    g_.gLookupName = name;
    accept();
}

// Enter means search in the box and pick in the list. Returning true stops the key there, so the
// dialog does not handle the same Enter again.
bool zrlookup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == txtlookup_) {
                RunGuarded([this] { Search(); });
                return true;
            }
            if (watched == lstlookup_) {
                RunGuarded([this] { Pick(); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace veltrano
