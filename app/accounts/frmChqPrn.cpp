/*
 * Designs cheque layouts and prints cheques with them, in one window with two frames. type_, fixed
 * at construction, decides the use: 1 edits layouts, 2 prints cheques handed over by
 * TakeVoucherCheques, 3 prints rows typed into the grid. Layout data passes between the boxes and
 * layouts_ through ReadBoxes and ShowBoxes, which stand around the rule calls. Cheque data passes
 * from print_ to the grid in FillGrid and back in ReadRows, and Print brings both halves together
 * by printing print_.rows in the layout chosen in layouts_.
 */
#include "app/accounts/frmChqPrn.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <utility>

#include "app/accounts/BankAccounts.h"
#include "app/accounts/CashBankPrinting.h"
#include "app/accounts/QtChequePrinter.h"
#include "app/accounts/VoucherDialogs.h"
#include "app/core/ZRGBL.h"
#include "app/shell/CodeNameLookup.h"
#include "app/shell/frmExtLookup.h"
#include "app/core/CompanyDbAccess.h"
#include "app/shell/MainWindow.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "controls/basQuorlex.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A printer that owns its QPrinter.
class DefaultChequePrinter : public ChequePrinter {
public:
    DefaultChequePrinter() : printer_(QPrinter::HighResolution), qt_(printer_) {}
    bool Setup(const std::string& f, double s, int p) override { return qt_.Setup(f, s, p); }
    double TextWidthCm(const std::string& t) override { return qt_.TextWidthCm(t); }
    bool BeginCheque() override { return qt_.BeginCheque(); }
    void Print(const PlacedChequeText& t) override { qt_.Print(t); }
    bool EndCheque() override { return qt_.EndCheque(); }

private:
    // Must stay declared before qt_. Members are built in this order and destroyed in reverse, so
    // the QPrinter is there for as long as qt_ works on it.
    QPrinter printer_;
    QtChequePrinter qt_;
};

// Indexed like positions_, so the names must keep the order of the position constants kPartyLeft,
// kPartyTop and so on that Build uses.
const char* const kPositionNames[kChequePositions] = {"txtPartyLeft", "txtPartyTop", "txtChqDtLeft",
                                                      "txtChqDtTop",  "txtAmtLeft",  "txtAmtTop",
                                                      "txtWordAmtLeft", "txtWordAmtTop"};

// A blank cheque leaf drawn behind the position boxes, so each pair of boxes
// sits where its item is printed: the payee line, the date, the rupees line
// and the amount box.
class ChequeLeaf : public QWidget {
public:
    // All measures are pixels inside the leaf, which has a fixed size. The drawing is only a
    // background: it does not move with the positions typed into the boxes.
    static constexpr int kWidth = 600, kHeight = 250;
    static constexpr int kPayeeLine = 84, kWordsLine = 134, kSecondWordsLine = 164;
    // The width of 144 is eight squares of 18, the step paintEvent draws them with. The squares
    // end at x 580, as the amount box does, 20 short of the leaf's edge.
    static constexpr QRect kDateBoxes{436, 12, 144, 22};
    static constexpr QRect kAmountBox{440, 104, 140, 30};

    explicit ChequeLeaf(QWidget* parent) : QWidget(parent) {
        setObjectName("PictCheque");
        setFixedSize(kWidth, kHeight);
    }

    // The LeftPos and TopPos boxes of one item, side by side from `at`.
    void PlacePair(QLineEdit* left, QLineEdit* top, QPoint at) {
        // Each caption takes 44 pixels and its box 50, which makes the step of 94. From x 180 the
        // first box starts at 224, the second caption at 274 and the second box at 318.
        int x = at.x();
        for (auto [caption, box] : {std::pair{"LeftPos", left}, std::pair{"TopPos", top}}) {
            auto* label = new QLabel(caption, this);
            label->setGeometry(x, at.y(), 44, 20);
            box->setParent(this);
            box->setGeometry(x + 44, at.y(), 50, 20);
            x += 94;
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 70, 120), 1.5));
        p.setBrush(QColor(232, 242, 250));
        p.drawRoundedRect(QRectF(2, 2, kWidth - 4, kHeight - 4), 8, 8);
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(40, 70, 120));
        // The date in eight squares.
        for (int i = 0; i < 8; ++i) p.drawRect(kDateBoxes.x() + i * 18, kDateBoxes.y(), 18, kDateBoxes.height());
        // QRect::bottom is y + height - 1, here 12 + 22 - 1 = 33, so the base line of the text
        // lies at 28, inside the height of the squares.
        p.drawText(QPoint(kDateBoxes.x() - 34, kDateBoxes.bottom() - 5), "Date");
        p.drawText(QPoint(16, kPayeeLine - 4), "Pay");
        p.drawLine(50, kPayeeLine, kWidth - 20, kPayeeLine);
        p.drawText(QPoint(kWidth - 88, kPayeeLine + 14), "or Bearer");
        p.drawText(QPoint(16, kWordsLine - 4), "Rupees");
        p.drawLine(70, kWordsLine, 420, kWordsLine);
        p.drawLine(16, kSecondWordsLine, 380, kSecondWordsLine);
        p.drawRect(kAmountBox);
        p.drawText(QPoint(kAmountBox.x() + 6, kAmountBox.bottom() - 9), "Rs.");
        p.drawText(QPoint(16, kHeight - 40), "A/c No.");
        p.drawRect(70, kHeight - 56, 170, 22);
        p.drawLine(kWidth - 180, kHeight - 34, kWidth - 20, kHeight - 34);
        p.drawText(QPoint(kWidth - 160, kHeight - 18), "Authorised Signatory");
    }
};

}  // namespace

// A cheque type outside 1 to 3 is taken as 1, so 0 or 7 opens the design use.
frmChqPrn::frmChqPrn(ZRGBL& g, int chequeType, QWidget* parent)
    : ScreenFrame(kChequeTag, parent), g_(g), type_(chequeType >= 1 && chequeType <= 3 ? chequeType : 1),
      layouts_(g) {
    setObjectName("frmChqPrn");
    makePrinter = [] { return std::make_unique<DefaultChequePrinter>(); };
    if (type_ == 2) SetCaptionSuffix(FormMode::Inquiry, " - Bank Voucher ");
    if (type_ == 3) SetCaptionSuffix(FormMode::Inquiry, " - Free Format");
    // The order matters: entering a mode writes to boxes and buttons that Build creates, and the
    // rights check looks at the current mode and its button.
    Build();
    SwitchMode(FormMode::Inquiry);
    RecheckRights();
}

// Runs at construction, and again when OpenChequeScreen brings an open screen to the front. With
// security off it changes nothing.
void frmChqPrn::RecheckRights() {
    if (g_.gSecurityActive) RunGuarded([&] { ApplyRights(); });
}

void frmChqPrn::ApplyRights() {
    // The right is withdrawn first and comes back only through the callback below, so Print stays
    // refused if the rights cannot be read.
    printAllowed_ = false;
    voucher::ApplyModeRights(
        g_, *this,
        {{ScreenControl::Kind::CommandButton, "P",
          [this](bool on) {
              // The flag and the button are set together, because Print tests the flag itself and
              // does not rely on the button being disabled.
              printAllowed_ = on;
              cmdPrint_->setEnabled(on);
          }}},
        ChequeLayoutRules::kProgramId);
    // A mode whose letter the user no longer holds is left for Inquiry.
    if (Mode() != FormMode::Inquiry && ModeButton(Mode()) && !ModeButton(Mode())->isEnabled())
        SwitchMode(FormMode::Inquiry);
}

// The view is a child of the print frame and would be deleted by the widget base class, after the
// member grid_ had already gone.
frmChqPrn::~frmChqPrn() {
    // The view observes the model: it goes first.
    delete ssChqPrn_;
}

// Makes the widgets of both frames for every use. The end of the method shows one frame, locks or
// hides grid columns to suit type_ and connects the buttons.
void frmChqPrn::Build() {
    txtaccount_ = new QLineEdit(this);
    txtaccount_->setObjectName("txtaccount");
    txtaccount_->setMaxLength(7);
    auto* lookup = new QPushButton("...", this);
    lookup->setObjectName("cmdlkupcode");
    txtaccountname_ = new QLineEdit(this);
    txtaccountname_->setObjectName("txtaccountname");
    txtaccountname_->setReadOnly(true);
    cmbDescription_ = new QComboBox(this);
    cmbDescription_->setObjectName("cmbDescription");
    txtDescription_ = new QLineEdit(this);
    txtDescription_->setObjectName("txtDescription");
    txtDescription_->setMaxLength(10);
    txtDescription_->setVisible(false);
    auto* settings = new QPushButton("&Settings", this);
    settings->setObjectName("cmdSettings");
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    SetCancelButton(close);

    // Design frame.
    fraChequeDesign_ = new QWidget(this);
    fraChequeDesign_->setObjectName("fraChequeDesign");
    auto* dl = new QGridLayout(fraChequeDesign_);
    auto* leaf = new ChequeLeaf(fraChequeDesign_);
    for (int i = 0; i < kChequePositions; ++i) {
        auto* box = new QLineEdit(leaf);
        box->setObjectName(kPositionNames[i]);
        positions_[static_cast<std::size_t>(i)] = box;
        // When a box is left, its text is replaced by what PositionText makes of it, so a later
        // ReadBoxes picks up that form.
        connect(box, &QLineEdit::editingFinished, this, Guard([box] {
                    box->setText(Q(ChequeLayoutRules::PositionText(box->text().toStdString())));
                }));
    }
    auto pair = [&](int left, int top, QPoint at) {
        leaf->PlacePair(positions_[static_cast<std::size_t>(left)], positions_[static_cast<std::size_t>(top)], at);
    };
    // The offsets place each pair next to the item it belongs to. For the payee, 84 - 24 gives y
    // 60, so boxes 20 high end at 80, just above the line. The date pair goes below its squares,
    // at 33 + 6 = 39.
    pair(kPartyLeft, kPartyTop, {180, ChequeLeaf::kPayeeLine - 24});
    pair(kChqDtLeft, kChqDtTop, {392, ChequeLeaf::kDateBoxes.bottom() + 6});
    pair(kWordAmtLeft, kWordAmtTop, {120, ChequeLeaf::kWordsLine - 24});
    pair(kAmtLeft, kAmtTop, {392, ChequeLeaf::kAmountBox.bottom() + 6});
    dl->addWidget(leaf, 0, 0, 4, 5, Qt::AlignLeft | Qt::AlignTop);
    cmbFontName_ = new QComboBox(fraChequeDesign_);
    cmbFontName_->setObjectName("cmbFontName");
    cmbFontName_->addItems({"Arial", "Times New Roman"});
    cmbFontSize_ = new QComboBox(fraChequeDesign_);
    cmbFontSize_->setObjectName("cmbFontSize");
    cmbFontSize_->addItems({"8", "10", "12"});
    cmbPaperLayout_ = new QComboBox(fraChequeDesign_);
    cmbPaperLayout_->setObjectName("cmbPaperLayout");
    // The value of the layout is carried as item data, 1 or 2, and not as the index. ReadBoxes
    // reads that data, and ShowBoxes turns the value back into index 0 or 1.
    cmbPaperLayout_->addItem("Portrait", 1);
    cmbPaperLayout_->addItem("Landscape", 2);
    chkDefault_ = new QCheckBox("Set as Deafult", fraChequeDesign_);
    chkDefault_->setObjectName("chkDefault");
    dl->addWidget(new QLabel("Font", fraChequeDesign_), 4, 0);
    dl->addWidget(cmbFontName_, 4, 1, 1, 2);
    dl->addWidget(cmbFontSize_, 4, 3);
    dl->addWidget(new QLabel("Parper Layout", fraChequeDesign_), 5, 0);
    dl->addWidget(cmbPaperLayout_, 5, 1, 1, 2);
    dl->addWidget(chkDefault_, 5, 3);
    auto* modes = new QHBoxLayout;
    for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete, FormMode::Inquiry})
        modes->addWidget(CreateModeButton(m));
    cmdOK_ = new QPushButton("O&K", fraChequeDesign_);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setEnabled(false);
    modes->addWidget(cmdOK_);
    dl->addLayout(modes, 6, 0, 1, 5);

    // Print frame.
    fraChequePrint_ = new QWidget(this);
    fraChequePrint_->setObjectName("fraChequePrint");
    const char* headings[] = {"ChequeNo", "ChequeDate", "PartyName", "Amount", " ", "Narration"};
    for (int c = 1; c <= 6; ++c) grid_.SetHeading(c, headings[c - 1]);
    grid_.SetCellKind(kChqNo, kGridAll, GridCellKind::Text(60));
    grid_.SetCellKind(kChqDate, kGridAll, GridCellKind::Date("01/01/1990", "31/12/2100"));
    grid_.SetCellKind(kChqParty, kGridAll, GridCellKind::Text(70));
    grid_.SetCellKind(kChqAmount, kGridAll, GridCellKind::Number(2, 0, 99999999.99));
    grid_.SetCellKind(kChqUseNarration, kGridAll, GridCellKind::CheckBox());
    grid_.SetCellKind(kChqNarration, kGridAll, GridCellKind::Text(60));
    const double widths[] = {11.75, 8.5, 28.12, 10.12, 3.25, 21.62};
    for (int c = 1; c <= 6; ++c) grid_.SetColumnWidth(c, widths[c - 1]);
    grid_.Events().change = [this](int col, int row) { RunGuarded([&] { GridChanged(col, row); }); };
    // LookupPayee reads the result as soon as this returns, so a replacement must not return
    // before the choice is made. The default does this by running the dialog modally.
    showExtLookup = [](frmExtLookup& lookup) { lookup.exec(); };
    grid_.Events().keyDown = [this](int& keyCode, int shift) {
        // Insert opens the payee lookup only in the party column and only without a shift key;
        // elsewhere the key is left to the grid.
        if (keyCode == kGridKeyInsert && shift == 0 && grid_.ActiveCol() == kChqParty)
            RunGuarded([&] { LookupPayee(); });
    };
    ssChqPrn_ = new GridView(grid_, fraChequePrint_);
    ssChqPrn_->setObjectName("ssChqPrn");
    auto* addRow = new QPushButton("+", fraChequePrint_);
    addRow->setObjectName("cmdAddRowItem");
    auto* deleteRow = new QPushButton("-", fraChequePrint_);
    deleteRow->setObjectName("cmdDeleteRowItem");
    cmdSelAllNarration_ = new QPushButton("Select All", fraChequePrint_);
    cmdSelAllNarration_->setObjectName("cmdSelAllNarration");
    auto* print = new QPushButton("&Print", fraChequePrint_);
    print->setObjectName("cmdPrint");
    cmdPrint_ = print;
    auto* pl = new QVBoxLayout(fraChequePrint_);
    pl->addWidget(ssChqPrn_, 1);
    auto* prow = new QHBoxLayout;
    for (QPushButton* b : {addRow, deleteRow, cmdSelAllNarration_}) prow->addWidget(b);
    prow->addStretch();
    prow->addWidget(print);
    pl->addLayout(prow);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("&Bank", this), 0, 0);
    top->addWidget(txtaccount_, 0, 1);
    top->addWidget(lookup, 0, 2);
    top->addWidget(txtaccountname_, 0, 3);
    top->addWidget(new QLabel("Cheque Format", this), 1, 0);
    top->addWidget(cmbDescription_, 1, 1, 1, 3);
    // Lies in the same layout cell as the format list. EnterMode shows just one of the two: this
    // box for New, where a name is typed, and the list otherwise.
    top->addWidget(txtDescription_, 1, 1, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(settings);
    bottom->addWidget(close);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(fraChequeDesign_, 1);
    all->addWidget(fraChequePrint_, 1);
    all->addLayout(bottom);
    ResizeToDesigned(*this, {TwipsToPixels(10335), TwipsToPixels(5925)});

    // The use decides which frame is in front and what the grid allows.
    const bool design = type_ == 1;
    fraChequeDesign_->setVisible(design);
    fraChequeDesign_->setEnabled(design);
    fraChequePrint_->setVisible(!design);
    fraChequePrint_->setEnabled(!design);
    settings->setEnabled(!design);
    // Cheques that come from a voucher are not to be edited here: in use 2 the columns from number
    // to amount are locked, which leaves the narration tick and text. In the other uses those two
    // columns are hidden instead.
    for (int c = kChqNo; c <= kChqAmount; ++c) grid_.SetLocked(c, kGridAll, type_ == 2);
    grid_.SetColumnHidden(kChqUseNarration, type_ != 2);
    grid_.SetColumnHidden(kChqNarration, type_ != 2);
    if (type_ == 2) {
        grid_.SetColumnWidth(kChqUseNarration, 3);
        grid_.SetColumnWidth(kChqNarration, 25);
    }
    cmdSelAllNarration_->setVisible(type_ == 2);
    grid_.SetText(kChqUseNarration, 1, "0", GridModel::Notify::No);

    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Ok(); }));
    connect(print, &QPushButton::clicked, this, Guard([this] { Print(); }));
    connect(close, &QPushButton::clicked, this, Guard([this] { this->close(); }));
    connect(lookup, &QPushButton::clicked, this, Guard([this] { AccountLookup(); }));
    txtaccount_->installEventFilter(this);
    cmdlkupcode_ = lookup;
    connect(txtaccount_, &QLineEdit::editingFinished, this, Guard([this] { AccountLeft(); }));
    // activated is sent only for a choice made by the user. ShowBoxes clears and refills this
    // list, and with a signal for every index change that would call Choose again. The boxes are
    // read first, so layouts_ has the current account when it looks for the format.
    connect(cmbDescription_, &QComboBox::activated, this, Guard([this](int index) {
                ReadBoxes();
                if (layouts_.Choose(index)) ShowBoxes();
            }));
    connect(settings, &QPushButton::clicked, this, Guard([this] {
                // The two frames start with opposite visibility, so flipping both keeps one in
                // view. The design frame stays disabled in the print uses, so there the button
                // lets a layout be looked at but not edited.
                fraChequeDesign_->setVisible(!fraChequeDesign_->isVisible());
                fraChequePrint_->setVisible(!fraChequePrint_->isVisible());
            }));
    connect(cmdSelAllNarration_, &QPushButton::clicked, this, Guard([this] { SelectAll(); }));
    connect(addRow, &QPushButton::clicked, this, Guard([this] {
                // The new row goes in at the active row, or at row 1 if no row is active. The
                // count is raised before the insert, so the last row has somewhere to move: with 3
                // rows and row 2 active, there are 4 and the old rows 2 and 3 become 3 and 4.
                const int at = std::max(1, grid_.ActiveRow());
                grid_.SetMaxRows(grid_.MaxRows() + 1);
                grid_.InsertRows(at, 1);
                ssChqPrn_->setFocus();
                grid_.SetActiveCell(kChqNo, at);
            }));
    connect(deleteRow, &QPushButton::clicked, this, Guard([this] {
                const int at = grid_.ActiveRow();
                // The last row is the entry row and is not deleted. A delete thus needs at least
                // two rows and leaves at least one, which the clamp below needs for its range to
                // be valid.
                if (at >= 1 && at < grid_.MaxRows()) {
                    grid_.DeleteRows(at, 1);
                    grid_.SetMaxRows(grid_.MaxRows() - 1);
                }
                ssChqPrn_->setFocus();
                grid_.SetActiveCell(kChqNo, std::clamp(at, 1, grid_.MaxRows()));
            }));
}

// The rules change mode first and ShowBoxes comes last, so the boxes show what the new mode has
// set up. New and Modify open the layout boxes; Delete keeps them closed but allows OK; Inquiry
// allows neither. The account box stays open in all modes.
void frmChqPrn::EnterMode(FormMode mode) {
    WaitCursor wait;
    layouts_.EnterMode(mode);
    const bool edit = mode == FormMode::New || mode == FormMode::Modify;
    cmdOK_->setEnabled(mode != FormMode::Inquiry);
    EnableFormat(edit);
    txtDescription_->setVisible(mode == FormMode::New);
    cmbDescription_->setVisible(mode != FormMode::New);
    cmbDescription_->setEnabled(mode != FormMode::New);
    ShowBoxes();
}

void frmChqPrn::EnableFormat(bool on) {
    for (QLineEdit* box : positions_) box->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbFontName_, cmbFontSize_, cmbPaperLayout_, chkDefault_,
                                                      txtDescription_})
        w->setEnabled(on);
}

// The account name and the list of formats are left out, because they only travel from layouts_ to
// the screen.
void frmChqPrn::ReadBoxes() {
    layouts_.account = txtaccount_->text().toStdString();
    layouts_.description = txtDescription_->text().toStdString();
    for (int i = 0; i < kChequePositions; ++i)
        layouts_.positions[static_cast<std::size_t>(i)] = positions_[static_cast<std::size_t>(i)]->text().toStdString();
    layouts_.fontName = cmbFontName_->currentText().toStdString();
    layouts_.fontSize = cmbFontSize_->currentText().toStdString();
    layouts_.paperLayout = cmbPaperLayout_->currentData().toInt();
    layouts_.isDefault = chkDefault_->isChecked();
}

void frmChqPrn::ShowBoxes() {
    txtaccount_->setText(Q(layouts_.account));
    txtaccountname_->setText(Q(layouts_.accountName));
    txtDescription_->setText(Q(layouts_.description));
    for (int i = 0; i < kChequePositions; ++i)
        positions_[static_cast<std::size_t>(i)]->setText(Q(layouts_.positions[static_cast<std::size_t>(i)]));
    // A font or size that is not in its list leaves the earlier selection standing, and the next
    // ReadBoxes would then take that one.
    const int font = cmbFontName_->findText(Q(layouts_.fontName));
    if (font >= 0) cmbFontName_->setCurrentIndex(font);
    const int size = cmbFontSize_->findText(Q(layouts_.fontSize));
    if (size >= 0) cmbFontSize_->setCurrentIndex(size);
    // Any value other than 2 is shown as Portrait.
    cmbPaperLayout_->setCurrentIndex(layouts_.paperLayout == 2 ? 1 : 0);
    chkDefault_->setChecked(layouts_.isDefault);
    // The list is rebuilt each time, as a save, a delete or another account can change the
    // formats. The index is set after filling, because adding to an empty list selects its first
    // entry.
    cmbDescription_->clear();
    for (const ChequeFormatEntry& e : layouts_.Formats()) cmbDescription_->addItem(Q(e.ListText()));
    cmbDescription_->setCurrentIndex(layouts_.Chosen());
}

bool frmChqPrn::eventFilter(QObject* watched, QEvent* event) {
    // Insert in the account box presses its "..." except while a new layout
    // is typed, where the box takes the account by hand or by the button.
    if (watched == txtaccount_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert && Mode() != FormMode::New) {
        cmdlkupcode_->click();
        return true;
    }
    return ScreenFrame::eventFilter(watched, event);
}

// Leaving the account box may bring in other layouts, so everything is shown again and not just
// the account name.
void frmChqPrn::AccountLeft() {
    ReadBoxes();
    layouts_.AccountLeft();
    ShowBoxes();
}

void frmChqPrn::AccountLookup() {
    std::string code, name;
    if (!voucher::PickCode(g_, BankAccountLookup(), this, code, name)) return;
    // Reading comes before the assignment; the other way round, the old text in the box would
    // replace the picked code. From there on a pick is handled like leaving the box.
    ReadBoxes();
    layouts_.account = code;
    layouts_.AccountLeft();
    ShowBoxes();
}

// Runs the rule for the current mode; Inquiry has nothing to save and returns. The boxes are shown
// again whether or not the rule succeeded, so they match what layouts_ holds.
void frmChqPrn::Ok() {
    WaitCursor wait;
    ReadBoxes();
    bool saved = false;
    switch (Mode()) {
        case FormMode::New: saved = layouts_.Add(); break;
        case FormMode::Modify: saved = layouts_.Modify(); break;
        case FormMode::Delete: saved = layouts_.Delete(); break;
        default: return;
    }
    ShowBoxes();
    // The layout is stored: closing loses nothing, and the next one starts
    // as the screen opens.
    if (saved) MarkSaved();
}

// Leaves one blank row after the cheques as the entry row: 3 cheques give 4 rows, and none gives
// 1. filling_ is set so that these writes are not taken for typing by GridChanged.
void frmChqPrn::FillGrid() {
    filling_ = true;
    const auto n = GridModel::Notify::No;
    grid_.SetMaxRows(0);
    grid_.SetMaxRows(static_cast<int>(print_.rows.size()) + 1);
    for (std::size_t i = 0; i < print_.rows.size(); ++i) {
        const ChequeRow& r = print_.rows[i];
        const int row = static_cast<int>(i) + 1;
        grid_.SetText(kChqNo, row, r.number, n);
        grid_.SetText(kChqDate, row, r.date, n);
        grid_.SetText(kChqParty, row, r.party, n);
        grid_.SetText(kChqAmount, row, r.amount, n);
        grid_.SetText(kChqUseNarration, row, r.narrationAsPayee ? "1" : "0", n);
        grid_.SetText(kChqNarration, row, r.narration, n);
    }
    filling_ = false;
}

void frmChqPrn::ReadRows() {
    print_.account = txtaccount_->text().toStdString();
    print_.rows.clear();
    // The last row is the entry row and is not read: of 4 rows, 1 to 3 become cheques. Rows left
    // blank higher up are read as they are, and Validate gets to see them.
    for (int r = 1; r < grid_.MaxRows(); ++r) {
        // Hidden narration columns print the party, whatever they hold.
        const bool narration = type_ == 2 && TrimBlanks(grid_.Text(kChqUseNarration, r)) == "1";
        // The amount is turned into a number and written out again with two decimals, so 1500 and
        // 1500.0 both arrive as "1500.00".
        print_.rows.push_back({grid_.Text(kChqNo, r), grid_.Text(kChqDate, r), grid_.Text(kChqParty, r),
                               FormatNumber(Val(grid_.Text(kChqAmount, r)), "0.00"), narration,
                               grid_.Text(kChqNarration, r)});
    }
}

// Keeps an entry row at the end: a cheque number typed in row 4 of 4 makes a fifth. Only the
// number column does this. Since ReadRows skips the last row, a line there counts as a cheque only
// once its number has been entered.
void frmChqPrn::GridChanged(int col, int row) {
    if (filling_) return;
    // Typing into the entry row makes a new entry row below it.
    if (col == kChqNo && row == grid_.MaxRows()) grid_.SetMaxRows(row + 1);
}

// The lookup hands over its result through g_, so that is cleared beforehand; a first part that is
// still empty afterwards means nothing was chosen. The result is copied and cleared again, so that
// it is not left lying for another lookup. The row is noted before the dialog opens.
void frmChqPrn::LookupPayee() {
    const int row = grid_.ActiveRow();
    g_.gExtLookupResult = {};
    g_.gExtLookupFindIndex = 1;  // the search starts in the title
    {
        frmExtLookup lookup(g_, ChequePrintRules::PayeeLookup(), CompanyDbOf(g_), this);
        showExtLookup(lookup);
    }
    const auto chosen = g_.gExtLookupResult;
    g_.gExtLookupResult = {};
    if (chosen[0].empty()) return;
    grid_.SetText(kChqParty, row, chosen[1]);
    grid_.SetActiveCell(kChqParty, row);
    ssChqPrn_->setFocus();
}

void frmChqPrn::SelectAll() {
    if (grid_.MaxRows() <= 1) return;
    // The caption is the only record of the state, so the text compared here must match the one
    // given in Build. Ticks set by hand do not change it. With no rows but the entry row the
    // method returns early and the caption stays.
    const bool select = cmdSelAllNarration_->text() == "Select All";
    for (int r = 1; r < grid_.MaxRows(); ++r) grid_.SetText(kChqUseNarration, r, select ? "1" : "0");
    QFont f = cmdSelAllNarration_->font();
    f.setBold(select);
    cmdSelAllNarration_->setFont(f);
    cmdSelAllNarration_->setText(select ? "DeSelect All" : "Select All");
}

// Entry point for use 2: the caller hands over the account and its cheques. The account is passed
// on to layouts_ so that the formats of the same bank are offered, and ShowBoxes puts it into the
// account box, where ReadRows picks it up for printing.
void frmChqPrn::TakeVoucherCheques(const std::string& bankAccount, const std::vector<ChequeLine>& cheques) {
    print_.TakeVoucherCheques(bankAccount, cheques);
    FillGrid();
    layouts_.account = print_.account;
    layouts_.AccountLeft();
    ShowBoxes();
}

void frmChqPrn::Print() {
    if (!printAllowed_) return;
    ReadRows();
    const ChequeCheck check = print_.Validate();
    if (!check.ok) {
        // Column 0 means that the account is at fault and not a cell. Otherwise the column and row
        // are grid positions counted from 1, and the cursor goes there for the user to correct it.
        if (check.col == 0) {
            txtaccount_->setFocus();
        } else {
            ssChqPrn_->setFocus();
            grid_.SetActiveCell(check.col, check.row);
        }
        return;
    }
    // With valid input but no rows, the method ends before a printer is made.
    if (print_.rows.empty()) return;
    WaitCursor wait;
    std::unique_ptr<ChequePrinter> printer = makePrinter();
    // The layout comes from layouts_ and not from the design frame's boxes, which are not read
    // here. The printer is made for this run alone and released when the method ends.
    print_.PrintAll(layouts_.ChosenLayout(), *printer);
}

// Returns the open screen if it already has the wanted use, and otherwise closes it and opens a
// new one. If the user refuses the close, the result is null, so callers must test it.
// subWindowList gives a copy, so closing a window does not disturb the loop.
frmChqPrn* OpenChequeScreen(zrmdi& window, int chequeType) {
    WaitCursor wait;
    QMdiArea* area = window.MdiArea();
    for (QMdiSubWindow* sub : area->subWindowList()) {
        auto* screen = qobject_cast<frmChqPrn*>(sub->widget());
        if (!screen) continue;
        if (screen->ChequeType() == chequeType) {
            // showNormal also brings back a minimised window before it is made the active one.
            sub->showNormal();
            area->setActiveSubWindow(sub);
            // Brought forward, it is held to the letters the user holds now,
            // not to those it read when it opened.
            screen->RecheckRights();
            return screen;
        }
        // Another use: it closes first, asking as any close does.
        if (!sub->close()) return nullptr;
    }
    auto* screen = new frmChqPrn(window.Context(), chequeType);
    QMdiSubWindow* sub = window.OpenScreen(screen);
    if (sub) sub->move(0, 0);
    return screen;
}

}  // namespace veltrano
