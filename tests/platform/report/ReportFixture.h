// A tiny invoice table on the engine under test and a report folder holding
// one group report over it (register.rpt: grouped by region, amounts summed
// per region and in all). I1 and I3 are paid.
//   I1 31/03/2007 O'Neil      North 100      I4 01/05/2007 cal01  South 19.5
//   I2 01/04/2007 O'Neil      North 250.5    I5 01/06/2007 (null) East  (null)
//   I3 15/04/2007 CASH, MAIN  South 80       I6 02/04/2007 o'neil East  10
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano::test {

// Groups come out by Region and rows by InvoiceNo within each. The same Sum formula totals one
// region in GroupFooter 1 and the whole report in ReportFooter: 100 + 250.5 gives 350.50 for
// North, and the three regions give 460.00. Tests build variants by replacing the first exact
// match of a piece of this text, so rewording or respacing a line can break them.
inline const char* kRegisterReport = R"(# Invoice register by region
[report]
title = Invoice Register
paper = A4
margin = 10

[data]
from = "InvoiceHeader"
field = InvoiceHeader.InvoiceNo
field = InvoiceHeader.InvoiceDate
field = InvoiceHeader.AccountCode
field = InvoiceHeader.Region
field = InvoiceHeader.Amount
field = InvoiceHeader.Paid

[formulas]
header = 'Invoice Register'
big = {InvoiceHeader.Amount} > 50

[parameters]
MinAmount = 0

[sort]
key = {InvoiceHeader.InvoiceNo}

[group 1]
by = {InvoiceHeader.Region}

[section ReportHeader]
height = 10
field x=0 y=0 w=190 h=8 size=14 bold align=center : {@header}

[section PageHeader]
height = 6
text x=0 y=0 w=30 h=5 bold : Invoice
text x=150 y=0 w=40 h=5 bold align=right : Amount

[section GroupHeader 1]
height = 6
field x=0 y=0 w=60 h=5 bold : 'Region ' & {InvoiceHeader.Region}

[section Details]
height = 5
field x=0 y=0 w=30 h=5 : {InvoiceHeader.InvoiceNo}
field x=32 y=0 w=25 h=5 format=dd/MM/yyyy : {InvoiceHeader.InvoiceDate}
field x=60 y=0 w=40 h=5 : {InvoiceHeader.AccountCode}
field x=150 y=0 w=40 h=5 align=right format=#0.00 : {InvoiceHeader.Amount}

[section GroupFooter 1]
height = 7
field x=0 y=0 w=100 h=5 bold : 'Total ' & {InvoiceHeader.Region}
field x=150 y=0 w=40 h=5 bold align=right format=#0.00 : Sum({InvoiceHeader.Amount})
line x=0 y=6 w=190

[section ReportFooter]
height = 8
text x=0 y=0 w=100 h=5 bold : Grand total
field x=150 y=0 w=40 h=5 bold align=right format=#0.00 : Sum({InvoiceHeader.Amount})

[section PageFooter]
height = 6
field x=0 y=0 w=190 h=5 align=center : 'Page ' & ToText(PageNumber, 0) & ' of ' & ToText(TotalPageCount, 0)
)";

// Each instance owns a fresh folder and database, filled in the constructor and removed in the
// destructor, so tests can add or change rows without affecting one another.
class ReportDatabase {
public:
    explicit ReportDatabase(DbKind kind) {
        // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/veltrano-report-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        folder = pattern;
        // The file database lies inside the report folder and is deleted with it; only the server
        // kind needs a name kept for dropping.
        if (kind == DbKind::File) {
            Connection::CreateFileDatabase(folder + "/test.db");
            db.SetConnectionString("Provider=Veltrano.File;Data Source=" + folder + "/test.db");
        } else {
            dbName_ = SharedPgCluster().UniqueName("report");
            db.SetConnectionString(SharedPgCluster().CreateDatabase(dbName_));
        }
        db.Open();
        const bool file = kind == DbKind::File;
        // Both types compare without regard to case, so O'Neil and o'neil are equal on either
        // engine, and a key "i1" would collide with I1.
        const std::string text = file ? "TEXT COLLATE NOCASE" : "citext";
        db.ExecuteScript("CREATE TABLE \"InvoiceHeader\" (\"InvoiceNo\" " + text + " PRIMARY KEY, \"InvoiceDate\" DATE, " +
                         "\"AccountCode\" " + text + ", \"Region\" " + text + ", \"Amount\" " +
                         (file ? "REAL" : "double precision") + ", \"Paid\" BOOLEAN)");
        Add("I1", SqlDate::Ymd(2007, 3, 31), "O'Neil", "North", 100.0);
        Add("I2", SqlDate::Ymd(2007, 4, 1), "O'Neil", "North", 250.5);
        Add("I3", SqlDate::Ymd(2007, 4, 15), "CASH, MAIN", "South", 80.0);
        Add("I4", SqlDate::Ymd(2007, 5, 1), "cal01", "South", 19.5);
        // The null account and amount print as empty fields, and the sum passes over the null:
        // East totals 10.00.
        Add("I5", SqlDate::Ymd(2007, 6, 1), Value(), "East", Value());
        Add("I6", SqlDate::Ymd(2007, 4, 2), "o'neil", "East", 10.0);
        // The temporary stream closes at the end of this statement, so the definition is fully on
        // disk before a report loads it.
        std::ofstream(folder + "/register.rpt") << kRegisterReport;
    }
    ~ReportDatabase() {
        // The connection has to go first: PostgreSQL refuses to drop a database that still has a
        // session on it.
        db.Close();
        std::filesystem::remove_all(folder);
        if (!dbName_.empty()) SharedPgCluster().DropDatabase(dbName_);
    }

    // The number must be new to the table, being its primary key. Paid follows from it, so rows
    // added by tests are unpaid.
    void Add(const char* no, SqlDate date, Value account, const char* region, Value amount) {
        const bool paid = std::string(no) == "I1" || std::string(no) == "I3";
        // Values are matched by position to the column order of CREATE TABLE. Binding them lets
        // the apostrophe in O'Neil through unescaped.
        db.Execute("INSERT INTO \"InvoiceHeader\" VALUES (?, ?, ?, ?, ?, ?)", {no, date, account, region, amount, paid});
    }

    Connection db;
    // Has no trailing slash; users append "/" and a file name.
    std::string folder;

private:
    std::string dbName_;
};

// The register's CSV: group headers, details, group totals, grand total.
inline const char* kRegisterCsv =
    "Invoice Register\r\n"
    "Invoice,Amount\r\n"
    "Region East\r\n"
    "I5,01/06/2007,,\r\n"
    "I6,02/04/2007,o'neil,10.00\r\n"
    "Total East,10.00\r\n"
    "Region North\r\n"
    "I1,31/03/2007,O'Neil,100.00\r\n"
    "I2,01/04/2007,O'Neil,250.50\r\n"
    "Total North,350.50\r\n"
    "Region South\r\n"
    "I3,15/04/2007,\"CASH, MAIN\",80.00\r\n"
    "I4,01/05/2007,cal01,19.50\r\n"
    "Total South,99.50\r\n"
    "Grand total,460.00\r\n";

}  // namespace veltrano::test
