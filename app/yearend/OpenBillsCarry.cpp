#include "app/yearend/OpenBillsCarry.h"

#include <initializer_list>
#include <map>
#include <utility>
#include <memory>
#include <set>
#include <type_traits>
#include <variant>

#include "app/core/DocNoScheme.h"
#include "app/core/ZRGBL.h"
#include "app/yearend/NextYearAdjustments.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "data/accounts/OpenBill.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "data/core/daRowFill.h"
#include "data/core/daWriter.h"
#include "data/purchase/daPurchaseHeader.h"
#include "data/sales/daInvoiceHeader.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano::yearend {

namespace {

// The bill tables as the walk sees them. The columns the carry does not own
// are kept on an overwrite and left to the table's defaults on a new row:
// they describe the goods' journey (challan, transport, tax form), which the
// next year may have completed itself.
struct SideNames {
    const char* table;
    const char* kind;  // the kind a settling line names these bills by
    const char* number;
    const char* date;
    const char* done;
    const char* id;
    const char* label;
    const char* started;
    const char* over;
    std::initializer_list<const char*> keptColumns;
};

const SideNames kSales{"InvoiceHeader", "S", "InvoiceNo", "InvoiceDate", "AmountReceived", "SInvID",
                       "Invoice No.: ", "Accounts Receivable Syncronisation Started!",
                       "Accounts Receivable Syncronisation Over!",
                       {"Discount", "DiscPercent", "Transporter", "FwdChrgPercent", "ChallanNo", "ChallanDate",
                        "LRDate", "Freight", "STFormNo", "STFormDated", "STFormAttached", "Bank", "PaymentTerms",
                        "LRno"}};
const SideNames kPurchases{"PurchaseHeader", "P", "PNumber", "PNumberDate", "AmountPaid", "PInvID",
                           "Purchase Voucher No.: ", "Accounts Payable Syncronisation Started!",
                           "Accounts Payable Syncronisation Over!",
                           {"DiscPercent", "FwdChrgPercent", "OctroiPercent", "TaxAccount", "STFormno",
                            "STFormdated"}};

const SideNames& NamesOf(const daInvoiceHeader*) { return kSales; }
const SideNames& NamesOf(const daPurchaseHeader*) { return kPurchases; }

std::string& BillNumberOf(daInvoiceHeader& h) { return h.InvoiceNo; }
std::string& BillNumberOf(daPurchaseHeader& h) { return h.PNumber; }
int YearOf(const daInvoiceHeader& h) { return h.Year; }
int YearOf(const daPurchaseHeader& h) { return static_cast<int>(h.Year); }
double& DoneOf(daInvoiceHeader& h) { return h.AmountReceived; }
double& DoneOf(daPurchaseHeader& h) { return h.AmountPaid; }
std::string& IdOf(daInvoiceHeader& h) { return h.SInvID; }
std::string& IdOf(daPurchaseHeader& h) { return h.PInvID; }
const std::string& DateOf(const daInvoiceHeader& h) { return h.InvoiceDate; }
const std::string& DateOf(const daPurchaseHeader& h) { return h.PNumberDate; }
const std::string& TypeOf(const daInvoiceHeader& h) { return h.InvoiceType; }
const std::string& TypeOf(const daPurchaseHeader& h) { return h.InvoiceType; }

template <typename H>
const std::string& Number(const H& h) {
    return BillNumberOf(const_cast<H&>(h));
}
template <typename H>
double Done(const H& h) {
    return DoneOf(const_cast<H&>(h));
}

// A holder over a connection the caller owns.
std::shared_ptr<daCommon> HolderOn(Connection& db) {
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(std::shared_ptr<Connection>(&db, [](Connection*) {}));
    return holder;
}

template <typename T>
void CopyProperty(T& to, const T& from, const daField<T>& property) {
    std::visit(
        [&](auto member) {
            if constexpr (std::is_member_object_pointer_v<decltype(member)>) to.*member = from.*member;
        },
        property);
}

template <typename T>
bool SameProperty(const T& a, const T& b, const daField<T>& property) {
    return std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::string T::*>) {
                // The writers store an empty text as one blank.
                return TrimBlanks(a.*member) == TrimBlanks(b.*member);
            } else if constexpr (std::is_member_object_pointer_v<M>) {
                return a.*member == b.*member;
            } else {
                return true;
            }
        },
        property);
}

bool Kept(const SideNames& names, std::string_view column) {
    for (const char* kept : names.keptColumns) {
        if (EqualsNoCase(kept, column)) return true;
    }
    return false;
}

// The "dd/MM/yyyy" of a stored date text; "" for none.
std::string DateText(const std::string& stored) {
    if (TrimBlanks(stored).empty()) return {};
    return FormatDate(ReadDate(Value(stored)), kDatePattern);
}

// A bill as the next year stores it, with the change counter read with it.
template <typename H>
struct StoredBill {
    H row;
    std::int64_t changeCount = 0;
};
template <typename H>
using StoredBills = std::map<BillKey, StoredBill<H>>;

// The next year's bills (or the one of `only`), read in one statement: the
// walk looks each open-year bill up here instead of asking per bill.
template <typename H>
StoredBills<H> ReadNextBills(const CarryRun& run, const BillKey* only) {
    const SideNames& names = NamesOf(static_cast<const H*>(nullptr));
    std::string sql = "SELECT * FROM " + run.next.Table(names.table);
    Params params;
    if (only) {
        sql += " WHERE " + Dialect::QuoteIdentifier(names.number) + " = ? AND \"Year\" = ?";
        params = {only->first, only->second};
    }
    StoredBills<H> bills;
    for (Recordset rs = run.next.db->OpenRecordset(sql, params, RecordsetType::Snapshot); !rs.Eof(); rs.MoveNext()) {
        StoredBill<H> bill;
        FillFromRow(rs, bill.row);
        bill.changeCount = rs[kChangeCountColumn].IntOr(0);
        BillKey key{Number(bill.row), YearOf(bill.row)};
        bills.emplace(std::move(key), std::move(bill));
    }
    return bills;
}

// Writes `source` over `stored` (nullptr: as a new row).
template <typename H>
void CopyHeader(const CarryRun& run, const H& source, const StoredBill<H>* stored, double adjustment) {
    const SideNames& names = NamesOf(static_cast<const H*>(nullptr));
    auto holder = HolderOn(*run.next.db);
    const std::string table = run.NextTable(names.table);
    H row = stored ? stored->row : H{};
    for (const auto& c : H::Columns()) {
        if (!Kept(names, c.name)) CopyProperty(row, source, c.property);
    }
    DoneOf(row) = Done(source) + (stored && adjustment > 0 ? adjustment : 0);
    if (!stored) {
        // A note carried as a bill took its id in the next year from the next
        // year's own series, which the open year does not see: a bill typed
        // there late may hold the same id. The id is each database's own
        // (bills are named across the years by number and year), so such a
        // bill takes a new one there.
        const bool taken =
            !TrimBlanks(IdOf(row)).empty() && !run.next.db
                                                   ->Query("SELECT 1 FROM " + run.next.Table(names.table) + " WHERE " +
                                                               Dialect::QuoteIdentifier(names.id) + " = ?",
                                                           {IdOf(row)})
                                                   .Eof();
        if (TrimBlanks(IdOf(row)).empty() || taken) {
            ZRGBL next;
            next.gCompanyDb = std::shared_ptr<Connection>(run.next.db, [](Connection*) {});
            IdOf(row) = DocNoScheme::GetNewDocumentNo(next, TypeOf(row), table, names.id,
                                                      ReadDate(Value(DateOf(row))));
        }
        InsertRow(holder.get(), table, row);
        return;
    }
    // The internal id stays the one the next year knows the bill by.
    IdOf(row) = IdOf(const_cast<H&>(stored->row));
    // Only the columns that changed are written, by the statement that steps
    // the counter, stored as the bill's writer stores them; a rerun over
    // unchanged figures writes nothing, so a clerk's display of the bill in
    // the next year stays current.
    const std::vector<WriteCell> cells = writer_detail::Cells(row);
    std::vector<ColumnValue> changed;
    std::size_t i = 0;
    for (const auto& c : H::Columns()) {
        const WriteCell& cell = cells[i++];
        if (c.update == UpdateRule::Key || c.update == UpdateRule::Never) continue;
        if (!SameProperty(row, stored->row, c.property)) changed.emplace_back(c.name, UpdatedValue(cell));
    }
    if (changed.empty()) return;
    const std::vector<ColumnValue> key{{names.number, Number(row)}, {"Year", YearOf(row)}};
    if (!StepChangeCount(*run.next.db, table, key, stored->changeCount, changed)) {
        throw Error(kErrNoCurrentRow, "CopyHeader", kTextNoCurrentRecord);
    }
}

double AdjustmentOf(const std::map<BillKey, double>& adjustments, const BillKey& key) {
    const auto settled = adjustments.find(key);
    return settled == adjustments.end() ? 0 : settled->second;
}

void DeleteNextBill(const CarryRun& run, const SideNames& names, const BillKey& key) {
    const bool sales = std::string_view(names.table) == "InvoiceHeader";
    for (const char* table : {names.table, sales ? "InvoiceDetail" : "PurchaseDetail"})
        run.next.db->Execute("DELETE FROM " + run.next.Table(table) + " WHERE " +
                                 Dialect::QuoteIdentifier(names.number) + " = ? AND \"Year\" = ?",
                             {key.first, key.second});
}

// The two lines that name a bill the run leaves as the next year has it.
void NameConflict(const CarryRun& run, const SideNames& names, const BillKey& key, const std::string& date,
                  double balance, double adjustment) {
    run.Line(std::string(names.label) + key.first + "; Year: " + std::to_string(key.second) + "; Dated: " +
             DateText(date) + ";---");
    run.Line("---C/F Balance: " + NumberText(balance) + "; Adjustment Already Made in Next FY: " +
             NumberText(adjustment));
}

// The bill's lines as this year holds them, in place of the next year's:
// a return there is proposed their terms and set against the bill by them.
void CopyLines(const CarryRun& run, const SideNames& names, const BillKey& key) {
    const std::string table = std::string_view(names.table) == "InvoiceHeader" ? "InvoiceDetail" : "PurchaseDetail";
    const std::string where =
        " WHERE " + Dialect::QuoteIdentifier(names.number) + " = ? AND " + Dialect::QuoteIdentifier("Year") + " = ?";
    run.next.db->Execute("DELETE FROM " + run.next.Table(table) + where, {key.first, key.second});
    Recordset rs = run.current.db->OpenRecordset("SELECT * FROM " + run.current.Table(table) + where,
                                                 {key.first, key.second}, RecordsetType::Snapshot);
    std::string list, marks;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        list += (i ? ", " : "") + Dialect::QuoteIdentifier(rs.FieldName(i));
        marks += i ? ", ?" : "?";
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        Params values;
        for (int i = 0; i < rs.FieldCount(); ++i) values.push_back(rs.Field(i));
        run.next.db->Execute("INSERT INTO " + run.next.Table(table) + " (" + list + ") VALUES (" + marks + ")",
                             values);
    }
}

template <typename H>
void CarryBill(const CarryRun& run, const H& source, const StoredBills<H>& nextBills,
               const std::map<BillKey, double>& adjustments) {
    const SideNames& names = NamesOf(static_cast<const H*>(nullptr));
    const double balance = FromPaise(ledger::PendingPaise(source.Total, Done(source)));
    const bool open = ledger::BillIsOpen(source.Total, Done(source));
    const BillKey key{Number(source), YearOf(source)};
    const auto found = nextBills.find(key);
    if (found == nextBills.end()) {
        if (open) {
            CopyHeader<H>(run, source, nullptr, 0);
            CopyLines(run, names, key);
        }
        return;
    }
    const double adjustment = AdjustmentOf(adjustments, key);
    if (CompareAmounts(adjustment, 0) <= 0) {
        if (open) {
            CopyHeader(run, source, &found->second, adjustment);
            CopyLines(run, names, key);
        } else {
            DeleteNextBill(run, names, key);
        }
        return;
    }
    // What the next year settled of the bill, it settled against the party
    // it then had: moving the bill to another party would leave that
    // party's receipts settling a bill that is not his.
    const bool sameParty = EqualsNoCase(TrimBlanks(source.PartyCode), TrimBlanks(found->second.row.PartyCode));
    if (open && CompareAmounts(balance, adjustment) >= 0 && sameParty) {
        CopyHeader(run, source, &found->second, adjustment);
        CopyLines(run, names, key);
        return;
    }
    NameConflict(run, names, key, DateOf(source), balance, adjustment);
    if (!sameParty) {
        run.Line("---Its party is now " + std::string(TrimBlanks(source.PartyCode)) +
                 "; the next financial year settled it as " + std::string(TrimBlanks(found->second.row.PartyCode)) +
                 "'s and keeps it so.");
    }
}

// The next year's bills that came from this year (any year code but the
// next year's own) and that this year no longer holds: deleted here after
// an earlier run carried them. Each leaves the next year, named, unless the
// next year has settled some of it; then it stays as it is, named for a
// clerk to decide, so nothing the next year adjusted is dropped unseen.
template <typename H>
void RemoveBillsNoLongerHeld(const CarryRun& run, const StoredBills<H>& nextBills,
                             const std::map<BillKey, double>& adjustments, const std::set<BillKey>& held) {
    const SideNames& names = NamesOf(static_cast<const H*>(nullptr));
    for (const auto& [key, stored] : nextBills) {
        if (key.second == run.nextYearCode || held.count(key)) continue;
        const double adjustment = AdjustmentOf(adjustments, key);
        if (CompareAmounts(adjustment, 0) > 0) {
            NameConflict(run, names, key, DateOf(stored.row), 0, adjustment);
            run.Line("---It is no longer in this year; the next financial year keeps it for what it settled of it.");
            continue;
        }
        DeleteNextBill(run, names, key);
        run.Line(std::string(names.label) + key.first + "; Year: " + std::to_string(key.second) + "; Dated: " +
                 DateText(DateOf(stored.row)) + "; no longer in this year: removed from the next financial year.");
    }
}

template <typename H>
void CarryOneBill(const CarryRun& run, const H& source) {
    const BillKey key{Number(source), YearOf(source)};
    const char* kind = NamesOf(static_cast<const H*>(nullptr)).kind;
    std::map<BillKey, double> adjustment{
        {key, GetNextYearAdjustments(run.next, kind, key.first, key.second, run.nextYearCode)}};
    CarryBill(run, source, ReadNextBills<H>(run, &key), adjustment);
}

template <typename H>
void TransferBills(const CarryRun& run, CarryStep step) {
    const SideNames& names = NamesOf(static_cast<const H*>(nullptr));
    run.Line(names.started);
    run.At(step);
    const StoredBills<H> nextBills = ReadNextBills<H>(run, nullptr);
    const auto adjustments = GetNextYearAdjustmentsByBill(run.next, names.kind, run.nextYearCode);
    std::set<BillKey> held = NoteBillsHeld(run, std::is_same_v<H, daPurchaseHeader>);
    Recordset rs = run.current.db->OpenRecordset("SELECT * FROM " + run.current.Table(names.table) + " ORDER BY " +
                                                     Dialect::QuoteIdentifier(names.date) + ", " +
                                                     Dialect::QuoteIdentifier(names.number) + ", \"Year\"",
                                                 {}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        H bill;
        FillFromRow(rs, bill);
        held.insert({Number(bill), YearOf(bill)});
        CarryBill(run, bill, nextBills, adjustments);
    }
    rs.Close();
    RemoveBillsNoLongerHeld(run, nextBills, adjustments, held);
    run.Line(names.over);
}

}  // namespace

std::string PartyJoin(const Side& side, const std::string& account) {
    return " JOIN " + side.Table("AccountMaster") + " a ON a.\"Accountcode\" = " + account + " JOIN " +
           side.Table("CategoryMaster") + " c ON c.\"Categorycode\" = a.\"Categorycode\""
           " AND c.\"Subcategorycode\" = a.\"Subcategorycode\" AND c.\"Accounttype\" = 3";
}

std::set<BillKey> NoteBillsHeld(const CarryRun& run, bool payables) {
    std::set<BillKey> held;
    const Side& cur = run.current;
    Recordset notes = cur.db->OpenRecordset(
        "SELECT n.\"VoucherNo\", n.\"Year\" FROM " + cur.Table("CrDrNoteHdr") + " n" +
            PartyJoin(cur, "n.\"AccountCode\"") + " WHERE n.\"Year\" = ? AND n.\"CrDr\" = ? AND c.\"Crdr\" = ?",
        {run.yearCode, payables, payables ? 0 : -1}, RecordsetType::Snapshot);
    for (; !notes.Eof(); notes.MoveNext()) {
        held.insert({notes["VoucherNo"].TextOr(""), static_cast<int>(notes["Year"].IntOr(0))});
    }
    return held;
}

std::string CarryRun::NextTable(std::string_view name) const {
    // The writers quote "schema.table" part by part; the side's prefix is
    // already quoted.
    std::string plain;
    for (char c : next.prefix) {
        if (c != '"') plain += c;
    }
    return plain + std::string(name);
}

void CarryInvoice(const CarryRun& run, const daInvoiceHeader& source) { CarryOneBill(run, source); }
void CarryPurchaseBill(const CarryRun& run, const daPurchaseHeader& source) { CarryOneBill(run, source); }

void TransferReceivables(const CarryRun& run) { TransferBills<daInvoiceHeader>(run, CarryStep::Receivables); }
void TransferPayables(const CarryRun& run) { TransferBills<daPurchaseHeader>(run, CarryStep::Payables); }

}  // namespace veltrano::yearend
