// The final accounts of the year, without Qt: the session's work rows of
// BS_Trade, BS_PL and BS_Main built by set-based statements for one view
// (opening balances, current balances, balances up to a day), the trading
// account, the profit and loss account and the balance sheet laid out as
// two-sided statements (gross result carried into the profit and loss
// account, net result into the balance sheet), and the fixed-width text
// files of a statement. A statement grows past any fixed number of rows.
// The balance sheet lists each account of a sub-category that is not
// consolidated under that sub-category's own row, so balanced books give a
// balanced sheet with no difference line. Every line of it stands on the
// side of its balance (credits with the liabilities, debits with the
// assets), never as a negative figure on its group's side.
//
// Closing stock reaches the statements only as the user posts it (a journal
// debiting CK1 and crediting CS1, data/accounts/FixedAccounts.h). When
// there is stock on hand that the trading account does not hold, each
// statement says so below its totals, with its cost (the stock valuation's
// at-cost figure: the taxes already booked to tax accounts left out, so the
// journal does not count them twice in the profit), and the
// posting that brings it in, instead of passing the gross loss it then shows
// for the year's result. The openings of a year carried from the last one
// hold its opening stock as OP1's debit in the trading account; on that
// first day the stock is still on hand, so the Opening Balance view closes
// the trading account with it (CS1's row) and lists it among the assets on
// CK1's line, as the wizard's openings list a new company's stock, rather
// than passing it on as a loss.
// An account of the balance sheet that reads as the year's result ("Net
// Profit", as the wizard names NP1, into which the year-end carries each
// year's) holds the years before, not this one: it is headed "Net Profit
// b/f" (a credit) or "Net Loss b/f", apart from the year's own line.
// Read next: frmProfitLoss.h.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;

enum class FinalView { Opening = 0, Current = 1, UptoDate = 2 };

struct StatementCell {
    std::string text;
    bool bold = false;
    bool red = false;
    bool locked = false;
    // Typed over on the screen: what the books gave the cell, while it shows
    // `text` instead. Its file marks it and names both below the statement.
    std::optional<std::string> books = std::nullopt;
};

// Columns 1 (left title), 2 (left amount), 3 (gap), 4 (right title), 5
// (right amount); rows from 1.
struct Statement {
    std::vector<std::vector<StatementCell>> rows;  // rows[r - 1][c - 1]
    int totalsRow = 0;
    // Lines below the statement, each written whole after its rows.
    std::vector<std::string> notes;

    StatementCell& At(int row, int col);
    std::string Text(int row, int col) const;
    // The cell at (row, col), none past the rows laid out.
    const StatementCell* Cell(int row, int col) const;
};

class FinalAccounts {
public:
    explicit FinalAccounts(ZRGBL& g);
    ~FinalAccounts();
    FinalAccounts(const FinalAccounts&) = delete;
    FinalAccounts& operator=(const FinalAccounts&) = delete;

    const std::string& SessionKey() const { return session_; }

    // Rebuilds the session's work rows in one transaction, then lays out the
    // three statements; "upto" counts to the end of its day.
    void Refresh(FinalView view, const Date& upto, const std::function<void(const std::string&)>& status = {});

    Statement trading, profitLoss, balanceSheet;
    double grossProfit = 0, grossLoss = 0, netProfit = 0, netLoss = 0;
    // The cost of the stock on hand for the view (none in
    // the Opening Balance view), and the note each statement carries while
    // the trading account holds no closing stock against it.
    double stockOnHand = 0;
    std::vector<std::string> closingStockNote;
    // The day the statements of the last Refresh stand at, which heads them
    // whatever the date box says since: the year's first day for the
    // openings, else the day counted to.
    Date asOn;

private:
    // Rebuilds one work table (0 trading, 1 profit and loss, 2 balance
    // sheet) for the view.
    void Build(int table, FinalView view, const Date& upto, const std::function<void(const std::string&)>& status);
    void CheckClosingStock(FinalView view, const Date& upto);
    // False when the table gave no row: the statement keeps what it held.
    bool ShowTrading();
    void ShowProfitAndLoss();
    void ShowBalanceSheet();

    ZRGBL& g_;
    std::string session_;
};

// Why a statement cannot be written to a file yet: before Refresh it holds
// no row, and an empty file said to be written tells the clerk nothing. ""
// once it is laid out.
std::string UnpreparedExportMessage(const Statement& statement, const std::string& caption);

// The lines of a statement's text file: the company heading and the year
// heading centred on 132 characters, "As On <date>", then rows 1 to `rows`
// (the trading file 48/12/4/55/12 wide, the others 48/16/4/48/16), then,
// after an empty line, the statement's notes. Widths count characters, not
// bytes. A cell typed over on the screen is written as typed with a "*"
// before it, and, after an empty line at the end, a line names each such
// cell with what was typed and what the books hold, so the paper never
// passes a clerk's figure as the books'.
std::vector<std::string> StatementFileLines(const ZRGBL& g, const Statement& statement, int rows,
                                            const std::string& title, const Date& asOn, bool tradingLayout);
// Writes them (CRLF) to `path`, replacing what it held.
void WriteStatementFile(const ZRGBL& g, const Statement& statement, int rows, const std::filesystem::path& path,
                        const std::string& title, const Date& asOn, bool tradingLayout);

}  // namespace veltrano
