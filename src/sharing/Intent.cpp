/*
 * Wraps an Android intent that is created with the object and filled by the setters, which all
 * reach it through Live.
 */
#include "sharing/Intent.h"

#include "platform/android/JavaException.h"

#include <stdexcept>

namespace mivora::sharing {

namespace android = platform::android;

std::string Intent::ActionParser::Parse(Action action) {
    return action == Action::Send ? android::Intent::ACTION_SEND : android::Intent::ACTION_VIEW;
}

Intent::Intent() : intent(std::make_shared<android::Intent>()) {}

void Intent::SetAction(Action action) {
    Live().SetAction(ActionParser::Parse(action));
}

// The count is checked before Live, so a wrong count throws JavaException even on a disposed
// intent; one name gives "with 1 string arguments".
void Intent::SetClassName(const std::vector<std::string>& classNames) {
    // The bridge looks the method up by its arguments; Intent has no other arity for strings.
    if (classNames.size() != 2) {
        throw android::JavaException("java.lang.NoSuchMethodError",
                                     "no method setClassName with " + std::to_string(classNames.size()) +
                                         " string arguments in class android.content.Intent");
    }
    Live().SetClassName(classNames[0], classNames[1]);
}

void Intent::PutExtraText(const std::string& text) {
    android::Intent& target = Live();
    target.PutExtra(android::Intent::EXTRA_TEXT, text);
    target.SetType("text/*");
}

void Intent::SetData(const Uri& uri) {
    Live().SetData(uri.Text());
}

// Drops only this object's share: a copy of the AndroidObject pointer held elsewhere keeps the
// Android intent alive. Repeating the call does nothing more.
void Intent::Dispose() {
    intent.reset();
}

android::Intent& Intent::Live() {
    if (!intent) {
        throw std::logic_error("Intent used after Dispose");
    }
    return *intent;
}

} // namespace mivora::sharing
