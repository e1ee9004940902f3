// The fixture of the session business objects' tests: a fresh system
// database on the case's engine (tests/data/core/DaFixture.h), a recording
// prompt that catches every message box, and small readers of what the
// objects stored, so a test states rows in and rows out.
#pragma once

#include <string>
#include <vector>

#include "common/RecordingPrompt.h"
#include "data/core/daCommon.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {

class SessionTest : public DaTest {
protected:
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};

    // One line per row of `sql`, the row's columns joined with "|" (Null as
    // "<null>"), in the order the query gives.
    std::vector<std::string> Rows(const std::string& sql, const Params& params = {}) {
        std::vector<std::string> rows;
        Recordset rs = System()->GetRecordset(sql, params);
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
