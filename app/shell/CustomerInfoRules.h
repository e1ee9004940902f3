// The rules of a party's further information (CustomerInfo) without
// widgets: how the three number boxes correct themselves when left, and which
// fields the account master's mode and the user's level enable. The values
// themselves are the PartyMoreInfo the account master fills and reads back
// (it stores the credit fields in AccountMaster, the rest in CustomerMaster).
// Read next: CustomerInfo.h (the dialog).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

// The dialog's fields. Attribute lists are given by attribute number, 0 for
// none; the number boxes are text as typed.
struct PartyMoreInfo {
    std::string address1, address2, address3, address4;
    int city = 0, region = 0;
    std::string telephone, fax, email, url;
    std::string contact, contactPhone, mobile;
    std::string caddress1, caddress2, caddress3, caddress4;
    int group = 0, segment = 0, natureOfPayment = 0;
    std::string interestRate = "0", reference, creditLimit = "0", creditDays = "0";
    bool creditLock = false;
    std::string gir, pan;
};

// Which fields are enabled; nullopt: left as they were.
struct PartyInfoEnabling {
    std::optional<bool> general;  // every field but the three credit fields
    std::optional<bool> credit;   // credit limit, lock and days
};

class CustomerInfoRules {
public:
    // Leading number of the text; below 0 "0.00", above 100 "100.00",
    // otherwise two decimals.
    static std::string InterestRateText(std::string_view typed);
    // Leading number; below 0 "0.00", otherwise two decimals.
    static std::string CreditLimitText(std::string_view typed);
    // Leading number; below 0 "0", otherwise rounded to whole days.
    static std::string CreditDaysText(std::string_view typed);

    // Modes 1 (new) and 2 (modify) enable the fields, the credit fields only
    // for a user of at least the lock level; 0 (inquiry) and 3 (delete)
    // disable all; any other mode (4, report) leaves them.
    static PartyInfoEnabling Enabling(int localMode, int userLevel, int creditLockLevelReqd);

    // "(Level 2 user can unlock)".
    static std::string LockLevelCaption(int level);
};

}  // namespace veltrano
