/*
 * Stands in for the desktop in tests: the three overrides append to one shared list, so the
 * relative order of different kinds of request survives, and a test reads it back whole or
 * filtered by kind.
 */
#pragma once

#include "platform/android/DesktopHost.h"

#include <string>
#include <vector>

namespace mivora::platform::android {

// Test double: records every request in order and performs none.
class RecordingDesktopHost : public DesktopHost {
public:
    enum class CallTypes { OpenUrl, SetClipboardText, OpenFile };
    struct Call {
        CallTypes type;
        std::string value;
    };

    void OpenUrl(const std::string& url) override { calls_.push_back({CallTypes::OpenUrl, url}); }
    void SetClipboardText(const std::string& text) override {
        calls_.push_back({CallTypes::SetClipboardText, text});
    }
    void OpenFile(const std::string& path) override { calls_.push_back({CallTypes::OpenFile, path}); }

    // The reference is to the live list: later requests show up in it, and may invalidate
    // iterators or element references taken from it earlier.
    const std::vector<Call>& Calls() const { return calls_; }
    // The values of one kind of call, in order.
    std::vector<std::string> Values(CallTypes type) const {
        std::vector<std::string> out;
        for (const auto& call : calls_) {
            if (call.type == type) {
                out.push_back(call.value);
            }
        }
        return out;
    }

private:
    std::vector<Call> calls_;
};

} // namespace mivora::platform::android
