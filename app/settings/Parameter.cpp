/*
 * Builds the settings dialog from three tables: the controls, the topic tree and the document
 * series. The widgets are only a view: user input goes to rules_, and Sync copies the state of
 * rules_ back to every control, so a rule that changes or disables another box shows at once.
 * Plain typing is the exception and is passed on without a Sync. A topic in the tree swaps the
 * visible panel, and OK closes the dialog only after rules_ reports the record saved.
 */
#include "app/settings/Parameter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/shell/MainWindow.h"
#include "common/Prompt.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }
std::string S(const QString& text) { return text.toStdString(); }

// Names are matched up to the bracket, so every index counts: txtDate(0) and txtDate(1) both
// match. These boxes are handled on leaving, on focus and on the Enter key, and all three places
// ask here.
bool IsChargeOrDate(const QString& name) { return name.startsWith("txtCharge(") || name.startsWith("txtDate("); }

}  // namespace

Parameter::Parameter(ZRGBL& g, QWidget* parent) : QDialog(parent), g_(g) {
    WaitCursor wait;
    setObjectName("Parameter");
    setWindowTitle("Parameters");
    setModal(true);
    // Without a main window around the parent the dialog still works; its help texts are just not
    // connected.
    if (zrmdi* window = zrmdi::Of(parent)) window->ConnectHelpText(this);

    tvwPar_ = new QTreeWidget(this);
    tvwPar_->setObjectName("tvwPar");
    tvwPar_->setHeaderHidden(true);
    tvwPar_->setFixedWidth(190);
    // A topic reached by the arrow keys shows its panel as a click does: a
    // clerk at the keyboard could not reach any setting.
    OnNodeChosen(tvwPar_, this, [this](QTreeWidgetItem* item) { NodeClicked(item); });

    auto* panelArea = new QWidget(this);
    auto* stack = new QGridLayout(panelArea);
    stack->setContentsMargins(0, 0, 0, 0);
    // All panels share cell 0,0 of the grid and only one is visible at a time. They must exist
    // before BuildPanels, which puts a form layout on them.
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new QFrame(panelArea);
        panel->setObjectName(QString("picParPanel(%1)").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setVisible(i == kBlankPanel);
        stack->addWidget(panel, 0, 0);
        panels_[i] = panel;
    }
    BuildPanels();

    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    // With no default button, Enter in a box does not press OK and save half-finished settings.
    // The filter is installed so that focus on a button clears the help text too.
    for (QPushButton* b : {cmdOK_, cmdCancel_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
    }
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* top = new QHBoxLayout;
    top->addWidget(tvwPar_);
    top->addWidget(panelArea, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // The report folder is shown under every file box; it does not change
    // while the screen is open.
    for (const SeriesInfo& s : SeriesTable()) {
        // The labels are made in BuildPanels and found by name, so this must come after it. A
        // series whose file box is not among the controls has no label and is passed over.
        if (auto* label = findChild<QLabel*>(Q(s.folderLabel))) label->setText(Q(g_.gReportPath));
    }
    // Load comes before Sync, which shows whatever rules_ holds. CanSave is asked only once, here;
    // Sync leaves the OK button alone.
    rules_.Load(g_);
    Sync();
    cmdOK_->setEnabled(rules_.CanSave(g_));
    // ShowPanel hides the panel with this number, so it must name the one left visible above
    // before a topic can be chosen.
    currentPanel_ = kBlankPanel;
    FillTree();

    // 620 by 360 is the least size, each side on its own: a hint of 500 by 400 gives 620 by 400.
    setFixedSize(sizeHint().expandedTo(QSize(620, 360)));
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Centres on the free area of the screen. With an area 1920 wide starting at 0 and a
        // dialog 620 wide, x is (1920 - 620) / 2 = 650.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

// One pass over the control table, so rows stand on a panel in table order. The handlers keep a
// copy of the control's name, by which rules_ knows it, and not the loop's reference.
void Parameter::BuildPanels() {
    std::map<int, QFormLayout*> forms;
    auto formOf = [&](int panel) {
        // A reference into the map, so the form made on a panel's first control is found again for
        // its later ones.
        QFormLayout*& form = forms[panel];
        if (!form) form = new QFormLayout(panels_[panel]);
        return form;
    };
    for (const ControlSpec& spec : ControlSpecs()) {
        QFormLayout* form = formOf(spec.panel);
        const QString name = Q(spec.name);
        QWidget* widget = nullptr;
        switch (spec.kind) {
            case ControlKind::Check: {
                auto* box = new QCheckBox(Q(spec.caption), panels_[spec.panel]);
                // clicked comes from the user only, not from setChecked, so Sync does not set this
                // off.
                connect(box, &QCheckBox::clicked, this, Guard([this, name](bool checked) {
                    rules_.SetChecked(S(name), checked);
                    Sync();
                }));
                form->addRow(box);
                widget = box;
                break;
            }
            case ControlKind::Text: {
                auto* edit = new QLineEdit(panels_[spec.panel]);
                if (spec.maxLength > 0) edit->setMaxLength(spec.maxLength);
                if (spec.rightAligned) edit->setAlignment(Qt::AlignRight);
                // No Sync here: the box already shows what was typed, and the effect on other
                // controls appears with the next Sync.
                connect(edit, &QLineEdit::textEdited, this,
                        Guard([this, name](const QString& text) { rules_.Type(S(name), S(text)); }));
                if (IsChargeOrDate(name)) {
                    // The rules look at a charge or date when the box is left, not at each key, so
                    // a half-typed date is not judged. Sync then shows what they made of it.
                    connect(edit, &QLineEdit::editingFinished, this, Guard([this, name] {
                        rules_.Leave(S(name));
                        Sync();
                    }));
                }
                widget = edit;
                break;
            }
            case ControlKind::List:
            case ControlKind::Combo: {
                auto* combo = new QComboBox(panels_[spec.panel]);
                combo->setEditable(spec.kind == ControlKind::Combo);
                // Text typed into an editable box goes to rules_ but is not added to its list.
                combo->setInsertPolicy(QComboBox::NoInsert);
                for (const std::string& entry : spec.entries) combo->addItem(Q(entry));
                connect(combo, &QComboBox::activated, this, Guard([this, name](int index) {
                    rules_.Choose(S(name), index);
                    Sync();
                }));
                if (spec.kind == ControlKind::Combo) {
                    // Connected after the entries are in, because filling an editable box sets its
                    // text. Unlike activated, this signal also follows changes from code, so Sync
                    // must block it.
                    connect(combo, &QComboBox::editTextChanged, this,
                            Guard([this, name](const QString& text) { rules_.Type(S(name), S(text)); }));
                }
                widget = combo;
                break;
            }
        }
        // Needs a widget from the switch, so a new ControlKind must get a case that makes one. The
        // name set here is what eventFilter tests.
        widget->setObjectName(name);
        widget->installEventFilter(this);
        controls_[spec.name] = widget;
        if (spec.kind != ControlKind::Check) {
            // The file box of a series carries its "..." button and, below, the report folder.
            const SeriesInfo* series = nullptr;
            // The file box is recognised by name: the series whose FileControl equals this
            // control's name, or none for an ordinary box.
            for (const SeriesInfo& s : SeriesTable()) {
                if (s.FileControl() == spec.name) series = &s;
            }
            if (series) {
                auto* row = new QHBoxLayout;
                row->addWidget(widget, 1);
                auto* button = new QPushButton("...", panels_[spec.panel]);
                button->setObjectName(Q(series->FileButton()));
                button->setAutoDefault(false);
                button->setFixedWidth(30);
                // The handler keeps a pointer to the series and uses it on a later click, so the
                // entries of SeriesTable must stay in place while the dialog lives.
                connect(button, &QPushButton::clicked, this, Guard([this, series] { ChooseFile(*series); }));
                row->addWidget(button);
                form->addRow(Q(spec.caption), row);
                auto* folder = new QLabel(panels_[spec.panel]);
                folder->setObjectName(Q(series->folderLabel));
                folder->setStyleSheet("color: blue");
                form->addRow(QString(), folder);
            } else {
                form->addRow(Q(spec.caption), widget);
            }
        }
    }
    // The financial-year panel carries its heading.
    if (QFormLayout* form = forms[3]) form->insertRow(0, new QLabel("Financial Year", panels_[3]));
}

void Parameter::FillTree() {
    std::map<std::string, QTreeWidgetItem*> nodes;
    for (const SettingsNode& node : SettingsTree()) {
        QTreeWidgetItem* item = nullptr;
        if (node.parent.empty()) {
            item = new QTreeWidgetItem(tvwPar_);
        } else {
            // A parent must stand before its children in SettingsTree, or at() raises. Node texts
            // must be unique, since they are the keys here and for PanelOfNode.
            item = new QTreeWidgetItem(nodes.at(std::string(node.parent)));
        }
        item->setText(0, Q(node.text));
        item->setData(0, Qt::UserRole, Q(node.text));  // the key is the text
        nodes[std::string(node.text)] = item;
    }
    // The table must hold at least one node without a parent, as the first one is selected and
    // opened here.
    QTreeWidgetItem* root = tvwPar_->topLevelItem(0);
    tvwPar_->setCurrentItem(root);  // selecting from code shows no panel
    root->setExpanded(true);
}

void Parameter::NodeClicked(QTreeWidgetItem* item) {
    if (!item) return;
    // A topic without a panel of its own leaves the current panel showing.
    if (std::optional<int> panel = PanelOfNode(S(item->data(0, Qt::UserRole).toString()))) ShowPanel(*panel);
}

void Parameter::ShowPanel(int panel) {
    if (panel < 0 || panel >= kPanelCount) return;
    // Hide first, then show: when the same panel is chosen again it ends up visible, while the
    // other order would leave it hidden.
    panels_[currentPanel_]->setVisible(false);
    panels_[panel]->setVisible(true);
    currentPanel_ = panel;
}

void Parameter::ChooseFile(const SeriesInfo& series) {
    FileRequest request;
    request.title = std::string(series.dialogTitle);
    request.filter = "Report (*.rpt)";
    request.startPath = g_.gReportPath;
    std::optional<std::string> chosen = CurrentPrompt().OpenFile(request);
    if (!chosen || chosen->empty()) return;  // cancelled: the box keeps its text
    // The rules get the report folder along with the chosen path and decide the text of the box,
    // which Sync then shows.
    rules_.ChooseStationeryFile(series.code, g_.gReportPath, *chosen);
    Sync();
}

void Parameter::Ok() {
    if (rules_.Save(g_) == ParameterRules::SaveResult::Saved) {
        Sync();
        accept();
    } else {
        Sync();  // the trimmed name shows
    }
}

void Parameter::Sync() {
    for (const ControlSpec& spec : ControlSpecs()) {
        QWidget* widget = controls_.at(spec.name);
        const ControlState& st = rules_.State(spec.name);
        // Keeps the changes below from coming back as user input; an editable combo would
        // otherwise call Type for each text set here.
        QSignalBlocker block(widget);
        widget->setEnabled(st.enabled);
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            box->setChecked(st.checked);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // Set only when different, because setText moves the cursor to the end of the box.
            if (edit->text() != Q(st.text)) edit->setText(Q(st.text));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // Choosing an entry replaces the text of an editable box, so the text held by rules_
            // is put back after it, not before.
            combo->setCurrentIndex(st.entry);
            if (combo->isEditable() && combo->currentText() != Q(st.text)) combo->setEditText(Q(st.text));
        }
    }
}

bool Parameter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        emit helpText(QString());  // no control of this screen carries a help text
        // A charge or date box is entered with its whole text selected, however
        // the focus came (Qt selects it for the Tab key only).
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && IsChargeOrDate(edit->objectName())) {
            // Runs once the current event is done, so a mouse click that brought the focus does
            // not undo the selection. Tied to the box, it is dropped if the box is gone by then.
            QTimer::singleShot(0, edit, Guard([edit] { edit->selectAll(); }));
        }
    } else if (event->type() == QEvent::KeyPress && IsChargeOrDate(watched->objectName())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key stops here and does not reach the box, so Enter does not end the entry: Leave
        // runs when the focus moves away.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Both accept and reject end here, so the status text is reset however the dialog is closed.
void Parameter::done(int result) {
    emit helpText("Ready");
    QDialog::done(result);
}

}  // namespace veltrano
