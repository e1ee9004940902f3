#include "data/parties/daBank.h"

#include <utility>

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daBank>> daBank::Columns() {
    using C = daColumn<daBank>;
    using T = ColumnType;
    static const C columns[] = {
        {"accountcode", T::Text, &daBank::accountcode, InsertRule::Value, UpdateRule::Key},
        {"accountno", T::Text, &daBank::AccountNo},
        {"bankcode", T::Text, &daBank::bankcode},
        {"bankname", T::Text, &daBank::bankname},
        {"branchmanager", T::Text, &daBank::branchmanager},
        {"address1", T::Text, &daBank::address1, InsertRule::SpaceWhenEmpty},
        {"address2", T::Text, &daBank::address2, InsertRule::SpaceWhenEmpty},
        {"address3", T::Text, &daBank::address3, InsertRule::SpaceWhenEmpty},
        {"address4", T::Text, &daBank::address4, InsertRule::SpaceWhenEmpty},
        {"telephone", T::Text, &daBank::telephone},
        {"telex", T::Text, &daBank::telex},
        {"fax", T::Text, &daBank::fax},
        {"notes", T::Text, &daBank::notes},
    };
    return columns;
}

void daBank::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

daBank daBank::Stored(bool inserting) const {
    daBank row = *this;
    for (std::string* value : {&row.AccountNo, &row.bankcode, &row.bankname, &row.branchmanager, &row.telephone,
                               &row.telex, &row.fax, &row.notes})
        *value += ' ';
    if (!inserting) {
        for (std::string* line : {&row.address1, &row.address2, &row.address3, &row.address4}) *line += ' ';
    }
    return row;
}

bool daBank::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), Stored(false), "Data Acces:daBank. Function: UpdateRecodrs.");
}

bool daBank::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daBank. Function: DeleteRecodrs.");
}

bool daBank::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), Stored(true), "Data Acces:daBank. Function: InsertRecodrs.");
}

}  // namespace veltrano
