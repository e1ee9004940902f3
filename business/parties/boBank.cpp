#include "business/parties/boBank.h"

#include "data/parties/daBank.h"

namespace veltrano {

namespace {

void CopyInto(const boBank& b, daBank& table) {
    table.accountcode = b.accountcode;
    table.AccountNo = b.AccountNo;
    table.bankcode = b.bankcode;
    table.bankname = b.bankname;
    table.branchmanager = b.branchmanager;
    table.address1 = b.Address1;
    table.address2 = b.Address2;
    table.address3 = b.address3;
    table.address4 = b.address4;
    table.telephone = b.telephone;
    table.telex = b.telex;
    table.fax = b.fax;
    table.notes = b.notes;
}

}  // namespace

bool boBank::Edit() {
    return WriteRecord<daBank>(RecordWrite::Update, "Business Object: boBank. Method: Edit",
                               [&](daBank& table) { CopyInto(*this, table); });
}

bool boBank::Delete() {
    return WriteRecord<daBank>(RecordWrite::Delete, "Business Object: boBank. Method: Delete",
                               [&](daBank& table) { table.accountcode = accountcode; });
}

bool boBank::Add() {
    return WriteRecord<daBank>(RecordWrite::Insert, "Business Object: boBank. Method: ADD",
                               [&](daBank& table) { CopyInto(*this, table); });
}

}  // namespace veltrano
