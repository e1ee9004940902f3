// The company parameter record of a company database (table Par, one row
// in practice): the company's particulars, tax and excise registrations, the
// dates of its financial year (kept as text, "dd/MM/yyyy") and the numbering
// settings of five series (PO purchase orders, SO sales orders, PC stock
// documents, IM item codes, PM party codes: each AutoNumbering, NumberStyle,
// NumberFormat). Filled by daReadAll::GetPar.
// A company database holds exactly one row: InsertRecords refuses a second,
// UpdateRecords rewrites that row (and renames the company), DeleteRecords
// removes the row of CompanyName. The writers store an empty particular as
// one blank " ", the two year dates (text here) as dates, and never touch the
// numbering settings or GirNo; the two switches are written only by an insert.
// Read next: data/core/daWriter.h (the writers), common/Numbering.h (what
// the numbering settings drive).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daPar {
public:
    static constexpr std::string_view kTable = "Par";
    // The columns of Par this class carries, with their insert and update rules.
    static std::span<const daColumn<daPar>> Columns();

    bool PMAutoNumbering = false;
    std::string PMNumberFormat;
    std::string PMNumberStyle;
    bool IMAutoNumbering = false;
    std::string IMNumberFormat;
    std::string IMNumberStyle;
    bool PCAutoNumbering = false;
    std::string PCNumberFormat;
    std::string PCNumberStyle;
    std::string RG23DEntryNoFormat;
    bool POAutoNumbering = false;
    std::string PONumberFormat;
    std::string PONumberStyle;
    bool SOAutoNumbering = false;
    std::string SONumberFormat;
    std::string SONumberStyle;
    std::string CompanyName;
    std::string CompanyType;
    std::string address1;
    std::string address2;
    std::string City;
    std::string State;  // the company's state; its parties start with its local tax type
    std::string telephone;
    std::string telex;
    std::string fax;
    std::string Email;
    std::string Financialyearfrom;
    std::string Financialyearto;
    std::string pan;
    std::string SalesTaxReg;
    std::string CSalesTaxreg;
    std::string SalesTaxAuthNo;
    std::string CentExciseReg;
    std::string EccNo;
    std::string Range;
    std::string PostalAddrRange1;
    std::string PostalAddrRange2;
    std::string Division;
    std::string PostalAddrDivision1;
    std::string PostalAddrDivision2;
    std::string Collectorate;
    std::string PostalAddrCollectorate1;
    std::string PostalAddrCollectorate2;
    std::string GirNo;
    std::string VATTIN;
    std::string CSTTIN;
    bool DefaultItemDataSales = false;
    bool DNReqd = false;
    std::string gir;
    std::string ServiceTaxRegNo;
    std::string ServiceTaxAssCdNo;
    std::string TaxDeductionAcc;

    // Uses `objdaCommon` from now on; catches nothing and opens nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection (the company database)
    // inside the caller's transaction, if any, and return true when done. A
    // failure (no holder, closed connection, a refused value, a row already
    // there for an insert, no row or several rows for an update, no row or
    // several rows named CompanyName for a delete) raises the 5555 chain with
    // the member's location text and writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
