/*
 * Joins several PDF files into one by copying their objects under new numbers and writing one page
 * tree, cross-reference table and trailer for all. JoinPdfParts first has Read locate the objects
 * and pages of each part, then gives out the new numbers, and only then copies, since a body may
 * refer to an object that comes later. WalkBody copies a body and swaps its references, while
 * stream data is copied by length. When Read, WalkBody or a stream check fails, the join returns
 * nullopt, so a half-built file is not handed out.
 */
#include "platform/report/PdfJoin.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace veltrano {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
           c == '%';
}
bool IsRegular(char c) { return !IsSpace(c) && !IsDelimiter(c); }
// Signs and points are refused, so "-1" and "1.5" do not pass. Empty text is refused too, which
// makes Number fail where TokenAt found nothing.
bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

size_t SkipSpace(std::string_view s, size_t i) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    return i;
}

// Gives an empty view when `i` stands at a space, a delimiter or the end. `i` may equal the size
// but not exceed it, as substr throws beyond that.
std::string_view TokenAt(std::string_view s, size_t i) {
    size_t end = i;
    while (end < s.size() && IsRegular(s[end])) ++end;
    return s.substr(i, end - i);
}

std::optional<long long> Number(std::string_view s) {
    long long n = 0;
    // Checked first because from_chars alone would take a leading minus. Digits too many for a
    // long long fail below.
    if (!IsDigits(s)) return std::nullopt;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// A reference "n g R" starting at `i`: its object number and where it ends.
std::optional<std::pair<long long, size_t>> ReferenceAt(std::string_view s, size_t i) {
    const std::string_view num = TokenAt(s, i);
    const auto n = Number(num);
    if (!n) return std::nullopt;
    size_t j = i + num.size();
    if (j >= s.size() || !IsSpace(s[j])) return std::nullopt;
    j = SkipSpace(s, j);
    const std::string_view gen = TokenAt(s, j);
    if (!IsDigits(gen)) return std::nullopt;
    j += gen.size();
    if (j >= s.size() || !IsSpace(s[j])) return std::nullopt;
    j = SkipSpace(s, j);
    // The whole token must be R, so "1 0 RG" is not a reference. The generation is checked but not
    // returned, as the joined file uses generation 0 throughout.
    if (TokenAt(s, j) != "R") return std::nullopt;
    return std::pair{*n, j + 1};
}

// Walks an object's body from `i` up to its keyword "stream" or "endobj" at
// the top level, calling `reference` for each reference met and `copy` for
// each stretch of text between them; strings and comments are passed over
// whole, so a text that reads like a reference stays as it is. Returns where
// the keyword starts, or npos when the body does not end.
template <class Reference, class Copy>
size_t WalkBody(std::string_view s, size_t i, Reference reference, Copy copy) {
    // Start of the text not yet copied. It moves only past a reference, so one stretch can run
    // over strings, names and comments.
    size_t from = i;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '(') {
            int depth = 0;
            for (; i < s.size(); ++i) {
                // An escaped character is skipped and its bracket not counted: in (a\)b(c)d) the
                // depth goes 1, 2, 1, 0 and the last bracket ends the string.
                if (s[i] == '\\') ++i;
                else if (s[i] == '(') ++depth;
                else if (s[i] == ')' && --depth == 0) break;
            }
            if (i >= s.size()) return std::string_view::npos;
            ++i;
        } else if (c == '<' && i + 1 < s.size() && s[i + 1] == '<') {
            // Both brackets are taken at once; otherwise the second could be read as the start of
            // a hex string.
            i += 2;
        } else if (c == '<') {
            const size_t end = s.find('>', i);
            if (end == std::string_view::npos) return std::string_view::npos;
            i = end + 1;
        } else if (c == '%') {
            while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
        } else if (c == '/') {
            // A name is passed whole, so /stream does not look like the keyword that ends the
            // walk.
            ++i;
            while (i < s.size() && IsRegular(s[i])) ++i;
        } else if (IsRegular(c)) {
            const std::string_view token = TokenAt(s, i);
            if (token == "stream" || token == "endobj") {
                copy(s.substr(from, i - from));
                return i;
            }
            if (const auto ref = ReferenceAt(s, i)) {
                copy(s.substr(from, i - from));
                if (!reference(ref->first)) return std::string_view::npos;
                i = from = ref->second;
            } else {
                // Only this one token is passed, so the next number gets its own try: in [0 5 0 R]
                // the test fails at 0 and succeeds at 5.
                i += token.size();
            }
        } else {
            ++i;
        }
    }
    return std::string_view::npos;
}

// One part read: where each object starts and the trailer's entries.
struct ReadPart {
    std::string_view bytes;
    std::vector<size_t> offsets;  // by object number, npos for a free one
    // Object numbers, where 0 means not given; after a successful Read only `info` can still be 0.
    long long root = 0, info = 0, pages = 0;
    std::vector<long long> kids;
    // Where the first object starts; the bytes before it are the file's header.
    size_t headerEnd = 0;
};

// The body of object `n`: from after "n g obj" to the end of the file.
std::optional<size_t> BodyStart(const ReadPart& part, long long n) {
    if (n <= 0 || static_cast<size_t>(n) >= part.offsets.size()) return std::nullopt;
    const size_t at = part.offsets[static_cast<size_t>(n)];
    if (at == std::string_view::npos) return std::nullopt;
    const size_t obj = part.bytes.find("obj", at);
    // The keyword has to come within 32 bytes of the offset, which leaves room for the two numbers
    // before it. Further away it would belong to some other object.
    if (obj == std::string_view::npos || obj > at + 32) return std::nullopt;
    return obj + 3;
}

// The value of `key` in the dictionary of object `n`'s body, up to its
// keyword: the text of its first token and where the token starts.
std::optional<size_t> KeyValue(std::string_view s, size_t body, size_t end, std::string_view key) {
    for (size_t at = s.find(key, body); at != std::string_view::npos && at < end; at = s.find(key, at + 1)) {
        const size_t after = at + key.size();
        // A regular character after the key means a longer name, so a search for /Length passes
        // over /Length1 and goes on.
        if (after < s.size() && IsRegular(s[after])) continue;
        return SkipSpace(s, after);
    }
    return std::nullopt;
}

std::optional<long long> ReferenceValue(std::string_view s, size_t body, size_t end, std::string_view key) {
    const auto at = KeyValue(s, body, end, key);
    if (!at) return std::nullopt;
    const auto ref = ReferenceAt(s, *at);
    if (!ref) return std::nullopt;
    return ref->first;
}

// Goes from the last startxref to the table, then through trailer, catalog and page tree to the
// pages. On false, `part` may be partly filled and must not be used.
bool Read(std::string_view bytes, ReadPart& part) {
    part.bytes = bytes;
    const size_t start = bytes.rfind("startxref");
    if (start == std::string_view::npos) return false;
    size_t i = SkipSpace(bytes, start + 9);
    const auto xref = Number(TokenAt(bytes, i));
    if (!xref || static_cast<size_t>(*xref) >= bytes.size()) return false;
    i = static_cast<size_t>(*xref);
    if (TokenAt(bytes, i) != "xref") return false;
    i = SkipSpace(bytes, i + 4);
    // Each round reads one subsection: its first object number, its count, then that many entries
    // of three tokens. "0 3" covers objects 0 to 2 and makes `offsets` at least 3 long. At the end
    // of the file the token is empty, which is no number, so the loop ends with false.
    while (TokenAt(bytes, i) != "trailer") {
        const std::string_view first = TokenAt(bytes, i);
        const auto from = Number(first);
        i = SkipSpace(bytes, i + first.size());
        const std::string_view many = TokenAt(bytes, i);
        const auto count = Number(many);
        if (!from || !count || *count > static_cast<long long>(bytes.size())) return false;
        i = SkipSpace(bytes, i + many.size());
        const size_t end = static_cast<size_t>(*from + *count);
        if (part.offsets.size() < end) part.offsets.resize(end, std::string_view::npos);
        for (size_t n = static_cast<size_t>(*from); n < end; ++n) {
            const std::string_view offset = TokenAt(bytes, i);
            i = SkipSpace(bytes, i + offset.size());
            const std::string_view gen = TokenAt(bytes, i);
            i = SkipSpace(bytes, i + gen.size());
            const std::string_view kind = TokenAt(bytes, i);
            i = SkipSpace(bytes, i + kind.size());
            const auto at = Number(offset);
            if (!at || !IsDigits(gen) || (kind != "n" && kind != "f")) return false;
            // Free entries keep the npos set by resize, as do numbers that no subsection covers.
            if (kind == "n") {
                if (static_cast<size_t>(*at) >= bytes.size()) return false;
                part.offsets[n] = static_cast<size_t>(*at);
            }
        }
    }
    const size_t trailer = i;
    const size_t trailerEnd = bytes.find("startxref", trailer);
    const auto root = ReferenceValue(bytes, trailer, trailerEnd, "/Root");
    const auto info = ReferenceValue(bytes, trailer, trailerEnd, "/Info");
    if (!root) return false;
    part.root = *root;
    part.info = info.value_or(0);
    const auto catalog = BodyStart(part, part.root);
    if (!catalog) return false;
    const auto pages = ReferenceValue(bytes, *catalog, bytes.find("endobj", *catalog), "/Pages");
    if (!pages) return false;
    part.pages = *pages;
    const auto tree = BodyStart(part, part.pages);
    if (!tree) return false;
    const size_t treeEnd = bytes.find("endobj", *tree);
    const auto kids = KeyValue(bytes, *tree, treeEnd, "/Kids");
    if (!kids || bytes[*kids] != '[') return false;
    const size_t close = bytes.find(']', *kids);
    if (close == std::string_view::npos || close > treeEnd) return false;
    // A page tree of more levels than one is not what the parts are drawn as.
    if (KeyValue(bytes, *tree, treeEnd, "/Parent")) return false;
    // The array may hold nothing but references. Their order matters, because JoinPdfParts matches
    // them by position with the places in PdfPart::pages.
    for (size_t k = SkipSpace(bytes, *kids + 1); k < close;) {
        const auto ref = ReferenceAt(bytes, k);
        if (!ref) return false;
        part.kids.push_back(ref->first);
        k = SkipSpace(bytes, ref->second);
    }
    part.headerEnd = bytes.size();
    for (size_t at : part.offsets)
        if (at != std::string_view::npos) part.headerEnd = std::min(part.headerEnd, at);
    return true;
}

// A stream's data: the length its dictionary gives, directly or through an
// object holding it.
std::optional<size_t> StreamLength(const ReadPart& part, size_t body, size_t keyword) {
    const std::string_view s = part.bytes;
    const auto at = KeyValue(s, body, keyword, "/Length");
    if (!at) return std::nullopt;
    // Tried before the plain number, because "12 0 R" also begins with one and would read as a
    // length of 12.
    if (const auto ref = ReferenceAt(s, *at)) {
        const auto held = BodyStart(part, ref->first);
        if (!held) return std::nullopt;
        const size_t value = SkipSpace(s, *held);
        const auto n = Number(TokenAt(s, value));
        if (!n) return std::nullopt;
        return static_cast<size_t>(*n);
    }
    const auto n = Number(TokenAt(s, *at));
    if (!n) return std::nullopt;
    return static_cast<size_t>(*n);
}

void AppendReference(std::string& out, long long n) {
    out += std::to_string(n);
    out += " 0 R";
}

}  // namespace

// parts[p].pages[k] is the place, counted from 0, that page k of part p takes in the joined file:
// {0, 2} and {1} put the second part's page between the first part's two.
std::optional<std::string> JoinPdfParts(const std::vector<PdfPart>& parts) {
    if (parts.empty()) return std::nullopt;
    std::vector<ReadPart> read(parts.size());
    size_t pageCount = 0;
    for (size_t p = 0; p < parts.size(); ++p) {
        if (!Read(parts[p].bytes, read[p]) || read[p].kids.size() != parts[p].pages.size()) return std::nullopt;
        pageCount += parts[p].pages.size();
    }
    // The joined file's own objects: the document information, the catalog
    // and the one page tree; every part's objects follow, renumbered.
    constexpr long long kInfo = 1, kCatalog = 2, kTree = 3;
    // New number by part and old number; 0 means the object is not carried over. If the first part
    // has objects 1 to 6, its tree, catalog and information take the fixed numbers, the other
    // three get 4 to 6, and the second part goes on from 7.
    std::vector<std::vector<long long>> numbers(parts.size());
    std::vector<long long> kids(pageCount, 0);
    long long next = kTree + 1;
    for (size_t p = 0; p < parts.size(); ++p) {
        std::vector<long long>& number = numbers[p];
        number.assign(read[p].offsets.size(), 0);
        for (size_t n = 1; n < number.size(); ++n) {
            if (read[p].offsets[n] == std::string_view::npos) continue;
            // Each part's page tree maps to the one new tree, so a page's reference to its parent
            // leads there. Catalog and information come from the first part; in later parts they
            // stay 0, and a reference to them makes the join fail.
            const auto object = static_cast<long long>(n);
            if (object == read[p].pages) number[n] = kTree;
            else if (object == read[p].root) number[n] = p == 0 ? kCatalog : 0;
            else if (object == read[p].info) number[n] = p == 0 ? kInfo : 0;
            else number[n] = next++;
        }
        for (size_t k = 0; k < read[p].kids.size(); ++k) {
            const long long kid = read[p].kids[k];
            const size_t place = parts[p].pages[k];
            // A page must be an object of its own, so 0 and the three fixed numbers are refused.
            // There are as many pages as places, and no place is taken twice, so no entry of
            // `kids` is left 0.
            if (kid <= 0 || static_cast<size_t>(kid) >= number.size() || number[static_cast<size_t>(kid)] <= kTree ||
                place >= pageCount || kids[place] != 0)
                return std::nullopt;
            kids[place] = number[static_cast<size_t>(kid)];
        }
    }
    // The trailer names object 1 as /Info, and only the first part can supply it.
    if (read[0].info == 0) return std::nullopt;

    std::string out(read[0].bytes.substr(0, read[0].headerEnd));
    std::vector<size_t> offsets(static_cast<size_t>(next), 0);
    for (size_t p = 0; p < parts.size(); ++p) {
        const ReadPart& part = read[p];
        const std::string_view s = part.bytes;
        const std::vector<long long>& number = numbers[p];
        for (size_t n = 1; n < number.size(); ++n) {
            // The tree is skipped here because it is written once, after all parts, when its
            // offset is recorded.
            if (number[n] == 0 || number[n] == kTree) continue;
            const size_t body = *BodyStart(part, static_cast<long long>(n));
            offsets[static_cast<size_t>(number[n])] = out.size();
            out += std::to_string(number[n]);
            out += " 0 obj";
            const size_t keyword = WalkBody(
                s, body,
                [&](long long ref) {
                    if (ref <= 0 || static_cast<size_t>(ref) >= number.size() || number[static_cast<size_t>(ref)] == 0)
                        return false;
                    AppendReference(out, number[static_cast<size_t>(ref)]);
                    return true;
                },
                [&](std::string_view text) { out += text; });
            if (keyword == std::string_view::npos) return std::nullopt;
            if (s.compare(keyword, 6, "stream") == 0) {
                const auto length = StreamLength(part, body, keyword);
                size_t data = keyword + 6;
                if (data < s.size() && s[data] == '\r') ++data;
                if (data < s.size() && s[data] == '\n') ++data;
                if (!length || data + *length > s.size()) return std::nullopt;
                // The length is confirmed by what follows it, endstream and then endobj. Searching
                // for endstream instead could stop early, as the data may contain that word.
                const size_t after = SkipSpace(s, data + *length);
                if (s.compare(after, 9, "endstream") != 0) return std::nullopt;
                if (TokenAt(s, SkipSpace(s, after + 9)) != "endobj") return std::nullopt;
                out += "stream\n";
                out += s.substr(data, *length);
                out += "\nendstream\n";
            }
            // WalkBody stops in front of the keyword without copying it, so endobj is written here
            // for objects with and without a stream.
            out += "endobj\n";
        }
    }
    offsets[kTree] = out.size();
    // The 3 must stay equal to kTree, just as the 1 and 2 in the trailer must match kInfo and
    // kCatalog.
    out += "3 0 obj\n<<\n/Type /Pages\n/Kids \n[\n";
    for (long long kid : kids) {
        AppendReference(out, kid);
        out += '\n';
    }
    out += "]\n/Count " + std::to_string(pageCount) + "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";

    // Taken before the table is appended, since startxref has to give the table's first byte.
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
    char entry[32];
    for (size_t n = 1; n < offsets.size(); ++n) {
        // Each entry must be exactly 20 bytes, which the space before the newline completes: 10
        // digits, space, 5 digits, space, n, space, newline. Readers find an entry by multiplying
        // its number by that width.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[n]);
        out += entry;
    }
    out += "trailer\n<<\n/Size " + std::to_string(next) + "\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace veltrano
