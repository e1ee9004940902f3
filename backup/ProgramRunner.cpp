#include "backup/ProgramRunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <fcntl.h>

#include <vector>

namespace veltrano {

ToolResult RunProgram(const ToolCall& call) {
    QStringList list;
    for (const auto& argument : call.arguments) list << QString::fromStdString(argument);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& name : call.unset) environment.remove(QString::fromStdString(name));
    for (const auto& entry : call.environment) {
        const auto equals = entry.find('=');
        environment.insert(QString::fromStdString(entry.substr(0, equals)),
                           QString::fromStdString(equals == std::string::npos ? "" : entry.substr(equals + 1)));
    }
    QProcess process;
    process.setProgram(QString::fromStdString(call.program));
    process.setArguments(list);
    process.setProcessEnvironment(environment);
    // Nothing is ever typed into the tools: a password prompt must fail, not wait.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    // A descriptor handed over stays open in the program alone: its
    // close-on-exec flag is cleared between the fork and the exec.
    if (!call.inherited.empty()) {
        const std::vector<int> inherited = call.inherited;
        process.setChildProcessModifier([inherited] {
            for (int fd : inherited) ::fcntl(fd, F_SETFD, 0);
        });
    }
    process.start();
    ToolResult result;
    if (!process.waitForStarted(-1)) return result;
    result.started = true;
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning) break;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString();
    return result;
}

}  // namespace veltrano
