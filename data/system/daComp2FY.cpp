#include "data/system/daComp2FY.h"

#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

namespace {

// Whether one of the "key=value" parts names a password ("Password", "PWD",
// "Jet OLEDB:Database Password", ...). A quoted value holding ";" may make a
// part look like a key: that errs on the side of refusing.
bool HoldsPassword(std::string_view connection) {
    std::size_t start = 0;
    while (start <= connection.size()) {
        std::size_t end = connection.find(';', start);
        if (end == std::string_view::npos) end = connection.size();
        std::string_view part = connection.substr(start, end - start);
        std::size_t eq = part.find('=');
        if (eq != std::string_view::npos) {
            std::string key = ToLowerAscii(TrimBlanks(part.substr(0, eq)));
            if (key == "pwd" || key.find("password") != std::string::npos) return true;
        }
        start = end + 1;
    }
    return false;
}

// The register is read by every user of the system database: a password
// written here would be a secret stored in the clear.
void RefusePassword(const daComp2FY& row) {
    if (HoldsPassword(row.ConnectionString)) {
        throw Error(kErrBadConnectionString, kDbSource,
                    "A connection string may not hold a password; keep it in the password file.");
    }
}

}  // namespace

std::span<const daColumn<daComp2FY>> daComp2FY::Columns() {
    static const daColumn<daComp2FY> columns[] = {
        {"Comp2FYId", ColumnType::Text, &daComp2FY::comp2fyId, InsertRule::Value, UpdateRule::Key},
        {"CompanyId", ColumnType::Text, &daComp2FY::CompanyId},
        {"FYId", ColumnType::Variant, &daComp2FY::FyId},
        {"ConnectionString", ColumnType::Text, &daComp2FY::ConnectionString},
        {"Status", ColumnType::Text, &daComp2FY::Status},
        {"DBType", ColumnType::Text, &daComp2FY::DBType},
    };
    return columns;
}

void daComp2FY::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daComp2FY::InsertRecords() {
    static constexpr std::string_view kLocation = "Data Acces:daComp2FY . Function: InsertRecodrs.";
    WithLocation(kLocation, [&] { RefusePassword(*this); });
    return veltrano::InsertRecords(common_.get(), *this, kLocation);
}

bool daComp2FY::UpdateRecords() {
    static constexpr std::string_view kLocation = "Data Acces:daComp2Fy . Function: UpdateRecodrs.";
    WithLocation(kLocation, [&] { RefusePassword(*this); });
    return veltrano::UpdateRecords(common_.get(), *this, kLocation);
}

bool daComp2FY::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daComp2Fy . Function: DeleteRecodrs.");
}

std::string daComp2FY::GetComp2FyId(std::string_view Prefix) {
    return WithLocation("Data Acces:daMstComp2FY. Function: GetComp2FYId.", [&] {
        daReadAll reader;
        reader.Initial(common_);
        return reader.GetComp2FyId(Prefix);
    });
}

}  // namespace veltrano
