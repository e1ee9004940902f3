// The company parameter record (Par, one row per company database) as a
// business object: the company's particulars, tax and excise registrations,
// the financial year's two days as "dd/MM/yyyy" texts, two switches and the
// numbering settings of five series (AutoNumbering, NumberStyle and
// NumberFormat each). Add and Edit write the particulars, registrations and
// dates through daPar (an empty text as one blank, but for the name, the
// company type and the dates); Add also writes the two switches. Neither
// writes GirNo or the numbering settings: the company settings screen owns
// them, and boPars loads them. Edit rewrites the one row, renaming it.
// Read next: boPars.h, data/system/daPar.h.
#pragma once

#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class daPar;

class boPar : public boObject {
public:
    std::string TaxDeductionAcc;
    std::string ServiceTaxAssCdNo;
    std::string ServiceTaxRegNo;
    bool DNReqd = false;
    bool DefaultItemDataSales = false;
    std::string ErrorMessage;  // held only
    std::string City;
    std::string State;
    std::string CSTTIN;
    std::string VATTIN;
    std::string GirNo;  // loaded, never saved
    std::string PostalAddrCollectorate2;
    std::string PostalAddrCollectorate1;
    std::string Collectorate;
    std::string PostalAddrDivision2;
    std::string PostalAddrDivision1;
    std::string Division;
    std::string PostalAddrRange2;
    std::string PostalAddrRange1;
    std::string Range;
    std::string EccNo;
    std::string CentExciseReg;
    std::string SalesTaxAuthNo;
    std::string CSalesTaxreg;
    std::string SalesTaxReg;
    std::string Gir;
    std::string Pan;
    std::string CompanyType;  // "PRO", "PAR", "PRL", "PUL", "IND"
    std::string Email;
    std::string fax;
    std::string telex;
    std::string telephone;
    std::string Address2;
    std::string Address1;
    std::string SONumberStyle;
    std::string SONumberFormat;
    bool SOAutoNumbering = false;

    // Deletes the row named CompanyName.
    bool Delete();
    // Rewrites the one row from the particulars, registrations and dates;
    // the switches, GirNo and the numbering settings keep what they held.
    bool Edit();
    // Inserts the row (refused when the database holds one already).
    bool Add();

    std::string PMNumberFormat;
    std::string PMNumberStyle;
    bool PMAutoNumbering = false;
    std::string RG23DEntryNoFormat;
    std::string IMNumberFormat;
    std::string IMNumberStyle;
    bool IMAutoNumbering = false;
    std::string PCNumberFormat;
    std::string PCNumberStyle;
    bool PCAutoNumbering = false;
    std::string PONumberFormat;
    std::string PONumberStyle;
    bool POAutoNumbering = false;
    std::string Financialyearto;
    std::string Financialyearfrom;
    std::string CompanyName;

    // The check Add consults before it inserts: accepts every record.
    bool Validate(daPar& datapar);
};

}  // namespace veltrano
