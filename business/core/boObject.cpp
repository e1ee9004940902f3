/*
 * Keeps the shared connection holder for later members and creates the message object only when a
 * first failure is shown.
 */
#include "business/core/boObject.h"

#include "data/core/daCommon.h"

namespace veltrano {

void boObject::Initial(std::shared_ptr<daCommon> objdaCommon) {
    common_ = std::move(objdaCommon);
    initialised_ = true;
}

const std::shared_ptr<daCommon>& boObject::Holder() const {
    // Both tests are needed: Initial sets the flag even for a null holder, so Initialised() can be
    // true while this still raises.
    if (!initialised_ || !common_) {
        throw Error(kErrObjectNotSet, kBusinessSource,
                    "The business object has no connection: Initial was not called with a connection holder.");
    }
    return common_;
}

void boObject::ShowFailure(const Error& failure, std::string_view moduleName) {
    if (!message_) message_ = std::make_unique<boMessage>();
    message_->ShowError(failure, std::string(moduleName));
}

}  // namespace veltrano
