#include "data/system/daMstProg.h"

namespace veltrano {

std::span<const daColumn<daMstProg>> daMstProg::Columns() {
    static const daColumn<daMstProg> columns[] = {
        {"ProgId", ColumnType::Text, &daMstProg::ProgId, InsertRule::Value, UpdateRule::Key},
        {"ProgramName", ColumnType::Text, &daMstProg::ProgramName},
        {"Status", ColumnType::Text, &daMstProg::Status},
    };
    return columns;
}

}  // namespace veltrano
