// The security manager's rules without widgets: the maintenance pop-up a
// tree node or list item offers, and the writes behind the users, groups and
// group-member dialogs, each in one transaction on the manager's holder.
//
// Keys of the tree and the list tell their kind by the first letter: the
// tree's roots "U", "G", "MG", "S" and a group node "M" + GroupId; the list's
// users "U" + sUserID, groups by their GroupId ("G..."), and members
// "M" + sUserID.
// Read next: RightsRules.h (the rights page), frmSecurityManager.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "security/RightsRules.h"

namespace veltrano {

class daCommon;
class ZRGBL;

struct IdName {
    std::string id;
    std::string name;
};

enum class PopupSource { Tree = 1, List = 2 };
enum class MaintainEntry { New, Edit, Delete, Inquiry };

struct PopupEntry {
    MaintainEntry entry;
    std::string caption;
    bool enabled = true;
};

// The entries the pop-up shows for the selected key; empty: no pop-up.
// An empty list key means an empty list or no selection.
std::vector<PopupEntry> PopupFor(PopupSource source, std::string_view key);

// The dialog modes the manager opens its dialogs in.
enum class DialogMode { New = 0, Edit = 1, Inquiry = 3 };

enum class AddMemberResult { Refused, AlreadyMember, Added, Failed };

class SecurityRules {
public:
    explicit SecurityRules(std::shared_ptr<daCommon> holder) : holder_(std::move(holder)) {}

    const std::shared_ptr<daCommon>& Holder() const { return holder_; }

    // The lists as the window and the rights page show them (active rows
    // only, in the order read; members whose user is inactive are left out).
    std::vector<IdName> Users();
    std::vector<IdName> GroupList();
    std::vector<IdName> CompanyList();
    std::vector<IdName> Members(std::string_view groupId);

    // Asks (a group still referred to gets the "already in use" question),
    // then deletes the group with its memberships, company-year rows and
    // rights in one transaction. True when the group is gone.
    bool DeleteGroup(const std::string& groupId);
    // Deletes one membership. True when it is gone.
    bool RemoveGroupMember(const std::string& groupId, const std::string& userId);

    // The groups dialog's save. New stores the trimmed name as an active
    // group; Edit rewrites name and status ("Active" or "Inactive") of
    // groupId, and an error raised in it is told by number and text. An
    // empty name is refused in both ("Please enter a Group name"). True
    // when stored.
    bool SaveGroup(DialogMode mode, const std::string& groupId, const std::string& name,
                   const std::string& statusText);

    // The member dialog: the name of an active user (after trimming and upper
    // case), or nothing.
    std::optional<std::string> ActiveUserName(std::string_view userId);
    // Adds the typed user (trimmed, upper case) to the group as an active
    // member, after the checks of the dialog (an active user, not a member
    // yet), which are made again inside the write.
    AddMemberResult AddMember(const std::string& groupId, std::string_view typedUserId);

    // The security manager's own login: the administrator (ADMIN, active,
    // level 99) with his password, by the backup program's check
    // (business/security/AdministratorLogin.h); anything else is "Invalid
    // User".
    bool CheckAdministrator(std::string_view userId, std::string_view password);

private:
    std::shared_ptr<daCommon> holder_;
};

// The member dialog's id as it is looked up and stored.
std::string NormalUserId(std::string_view typed);

// The splitter between the manager's tree and its right-hand pane, in twips
// of a window `formWidth` wide. A drag stops 2500 from either edge; the tree
// then takes the drop, at least 1500 and at most formWidth - 8500 (which
// wins), so the pane keeps room for the rights page.
int SplitterDrop(int position, int formWidth);
int SecurityTreeWidth(int drop, int formWidth);
// Where the splitter stands until it is first dragged: far right, so the
// tree takes formWidth - 8500 on every resize of a window of usual width.
inline constexpr int kSplitterUndragged = 11760;

}  // namespace veltrano
