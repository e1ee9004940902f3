// Readers of the chart of accounts, the ledger postings and the journal, and
// the account-number and voucher-counter generators. The readers are column
// lists read by the frame of daRecord.h; the generators read and never write,
// and reserve nothing: a proposed number is taken only once the caller
// stores its row.
//
// Keys of rows addressed by more than one column (categories, postings,
// journal vouchers and lines) are the row's full key joined with
// kKeySeparator, so two different rows never share a key: "J04/001" entry 13
// and "J04/0011" entry 3 stay apart, and so do postings of one voucher
// number in two years or of two voucher types.
//
// Identifiers in query text are spelled as the schema creates them (the
// server compares quoted names exactly); column reads match without case.
#include "data/core/daReadAll.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/Numbering.h"
#include "data/accounts/daAccount.h"
#include "data/accounts/daCategory.h"
#include "data/accounts/daJournalDetail.h"
#include "data/accounts/daJournalHeader.h"
#include "data/accounts/daTransaction.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

const ReadColumn<daCategory> kCategoryColumns[] = {
    {"Categorycode", &daCategory::Categorycode},
    {"Categoryname", &daCategory::CategoryName},
    {"Subcategorycode", &daCategory::Subcategorycode},
    {"Subcategoryname", &daCategory::SubCategoryName},
    {"Relatedcategorycode", &daCategory::RelatedCategoryCode, ColumnType::Text, TextGuard()},
    {"Relatedsubcategorycode", &daCategory::RelatedSubCategoryCode, ColumnType::Text, TextGuard()},
    {"Crdr", &daCategory::crdr, ColumnType::Integer},
    {"Consolidated", &daCategory::Consolidated, ColumnType::Boolean},
    {"Lastaccountno", &daCategory::LastAccountNo, ColumnType::Integer, ZeroGuard()},
    {"Accounttype", &daCategory::AccountType, ColumnType::Byte, ZeroGuard()},
    {"Onemany", &daCategory::OneMany, ColumnType::Boolean},
    {"CategoryOrder", &daCategory::CategoryOrder, ColumnType::Text, TextGuard()},
    {"SubCategoryOrder", &daCategory::SubCategoryOrder, ColumnType::Text, TextGuard()},
    {"Schedule", &daCategory::Schedule, ColumnType::Text, TextGuard()},
};

const ReadColumn<daAccount> kAccountColumns[] = {
    {"CategoryCode", &daAccount::Categorycode},
    {"SubcategoryCode", &daAccount::Subcategorycode},
    {"AccountCode", &daAccount::accountcode},
    {"Accounttitle", &daAccount::Accounttitle},
    {"Openingbal", &daAccount::Openingbal, ColumnType::Double, ZeroGuard()},
    {"Obcrdr", &daAccount::Obcrdr, ColumnType::Boolean},
    {"Turnovercr", &daAccount::Turnovercr, ColumnType::Double, ZeroGuard()},
    {"Turnoverdr", &daAccount::Turnoverdr, ColumnType::Double, ZeroGuard()},
    {"Closingbal", &daAccount::Closingbal, ColumnType::Double, ZeroGuard()},
    {"Cbcrdr", &daAccount::Cbcrdr, ColumnType::Boolean},
    {"Closed", &daAccount::Closed, ColumnType::Boolean},
    {"Description", &daAccount::Description, ColumnType::Text, TextGuard()},
    {"Depreciation", &daAccount::Depreciation, ColumnType::Double, ZeroGuard()},
    {"Interest", &daAccount::Interest, ColumnType::Double},
    {"InterestCrDr", &daAccount::InterestCrDr, ColumnType::Boolean},
    {"TDS", &daAccount::TDS, ColumnType::Double},
    {"TDSCrDr", &daAccount::TDSCrDr, ColumnType::Boolean},
    {"AccountMap", &daAccount::AccountMap, ColumnType::Text, TextGuard()},
    {"MachineNo", &daAccount::MachineNo, ColumnType::Text, TextGuard()},
    {"TBOBCrDr", &daAccount::TBOBCrDr, ColumnType::Boolean},
    {"TBOpeningBal", &daAccount::TBOpeningBal, ColumnType::Double, ZeroGuard()},
    {"TrialBalance", &daAccount::TrialBalance, ColumnType::Boolean},
    {"InterestRate", &daAccount::InterestRate, ColumnType::Single, ZeroGuard()},
    {"NoTDS", &daAccount::NoTDS, ColumnType::Boolean},
    {"CreditLimit", &daAccount::CreditLimit, ColumnType::Double, ZeroGuard()},
    {"CreditDays", &daAccount::CreditDays, ColumnType::Integer, ZeroGuard()},
    {"CreditLock", &daAccount::CreditLock, ColumnType::Boolean},
    {"CreditLockLevel", &daAccount::CreditLockLevel, ColumnType::Single, ZeroGuard()},
    {"ChangeCount", &daAccount::ChangeCount, ColumnType::Long, ZeroGuard()},
};

// The posting date reaches its text property as "dd/MM/yyyy" (ReadText).
const ReadColumn<daTransaction> kTransactionColumns[] = {
    {"Voucherno", &daTransaction::voucherno},
    {"Year", &daTransaction::Year, ColumnType::Integer},
    {"Entryno", &daTransaction::EntryNo, ColumnType::Integer},
    {"Detailentryno", &daTransaction::Detailentryno, ColumnType::Integer},
    {"Date", &daTransaction::TransactionDate},
    {"Accountno", &daTransaction::AccountNo},
    {"Amount", &daTransaction::amount, ColumnType::Double, ZeroGuard()},
    {"Crdr", &daTransaction::crdr, ColumnType::Boolean},
    {"Type", &daTransaction::TransactionType, ColumnType::Text, TextGuard()},
    {"Cummulativesum", &daTransaction::Cummulativesum, ColumnType::Double, ZeroGuard()},
    {"TrnSubType", &daTransaction::TrnSubType, ColumnType::Text, OnNull(Value("-"))},
};

// No guards: the journal's writers never store Null (an empty narration is
// stored as blanks), so a Null here is a row no writer made, and fails.
const ReadColumn<daJournalHeader> kJournalHeaderColumns[] = {
    {"voucherno", &daJournalHeader::voucherno},
    {"voucherdate", &daJournalHeader::voucherdate},
    {"TrnType", &daJournalHeader::TrnType},
    {"Narration", &daJournalHeader::Narration},
    {"Year", &daJournalHeader::Year, ColumnType::Integer},
};

const ReadColumn<daJournalDetail> kJournalDetailColumns[] = {
    {"voucherno", &daJournalDetail::voucherno},
    {"voucherdate", &daJournalDetail::voucherdate},
    {"TrnType", &daJournalDetail::TrnType},
    {"Narration", &daJournalDetail::Narration},
    {"Year", &daJournalDetail::Year, ColumnType::Integer},
    {"AccountNo", &daJournalDetail::AccountNo},
    {"amount", &daJournalDetail::amount, ColumnType::Double},
    {"crdr", &daJournalDetail::crdr, ColumnType::Boolean},
    {"EntryNo", &daJournalDetail::EntryNo, ColumnType::Integer},
    {"PVAmount", &daJournalDetail::PVAmount, ColumnType::Double},
    {"PVoucherNo", &daJournalDetail::PVoucherNo},
    {"PVYear", &daJournalDetail::PVYear, ColumnType::Integer},
    {"TDSBankBranch", &daJournalDetail::TDSBankBranch},
    {"TDSChallan", &daJournalDetail::TDSChallan},
    {"TDSPercent", &daJournalDetail::TDSPercent, ColumnType::Single},
    {"TDSSCPercent", &daJournalDetail::TDSSCPercent, ColumnType::Single},
    {"TDSEDCessPercent", &daJournalDetail::TDSEDCessPercent, ColumnType::Single},
    {"TDSSHEDCessPercent", &daJournalDetail::TDSSHEDCessPercent, ColumnType::Single},
};

// The category and sub-category conditions of GetCategories and both
// account-number generators.
daQuery& CategoryConditions(daQuery& query, std::string_view category, std::string_view subCategory) {
    return query.EqualsIf(!IsBlank(category), "Categorycode", category)
        .EqualsIf(!IsBlank(subCategory), "Subcategorycode", subCategory);
}

// One more than `largest` (1 when there is none) as a Long; beyond the Long
// range raises "Overflow".
std::int32_t NextLong(std::optional<std::int64_t> largest) {
    std::vector<std::int64_t> serials;
    if (largest) serials.push_back(*largest);
    return ReadLong(Value(static_cast<long long>(NextSerial(serials))));
}

// The journal readers' conditions. The type is tested on TrnType, the column
// in which the journal's writers keep the voucher type.
daQuery JournalQuery(std::string_view table, std::string_view voucherNo, std::int32_t year, std::string_view type) {
    auto query = daQuery::AllOf(table);
    query.EqualsIf(!IsBlank(voucherNo), "VoucherNo", voucherNo)
        .EqualsIf(year > 0, "Year", year)
        .EqualsIf(!IsBlank(type), "TrnType", type);
    return query;
}

}  // namespace

KeyedCollection<daCategory> daReadAll::GetCategories(Text Categorycode, Text Subcategorycode) {
    return WithLocation("Data Acces:daReadAll. Function: GetCategories.", [&] {
        auto query = daQuery::AllOf(daCategory::kTable);
        CategoryConditions(query, Categorycode, Subcategorycode);
        return ReadRows<daCategory>(Holder(), query, kCategoryColumns, [](const daCategory& c) {
            return CompositeKey({c.Categorycode, c.Subcategorycode});
        });
    });
}

KeyedCollection<daAccount> daReadAll::GetAccounts(Text accountcode, Text AccountName) {
    return WithLocation("Data Acces:daReadAll . Function: GetAccounts.", [&] {
        auto query = daQuery::AllOf(daAccount::kTable)
                         .EqualsIf(!IsBlank(accountcode), "Accountcode", accountcode)
                         .EqualsIf(!IsBlank(AccountName), "Accounttitle", AccountName);
        return ReadRows<daAccount>(Holder(), query, kAccountColumns,
                                   [](const daAccount& a) { return a.accountcode; });
    });
}

// The next serial is one more than the largest numeric serial among the
// account codes that are exactly the row's sub-category code followed by
// digits (CK9 and CK10 give 11). Codes of any other shape are passed over.
std::int32_t daReadAll::GetMaxAccountNo(Text varCategory, Text varSubCategory) {
    return WithLocation("Data Acces:daReadall . Function: GetMaxAccountNo.", [&] {
        daQuery query("SELECT " + daQuery::Quote("Accountcode") + ", " + daQuery::Quote("Subcategorycode") +
                      " FROM " + daQuery::Quote(daAccount::kTable));
        CategoryConditions(query, varCategory, varSubCategory);
        Recordset rs = OpenQuery(Holder(), query);
        std::optional<std::int64_t> largest;
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
            const Value& code = rs.Field("Accountcode");
            const Value& subCategory = rs.Field("Subcategorycode");
            if (code.IsNull() || subCategory.IsNull()) continue;
            const NumberStyle style{ReadText(subCategory), 0, ""};
            if (auto serial = SerialOf(style, ReadText(code))) largest = std::max(largest.value_or(0), *serial);
        }
        rs.Close();
        return NextLong(largest);
    });
}

std::int32_t daReadAll::GetLastAccountNo(Text varCategory, Text varSubCategory) {
    return WithLocation("Data Acces:daReadall . Function: GetLastAccountNo.", [&] {
        daQuery query("SELECT MAX(" + daQuery::Quote("Lastaccountno") + ") AS " + daQuery::Quote("MaximumAccountNo") +
                      " FROM " + daQuery::Quote(daCategory::kTable));
        CategoryConditions(query, varCategory, varSubCategory);
        Recordset rs = OpenQuery(Holder(), query);
        std::optional<std::int64_t> largest;
        if (rs.IsOpen() && !rs.Eof() && !rs.Field("MaximumAccountNo").IsNull()) {
            largest = ReadLong(rs.Field("MaximumAccountNo"));
        }
        rs.Close();
        return NextLong(largest);
    });
}

// The posting table is the connection kind's (Dialect::PostingTable). Rows
// come in entry-number order; the voucher, year and type after it only make
// the order of equal entry numbers the same on both engines.
KeyedCollection<daTransaction> daReadAll::GetTransaction(Text varVoucherno, std::int32_t VoucherYear, Text TrnType) {
    return WithLocation("Data Acces:daReadAll . Function: GetTransaction.", [&] {
        daCommon& holder = Holder();
        holder.OpenConnection();
        const std::string table = Dialect(*holder.Connection()).PostingTable();
        // A voucher number of blanks is present: it selects the empty number.
        auto query = daQuery::AllOf(table)
                         .EqualsIf(!IsEmpty(varVoucherno), "Voucherno", TrimBlanks(varVoucherno))
                         .EqualsIf(VoucherYear != 0, "Year", VoucherYear)
                         .EqualsIf(!IsBlank(TrnType), "Type", TrimBlanks(TrnType))
                         .OrderBy(daQuery::Quote("Entryno") + ", " + daQuery::Quote("Voucherno") + ", " +
                                  daQuery::Quote("Year") + ", " + daQuery::Quote("Type"));
        return ReadRows<daTransaction>(holder, query, kTransactionColumns, [](const daTransaction& t) {
            return CompositeKey(
                {t.voucherno, std::to_string(t.Year), t.TransactionType, std::to_string(t.EntryNo)});
        });
    });
}

// One more than the largest last number among the counter rows that match
// (with month, year and type given, the table's key leaves one row); 1 when
// none matches.
std::int32_t daReadAll::GetMaxVoucherNo(std::int32_t varMonth, std::int32_t varYear, Text varType) {
    return WithLocation("Data Acces:daReadAll . Function: GetMaxVoucherNo.", [&] {
        daQuery query("SELECT MAX(" + daQuery::Quote("lastno") + ") AS " + daQuery::Quote("lastno") + " FROM " +
                      daQuery::Quote("Vouchers"));
        query.EqualsIf(varMonth > 0, "month", varMonth)
            .EqualsIf(varYear > 0, "Year", varYear)
            .EqualsIf(!IsBlank(varType), "Type", varType);
        Recordset rs = OpenQuery(Holder(), query);
        std::optional<std::int64_t> largest;
        if (rs.IsOpen() && !rs.Eof() && !rs.Field("lastno").IsNull()) largest = ReadLong(rs.Field("lastno"));
        rs.Close();
        return NextLong(largest);
    });
}

KeyedCollection<daJournalHeader> daReadAll::GetJournalHeader(Text varVoucherno, std::int32_t varYear, Text varType) {
    return WithLocation("Data Acces:daReadAll . Function: GetJournalHeader.", [&] {
        auto query = JournalQuery(daJournalHeader::kTable, varVoucherno, varYear, varType);
        return ReadRows<daJournalHeader>(Holder(), query, kJournalHeaderColumns, [](const daJournalHeader& h) {
            return CompositeKey({h.voucherno, std::to_string(h.Year)});
        });
    });
}

KeyedCollection<daJournalDetail> daReadAll::GetJournalDetail(Text varVoucherno, std::int32_t varYear, Text varType) {
    return WithLocation("Data Acces:daReadAll . Function: GetJournalDetail.", [&] {
        auto query = JournalQuery(daJournalDetail::kTable, varVoucherno, varYear, varType);
        return ReadRows<daJournalDetail>(Holder(), query, kJournalDetailColumns, [](const daJournalDetail& d) {
            return CompositeKey({d.voucherno, std::to_string(d.Year), std::to_string(d.EntryNo)});
        });
    });
}

}  // namespace veltrano
