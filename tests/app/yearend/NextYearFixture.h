// The fixture of the runs on an existing next year: the year-end fixture
// (company year 2007-08, registered) with a next year 2008-09 made from the
// same fresh company database, registered for the same company and recorded
// in gNextFYDB. Its connection is opened for a check and closed before a
// run, since the file kind's runs hold that file alone.
// Read next: YearEndFixture.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/yearend/NextYearTransfer.h"
#include "platform/db/DatabaseAddress.h"
#include "tests/app/yearend/YearEndFixture.h"

namespace veltrano::test {

class NextYearTest : public YearEndTest {
protected:
    void SetUp() override {
        YearEndTest::SetUp();
        if (HasFailure()) return;
        nextDb_ = std::make_unique<ScratchDatabase>(GetParam(), DbContent::Company);
        Next().Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?",
                       {SqlDate::Ymd(2008, 4, 1), SqlDate::Ymd(2009, 3, 31)});
        CloseNext();
        g.gNextFYDB = nextDb_->ConnectionString();
        request.target = GetParam() == DbKind::File ? AddressOf(g.gNextFYDB).file : std::string();
        Insert(*System(), "MstFY", {{"FYId", "F200809001"}, {"FYName", "2008-2009"},
                                    {"FYFromDate", SqlDate::Ymd(2008, 4, 1)}, {"FYToDate", SqlDate::Ymd(2009, 3, 31)},
                                    {"Status", "A"}});
        Insert(*System(), "Comp2FY", {{"Comp2FYId", "CF0002"}, {"CompanyId", "C2007001"}, {"FYId", "F200809001"},
                                      {"ConnectionString", g.gNextFYDB}, {"Status", "A"}, {"DBType", g.gDBType}});
        hooks.status = [this](const std::string& line) { lines.push_back(line); };
    }
    void TearDown() override {
        CloseNext();
        nextDb_.reset();
        YearEndTest::TearDown();
    }

    // The next year's database, opened on first use.
    Connection& Next() {
        if (!next_) {
            next_ = std::make_unique<Connection>(nextDb_->ConnectionString());
            next_->Open();
        }
        return *next_;
    }
    void CloseNext() {
        if (next_) next_->Close();
        next_.reset();
    }
    void NextInsert(std::string_view table, std::initializer_list<Cell> row) {
        auto holder = std::make_shared<daCommon>();
        holder->SetConnection(std::shared_ptr<Connection>(&Next(), [](Connection*) {}));
        Insert(*holder, table, row);
    }

    yearend::TransferOutcome Transfer(const yearend::TransferWork& work, const yearend::TransferWork& look = {}) {
        CloseNext();
        lines.clear();
        return yearend::RunTransfer(g, request, hooks, work, look);
    }

    yearend::TransferRequest request;
    yearend::TransferHooks hooks;

private:
    std::unique_ptr<ScratchDatabase> nextDb_;
    std::unique_ptr<Connection> next_;
};

}  // namespace veltrano::test
