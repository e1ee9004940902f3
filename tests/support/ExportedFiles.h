// Readers of the files the report exports write in other programs' formats,
// each giving its cells row by row, so a test compares them with the CSV of
// the same report: a workbook (its zip opened with zlib, its first sheet and
// shared strings read with pugixml), a 1-2-3 worksheet (its records) and a
// word processor document (the cells of its table).
// Link: ZLIB::ZLIB, pugixml::pugixml.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include <zlib.h>

#include "common/CodePage437.h"

namespace veltrano::test {

// Reads three export formats into one shape, rows of cells indexed from zero, where a cell holds
// either text or a number. Workbooks and word processor documents go the same way: the archive is
// unpacked and checked, the wanted part is parsed as XML, and its cells are gathered. A worksheet
// is walked record by record instead. Cells that the file places by row and column leave empty
// cells in the gaps, so positions match the sheet. Damaged input throws instead of giving partial
// rows.
struct ReadCell {
    std::string text;  // a text cell's text, "" for a number
    std::optional<double> number;
};
using ReadRows = std::vector<std::vector<ReadCell>>;

namespace exported_detail {

inline std::uint32_t Get16(const std::string& s, std::size_t at) {
    // Both zip and worksheet files keep the low byte first, so 34 12 reads as 0x1234. The bounds
    // check sits here so that every field read through it fails on a file cut short.
    if (at + 2 > s.size()) throw std::runtime_error("cut short");
    return static_cast<unsigned char>(s[at]) | (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8);
}
inline std::uint32_t Get32(const std::string& s, std::size_t at) { return Get16(s, at) | (Get16(s, at + 2) << 16); }

inline std::string Inflated(const std::string& packed, std::size_t size) {
    std::string out(size, '\0');
    z_stream z{};
    // A negative window size tells zlib to expect bare deflate data, which is what a zip entry
    // holds; with a positive one it would look for a zlib header and fail.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // The output buffer has exactly the size the directory gives, so one call must finish the
    // stream. The stream is released before the result is judged, so the throw leaks nothing.
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (rc != Z_STREAM_END || z.total_out != size) throw std::runtime_error("a zip entry does not inflate");
    return out;
}

// Column index of a cell reference ("C12" gives 2).
inline std::size_t ColumnOf(const std::string& ref) {
    std::size_t c = 0;
    for (char ch : ref) {
        if (ch < 'A' || ch > 'Z') break;
        // Letters count in base 26 with A as 1, not 0, so that "A" and "AA" differ. "AA12" gives
        // 1, then 1 * 26 + 1 = 27, and the 1 taken off at the end makes it index 26.
        c = c * 26 + static_cast<std::size_t>(ch - 'A' + 1);
    }
    return c - 1;
}

inline std::string AllText(const pugi::xml_node& node, const char* tag) {
    std::string out;
    // A text split into runs of different formatting lies in several elements at varying depth;
    // all descendants with the tag are joined, with nothing between them.
    for (const pugi::xpath_node& t : node.select_nodes((std::string(".//") + tag).c_str())) out += t.node().text().get();
    return out;
}

inline pugi::xml_document Parsed(const std::string& xml) {
    pugi::xml_document doc;
    // load_buffer keeps its own copy, so the document outlives the string it was read from.
    if (!doc.load_buffer(xml.data(), xml.size())) throw std::runtime_error("not well-formed XML");
    return doc;
}

}  // namespace exported_detail

// Every entry of a zip archive by name, checked against its CRC-32.
inline std::map<std::string, std::string> Unzipped(const std::string& zip) {
    using namespace exported_detail;
    // The closing record stands at the end of the archive, so the search runs backwards; it gives
    // the number of entries and where the directory starts.
    std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos) throw std::runtime_error("no zip directory");
    const std::uint32_t count = Get16(zip, end + 10);
    std::size_t at = Get32(zip, end + 16);
    std::map<std::string, std::string> out;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (Get32(zip, at) != 0x02014b50) throw std::runtime_error("a bad zip directory entry");
        // Method, check sum and sizes come from the directory, not from the entry's own header,
        // where a writer that streams its output may leave the sizes at zero.
        const std::uint32_t method = Get16(zip, at + 10), crc = Get32(zip, at + 16);
        const std::uint32_t packed = Get32(zip, at + 20), size = Get32(zip, at + 24);
        const std::uint32_t nameLength = Get16(zip, at + 28), extra = Get16(zip, at + 30), comment = Get16(zip, at + 32);
        const std::uint32_t local = Get32(zip, at + 42);
        const std::string name = zip.substr(at + 46, nameLength);
        // The entry's own header is 30 bytes plus its name and extra field, whose lengths are read
        // again there because the extra field can differ from the directory's. A header at 0 with
        // a name of 8 and no extra puts the data at 38.
        const std::size_t data = local + 30 + Get16(zip, local + 26) + Get16(zip, local + 28);
        const std::string bytes = zip.substr(data, packed);
        // Method 0 is stored as it is and 8 is deflated; anything else throws.
        std::string entry = method == 0 ? bytes : method == 8 ? Inflated(bytes, size) : throw std::runtime_error("method");
        const auto sum = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(entry.data()),
                               static_cast<uInt>(entry.size()));
        if (sum != crc || entry.size() != size) throw std::runtime_error("a zip entry fails its check: " + name);
        out[name] = std::move(entry);
        at += 46 + nameLength + extra + comment;
    }
    return out;
}

// The first sheet of a workbook.
inline ReadRows WorkbookRows(const std::string& xlsx) {
    using namespace exported_detail;
    const auto parts = Unzipped(xlsx);
    // Cells refer to shared strings by position, so the list keeps the file's order. A workbook
    // without the part is accepted, as its texts may stand in the cells.
    std::vector<std::string> shared;
    if (auto it = parts.find("xl/sharedStrings.xml"); it != parts.end()) {
        const pugi::xml_document doc = Parsed(it->second);
        for (const pugi::xml_node si : doc.child("sst").children("si")) shared.push_back(AllText(si, "t"));
    }
    const pugi::xml_document sheet = Parsed(parts.at("xl/worksheets/sheet1.xml"));
    ReadRows rows;
    for (const pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
        // Rows carry their number from 1 and empty ones may be left out. If row 3 follows row 1,
        // the resize to 3 leaves row 2 empty and keeps the later ones in place.
        const std::size_t r = static_cast<std::size_t>(row.attribute("r").as_ullong()) - 1;
        if (rows.size() <= r) rows.resize(r + 1);
        for (const pugi::xml_node c : row.children("c")) {
            const std::size_t col = ColumnOf(c.attribute("r").value());
            if (rows[r].size() <= col) rows[r].resize(col + 1);
            const std::string type = c.attribute("t").value();
            ReadCell& cell = rows[r][col];
            // The value is an index here, not the text, and one past the list throws. A cell with
            // no value stays with empty text and no number.
            if (type == "s") cell.text = shared.at(static_cast<std::size_t>(c.child("v").text().as_ullong()));
            else if (type == "inlineStr") cell.text = AllText(c, "t");
            else if (type == "str") cell.text = c.child("v").text().get();
            else if (c.child("v")) cell.number = c.child("v").text().as_double();
        }
    }
    return rows;
}

// A 1-2-3 worksheet's cells (WK1, WKS or WK3); labels lose their alignment
// prefix and come back from code page 437 as UTF-8.
inline ReadRows WorksheetRows(const std::string& wk) {
    using namespace exported_detail;
    // Three bytes are enough, as code page 437 has no character above U+FFFF. U+00E9 takes the
    // second branch and gives C3 A9.
    const auto utf8 = [](std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    };
    if (Get16(wk, 0) != 0) throw std::runtime_error("no 1-2-3 beginning of file");
    const std::uint32_t version = Get16(wk, 4);
    // The version decides both the record codes and the cell layout used below, so it must be
    // known before the walk starts.
    const bool release3 = version == 0x1000;
    if (!release3 && version != 0x0406 && version != 0x0404) throw std::runtime_error("not a 1-2-3 worksheet");
    ReadRows rows;
    bool ended = false;
    for (std::size_t at = 0; at < wk.size() && !ended;) {
        const std::uint32_t op = Get16(wk, at), length = Get16(wk, at + 2);
        const std::size_t body = at + 4;
        // Checked before the body is used, since some bytes below are taken straight from the
        // string without Get16's own check.
        if (body + length > wk.size()) throw std::runtime_error("a record runs past the end");
        if (op == 0x0001) ended = true;
        const bool label = op == (release3 ? 0x0016u : 0x000Fu), number = op == (release3 ? 0x0017u : 0x000Eu);
        if (label || number || (!release3 && op == 0x000D)) {
            // Release 3 cells give row, sheet, column; the older ones a format byte, column, row.
            const std::size_t col = release3 ? static_cast<unsigned char>(wk[body + 3]) : Get16(wk, body + 1);
            const std::size_t r = release3 ? Get16(wk, body) : Get16(wk, body + 3);
            const std::size_t data = body + (release3 ? 4 : 5);
            if (rows.size() <= r) rows.resize(r + 1);
            if (rows[r].size() <= col) rows[r].resize(col + 1);
            ReadCell& cell = rows[r][col];
            if (op == 0x000D) {
                // Whole numbers are stored in 16 bits with a sign; without the cast FFFF would
                // read as 65535 instead of -1.
                cell.number = static_cast<std::int16_t>(Get16(wk, data));
            } else if (number && !release3) {
                double v;
                std::memcpy(&v, wk.data() + data, 8);
                cell.number = v;
            } else if (number) {
                // Release 3 numbers are 80-bit extended floats: 64 bits of mantissa, low byte
                // first, then sign and exponent. The mantissa carries its leading 1, so 63 comes
                // off along with the bias of 16383. For 1.0 the mantissa is 2^63 and the exponent
                // 16383, giving 2^63 * 2^-63 = 1.
                std::uint64_t mantissa = 0;
                for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | static_cast<unsigned char>(wk[data + i]);
                const std::uint32_t exponent = Get16(wk, data + 8);
                const double magnitude =
                    mantissa == 0 ? 0.0 : std::ldexp(static_cast<double>(mantissa), static_cast<int>(exponent & 0x7FFF) - 16383 - 63);
                cell.number = exponent & 0x8000 ? -magnitude : magnitude;
            } else {
                // In an older file a label record of length 10 has 5 bytes of position, a prefix
                // and a NUL, which leaves 10 - 5 - 2 = 3 characters.
                const std::string bytes = wk.substr(data + 1, body + length - data - 2);  // after the prefix, before the NUL
                for (unsigned char ch : bytes) utf8(cell.text, ch < 0x80 ? ch : kCodePage437Upper[ch - 0x80]);
            }
        }
        // The step uses the record's own length, so records of other kinds are skipped without
        // being understood.
        at = body + length;
    }
    // Running out of bytes without the end record means the file was cut between two records,
    // which the length check cannot notice.
    if (!ended) throw std::runtime_error("no end of file record");
    return rows;
}

// The rows of the word processor document's table.
inline ReadRows DocumentTableRows(const std::string& docx) {
    using namespace exported_detail;
    const pugi::xml_document doc = Parsed(Unzipped(docx).at("word/document.xml"));
    ReadRows rows;
    // child() takes the first match, so only the first table directly in the body is read.
    for (const pugi::xml_node tr : doc.child("w:document").child("w:body").child("w:tbl").children("w:tr")) {
        rows.emplace_back();
        // Numbers stay text here, as the document marks no types. Paragraphs within a cell are
        // joined without a break.
        for (const pugi::xml_node tc : tr.children("w:tc")) rows.back().push_back({AllText(tc, "w:t"), std::nullopt});
    }
    return rows;
}

}  // namespace veltrano::test
