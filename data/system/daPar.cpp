/*
 * Writes a company's parameter record, a table meant to have one row, with rules that differ by
 * group of columns. Inserting first checks that the table is empty; updating names no row because
 * there is just one; deleting looks the row up by company name. Columns() decides what reaches the
 * database, so a member can be filled and still be left out of an update. Initial() has to supply
 * the holder before the writers run.
 */
#include "data/system/daPar.h"

#include "common/Error.h"
#include "data/core/daWriter.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

// No column here has the key rule, unlike in the other record classes, so the update and delete
// below pass their own conditions instead of addressing the row by key.
std::span<const daColumn<daPar>> daPar::Columns() {
    using I = InsertRule;
    using U = UpdateRule;
    using T = ColumnType;
    // Settings the company-settings screen owns: the engine's defaults at
    // insert, never changed by an update.
    constexpr I kOwnedI = I::Default;
    // Both halves are needed: with the default at insert alone, a later update from an object that
    // never loaded these settings would overwrite them.
    constexpr U kOwnedU = U::Never;
    // The particulars: an empty one is stored as one blank.
    constexpr I kBlankI = I::SpaceWhenEmpty;
    // The same rule at insert and update, so clearing a field leaves what a fresh row would have:
    // a City of "" is stored as " " either way.
    constexpr U kBlankU = U::SpaceWhenEmpty;
    // Gir and GirNo are two columns with different rules: gir is written like the other
    // particulars, while a value put in GirNo is stored by neither writer. CompanyName goes to the
    // column called name, which the delete relies on.
    static const daColumn<daPar> columns[] = {
        {"PMAutoNumbering", T::Boolean, &daPar::PMAutoNumbering, kOwnedI, kOwnedU},
        {"PMNumberFormat", T::Text, &daPar::PMNumberFormat, kOwnedI, kOwnedU},
        {"PMNumberStyle", T::Text, &daPar::PMNumberStyle, kOwnedI, kOwnedU},
        {"IMAutoNumbering", T::Boolean, &daPar::IMAutoNumbering, kOwnedI, kOwnedU},
        {"IMNumberFormat", T::Text, &daPar::IMNumberFormat, kOwnedI, kOwnedU},
        {"IMNumberStyle", T::Text, &daPar::IMNumberStyle, kOwnedI, kOwnedU},
        {"PCAutoNumbering", T::Boolean, &daPar::PCAutoNumbering, kOwnedI, kOwnedU},
        {"PCNumberFormat", T::Text, &daPar::PCNumberFormat, kOwnedI, kOwnedU},
        {"PCNumberStyle", T::Text, &daPar::PCNumberStyle, kOwnedI, kOwnedU},
        {"RG23DEntryNoFormat", T::Text, &daPar::RG23DEntryNoFormat, kOwnedI, kOwnedU},
        {"POAutoNumbering", T::Boolean, &daPar::POAutoNumbering, kOwnedI, kOwnedU},
        {"PONumberFormat", T::Text, &daPar::PONumberFormat, kOwnedI, kOwnedU},
        {"PONumberStyle", T::Text, &daPar::PONumberStyle, kOwnedI, kOwnedU},
        {"SOAutoNumbering", T::Boolean, &daPar::SOAutoNumbering, kOwnedI, kOwnedU},
        {"SONumberFormat", T::Text, &daPar::SONumberFormat, kOwnedI, kOwnedU},
        {"SONumberStyle", T::Text, &daPar::SONumberStyle, kOwnedI, kOwnedU},
        {"name", T::Text, &daPar::CompanyName},
        {"CompanyType", T::Text, &daPar::CompanyType},
        {"address1", T::Text, &daPar::address1, kBlankI, kBlankU},
        {"address2", T::Text, &daPar::address2, kBlankI, kBlankU},
        {"City", T::Text, &daPar::City, kBlankI, kBlankU},
        {"State", T::Text, &daPar::State, kBlankI, kBlankU},
        {"telephone", T::Text, &daPar::telephone, kBlankI, kBlankU},
        {"telex", T::Text, &daPar::telex, kBlankI, kBlankU},
        {"Fax", T::Text, &daPar::fax, kBlankI, kBlankU},
        {"email", T::Text, &daPar::Email, kBlankI, kBlankU},
        // Text holding a date ("dd/MM/yyyy"): stored as a date, empty as Null.
        {"financialyearfrom", T::Date, &daPar::Financialyearfrom},
        {"financialyearto", T::Date, &daPar::Financialyearto},
        {"pan", T::Text, &daPar::pan, kBlankI, kBlankU},
        {"SalesTaxReg", T::Text, &daPar::SalesTaxReg, kBlankI, kBlankU},
        {"CSalesTaxreg", T::Text, &daPar::CSalesTaxreg, kBlankI, kBlankU},
        {"SalesTaxAuthNo", T::Text, &daPar::SalesTaxAuthNo, kBlankI, kBlankU},
        {"CentExciseReg", T::Text, &daPar::CentExciseReg, kBlankI, kBlankU},
        {"EccNo", T::Text, &daPar::EccNo, kBlankI, kBlankU},
        {"Range", T::Text, &daPar::Range, kBlankI, kBlankU},
        {"PostalAddrRange1", T::Text, &daPar::PostalAddrRange1, kBlankI, kBlankU},
        {"PostalAddrRange2", T::Text, &daPar::PostalAddrRange2, kBlankI, kBlankU},
        {"Division", T::Text, &daPar::Division, kBlankI, kBlankU},
        {"PostalAddrDivision1", T::Text, &daPar::PostalAddrDivision1, kBlankI, kBlankU},
        {"PostalAddrDivision2", T::Text, &daPar::PostalAddrDivision2, kBlankI, kBlankU},
        {"Collectorate", T::Text, &daPar::Collectorate, kBlankI, kBlankU},
        {"PostalAddrCollectorate1", T::Text, &daPar::PostalAddrCollectorate1, kBlankI, kBlankU},
        {"PostalAddrCollectorate2", T::Text, &daPar::PostalAddrCollectorate2, kBlankI, kBlankU},
        {"GirNo", T::Text, &daPar::GirNo, kOwnedI, kOwnedU},
        {"VATTIN", T::Text, &daPar::VATTIN, kBlankI, kBlankU},
        {"CSTTIN", T::Text, &daPar::CSTTIN, kBlankI, kBlankU},
        // The switches: set when the row is made, then owned by the screens.
        {"DefaultItemDataSales", T::Boolean, &daPar::DefaultItemDataSales, I::Value, U::Never},
        {"DNReqd", T::Boolean, &daPar::DNReqd, I::Value, U::Never},
        {"Gir", T::Text, &daPar::gir, kBlankI, kBlankU},
        {"ServiceTaxRegNo", T::Text, &daPar::ServiceTaxRegNo, kBlankI, kBlankU},
        {"ServiceTaxAssCdNo", T::Text, &daPar::ServiceTaxAssCdNo, kBlankI, kBlankU},
        {"TaxDeductionAcc", T::Text, &daPar::TaxDeductionAcc, kBlankI, kBlankU},
    };
    return columns;
}

void daPar::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daPar::InsertRecords() {
    return WithLocation("Data Acces:daPar . Function: InsertRecodrs.", [&] {
        // Every reader of the record takes its first row: a second row would
        // never be seen, so it is refused.
        InOneTransaction(common_.get(), [&] {
            // An empty condition list matches whichever row there is, so a record under another
            // company name also blocks the insert.
            if (RowExists(*common_, kTable, {})) {
                // Thrown inside both wrappers, so the transaction ends without the insert and the
                // error carries this method's location.
                throw Error(kErrDuplicateKey, kDbSource, "The company parameter record already exists.");
            }
            InsertRow(common_.get(), *this);
        });
        return true;
    });
}

bool daPar::UpdateRecords() {
    // The empty condition reaches the one row whatever its name, so an update can also change the
    // company name.
    return UpdateRecordsWhere(common_.get(), *this, {}, "Data Acces:daPar . Function: UpdateRecodrs.");
}

bool daPar::DeleteRecords() {
    // Matches by the name held in this object, which must be the stored one: if the row says
    // "Alpha" and CompanyName was set to "Beta" without an update, the condition looks for "Beta"
    // and misses the row.
    const ColumnValue where[] = {{"name", CompanyName}};
    return DeleteRecordsWhere(common_.get(), kTable, where, "Data Acces:daPar . Function: DeleteRecodrs.");
}

}  // namespace veltrano
