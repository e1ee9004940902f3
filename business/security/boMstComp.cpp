/*
 * Maps a company's fields onto a daMstComp row and leaves the write itself to WriteRecord. Edit
 * and Delete address the row by the CompanyId already held, while Add first obtains a new one.
 */
#include "business/security/boMstComp.h"

#include "data/system/daMstComp.h"

namespace veltrano {

namespace {

void CopyInto(const boMstComp& company, daMstComp& table) {
    table.CompanyId = company.CompanyId;
    table.CompanyName = company.CompanyName;
    table.Status = company.Status;
}

}  // namespace

bool boMstComp::Edit() {
    return WriteRecord<daMstComp>(RecordWrite::Update, "Business Object: boMstComp. Method: EDIT",
                                  [&](daMstComp& table) { CopyInto(*this, table); });
}

bool boMstComp::Delete() {
    return WriteRecord<daMstComp>(RecordWrite::Delete, "Business Object: boMstComp. Method: Delete",
                                  [&](daMstComp& table) { table.CompanyId = CompanyId; });
}

bool boMstComp::Add() {
    return WriteRecord<daMstComp>(RecordWrite::Insert, "Business Object: boMstComp. Method: ADD",
                                  [&](daMstComp& table) {
                                      // The id must be drawn before CopyInto runs, or the row
                                      // would carry the old CompanyId. With Prefix "C200708" and
                                      // serial 001 it becomes "C200708001".
                                      CompanyId = table.GetCompanyId(Prefix);
                                      CopyInto(*this, table);
                                  });
}

}  // namespace veltrano
