// The vouchers of a whole-program journey, typed into the screens the menus
// open as a clerk types them: a cash or bank receipt or payment whose party
// lines are settled bill by bill in the Bill Adjustment dialog, a journal,
// and a credit or debit note with its tax head. Each step takes what it is
// to type as plain figures, so that the caller's own model of the books
// knows them, and hands back what the screen said: the number it showed,
// the save's message and the windows that opened on the way. Each ends with
// Cancel, the screen's question to drop what is on it answered Yes; a
// stored note can be shown in Modify and saved again unchanged, a stored
// receipt or payment taken out in Delete with its reason, and the bills
// Bill Adjustment offers a party's line read without saving anything. The
// main window's Save & Print is to be off: with it on, a save prints in
// place of its message.
//
// A mixin over the journey fixture: class X : public VoucherSteps<Base>,
// Base being JourneyTest or another mixin over it.
// Read next: JourneyFixture.h, app/accounts/zrcashbank.h, app/shell/zrcblookup.h,
// app/accounts/CrDrNote.h.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/accounts/JournalRules.h"
#include "app/accounts/NoteRules.h"
#include "app/accounts/VoucherGrid.h"
#include "app/shell/BillAdjustment.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "platform/grid/GridView.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {

// A bill a voucher line settles, by its number as Bill Adjustment lists it,
// and the part of it the line takes (the whole pending amount or less).
struct BillShare {
    std::string billNo;
    double amount = 0;
};

// One line of a cash or bank voucher or of a journal. A cash or bank line
// with bills is of kind "S" (a sales bill), "P" (a purchase bill), "C" or
// "D" (a note): its bills are ticked in Bill Adjustment, one row each, and
// a bill taken in part gets its amount typed over the pending amount the
// dialog wrote.
// Without bills the line is its account and amount; `side` is typed where
// it is given ("Dr" or "Cr"; a journal's lines need it, a cash or bank line
// takes the screen's own side when none is given).
struct VoucherLine {
    std::string account;
    double amount = 0;
    std::string side = {};
    std::string kind = {};
    std::vector<BillShare> bills = {};
    // The line's amount: its bills' together when it has any.
    double Total() const {
        if (bills.empty()) return amount;
        double sum = 0;
        for (const BillShare& b : bills) sum += b.amount;
        return sum;
    }
};

// A receipt or payment: its date, the cash or bank account of its header,
// its lines; the cheque typed into Bill Adjustment for the bills of a bank
// voucher (empty: none typed).
struct CashBankEntry {
    QDate date;
    std::string account;
    std::vector<VoucherLine> lines;
    std::string narration = {};
    std::string chequeNo = {};
    double Total() const {
        double sum = 0;
        for (const VoucherLine& l : lines) sum += l.Total();
        return sum;
    }
    // What the cash or bank account receives (`receipt`) or pays: the lines
    // on the voucher's own side less those typed on the other (a receipt's
    // line of tax deducted at source, debited).
    double Net(bool receipt) const {
        double sum = 0;
        for (const VoucherLine& l : lines) {
            const bool other = l.side == (receipt ? "Dr" : "Cr");
            sum += other ? -l.Total() : l.Total();
        }
        return sum;
    }
};

struct JournalEntry {
    QDate date;
    std::vector<VoucherLine> lines;
    std::string narration;
};

// A credit or debit note: its party (a debtor or creditor account), the
// account it is set against, the tax head picked by its name in the head
// lookup (empty: none) and its rows, whose amounts include the tax. A row
// that names a bill is of the party's bill kind ("S" for a customer's
// credit note, "P" for a supplier's debit note) and settles that bill,
// ticked in Bill Adjustment, by its amount.
struct NoteEntry {
    struct Row {
        std::string particulars;
        double amount = 0;
        std::string bill;
    };
    QDate date;
    std::string party;
    std::string against;
    std::string taxHead;
    std::vector<Row> rows;
    std::string refNo = {};
    double Total() const {
        double sum = 0;
        for (const Row& r : rows) sum += r.amount;
        return sum;
    }
};

// What a voucher screen said while it was typed and saved.
struct SavedVoucher {
    // The number the screen showed before OK.
    std::string number;
    // The last message of the save ("The Voucher No. Is : ..." when it went).
    std::string message;
    // Every message box OK showed, in order (what goes before the number).
    std::vector<std::string> shown;
    // The modal windows that opened, in order.
    std::vector<std::string> windows;
    // Bill Adjustment boxes that opened after OK: none should.
    int billBoxesAfterSave = 0;
    // Bill Adjustment boxes that opened while a line asked for none.
    int billBoxesUnasked = 0;
    // The totals the screen showed before OK: its total and, for a note,
    // the sales tax it split off.
    std::string shownTotal;
    std::string shownTax;
};

template <class Base>
class VoucherSteps : public Base {
protected:
    using Base::AmountText;

    // A receipt ("mnuTCBReceipt") or payment ("mnuTCBPayment") through the
    // cash and bank screen.
    SavedVoucher CashBankVoucher(const char* item, const CashBankEntry& entry) {
        SavedVoucher saved;
        ModalSteps steps;
        // The bills of each line, in the order its Bill Adjustment opens.
        std::vector<const VoucherLine*> billLines;
        std::size_t nextBillBox = 0;
        bool okPressed = false;
        steps.On("zrcblookup", [&](QDialog& dialog) {
            if (okPressed || nextBillBox >= billLines.size()) {
                ++(okPressed ? saved.billBoxesAfterSave : saved.billBoxesUnasked);
                Click(dialog, "cmdCancel");
                return;
            }
            TickBills(dialog, *billLines[nextBillBox++], entry.chequeNo);
        });
        this->Menu(item);
        QWidget* screen = this->Screen("zrcashbank");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return saved;
        this->Press(*screen, "cmdNew");
        this->SetDate(*screen, "TxtDate", entry.date);
        this->TypeAndLeave(*screen, "txtaccount", QString::fromStdString(entry.account));
        saved.number = Child(*screen, "txtvoucherno")->text().toStdString();
        this->TypeAndLeave(*screen, "txtAmount", AmountText(entry.Net(std::string(item) == "mnuTCBReceipt")));
        if (!entry.narration.empty())
            this->TypeAndLeave(*screen, "txtNarration", QString::fromStdString(entry.narration));
        auto& grid = *Child<GridView>(*screen, "sscashbank");
        for (const VoucherLine& line : entry.lines) {
            SCOPED_TRACE(line.account);
            // Each line goes into the entry row, which stands last.
            const int row = grid.Model().MaxRows();
            TypeInCell(grid, vcol::kAccount, row, QString::fromStdString(line.account));
            if (line.bills.empty()) {
                // A new row takes the kind of the row above; a plain line is
                // set back to its own.
                const QString kind = QString::fromStdString(line.kind.empty() ? "N" : line.kind);
                if (QString::fromStdString(grid.Model().Text(vcol::kKind, row)) != kind)
                    this->ChooseInCell(grid, vcol::kKind, row, kind);
                TypeInCell(grid, vcol::kAmount, row, AmountText(line.amount));
                // The totals follow an amount once its cell is left.
                QTest::keyClick(&grid, Qt::Key_Tab);
                if (!line.side.empty()) this->ChooseInCell(grid, vcol::kCrDr, row, QString::fromStdString(line.side));
                continue;
            }
            billLines.push_back(&line);
            const std::size_t seen = steps.Seen().size();
            this->ChooseInCell(grid, vcol::kKind, row, QString::fromStdString(line.kind));
            // Leaving the kind opens Bill Adjustment once the grid has settled.
            QTest::keyClick(&grid, Qt::Key_Tab);
            WaitForWindows(steps, seen + 1);
            EXPECT_EQ(nextBillBox, billLines.size()) << "Bill Adjustment did not open for " << line.account;
            TypePartShares(grid, vcol::kBillNo, vcol::kAmount, line);
        }
        saved.shownTotal = Child(*screen, "TxtTotal")->text().toStdString();
        okPressed = true;
        Save(*screen, saved);
        saved.windows = steps.Seen();
        this->CancelAsked(*screen);
        return saved;
    }

    SavedVoucher BankReceipt(const CashBankEntry& entry) { return CashBankVoucher("mnuTCBReceipt", entry); }
    SavedVoucher Payment(const CashBankEntry& entry) { return CashBankVoucher("mnuTCBPayment", entry); }

    // A stored receipt ("mnuTCBReceipt") or payment ("mnuTCBPayment") taken
    // out whole, as a returned cheque's receipt is: Delete pressed before
    // the voucher is shown (a mode button empties the screen), its number
    // typed and left, OK, and `reason` given when the screen asks for one.
    SavedVoucher CashBankVoucherDeleted(const char* item, const std::string& number, const std::string& reason) {
        SavedVoucher saved;
        saved.number = number;
        ModalSteps steps;
        this->Menu(item);
        QWidget* screen = this->Screen("zrcashbank");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return saved;
        this->Press(*screen, "cmdDelete");
        this->TypeAndLeave(*screen, "txtvoucherno", QString::fromStdString(number));
        EXPECT_FALSE(Child(*screen, "txtaccount")->text().isEmpty()) << number << " was not shown";
        saved.shownTotal = Child(*screen, "TxtTotal")->text().toStdString();
        Save(*screen, saved, std::nullopt, reason);
        saved.windows = steps.Seen();
        this->CancelAsked(*screen);
        return saved;
    }

    // The bills Bill Adjustment offers a new line of `account` of `kind` in
    // a receipt or payment of `date` through the cash or bank account
    // `header`, each bill's number with its pending amount as the dialog
    // shows them; the dialog cancelled and the voucher dropped unsaved.
    std::vector<std::pair<std::string, std::string>> BillsOffered(const char* item, const QDate& date,
                                                                  const std::string& header,
                                                                  const std::string& account,
                                                                  const std::string& kind) {
        std::vector<std::pair<std::string, std::string>> offered;
        ModalSteps steps;
        steps.On("zrcblookup", [&](QDialog& dialog) {
            QAbstractItemModel& shown = *Child<GridView>(dialog, "SSCBLookup")->model();
            for (int r = 0; r < shown.rowCount(); ++r) {
                const QString bill = shown.index(r, BillAdjustment::kColBillNo - 1).data().toString().trimmed();
                if (!bill.isEmpty())
                    offered.emplace_back(bill.toStdString(),
                                         shown.index(r, BillAdjustment::kColPending - 1).data().toString().toStdString());
            }
            Click(dialog, "cmdCancel");
        });
        this->Menu(item);
        QWidget* screen = this->Screen("zrcashbank");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return offered;
        this->Press(*screen, "cmdNew");
        this->SetDate(*screen, "TxtDate", date);
        this->TypeAndLeave(*screen, "txtaccount", QString::fromStdString(header));
        auto& grid = *Child<GridView>(*screen, "sscashbank");
        const int row = grid.Model().MaxRows();
        TypeInCell(grid, vcol::kAccount, row, QString::fromStdString(account));
        this->ChooseInCell(grid, vcol::kKind, row, QString::fromStdString(kind));
        QTest::keyClick(&grid, Qt::Key_Tab);
        WaitForWindows(steps, 1);
        EXPECT_EQ(steps.Seen().size(), 1u) << "Bill Adjustment did not open for " << account;
        this->CancelAsked(*screen);
        return offered;
    }

    // What Bill Adjustment offers of `bill` to such a line: its pending
    // amount as the dialog shows it, none when it is not offered.
    std::optional<std::string> BillOffered(const char* item, const QDate& date, const std::string& header,
                                           const std::string& account, const std::string& kind,
                                           const std::string& bill) {
        std::optional<std::string> pending;
        for (const auto& [number, amount] : BillsOffered(item, date, header, account, kind))
            if (number == bill) pending = amount;
        return pending;
    }

    // A journal ("mnu_journal"): each line's account, amount and side typed
    // into the entry row (a journal line here settles no bill).
    SavedVoucher Journal(const JournalEntry& entry) {
        SavedVoucher saved;
        ModalSteps steps;
        this->Menu("mnu_journal");
        QWidget* screen = this->Screen("frmJournal");
        EXPECT_NE(screen, nullptr);
        if (!screen) return saved;
        this->Press(*screen, "cmdNew");
        this->SetDate(*screen, "TxtDate", entry.date);
        saved.number = Child(*screen, "txtvoucherno")->text().toStdString();
        if (!entry.narration.empty())
            this->TypeAndLeave(*screen, "txtnarration", QString::fromStdString(entry.narration));
        auto& grid = *Child<GridView>(*screen, "ssjournal");
        for (const VoucherLine& line : entry.lines) {
            SCOPED_TRACE(line.account);
            EXPECT_TRUE(line.bills.empty()) << "a journal line of this step settles no bill";
            const int row = grid.Model().MaxRows();
            // The kind, where given, is picked like the side: its list by its key.
            if (!line.kind.empty()) TypeInCell(grid, jcol::kKind, row, QString::fromStdString(line.kind));
            TypeInCell(grid, jcol::kAccount, row, QString::fromStdString(line.account));
            TypeInCell(grid, jcol::kAmount, row, AmountText(line.amount));
            TypeInCell(grid, jcol::kCrDr, row, QString::fromStdString(line.side));  // a list cell: its keys pick the side
        }
        saved.shownTotal = Child(*screen, "txtdrtotal")->text().toStdString();
        Save(*screen, saved);
        saved.windows = steps.Seen();
        this->CancelAsked(*screen);
        return saved;
    }

    // A credit note ("mnuTCrOutward", to a customer) or a debit note
    // ("mnuTDrOutward", to a supplier): the header boxes typed and left, the
    // rows typed along the grid from Particulars (a row with a bill chosen
    // of `billKind` in Type first and its bill ticked), then the tax head
    // picked through the lookup beside its box. `beforeHeader`, when given,
    // works on the screen once New and the date are in, before the party.
    // `typedNumber`, when given, is typed over the number the screen offers
    // and kept when OK asks.
    SavedVoucher Note(const char* item, const NoteEntry& entry, const QString& billKind,
                      const std::function<void(QWidget&)>& beforeHeader = {},
                      const std::string& typedNumber = {}) {
        SavedVoucher saved;
        ModalSteps steps;
        steps.On("frmExtLookup", [&entry](QDialog& lookup) { PickTaxHead(lookup, entry.taxHead); });
        // The bill of the row being typed, while its Bill Adjustment is awaited.
        const NoteEntry::Row* billRow = nullptr;
        bool okPressed = false;
        steps.On("zrcblookup", [&](QDialog& dialog) {
            if (okPressed || !billRow) {
                ++(okPressed ? saved.billBoxesAfterSave : saved.billBoxesUnasked);
                Click(dialog, "cmdCancel");
                return;
            }
            VoucherLine line;
            line.bills = {{billRow->bill, billRow->amount}};
            billRow = nullptr;
            TickBills(dialog, line, "");
        });
        this->Menu(item);
        QWidget* screen = this->Screen("CrDrNote");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return saved;
        this->Press(*screen, "cmdNew");
        // Leaving the number box looks the number up, which empties the rest.
        if (!typedNumber.empty()) this->TypeAndLeave(*screen, "txtvoucherno", QString::fromStdString(typedNumber));
        this->SetDate(*screen, "TxtDate", entry.date);
        saved.number = Child(*screen, "txtvoucherno")->text().toStdString();
        if (beforeHeader) beforeHeader(*screen);
        this->TypeAndLeave(*screen, "txtaccount", QString::fromStdString(entry.party));
        this->TypeAndLeave(*screen, "txtAgainst", QString::fromStdString(entry.against));
        if (!entry.refNo.empty()) this->TypeAndLeave(*screen, "txtRefNo", QString::fromStdString(entry.refNo));
        auto& grid = *Child<GridView>(*screen, "ssCrDrNote");
        for (const NoteEntry::Row& r : entry.rows) {
            const int row = grid.Model().MaxRows();
            if (!r.bill.empty()) {
                billRow = &r;
                const std::size_t seen = steps.Seen().size();
                this->ChooseInCell(grid, ncol::kType, row, billKind);
                // Leaving the Type opens Bill Adjustment once the grid has settled.
                QTest::keyClick(&grid, Qt::Key_Tab);
                WaitForWindows(steps, seen + 1);
                EXPECT_EQ(billRow, nullptr) << "Bill Adjustment did not open for " << r.bill;
            }
            TypeAlongRow(grid, ncol::kParticulars, row, {QString::fromStdString(r.particulars), AmountText(r.amount)});
        }
        if (!entry.taxHead.empty()) {
            const std::size_t seen = steps.Seen().size();
            this->Press(*screen, "cmdlkupcode3");
            EXPECT_EQ(steps.Seen().size(), seen + 1) << "the tax head lookup did not open";
            EXPECT_EQ(Child(*screen, "txtSalesTaxDesc")->text().isEmpty(), false) << entry.taxHead;
        }
        saved.shownTotal = Child(*screen, "TxtTotal")->text().toStdString();
        saved.shownTax = Child(*screen, "txtSalesTax")->text().toStdString();
        okPressed = true;
        // OK asks whether the offered number is to be used: No keeps the typed one.
        Save(*screen, saved, typedNumber.empty() ? std::nullopt : std::optional<Answer>(Answer::No));
        saved.windows = steps.Seen();
        this->CancelAsked(*screen);
        return saved;
    }

    // A stored credit note ("mnuTCrOutward") or debit note
    // ("mnuTDrOutward") shown in Modify by its number typed into the number
    // box, and OK pressed with nothing changed.
    SavedVoucher NoteSavedAgain(const char* item, const std::string& number) {
        return StoredNoteOk(item, number, "cmdModify", std::nullopt);
    }

    // The same note taken out: Delete pressed, its number typed and left,
    // OK, and `reason` given when the screen asks for one.
    SavedVoucher NoteDeleted(const char* item, const std::string& number, const std::string& reason) {
        return StoredNoteOk(item, number, "cmdDelete", reason);
    }

    SavedVoucher StoredNoteOk(const char* item, const std::string& number, const char* mode,
                              std::optional<std::string> reason) {
        SavedVoucher saved;
        saved.number = number;
        this->Menu(item);
        QWidget* screen = this->Screen("CrDrNote");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return saved;
        this->Press(*screen, mode);
        this->TypeAndLeave(*screen, "txtvoucherno", QString::fromStdString(number));
        EXPECT_EQ(Child(*screen, "txtaccount")->text().isEmpty(), false) << number << " was not shown";
        saved.shownTotal = Child(*screen, "TxtTotal")->text().toStdString();
        Save(*screen, saved, std::nullopt, reason);
        this->CancelAsked(*screen);
        return saved;
    }

    SavedVoucher CreditNote(const NoteEntry& entry, const std::function<void(QWidget&)>& beforeHeader = {},
                            const std::string& typedNumber = {}) {
        return Note("mnuTCrOutward", entry, "S", beforeHeader, typedNumber);
    }
    SavedVoucher DebitNote(const NoteEntry& entry) { return Note("mnuTDrOutward", entry, "P"); }


    // The wizard's openings of the capital, the cash and one bank at
    // `branch` with its account number, each typed into its step.
    static void OpeningsSteps(ModalSteps& steps, double capital, double cash, const QString& branch,
                              const QString& accountNo, double bank) {
        steps.On("frmAccounts", [capital](QDialog& step) {
            Base::TypeAndLeave(step, "TxtBalance", AmountText(capital));
            Base::Press(step, "cmdOK");
        });
        steps.On("frmAssets", [=](QDialog& step) {
            Base::TypeAndLeave(step, "TxtCash", AmountText(cash));
            auto& banks = *Child<GridView>(step, "ssBank");
            int col = 2;
            for (const QString& cell : {QString("State Bank"), branch, accountNo, QString(), QString("Pune"),
                                        QString("Maharashtra"), AmountText(bank)}) {
                if (!cell.isEmpty()) TypeInCell(banks, col, 1, cell);
                ++col;
            }
            Base::Press(step, "cmdOK");
        });
    }

private:
    // OK pressed with the mouse (`answer`, when given, to the question it
    // asks, `input` to the box it opens); the message it gave, and a moment
    // for whatever the save leaves queued to open.
    void Save(QWidget& screen, SavedVoucher& saved, std::optional<Answer> answer = std::nullopt,
              std::optional<std::string> input = std::nullopt) {
        this->prompt.Clear();
        if (answer) this->prompt.QueueAnswer(*answer);
        if (input) this->prompt.QueueInput(*input);
        this->Press(screen, "cmdOK");
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        saved.message = this->prompt.LastMessage();
        for (const auto& e : this->prompt.Entries())
            if (e.kind == RecordingPrompt::Kind::Message) saved.shown.push_back(e.text);
    }

protected:
    // Until `count` windows were handed over, or ten seconds went by.
    static void WaitForWindows(const ModalSteps& steps, std::size_t count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (steps.Seen().size() < count && std::chrono::steady_clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Bill Adjustment as a clerk fills it: each of the line's bills ticked
    // with a click on its box, the cheque number typed, OK.
    static void TickBills(QDialog& dialog, const VoucherLine& line, const std::string& chequeNo) {
        auto& sheet = *Child<GridView>(dialog, "SSCBLookup");
        QAbstractItemModel& shown = *sheet.model();
        for (const BillShare& bill : line.bills) {
            int row = 0;
            std::string listed;
            for (int r = 0; r < shown.rowCount(); ++r) {
                const QString number = shown.index(r, BillAdjustment::kColBillNo - 1).data().toString();
                listed += " [" + number.toStdString() + "]";
                if (number.trimmed().toStdString() == bill.billNo) row = r + 1;
            }
            ASSERT_GT(row, 0) << bill.billNo << " is not listed; the list holds" << listed;
            const std::string before = Child(dialog, "txtAdjNow")->text().toStdString();
            ClickTick(sheet, sheet.IndexOf(BillAdjustment::kColTick, row));
            EXPECT_NE(Child(dialog, "txtAdjNow")->text().toStdString(), before)
                << "the tick of " << bill.billNo << " did not take the click";
        }
        if (!chequeNo.empty()) {
            QLineEdit* cheque = Child(dialog, "txtChqNo");
            if (cheque && cheque->isVisible()) {
                QTest::mouseClick(cheque, Qt::LeftButton);
                QTest::keyClicks(cheque, QString::fromStdString(chequeNo));
            }
        }
        QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    }

    // The tax head lookup: Look In set to the head's name column, the name
    // typed into Find What and filtered, its row clicked, OK.
    static void PickTaxHead(QDialog& lookup, const std::string& head) {
        auto* lookIn = Child<QComboBox>(lookup, "cmbFindWhat");
        ASSERT_NE(lookIn, nullptr);
        Base::Choose(*lookIn, "Sales Tax");
        Base::PickInLookup(lookup, QString::fromStdString(head));
    }

private:
    // A click on a check box cell's box, where the view draws it.
    static void ClickTick(GridView& view, const QModelIndex& index) {
        view.scrollTo(index);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = view.visualRect(index);
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        option.checkState = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
        const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
        QCoreApplication::processEvents();
    }

    // The bills the line takes in part: their rows found by bill number and
    // the amount typed over the pending amount the dialog wrote.
    static void TypePartShares(GridView& grid, int billCol, int amountCol, const VoucherLine& line) {
        for (const BillShare& bill : line.bills) {
            int row = 0;
            for (int r = 1; r <= grid.Model().MaxRows(); ++r) {
                if (grid.Model().Text(billCol, r) == bill.billNo) row = r;
            }
            ASSERT_GT(row, 0) << bill.billNo << " was not written into the voucher";
            const std::optional<double> written = PlainNumber(grid.Model().Text(amountCol, row));
            if (!written || FormatNumber(*written, "0.00") != FormatNumber(bill.amount, "0.00")) {
                TypeInCell(grid, amountCol, row, AmountText(bill.amount));
                QTest::keyClick(&grid, Qt::Key_Tab);
            }
        }
    }
};

}  // namespace veltrano::test
