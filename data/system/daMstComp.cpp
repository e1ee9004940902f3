/*
 * Stores and removes company rows through the shared writers and draws new company ids through a
 * reader. Both work on the holder kept by Initial(), so that call comes before the others.
 * GetCompanyId() returns the id without setting CompanyId, so the caller assigns it before
 * InsertRecords().
 */
#include "data/system/daMstComp.h"

#include "common/Error.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daMstComp>> daMstComp::Columns() {
    static const daColumn<daMstComp> columns[] = {
        {"CompanyId", ColumnType::Text, &daMstComp::CompanyId, InsertRule::Value, UpdateRule::Key},
        {"CompanyName", ColumnType::Text, &daMstComp::CompanyName},
        {"Status", ColumnType::Text, &daMstComp::Status},
    };
    return columns;
}

void daMstComp::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daMstComp::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daCompany . Function: InsertRecodrs.");
}

bool daMstComp::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daCompany . Function: UpdateRecodrs.");
}

bool daMstComp::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daCompany . Function: DeleteRecodrs.");
}

std::string daMstComp::GetCompanyId(std::string_view Prefix) {
    return WithLocation("Data Acces:daMstComp. Function: GetCompanyId .", [&] {
        daReadAll reader;
        // The reader gets the same holder, so it looks for used ids over the connection the
        // writers use.
        reader.Initial(common_);
        return reader.GetCompanyId(Prefix);
    });
}

}  // namespace veltrano
