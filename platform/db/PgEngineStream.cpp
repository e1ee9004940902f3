// The server engine's streamed reads: a cursor the server keeps inside a
// read-only transaction of the read's own, fetched a batch at a time.

#include "platform/db/PgEngineParts.h"

namespace veltrano::detail {

std::unique_ptr<Cursor> PgEngine::OpenStreamNow(std::string_view sql, const Params& params) {
    Prepared& statement = Statement(sql);
    Bound bound(statement, params);
    {
        // The read should follow an index that holds its rows in its
        // order, so that the first come before the last are found. But
        // a table written just before it is read (a ledger's lines) has
        // figures that still say it is nearly empty, and its joins are
        // guessed a few rows; the planner then sorts what it takes for
        // a few rows, or leads with another table whose order is not
        // the read's, either way finding every row before the first.
        // For this read alone a whole sort and a nested loop (whose
        // order is its outer table's) are priced out: it takes the
        // index where one gives the order, and where none does it sorts
        // and joins as ever, at the price it would have anyway.
        ResultHolder begun{
            PQexec(conn_, "BEGIN READ ONLY; SET LOCAL enable_sort = off; SET LOCAL enable_nestloop = off")};
        Check(begun.r);
    }
    try {
        // Our own fixed name: one streamed read at a time.
        const std::string declare = "DECLARE vt_read NO SCROLL CURSOR FOR " + statement.text;
        ResultHolder declared{PQexecParams(conn_, declare.c_str(), static_cast<int>(params.size()), nullptr,
                                           bound.values.data(), nullptr, nullptr, 0)};
        Check(declared.r);
        PGresult* first = Fetch(kFirstBatch);
        std::vector<ColumnInfo> columns(static_cast<size_t>(PQnfields(first)));
        std::vector<Oid> types(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            columns[c].name = PQfname(first, static_cast<int>(c));
            types[c] = PQftype(first, static_cast<int>(c));
        }
        auto cursor = std::make_unique<StreamedCursor>(*this, std::move(columns), std::move(types));
        cursor->asked_ = kFirstBatch;
        cursor->fetches_ = 1;
        cursor->batches_.push_back({first, PQntuples(first)});
        stream_ = cursor.get();
        if (PQntuples(first) < kFirstBatch) EndStream();
        return cursor;
    } catch (...) {
        AbandonStream();
        throw;
    }
}

PGresult* PgEngine::Fetch(int rows) {
    const std::string fetch = "FETCH " + std::to_string(rows) + " FROM vt_read";
    PGresult* r = PQexec(conn_, fetch.c_str());
    if (r && PQresultStatus(r) == PGRES_TUPLES_OK) return r;
    ResultHolder failed{r};
    Check(failed.r);
    throw Error(kErrEngine, kPostgresSource, "The rows of the read did not come.");
}

bool PgEngine::FetchMore(StreamedCursor& cursor) {
    if (stream_ != &cursor) return false;
    try {
        // The second batch is no larger than the first. A reader that
        // takes the first batch whole looks one row past it (a report's
        // first pages, read a batch's worth at a time), and a second batch
        // four times the first made that look fetch, and the server find,
        // more rows the more the read held: the whole of a short read, a
        // thousand rows more of a long one. A read that goes on grows its
        // batches from the third.
        cursor.asked_ = cursor.fetches_ < 2 ? kFirstBatch : std::min(cursor.asked_ * 4, kLargestBatch);
        ++cursor.fetches_;
        PGresult* r = Fetch(cursor.asked_);
        cursor.batches_.push_back({r, PQntuples(r)});
        if (PQntuples(r) < cursor.asked_) EndStream();
        return true;
    } catch (...) {
        cursor.fault_ = std::current_exception();
        AbandonStream();
        throw;
    }
}

void PgEngine::ReadStreamThrough() noexcept {
    if (!stream_) return;
    StreamedCursor& cursor = *stream_;
    try {
        PGresult* r = PQexec(conn_, "FETCH ALL FROM vt_read");
        if (!r || PQresultStatus(r) != PGRES_TUPLES_OK) {
            ResultHolder failed{r};
            Check(failed.r);
        }
        cursor.batches_.push_back({r, PQntuples(r)});
        EndStream();
    } catch (...) {
        cursor.fault_ = std::current_exception();
        AbandonStream();
    }
}

void PgEngine::EndStream() {
    stream_->engine_ = nullptr;
    stream_ = nullptr;
    ResultHolder ended{PQexec(conn_, "COMMIT")};
    if (!ended.r || PQresultStatus(ended.r) != PGRES_COMMAND_OK) AbandonStream();
}

void PgEngine::AbandonStream() noexcept {
    if (stream_) {
        stream_->engine_ = nullptr;
        stream_ = nullptr;
    }
    if (PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
        PQclear(PQexec(conn_, "ROLLBACK"));
    }
    if (PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) != PQTRANS_IDLE) needsReconnect_ = true;
}

void PgEngine::DropStream(StreamedCursor& cursor) noexcept {
    if (stream_ == &cursor) AbandonStream();
}

StreamedCursor::~StreamedCursor() {
    if (engine_) engine_->DropStream(*this);
    for (const Batch& b : batches_) PQclear(b.r);
}

bool StreamedCursor::Next(Value* row) {
    while (!batches_.empty() && at_ >= batches_.front().rows) {
        PQclear(batches_.front().r);
        batches_.erase(batches_.begin());
        at_ = 0;
    }
    if (batches_.empty()) {
        if (fault_) std::rethrow_exception(fault_);
        if (!engine_ || !engine_->FetchMore(*this)) return false;
        return Next(row);
    }
    const PGresult* r = batches_.front().r;
    for (size_t c = 0; c < columns_.size(); ++c)
        ReadValue(r, at_, static_cast<int>(c), types_[c], ValueSink{row[c]});
    ++at_;
    return true;
}

}  // namespace veltrano::detail
