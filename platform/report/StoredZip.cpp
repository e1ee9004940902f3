#include "platform/report/StoredZip.h"

#include <cstdint>
#include <limits>

#include <zlib.h>

#include "common/Error.h"
#include "platform/report/ReportDefinition.h"

namespace veltrano {
namespace {

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 1 January 1980, the first day a zip date can name: the archive's bytes
// depend on its entries alone.
constexpr std::uint32_t kDosDate = (0u << 9) | (1u << 5) | 1u;

}  // namespace

std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
    std::string out, directory;
    for (const auto& entry : entries) {
        // Named references, not a structured binding: the lambda below
        // captures the name, which clang before 16 refuses of a binding.
        const std::string& name = entry.first;
        const std::string& bytes = entry.second;
        if (bytes.size() >= kLimit || out.size() + bytes.size() + name.size() + 64 >= kLimit || entries.size() > 0xFFFF)
            throw Error(kErrReportRun, "Report", "The report is too large for this file format.");
        const auto crc = static_cast<std::uint32_t>(
            crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
        const auto size = static_cast<std::uint32_t>(bytes.size());
        const auto offset = static_cast<std::uint32_t>(out.size());
        const auto common = [&](std::string& s) {
            Put16(s, 20);  // version needed: 2.0
            Put16(s, 0);   // flags
            Put16(s, 0);   // stored
            Put16(s, 0);   // time
            Put16(s, kDosDate);
            Put32(s, crc);
            Put32(s, size);
            Put32(s, size);
            Put16(s, static_cast<std::uint32_t>(name.size()));
            Put16(s, 0);  // extra field
        };
        Put32(out, 0x04034b50);
        common(out);
        out += name;
        out += bytes;

        Put32(directory, 0x02014b50);
        Put16(directory, 20);  // made by: 2.0
        common(directory);
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        directory += name;
    }
    const auto at = static_cast<std::uint32_t>(out.size());
    out += directory;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, at);
    Put16(out, 0);
    return out;
}

}  // namespace veltrano
