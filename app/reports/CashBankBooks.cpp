// The cash and bank books (103 wide, 138 narrow) and the daily balance (236)
// of one cash or bank account for a period. The three share their set-up and
// run and differ only by the row of kBooks. The report files count each
// posting of the chosen account once and name its voucher's other account
// beside it, so a receipt split over two parties is one receipt, not two.
#include <array>

#include "app/core/ZRGBL.h"
#include "app/reports/AccountsFrame.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "platform/report/FormulaLiteral.h"

namespace veltrano {
namespace {

struct Pieces {
    std::string_view p1, p2, p3, p4;
};

struct Book {
    int no;
    std::string_view caption, file, title;
    bool wide;
    int criteriaSlot, openingSlot;  // title, header and printdate are 0, 1, 2
    Pieces server, file_;
};

constexpr Pieces k103Server{"{txn.voucherno} = {txn1.voucherno} And {txn.accountno} = '", "' and {txn1.accountno} <> '",
                            "' and {txn.date}>= ", " and {txn.date}<= "};
constexpr Pieces k103File{"{transaction.voucherno} = {transaction1.voucherno} And {transaction.accountno} = '",
                          "' and {transaction1.accountno} <> '",
                          "' and {transaction.date}>=  ", "  and {transaction.date}<= "};

constexpr std::array kBooks{
    Book{103, "Cash Bank Book - Report", "CSHBNKBK.RPT", "Cash Bank Book", true, 4, 5, k103Server, k103File},
    Book{138,
         "Cash Bank Book Narrow - Report",
         "CSHBNKBKnarrow.RPT",
         "Cash Bank Book Narrow Format",
         false,
         4,
         5,
         k103Server,
         {k103File.p1, k103File.p2, "' and {transaction.date}>= ", " and {transaction.date}<= "}},
    Book{236,
         "Daily Balance - Report",
         "DailyBalance.rpt",
         "Daily Balance",
         false,
         3,
         4,
         {"{Txn.voucherno} = {Txn1.voucherno} And {Txn.accountno} = '", "' and {Txn1.accountno} <> '",
          "' and {Txn.date} >= ", " and  {Txn.date} <= "},
         {k103File.p1, k103File.p2, "' and {transaction.date} >= ", " and {transaction.date}<= "}},
};

const Book& BookOf(int no) {
    for (const Book& b : kBooks)
        if (b.no == no) return b;
    return kBooks[0];
}

void SetUpCashBankBook(ReportCriteria& c, const Book& book) {
    c.fradate.visible = true;
    c.panaccount.visible = true;
    c.optDateEnabled[0] = c.optDateEnabled[1] = c.optDateEnabled[2] = true;
    c.ChooseDateOption(0);
    c.txtFromDate.enabled = c.txtToDate.enabled = true;
    SetWidth(c, book.wide);
}

bool RunCashBankBook(ReportCriteria& c, const Book& book) {
    std::string from, to;
    c.GetDateRange(from, to);
    const std::string& account = c.txtaccount.text;
    AccountsRun run;
    run.file = std::string(book.file);
    run.tables = 4;
    run.selection = CashBookSelection(book.no, ServerKind(c), account, from, to);
    run.formulas = StandardFormulas(c, book.title,
                                    "Account : " + c.txtaccountname.text + " -- From  " + ShownDate(from) + " To  " +
                                        ShownDate(to),
                                    0, 1, 2, book.criteriaSlot);
    run.formulas.push_back({"openingbal", book.openingSlot, FormulaNumber(c.GetOpeningBalance(account, from))});
    // The daily balance's running sum is read for this account alone.
    if (book.no == 236) run.formulas.push_back({"account", book.openingSlot + 1, FormulaString(account)});
    return OutputAccountsRun(c, run);
}

}  // namespace

std::string CashBookSelection(int reportNo, bool serverKind, std::string_view account, std::string_view from,
                              std::string_view to) {
    const Book& book = BookOf(reportNo);
    const Pieces& p = serverKind ? book.server : book.file_;
    // The code goes in as a literal so a quote in it stays inside the text.
    const std::string code = FormulaString(account);
    const std::string inner = code.substr(1, code.size() - 2);
    return std::string(p.p1) + inner + std::string(p.p2) + inner + std::string(p.p3) + FormulaDateText(from) +
           std::string(p.p4) + FormulaDateText(to);
}

void RegisterCashBankBooks(ReportSteps& steps) {
    for (const Book& book : kBooks)
        steps.Register(book.no, {std::string(book.caption), [&book](ReportCriteria& c) { SetUpCashBankBook(c, book); },
                                 [&book](ReportCriteria& c) { return RunCashBankBook(c, book); }});
}

}  // namespace veltrano
