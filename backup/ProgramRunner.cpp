#include "backup/ProgramRunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace veltrano {

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const auto& argument : arguments) list << QString::fromStdString(argument);
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(list);
    // Nothing is ever typed into the tools: a password prompt must fail, not wait.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    ProgramResult result;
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
