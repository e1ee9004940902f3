// The fixture of the security business objects' tests: a fresh system
// database on the case's engine (tests/data/core/DaFixture.h), a recording
// prompt that catches every message box, and one-line helpers that put
// users, groups, memberships and rights rows in, so a test states its rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/RecordingPrompt.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {

class SecurityTest : public DaTest {
protected:
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};

    void UserRow(std::string_view id, std::string_view status = "A") {
        Insert(*System(), "MstUser",
               {{"sUserID", id}, {"sUserName", "Name"}, {"sPassword", ""}, {"Level", 0}, {"Status", status}});
    }
    void GroupRow(std::string_view id, std::string_view status = "A") {
        Insert(*System(), "MstGroup", {{"GroupID", id}, {"GroupName", "Group"}, {"Status", status}});
    }
    void MemberRow(std::string_view group, std::string_view user, std::string_view status = "A") {
        Insert(*System(), "Group2User", {{"GroupID", group}, {"sUserID", user}, {"Status", status}});
    }
    void CompanyRow(std::string_view id) {
        Insert(*System(), "MstComp", {{"CompanyId", id}, {"CompanyName", "Company"}, {"Status", "A"}});
    }
    void CompanyYearRow(std::string_view id, std::string_view company, std::string_view year) {
        Insert(*System(), "Comp2FY",
               {{"Comp2FYId", id},
                {"CompanyId", company},
                {"FYId", year},
                {"ConnectionString", "Provider=Veltrano.File;Data Source=/tmp/none.db"},
                {"Status", "A"},
                {"DBType", "ACC"}});
    }
    void ProgramRightsRow(std::string_view company, std::string_view group, std::string_view program,
                          std::string_view letters, std::string_view status = "A") {
        Insert(*System(), "Comp2Group2Prog",
               {{"CompanyId", company},
                {"GroupId", group},
                {"ProgId", program},
                {"Permission", letters},
                {"Status", status}});
    }
    void YearRightsRow(std::string_view companyYear, std::string_view group, std::string_view letters,
                       std::string_view status = "A") {
        Insert(*System(), "Comp2FY2Group",
               {{"Comp2FYId", companyYear}, {"GroupID", group}, {"Permission", letters}, {"Status", status}});
    }

    // The first column of every row of `sql`, as text.
    std::vector<std::string> Column(const std::string& sql, const Params& params = {}) {
        std::vector<std::string> values;
        Recordset rs = System()->GetRecordset(sql, params);
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) values.push_back(rs.Field(0).AsText());
        return values;
    }

    std::size_t Boxes() const { return prompt.Count(RecordingPrompt::Kind::Message); }

    // The module text of the last box (its last labelled line).
    std::string LastModule() const {
        const std::string text = prompt.LastMessage();
        const std::string label = "Module :       ";
        const auto at = text.rfind(label);
        if (at == std::string::npos) return {};
        return text.substr(at + label.size(), text.size() - at - label.size() - 2);
    }
};

}  // namespace veltrano::test
