// The rules of the Stock Viewer (frmStockView), without any window: the
// class tree, the stock domains and godowns, the balance query over the
// stock views for a class (with or without its sub-classes) or an item
// pattern, the plain and lot-wise lists built from it, one item's receipt
// details, the two At a Glance report requests, and the tree/list split.
//
// Every value from the screen (a class's tag, the typed pattern, the godown
// code) is bound in the balance query and written through FormulaString
// into the report selection, so none of them can change what is asked.
// Read next: frmStockView.h, the stock views in data/schema/company-trade.schema.
#pragma once

#include <string>
#include <vector>

#include "platform/db/Value.h"

namespace veltrano {

struct ReportOutcome;

class Connection;
class ReportRequest;
class ZRGBL;

inline constexpr const char* kSelectiveItems = "Selective Items";
inline constexpr const char* kSpecificKey = "SPECIFIC";
inline constexpr const char* kStockViewerKey = "SOFTWARE\\VELTRANO\\Stock Viewer";

struct ClassNode {
    std::string key;        // "IC" + ICNo
    std::string parentKey;  // empty: top level
    std::string text, tag;
};

// The class tree in TreeID order, each class under its ParentICNo (the
// product class screen's list has no parents); a class whose parent has no node yet goes
// to the top level, so no class is lost.
std::vector<ClassNode> ReadStockClassTree(Connection& db);

enum class StockDomain { Overall = 0, RG23D = 1, NonRG23D = 2 };
inline constexpr const char* kStockDomainNames[] = {"Overall", "RG23D", "Non RG23D"};
std::string StockViewName(StockDomain domain, bool lotWise);

struct GodownEntry {
    std::string code, text;  // text: abbreviation when not blank, else name
};
// Godowns in name order, the mixed godown left out.
std::vector<GodownEntry> ReadGodowns(Connection& db);

// What the screen has chosen.
struct StockViewChoice {
    StockDomain domain = StockDomain::Overall;
    bool lotWise = false;
    bool includeSubClasses = false;
    bool specific = false;     // the "Selective Items" node
    std::string tag;           // the class node's TreeID
    std::string pattern;       // the "Selective Items" node's text
    std::string godown;        // empty: all godowns
    std::string godownText;    // the entry's text, for the criteria line
};

struct StockQuery {
    std::string sql;
    Params params;
};
// One text for both engines; "*" and "?" in the pattern are read as "%" and
// "_", and rows come in item-code order.
StockQuery BuildStockQuery(const StockViewChoice& choice);

// One row of the list, every cell as it shows.
struct StockListRow {
    std::string key;  // "TOTAL" on the plain layout's last row, else empty
    std::vector<std::string> cells;
    bool bold = false;
};
// The headings of the layout, in column order.
std::vector<std::string> StockListHeadings(bool lotWise);
// Their widths in twips, in the same order; -1 leaves the list's default.
// "Item Description" is 2400 wide when shown.
std::vector<int> StockListWidths(bool lotWise);
// What a failed At a Glance tells the user: its description, " : " and its
// number; nothing for error 20 or success. A request the engine refused
// before running carries no number: its description alone.
std::string AtAGlanceFailureText(const ReportOutcome& outcome);
// Refresh: the rows of the list for `choice`.
std::vector<StockListRow> FillStockList(Connection& db, const StockViewChoice& choice);

// The receipt lines of one item with the despatches that drew on each and
// the balance left, as the message board shows them; empty for none.
std::string ReceiptDetails(Connection& db, StockDomain domain, const std::string& itemCode,
                           const std::string& godown);

// The record selection and criteria line of At a Glance.
struct GlanceSelection {
    std::string selection, criteria;
};
GlanceSelection AtAGlanceSelection(const StockViewChoice& choice, const std::string& nodeText);
// The whole report request (file, title, four formulas, selection, tables
// bound to the company database); the screen adds the printer.
void PrepareAtAGlance(const ZRGBL& g, const StockViewChoice& choice, const std::string& nodeText,
                      ReportRequest& report);

// The tree width kept between 1500 and the outer width less 7000 (the
// second bound wins in a narrow window); a dragged bar between 500 and the
// outer width less 500.
int ClampTreeWidth(int x, int outerWidth);
int ClampSplitterBar(int x, int outerWidth);

// The check state stored at close: Auto Refresh is stored unticked when
// Refresh is not allowed.
std::string CheckStateText(bool ticked);

}  // namespace veltrano
