// The fixture of the settings and maintenance rules' tests: the global
// routines' context (a fresh company of 2007-08 on the engine the case runs
// for) with a fresh system database and an administrator at level 99, and
// helpers that read Par and the settings back.
// Read next: tests/app/core/CoreFixture.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/settings/ParRecord.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {

class SettingsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g.gSystemDb = System()->Connection();
        g.gUserLevel = 99;
    }

    void Sys(const std::string& sql, const Params& params = {}) { g.gSystemDb->Execute(sql, params); }

    ParValues StoredPar() {
        std::optional<ParValues> row = ReadParRow(Db());
        EXPECT_TRUE(row.has_value());
        return row.value_or(ParValues());
    }

    // The values of every SettingsKeyValue row of `key`, in id order.
    std::vector<std::string> SettingValues(const std::string& key) {
        Recordset rs = g.gSystemDb->Query(
            "SELECT \"SettingsKeyValue\" FROM \"SettingsKeyValue\" WHERE \"SettingsKeyId\" = ?"
            " ORDER BY \"SettingsKeyValueID\"",
            {key});
        std::vector<std::string> out;
        for (; !rs.Eof(); rs.MoveNext()) out.push_back(rs.Field(0).TextOr("<null>"));
        return out;
    }
};

}  // namespace veltrano::test
