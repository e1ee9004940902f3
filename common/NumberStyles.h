// The number styles a company picks for its document series ("GRF/FY/",
// "DC/SrNo/F-Y", "Serial No. Only" and the like): which text goes before the
// serial, which after, in the company year and the document's month. One
// table of rules for every series that is numbered by a style - stock
// documents, sales invoices, transfers - so that a style means the same
// everywhere. The next serial itself comes from the numbering engine.
// Read next: Numbering.h (serials, LikePattern, NextNumberFromSerials).
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

// How the serial sits in the number: after a prefix, before a suffix,
// between both, or alone.
enum class StyleKind { Prefix, Suffix, Both, SerialOnly };

struct StyledParts {
    std::string prefix;
    std::string suffix;
    StyleKind kind = StyleKind::Prefix;
};

// The prefix, suffix and kind of `style` for a document of the company year
// `yearCode` (2007-08 is 708: FY reads "0708", F-Y "07-08") dated in `month`
// (1..12, written "04"). The first rule that matches wins, texts compared
// exactly; a style no rule names is its own prefix, the empty style
// included. The prefix is not yet adjusted for the document type (see
// AdjustPrefixForType).
StyledParts PartsOfStyle(std::string_view style, int yearCode, int month);

// The same for series whose styles may name the party ("PO/Party/",
// "SO/Party/FY/"): the party's abbreviation takes the place of "Party", so
// each party's orders count on their own.
StyledParts PartsOfStyle(std::string_view style, int yearCode, int month, std::string_view partyAbbr);

// The prefix of a type that shares another type's settings but keeps a
// counter of its own: "16" turns every "GRR" into "GRV", "38" every "DCR"
// into "RTV" (case counts); any other type leaves it as it is.
std::string AdjustPrefixForType(std::string_view prefix, std::string_view docType);

// The width a number picture asks of the serial: its count of '0' ("0000"
// is 4; "" is 0, the plain number).
int SerialWidthOf(std::string_view picture);

}  // namespace veltrano
