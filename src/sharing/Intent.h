#pragma once

#include "platform/android/Intent.h"
#include "sharing/Uri.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mivora::sharing {

// An Android intent held for one hand-over to another app; disposed when done.
class Intent {
public:
    enum class Action : std::int32_t { View = 0, Send = 1 };

    class ActionParser {
    public:
        // The Android action text; anything that is not Send views.
        static std::string Parse(Action action);
    };

    Intent();
    ~Intent() { Dispose(); }
    Intent(const Intent&) = delete;
    Intent& operator=(const Intent&) = delete;

    void SetAction(Action action);
    // The package name, then the class name.
    void SetClassName(const std::vector<std::string>& classNames);
    // The text as EXTRA_TEXT; the type becomes "text/*", whatever was set before.
    void PutExtraText(const std::string& text);
    void SetData(const Uri& uri);
    void Dispose();

    // The Android object, for StartActivity; empty once disposed.
    const std::shared_ptr<platform::android::Intent>& AndroidObject() const { return intent; }

private:
    platform::android::Intent& Live();

    std::shared_ptr<platform::android::Intent> intent;
};

} // namespace mivora::sharing
