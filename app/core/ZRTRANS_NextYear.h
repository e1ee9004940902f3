// Copies of newly saved documents into the next financial year's company
// database (Par.NextFYDB, the context's gNextFYDB), once the year-end
// carry-forward has made one: stock receipts, stock despatches and purchase
// invoices with their lines, lots, manufacturer's documents and order links.
//
// A copy runs after the save has committed, never inside it: the document is
// saved whatever happens to the copy, and a copy that fails is reported on
// its own. Copying is idempotent: rows already in the next year are left as
// they are, so running a copy again (after fixing what made it fail) adds
// only what is missing. A document whose copy fails is kept in the list
// NextYearOwed, and the next copy that succeeds makes up every document owed
// (as it stands then) and strikes it off; so do the administrator's runs of
// Options > Next Financial Year, whose screen lists them, as the maintenance
// stock check does. File companies attach the next year's file to the
// open connection; server companies open a second connection to the next
// year's database, signed in as this desk's company connection is. Either
// way every value is bound and the table names come from the fixed lists
// below.
// Read next: ZRGBL.h (gNextFYDB), ZRTRANS.h (the posting the same saves do).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;
class ZRGBL;

namespace ZRTRANS {

enum class NextYearDocument { StockReceipt, StockIssue, PurchaseInvoice };

struct NextYearCopyOutcome {
    bool attempted = false;  // false: no next year (gNextFYDB blank)
    bool ok = true;
    long rowsCopied = 0;
    std::string message;     // why it failed, in the clerk's words, when !ok
};

// Copies the document `documentId` (StockID, or PInvID for a purchase
// invoice) into the next year's database. Raises nothing: a failure comes
// back in the outcome and changes nothing in the next year. Refuses to run
// while the company connection holds a transaction (the save has not
// committed yet).
NextYearCopyOutcome CopyToNextYear(const ZRGBL& g, NextYearDocument kind, std::string_view documentId);

// As CopyToNextYear, and a failure is shown as its own message
// (CopyFailureText): the document is saved, its copy in the next year is
// not. Returns whether the copy is there (or no next year exists).
bool CopyToNextYearAndReport(const ZRGBL& g, NextYearDocument kind, std::string_view documentId);

// Keeps the document `documentId` as owed to the next year without copying
// it: a value document whose receipt did not get there. Nothing without a
// next year.
void OweToNextYear(const ZRGBL& g, NextYearDocument kind, std::string_view documentId);

// A document as a clerk knows it: its kind's caption, its number and its
// date ("GRN (Fresh) 0002 of 20/03/2008", "Purchase Voucher P4/002 of
// 20/03/2008"); the kind alone for one the books no longer hold.
std::string NextYearDocumentName(const ZRGBL& g, NextYearDocument kind, std::string_view documentId);

// The next financial year as its years read ("2008-2009").
std::string NextYearText(const ZRGBL& g);

// What the clerk is told of a document saved whose copy failed for `reason`
// (NextYearCopyOutcome::message): the document by name, the year it did not
// reach, why, and who carries it and how.
std::string CopyFailureText(const ZRGBL& g, NextYearDocument kind, std::string_view documentId,
                            const std::string& reason);

// The documents of this year still owed to the next (NextYearOwed), by
// name: receipts, then purchase invoices, then despatches, each kind in the
// order of its ids, as they are carried. Empty without a next year.
std::vector<std::string> DocumentsOwedToNextYear(const ZRGBL& g);

// Copies every document owed to the next year as it stands now, striking
// off each that gets there: what the administrator's runs of Options > Next
// Financial Year do first. The names of those carried and of those still
// owed (with why, as CopyFailureText's reason).
struct OwedCarry {
    std::vector<std::string> carried;
    std::vector<std::string> stillOwed;
};
OwedCarry CarryOwedToNextYear(const ZRGBL& g);

// Where the next year's stock is not this year's closing stock plus what the
// next year moved since its first day, per item and godown at three
// decimals: one text for each, naming the item and the godown. Empty
// without a next year; raises when the next year cannot be read.
std::vector<std::string> NextYearStockDifferences(const ZRGBL& g);

// The routines the saves call, by document. The server forms are the same
// routine: the kind of the copy follows the open company's connection, so a
// server company's despatch is never sent to the file form.
bool CopyStockReceiptToNextYear(const ZRGBL& g, std::string_view stockId);
bool CopyStockReceiptToNextYearSql(const ZRGBL& g, std::string_view stockId);
bool CopyStockIssueToNextYear(const ZRGBL& g, std::string_view stockId);
bool CopyPurchaseInvoiceToNextYear(const ZRGBL& g, std::string_view purchaseInvoiceId);
bool CopyPurchaseInvoiceToNextYearSql(const ZRGBL& g, std::string_view purchaseInvoiceId);

// Runs `work` with the file company database `file` attached to `db` as
// "nextfy" (its tables read "nextfy"."Table"), and detaches it afterwards,
// also when `work` raises (that failure is the one raised). A missing file
// is refused (3024): attaching would create it. The copies above and the
// year-end run reach a next year's file this way.
void WithNextYearAttached(Connection& db, const std::filesystem::path& file, const std::function<void()>& work);

// The next financial year as the books record it now (Par.NextFYDB), not as
// this desk read it at its login: a desk that logged in before the year-end
// run made the next year still saves into the year the run carried, and
// what it saves must reach the next year too. Blank: none.
std::string NextYearOfBooks(const ZRGBL& g);

// Whether `nextFyDb` (a connection string, or an older record's bare path)
// names a database that the company register (Comp2FY in gSystemDb) holds
// for the open company, in a year beginning after the open year's last
// day. Par.NextFYDB is the desks' to write, the register the
// administrator's: a copy or a transfer goes only where this holds. False
// without a register to ask.
bool IsRegisteredNextYear(const ZRGBL& g, std::string_view nextFyDb);

// What a clerk is told once a document of a carried-forward year is saved:
// the next year takes the document's stock at once (copied here), its
// balances and open bills when the year-end transfers are run again; for a
// document nothing carries (an order, a quotation, a delivery note, a form
// stamp: `carried` false), that the next year takes nothing of it. Empty
// when the books have no next year.
std::string LateEntryNote(const ZRGBL& g, bool carried = true);

// Shows LateEntryNote, when there is one.
void TellLateEntry(const ZRGBL& g, bool carried = true);

// The maintenance screen's Run result: always empty.
std::string GetRunResult();

}  // namespace ZRTRANS
}  // namespace veltrano
