// Qt's warnings collected while a test drives the widgets.
// Read next: tests/support/ScreenControls.h.
#pragma once

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace veltrano::test {

// Qt's warnings while a test drives a grid; the item view's complaints about
// editors it does not know mean an edit was lost or closed twice.
class WarningLog {
public:
    WarningLog() : previous_(qInstallMessageHandler(&WarningLog::Collect)) { Lines().clear(); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    std::vector<std::string> EditorComplaints() const {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            if (line.find("closeEditor") != std::string::npos || line.find("commitData") != std::string::npos)
                found.push_back(line);
        }
        return found;
    }

private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& message) {
        Lines().push_back(message.toStdString());
    }
    QtMessageHandler previous_;
};

}  // namespace veltrano::test
