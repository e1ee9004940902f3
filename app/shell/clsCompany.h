// One entry of the main program's company register: a company, its financial
// year and the company-year that names the company's database file. Add
// writes MstComp, MstFY (unless a year with the same two days exists) and
// Comp2FY in the system database, then the company's name and year into Par
// of the new database (clsParameter) - all of it or nothing.
// Entries come from clsCompanies::NewCompany, which also makes the database
// file. Read next: clsCompanies.h, frmNewCompany.h (the dialog that runs both).
#pragma once

#include <filesystem>
#include <string>

namespace veltrano {

class ZRGBL;

class clsCompany {
public:
    std::string ConnectionString;  // path of the company's database file
    std::string FY;                // year code text ("0506"); kept, not stored
    std::string FYToDate;          // "dd/MM/yyyy"
    std::string FYFromDate;        // "dd/MM/yyyy"
    std::string Address2;          // kept, not stored
    std::string Address1;          // kept, not stored
    std::string CompanyName;

    // Registers the entry on g.gSystemDb (which must be open) in one
    // transaction and writes Par of the database at ConnectionString, which
    // is opened on a connection of its own: the caller's company database
    // (g.gCompanyDb) is left alone. Raises veltrano::Error on any failure;
    // then no register row stays, and a database file that NewCompany made
    // for this entry is removed again.
    void Add(ZRGBL& g);

    // Set by clsCompanies::NewCompany: the file it created for this entry,
    // which a failed Add removes. Empty for entries made otherwise.
    std::filesystem::path CreatedFile;
};

}  // namespace veltrano
