/*
 * Stores cheque layouts through one column table that sets what an insert and an update may write.
 * Insert has its own path, which writes texts as given, while update and delete use the generic
 * writers that take the location text themselves. All three run on the holder set by Initial.
 */
#include "data/accounts/daChequeMaster.h"

#include <utility>

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daChequeMaster>> daChequeMaster::Columns() {
    using C = daColumn<daChequeMaster>;
    using M = daChequeMaster;
    // ChequeId is left to the engine on insert and serves as the key afterwards. AccountCode and
    // BankCode are written by the insert alone, so changing them in a loaded object has no effect
    // on the stored row. The positions, font and status follow the default rules and are rewritten
    // by each update.
    static const C columns[] = {
        {"ChequeId", ColumnType::Long, &M::ChequeId, InsertRule::Default, UpdateRule::Key},
        {"AccountCode", ColumnType::Text, &M::AccountCode, InsertRule::Value, UpdateRule::Never},
        {"BankCode", ColumnType::Text, &M::BankCode, InsertRule::Value, UpdateRule::Never},
        {"Description", ColumnType::Text, &M::Description},
        {"PartyLeft", ColumnType::Double, &M::PartyLeft},
        {"PartyTop", ColumnType::Double, &M::PartyTop},
        {"ChqDtLeft", ColumnType::Double, &M::ChqDtLeft},
        {"ChqDtTop", ColumnType::Double, &M::ChqDtTop},
        {"AmtLeft", ColumnType::Double, &M::AmtLeft},
        {"AmtTop", ColumnType::Double, &M::AmtTop},
        {"WordAmtLeft", ColumnType::Double, &M::WordAmtLeft},
        {"WordAmtTop", ColumnType::Double, &M::WordAmtTop},
        {"FontName", ColumnType::Text, &M::FontName},
        {"FontSize", ColumnType::Double, &M::FontSize},
        {"PaperLayout", ColumnType::Long, &M::PaperLayout},
        {"Status", ColumnType::Text, &M::Status},
        {"Narration", ColumnType::Text, &M::Narration},
        {"ExtraFieldTop1", ColumnType::Long, &M::ExtraFieldTop1},
        {"ExtraFieldLeft1", ColumnType::Long, &M::ExtraFieldLeft1},
        {"ExtraFieldTop2", ColumnType::Long, &M::ExtraFieldTop2},
        {"ExtraFieldLeft2", ColumnType::Long, &M::ExtraFieldLeft2},
    };
    return columns;
}

void daChequeMaster::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daChequeMaster::InsertRecords() {
    // The narration is always written empty: stored as given, not as a blank.
    return WithLocation("Data Acces:daChequeMaster. Function: InsertRecords.", [&] {
        // The row writer carries no location text of its own, so WithLocation around it adds the
        // one that names this member.
        InsertRowAsGiven(common_.get(), *this);
        return true;
    });
}

// The object needs the ChequeId of a stored row. A new object still holds 0, which addresses no
// layout it has inserted.
bool daChequeMaster::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daChequeMaster. Function: UpdateRecords.");
}

bool daChequeMaster::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daChequeMaster. Function: DeleteRecords.");
}

}  // namespace veltrano
