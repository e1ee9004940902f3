#include "data/system/daMstUser.h"

#include "common/Error.h"
#include "data/core/daWriter.h"
#include "data/system/daGroup2User.h"

namespace veltrano {

std::span<const daColumn<daMstUser>> daMstUser::Columns() {
    using C = daColumn<daMstUser>;
    static const C columns[] = {
        {"sUserID", ColumnType::Text, &daMstUser::sUserID, InsertRule::Value, UpdateRule::Key},
        {"sUserName", ColumnType::Text, &daMstUser::sUserName},
        {"sPassword", ColumnType::Text, &daMstUser::sPassword, InsertRule::Value, UpdateRule::Never},
        {"Level", ColumnType::Single, &daMstUser::Level},
        {"Status", ColumnType::Text, &daMstUser::Status},
        // Kept for the login's menu routine; the user screens never set it.
        {"sDesignation", ColumnType::Text, &daMstUser::sDesignation, InsertRule::NullWhenEmpty, UpdateRule::Never},
    };
    return columns;
}

void daMstUser::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daMstUser::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daMStUser. Function: InsertRecords.");
}

bool daMstUser::UpdateRecords() {
    return WithLocation("Data Acces:daMStUser. Function: UpdateRecords.", [&] {
        // Every membership takes the user's status: an inactive user's groups
        // are suspended, and all come back when he is made active again.
        InOneTransaction(common_.get(), [&] {
            UpdateRow(common_.get(), *this);
            UpdateRows(*common_, daGroup2User::kTable, {{"Status", Status}}, {{"sUserID", sUserID}});
        });
        return true;
    });
}

bool daMstUser::DeleteRecords() {
    return WithLocation("Data Acces:daMStUser. Function: DeleteRecodrs.", [&] {
        InOneTransaction(common_.get(), [&] {
            DeleteRow(common_.get(), *this);
            DeleteRows(*common_, daGroup2User::kTable, {{"sUserID", sUserID}});
        });
        return true;
    });
}

}  // namespace veltrano
