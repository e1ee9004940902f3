/*
 * Writes one company-year row through a daComp2FY table object. Edit, Delete and Add each hand
 * WriteRecord a function that fills the table. Edit and Add share CopyInto and so write the same
 * columns, while Delete sets the key alone.
 */
#include "business/session/boComp2FY.h"

#include "business/security/boMstComp.h"
#include "business/session/boMstFY.h"
#include "data/system/daComp2FY.h"

namespace veltrano {

namespace {

// The company-year is taken non-const because CompanyId() and FYId() create and keep an empty
// object when none is held. A missing year therefore gives an empty FyId here, not a null
// dereference.
void CopyInto(boComp2FY& companyYear, daComp2FY& table) {
    table.comp2fyId = companyYear.Comp2FYId;
    table.CompanyId = companyYear.CompanyId()->CompanyId;
    table.FyId = Value(companyYear.FYId()->FYId);
    table.ConnectionString = companyYear.ConnectionString;
    table.Status = companyYear.Status;
    table.DBType = companyYear.DBType;
}

}  // namespace

bool boComp2FY::Edit() {
    return WriteRecord<daComp2FY>(RecordWrite::Update, "Business Object: boComp2FY. Method: Edit",
                                  [&](daComp2FY& table) { CopyInto(*this, table); });
}

bool boComp2FY::Delete() {
    return WriteRecord<daComp2FY>(RecordWrite::Delete, "Business Object: boComp2FY. Method: Delete",
                                  [&](daComp2FY& table) { table.comp2fyId = Comp2FYId; });
}

bool boComp2FY::Add() {
    return WriteRecord<daComp2FY>(RecordWrite::Insert, "Business Object: boComp2FY. Method: ADD",
                                  [&](daComp2FY& table) {
                                      // The draw must come first: CopyInto copies Comp2FYId into
                                      // the row, so the other order would insert the id held
                                      // before.
                                      Comp2FYId = table.GetComp2FyId(Prefix);
                                      CopyInto(*this, table);
                                  });
}

std::shared_ptr<boMstFY> boComp2FY::FYId() { return HeldObject(year_); }
void boComp2FY::SetFYId(std::shared_ptr<boMstFY> year) { year_ = std::move(year); }
std::shared_ptr<boMstComp> boComp2FY::CompanyId() { return HeldObject(company_); }
void boComp2FY::SetCompanyId(std::shared_ptr<boMstComp> company) { company_ = std::move(company); }

}  // namespace veltrano
