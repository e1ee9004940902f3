/*
 * Stores the company record by copying the object into a daPar record and passing it through
 * WriteRecord. Add and Edit share one copying function, so a column added there reaches both;
 * Delete fills in the name alone. Add also runs Validate on the filled record and returns its
 * answer to WriteRecord.
 */
#include "business/company/boPar.h"

#include "data/system/daPar.h"

namespace veltrano {

namespace {

// The columns Add and Edit write; the switches are Add's alone.
void CopyInto(const boPar& p, daPar& table, bool withSwitches) {
    table.CompanyName = p.CompanyName;
    table.CompanyType = p.CompanyType;
    table.address1 = p.Address1;
    table.address2 = p.Address2;
    table.City = p.City;
    table.State = p.State;
    table.telephone = p.telephone;
    table.telex = p.telex;
    table.fax = p.fax;
    table.Email = p.Email;
    table.Financialyearfrom = p.Financialyearfrom;
    table.Financialyearto = p.Financialyearto;
    table.pan = p.Pan;
    table.gir = p.Gir;
    table.SalesTaxReg = p.SalesTaxReg;
    table.CSalesTaxreg = p.CSalesTaxreg;
    table.SalesTaxAuthNo = p.SalesTaxAuthNo;
    table.CentExciseReg = p.CentExciseReg;
    table.EccNo = p.EccNo;
    table.Range = p.Range;
    table.PostalAddrRange1 = p.PostalAddrRange1;
    table.PostalAddrRange2 = p.PostalAddrRange2;
    table.Division = p.Division;
    table.PostalAddrDivision1 = p.PostalAddrDivision1;
    table.PostalAddrDivision2 = p.PostalAddrDivision2;
    table.Collectorate = p.Collectorate;
    table.PostalAddrCollectorate1 = p.PostalAddrCollectorate1;
    table.PostalAddrCollectorate2 = p.PostalAddrCollectorate2;
    table.VATTIN = p.VATTIN;
    table.CSTTIN = p.CSTTIN;
    table.ServiceTaxAssCdNo = p.ServiceTaxAssCdNo;
    table.ServiceTaxRegNo = p.ServiceTaxRegNo;
    table.TaxDeductionAcc = p.TaxDeductionAcc;
    // An object filled by hand has both switches false by default; leaving them out of an edit
    // keeps it from turning off stored ones.
    if (withSwitches) {
        table.DefaultItemDataSales = p.DefaultItemDataSales;
        table.DNReqd = p.DNReqd;
    }
}

}  // namespace

bool boPar::Delete() {
    // The name must be the stored one here, whereas for Edit it is the name the row will have
    // afterwards.
    return WriteRecord<daPar>(RecordWrite::Delete, "Business Object: boPar. Method: Delete",
                              [&](daPar& table) { table.CompanyName = CompanyName; });
}

bool boPar::Edit() {
    return WriteRecord<daPar>(RecordWrite::Update, "Business Object: boPar. Method: EDIT",
                              [&](daPar& table) { CopyInto(*this, table, false); });
}

bool boPar::Add() {
    return WriteRecord<daPar>(RecordWrite::Insert, "Business Object: boPar. Method: ADD", [&](daPar& table) {
        // The copy comes first so that Validate sees the record as it would be inserted.
        CopyInto(*this, table, true);
        return Validate(table);
    });
}

// The parameter is left unnamed because the answer does not depend on the record.
bool boPar::Validate(daPar& /*datapar*/) { return true; }

}  // namespace veltrano
