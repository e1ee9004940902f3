/*
 * Loads the company record into a boPar object that the settings and particulars can be read from.
 * ReadAll hands ReadAllFrom the query, a function that copies a row field by field, and one that
 * gives the company name as key. The copy takes in more than boPar writes back, so what is loaded
 * and what a later Edit stores are not the same set of fields.
 */
#include "business/company/boPars.h"

#include <memory>

#include "data/system/daPar.h"

namespace veltrano {

namespace {

// Only ReadAll traps; the frame's members raise.
const boCollectionTexts kTexts{{}, {}, {}, {}, {}, {}, "Business Object: boPars. Method: ReadAll"};

}  // namespace

// Raised goes with the empty texts above: the inherited members have no text of their own to
// report under.
boPars::boPars() : boCollection<boPar>(kTexts, FrameFailures::Raised) {}

bool boPars::ReadAll() {
    // The query takes no filter, as the table is meant to hold a single row.
    return ReadAllFrom([](daReadAll& reader) { return reader.GetPar(); },
                       [](const daPar& row) {
                           // This function captures nothing, so it does not hand the collection's
                           // holder to the object it builds.
                           auto p = std::make_shared<boPar>();
                           p->CompanyName = row.CompanyName;
                           p->CompanyType = row.CompanyType;
                           p->Address1 = row.address1;
                           p->Address2 = row.address2;
                           p->City = row.City;
                           p->State = row.State;
                           p->telephone = row.telephone;
                           p->telex = row.telex;
                           p->fax = row.fax;
                           p->Email = row.Email;
                           // The two dates stay texts in both directions; nothing here parses or
                           // reformats them.
                           p->Financialyearfrom = row.Financialyearfrom;
                           p->Financialyearto = row.Financialyearto;
                           p->Pan = row.pan;
                           p->Gir = row.gir;
                           p->SalesTaxReg = row.SalesTaxReg;
                           p->CSalesTaxreg = row.CSalesTaxreg;
                           p->SalesTaxAuthNo = row.SalesTaxAuthNo;
                           p->CentExciseReg = row.CentExciseReg;
                           p->EccNo = row.EccNo;
                           p->Range = row.Range;
                           p->PostalAddrRange1 = row.PostalAddrRange1;
                           p->PostalAddrRange2 = row.PostalAddrRange2;
                           p->Division = row.Division;
                           p->PostalAddrDivision1 = row.PostalAddrDivision1;
                           p->PostalAddrDivision2 = row.PostalAddrDivision2;
                           p->Collectorate = row.Collectorate;
                           p->PostalAddrCollectorate1 = row.PostalAddrCollectorate1;
                           p->PostalAddrCollectorate2 = row.PostalAddrCollectorate2;
                           // Copied here but left out by boPar's CopyInto, so a value changed on
                           // the object is not stored by Add or Edit. Gir, above, is a separate
                           // field and is saved.
                           p->GirNo = row.GirNo;
                           p->VATTIN = row.VATTIN;
                           p->CSTTIN = row.CSTTIN;
                           p->ServiceTaxRegNo = row.ServiceTaxRegNo;
                           p->ServiceTaxAssCdNo = row.ServiceTaxAssCdNo;
                           p->TaxDeductionAcc = row.TaxDeductionAcc;
                           // The numbering settings from here to SONumberStyle are likewise for
                           // reading only: changing them on the object and calling Edit leaves the
                           // stored ones alone.
                           p->PMAutoNumbering = row.PMAutoNumbering;
                           p->PMNumberFormat = row.PMNumberFormat;
                           p->PMNumberStyle = row.PMNumberStyle;
                           p->IMAutoNumbering = row.IMAutoNumbering;
                           p->IMNumberFormat = row.IMNumberFormat;
                           p->IMNumberStyle = row.IMNumberStyle;
                           p->PCAutoNumbering = row.PCAutoNumbering;
                           p->PCNumberFormat = row.PCNumberFormat;
                           p->PCNumberStyle = row.PCNumberStyle;
                           // This one is a format alone, with no style or automatic-numbering
                           // switch beside it.
                           p->RG23DEntryNoFormat = row.RG23DEntryNoFormat;
                           p->POAutoNumbering = row.POAutoNumbering;
                           p->PONumberFormat = row.PONumberFormat;
                           p->PONumberStyle = row.PONumberStyle;
                           p->SOAutoNumbering = row.SOAutoNumbering;
                           p->SONumberFormat = row.SONumberFormat;
                           p->SONumberStyle = row.SONumberStyle;
                           // These two switches are written by Add but not by Edit, so a change
                           // made to a loaded object is not saved through Edit.
                           p->DefaultItemDataSales = row.DefaultItemDataSales;
                           p->DNReqd = row.DNReqd;
                           return p;
                       },
                       [](const boPar& p) { return p.CompanyName; });
}

}  // namespace veltrano
