#include "data/system/SystemDatabase.h"

#include "data/schema/Schema.h"
#include "platform/config/IniFile.h"

namespace veltrano {

std::string SystemDatabasePassword() {
    std::string value = ReadIniValue("GLOBAL", schema::kSystemDatabasePasswordSetting);
    return value.empty() ? schema::DefaultSystemDatabasePassword() : value;
}

std::string SystemDatabaseConnectionString(const std::string& path) {
    return "Provider=Veltrano.File;Data Source=" + path;
}

}  // namespace veltrano
