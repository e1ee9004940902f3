/*
 * Saves one bill's auxiliary record by adding a row through a recordset. Store does the write and
 * lets failures through; Add wraps it and turns an Error into a message and false.
 */
#include "app/receivables/clsARAPAux.h"

#include "app/receivables/ARAPDates.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"

namespace veltrano {

void clsARAPAux::Store(Connection& db) const {
    using receivables::BillDateValue;
    // The condition is never true, so no existing rows are fetched; the recordset only supplies
    // the columns for AddNew.
    Recordset rs = db.OpenRecordset(R"(SELECT * FROM "ARAPAux" WHERE 1=2)", {}, RecordsetType::Dynaset);
    rs.AddNew();
    rs.SetField("ARAPID", ARAPID);
    rs.SetField("CorrespondingAccount", CorrespondingAccount);
    rs.SetField("Credit", Credit);
    rs.SetField("OrderNo", OrderNo);
    rs.SetField("OrderDate", BillDateValue(OrderDate));
    rs.SetField("BrokerCode", BrokerCode);
    rs.SetField("SalesManCode", SalesManCode);
    rs.SetField("BankCode", BankCode);
    rs.SetField("PaymentTerms", PaymentTerms);
    rs.SetField("RefNo", RefNo);
    rs.SetField("RefDate", BillDateValue(RefDate));
    rs.SetField("InstrumentNo", InstrumentNo);
    rs.SetField("InstrumentDate", BillDateValue(InstrumentDate));
    rs.SetField("BankName", BankName);
    rs.SetField("BranchName", BranchName);
    // The fields set since AddNew are saved here, so a failure before this point stores no row.
    rs.Update();
}

bool clsARAPAux::Add(Connection& db) {
    try {
        Store(db);
        return true;
    } catch (const Error& e) {
        ShowMessage(std::to_string(e.Number()) + " : " + FailureText(e), Icon::Information);
        return false;
    }
}

}  // namespace veltrano
