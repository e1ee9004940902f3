#include "common/Error.h"

namespace veltrano {

namespace {
std::string Location(std::string_view className, std::string_view kind, std::string_view member) {
    std::string text = "Data Acces:";
    text.append(className).append(". ").append(kind).append(": ").append(member).append(".");
    return text;
}
}  // namespace

std::string FunctionLocation(std::string_view className, std::string_view member) {
    return Location(className, "Function", member);
}

std::string PropertyLocation(std::string_view className, std::string_view property) {
    return Location(className, "Property", property);
}

Error ChainError(std::string_view location, const Error& inner) {
    std::string description(location);
    description.append("\r\n").append(inner.Description());
    return Error(kDataAccessError, inner.Source(), std::move(description));
}

}  // namespace veltrano
