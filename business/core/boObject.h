// The shape every business object shares. A business object holds the
// values of one row as properties, gets the caller's connection holder
// through Initial, and writes through the data-access class of its entity:
// Add, Edit and Delete each create a new da object for the call, hand it the
// holder, copy the values across and call InsertRecords, UpdateRecords or
// DeleteRecords (WriteRecord below, written once for every class).
//
// How a class is written on this frame (see business/session/boMstFY.h):
// - text, number and date properties are public data members named as the
//   entity's properties (CompanyId, FYName, ...): storing cannot fail, so
//   they need no failure display;
// - a property that holds another business object is a pair of members,
//   Name() and SetName(ptr): the read creates an empty object when none is
//   held, keeps it and returns it, so later reads return the same object;
// - Add, Edit and Delete return bool and never raise: a failure is shown
//   through the object's boMessage with the member's module text (texts are
//   the system's own, passed exactly) and the member returns false.
//
// The caller owns the holder: an initialised object never opens, begins,
// commits or rolls back anything, so its work joins the caller's transaction.
// A member called before Initial fails at once (kErrObjectNotSet, shown
// with the member's module text) and touches no database.
//
// An owner that saves children (a voucher its lines and postings, a party its
// account) stops at the first child whose save returned false: RequireChild
// ends the member, which then returns false without a second box (the child
// showed its own), and the caller rolls its transaction back.
// Read next: boCollection.h (the collections), boMessage.h (the display).
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "business/core/boMessage.h"
#include "common/Error.h"

namespace veltrano {

class daCommon;

inline constexpr const char* kBusinessSource = "Veltrano";

// Runs `body` and returns the failure it raised, or nothing. Errors of ours
// come back as they are; any other exception becomes kErrUnexpected with its
// text, so a caller always has a number, description and source to show.
template <typename Body>
std::optional<Error> FailureOf(Body&& body) {
    try {
        body();
    } catch (const Error& e) {
        return e;
    } catch (const std::exception& e) {
        return Error(kErrUnexpected, kUnexpectedSource, e.what());
    } catch (...) {
        return Error(kErrUnexpected, kUnexpectedSource, "Unknown failure.");
    }
    return std::nullopt;
}

// Raised by RequireChild: a child's save failed and showed its own failure.
struct ChildFailure {};

// Ends the running member (see Guarded) when `childSaved` is false.
inline void RequireChild(bool childSaved) {
    if (!childSaved) throw ChildFailure{};
}

// Which statement a WriteRecord call ends with.
enum class RecordWrite { Insert, Update, Delete };

class boObject {
public:
    // Keeps the caller's holder for every later member; no failure handling.
    void Initial(std::shared_ptr<daCommon> objdaCommon);
    bool Initialised() const noexcept { return initialised_; }

protected:
    boObject() = default;
    ~boObject() = default;
    boObject(const boObject&) = delete;
    boObject& operator=(const boObject&) = delete;

    // The holder given to Initial; raises kErrObjectNotSet before that.
    const std::shared_ptr<daCommon>& Holder() const;

    // Shows `failure` with `moduleName` through this object's display,
    // created on first need and kept.
    void ShowFailure(const Error& failure, std::string_view moduleName);

    // Runs `body` under the failure display: on a failure shows it with
    // `moduleName` and returns false; after RequireChild returns false and
    // shows nothing. Otherwise returns the body's bool, or true when the body
    // returns nothing.
    template <typename Body>
    bool Guarded(std::string_view moduleName, Body&& body) {
        bool result = true;
        bool childFailed = false;
        auto failure = FailureOf([&] {
            try {
                if constexpr (std::is_same_v<std::invoke_result_t<Body&>, bool>) {
                    result = body();
                } else {
                    body();
                }
            } catch (const ChildFailure&) {
                childFailed = true;
            }
        });
        if (childFailed) return false;
        if (failure) {
            ShowFailure(*failure, moduleName);
            return false;
        }
        return result;
    }

    // Add, Edit and Delete in one place: a new Da for this call, given the
    // holder; `fill(da)` copies the values (and may draw an id through it);
    // then the statement of `action`. When `fill` returns bool, false means
    // "nothing to write" and the member still succeeds. Any failure is shown
    // with `moduleName` and gives false; the da object's own result is not
    // looked at, as it reports failures by raising.
    template <typename Da, typename Fill>
    bool WriteRecord(RecordWrite action, std::string_view moduleName, Fill&& fill) {
        return Guarded(moduleName, [&] {
            Da table;
            table.Initial(Holder());
            if constexpr (std::is_same_v<std::invoke_result_t<Fill&, Da&>, bool>) {
                if (!fill(table)) return;
            } else {
                fill(table);
            }
            switch (action) {
            case RecordWrite::Insert: table.InsertRecords(); break;
            case RecordWrite::Update: table.UpdateRecords(); break;
            case RecordWrite::Delete: table.DeleteRecords(); break;
            }
        });
    }

    // The object a business-object-valued property holds, created empty on
    // the first read when none is held.
    template <typename T>
    static const std::shared_ptr<T>& HeldObject(std::shared_ptr<T>& slot) {
        if (!slot) slot = std::make_shared<T>();
        return slot;
    }

private:
    std::shared_ptr<daCommon> common_;
    bool initialised_ = false;
    std::unique_ptr<boMessage> message_;
};

}  // namespace veltrano
