/*
 * Does the reads, questions, checks and writes behind the security manager's dialogs. The writes
 * run through InOneTransaction, which commits only when the function passed to it returns true and
 * turns a raised Error into a message, so callers get a plain result. Lists are read afresh on
 * each call; the holder is the only state SecurityRules keeps. AddMember makes its checks once for
 * a quick answer and once more inside the transaction. The splitter functions at the end are plain
 * arithmetic.
 */
#include "security/SecurityRules.h"

#include "business/security/AdministratorLogin.h"
#include "business/security/boComp2FY2Groups.h"
#include "business/security/boComp2Group2Progs.h"
#include "business/security/boGroup2User.h"
#include "business/security/boGroup2Users.h"
#include "business/security/boMstComp.h"
#include "business/security/boMstGroup.h"
#include "business/security/boMstGroups.h"
#include "business/security/boMstUser.h"
#include "business/security/boMstUsers.h"
#include "business/session/boMstComps.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Prompt.h"
#include "data/core/daCommon.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

void Tell(const std::string& text, Icon icon = Icon::Information) { ShowMessage(text, icon, kSecurityTitle); }

bool AskYesNo(const std::string& text) { return Ask(text, Buttons::YesNo, Answer::Yes, kSecurityTitle) == Answer::Yes; }

// How an error raised inside a write is told: its description under the
// critical icon, or (the groups dialog's Edit) its number, " - " and its
// description under the information icon.
enum class RaisedError { Critical, Numbered };

// Runs `write` (which returns false after showing its own failure) in one
// transaction on the holder's connection; an error raised is shown.
template <typename Write>
bool InOneTransaction(daCommon& holder, Write&& write, RaisedError told = RaisedError::Critical) {
    try {
        TransactionGuard transaction(*holder.Connection());
        // Returning here leaves the guard uncommitted, which undoes whatever was written; no
        // message is added, as the function has shown its own.
        if (!write()) return false;
        transaction.Commit();
        return true;
    } catch (const Error& e) {
        // The guard is already gone at this point, so no transaction stays open while the message
        // box waits.
        if (told == RaisedError::Numbered) {
            Tell(std::to_string(e.Number()) + " - " + e.Description());
        } else {
            Tell(e.Description(), Icon::Critical);
        }
        return false;
    }
}

}  // namespace

// Tree roots are compared by their whole key, list items by the first letter alone. An empty
// result means no pop-up at all, which differs from a pop-up whose entries are disabled.
std::vector<PopupEntry> PopupFor(PopupSource source, std::string_view key) {
    using E = MaintainEntry;
    if (source == PopupSource::Tree) {
        if (key == "U") return {{E::New, "&New User"}};
        if (key == "G") return {{E::New, "&New Group"}};
        // "MG" is a root, yet it looks like a group node, so it is excluded by name: "MG7" offers
        // the entry, while "MG" and a bare "M" do not.
        if (key.size() > 1 && key[0] == 'M' && key != "MG") return {{E::New, "Add &New User to Group"}};
        return {};
    }
    if (key.empty()) return {};
    switch (key[0]) {
        case 'U': return {{E::Edit, "&Edit User"}, {E::Delete, "&Delete User"}, {E::Inquiry, "&View User"}};
        case 'G': return {{E::Edit, "&Edit Group"}, {E::Delete, "Delete Group"}, {E::Inquiry, "View Group"}};
        case 'M': return {{E::New, "&Add User to group"}, {E::Delete, "&Remove User from group"}};
        default: break;
    }
    // A list key with any other first letter still gets a pop-up, with its four entries disabled.
    return {{E::New, "&New", false}, {E::Edit, "&Edit", false}, {E::Delete, "&Delete", false},
            {E::Inquiry, "&Inquiry", false}};
}

// " ab1 " becomes "AB1"; blanks alone become an empty id, which the callers must take as no user.
std::string NormalUserId(std::string_view typed) { return ToUpperAscii(TrimBlanks(typed)); }

namespace {

// Every active row of a collection as id and name.
template <typename Collection, typename IdNameOf>
std::vector<IdName> ReadIdNames(const std::shared_ptr<daCommon>& holder, IdNameOf idNameOf) {
    // Ids and names go out as strings of their own, so the result does not depend on the local
    // collection.
    std::vector<IdName> out;
    Collection rows;
    rows.Initial(holder);
    rows.ReadAll("");
    for (const auto& row : rows) out.push_back(idNameOf(*row));
    return out;
}

}  // namespace

std::vector<IdName> SecurityRules::Users() {
    return ReadIdNames<boMstUsers>(holder_, [](const boMstUser& u) { return IdName{u.sUserID, u.sUserName}; });
}

std::vector<IdName> SecurityRules::GroupList() {
    return ReadIdNames<boMstGroups>(holder_, [](const boMstGroup& g) { return IdName{g.GroupId, g.GroupName}; });
}

std::vector<IdName> SecurityRules::CompanyList() {
    return ReadIdNames<boMstComps>(holder_,
                                   [](const boMstComp& c) { return IdName{c.CompanyId, c.CompanyName}; });
}

std::vector<IdName> SecurityRules::Members(std::string_view groupId) {
    // Read user by user: a membership whose user is inactive resolves no
    // user, and two of them in one read would clash on the same key.
    std::vector<IdName> out;
    // The result follows the order of Users and takes the names from there. It costs one read per
    // active user, however few members the group has.
    for (const IdName& user : Users()) {
        boGroup2Users membership;
        membership.Initial(holder_);
        if (membership.ReadAll(groupId, user.id)) out.push_back(user);
    }
    return out;
}

// The three reads only choose the wording of the question; a group in use can still be deleted.
// False covers both a declined question and a failed delete.
bool SecurityRules::DeleteGroup(const std::string& groupId) {
    boGroup2Users members;
    members.Initial(holder_);
    members.ReadAll(groupId, "");
    boComp2FY2Groups years;
    years.Initial(holder_);
    years.ReadAll("", "", "", "", groupId);
    boComp2Group2Progs programs;
    programs.Initial(holder_);
    // No company is given, so a program right in any company counts as use.
    programs.ReadAll("", groupId, "", "");
    const bool inUse = members.Count() > 0 || years.Count() > 0 || programs.Count() > 0;
    const std::string question = inUse ? "Group already in use.Are you sure you want to delete Group?"
                                       : "Are you sure you want to delete Group?";
    if (!AskYesNo(question)) return false;
    return InOneTransaction(*holder_, [&] {
        boMstGroup group;
        group.Initial(holder_);
        group.GroupId = groupId;
        // The only write made here: removing the memberships and rights along with the group rests
        // on this call.
        return group.Delete();
    });
}

// Asks nothing before deleting, so a confirmation is up to the caller. Group and user together
// name the membership.
bool SecurityRules::RemoveGroupMember(const std::string& groupId, const std::string& userId) {
    return InOneTransaction(*holder_, [&] {
        boGroup2User membership;
        membership.Initial(holder_);
        membership.GroupId()->GroupId = groupId;
        membership.sUserID()->sUserID = userId;
        return membership.Delete();
    });
}

bool SecurityRules::SaveGroup(DialogMode mode, const std::string& groupId, const std::string& name,
                              const std::string& statusText) {
    // Inquiry only views, so it ends before the name is even checked.
    if (mode == DialogMode::Inquiry) return false;
    if (TrimBlanks(name).empty()) {
        Tell("Please enter a Group name");
        return false;
    }
    if (mode == DialogMode::New) {
        return InOneTransaction(*holder_, [&] {
            // A new group starts active; groupId and statusText play no part in this mode.
            boMstGroup group;
            group.Initial(holder_);
            group.GroupName = name;
            group.Status = "A";
            return group.Add();
        });
    }
    return InOneTransaction(*holder_, [&] {
        boMstGroups groups;
        groups.Initial(holder_);
        // The stored record is read and then changed, so this function touches only the name and
        // status. An id that finds nothing gives false.
        groups.ReadAll(groupId);
        if (groups.Count() == 0) return false;
        for (const auto& group : groups) {
            group->Initial(holder_);
            group->GroupName = name;
            // Only the first letter counts: "Inactive" and "i" give "I", while any other text, an
            // empty one included, gives "A".
            group->Status = StartsWithNoCase(statusText, "I") ? "I" : "A";
            if (!group->Edit()) return false;
        }
        return true;
    }, RaisedError::Numbered);
}

std::optional<std::string> SecurityRules::ActiveUserName(std::string_view userId) {
    const std::string id = NormalUserId(userId);
    // An empty id has to stop here: ReadAll("") is how Users reads the whole list, so the look-up
    // would return some other user's name.
    if (id.empty()) return std::nullopt;
    boMstUsers users;
    users.Initial(holder_);
    if (!users.ReadAll(id)) return std::nullopt;
    for (const auto& u : users) return u->sUserName;
    return std::nullopt;
}

AddMemberResult SecurityRules::AddMember(const std::string& groupId, std::string_view typedUserId) {
    const std::string id = NormalUserId(typedUserId);
    if (id.empty()) {
        ShowMessage("Please Enter Valid User", Icon::None, kSecurityTitle);
        return AddMemberResult::Refused;
    }
    if (!ActiveUserName(id)) {
        Tell("Invalid User", Icon::Critical);
        return AddMemberResult::Refused;
    }
    // Reads anew on each call, so the second call, inside the transaction, can see a membership
    // added since the first.
    auto isMember = [&] {
        boGroup2Users existing;
        existing.Initial(holder_);
        existing.ReadAll(groupId, id);
        return existing.Count() > 0;
    };
    if (isMember()) {
        Tell("User already exists in the Group ");
        return AddMemberResult::AlreadyMember;
    }
    // Another administrator may have added the user, or made him inactive,
    // since the checks above: they are made again where the row is written.
    std::optional<AddMemberResult> lateRefusal;
    const bool added = InOneTransaction(*holder_, [&] {
        if (!ActiveUserName(id)) {
            // Only noted here and told after InOneTransaction has returned, so no message box
            // holds the transaction open.
            lateRefusal = AddMemberResult::Refused;
            return false;
        }
        if (isMember()) {
            lateRefusal = AddMemberResult::AlreadyMember;
            return false;
        }
        boGroup2User membership;
        membership.Initial(holder_);
        membership.GroupId()->GroupId = groupId;
        membership.sUserID()->sUserID = id;
        membership.Status = "A";
        return membership.Add();
    });
    if (lateRefusal == AddMemberResult::Refused) Tell("Invalid User", Icon::Critical);
    if (lateRefusal == AddMemberResult::AlreadyMember) Tell("User already exists in the Group ");
    // Must come before the look at added, which is false for a late refusal too. Failed is thus
    // left for a write that did not go through. An empty lateRefusal equals neither value tested
    // above.
    if (lateRefusal) return *lateRefusal;
    return added ? AddMemberResult::Added : AddMemberResult::Failed;
}

bool SecurityRules::CheckAdministrator(std::string_view userId, std::string_view password) {
    // The same door as the backup program's: ADMIN alone, whatever other
    // user sits at level 99.
    const bool admitted = AdministratorLogin(*holder_->Connection(), userId, password);
    // One text for every refusal, so it does not tell whether the id or the password was wrong.
    if (!admitted) Tell(kTextInvalidUser, Icon::Critical);
    return admitted;
}

// In a window 12000 wide, 1000 becomes 2500, 11000 becomes 9500 and 6000 stays. The two limits
// only leave a range between them when formWidth is above 5000.
int SplitterDrop(int position, int formWidth) {
    if (position < 2500) return 2500;
    if (position > formWidth - 2500) return formWidth - 2500;
    return position;
}

// The right-hand limit is applied last so that it wins: at width 9500 a drop of 2500 gives 1000,
// below the minimum of 1500. At width 12000 the undragged 11760 gives 3500.
int SecurityTreeWidth(int drop, int formWidth) {
    if (drop < 1500) drop = 1500;
    if (drop > formWidth - 8500) drop = formWidth - 8500;
    return drop;
}

}  // namespace veltrano
