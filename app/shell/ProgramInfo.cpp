#include "app/shell/ProgramInfo.h"

#include <QCoreApplication>

#include "data/schema/Schema.h"
#include "platform/config/IniFile.h"

namespace veltrano {

std::string ProgramVersionText() {
    return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision);
}

std::string ProgramFolder() {
    std::string folder = QCoreApplication::applicationDirPath().toStdString();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string SystemDatabasePassword() {
    std::string value = ReadIniValue("GLOBAL", schema::kSystemDatabasePasswordSetting);
    return value.empty() ? schema::DefaultSystemDatabasePassword() : value;
}

std::string SystemDatabaseConnectionString(const std::string& path) {
    return "Provider=Veltrano.File;Data Source=" + path;
}

}  // namespace veltrano
