// A whole stored quotation, read in one place for everyone who needs it: the
// quotation screen's display, the pro forma import and the order picks that
// copy a quotation into a sales or purchase order. The header comes with
// the customer's name, abbreviation and address block (city and state named
// from the attribute list) and the names of the salesman, broker and agent;
// the lines in saved order with the item's description, basic and
// additional details and unit as the item master holds them now; the terms
// in saved order, commercial before payment.
// Lines are left-joined to the item master, so a line whose item has since
// left the master is still read (with empty item details) and a rewrite of
// the quotation never drops it unseen. The customer is an inner join: a
// quotation whose customer left the party master is not found.
// Read next: daQuotation.h, daQuotationItem.h, daQuotationTC.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sales/daQuotation.h"
#include "data/sales/daQuotationItem.h"
#include "data/sales/daQuotationTC.h"

namespace veltrano {

class Connection;

// A party with its address and the names of its city and state.
struct PartyPlace {
    std::string code;
    std::string name;
    std::string abbr;
    std::string address1, address2, address3, city, state;
};

// "Name (Address1, Address2, Address3, City, State)": a missing part is
// empty and its separators stay.
std::string PartyBlock(const PartyPlace& party);

// The party of that code and type ("BY", "SM", "BR", "AG"; empty: any
// type); the code is compared as given. nullopt when there is none.
std::optional<PartyPlace> ReadPartyPlace(Connection& db, std::string_view code, std::string_view partyType);

// A party box left: the party read shows as stored, its code in `code` and
// its address block in `block`; with none both are emptied. True when there
// was one.
bool TakePartyPlace(const std::optional<PartyPlace>& party, std::string& code, std::string& block);

struct QuotationLine {
    daQuotationItem item;
    std::string itemDesc, basicSpecs, addlSpecs, uom;
    bool inItemMaster = false;
};

struct StoredQuotation {
    daQuotation header;
    std::int64_t changeCount = 0;
    PartyPlace party;
    std::string salesManName, brokerName, commAgentName;
    std::vector<QuotationLine> lines;
    std::vector<daQuotationTC> terms;
};

// By id when `id` is not empty, else by number (as given, not trimmed); the
// first quotation found. nullopt when there is none.
std::optional<StoredQuotation> ReadQuotation(Connection& db, std::string_view id, std::string_view number = {});

// The lines of one quotation in id order (with those whose item has left the
// master, marked), and its terms by type and id: for screens that take one
// part of a quotation.
std::vector<QuotationLine> ReadQuotationLines(Connection& db, std::string_view quotationId);
std::vector<daQuotationTC> ReadQuotationTerms(Connection& db, std::string_view quotationId);

}  // namespace veltrano
