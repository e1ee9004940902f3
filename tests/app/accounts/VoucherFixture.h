// The fixture of the voucher tests: the company of the account tests (year
// 2007-08, user CLERK at level 1) with a bank account BK1, a cash account
// CA1, parties P1 and P2, an expense account EX1, a sales invoice I1 of P1
// (total 1,000.00, 400.00 received), a purchase bill PB1 of P1 (500.00, none
// paid) and a credit note CN1 and a debit note DN1 of P1 (300.00 open each);
// helpers that fill a voucher grid and read back what a save wrote.
// Read next: tests/app/accounts/AccountsFixture.h.
#pragma once

#include <string>
#include <vector>

#include "app/accounts/CashBankRules.h"
#include "app/accounts/NoteKinds.h"
#include "app/accounts/VoucherGrid.h"
#include "common/Numbers.h"
#include "tests/app/accounts/AccountsFixture.h"

namespace veltrano::test {

// The outward notes the voucher tests save.
inline const NoteKind kCreditNote{true, false};
inline const NoteKind kDebitNote{false, false};

// The day the vouchers of these tests are dated, inside the fixture's year.
inline const Date kApril10 = *Date::FromParts(2007, 4, 10);

// One row of a voucher grid, as a test fills it.
struct GridRow {
    const char* account;
    const char* amount;
    const char* side;
    const char* kind = "N";
    const char* bill = "";
    const char* cheque = "";
};

// The rows of `grid`, replaced by `rows` and an entry row.
inline void FillGrid(VoucherGrid& grid, const std::vector<GridRow>& rows, const char* entrySide = "Cr") {
    grid.Reset(entrySide);
    int r = 1;
    for (const GridRow& row : rows) {
        grid.Write(vcol::kAccount, r, row.account);
        grid.Write(vcol::kKind, r, row.kind);
        grid.Write(vcol::kBillNo, r, row.bill);
        grid.Write(vcol::kBillYear, r, *row.bill ? "708" : "");
        grid.Write(vcol::kAmount, r, row.amount);
        grid.Write(vcol::kCrDr, r, row.side);
        grid.Write(vcol::kInstrumentNo, r, row.cheque);
        r = grid.AppendRow();
        grid.WriteDefaults(r, entrySide);
    }
}

class VoucherTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        g.gUserLevel = 1;
        MakeCategory("BA", "BK", -1, 0);
        MakeCategory("CS", "CH", -1, 4);
        MakeCategory("SD", "DB", -1, 3);
        MakeCategory("EX", "EP", 1, 2);
        MakeLedger("BA", "BK", "BK1", 0, false, -5000, "State Bank");
        MakeLedger("CS", "CH", "CA1", 0, false, -200, "Cash in hand");
        MakeLedger("SD", "DB", "P1", 0, false, -1000, "Party One");
        MakeLedger("SD", "DB", "P2", 0, false, 0, "Party Two");
        MakeLedger("EX", "EP", "EX1", 0, false, 0, "Expenses");
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", "I1"}, {"Year", 708}, {"SInvID", "I1"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 2)},
                {"PartyCode", "P1"}, {"Total", 1000.0}, {"AmountReceived", 400.0}});
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", "PB1"}, {"Year", 708}, {"PInvID", "PB1"}, {"PNumberDate", SqlDate::Ymd(2007, 4, 3)},
                {"PartyCode", "P1"}, {"Total", 500.0}, {"AmountPaid", 0.0}});
        for (const auto& [note, credit] : {std::pair{"CN1", true}, std::pair{"DN1", false}})
            Insert(*Company(), "CrDrNoteHdr",
                   {{"VoucherNo", note}, {"Year", 708}, {"VoucherDate", SqlDate::Ymd(2007, 4, 4)},
                    {"AccountCode", "P1"}, {"CrDr", credit}, {"AdjustableAmt", 300.0}, {"AdjustedAmt", 0.0}});
    }

    // The cash or bank voucher `number` of kind `txnType` deleted through its
    // rules, the reason asked given as `why`; false where it is not shown or
    // not deleted.
    bool DeleteCashBank(int txnType, const std::string& number, const char* why) {
        CashBankRules remove(g, txnType);
        remove.mode = FormMode::Delete;
        if (!remove.DisplayHeader(number)) return false;
        prompt.QueueInput(why);
        return remove.Ok();
    }

    // "entry/detail account Dr|Cr amount subtype type" per posting of the voucher.
    std::vector<std::string> Postings(const std::string& voucher) {
        std::vector<std::string> out;
        Recordset rs = Db().Query("SELECT * FROM " + Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                                      " WHERE \"Voucherno\" = ? ORDER BY \"Entryno\"",
                                  {voucher});
        for (; !rs.Eof(); rs.MoveNext())
            out.push_back(rs["Entryno"].AsText() + "/" + rs["Detailentryno"].AsText() + " " +
                          rs["Accountno"].AsText() + (rs["Crdr"].AsBool() ? " Cr " : " Dr ") +
                          FormatNumber(rs["Amount"].AsDouble(), "#0.00") + " " + rs["TrnSubType"].TextOr("") + " " +
                          rs["Type"].AsText());
        return out;
    }

    // Every account's balance and turnovers and every bill's settled amount,
    // at full precision: two equal books are equal to the last bit.
    std::string Books() {
        std::string out;
        for (Recordset rs = Db().Query("SELECT \"Accountcode\", \"Closingbal\", \"Turnovercr\", \"Turnoverdr\", "
                                       "\"Cbcrdr\" FROM \"AccountMaster\" ORDER BY \"Accountcode\"");
             !rs.Eof(); rs.MoveNext())
            out += rs.Field(0).AsText() + " " + NumberText(rs.Field(1).AsDouble()) + " " +
                   NumberText(rs.Field(2).AsDouble()) + " " + NumberText(rs.Field(3).AsDouble()) + " " +
                   (rs.Field(4).AsBool() ? "Cr" : "Dr") + "; ";
        out += "I1 " + NumberText(Db().Scalar("SELECT \"AmountReceived\" FROM \"InvoiceHeader\"").AsDouble());
        out += " PB1 " + NumberText(Db().Scalar("SELECT \"AmountPaid\" FROM \"PurchaseHeader\"").AsDouble());
        for (Recordset rs = Db().Query("SELECT \"VoucherNo\", \"AdjustedAmt\" FROM \"CrDrNoteHdr\" ORDER BY 1");
             !rs.Eof(); rs.MoveNext())
            out += " " + rs.Field(0).AsText() + " " + NumberText(rs.Field(1).AsDouble());
        return out;
    }

    double Settled(const char* sql) { return Db().Scalar(sql).AsDouble(); }
};

}  // namespace veltrano::test
