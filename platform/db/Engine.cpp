#include "platform/db/Engine.h"

namespace veltrano::detail {

namespace {

// Hands out rows already loaded: for engines whose client library receives
// the whole result at once anyway.
class LoadedCursor final : public Cursor {
public:
    explicit LoadedCursor(ResultSet result) : result_(std::move(result)) { columns_ = result_.columns; }

    bool Next(Value* row) override {
        if (next_ >= result_.RowCount()) return false;
        Value* source = result_.rows.Row(next_++);
        for (size_t i = 0; i < columns_.size(); ++i) row[i] = std::move(source[i]);
        return true;
    }

private:
    ResultSet result_;
    size_t next_ = 0;
};

}  // namespace

ResultSet Engine::RunGuarded(std::string_view sql, const Params& params, bool wantOrigins) {
    Command("SAVEPOINT vt_stmt");
    try {
        ResultSet r = Run(sql, params, wantOrigins);
        Command("RELEASE SAVEPOINT vt_stmt");
        return r;
    } catch (...) {
        try {
            Command("ROLLBACK TO SAVEPOINT vt_stmt; RELEASE SAVEPOINT vt_stmt");
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
}

std::unique_ptr<Cursor> Engine::OpenCursor(std::string_view sql, const Params& params) {
    return std::make_unique<LoadedCursor>(Run(sql, params, false));
}

}  // namespace veltrano::detail
