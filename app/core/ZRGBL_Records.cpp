#include "app/core/ZRGBL_Records.h"

#include "app/core/CompanyDbAccess.h"
#include "common/Numbers.h"
#include "common/Prompt.h"

namespace veltrano {

namespace {

std::string Joined(std::initializer_list<std::string> parts) {
    std::string text;
    bool first = true;
    for (const auto& part : parts) {
        if (!first) text += ", ";
        text += part;
        first = false;
    }
    return text;
}

constexpr std::int64_t kLargestAccountNumber = 32767;

}  // namespace

std::string TaxTypeText(std::int64_t taxTypeId) {
    switch (taxTypeId) {
        case 0: return "CST";
        case 1: return "LST";
        case 2: return "VAT";
        default: return "";
    }
}

std::string GetPartyDetails(const ZRGBL& g, std::string_view partyCode, PartyDetails& details) {
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT p."Address1", p."Address2", p."Address3", p."ECCNo", p."PaymentTerms", p."Delivery",
                  p."StandardDiscount", p."Remarks", p."TaxTypeId",
                  ci."AttributeValue" AS "City", st."AttributeValue" AS "State",
                  p."Bank", b."PartyName" AS "BankName", p."Transporter", t."PartyName" AS "TransporterName",
                  p."BrokerCode", br."PartyName" AS "BrokerName", p."SalesManCode", sm."PartyName" AS "SalesManName"
             FROM "PartyMaster" p
             LEFT JOIN "AttributeDtls" ci ON p."City" = ci."AttributeNo"
             LEFT JOIN "AttributeDtls" st ON p."State" = st."AttributeNo"
             LEFT JOIN "PartyMaster" b ON p."Bank" = b."PartyCode"
             LEFT JOIN "PartyMaster" t ON p."Transporter" = t."PartyCode"
             LEFT JOIN "PartyMaster" br ON p."BrokerCode" = br."PartyCode"
             LEFT JOIN "PartyMaster" sm ON p."SalesManCode" = sm."PartyCode"
            WHERE p."PartyCode" = ?)",
        {Value(partyCode)}, RecordsetType::Snapshot);
    if (rs.Eof()) {
        details.eccNo.clear();
        details.bankCode.clear();
        details.bankName.clear();
        details.transporterCode.clear();
        details.transporterName.clear();
        details.paymentTerms.clear();
        details.delivery.clear();
        details.standardDiscount = 0;
        return "Party does not exist";
    }
    auto text = [&](const char* field) { return rs[field].TextOr(""); };
    details.eccNo = text("ECCNo");
    details.bankCode = text("Bank");
    details.bankName = text("BankName");
    details.transporterCode = text("Transporter");
    details.transporterName = text("TransporterName");
    details.paymentTerms = text("PaymentTerms");
    details.delivery = text("Delivery");
    details.standardDiscount = rs["StandardDiscount"].DoubleOr(0.0);
    details.brokerCode = text("BrokerCode");
    details.brokerName = text("BrokerName");
    details.salesManCode = text("SalesManCode");
    details.salesManName = text("SalesManName");
    details.remarks = text("Remarks");
    details.taxType = rs["TaxTypeId"].IsNull() ? "" : TaxTypeText(rs["TaxTypeId"].AsInt());
    return Joined({text("Address1"), text("Address2"), text("Address3"), text("City"), text("State")});
}

std::string GetCustomerAddress(const ZRGBL& g, std::string_view accountCode) {
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT "address1", "address2", "address3", "address4" FROM "CustomerMaster" WHERE "accountcode" = ?)",
        {Value(accountCode)}, RecordsetType::Snapshot);
    if (rs.Eof()) return "Account doesn't exist";
    return Joined({rs["address1"].TextOr(""), rs["address2"].TextOr(""), rs["address3"].TextOr(""),
                   rs["address4"].TextOr("")});
}

std::string GetNewAccountCode(const ZRGBL& g, bool peek, std::string_view categoryCode,
                              std::string_view subCategoryCode) {
    Connection& db = CompanyDbOf(g);
    const Params key{Value(categoryCode), Value(subCategoryCode)};
    Value last = db.Scalar(
        R"(SELECT "Lastaccountno" FROM "CategoryMaster" WHERE "Categorycode" = ? AND "Subcategorycode" = ?)", key);
    if (last.IsNull()) {
        bool exists = !db.Scalar(R"(SELECT 1 FROM "CategoryMaster" WHERE "Categorycode" = ? AND "Subcategorycode" = ?)",
                                 key)
                           .IsNull();
        if (!exists) return "";
    }
    std::int64_t number = last.IntOr(0) + 1;
    if (number > kLargestAccountNumber) throw Error(kErrOverflow, "Veltrano", kOverflowDescription);
    if (!peek) {
        // Written as the stored value plus one, so the counter moves exactly one
        // step even if it changed since it was read.
        db.Execute(R"(UPDATE "CategoryMaster" SET "Lastaccountno" = COALESCE("Lastaccountno", 0) + 1
                       WHERE "Categorycode" = ? AND "Subcategorycode" = ?)",
                   key);
        number = db.Scalar(R"(SELECT "Lastaccountno" FROM "CategoryMaster" WHERE "Categorycode" = ? AND "Subcategorycode" = ?)",
                           key)
                     .AsInt();
    }
    return std::string(subCategoryCode) + std::to_string(number);
}

std::string CreateAccount(const ZRGBL& g, std::string_view categoryCode, std::string_view subCategoryCode,
                          std::string_view title, double creditLimit, std::int64_t creditDays) {
    std::string code = GetNewAccountCode(g, false, categoryCode, subCategoryCode);
    if (code.empty()) {
        throw Error(kErrUnexpected, "Veltrano",
                    "No account code can be drawn: category " + std::string(categoryCode) + " and sub-category " +
                        std::string(subCategoryCode) + " do not exist.");
    }
    CompanyDbOf(g).Execute(
        R"(INSERT INTO "AccountMaster" ("Categorycode", "Subcategorycode", "Accountcode", "Accounttitle",
             "Description", "Openingbal", "Obcrdr", "Closingbal", "Cbcrdr", "Depreciation", "Closed",
             "Turnovercr", "Turnoverdr", "Interest", "InterestCrDr", "TDS", "TDSCrDr", "AccountMap",
             "CreditLimit", "CreditDays", "CreditLock", "CreditLockLevel")
           VALUES (?, ?, ?, ?, '', 0, ?, 0, ?, 0, ?, 0, 0, 0, ?, 0, ?, ?, ?, ?, ?, 1))",
        {Value(categoryCode), Value(subCategoryCode), Value(code), Value(title), Value(true), Value(true),
         Value(false), Value(true), Value(true), Value(code), Value(RoundPaiseHalfAway(creditLimit)),
         Value(static_cast<long long>(creditDays)), Value(true)});
    return code;
}

void CreateCustomerRecord(const ZRGBL& g, const CustomerRecord& r) {
    CompanyDbOf(g).Execute(
        R"(INSERT INTO "CustomerMaster" ("accountcode", "address1", "address2", "address3", "address4",
             "telephone", "fax", "residencetel", "mobile", "contactperson", "pan", "Customer Segment", "Region",
             "Group", "City", "SalesTaxReg", "CSTNo",
             "telex", "transporters", "contactadd1", "contactadd2", "contactadd3", "contactadd4", "CentExciseReg",
             "gir", "Range", "PostalAddrRange1", "PostalAddrRange2", "Division", "PostalAddrDivision1",
             "PostalAddrDivision2", "Collectorate", "PostalAddrCollectorate1", "PostalAddrCollectorate2",
             "Reference", "InterestRate", "Discountmotors", "Discountcable", "Discountwires", "DiscountOthers",
             "DiscountSwitchGears", "Discountpumpset", "Yorvat")
           VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,
                   '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, '0', 0, 0, 0))",
        {Value(r.accountCode), Value(r.address1), Value(r.address2), Value(r.address3), Value(r.address4),
         Value(r.telephone), Value(r.fax), Value(r.residenceTel), Value(r.mobile), Value(r.contactPerson),
         Value(r.pan), Value(r.customerSegment), Value(r.region), Value(r.group), Value(r.city),
         Value(r.salesTaxReg), Value(r.cstNo)});
}

double GetClosingBalance(const ZRGBL& g, std::string_view accountCode) {
    Value balance = CompanyDbOf(g).Scalar(R"(SELECT "Closingbal" FROM "AccountMaster" WHERE "Accountcode" = ?)",
                                          {Value(accountCode)});
    if (balance.IsNull()) {
        bool exists = !CompanyDbOf(g)
                           .Scalar(R"(SELECT 1 FROM "AccountMaster" WHERE "Accountcode" = ?)", {Value(accountCode)})
                           .IsNull();
        if (!exists) {
            ShowMessage("Account Code does not exist", Icon::Critical);
            return 0.0;
        }
    }
    return balance.DoubleOr(0.0);
}

bool PartyNameExists(const ZRGBL& g, std::string_view partyName, std::string_view partyType) {
    return !CompanyDbOf(g)
                .Scalar(R"(SELECT 1 FROM "PartyMaster" WHERE "PartyName" = ? AND "PartyType" = ?)",
                        {Value(partyName), Value(partyType)})
                .IsNull();
}

}  // namespace veltrano
