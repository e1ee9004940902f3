// The company parameter reader: every row of Par, keyed by company name.
// Text columns read Null as empty text (dates as "dd/MM/yyyy" text); the
// switch columns have no guard, so a Null there fails the read. The GIR, the
// two service-tax numbers and the tax deduction account number are read too,
// so a record loaded and written back keeps them.
#include "data/core/daReadAll.h"

#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/system/daPar.h"

namespace veltrano {

namespace {

const ReadColumn<daPar> kParColumns[] = {
    {"PMAutoNumbering", &daPar::PMAutoNumbering, ColumnType::Boolean},
    {"PMNumberFormat", &daPar::PMNumberFormat, ColumnType::Text, TextGuard()},
    {"PMNumberStyle", &daPar::PMNumberStyle, ColumnType::Text, TextGuard()},
    {"IMAutoNumbering", &daPar::IMAutoNumbering, ColumnType::Boolean},
    {"IMNumberFormat", &daPar::IMNumberFormat, ColumnType::Text, TextGuard()},
    {"IMNumberStyle", &daPar::IMNumberStyle, ColumnType::Text, TextGuard()},
    {"PCAutoNumbering", &daPar::PCAutoNumbering, ColumnType::Boolean},
    {"PCNumberFormat", &daPar::PCNumberFormat, ColumnType::Text, TextGuard()},
    {"PCNumberStyle", &daPar::PCNumberStyle, ColumnType::Text, TextGuard()},
    {"RG23DEntryNoFormat", &daPar::RG23DEntryNoFormat, ColumnType::Text, TextGuard()},
    {"POAutoNumbering", &daPar::POAutoNumbering, ColumnType::Boolean},
    {"PONumberFormat", &daPar::PONumberFormat, ColumnType::Text, TextGuard()},
    {"PONumberStyle", &daPar::PONumberStyle, ColumnType::Text, TextGuard()},
    {"SOAutoNumbering", &daPar::SOAutoNumbering, ColumnType::Boolean},
    {"SONumberFormat", &daPar::SONumberFormat, ColumnType::Text, TextGuard()},
    {"SONumberStyle", &daPar::SONumberStyle, ColumnType::Text, TextGuard()},
    {"name", &daPar::CompanyName, ColumnType::Text, TextGuard()},
    {"CompanyType", &daPar::CompanyType, ColumnType::Text, TextGuard()},
    {"address1", &daPar::address1, ColumnType::Text, TextGuard()},
    {"address2", &daPar::address2, ColumnType::Text, TextGuard()},
    {"City", &daPar::City, ColumnType::Text, TextGuard()},
    {"telephone", &daPar::telephone, ColumnType::Text, TextGuard()},
    {"telex", &daPar::telex, ColumnType::Text, TextGuard()},
    {"Fax", &daPar::fax, ColumnType::Text, TextGuard()},
    {"email", &daPar::Email, ColumnType::Text, TextGuard()},
    {"financialyearfrom", &daPar::Financialyearfrom, ColumnType::Text, TextGuard()},
    {"financialyearto", &daPar::Financialyearto, ColumnType::Text, TextGuard()},
    {"pan", &daPar::pan, ColumnType::Text, TextGuard()},
    {"SalesTaxReg", &daPar::SalesTaxReg, ColumnType::Text, TextGuard()},
    {"CSalesTaxreg", &daPar::CSalesTaxreg, ColumnType::Text, TextGuard()},
    {"SalesTaxAuthNo", &daPar::SalesTaxAuthNo, ColumnType::Text, TextGuard()},
    {"CentExciseReg", &daPar::CentExciseReg, ColumnType::Text, TextGuard()},
    {"EccNo", &daPar::EccNo, ColumnType::Text, TextGuard()},
    {"Range", &daPar::Range, ColumnType::Text, TextGuard()},
    {"PostalAddrRange1", &daPar::PostalAddrRange1, ColumnType::Text, TextGuard()},
    {"PostalAddrRange2", &daPar::PostalAddrRange2, ColumnType::Text, TextGuard()},
    {"Division", &daPar::Division, ColumnType::Text, TextGuard()},
    {"PostalAddrDivision1", &daPar::PostalAddrDivision1, ColumnType::Text, TextGuard()},
    {"PostalAddrDivision2", &daPar::PostalAddrDivision2, ColumnType::Text, TextGuard()},
    {"Collectorate", &daPar::Collectorate, ColumnType::Text, TextGuard()},
    {"PostalAddrCollectorate1", &daPar::PostalAddrCollectorate1, ColumnType::Text, TextGuard()},
    {"PostalAddrCollectorate2", &daPar::PostalAddrCollectorate2, ColumnType::Text, TextGuard()},
    {"GirNo", &daPar::GirNo, ColumnType::Text, TextGuard()},
    {"VATTIN", &daPar::VATTIN, ColumnType::Text, TextGuard()},
    {"CSTTIN", &daPar::CSTTIN, ColumnType::Text, TextGuard()},
    {"DefaultItemDataSales", &daPar::DefaultItemDataSales, ColumnType::Boolean},
    {"DNReqd", &daPar::DNReqd, ColumnType::Boolean},
    {"Gir", &daPar::gir, ColumnType::Text, TextGuard()},
    {"ServiceTaxRegNo", &daPar::ServiceTaxRegNo, ColumnType::Text, TextGuard()},
    {"ServiceTaxAssCdNo", &daPar::ServiceTaxAssCdNo, ColumnType::Text, TextGuard()},
    {"TaxDeductionAcc", &daPar::TaxDeductionAcc, ColumnType::Text, TextGuard()},
};

}  // namespace

KeyedCollection<daPar> daReadAll::GetPar() {
    return WithLocation("Data Acces:daReadAll . Function: GetPar.", [&] {
        return ReadRows<daPar>(Holder(), daQuery::AllOf("Par"), kParColumns,
                               [](const daPar& p) { return p.CompanyName; });
    });
}

}  // namespace veltrano
