// Which receipt lines each despatch line leaves from: oldest first over the
// stored figures of open receipt lines (the excise invoice over the RG23D
// register; a return to a supplier from his own bills' and receipts' lines
// first), the split of each draw over the receipt line's manufacturer's
// documents, the lot dialog for lot-wise items, and the undoing of a line's draws when its
// quantity changes. Balances are read unlocked here; the save re-checks
// every draw under lock (data/stock/StockDraws.h).
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "app/accounts/ReturnSetOff.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/stock/LotRules.h"
#include "app/stock/StockOutwardRules.h"
#include "app/stock/clsStock.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/core/daRecord.h"
#include "data/stock/DrawOrder.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

constexpr double kQtyEpsilon = kQuantityTolerance;

// Takes `excess` off the members from the last backwards: a member made on
// the screen that falls to 0 goes, a stored one stays flagged 3 at 0.
template <typename Members>
void TrimFromLast(Members& members, double excess) {
    for (int i = members.Count(); i >= 1 && excess > kQtyEpsilon; --i) {
        auto& m = members.Item(static_cast<std::size_t>(i));
        if (m.AEDStatus == kToDelete) continue;
        if (m.Quantity > excess + kQtyEpsilon) {
            m.Quantity -= excess;
            m.AEDStatus = m.QtyBeforeAdjustment > 0 ? kToEdit : kToAdd;
            return;
        }
        excess -= m.Quantity;
        m.Quantity = 0;
        if (m.QtyBeforeAdjustment > 0)
            m.AEDStatus = kToDelete;
        else
            members.Remove(static_cast<std::size_t>(i));
    }
}

// One candidate of a fill walk: what the database still holds of it.
struct Candidate {
    std::string id;
    double quantity = 0;
    double drawn = 0;
    bool plain = false;  // a receipt line under no manufacturer's document
};

// Draws `need` from the candidates in order into the members (found by
// `idOf`, never by key); returns what is still missing.
template <typename Members, typename IdOf, typename MakeNew>
double FillInOrder(Members& members, const std::vector<Candidate>& rows, double need, IdOf idOf, MakeNew makeNew) {
    for (const Candidate& row : rows) {
        if (need <= kQtyEpsilon) break;
        typename std::remove_reference_t<decltype(members.Item(std::size_t{1}))>* found = nullptr;
        for (auto& m : members)
            if (idOf(m) == row.id) found = &m;
        if (found) {
            // What this very draw took beyond its stored quantity is not yet
            // in the database's sum.
            const double available = row.quantity - row.drawn - (found->Quantity - found->QtyBeforeAdjustment);
            if (available <= kQtyEpsilon) continue;
            const double take = std::min(available, need);
            found->AEDStatus = found->QtyBeforeAdjustment > 0 ? kToEdit : kToAdd;
            found->Quantity += take;
            need -= take;
        } else {
            const double available = row.quantity - row.drawn;
            if (available <= kQtyEpsilon) continue;
            const double take = std::min(available, need);
            auto& m = makeNew(row.id);
            m.Quantity = take;
            m.AEDStatus = kToAdd;
            m.QtyBeforeAdjustment = 0;
            need -= take;
        }
    }
    return need;
}

// The candidates of a query whose columns are the id, the quantity, what
// is drawn and, when there is a fourth, the excise mark (0 for none).
std::vector<Candidate> ReadCandidates(Recordset rs) {
    std::vector<Candidate> rows;
    const bool marked = rs.FieldCount() > 3;
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({ReadText(rs.Field(0)), rs.Field(1).IsNull() ? 0 : ReadDouble(rs.Field(1)),
                        rs.Field(2).IsNull() ? 0 : ReadDouble(rs.Field(2)),
                        marked && !rs.Field(3).IsNull() && ReadDouble(rs.Field(3)) == 0});
    return rows;
}

// Whether the candidates hold `need` beyond what the members already take
// of them, as FillInOrder counts it.
bool Covered(clsStockOut2Ins& members, const std::vector<Candidate>& rows, double need) {
    double available = 0;
    for (const Candidate& row : rows) {
        double left = row.quantity - row.drawn;
        const clsStockOut2In* found = nullptr;
        for (auto& m : members)
            if (m.StockItemInId == row.id) found = &m;
        if (found) left -= found->Quantity - found->QtyBeforeAdjustment;
        if (left > kQtyEpsilon) available += left;
    }
    return available >= need - kQtyEpsilon;
}

// Adds to `into` those of `more` it does not hold yet, in their order.
void AppendNew(std::vector<Candidate>& into, const std::vector<Candidate>& more) {
    for (const Candidate& c : more)
        if (std::none_of(into.begin(), into.end(), [&](const Candidate& o) { return o.id == c.id; }))
            into.push_back(c);
}

// The account a supplier's bills are kept under: the return's own, or, for
// a return to vendor, which names none, the account his party is kept under.
std::string BilledTo(Connection& db, std::string_view account, std::string_view party) {
    if (!TrimBlanks(account).empty() || TrimBlanks(party).empty()) return std::string(account);
    return db.Scalar("SELECT \"AccountCode\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {std::string(party)})
        .TextOr("");
}

// The open receipt lines of `itemCode` a return to a supplier takes before
// any other stock: those of `bills`, the bills its set-off goes against, the
// latest bill first (ReturnSetOff::BillsOfItem, the one order for both),
// then the supplier's other receipts, the latest first. Returned goods so
// leave at the cost of the bill the supplier is debited for, and the stock
// left is valued at what the purchases still hold. `godown` empty is any
// godown.
std::vector<Candidate> SuppliersOwnLines(Connection& db, const std::vector<ReturnSetOff::BillRef>& bills,
                                         std::string_view party, std::string_view itemCode, std::string_view godown,
                                         const Date& until) {
    const std::string open =
        " si.\"ItemCode\" = ? AND si.\"QtyLeft\" > 0" + std::string(godown.empty() ? "" : " AND si.\"LeftGodown\" = ?") +
        " AND si.\"LeftDate\" <= ? ORDER BY si.\"LeftExcise\", si.\"LeftDate\" DESC, si.\"StockItemId\" DESC";
    const auto tail = [&](Params params) {
        params.emplace_back(std::string(itemCode));
        if (!godown.empty()) params.emplace_back(std::string(godown));
        params.emplace_back(DateValue(until));
        return params;
    };
    constexpr const char* kColumns =
        "SELECT si.\"StockItemId\", si.\"Quantity\", si.\"Quantity\" - si.\"QtyLeft\", si.\"LeftExcise\"";
    std::vector<Candidate> rows;
    for (const ReturnSetOff::BillRef& bill : bills)
        AppendNew(rows, ReadCandidates(db.Query(std::string(kColumns) +
                                                    " FROM \"PurchaseDetail\" pd INNER JOIN \"StockItem\" si"
                                                    " ON si.\"StockItemId\" = pd.\"StockItemID\""
                                                    " WHERE pd.\"PNumber\" = ? AND pd.\"Year\" = ? AND" +
                                                    open,
                                                tail({bill.number, static_cast<long long>(bill.year)}))));
    if (!TrimBlanks(party).empty())
        AppendNew(rows, ReadCandidates(db.Query(std::string(kColumns) +
                                                    " FROM \"StockItem\" si INNER JOIN \"Stock\" st"
                                                    " ON st.\"StockID\" = si.\"StockId\" WHERE st.\"Consignor\" = ? AND" +
                                                    open,
                                                tail({std::string(party)}))));
    return rows;
}

}  // namespace

std::vector<std::string> OrderedRegisterEntries(const std::vector<std::string>& entries,
                                                const std::vector<std::vector<std::string>>& linesOfBills,
                                                std::string_view first) {
    // Each entry's place: the clerk's first, then by the first bill holding
    // it, then those of no bill; ties keep the register's order.
    const auto rank = [&](const std::string& id) -> std::size_t {
        if (!first.empty() && id == first) return 0;
        for (std::size_t b = 0; b < linesOfBills.size(); ++b)
            if (std::find(linesOfBills[b].begin(), linesOfBills[b].end(), id) != linesOfBills[b].end()) return b + 1;
        return linesOfBills.size() + 1;
    };
    std::vector<std::string> out = entries;
    std::stable_sort(out.begin(), out.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    return out;
}

namespace {

// The supplier's register entries of the item in the godown a return to him
// draws before anything else, in the order it draws them
// (OrderedRegisterEntries): the entry the clerk named, then those of the
// bills it is set against, the latest bill first, then his others in the
// register's order, the oldest first.
std::vector<Candidate> SuppliersRegisterEntries(Connection& db, const std::vector<ReturnSetOff::BillRef>& bills,
                                                std::string_view party, std::string_view itemCode,
                                                std::string_view godown, const Date& until, std::string_view first) {
    auto [sql, params] = RegisterCandidatesStatement(itemCode, godown, until);
    const std::string where = " WHERE ";
    sql.replace(sql.find(where), where.size(),
                " INNER JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\" WHERE st.\"Consignor\" = ? AND ");
    params.insert(params.begin(), std::string(party));
    const std::vector<Candidate> entries = ReadCandidates(db.Query(sql, params));
    if (entries.empty()) return entries;
    std::vector<std::vector<std::string>> linesOfBills;
    for (const ReturnSetOff::BillRef& bill : bills) {
        std::vector<std::string>& lines = linesOfBills.emplace_back();
        for (Recordset rs = db.Query("SELECT \"StockItemID\" FROM \"PurchaseDetail\""
                                     " WHERE \"PNumber\" = ? AND \"Year\" = ?",
                                     {bill.number, static_cast<long long>(bill.year)});
             !rs.Eof(); rs.MoveNext())
            lines.push_back(ReadTextOr(rs.Field(0), ""));
    }
    std::vector<std::string> ids;
    for (const Candidate& c : entries) ids.push_back(c.id);
    std::vector<Candidate> rows;
    for (const std::string& id : OrderedRegisterEntries(ids, linesOfBills, first))
        rows.push_back(*std::find_if(entries.begin(), entries.end(), [&](const Candidate& c) { return c.id == id; }));
    return rows;
}

}  // namespace

std::pair<std::string, Params> RegisterCandidatesStatement(std::string_view itemCode, std::string_view godown,
                                                          const Date& until) {
    // The register's lines of the item in the godown that still hold
    // something by their stored figure (data/stock/StockFigures.h), found
    // through the index of the open lines, then tested by what their
    // manufacturer's documents hold: the item's spent register lines, most
    // of the register on old books, are not read. A figure is kept only on a
    // receipt line into a godown, with its godown and day, so the receipt
    // itself is not read: joined to the receipts, the server, without
    // statistics of the books, read the godown's receipts over at each line.
    // A line whose figure is spent is drawn in full, and the save's re-check
    // would refuse a further draw on it whatever its documents show.
    return {"SELECT si.\"StockItemId\", si.\"Quantity\", SUM(om.\"Quantity\") AS \"SumOfQuantity\""
            " FROM \"StockItem\" si INNER JOIN \"StockItemMfgDoc\" m ON si.\"StockItemId\" = m.\"StockItemId\""
            " LEFT JOIN \"StockOutItemMfgDoc\" om ON m.\"StockMfgDocId\" = om.\"StockMfgDocId\""
            " WHERE m.\"RG23DNo\" IS NOT NULL AND si.\"ItemCode\" = ? AND si.\"QtyLeft\" <> 0"
            " AND si.\"LeftGodown\" = ? AND si.\"LeftDate\" <= ?"
            " GROUP BY si.\"LeftDate\", si.\"StockItemId\", si.\"Quantity\""
            " HAVING si.\"Quantity\" - COALESCE(SUM(om.\"Quantity\"), 0) > 0"
            " ORDER BY si.\"LeftDate\", si.\"StockItemId\"",
            {std::string(itemCode), std::string(godown), DateValue(until)}};
}

void StockOutwardRules::ClearLineAllocations(int row) {
    clsStockItem* line = LineOf(row);
    if (!line) return;
    auto& links = line->clsStockOut2Ins();
    for (int i = links.Count(); i >= 1; --i) {
        clsStockOut2In& link = links.Item(static_cast<std::size_t>(i));
        if (link.QtyBeforeAdjustment > 0) {
            link.Quantity = 0;
            link.AEDStatus = kToDelete;
            auto clear = [](auto& draws) {
                for (int j = draws.Count(); j >= 1; --j) {
                    auto& d = draws.Item(static_cast<std::size_t>(j));
                    if (d.QtyBeforeAdjustment > 0) {
                        d.Quantity = 0;
                        d.AEDStatus = kToDelete;
                    } else {
                        draws.Remove(static_cast<std::size_t>(j));
                    }
                }
            };
            clear(link.clsStockOutItemLots());
            clear(link.clsStockOutItemMfgDocs());
        } else {
            links.Remove(static_cast<std::size_t>(i));
        }
    }
}

std::string StockOutwardRules::ChooseRG23DGodown(std::string_view itemCode) {
    // What each RG23D receipt line of the item still holds, its godown's
    // lines one after another, summed per godown in the order met.
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT s.\"Consignee\", p.\"PartyAbbr\", si.\"Quantity\" AS \"TotalQty\","
        " SUM(om.\"Quantity\") AS \"SumOfQuantity\" FROM \"Stock\" s"
        " INNER JOIN \"StockItem\" si ON s.\"StockID\" = si.\"StockId\""
        " INNER JOIN \"StockItemMfgDoc\" m ON si.\"StockItemId\" = m.\"StockItemId\""
        " INNER JOIN \"PartyMaster\" p ON s.\"Consignee\" = p.\"PartyCode\""
        " LEFT JOIN \"StockOutItemMfgDoc\" om ON m.\"StockMfgDocId\" = om.\"StockMfgDocId\""
        " WHERE m.\"RG23DNo\" IS NOT NULL AND si.\"ItemCode\" = ?"
        " AND substr(CAST(s.\"DocType\" AS TEXT), 1, 1) = '1'"
        " GROUP BY si.\"StockItemId\", s.\"Consignee\", p.\"PartyAbbr\", si.\"Quantity\", si.\"ItemCode\","
        " s.\"DocType\" HAVING si.\"Quantity\" - COALESCE(SUM(om.\"Quantity\"), 0) > 0"
        " ORDER BY s.\"Consignee\", si.\"StockItemId\"",
        {std::string(itemCode)});
    std::string prompt;
    std::string godown, abbr;
    double available = 0;
    bool open = false;
    auto closeGodown = [&] {
        if (open) prompt += NumberText(available) + "\t" + godown + "\t" + abbr + "\t\r\n";
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string consignee = ReadTextOr(rs["Consignee"], "");
        if (!open || consignee != godown) {
            closeGodown();
            godown = consignee;
            abbr = ReadTextOr(rs["PartyAbbr"], "");
            available = 0;
            open = true;
        }
        available += (rs["TotalQty"].IsNull() ? 0 : ReadDouble(rs["TotalQty"])) -
                     (rs["SumOfQuantity"].IsNull() ? 0 : ReadDouble(rs["SumOfQuantity"]));
    }
    closeGodown();
    InputAnswer answer = CurrentPrompt().Input(prompt, "", "");
    // The number names the godown as its four-digit code shows it (4.6 is
    // GD0005); one past any code a godown can have names none, as 0 does.
    const double number = answer.cancelled ? 0 : Val(answer.text);
    if (number == 0 || !(std::fabs(number) < 1e9)) {
        header.consignorCode.clear();
        header.consignorName.clear();
        return "";
    }
    // Checked as if typed: a number of no godown leaves none.
    header.consignorCode = "GD" + FormatNumber(number, "0000");
    ConsignorLeft();
    return header.consignorCode;
}

bool StockOutwardRules::UsesGodownDomain() const { return kind_.stockDomain == 1; }

void StockOutwardRules::StockButton(int row, bool withoutWindow) {
    clsStockItem* line = LineOf(row);
    if (!line) return;
    const std::string code = items_.Text(socol::kItemCode, row);
    if (!line->ItemCode.empty() && line->ItemCode != code) {
        ShowMessage("You cannot change item after FIFO adjustment.\r\nPlease delete this line and re-enter.",
                    Icon::Exclamation);
        items_.SetText(socol::kItemCode, row, line->ItemCode, GridModel::Notify::No);
        return;
    }
    line->ItemCode = code;
    line->Quantity = Num(socol::kQty, row);
    const std::string caption = items_.Text(socol::kStock, row);
    if (caption == "FIFO") {
        AllocateFIFO(row);
        return;
    }
    if (caption != "LOT") return;
    if (kind_.code == "32" && header.consignorCode.empty()) {
        if (withoutWindow) return;
        ChooseRG23DGodown(code);
        if (header.consignorCode.empty()) {
            ShowMessage("Please select a valid godown", Icon::Information);
            return;
        }
    }
    LotRules lots(&CompanyDbOf(g_));
    lots.LocalMode = static_cast<std::int32_t>(mode);
    lots.xclsStockItem = line;
    lots.StockItemOrMfgrItem = kIssueLots;
    lots.ItemCode = code;
    lots.OutDocDate = header.docDate;
    lots.Consignor = header.consignorType == 1 ? header.consignorCode : header.consigneeCode;
    lots.mStockDomain = kind_.stockDomain;
    lots.txtTotal = FormatNumber(line->Quantity, "0.00");
    // The save writes a stored line's draws only when the line is flagged.
    const bool changed =
        withoutWindow ? lots.DrawOldestFirstAndClose() && lots.Changed() : runLotDialog && runLotDialog(lots);
    if (changed && line->AEDStatus == kUnchanged) line->AEDStatus = kToEdit;
    const bool balanced = std::fabs(line->clsStockOut2Ins().TotalQuantity() - line->Quantity) < kQtyEpsilon;
    items_.SetText(socol::kView, row, balanced ? "A" : "...", GridModel::Notify::No);
    if (balanced) items_.SetActiveCell(socol::kItemCode, row + 1);
}

void StockOutwardRules::RegisterEntryChosen(int row, const std::string& inLineId) {
    clsStockItem* line = LineOf(row);
    if (!line || TrimBlanks(inLineId).empty()) return;
    line->DrawFirstFrom = inLineId;
    // Drawn afresh, so that the named entry is taken before the others.
    ClearLineAllocations(row);
    items_.SetText(socol::kView, row, "...", GridModel::Notify::No);
    StockButton(row);
    if (line->AEDStatus == kUnchanged) line->AEDStatus = kToEdit;
    // The debit note's charge of the duty sent back is the new draw's.
    CalculateTotals();
}

void StockOutwardRules::AllocateFIFO(int row) {
    clsStockItem* line = LineOf(row);
    if (!line) return;
    std::string godown = header.consignorCode;
    if (kind_.code == "32" && godown.empty()) {
        godown = ChooseRG23DGodown(line->ItemCode);
        if (godown.empty()) {
            ShowMessage("Please select a valid godown", Icon::Information);
            return;
        }
    }
    auto& links = line->clsStockOut2Ins();
    const double allocated = links.TotalQuantity();
    const double wanted = line->Quantity;
    std::vector<Candidate> rows;
    if (allocated > wanted + kQtyEpsilon) {
        TrimFromLast(links, allocated - wanted);
        items_.SetText(socol::kView, row, "A", GridModel::Notify::No);
    } else if (allocated < wanted - kQtyEpsilon) {
        const std::optional<Date> day = ParseDate(header.docDate, kDatePattern);
        const Date until = day ? Date::FromParts(day->Year(), day->Month(), day->Day(), 23, 59, 59).value_or(*day)
                               : Date();
        Connection& db = CompanyDbOf(g_);
        if (kind_.stockDomain == 2) {
            const auto [sql, params] = RegisterCandidatesStatement(line->ItemCode, godown, until);
            rows = ReadCandidates(db.Query(sql, params));
        } else {
            // Goods sent back to their supplier leave from the register entries
            // they came in on, where he sent them in under one, before any
            // other stock: their duty goes back with them. Those of the bill
            // the return is set against go first, so that the duty sent back,
            // the register and the bill it is set against name one bill.
            const bool toSupplier = kind_.code == "33" || kind_.code == "38";
            std::vector<ReturnSetOff::BillRef> bills;
            if (toSupplier) {
                const Date returned =
                    ParseDate(kind_.IsInvoice() ? InvoiceDateText() : header.docDate, kDatePattern)
                        .value_or(until)
                        .DateOnly();
                bills = ReturnSetOff::BillsOfItem(db, BilledTo(db, header.account, header.consigneeCode),
                                                  line->ItemCode, returned);
            }
            std::vector<Candidate> own;
            if (DrawsOnRegister() && !TrimBlanks(header.consigneeCode).empty() && godown != "GD0000")
                own = SuppliersRegisterEntries(db, bills, header.consigneeCode, line->ItemCode, godown, until,
                                               line->DrawFirstFrom);
            // The item's open lines only, in the order they are drawn
            // (data/stock/DrawOrder.h). Only as many are read as cover what
            // is wanted.
            const bool mixed = godown == "GD0000";
            const double need = wanted - allocated;
            for (long long limit = 8;; limit *= 4) {
                const DrawOrderStatement open =
                    OpenLinesInDrawOrder(line->ItemCode, mixed ? std::string_view() : std::string_view(godown), until, limit);
                rows = ReadCandidates(db.Query(open.sql, open.params));
                if (static_cast<long long>(rows.size()) < limit || Covered(links, rows, need)) break;
            }
            if (toSupplier)
                AppendNew(own, SuppliersOwnLines(db, bills, header.consigneeCode, line->ItemCode,
                                                 mixed ? std::string() : godown, until));
            if (!own.empty()) {
                AppendNew(own, rows);
                rows = std::move(own);
            }
        }
        const double missing = FillInOrder(
            links, rows, wanted - allocated, [](const clsStockOut2In& l) { return l.StockItemInId; },
            [&](const std::string& id) -> clsStockOut2In& {
                clsStockOut2In& l = links.Add(id);
                l.StockItemInId = id;
                return l;
            });
        if (missing > kQtyEpsilon) {
            const double found = wanted - missing;
            // The godown the line leaves from is named: the stock of the
            // others is no stock of this despatch.
            const std::string where =
                godown == "GD0000" || TrimBlanks(godown).empty()
                    ? std::string("of all godowns")
                    : "at " + (godown == header.consignorCode && !TrimBlanks(header.consignorName).empty()
                                   ? header.consignorName
                                   : godown);
            ShowMessage("Quantity available in stock " + where + " \t = \t" + NumberText(found) +
                            " units. \r\nAdditional Requirement \t = \t" +
                            NumberText(missing) + " units. \r\n\r\nDespatch Quantity will be changed to " +
                            NumberText(found) + " units. ",
                        Icon::Information);
            // Unnotified: a quantity typed clears the line's draws, and these
            // are the draws the cut quantity is made of.
            items_.SetText(socol::kQty, row, NumberText(found), GridModel::Notify::No);
            line->Quantity = found;
            items_.Recalc();
            CalculateTotals();
            items_.SetText(socol::kView, row, found > kQtyEpsilon ? "A" : "...", GridModel::Notify::No);
        } else {
            items_.SetText(socol::kView, row, "A", GridModel::Notify::No);
        }
    } else {
        items_.SetText(socol::kView, row, "A", GridModel::Notify::No);
    }
    // A receipt line under no manufacturer's document has none to split a
    // draw over: no need to ask.
    for (auto& link : links) {
        const bool plain = std::any_of(rows.begin(), rows.end(),
                                       [&](const Candidate& c) { return c.plain && c.id == link.StockItemInId; });
        if (!plain || link.clsStockOutItemMfgDocs().Count() > 0) AllocateMfgDocs(link.Quantity, link);
    }
    items_.SetActiveCell(socol::kSO, row);
}

void StockOutwardRules::AllocateMfgDocs(double quantity, clsStockOut2In& link) {
    auto& draws = link.clsStockOutItemMfgDocs();
    const double drawn = draws.TotalQuantity();
    if (std::fabs(drawn - quantity) < kQtyEpsilon) return;
    if (drawn > quantity) {
        TrimFromLast(draws, drawn - quantity);
        return;
    }
    const std::vector<Candidate> rows = ReadCandidates(CompanyDbOf(g_).Query(
        "SELECT m.\"StockMfgDocId\", m.\"SuppQty\", SUM(om.\"Quantity\") AS \"SumOfQuantity\""
        " FROM \"StockItemMfgDoc\" m LEFT JOIN \"StockOutItemMfgDoc\" om ON m.\"StockMfgDocId\" = om.\"StockMfgDocId\""
        " WHERE m.\"StockItemId\" = ? GROUP BY m.\"StockItemId\", m.\"StockMfgDocId\", m.\"SuppQty\""
        " HAVING COALESCE(SUM(om.\"Quantity\"), 0) < m.\"SuppQty\" ORDER BY m.\"StockMfgDocId\"",
        {link.StockItemInId}));
    const double missing = FillInOrder(
        draws, rows, quantity - drawn, [](const clsStockOutItemMfgDoc& d) { return d.StockMfgDocId; },
        [&](const std::string& id) -> clsStockOutItemMfgDoc& {
            clsStockOutItemMfgDoc& d = draws.Add(id);
            d.StockMfgDocId = id;
            d.StockItemInId = link.StockItemInId;
            return d;
        });
    if (missing > kQtyEpsilon && !rows.empty())
        ShowMessage("Mfg Doc not in stock. Qty not adjusted = " + NumberText(missing), Icon::Information);
}

void StockOutwardRules::SalesOrderButton(int row) {
    clsStockItem* line = LineOf(row);
    if (!line) return;
    LotRules setoff(&CompanyDbOf(g_));
    setoff.LocalMode = static_cast<std::int32_t>(mode);
    setoff.ItemCode = items_.Text(socol::kItemCode, row);
    setoff.Consignee = header.consigneeCode;
    setoff.Accountcode = header.account;
    setoff.xclsStockItemSOItems = &line->clsStockItemSOItems();
    setoff.StockItemOrMfgrItem = kSOSetoff;
    setoff.txtTotal = FormatNumber(Num(socol::kQty, row), "0.00");
    if (runLotDialog && runLotDialog(setoff) && line->AEDStatus == kUnchanged) line->AEDStatus = kToEdit;
}

std::string StockOutwardRules::FIFODetails(int row) {
    clsStockItem* line = LineOf(row);
    if (!line) return "";
    const StockDb s{CompanyHolder(g_), CompanyDbOf(g_)};
    // The line object takes the row's item and quantity only at OK: a line
    // being typed is shown as the clerk sees it on the grid.
    const std::string codeCell = items_.Text(socol::kItemCode, row), nameCell = items_.Text(socol::kName, row);
    const std::string code(TrimBlanks(codeCell)), name(TrimBlanks(nameCell));
    std::string text = "FIFO Details for " + (code.empty() ? line->ItemCode : code) +
                       (name.empty() ? std::string() : " " + name) + "\r\n=======================================\r\n";
    int n = 0;
    for (auto& link : line->clsStockOut2Ins()) {
        if (link.AEDStatus == kToDelete) continue;
        text += std::to_string(++n) + ") " + NumberText(link.Quantity) + "\t" + link.GetInwardDetails(s) +
                "\r\n    ------------------------------------\r\n";
        for (auto& d : link.clsStockOutItemMfgDocs())
            if (d.AEDStatus != kToDelete)
                text += "    " + NumberText(d.Quantity) + "\t" + d.GetMfgDocDetails(s) + "\r\n";
        text += "\r\n";
    }
    text += "Total Quantity : " + NumberText(code.empty() ? line->Quantity : Num(socol::kQty, row));
    CurrentPrompt().Board("Message Board", text);
    return text;
}

}  // namespace veltrano
