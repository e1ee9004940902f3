/*
 * Collects bill headers in memory, either built from voucher values or loaded from the database,
 * and works out the next bill number of a month. Add and ReadSet both append to items_, while
 * GetARAPNo is independent of any set and works from the stored numbers alone.
 */
#include "app/receivables/clsARAPs.h"

#include <vector>

#include "app/receivables/ARAPDates.h"
#include "common/Numbering.h"
#include "data/core/SeriesLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

std::shared_ptr<clsARAPHdr> clsARAPs::Add(const ARAPBillValues& v, std::string_view sKey) {
    auto header = std::make_shared<clsARAPHdr>();
    header->VNo = v.VNo;
    header->VYear = v.VYear;
    header->VEntryNo = v.VEntryNo;
    header->VDate = v.VDate;
    header->VAmount = v.VAmount;
    // The header's constructor has just made this record, so the pointer is not null and the
    // values land in the header's own record.
    clsARAPAux& aux = *header->Aux();
    aux.CorrespondingAccount = v.CorrespondingAccount;
    aux.Credit = v.Credit;
    aux.OrderNo = v.OrderNo;
    aux.OrderDate = v.OrderDate;
    aux.BrokerCode = v.BrokerCode;
    aux.SalesManCode = v.SalesManCode;
    aux.BankCode = v.BankCode;
    aux.PaymentTerms = v.PaymentTerms;
    aux.RefNo = v.RefNo;
    aux.RefDate = v.RefDate;
    aux.InstrumentNo = v.InstrumentNo;
    aux.InstrumentDate = v.InstrumentDate;
    aux.BankName = v.BankName;
    aux.BranchName = v.BranchName;
    // An empty sKey means no key at all rather than the key "", so several bills can be added
    // without one.
    return sKey.empty() ? items_.Add(header) : items_.Add(header, sKey);
}

// The stem joins the kind and the month: type "S" with "05/04/2024" gives "S202404". The date is
// parsed first, so a bad one raises before the series is locked.
std::string clsARAPs::GetARAPNo(Connection& db, std::string_view type, std::string_view date) {
    const Date d = receivables::ParseBillDate(date);
    const std::string stem = std::string(type) + FormatDate(d, "yyyyMM");
    const Dialect dialect(db);
    // Locked before the read, because numbers read earlier could be out of date by the time the
    // lock is held.
    LockSeries(db, "ARAPHdr", "ARAPNo", stem);
    // The four serial characters of each stored number of the stem; the
    // numbering engine keeps those of exactly the shape stem, serial, "-".
    Recordset rs = db.OpenRecordset(
        R"(SELECT DISTINCT "ARAPNo" FROM "ARAPHdr" WHERE )" + dialect.LikeCondition(R"("ARAPNo")"),
        {BillNumberPattern(stem)}, RecordsetType::Snapshot);
    std::vector<std::string> stored;
    for (; !rs.Eof(); rs.MoveNext()) stored.push_back(rs["ARAPNo"].TextOr(""));
    // For the first bill of a month the list is empty, and the bill rule alone decides the serial.
    return NextBillNumber(stem, stored);
}

int clsARAPs::ReadSet(Connection& db, std::string_view vNo, long vYear, std::string_view accountcode) {
    using receivables::BillDateText;
    // The inner join leaves out a header that has no auxiliary row. The three values bind to the
    // question marks by position, so their order must follow the WHERE clause.
    Recordset rs = db.OpenRecordset(
        R"(SELECT h."ARAPID", h."ARAPType", h."ARAPDate", h."AccountCode", h."VNo", h."VYear", h."VEntryNo",
                  h."VDate", h."VAmount", a."CorrespondingAccount", a."Credit", a."OrderNo", a."OrderDate",
                  a."BrokerCode", a."SalesManCode", a."BankCode", a."PaymentTerms", a."RefNo", a."RefDate",
                  a."InstrumentNo", a."InstrumentDate", a."BankName", a."BranchName"
             FROM "ARAPHdr" h INNER JOIN "ARAPAux" a ON a."ARAPID" = h."ARAPID"
            WHERE h."VNo" = ? AND h."VYear" = ? AND h."AccountCode" = ?)",
        {std::string(vNo), vYear, std::string(accountcode)}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        auto header = std::make_shared<clsARAPHdr>();
        // Set through the setter so that the auxiliary record receives the same ARAPID.
        header->SetARAPID(rs["ARAPID"].AsText());
        header->ARAPType = rs["ARAPType"].AsText();
        header->ARAPDate = BillDateText(rs["ARAPDate"]);
        header->Accountcode = rs["AccountCode"].AsText();
        header->VNo = rs["VNo"].AsText();
        header->VYear = static_cast<long>(rs["VYear"].AsInt());
        header->VEntryNo = static_cast<long>(rs["VEntryNo"].AsInt());
        header->VDate = BillDateText(rs["VDate"]);
        header->VAmount = rs["VAmount"].AsDouble();
        clsARAPAux& aux = *header->Aux();
        aux.CorrespondingAccount = rs["CorrespondingAccount"].AsText();
        aux.Credit = static_cast<long>(rs["Credit"].AsInt());
        // Columns read with TextOr("") may be Null and then come back as an empty text.
        aux.OrderNo = rs["OrderNo"].TextOr("");
        aux.OrderDate = BillDateText(rs["OrderDate"]);
        aux.BrokerCode = rs["BrokerCode"].TextOr("");
        aux.SalesManCode = rs["SalesManCode"].TextOr("");
        aux.BankCode = rs["BankCode"].TextOr("");
        aux.PaymentTerms = rs["PaymentTerms"].TextOr("");
        aux.RefNo = rs["RefNo"].TextOr("");
        aux.RefDate = BillDateText(rs["RefDate"]);
        aux.InstrumentNo = rs["InstrumentNo"].TextOr("");
        aux.InstrumentDate = BillDateText(rs["InstrumentDate"]);
        aux.BankName = rs["BankName"].TextOr("");
        aux.BranchName = rs["BranchName"].TextOr("");
        // Appended after every field was converted, so a failing row leaves no half-filled bill in
        // the set. Reading the same voucher twice without Clear appends its bills twice.
        items_.Add(header);
    }
    return 0;
}

}  // namespace veltrano
