// The trading reports of the report criteria screen, one source per family:
// the sales and purchase books with the brokerage statement (TradingBooks.cpp:
// 101, 255, 256, 111, 102, 260, 112, 208), the order status lists
// (OrderStatus.cpp: 212 to 214, 218 to 220), the management summaries
// (ManagementSummaries.cpp: 1001 to 1007) and the item-wise registers
// (ItemRegisters.cpp: 280 to 284), the pending documents
// (PendingDocuments.cpp: 202, 203, 231, 239, 240) and the stock movement and
// document reports (StockMovement.cpp: 215 to 217, 221 to 225). Every run
// goes through AccountsFrame.h, so both faces of the report engine receive
// the same formulas; the helpers only these families share are below.
// Read next: AccountsFrame.h, ReportSteps.h.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/reports/AccountsFrame.h"
#include "common/Date.h"

namespace veltrano {

class ReportSteps;
class ReportCriteria;
struct CritList;

// Registers every family of this file (called by ReportSteps::Program).
void RegisterTradingReports(ReportSteps& steps);

void RegisterTradingBooks(ReportSteps& steps);
void RegisterOrderStatus(ReportSteps& steps);
void RegisterManagementSummaries(ReportSteps& steps);
void RegisterItemRegisters(ReportSteps& steps);
void RegisterPendingDocuments(ReportSteps& steps);
void RegisterStockMovement(ReportSteps& steps);

// The numbers the families above register.
const std::vector<int>& TradingReportNumbers();

// --- shared by the trading families ---
// "'From  01/04/2007 To  30/06/2007'" from "YYYY,MM,DD" texts; the words
// around the dates differ by report ("From ", " To ").
std::string RangeLiteral(std::string_view from, std::string_view to, std::string_view fromWord = "From  ",
                         std::string_view toWord = " To  ");
// The day a report of the books as they stand is of: the Upto date where
// the report shows that box, else the screen's working day inside the open
// year, else the year's last day (DefaultReportDate).
Date AsOnDay(const ReportCriteria& c);
// "As on 30/06/2007" for that day, never the clock's time; the text inside
// the criteria literal.
std::string AsOnText(const ReportCriteria& c);
// That day as the file's `AsOnDate` formula (Date(2007,06,30)) at `slot`:
// a file that prints "As on" reads its documents up to that day by it, so
// the figures are the books' on the day the heading names.
FormulaSlot AsOnDateFormula(const ReportCriteria& c, int slot);
// head + the value as a literal: "{InvoiceHeader.PartyCode} = " + 'DB7'.
std::string CodeClause(std::string_view head, std::string_view value);
// The text as it stands inside a literal: its quotes doubled.
std::string LiteralInside(std::string_view text);
// True when an account combo stands at "[All]" (or at nothing).
bool AllAccounts(const CritList& combo);
// Fills an account combo, adds "[All]" and chooses it.
void ShowAccountCombo(ReportCriteria& c, std::string_view label, bool purchases);
// A fixed list for a combo, its `chosen` entry chosen (raising its click).
void ShowList(ReportCriteria& c, CritList& list, std::initializer_list<const char*> entries, int chosen);
// title, header and printdate at slots 0 to 2, then `own` (name, value) from 3 on.
std::vector<FormulaSlot> TradingFormulas(const ReportCriteria& c, std::string_view title,
                                         std::vector<std::pair<std::string, std::string>> own);
// The run of a report file on the face the clerk chose (OutputAccountsRun).
bool OutputTradingRun(ReportCriteria& c, std::string_view file, int tables, std::string selection,
                      std::vector<FormulaSlot> formulas);

}  // namespace veltrano
