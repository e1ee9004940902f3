/*
 * Puts the criteria of a report family on screen, while rules_ holds all the state behind the
 * widgets. Build makes each widget together with a push, a small function that copies state from
 * rules_ to the widget; handlers go the other way, changing rules_ and then, where other controls
 * may be affected, calling Refresh to run the pushes. During that run syncing_ is on, so handlers
 * ignore the signals the pushes cause. Choosing a tree node lets rules_ set up the criteria for
 * that report, and the output buttons pass the work to rules_ under a progress window.
 */
#include "app/reports/frmRptCrit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <map>
#include <vector>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/clsFormControl.h"
#include "app/reports/frmRptVwr.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmExtLookup.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/BoxLeaving.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/HelpText.h"
#include "app/shell/frmItemLkUp.h"

namespace veltrano {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QDate ToQDate(const Date& d) { return QDate(d.Year(), d.Month(), d.Day()); }
Date FromQDate(const QDate& d) { return *Date::FromParts(d.year(), d.month(), d.day()); }

}  // namespace

// The order counts: the family id must be set before Load, and the widgets must exist before the
// tree is filled and the state pushed. ShowNodeClick only presents the node that rules_ stands on,
// without running rules_.NodeClick. The last Refresh covers a family without nodes, where nothing
// else would push the state.
frmRptCrit::frmRptCrit(ZRGBL& g, std::string mainReportId, const ReportSteps& steps, QWidget* parent)
    : QWidget(parent), rules_(g, steps) {
    setObjectName("frmRptCrit");
    rules_.MainReportId = std::move(mainReportId);
    // Lets rules_ show a finished report without knowing the viewer's class. The sink is stored
    // inside a member of this window, so the window it captures is there as long as the sink is.
    rules_.viewerSink = [this](const ReportRequest& source, std::shared_ptr<ReportLayout> layout,
                               const std::string& title, bool groupTree) {
        frmRptVwr::Open(this)->Present(source, std::move(layout), Q(title), groupTree);
    };
    Build();
    rules_.Load();
    FillTree();
    if (!rules_.nodes.empty()) ShowNodeClick();
    Refresh();
}

frmRptCrit::~frmRptCrit() = default;

void frmRptCrit::Build() {
    trvReports_ = new QTreeWidget(this);
    trvReports_->setObjectName("trvReports");
    trvReports_->setHeaderHidden(true);
    OnNodeChosen(trvReports_, this, Guard([this](QTreeWidgetItem* item) {
        // Without an item there is no index to read, and the node chosen before stays.
        if (!item) return;
        // The item carries its index in rules_.nodes, put there by FillTree.
        rules_.selectedNode = item->data(0, Qt::UserRole).toInt();
        NodeClicked();
    }));

    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    int row = 0;

    // The plain controls: each has a push (state to widget) and, for edits, a pull.
    auto box = [&](CritBox& state, QWidget* w) {
        // The push outlives Build, so it must hold nothing local to it: w is copied as a pointer,
        // and state refers to a member of rules_. The same holds for the pushes and handlers
        // below.
        pushes_.push_back([&state, w] {
            w->setVisible(state.visible);
            w->setEnabled(state.enabled);
        });
    };
    auto label = [&](const char* name, CritBox& state) {
        auto* l = new QLabel(area);
        l->setObjectName(name);
        box(state, l);
        pushes_.push_back([&state, l] { l->setText(Q(state.text)); });
        return l;
    };
    auto edit = [&](const char* name, CritBox& state) {
        auto* e = new QLineEdit(area);
        e->setObjectName(name);
        box(state, e);
        pushes_.push_back([&state, e] {
            // setText moves the cursor to the end and drops the selection, so a box whose text
            // already matches is left alone.
            if (e->text() != Q(state.text)) e->setText(Q(state.text));
        });
        // No Refresh here: a keystroke changes only its own state, and the checks wait until the
        // person leaves the box.
        connect(e, &QLineEdit::textEdited, this, Guard([this, &state](const QString& text) {
            if (!syncing_) state.text = text.toStdString();
        }));
        e->installEventFilter(this);
        return e;
    };
    auto list = [&](const char* name, CritList& state) {
        auto* c = new QComboBox(area);
        c->setObjectName(name);
        pushes_.push_back([&state, c] {
            c->setVisible(state.visible);
            c->setEnabled(state.enabled);
            // The entries are compared first and the list is rebuilt only when the texts differ,
            // so a Refresh that changes nothing else does not empty and refill each list.
            QStringList texts;
            for (const auto& e : state.list.entries) texts << Q(e.text);
            QStringList shown;
            for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
            if (shown != texts) {
                c->clear();
                c->addItems(texts);
            }
            // Set on each push, even when the entries stayed the same, because rules_ may have
            // moved the choice. An index of -1 shows none chosen.
            c->setCurrentIndex(state.list.selected);
        });
        // activated comes from the person's choice and not from setCurrentIndex. Choosing may
        // alter other controls, so the whole screen is pushed again.
        connect(c, &QComboBox::activated, this, Guard([this, &state](int index) {
            if (syncing_) return;
            rules_.Choose(state, index);
            Refresh();
        }));
        return c;
    };
    auto date = [&](const char* name, CritDate& state, bool month) {
        auto* d = new QDateEdit(area);
        d->setObjectName(name);
        d->setDisplayFormat(month ? "MM/yyyy" : "dd/MM/yyyy");
        d->setCalendarPopup(true);
        pushes_.push_back([&state, d] {
            d->setEnabled(state.enabled);
            // A date edit cannot be blank, so a state without a value leaves the date that was
            // there.
            if (state.value) d->setDate(ToQDate(*state.value));
        });
        // dateChanged also fires on setDate. Without the syncing_ test, a push would mark its own
        // date as typed by the person.
        connect(d, &QDateEdit::dateChanged, this, Guard([this, &state, name](const QDate& value) {
            if (syncing_) return;
            state.value = FromQDate(value);
            state.typed = true;
            // Only this box has rules that act at once on a new date. The comparison is by text,
            // since name is a plain character pointer.
            if (std::string_view(name) == "txtForDate") {
                rules_.ForDateChanged();
                Refresh();
            }
        }));
        d->installEventFilter(this);
        return d;
    };
    auto check = [&](const char* name, CritCheck& state) {
        auto* c = new QCheckBox(area);
        c->setObjectName(name);
        pushes_.push_back([&state, c] {
            c->setVisible(state.visible);
            c->setText(Q(state.caption));
            c->setChecked(state.checked);
        });
        // toggled also fires when a push sets the mark, hence the test of syncing_.
        connect(c, &QCheckBox::toggled, this, Guard([this, &state](bool on) {
            if (!syncing_) state.checked = on;
        }));
        return c;
    };
    // Indexes 0 to 6 are the date options and 7 is optNo, which has a flag of its own. The date
    // options are spread over three frames: 0 to 2 in fradate, 3 to 5 in framonth and 6 beside
    // optNo.
    auto option = [&](const char* name, const QString& text, int index, QWidget* parent) {
        auto* o = new QRadioButton(text, parent);
        o->setObjectName(name);
        // Qt's own exclusion works only among buttons of one parent and would refuse to clear the
        // marked one. Here rules_ decides which option is on, across the frames.
        o->setAutoExclusive(false);
        pushes_.push_back([this, o, index] {
            o->setChecked(index < 7 ? rules_.optDate[static_cast<size_t>(index)] : rules_.optNo);
            if (index < 7) o->setEnabled(rules_.optDateEnabled[static_cast<size_t>(index)]);
        });
        // A second click on a marked option would clear it, because the buttons are not exclusive.
        // The Refresh puts back the mark that rules_ holds.
        connect(o, &QRadioButton::clicked, this, Guard([this, index] {
            if (syncing_) return;
            if (index < 7) rules_.ChooseDateOption(index);
            else rules_.ChooseNumberOption();
            Refresh();
        }));
        return o;
    };
    auto frame = [&](const char* name, CritBox& state) {
        auto* f = new QGroupBox(area);
        f->setObjectName(name);
        box(state, f);
        pushes_.push_back([&state, f] { f->setTitle(Q(state.text)); });
        return f;
    };

    ReportCriteria& r = rules_;
    // "Date" and "Month".
    QGroupBox* fradate = frame("fradate", r.fradate);
    auto* dl = new QGridLayout(fradate);
    dl->addWidget(option("optDate(0)", "&All", 0, fradate), 0, 0);
    dl->addWidget(option("optDate(1)", "F&or", 1, fradate), 1, 0);
    dl->addWidget(date("txtForDate", r.txtForDate, false), 1, 1);
    dl->addWidget(option("optDate(2)", "Fro&m", 2, fradate), 2, 0);
    dl->addWidget(date("txtFromDate", r.txtFromDate, false), 2, 1);
    dl->addWidget(new QLabel("To", fradate), 2, 2);
    dl->addWidget(date("txtToDate", r.txtToDate, false), 2, 3);
    // Each block takes the next grid row. A hidden block takes no height, so the visible ones move
    // together.
    grid->addWidget(fradate, row++, 0, 1, 4);
    QGroupBox* framonth = frame("framonth", r.framonth);
    auto* ml = new QGridLayout(framonth);
    ml->addWidget(option("optDate(3)", "&All", 3, framonth), 0, 0);
    ml->addWidget(option("optDate(4)", "F&or", 4, framonth), 1, 0);
    ml->addWidget(date("txtForMonth", r.txtForMonth, true), 1, 1);
    ml->addWidget(option("optDate(5)", "Fro&m", 5, framonth), 2, 0);
    ml->addWidget(date("txtFromMonth", r.txtFromMonth, true), 2, 1);
    ml->addWidget(new QLabel("To", framonth), 2, 2);
    ml->addWidget(date("txtToMonth", r.txtToMonth, true), 2, 3);
    grid->addWidget(framonth, row++, 0, 1, 4);

    // "Select Date / No": its visibility belongs to the range-bound set-up.
    QGroupBox* fraSelDtNo = frame("fraSelDtNo", r.fraSelDtNo);
    auto* sl = new QGridLayout(fraSelDtNo);
    sl->addWidget(option("optNo", "No. From", 7, fraSelDtNo), 0, 0);
    // cmdLookupCode(0..2): the two number boxes' lists and the stationery's.
    auto docLookup = [&](int index, QWidget* parent) {
        auto* b = new QPushButton("...", parent);
        b->setObjectName(QString("cmdLookupCode(%1)").arg(index));
        // The button never takes the keyboard, so a click on it does not count as leaving the
        // number box.
        b->setFocusPolicy(Qt::NoFocus);
        // Picker is called at the click and not while building, so a picker_ set later is still
        // used.
        connect(b, &QPushButton::clicked, this, Guard([this, index] {
            rules_.DocLookupClick(index, Picker());
            Refresh();
        }));
        return b;
    };
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(edit("txtfromInvNo", r.txtfromInvNo));
    numbers->addWidget(docLookup(0, fraSelDtNo));
    numbers->addWidget(new QLabel("To", fraSelDtNo));
    numbers->addWidget(edit("txttoInvNo", r.txttoInvNo));
    numbers->addWidget(docLookup(1, fraSelDtNo));
    sl->addLayout(numbers, 0, 1, 1, 3);
    sl->addWidget(option("optDate(6)", "Date From", 6, fraSelDtNo), 1, 0);
    sl->addWidget(date("txtVoucherFromDate", r.txtVoucherFromDate, false), 1, 1);
    sl->addWidget(new QLabel("To", fraSelDtNo), 1, 2);
    sl->addWidget(date("txtVoucherToDate", r.txtVoucherToDate, false), 1, 3);
    grid->addWidget(fraSelDtNo, row++, 0, 1, 4);

    // "Upto".
    QGroupBox* fraUpto = frame("fraUpto", r.fraUpto);
    auto* ul = new QGridLayout(fraUpto);
    ul->addWidget(label("lblUptoDate", r.lblUptoDate), 0, 0);
    ul->addWidget(date("txtUptoDate", r.txtUptoDate, false), 0, 1);
    ul->addWidget(list("cmbUptoDateRange", r.cmbUptoDateRange), 0, 2);
    ul->addWidget(edit("txtCrDaysPeriod", r.txtCrDaysPeriod), 1, 1);
    ul->addWidget(list("cmbCrDaysPeriod", r.cmbCrDaysPeriod), 1, 2);
    ul->addWidget(label("lblUse(1)", r.lblUse1), 2, 0);
    ul->addWidget(list("cmbPartyType", r.cmbPartyType), 2, 1);
    // Shares its cell with cmbPartyType, so the two would lie on top of each other if rules_ made
    // both visible.
    ul->addWidget(edit("txtKindAttn", r.txtKindAttn), 2, 1);
    ul->addWidget(label("lblUse", r.lblUse), 3, 0);
    ul->addWidget(list("cmbUse", r.cmbUse), 3, 1);
    ul->addWidget(check("chkShowAgeing", r.chkShowAgeing), 4, 0);
    ul->addWidget(check("chkOnAccount", r.chkOnAccount), 4, 1);
    grid->addWidget(fraUpto, row++, 0, 1, 4);

    // The code box.
    QGroupBox* panaccount = frame("panaccount", r.panaccount);
    auto* al = new QHBoxLayout(panaccount);
    al->addWidget(label("lblAccount", r.lblAccount));
    QLineEdit* txtaccount = edit("txtaccount", r.txtaccount);
    SetInsertLookupHint(txtaccount, kInsertListsHint);
    al->addWidget(txtaccount);
    auto* cmdlkupcode = new QPushButton("...", panaccount);
    cmdlkupcode->setObjectName("cmdlkupcode");
    // The handler's hasFocus test depends on this: the keyboard is still in txtaccount when the
    // click arrives. If the button took the focus, that test would always fail.
    cmdlkupcode->setFocusPolicy(Qt::NoFocus);
    connect(cmdlkupcode, &QPushButton::clicked, this, Guard([this, txtaccount] {
        // A typed code is checked before the lookup opens, as leaving the box would.
        if (txtaccount->hasFocus()) rules_.CheckTypedCode();
        rules_.CodeLookupClick(Picker());
        Refresh();
    }));
    al->addWidget(cmdlkupcode);
    QLineEdit* txtaccountname = edit("txtaccountname", r.txtaccountname);
    // Shows only what rules_ puts there; a read-only box reports no edits, so its state is not
    // changed from the screen.
    txtaccountname->setReadOnly(true);
    al->addWidget(txtaccountname);
    grid->addWidget(panaccount, row++, 0, 1, 4);

    // The document panel (filled by the range-bound set-up).
    QGroupBox* panDocument = frame("panDocument", r.panDocument);
    auto* pl = new QHBoxLayout(panDocument);
    pl->addWidget(new QLabel("Document T&ype :", panDocument));
    pl->addWidget(list("cmbDocType", r.cmbDocType));
    pl->addWidget(label("lblsttype", r.lblsttype));
    pl->addWidget(edit("txtStType", r.txtStType));
    QPushButton* stationery = docLookup(2, panDocument);
    box(r.cmdStationery, stationery);
    pl->addWidget(stationery);
    // edit adds a push that sets the visibility from the state. The one added further down runs
    // after it in each Refresh, so the box ends up hidden whatever the state says.
    QLineEdit* count = edit("txtDBFileNumber", r.txtDBFileNumber);
    pl->addWidget(count);
    // The count travels with the stationery; the person never types it.
    pushes_.push_back([count] { count->setVisible(false); });
    grid->addWidget(panDocument, row++, 0, 1, 4);

    // The general-purpose lists, the amount and the title.
    grid->addWidget(label("lblSelDateType", r.lblSelDateType), row, 0);
    grid->addWidget(list("cmbDateCriteria", r.cmbDateCriteria), row, 1);
    grid->addWidget(label("lblcmb", r.lblcmb), row, 2);
    grid->addWidget(list("cmbTaxCode", r.cmbTaxCode), row++, 3);
    grid->addWidget(label("lblCmb2", r.lblCmb2), row, 0);
    grid->addWidget(list("cmbOpt2", r.cmbOpt2), row, 1);
    grid->addWidget(label("lblAmount", r.lblAmount), row, 2);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(list("cmbLOper", r.cmbLOper));
    amountRow->addWidget(edit("txtAmount", r.txtAmount));
    grid->addLayout(amountRow, row++, 3);
    grid->addWidget(label("lblTitle", r.lblTitle), row, 0);
    grid->addWidget(edit("txtTitle", r.txtTitle), row++, 1, 1, 3);
    auto* lstSelect = new QListWidget(area);
    lstSelect->setObjectName("lstSelect");
    lstSelect->setSelectionMode(QAbstractItemView::MultiSelection);
    // Unlike the combo lists, this one is emptied and rebuilt on each Refresh, and the selection
    // is restored from the marks.
    pushes_.push_back([this, lstSelect] {
        const CritList& s = rules_.lstSelect;
        lstSelect->setVisible(s.visible);
        lstSelect->clear();
        for (size_t i = 0; i < s.list.entries.size(); ++i) {
            auto* item = new QListWidgetItem(Q(s.list.entries[i].text), lstSelect);
            // The marks may be fewer than the entries, and an entry without one is not selected:
            // with three entries and the single mark true, only the first is.
            item->setSelected(i < s.marks.size() && s.marks[i]);
        }
    });
    connect(lstSelect, &QListWidget::itemSelectionChanged, this, Guard([this, lstSelect] {
        // Restoring the selection in a push also raises this signal, at a moment when the list is
        // only partly filled. Reading it back then would lose the marks still to come.
        if (syncing_) return;
        CritList& s = rules_.lstSelect;
        // All marks are taken afresh, one for each entry, so no old mark survives a change in the
        // number of entries.
        s.marks.assign(s.list.entries.size(), false);
        for (int i = 0; i < lstSelect->count() && i < static_cast<int>(s.marks.size()); ++i)
            s.marks[static_cast<size_t>(i)] = lstSelect->item(i)->isSelected();
    }));
    grid->addWidget(lstSelect, row++, 0, 1, 4);

    // The report options panel.
    auto* SSPanel1 = new QWidget(area);
    SSPanel1->setObjectName("SSPanel1");
    auto* ol = new QHBoxLayout(SSPanel1);
    // The pairs hold pointers into rules_, so what check captures is the member itself and not the
    // loop's variable.
    for (auto [name, state] : {std::pair{"chkDescReqd", &r.chkDescReqd}, std::pair{"chkprintdate", &r.chkprintdate},
                               std::pair{"chkprintpage", &r.chkprintpage}, std::pair{"chkColorScheme", &r.chkColorScheme},
                               std::pair{"chkOldRpt", &r.chkOldRpt}})
        ol->addWidget(check(name, *state));
    ol->addWidget(label("lblwidth", r.lblwidth));
    grid->addWidget(SSPanel1, row++, 0, 1, 4);
    // The empty row after the last one takes the spare height and keeps the controls together at
    // the top.
    grid->setRowStretch(row, 1);

    // The button bar.
    auto* panbuttonbar = new QWidget(this);
    panbuttonbar->setObjectName("panbuttonbar");
    auto* bl = new QHBoxLayout(panbuttonbar);
    bl->addWidget(list("cmbRptViewFormat", r.cmbRptViewFormat));
    bl->addWidget(list("cmbtofile", r.cmbtofile));
    auto button = [&](const char* name, const char* text, std::function<void()> work) {
        auto* b = new QPushButton(text, panbuttonbar);
        b->setObjectName(name);
        // Refresh comes before the keyboard is moved, because a box must be visible and enabled to
        // take it. It also runs after E&xit: a closing Qt widget is deleted later, from the event
        // loop, so the window is still there.
        connect(b, &QPushButton::clicked, this, Guard([this, work] {
            work();
            Refresh();
            KeyboardToRefusedBox();
        }));
        bl->addWidget(b);
        return b;
    };
    cmdonscreen_ = button("cmdonscreen", "&Window", [this] { WithProgress([this] { rules_.WindowButton(); }); });
    cmdtoprinter_ = button("cmdtoprinter", "&Printer", [this] { WithProgress([this] { rules_.PrinterButton(); }); });
    cmdtofile_ = button("cmdtofile", "&File", [this] {
        // rules_ receives two functions, one that asks for the file and one that runs work under
        // the progress window. It can call them in its own order and needs no widget for either.
        rules_.FileButton([this] { return CurrentPrompt().SaveFile(rules_.OutputFileRequest()); },
                          [this](const std::function<void()>& run) { WithProgress(run); });
        // The clerk goes on from the tree (the next report, by its arrows),
        // not from the button the export was asked by; a criterion refused
        // keeps him at its box instead.
        if (rules_.focusTarget.empty()) trvReports_->setFocus(Qt::OtherFocusReason);
    });
    button("cmdClose", "E&xit", [this] {
        // Inside the main window the surrounding sub-window is closed, frame and all; standing
        // alone, the screen closes itself.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        frame->close();
    });

    auto* body = new QHBoxLayout;
    body->addWidget(trvReports_, 2);
    body->addWidget(area, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(panbuttonbar);
}

void frmRptCrit::FillTree() {
    trvReports_->clear();
    // Pictures 1 to 3: a closed folder, an open folder, a document page.
    const QIcon pictures[] = {QIcon(), style()->standardIcon(QStyle::SP_DirClosedIcon),
                              style()->standardIcon(QStyle::SP_DirOpenIcon), style()->standardIcon(QStyle::SP_FileIcon)};
    // Finds the parent item by key, so a parent must come before its children in rules_.nodes. A
    // child met first, or one whose parent key is unknown, becomes a top-level item.
    std::map<std::string, QTreeWidgetItem*> byKey;
    for (size_t i = 0; i < rules_.nodes.size(); ++i) {
        const ReportTreeNode& n = rules_.nodes[i];
        auto parent = byKey.find(n.parentKey);
        auto* item = n.parentKey.empty() || parent == byKey.end() ? new QTreeWidgetItem(trvReports_)
                                                                  : new QTreeWidgetItem(parent->second);
        item->setText(0, Q(n.text));
        // The index ties the item to rules_.nodes, both when it is chosen and in ShowNodeClick. If
        // the nodes change or move, the tree has to be filled again.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setData(0, Qt::UserRole + 1, Q(n.key));
        item->setToolTip(0, Q(n.tag));
        // The first picture is a filler, so that image numbers 1 to 3 index the array directly.
        // Any other number gives no icon.
        if (n.image >= 1 && n.image <= 3) item->setIcon(0, pictures[n.image]);
        // If a key comes twice, children that follow are placed under the later item.
        byKey[n.key] = item;
    }
    // As wide as its longest name, so no report's name is cut.
    FitTreeToEntries(*trvReports_);
}

// Chooses a report from code, by key, and then takes the same path as a click in the tree. False
// means that rules_ did not accept the key, and the screen is left as it was.
bool frmRptCrit::ClickNode(const std::string& key) {
    if (!rules_.SelectNode(key)) return false;
    NodeClicked();
    return true;
}

// rules_ works out the new criteria first, and only then is the screen brought into line with
// them.
void frmRptCrit::NodeClicked() {
    WaitCursor wait;
    rules_.NodeClick();
    ShowNodeClick();
}

// Searches the whole tree for the item with the chosen index; if there is none, the current item
// stays as it is. After that it pushes the state, sets the output rights and shows the status
// text, in that order.
void frmRptCrit::ShowNodeClick() {
    // Show the chosen node as selected, scrolled to and opened.
    QTreeWidgetItemIterator it(trvReports_);
    for (; *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == rules_.selectedNode) {
            trvReports_->setCurrentItem(*it);
            trvReports_->scrollToItem(*it);
            (*it)->setExpanded(true);
            break;
        }
    }
    Refresh();
    // Lets the new criteria appear before the rights are worked out. The person's clicks and keys
    // are held back meanwhile, so no second node can be chosen halfway through this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Done on each node click, as the rights are asked for under rules_.mProgramCode. It follows
    // the Refresh, whose pushes do not touch the three output buttons.
    if (rules_.Context().gSecurityActive) RegisterOutputRights();
    ShowStatus();
}

void frmRptCrit::RegisterOutputRights() {
    std::vector<ScreenControl> controls{ButtonRight(cmdonscreen_, "I"), ButtonRight(cmdtoprinter_, "P"),
                                        ButtonRight(cmdtofile_, "P")};
    // The viewer's Print and Export follow the same "P" as "&Printer" and "&File".
    controls.push_back({ScreenControl::Kind::CommandButton, "P", [this](bool on) { rules_.printAllowed = on; }});
    rules_.Context().ApplyScreenRights(controls, rules_.mProgramCode, SystemDatabasePassword());
}

// An empty text leaves the status line alone, and so does a screen that is not inside a main
// window.
void frmRptCrit::ShowStatus() {
    if (rules_.statusText.empty()) return;
    if (zrmdi* main = zrmdi::Of(this)) main->SetStatusText(Q(rules_.statusText));
}

// The progress window lives on the stack, so it goes away when the work ends, also when it ends
// with an exception.
void frmRptCrit::WithProgress(const std::function<void()>& work) {
    WaitCursor wait;
    // A range of 0 to 0 makes the bar show that work is going on, without a measure of how far it
    // is.
    QProgressDialog progress(Q("Preparing " + OutputTitle(rules_.caption) + "..."), QString(), 0, 0, this);
    progress.setObjectName("progressReport");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setCancelButton(nullptr);
    progress.show();
    // The work then blocks the event loop, so the progress window has to be painted now. Input is
    // left out, so no other button can start a second output in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    work();
}

// A function put in picker_ takes the place of the lookup dialog. Otherwise each call opens one
// over this screen and waits until it closes; what exec returns is not used, and callers Refresh
// afterwards to show what has changed in rules_.
ReportCriteria::LookupPicker frmRptCrit::Picker() {
    if (picker_) return picker_;
    return [this](const ExtLookupRequest& request) {
        ZRGBL& g = rules_.Context();
        frmExtLookup dialog(g, request, CompanyDbOf(g), this);
        dialog.exec();
    };
}

void frmRptCrit::KeyboardToRefusedBox() {
    // After the message the keyboard is where the refused value is typed:
    // left in the tree, the code typed next chose another report.
    if (rules_.focusTarget.empty()) return;
    // focusTarget is an object name, so it must match a name given in Build. An unknown name finds
    // no widget, and the keyboard stays where it is.
    auto* box = findChild<QWidget*>(Q(rules_.focusTarget));
    if (box && box->isVisible() && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
}

// The pushes run in the order Build added them, so where two set the same property the later one
// wins. syncing_ must cover the whole run, since one widget's push can raise signals that would
// write half-updated values back to rules_.
void frmRptCrit::Refresh() {
    syncing_ = true;
    setWindowTitle(Q(rules_.caption));
    for (auto& push : pushes_) push();
    syncing_ = false;
}

// swallowed starts as false, so the event goes on to its widget unless FilterEvent returns true.
bool frmRptCrit::eventFilter(QObject* watched, QEvent* event) {
    const QString name = watched->objectName();
    const QEvent::Type type = event->type();
    bool swallowed = false;
    RunGuarded([&] { swallowed = FilterEvent(watched, name, type, event); });
    return swallowed || QWidget::eventFilter(watched, event);
}

// Boxes are told apart by the object names given in Build, so renaming one there silently drops
// its handling here. Only the first matching branch runs: for txtaccount, txtAmount and txtForDate
// a key press is caught by the key branch and does not reach the test for leaving the box.
bool frmRptCrit::FilterEvent(QObject* watched, const QString& name, QEvent::Type type, QEvent* event) {
    if (name == "txtaccount" && type == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
            // The lookup may change the code and other criteria, so the state is pushed at once.
            // Returning true keeps the key from the box itself.
            rules_.AccountKeyDown(45, Picker());
            Refresh();
            return true;
        }
    } else if (name == "txtaccount" && LeavesTheBox(*event)) {
        rules_.CheckTypedCode();
        Refresh();
    } else if (name == "txtAmount" && type == QEvent::FocusIn) {
        // Queued, because a mouse click that brings the focus places the cursor right afterwards
        // and would undo a selection made now.
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if ((name == "txtAmount" || name == "txtForDate") && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Enter key and the one on the number pad are kept from these two boxes.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    } else if (name == "txtAmount" && LeavesTheBox(*event)) {
        rules_.AmountLostFocus();
        Refresh();
    } else if (name == "txtCrDaysPeriod" && LeavesTheBox(*event)) {
        rules_.CrDaysPeriodLostFocus();
        Refresh();
    } else if (name == "txtForDate" && LeavesTheBox(*event)) {
        rules_.ForDateLostFocus();
    } else if ((name == "txtfromInvNo" || name == "txttoInvNo") && type == QEvent::FocusIn) {
        // Entering a number box by keyboard counts as much as a click, since any gain of focus
        // arrives here.
        rules_.InvNoClicked();
        Refresh();
    } else if ((name == "txtVoucherFromDate" || name == "txtVoucherToDate") && type == QEvent::FocusIn) {
        // The counterpart for the date range: stepping into either date tells rules_, and the
        // Refresh then shows which option is marked.
        rules_.VoucherDateClicked();
        Refresh();
    }
    return false;
}

void frmRptCrit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    // Set before the frame is touched. Changing the window flags hides the frame and show brings
    // it back, which sends another show event here; without the mark this would go round again. It
    // also means that a screen moved by the person is not put back when shown later.
    placed_ = true;
    // 9600 x 5800 twips at the top-left corner, without a maximise button.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    frame->setWindowFlags(frame->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    frame->move(0, 0);
    ResizeToDesigned(*frame, {TwipsToPixels(9600), TwipsToPixels(5800)});
    // Needed because setWindowFlags leaves the frame hidden.
    frame->show();
}

}  // namespace veltrano
