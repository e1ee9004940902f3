// Writes a newly registered company's name and the two days of its first
// financial year into Par of its new database (the row the empty database
// brings). The other columns stay as the database brought them; the company
// settings screen edits them later. clsCompany::Add is its one user.
// Read next: clsCompany.h, app/settings/Parameter.h (the rest of the row).
#pragma once

#include <string>

namespace veltrano {

class Connection;

class clsParameter {
public:
    // Works on `companyDb`, which the caller opened and keeps open.
    explicit clsParameter(Connection& companyDb) : db_(companyDb) {}

    // Do nothing and return false.
    bool Delete() { return false; }
    bool Add() { return false; }
    // Sets name, financialyearfrom and financialyearto of Par's only row and
    // returns true. Raises, writing nothing, when a date is no "dd/MM/yyyy"
    // date (13), when Par has no row (3021: the row is never made here) or
    // more than one, or when the engine refuses a value.
    bool Edit();

    std::string FYToDate;    // "dd/MM/yyyy"
    std::string FYFromDate;  // "dd/MM/yyyy"
    std::string CompanyName;

private:
    Connection& db_;
};

}  // namespace veltrano
