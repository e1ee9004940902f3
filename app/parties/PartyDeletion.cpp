#include "app/parties/PartyDeletion.h"

#include <initializer_list>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRTRANS.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

struct InUseCheck {
    std::initializer_list<const char*> types;
    const char* table;
    std::initializer_list<const char*> columns;  // any one naming the party counts
    const char* line;
};

const InUseCheck kChecks[] = {
    {{"IM", "MF", "SP"}, "PO", {"PartyCode"}, "Party Code in use by Purchase Order;"},
    {{"CE", "BY", "GD"}, "PO", {"EDGPPartyCode", "BillToPartyCode"}, "Party Code in use by Purchase Order;"},
    {{"BY"}, "ProInvHdr", {"PartyCode"}, "Party Code in use by Proforma Sales Invoice;"},
    {{"BR"}, "ProInvHdr", {"BrokerCode"}, "Party Code in use by Proforma Sales Invoice;"},
    {{"SM"}, "ProInvHdr", {"SalesManCode"}, "Party Code in use by Proforma Sales Invoice;"},
    {{"BY"}, "Quotation", {"PartyCode"}, "Party Code in use by Quotation;"},
    {{"SM"}, "Quotation", {"SalesManCode"}, "Party Code in use by Quotation;"},
    {{"BR"}, "Quotation", {"BrokerCode"}, "Party Code in use by Quotation;"},
    {{"AG"}, "Quotation", {"CommAgentCode"}, "Party Code in use by Quotation;"},
    {{"GD", "MF", "IM", "SP", "CR", "BY", "CE"}, "Stock", {"Consignor", "Consignee"},
     "Party Code in use by Stock Receipt/Dispatch;"},
    {{"TR"}, "StockInward", {"Transporter"}, "Party Code in use by Stock Receipt;"},
    {{"IM", "MF"}, "StockItemMfgDoc", {"MfgrCode"}, "Party Code in use by Stock Receipt Manufacturing Details;"},
    {{"TR"}, "StockOutward", {"Transporter"}, "Party Code in use by Stock Dispatch;"},
    {{"BR"}, "StockOutward", {"BrokerCode"}, "Party Code in use by Stock Dispatch;"},
    {{"SM"}, "StockOutward", {"SalesManCode"}, "Party Code in use by Stock Dispatch;"},
    {{"BR"}, "InvoiceHeader", {"BrokerCode"}, "Party Code in use by Sales Invoice;"},
    {{"SM"}, "InvoiceHeader", {"SalesManCode"}, "Party Code in use by Sales Invoice;"},
};

bool Applies(const InUseCheck& check, std::string_view partyType) {
    for (const char* type : check.types) {
        if (partyType == type) return true;
    }
    return false;
}

bool Names(Connection& db, const InUseCheck& check, std::string_view partyCode) {
    std::string where;
    Params params;
    for (const char* column : check.columns) {
        if (!where.empty()) where += " OR ";
        where += Dialect::QuoteIdentifier(column) + " = ?";
        params.push_back(std::string(partyCode));
    }
    return !db.Query("SELECT 1 FROM " + Dialect::QuoteIdentifier(check.table) + " WHERE " + where, params).Eof();
}

}  // namespace

std::string PartyInUseMessage(Connection& db, std::string_view partyType, std::string_view partyCode) {
    std::string message;
    for (const InUseCheck& check : kChecks) {
        if (Applies(check, partyType) && Names(db, check, partyCode)) message += std::string(check.line) + "\r\n";
    }
    return message;
}

PartyDeleteResult DeleteParty(const ZRGBL& g, std::string_view partyType, std::string_view partyCode) {
    Connection& db = CompanyDbOf(g);
    auto showInUse = [](const std::string& message) { CurrentPrompt().Board("Message Board", message); };
    if (std::string inUse = PartyInUseMessage(db, partyType, partyCode); !inUse.empty()) {
        showInUse(inUse);
        return PartyDeleteResult::InUse;
    }
    const InputAnswer reason = CurrentPrompt().Input(kPartyDeleteReasonPrompt, kProductTitle, "");
    if (reason.cancelled) return PartyDeleteResult::Cancelled;
    if (TrimBlanks(reason.text).empty()) {
        ShowMessage(kPartyDeleteReasonMissing, Icon::Critical);
        return PartyDeleteResult::NoReason;
    }
    std::string inUse;
    {
        TransactionGuard guard(db);
        inUse = PartyInUseMessage(db, partyType, partyCode);
        if (inUse.empty()) {
            ExecuteOneRow(db, "DELETE FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {std::string(partyCode)});
            ZRTRANS::WriteEventLog(g, kPartyProgramId, partyCode, "0", "D", reason.text, ZRTRANS::kRecordDeleted);
            guard.Commit();
        }
    }
    if (!inUse.empty()) {
        showInUse(inUse);
        return PartyDeleteResult::InUse;
    }
    return PartyDeleteResult::Deleted;
}

}  // namespace veltrano
