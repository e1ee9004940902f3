/*
 * Keeps the rules for party opening bills: which accounts the lookup offers, which side a party is
 * on, and the tab captions for that side. Accounttype 3 marks a party in both the lookup's filter
 * and PartyOnSalesSide, so the two tests must change together. The bool PartyOnSalesSide returns
 * has the same sense as the argument of OpeningBillCaptions.
 */
#include "app/receivables/OpeningBills.h"

#include "platform/db/Connection.h"

namespace veltrano {

TabCaptions OpeningBillCaptions(bool sales) {
    // "Invioce" is how the screen has always spelled it.
    if (sales) return {"&1 Sales Invioce", "&2 Debit Note", "&3 Advance Receipt", "&4 Credit Note"};
    return {"&1 Purchase Invioce", "&2 Credit Note", "&3 Advance Payment", "&4 Debit Note"};
}

ExtLookupRequest OpeningBillsLookup() {
    ExtLookupRequest r;
    r.query.table = "CategoryMaster";
    // Matches on Categorycode and Subcategorycode together, as PartyOnSalesSide does, since the
    // category row is picked by the pair.
    r.query.joins = {LookupJoin{"AccountMaster", "Categorycode", "CategoryMaster", "Categorycode",
                                {{"Subcategorycode", "Subcategorycode"}}}};
    r.query.columns = {LookupColumn::Of("AccountMaster", "Accountcode"), LookupColumn::Of("AccountMaster", "Accounttitle")};
    r.query.where = {LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Eq, Value(3)}};
    r.query.sortBy = {LookupField{"AccountMaster", "Accounttitle"}};
    r.filterKinds = {ExtFilterKind::Text, ExtFilterKind::Text};
    return r;
}

std::optional<bool> PartyOnSalesSide(Connection& db, std::string_view code) {
    Recordset rs = db.OpenRecordset(
        R"(SELECT c."Accounttype", c."Crdr" FROM "AccountMaster" a
             INNER JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode"
                                          AND c."Subcategorycode" = a."Subcategorycode"
            WHERE a."Accountcode" = ?)",
        {std::string(code)}, RecordsetType::Snapshot);
    // An unknown code and an account of another type both give nullopt, so callers cannot tell
    // them apart.
    if (rs.Eof() || rs["Accounttype"].IntOr(0) != 3) return std::nullopt;
    return rs["Crdr"].BoolOr(false);
}

}  // namespace veltrano
