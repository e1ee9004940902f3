/*
 * Checks and converts a user's fields before they reach a daMstUser row, and tests typed passwords
 * against the stored hash. Level is text here but a number in the table, so Add and Edit both
 * convert it. The checks throw inside the lambda that fills the row, which stops the write.
 */
#include "business/security/boMstUser.h"

#include <charconv>

#include "business/security/boUserSecurity.h"
#include "common/Password.h"
#include "data/core/daRecord.h"
#include "data/system/daMstUser.h"

namespace veltrano {

namespace {

// The Level text as the number the column holds: blanks around it are
// allowed, anything else that is not a whole decimal number is refused.
double LevelNumber(const std::string& level) {
    const std::string_view text = TrimBlanks(level);
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so the end test is needed: " 99 " is
    // trimmed and gives 99, while "2x" parses as 2 but stops at the x and is refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        throw Error(kErrTypeMismatch, kBusinessSource, "Type mismatch");
    }
    return number;
}

// Counts characters, not bytes: a UTF-8 continuation byte starts none.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    // For "é", the bytes C3 A9, the first counts and the second is skipped, which gives one
    // character.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

void CheckLength(const std::string& value, std::size_t limit, const char* what) {
    // Exactly limit characters still pass: with a limit of 10, the eleventh is refused.
    if (CharacterCount(value) > limit) {
        throw Error(kErrInvalidArgument, kBusinessSource,
                    std::string("Invalid procedure call or argument: the ") + what + " is longer than " +
                        std::to_string(limit) + " characters.");
    }
}

}  // namespace

// The object created here is kept, so rights computed through one call can be asked for through
// the next.
std::shared_ptr<boUserSecurity> boMstUser::UserSecurity() { return HeldObject(security_); }

void boMstUser::SetUserSecurity(std::shared_ptr<boUserSecurity> security) { security_ = std::move(security); }

bool boMstUser::Delete() {
    return WriteRecord<daMstUser>(RecordWrite::Delete, "Business Object: boMstUser. Method: Delete",
                                  [&](daMstUser& table) { table.sUserID = sUserID; });
}

bool boMstUser::Edit() {
    return WriteRecord<daMstUser>(RecordWrite::Update, "Business Object: boMstUser. Method: EDIT",
                                  [&](daMstUser& table) {
                                      table.sUserID = sUserID;
                                      table.sUserName = sUserName;
                                      table.Level = LevelNumber(Level);
                                      table.Status = Status;
                                  });
}

bool boMstUser::Add() {
    return WriteRecord<daMstUser>(RecordWrite::Insert, "Business Object: boMstUser. Method: ADD",
                                  [&](daMstUser& table) {
                                      CheckLength(sUserID, kMaxUserIdLength, "user id");
                                      // Must test the plain text, before hashing, as the limit
                                      // applies to what the user types and not to the stored form.
                                      CheckLength(sPassword, kMaxPasswordLength, "password");
                                      table.sUserID = sUserID;
                                      table.sUserName = sUserName;
                                      // Only the row receives the hash. Use PasswordMatches on a
                                      // user that was read back, not on the object just added.
                                      table.sPassword = HashPassword(sPassword);
                                      table.Level = LevelNumber(Level);
                                      table.Status = Status;
                                  });
}

bool boMstUser::PasswordMatches(std::string_view typed) const {
    // A user without a stored hash, such as the one in the login context, matches nothing.
    return !sPassword.empty() && VerifyPassword(sPassword, typed);
}

}  // namespace veltrano
