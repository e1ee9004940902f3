/*
 * Saves one bill header together with its auxiliary record and hands out its settlement details on
 * demand. Add relies on SetARAPID having run after the last SetAux, because clsARAPs::ReadSet
 * joins the two rows on an equal ARAPID.
 */
#include "app/receivables/clsARAPHdr.h"

#include "app/receivables/ARAPDates.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

std::shared_ptr<clsARAPDtls> clsARAPHdr::Details() {
    if (!details_) details_ = std::make_shared<clsARAPDtls>();
    return details_;
}

void clsARAPHdr::SetARAPID(std::string id) {
    arapId_ = std::move(id);
    if (aux_) aux_->ARAPID = arapId_;
}

bool clsARAPHdr::Add(Connection& db) {
    using receivables::BillDateValue;
    try {
        // A header without its auxiliary row is half a bill: both rows go in
        // under one savepoint, or neither does.
        TransactionGuard guard(db);
        // The condition 1=2 matches no row, so the recordset opens empty and serves just to
        // append.
        Recordset rs = db.OpenRecordset(R"(SELECT * FROM "ARAPHdr" WHERE 1=2)", {}, RecordsetType::Dynaset);
        rs.AddNew();
        rs.SetField("ARAPID", arapId_);
        rs.SetField("ARAPType", ARAPType);
        rs.SetField("ARAPDate", BillDateValue(ARAPDate));
        rs.SetField("AccountCode", Accountcode);
        rs.SetField("VNo", VNo);
        rs.SetField("VYear", VYear);
        rs.SetField("VEntryNo", VEntryNo);
        rs.SetField("VDate", BillDateValue(VDate));
        rs.SetField("VAmount", VAmount);
        rs.Update();
        // Raised after the header row was written. Unwinding ends the guard without Commit before
        // the handler runs, so the message appears once that row is gone.
        if (!aux_) throw Error(kErrProgramFault, "Veltrano", "The bill has no auxiliary record.");
        aux_->Store(db);
        guard.Commit();
        return true;
    } catch (const Error& e) {
        ShowMessage(std::to_string(e.Number()) + " : " + FailureText(e), Icon::Information);
        return false;
    }
}

}  // namespace veltrano
