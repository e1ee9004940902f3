// What every business-object test fixture shares: a recording prompt that
// catches every message box, the reading of a box's module text, and a
// reader that turns stored rows into lines, so a test states rows in and
// rows out. SessionFixture.h (system database) and CompanyFixture.h
// (company database) build on it.
#pragma once

#include <string>
#include <vector>

#include "common/RecordingPrompt.h"
#include "data/core/daCommon.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {

class BoTest : public DaTest {
protected:
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};

    // One line per row of `sql` on `holder`, the row's columns joined with
    // "|" (Null as "<null>"), in the order the query gives.
    static std::vector<std::string> RowsOn(daCommon& holder, const std::string& sql, const Params& params) {
        std::vector<std::string> rows;
        Recordset rs = holder.GetRecordset(sql, params);
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
            std::string line;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                if (i) line += "|";
                line += rs.Field(i).IsNull() ? "<null>" : rs.Field(i).AsText();
            }
            rows.push_back(line);
        }
        return rows;
    }

    std::size_t Boxes() const { return prompt.Count(RecordingPrompt::Kind::Message); }

    // The module text of the last box (its last labelled line).
    std::string LastModule() const {
        const std::string text = prompt.LastMessage();
        const std::string label = "Module :       ";
        auto at = text.rfind(label);
        if (at == std::string::npos) return {};
        return text.substr(at + label.size(), text.size() - at - label.size() - 2);
    }
};

}  // namespace veltrano::test
