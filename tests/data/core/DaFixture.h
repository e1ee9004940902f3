// The fixture of the data-access core's tests: a connection holder on a fresh
// system database and on a fresh company database (each made on first use),
// on the engine the case runs for: a SQLite file in a temporary folder, or a
// new database in the throwaway PostgreSQL cluster. Suites derive from DaTest,
// write TEST_P cases and end with DA_ON_BOTH_ENGINES(Suite).
//
// Rows go in through Insert, every value bound, Null written as Null - so a
// test states exactly what a writer would have stored.
// Read next: data/core/daRecord.h, tests/data/core/System_test.cpp (the
// worked example).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/Error.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Value.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano::test {

// A stored date as yyyy-mm-dd, whichever engine stored it.
inline std::string IsoDay(const Value& v) {
    const SqlDate d = v.AsDate();
    return SqlDate::Ymd(d.year, d.month, d.day).Iso();
}

inline std::string DaKindName(const testing::TestParamInfo<DbKind>& info) {
    return info.param == DbKind::File ? "File" : "Server";
}

// One fresh database on one engine, empty or made by the schema (a company
// database, or a system database with the default password); dropped or
// removed when destroyed. Made by copying a template for that content
// (tests/support/TestDatabases.h).
class ScratchDatabase {
public:
    explicit ScratchDatabase(DbKind kind, DbContent content = DbContent::Empty) : kind_(kind) {
        if (kind == DbKind::File) {
            char pattern[] = "/tmp/veltrano-da-XXXXXX";
            if (!mkdtemp(pattern)) throw Error(kErrUnexpected, kUnexpectedSource, "mkdtemp failed");
            folder_ = pattern;
            std::string path = folder_ + "/test.db";
            CreateFileTestDatabase(path, content);
            connectionString_ = "Provider=Veltrano.File;Data Source=" + path;
        } else {
            auto& cluster = SharedPgCluster();
            name_ = cluster.UniqueName("dacore");
            connectionString_ = cluster.CreateDatabase(name_, content);
        }
    }
    ~ScratchDatabase() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
        if (!name_.empty()) SharedPgCluster().DropDatabase(name_);
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const std::string& ConnectionString() const { return connectionString_; }
    DbKind Kind() const { return kind_; }

private:
    DbKind kind_;
    std::string folder_;
    std::string name_;
    std::string connectionString_;
};

// A column name and the value a writer stored there.
using Cell = std::pair<std::string_view, Value>;

class DaTest : public testing::TestWithParam<DbKind> {
protected:
    void TearDown() override {
        for (auto* h : {&system_, &company_}) {
            if (*h) (*h)->CloseConnection();
        }
        system_.reset();
        company_.reset();
        systemDb_.reset();
        companyDb_.reset();
    }

    // An open holder on the fresh system database (created by the schema).
    std::shared_ptr<daCommon> System() {
        if (!system_) {
            systemDb_ = std::make_unique<ScratchDatabase>(GetParam(), DbContent::System);
            system_ = OpenHolder(*systemDb_);
        }
        return system_;
    }

    // An open holder on a fresh company database (with the schema's seed rows).
    std::shared_ptr<daCommon> Company() {
        if (!company_) {
            companyDb_ = MakeCompanyDatabase();
            company_ = OpenHolder(*companyDb_);
        }
        return company_;
    }

    // The company database Company() opens; a suite may start from another.
    virtual std::unique_ptr<ScratchDatabase> MakeCompanyDatabase() {
        return std::make_unique<ScratchDatabase>(GetParam(), DbContent::Company);
    }

    // A reader initialised with `holder`.
    static daReadAll ReaderOn(const std::shared_ptr<daCommon>& holder) {
        daReadAll reader;
        reader.Initial(holder);
        return reader;
    }

    // INSERT INTO table (columns) VALUES (?...), every value bound. The
    // posting table may be named "Transaction" on either engine.
    static void Insert(daCommon& holder, std::string_view table, std::initializer_list<Cell> row) {
        Insert(*holder.Connection(), table, row);
    }
    // The same on a connection of its own (another year's database).
    static void Insert(Connection& db, std::string_view table, std::initializer_list<Cell> row) {
        std::string name(table);
        if (name == "Transaction") name = Dialect(db).PostingTable();
        std::string columns, marks;
        Params params;
        for (const auto& [column, value] : row) {
            if (!params.empty()) {
                columns += ", ";
                marks += ", ";
            }
            columns += Dialect::QuoteIdentifier(column);
            marks += "?";
            params.push_back(value);
        }
        db.Execute("INSERT INTO " + Dialect::QuoteIdentifier(name) + " (" + columns + ") VALUES (" + marks + ")",
                   params);
    }

    // Runs a statement from the test on the holder's connection.
    static void Exec(daCommon& holder, const std::string& sql, const Params& params = {}) {
        holder.Connection()->Execute(sql, params);
    }

    // The error `body` raised; number 0 when it raised none.
    template <typename Body>
    static Error ErrorOf(Body&& body) {
        try {
            body();
        } catch (const Error& e) {
            return e;
        }
        return Error(0, "", "");
    }

private:
    static std::shared_ptr<daCommon> OpenHolder(const ScratchDatabase& db) {
        auto holder = std::make_shared<daCommon>();
        holder->SetConnectionString(db.ConnectionString());
        holder->OpenConnection();
        return holder;
    }

    std::unique_ptr<ScratchDatabase> systemDb_, companyDb_;
    std::shared_ptr<daCommon> system_, company_;
};

}  // namespace veltrano::test

// Runs every TEST_P of `Suite` on SQLite ("File") and PostgreSQL ("Server").
#define DA_ON_BOTH_ENGINES(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, testing::Values(veltrano::DbKind::File, veltrano::DbKind::Server), \
                             veltrano::test::DaKindName)
