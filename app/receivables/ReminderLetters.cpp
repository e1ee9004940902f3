/*
 * Turns the ticked bills into reminder letters and streams them line by line as fixed-column text.
 * Print reads the company heading, opens the output and calls Write, which fetches one row per
 * debtor, puts the letters of all debtors in one sequence and prints them two at a time. A
 * debtor's bills are queried when its first letter is printed, and BillCursors then walk them
 * eight to a letter. The helpers measure characters rather than bytes, which keeps the columns
 * aligned. A value too wide for its field raises an Error that ends the run and reaches the user
 * through Print.
 */
#include "app/receivables/ReminderLetters.h"

#include <fstream>
#include <map>
#include <ostream>

#include "app/receivables/TickedBills.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/LookupRequest.h"
#include "platform/db/Dialect.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

constexpr const char* kNothingTicked = "Please Select the Invoice Number";
// Sets the page count, the bill lines of a band and the first bill of each letter. The 33-line
// band is 22 lines above the bills, these 8 and 3 below.
constexpr int kBillsPerLetter = 8;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one column.
std::size_t Characters(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// `text` cut or padded with blanks on the right to `width` characters.
std::string Fit(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // Stops at the first byte of the next character, not as soon as the width is reached, so
        // the continuation bytes of the last kept character are still copied.
        if (lead && count == width) break;
        count += lead;
        out.push_back(text[i]);
    }
    out.append(width - count, ' ');
    return out;
}

Error TooWide(std::string_view what, std::string_view text, std::size_t width) {
    return Error(kErrInvalidArgument, "Chitthi",
                 std::string(what) + " \"" + std::string(text) + "\" does not fit in its " + std::to_string(width) +
                     " columns.");
}

// `text` right-aligned in `width` characters; wider raises kErrInvalidArgument.
std::string Right(std::string_view text, std::size_t width, std::string_view what) {
    const std::size_t n = Characters(text);
    if (n > width) throw TooWide(what, text, width);
    return std::string(width - n, ' ') + std::string(text);
}

// Refuses a text that is too wide where Fit would cut it: a shortened invoice number would read as
// another bill's.
std::string Left(std::string_view text, std::size_t width, std::string_view what) {
    const std::size_t n = Characters(text);
    if (n > width) throw TooWide(what, text, width);
    return std::string(text) + std::string(width - n, ' ');
}

// A line built by placing texts at 1-based columns; gaps are blanks and
// nothing follows the last text.
class Line {
public:
    // `column` must be at least 1, because column - 1 is unsigned. Text already past `column` is
    // not overwritten: the new text follows it directly. On an empty line, At(3, "ab") adds two
    // blanks and leaves the width at 4.
    Line& At(std::size_t column, std::string_view text) {
        if (width_ < column - 1) {
            text_.append(column - 1 - width_, ' ');
            width_ = column - 1;
        }
        text_ += text;
        width_ += Characters(text);
        return *this;
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::size_t width_ = 0;
};

Date DateOfValue(const Value& v) {
    const SqlDate s = v.AsDate();
    const auto d = Date::FromParts(s.year, s.month, s.day, s.hour, s.minute, s.second);
    if (!d) throw Error(kErrInvalidArgument, "Chitthi", "\"" + v.AsText() + "\" is not a date.");
    return *d;
}

std::string ShortDate(const Value& v) { return FormatDate(DateOfValue(v), kShortDatePattern); }

struct Debtor {
    std::string code;
    std::string name;
    std::string address[4];
    std::string telephone;
    long bills = 0;
    double pending = 0;
};

// One letter of the run: a debtor's k-th of n, and where its first sat.
struct Letter {
    std::size_t debtor = 0;
    long k = 1;
    long n = 1;
    // The same for all letters of one debtor; it affects only where "Total" stands in a right-hand
    // footer.
    bool firstOnRight = false;
};

}  // namespace

ReminderLetters::ReminderLetters(Connection& db, std::vector<TickedBill> ticked, Date today)
    : db_(db), ticked_(std::move(ticked)), today_(today) {}

std::optional<LetterStatement> ReminderLetters::SelectQry() const {
    if (ticked_.empty()) {
        ShowMessage(kNothingTicked, Icon::Information);
        return std::nullopt;
    }
    const Dialect dialect(db_);
    return LetterStatement{
        R"(SELECT "AccountTitle", "AccountCode", COUNT(*) AS "TotalInvCount", )" + dialect.SumAmount(R"("Total")") +
            R"( AS "SumOfTotal", )" + dialect.SumAmount(R"("PendingAmount")") + R"( AS "SumOfPendingAmount", "address1", "address2", "address3", "address4",
                  "telephone", "AttributeValue", "Region"
             FROM "BillsReceivable" WHERE )" +
            TickedCondition(db_.Kind()) +
            R"( GROUP BY "AccountTitle", "AccountCode", "address1", "address2", "address3", "address4",
                         "telephone", "AttributeValue", "Region"
                ORDER BY "AccountTitle", "AccountCode")",
        {TickedList(ticked_)}};
}

std::optional<LetterStatement> ReminderLetters::SelectParty(std::string_view code) const {
    if (ticked_.empty()) {
        ShowMessage(kNothingTicked, Icon::Information);
        return std::nullopt;
    }
    // The bound values follow the order of the "?" marks: the ticked list inside TickedCondition,
    // then the account code.
    return LetterStatement{R"(SELECT * FROM "BillsReceivable" WHERE )" + TickedCondition(db_.Kind()) +
                               R"( AND "AccountCode" = ? ORDER BY "AccountTitle", "InvoiceDate", "InvoiceNo")",
                           {TickedList(ticked_), std::string(code)}};
}

long ReminderLetters::TotalPageCount(long bills) {
    // 0 to 7 bills give 1, 8 give 15 / 8 = 1, and 9 give 16 / 8 = 2. The first branch matters for
    // 0, which the division would turn into no letter at all.
    return bills < kBillsPerLetter ? 1 : (bills + kBillsPerLetter - 1) / kBillsPerLetter;
}

// Builds exactly 40 characters: number 11, date 8, amount 10 and last column 8, with three single
// blanks between them. The headings in Write are placed over these fields, so a changed width must
// be carried over there.
std::string ReminderLetters::BillPart(const LetterBill& bill, LetterKind kind) const {
    const std::string number(TrimBlanks(bill.invoiceNo.AsText()));
    std::string part = Left(number, 11, "The invoice number");
    part += " " + ShortDate(bill.invoiceDate) + " ";
    part += Right(FormatNumber(bill.pendingAmount.AsDouble(), "0.00"), 10, "The amount");
    part += " ";
    if (kind == LetterKind::DueDate) {
        part += ShortDate(bill.dueDate);
    } else {
        const auto days = DaysBetween(DateOfValue(bill.invoiceDate), today_);
        part += Right(std::to_string(days), 8, "The number of days");
    }
    return part;
}

void ReminderLetters::WriteBillLines(std::ostream& out, BillCursor& left, BillCursor& right, LetterKind kind) const {
    for (int line = 0; line < kBillsPerLetter; ++line) {
        std::string text;
        if (left.Eof()) {
            // Blanks as wide as a left bill (2 + 40) hold the right half in place. With the ten
            // blanks and one more, the right bill starts at column 54.
            text = std::string(42, ' ');
        } else {
            text = "  " + BillPart((*left.bills)[left.at], kind);
            ++left.at;
        }
        text += std::string(10, ' ');
        if (!right.Eof()) {
            text += " " + BillPart((*right.bills)[right.at], kind);
            ++right.at;
        }
        // Written only once both halves are built, so a value that does not fit leaves no partial
        // line behind.
        out << text << "\r\n";
    }
}

void ReminderLetters::DisplayRecordsDueDate(std::ostream& out, BillCursor& left, BillCursor& right) const {
    WriteBillLines(out, left, right, LetterKind::DueDate);
}

void ReminderLetters::DisplayRecordsNoOfDays(std::ostream& out, BillCursor& left, BillCursor& right) const {
    WriteBillLines(out, left, right, LetterKind::NoOfDays);
}

std::vector<LetterBill> ReminderLetters::ReadBills(std::string_view code) const {
    const auto statement = SelectParty(code);
    std::vector<LetterBill> bills;
    // Write gets here only after SelectQry has found ticked bills, so the "nothing ticked" message
    // is not shown a second time.
    if (!statement) return bills;
    Recordset rs = db_.OpenRecordset(statement->sql, statement->params, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        bills.push_back({rs["InvoiceNo"], rs["InvoiceDate"], rs["PendingAmount"], rs["DueDate"]});
    return bills;
}

ReminderLetters::Heading ReminderLetters::ReadHeading() const {
    // The company heading, from the first row of Par.
    std::string companyLine, companyTelephone;
    {
        Recordset par = db_.OpenRecordset(R"(SELECT * FROM "Par")", {}, RecordsetType::Snapshot);
        if (!par.Eof()) {
            companyLine = std::string(TrimBlanks(par["name"].TextOr(""))) + ", " +
                          std::string(TrimBlanks(par["City"].TextOr("")));
            companyTelephone = std::string(TrimBlanks(par["telephone"].TextOr("")));
        } else {
            companyLine = ", ";
        }
    }
    return {Fit(companyLine, 42), Fit(companyTelephone, 42)};
}

bool ReminderLetters::Write(std::ostream& out, LetterKind kind) { return Write(out, kind, ReadHeading()); }

bool ReminderLetters::Write(std::ostream& out, LetterKind kind, const Heading& heading) {
    const std::string& companyLine = heading.companyLine;
    const std::string& companyTelephone = heading.companyTelephone;

    const auto party = SelectQry();
    // SelectQry has already told the user that nothing is ticked.
    if (!party) return false;
    std::vector<Debtor> debtors;
    {
        Recordset rs = db_.OpenRecordset(party->sql, party->params, RecordsetType::Snapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            Debtor d;
            d.code = rs["AccountCode"].TextOr("");
            d.name = Fit(rs["AccountTitle"].TextOr(""), 42);
            for (int i = 0; i < 4; ++i) d.address[i] = Fit(rs["address" + std::to_string(i + 1)].TextOr(""), 42);
            // The 37 columns include "Tel:", which leaves 33 for the number itself.
            d.telephone = Fit("Tel:" + rs["telephone"].TextOr(""), 37);
            d.bills = static_cast<long>(rs["TotalInvCount"].AsInt());
            d.pending = rs["SumOfPendingAmount"].DoubleOr(0);
            debtors.push_back(std::move(d));
        }
    }
    if (debtors.empty()) return false;

    // The letters of all debtors in one sequence, filling the bands half by
    // half: a debtor's first letter takes the right half when the previous
    // debtor's last letter took the left one.
    std::vector<Letter> letters;
    for (std::size_t i = 0; i < debtors.size(); ++i) {
        const long n = TotalPageCount(debtors[i].bills);
        // Taken before this debtor's letters are added: an odd count so far means the last one
        // sits on the left. If debtors need 2, 1 and 3 letters, the third starts at index 3, on
        // the right.
        const bool firstOnRight = letters.size() % 2 == 1;
        for (long k = 1; k <= n; ++k) letters.push_back({i, k, n, firstOnRight});
    }

    // One statement per debtor, read when its first letter is placed.
    std::map<std::size_t, std::vector<LetterBill>> bills;
    // Loads a debtor's bills on first use and drops those of debtors more than one behind. The
    // previous debtor must stay, since the left cursor may still point at its bills while the
    // right one is loaded; map entries keep their address when others are added or erased.
    auto cursorFor = [&](const Letter& letter) {
        auto found = bills.find(letter.debtor);
        if (found == bills.end()) {
            while (!bills.empty() && bills.begin()->first + 1 < letter.debtor) bills.erase(bills.begin());
            found = bills.emplace(letter.debtor, ReadBills(debtors[letter.debtor].code)).first;
        }
        // Letter k starts at bill (k - 1) * 8, so the second letter starts at index 8.
        return BillCursor{&found->second, static_cast<std::size_t>(letter.k - 1) * kBillsPerLetter};
    };

    const std::string date = FormatDate(today_, kShortDatePattern);
    const std::string dashes(40, '-');
    auto emit = [&out](const Line& line) { out << line.Text() << "\r\n"; };
    auto both = [&](std::string_view left, std::string_view right) { emit(Line().At(3, left).At(54, right)); };

    for (std::size_t at = 0; at < letters.size(); at += 2) {
        const Letter& l = letters[at];
        // Null when an odd number of letters leaves the last one alone.
        const Letter* r = at + 1 < letters.size() ? &letters[at + 1] : nullptr;
        const Debtor& ld = debtors[l.debtor];
        const Debtor* rd = r ? &debtors[r->debtor] : nullptr;

        emit(Line().At(1, "     "));
        for (int i = 0; i < 4; ++i) emit(Line());
        both(companyLine, companyLine);
        both(companyTelephone, companyTelephone);
        emit(Line());
        // Without a right letter the debtor lines, column headings, bills and footer leave the
        // right half out, while the company heading, date, greeting and dashes still fill both.
        auto debtorLine = [&](const std::string& left, const std::string* right) {
            if (right) both(left, *right);
            else emit(Line().At(3, left));
        };
        debtorLine(ld.name, rd ? &rd->name : nullptr);
        for (int i = 0; i < 4; ++i) debtorLine(ld.address[i], rd ? &rd->address[i] : nullptr);
        debtorLine(ld.telephone, rd ? &rd->telephone : nullptr);
        emit(Line());
        // Right-half columns are the left ones plus 51: 30 becomes 81 and 35 becomes 86. The
        // column headings below follow the same shift.
        emit(Line().At(30, "Date:").At(35, date).At(81, "Date:").At(86, date));
        both("Dear Sir,", "Dear Sir,");
        both("Kindly note that our following bills", "Kindly note that our following bills");
        both("are due for payment.", "are due for payment.");
        both(dashes, dashes);
        Line headings;
        headings.At(3, "Inv.No").At(15, "Inv.Date").At(27, "Balance");
        if (kind == LetterKind::DueDate) headings.At(36, "DueDate");
        else headings.At(35, "NoOfDays");
        if (r) {
            headings.At(54, "Inv.No").At(66, "Inv.Date").At(78, "Balance");
            if (kind == LetterKind::DueDate) headings.At(87, "DueDate");
            else headings.At(86, "NoOfDays");
        }
        emit(headings);
        both(dashes, dashes);

        BillCursor left = cursorFor(l);
        Line footer;
        if (r) {
            BillCursor right = cursorFor(*r);
            WriteBillLines(out, left, right, kind);
            // Only a debtor's last letter shows a total, and it covers all the debtor's ticked
            // bills, not just those on this letter. The amount fills columns 21 to 33 and so ends
            // under the Balance column.
            if (l.k < l.n) footer.At(37, "Cont.");
            else footer.At(14, "Total").At(21, Right(FormatNumber(ld.pending, "0.00"), 13, "The total"));
            if (r->k < r->n) {
                footer.At(r->debtor == l.debtor ? 88 : 85, "Cont.");
            } else {
                // Column 55 applies to a debtor whose letters both start and end on the right, for
                // example three letters placed right, left, right. Other right-hand totals use 56.
                footer.At(r->n > 1 && r->firstOnRight ? 55 : 56, "Total")
                    .At(72, Right(FormatNumber(rd->pending, "0.00"), 13, "The total"));
            }
        } else {
            // The single-letter layout: unused lines hold five blanks, and bill lines end after
            // the bill instead of running on to the right half.
            for (int line = 0; line < kBillsPerLetter; ++line) {
                if (left.Eof()) {
                    out << "     \r\n";
                } else {
                    // The whole line first: a bill that does not fit leaves no part of it.
                    const std::string text = "  " + BillPart((*left.bills)[left.at++], kind);
                    out << text << "\r\n";
                }
            }
            footer.At(14, "Total");
            // A letter left alone is the last of the run and so its debtor's last, which is why
            // "Cont." is not considered. Both forms end at column 33, but after several letters
            // the field is 11 wide, so 99999999.99 is the largest total that fits.
            if (l.n == 1) footer.At(21, Right(FormatNumber(ld.pending, "0.00"), 13, "The total"));
            else footer.At(23, Right(FormatNumber(ld.pending, "0.00"), 11, "The total"));
        }
        both(dashes, dashes);
        emit(footer);
        both(dashes, dashes);
    }
    out.flush();
    return true;
}

bool ReminderLetters::Print(const std::filesystem::path& file, LetterKind kind) {
    // Declared outside the try so that the handler can close it, which keeps the lines written
    // before a failure.
    std::ofstream out;
    try {
        // The heading is read before the file is touched: a company that
        // cannot be read leaves the letters of the last run in place.
        const Heading heading = ReadHeading();
        // Binary mode keeps the "\r\n" written by Write as it is; text mode on Windows would
        // expand the "\n" again. Opening also empties the file, even if Write then finds nothing
        // to print.
        out.open(file, std::ios::binary | std::ios::trunc);
        if (!out) throw Error(kErrCannotProceed, "Chitthi", "The file " + file.string() + " cannot be written.");
        std::error_code ignored;
        // Runs after the open because the file must exist by then. A failure to set the
        // permissions does not stop the run.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ignored);
        const bool wrote = Write(out, kind, heading);
        // Closed before the message, so the buffered lines are handed over by the time the user is
        // told to view the file.
        out.close();
        if (wrote) ShowMessage("View " + file.string() + " for Details", Icon::Information);
        return wrote;
    } catch (const Error& e) {
        out.close();
        // The error number picks the message: values that do not fit and invalid dates share
        // kErrInvalidArgument and show as a warning without the number.
        if (e.Number() == kErrInvalidArgument) ShowMessage(FailureText(e), Icon::Exclamation);
        else ShowMessage("Error Number : " + std::to_string(e.Number()) + "\n" + FailureText(e), Icon::Critical);
        return false;
    }
}

bool ReminderLetters::PrintLettersWithDueDate(const std::filesystem::path& file) {
    return Print(file, LetterKind::DueDate);
}

bool ReminderLetters::PrintLettersWithDays(const std::filesystem::path& file) {
    return Print(file, LetterKind::NoOfDays);
}

}  // namespace veltrano
