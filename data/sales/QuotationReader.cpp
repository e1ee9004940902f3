/*
 * Reads stored quotations and party addresses into plain structures. ReadQuotation fetches the
 * header row joined to its party names, then uses the id found there to fetch lines and terms
 * through the two functions that screens can also call alone. FillFrom copies a row into a record
 * by that record's own column table, while joined columns travel under aliases so they cannot be
 * mistaken for the record's columns. Nothing is written to the database.
 */
#include "data/sales/QuotationReader.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// A Null reads as empty text, which is also how a left join without a match shows up in the
// results.
std::string Text(const Recordset& rs, std::string_view column) { return rs.Field(column).TextOr(""); }

// The party columns and joins both the header read and the party read use.
constexpr const char* kPartyColumns =
    "p.\"PartyCode\" AS \"P_Code\", p.\"PartyName\" AS \"P_Name\", p.\"PartyAbbr\" AS \"P_Abbr\","
    " p.\"Address1\" AS \"P_Address1\", p.\"Address2\" AS \"P_Address2\", p.\"Address3\" AS \"P_Address3\","
    " city.\"AttributeValue\" AS \"P_City\", st.\"AttributeValue\" AS \"P_State\"";
// Any query using these pieces must alias PartyMaster as p. The party's City and State hold
// attribute numbers, and the left joins keep a party whose number has no entry, leaving that name
// empty.
constexpr const char* kPlaceJoins =
    " LEFT JOIN \"AttributeDtls\" city ON p.\"City\" = city.\"AttributeNo\""
    " LEFT JOIN \"AttributeDtls\" st ON p.\"State\" = st.\"AttributeNo\"";

PartyPlace PlaceOf(const Recordset& rs) {
    // The values are matched to PartyPlace by position and are all strings, so this order must
    // follow the struct's member order; a swap would compile and misplace the text.
    return PartyPlace{Text(rs, "P_Code"),     Text(rs, "P_Name"),     Text(rs, "P_Abbr"),
                      Text(rs, "P_Address1"), Text(rs, "P_Address2"), Text(rs, "P_Address3"),
                      Text(rs, "P_City"),     Text(rs, "P_State")};
}

// Every column of T's table from the current row; a Null leaves the property.
template <typename T>
void FillFrom(const Recordset& rs, T& object) {
    // The query must return each column under its own name, as q.* and i.* do. Pass a fresh
    // object, because a Null would otherwise leave the previous row's value in place.
    for (const auto& c : T::Columns()) {
        const Value& v = rs.Field(c.name);
        if (!v.IsNull()) Assign(object, c.property, c.type, v);
    }
}

}  // namespace

std::string PartyBlock(const PartyPlace& p) {
    // With name "N", address1 "12 Road", city "Pune" and the rest empty, the result is "N (12
    // Road, , , Pune, )".
    return p.name + " (" + p.address1 + ", " + p.address2 + ", " + p.address3 + ", " + p.city + ", " + p.state +
           ")";
}

bool TakePartyPlace(const std::optional<PartyPlace>& party, std::string& code, std::string& block) {
    if (!party) {
        // Both texts are emptied together so that an unknown code does not keep showing the
        // address of the party chosen before.
        code.clear();
        block.clear();
        return false;
    }
    code = party->code;
    block = PartyBlock(*party);
    return true;
}

std::optional<PartyPlace> ReadPartyPlace(Connection& db, std::string_view code, std::string_view partyType) {
    // This flag decides both the second parameter and the second placeholder, which must agree:
    // type "BY" gives two of each, an empty type one.
    const bool anyType = partyType.empty();
    Params params{std::string(code)};
    if (!anyType) params.push_back(std::string(partyType));
    Recordset rs = db.Query(std::string("SELECT ") + kPartyColumns + " FROM \"PartyMaster\" p" + kPlaceJoins +
                                " WHERE p.\"PartyCode\" = ?" + (anyType ? "" : " AND p.\"PartyType\" = ?"),
                            params);
    if (rs.Eof()) return std::nullopt;
    return PlaceOf(rs);
}

std::optional<StoredQuotation> ReadQuotation(Connection& db, std::string_view id, std::string_view number) {
    // A given id wins and the number is then ignored. Several quotations may match a number; the
    // ordering makes the one first in id order the result.
    const bool byId = !id.empty();
    Recordset rs = db.Query(
        std::string("SELECT q.*, ") + kPartyColumns +
            ", sm.\"PartyName\" AS \"SalesManName\", br.\"PartyName\" AS \"BrokerName\","
            " ag.\"PartyName\" AS \"CommAgentName\""
            " FROM \"Quotation\" q INNER JOIN \"PartyMaster\" p ON q.\"PartyCode\" = p.\"PartyCode\"" +
            kPlaceJoins +
            " LEFT JOIN \"PartyMaster\" sm ON q.\"SalesManCode\" = sm.\"PartyCode\""
            " LEFT JOIN \"PartyMaster\" br ON q.\"BrokerCode\" = br.\"PartyCode\""
            " LEFT JOIN \"PartyMaster\" ag ON q.\"CommAgentCode\" = ag.\"PartyCode\""
            " WHERE q.\"" + (byId ? "QuotationID" : "QuotationNo") + "\" = ? ORDER BY q.\"QuotationID\"",
        {std::string(byId ? id : number)});
    if (rs.Eof()) return std::nullopt;
    StoredQuotation q;
    FillFrom(rs, q.header);
    // Taken from the same row as the header, so the count belongs to the values just read.
    q.changeCount = rs.Field("ChangeCount").IntOr(0);
    q.party = PlaceOf(rs);
    q.salesManName = Text(rs, "SalesManName");
    q.brokerName = Text(rs, "BrokerName");
    q.commAgentName = Text(rs, "CommAgentName");

    // The id comes from the header, not from the argument, which is empty when the search was by
    // number; the header must therefore be filled first.
    q.lines = ReadQuotationLines(db, q.header.QuotationID);
    q.terms = ReadQuotationTerms(db, q.header.QuotationID);
    return q;
}

std::vector<QuotationLine> ReadQuotationLines(Connection& db, std::string_view quotationId) {
    std::vector<QuotationLine> result;
    Recordset lines = db.Query(
        "SELECT i.*, m.\"ItemCode\" AS \"M_Code\", m.\"ItemDesc\" AS \"M_Desc\", m.\"BasicSpecs\" AS \"M_Basic\","
        " m.\"AddlSpecs\" AS \"M_Addl\", m.\"UOM\" AS \"M_UOM\""
        " FROM \"QuotationItem\" i LEFT JOIN \"ItemMaster\" m ON i.\"ItemCode\" = m.\"ItemCode\""
        " WHERE i.\"QuotationId\" = ? ORDER BY i.\"QuotationItemID\"",
        {std::string(quotationId)});
    for (; !lines.Eof(); lines.MoveNext()) {
        QuotationLine line;
        // Both tables have an ItemCode, but the master's is selected as M_Code, so the line keeps
        // its own code even when the master no longer has the item.
        FillFrom(lines, line.item);
        // A joined master row has a code equal to the line's and so never Null; Null here means no
        // match. An item with an empty description still counts as present.
        line.inItemMaster = !lines.Field("M_Code").IsNull();
        line.itemDesc = Text(lines, "M_Desc");
        line.basicSpecs = Text(lines, "M_Basic");
        line.addlSpecs = Text(lines, "M_Addl");
        line.uom = Text(lines, "M_UOM");
        result.push_back(std::move(line));
    }
    return result;
}

std::vector<daQuotationTC> ReadQuotationTerms(Connection& db, std::string_view quotationId) {
    std::vector<daQuotationTC> result;
    // Sorting by type first keeps terms of one type together, and the id settles the order within
    // each type.
    Recordset terms = db.Query(
        "SELECT * FROM \"QuotationTC\" WHERE \"QuotationID\" = ? ORDER BY \"AttributeType\", \"QuotationTCID\"",
        {std::string(quotationId)});
    for (; !terms.Eof(); terms.MoveNext()) {
        daQuotationTC term;
        FillFrom(terms, term);
        result.push_back(std::move(term));
    }
    return result;
}

}  // namespace veltrano
