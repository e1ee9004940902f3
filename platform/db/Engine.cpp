#include "platform/db/Engine.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/Error.h"
#include "platform/db/DbErrors.h"

namespace veltrano::detail {

namespace {

// Blocks of Blocks::kBytes given back on this thread. The flag outlives the
// pool, so a store freed while the thread ends (after the pool) frees its
// blocks directly.
struct BlockPool {
    std::vector<void*> free;
    ~BlockPool();
};
thread_local bool tPoolGone = false;
thread_local BlockPool tPool;

BlockPool::~BlockPool() {
    for (void* p : free) ::operator delete(p);
    free.clear();
    tPoolGone = true;
}

}  // namespace

void* Blocks::Add(size_t bytes) {
    if (list_.size() == list_.capacity())
        list_.reserve(std::max<size_t>(16, 2 * list_.size()));  // so that push_back below cannot throw
    void* p;
    if (bytes == kBytes && !tPoolGone && !tPool.free.empty()) {
        p = tPool.free.back();
        tPool.free.pop_back();
    } else {
        p = ::operator new(bytes);
    }
    list_.push_back({p, bytes});
    return p;
}

void Blocks::Release() noexcept {
    for (const Entry& e : list_) {
        if (e.bytes == kBytes && !tPoolGone && tPool.free.size() < kPoolBlocks) {
            try {
                tPool.free.push_back(e.p);
                continue;
            } catch (...) {
                // No room to keep it: free it below.
            }
        }
        ::operator delete(e.p);
    }
    list_.clear();
}

void RowStore::PutLongText(Cell& c, const char* text, size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw Error(kErrEngine, kDbSource, "A text value is too long to be read.");
    char* target;
    if (size > Blocks::kBytes / 4) {
        // A long text gets a block of its own, so that it does not waste the
        // rest of a shared one.
        target = static_cast<char*>(blocks_.Add(size));
    } else {
        if (size > textLeft_) {
            textFree_ = static_cast<char*>(blocks_.Add(Blocks::kBytes));
            textLeft_ = Blocks::kBytes;
        }
        target = textFree_;
        textFree_ += size;
        textLeft_ -= size;
    }
    std::memcpy(target, text, size);
    c.text = target;
    c.size = static_cast<std::uint32_t>(size);
    c.type = static_cast<std::uint8_t>(Value::Type::Text);
}

void RowStore::Put(Cell& c, const Value& v) {
    switch (v.GetType()) {
        case Value::Type::Null: PutNull(c); return;
        case Value::Type::Text: {
            const std::string& s = *v.TextPtr();
            PutText(c, s.data(), s.size());
            return;
        }
        case Value::Type::Integer: PutInt(c, v.AsInt()); return;
        case Value::Type::Double: PutDouble(c, v.AsDouble()); return;
        case Value::Type::Boolean: PutBool(c, v.AsBool()); return;
        case Value::Type::Date: PutDate(c, v.AsDate()); return;
    }
}

namespace {

// Hands out rows already loaded: for engines whose client library receives
// the whole result at once anyway.
class LoadedCursor final : public Cursor {
public:
    explicit LoadedCursor(ResultSet result) : result_(std::move(result)) { columns_ = result_.columns; }

    bool Next(Value* row) override {
        if (next_ >= result_.RowCount()) return false;
        const Cell* source = result_.rows.Row(next_++);
        for (size_t i = 0; i < columns_.size(); ++i) RowStore::Load(source[i], row[i]);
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

void Engine::RunBatchGuarded(std::span<const Statement> statements) {
    if (statements.empty()) return;
    Command("SAVEPOINT vt_stmt");
    try {
        for (const Statement& s : statements) Run(s.sql, s.params, false);
        Command("RELEASE SAVEPOINT vt_stmt");
    } catch (...) {
        try {
            Command("ROLLBACK TO SAVEPOINT vt_stmt; RELEASE SAVEPOINT vt_stmt");
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
}

ResultSet Engine::RunAfter(std::span<const Statement> before, std::string_view sql, const Params& params,
                           bool guarded, bool wantOrigins) {
    RunBatchGuarded(before);
    return guarded ? RunGuarded(sql, params, wantOrigins) : Run(sql, params, wantOrigins);
}

std::string Engine::PasswordVerifier(const std::string&, const std::string&) {
    throw Error(kErrInvalidOperation, kDbSource, "A file database has no server roles.");
}

std::unique_ptr<Cursor> Engine::OpenCursor(std::string_view sql, const Params& params) {
    return std::make_unique<LoadedCursor>(Run(sql, params, false));
}

}  // namespace veltrano::detail
