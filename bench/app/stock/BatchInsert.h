// Rows of a bench company written in batches: one INSERT of many rows
// (every value bound) per batch, for the stock benchmarks' large fills.
#pragma once

#include <string>
#include <utility>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace veltrano::bench {

constexpr int kBatch = 250;

// Rows of `columns` values each, inserted `kBatch` at a time.
class BatchInsert {
public:
    BatchInsert(Connection& db, std::string head, int columns) : db_(db), head_(std::move(head)), columns_(columns) {}
    ~BatchInsert() { Flush(); }
    void Add(std::initializer_list<Value> row) {
        for (const Value& v : row) params_.push_back(v);
        if (++rows_ == kBatch) Flush();
    }
    void Flush() {
        if (rows_ == 0) return;
        std::string sql = head_ + " VALUES ";
        std::string one = "(" + std::string(static_cast<std::size_t>(columns_ * 2 - 1), ',') + ")";
        for (int c = 0; c < columns_; ++c) one[static_cast<std::size_t>(1 + c * 2)] = '?';
        for (int r = 0; r < rows_; ++r) sql += (r ? ", " : "") + one;
        db_.Execute(sql, params_);
        params_.clear();
        rows_ = 0;
    }

private:
    Connection& db_;
    std::string head_;
    int columns_;
    Params params_;
    int rows_ = 0;
};

}  // namespace veltrano::bench
