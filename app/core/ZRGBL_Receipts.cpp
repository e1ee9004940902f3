/*
 * Builds two tab-separated texts from snapshots of the company database. The receipts text is put
 * together from a table of queries that are bound and read alike, and a query without rows adds
 * nothing, not even its heading. The price history is one query whose rows follow a fixed header,
 * so its text is never empty, while the receipts text may be absent and is then not shown. Null
 * columns become empty fields in both, which keeps the later fields of a line at their tab
 * positions.
 */
#include "app/core/ZRGBL_Receipts.h"

#include "app/core/CompanyDbAccess.h"
#include "common/Numbers.h"
#include "common/Prompt.h"

namespace veltrano {

namespace {

constexpr const char* kBreak = "\r\n";

// Empty for a null and also for a value whose parts Date::FromParts refuses. Only year, month and
// day are taken, so a time of day is dropped: 5 March 2024 14:30 gives "05/03/2024".
std::string DateField(const Value& v) {
    if (v.IsNull()) return "";
    SqlDate d = v.AsDate();
    auto date = Date::FromParts(d.year, d.month, d.day);
    return date ? FormatDate(*date, "dd/MM/yyyy") : "";
}

// A null amount stays blank instead of reading 0.00, so it can be told from a real zero.
std::string AmountField(const Value& v) { return v.IsNull() ? "" : FormatNumber(v.AsDouble(), "0.00"); }

std::string PlainField(const Value& v) {
    if (v.IsNull()) return "";
    if (v.GetType() == Value::Type::Double || v.GetType() == Value::Type::Integer) return NumberText(v.AsDouble());
    return v.AsText();
}

// One block of the receipts text. Its sql must take the invoice number first and the year code
// second, and must return VoucherNo, VoucherDate and Amount, because InvoiceReceiptsText reads
// those by name for every block. `reference` is read only when hasReference is true, so the null
// of the journal block is never used as a column name.
struct Section {
    const char* heading;
    const char* sql;
    bool hasReference;
    const char* reference;
};

// Each joins the settling lines to the invoice by bill number and year, and
// takes the lines that settle a sales invoice ("S") alone: a note or a
// purchase bill typed under the invoice's number is another bill.
const Section kSections[] = {
    {"Cash/Bank Details\r\nV.No. \tV. Date      \tInstr # \tAmount\r\n",
     R"(SELECT d."VoucherNo", d."VoucherDate", d."InstrumentNo" AS "Reference", d."Amount"
          FROM "CashDetail" d JOIN "InvoiceHeader" i ON i."Year" = d."PVoucherYear" AND i."InvoiceNo" = d."pendingvoucherno"
         WHERE i."InvoiceNo" = ? AND i."Year" = ? AND d."TransType" = 'S'
         ORDER BY d."VoucherDate", d."VoucherNo", d."EntryNo")",
     true, "Reference"},
    {"\r\nDebit Note Details\r\nV.No. \tV. Date      \tRef #   \tAmount\r\n",
     R"(SELECT d."VoucherNo", d."VoucherDate", d."RefNo" AS "Reference", d."Amount"
          FROM "CrDrNoteDtl" d JOIN "InvoiceHeader" i ON i."Year" = d."PVYear" AND i."InvoiceNo" = d."PVoucherNo"
         WHERE i."InvoiceNo" = ? AND i."Year" = ? AND d."SorP" = 'S'
         ORDER BY d."VoucherDate", d."VoucherNo", d."EntryNo")",
     true, "Reference"},
    {"\r\nJournal Details\r\nV.No. \tV. Date      \tAmount\r\n",
     R"(SELECT d."VoucherNo", d."VoucherDate", d."Amount"
          FROM "JournalDetail" d JOIN "InvoiceHeader" i ON i."Year" = d."PVYear" AND i."InvoiceNo" = d."PVoucherNo"
         WHERE i."InvoiceNo" = ? AND i."Year" = ? AND d."TrnType" = 'S'
         ORDER BY d."VoucherDate", d."VoucherNo", d."EntryNo")",
     false, nullptr},
};

}  // namespace

std::optional<std::string> InvoiceReceiptsText(const ZRGBL& g, std::string_view invoiceNo,
                                               const Date& invoiceDate) {
    Connection& db = CompanyDbOf(g);
    std::string body;
    for (const auto& section : kSections) {
        // The year bound is that of the open company, not one worked out from invoiceDate, which
        // goes into the title line alone.
        Recordset rs = db.OpenRecordset(section.sql, {Value(invoiceNo), Value(g.gYearCode)}, RecordsetType::Snapshot);
        // Must come before the heading is added: body then stays empty when no section has rows,
        // and that is the test for returning nothing.
        if (rs.Eof()) continue;
        body += section.heading;
        for (; !rs.Eof(); rs.MoveNext()) {
            body += rs["VoucherNo"].TextOr("") + "\t" + DateField(rs["VoucherDate"]) + "\t";
            // Journal lines have three fields, as their heading has; the other two sections have
            // four.
            if (section.hasReference) body += rs[section.reference].TextOr("") + "\t";
            body += AmountField(rs["Amount"]) + kBreak;
        }
    }
    if (body.empty()) return std::nullopt;
    return "Details of Receipt/Credits for Sales Invoice No: " + std::string(invoiceNo) + " dt " +
           FormatDate(invoiceDate, "dd/MM/yyyy") + kBreak + kBreak + body;
}

void ShowInvoiceReceipts(const ZRGBL& g, std::string_view invoiceNo, const Date& invoiceDate) {
    if (auto text = InvoiceReceiptsText(g, invoiceNo, invoiceDate)) CurrentPrompt().Board("Message Board", *text);
}

std::string GetLastSalesPrices(const ZRGBL& g, std::string_view partyAccountCode, std::string_view itemCode) {
    std::string text =
        "Inv #\tInv Date\t\tQty\tRate\tDisc\tDisc(O1)\tDisc(O2)\tDisc(O3)\tSC\tED\tConsignee\t\t\tConsignor\t"
        "Sales Tax\t\tGrossRate\tGrossDisc\t\r\n" +
        std::string(180, '=') + kBreak + kBreak;
    // The inner joins drop a sale line whose stock item, stock document, consignee or consignor is
    // not found. The tax is left-joined, so an invoice without a tax row is still listed, with a
    // blank Sales Tax.
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT h."InvoiceNo", h."InvoiceDate", d."Quantity", d."Rate", d."GrossRate", d."GrossDisc",
                  d."DiscPercent", d."Surcharge", d."ED", ce."PartyName" AS "ConsigneePartyName",
                  cr."PartyName" AS "ConsignorPartyName", h."DiscPercent1" AS "DiscOverall1",
                  h."DiscPercent2" AS "DiscOverall2", h."DiscPercent3" AS "DiscOverall3", t."SalesTax" AS "STDesc"
             FROM "InvoiceHeader" h
             JOIN "InvoiceDetail" d ON d."Year" = h."Year" AND d."InvoiceNo" = h."InvoiceNo"
             JOIN "StockItem" si ON si."StockItemId" = d."StockItemId"
             JOIN "Stock" s ON s."StockID" = si."StockId"
             JOIN "PartyMaster" ce ON ce."PartyCode" = s."Consignee"
             JOIN "PartyMaster" cr ON cr."PartyCode" = s."Consignor"
             LEFT JOIN "SalesTaxMaster" t ON t."TaxID" = h."SalesTaxId"
            WHERE h."PartyCode" = ? AND si."ItemCode" = ?
            ORDER BY h."InvoiceDate" DESC, h."InvoiceNo" DESC, d."EntryNo")",
        {Value(partyAccountCode), Value(itemCode)}, RecordsetType::Snapshot);
    // Fills the header's columns from Qty to ED, so the order here must follow the header text.
    // DiscPercent is the line's own discount; the three DiscOverall names are the invoice's,
    // renamed in the query.
    static const char* const kFields[] = {"Quantity",     "Rate",         "DiscPercent", "DiscOverall1",
                                          "DiscOverall2", "DiscOverall3", "Surcharge",   "ED"};
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string line = rs["InvoiceNo"].TextOr("") + "\t" + DateField(rs["InvoiceDate"]);
        for (const char* field : kFields) line += "\t" + PlainField(rs[field]);
        line += "\t" + rs["ConsigneePartyName"].TextOr("") + "\t" + rs["ConsignorPartyName"].TextOr("") + "\t" +
                rs["STDesc"].TextOr("") + "\t" + PlainField(rs["GrossRate"]) + "\t" + PlainField(rs["GrossDisc"]);
        text += line + kBreak;
    }
    return text;
}

}  // namespace veltrano
