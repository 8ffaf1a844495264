#pragma once

#include "platform/android/JavaClass.h"
#include "platform/android/Uri.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mivora::platform::android {

// A stand-in for android.content.Intent with the parts the app uses: action, data URI, MIME
// type, explicit class name, flags and extras (kept in insertion order; a key put again keeps
// its place). Methods carry the Android names in this code base's casing (setAction →
// SetAction). As on the phone, SetData clears the type and SetType clears the data.
class Intent {
public:
    static constexpr const char* ClassName = "android.content.Intent";
    static constexpr const char* ACTION_VIEW = "android.intent.action.VIEW";
    static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
    static constexpr const char* ACTION_CHOOSER = "android.intent.action.CHOOSER";
    static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
    static constexpr const char* EXTRA_STREAM = "android.intent.extra.STREAM";
    static constexpr const char* EXTRA_INTENT = "android.intent.extra.INTENT";
    static constexpr const char* EXTRA_TITLE = "android.intent.extra.TITLE";
    static constexpr int FLAG_GRANT_READ_URI_PERMISSION = 0x00000001;

    static std::shared_ptr<const JavaClass> Class() { return JavaClass::Find(ClassName); }

    using ExtraValue = std::variant<std::string, std::shared_ptr<const Uri>, std::shared_ptr<const Intent>>;
    struct Extra {
        std::string key;
        ExtraValue value;
    };
    struct ComponentName {
        std::string packageName;
        std::string className;
    };

    // The system chooser around `target`; a title goes in EXTRA_TITLE only when given.
    static Intent CreateChooser(const Intent& target, std::optional<std::string> title = std::nullopt);

    void SetAction(std::string action) { action_ = std::move(action); }
    const std::string& Action() const { return action_; }
    void SetData(std::shared_ptr<const Uri> data);
    const std::shared_ptr<const Uri>& Data() const { return data_; }
    void SetType(std::string type);
    const std::string& Type() const { return type_; }
    void SetClassName(std::string packageName, std::string className);
    const std::optional<ComponentName>& Component() const { return component_; }
    void AddFlags(int flags) { flags_ |= flags; }
    int Flags() const { return flags_; }

    void PutExtra(const std::string& key, std::string value);
    void PutExtra(const std::string& key, std::shared_ptr<const Uri> value);
    void PutExtra(const std::string& key, const Intent& value);
    const std::vector<Extra>& Extras() const { return extras_; }
    const ExtraValue* FindExtra(const std::string& key) const;
    std::optional<std::string> GetStringExtra(const std::string& key) const;
    std::shared_ptr<const Uri> GetUriExtra(const std::string& key) const;
    std::shared_ptr<const Intent> GetIntentExtra(const std::string& key) const;

    // The phone's own form, as in its error texts: "Intent { act=… dat=… typ=… }".
    std::string ToString() const;
    // The same with the extras written out, for logs; control characters are escaped.
    std::string Describe() const;

private:
    std::string Fields() const;
    void PutExtraValue(const std::string& key, ExtraValue value);

    std::string action_;
    std::shared_ptr<const Uri> data_;
    std::string type_;
    std::optional<ComponentName> component_;
    int flags_ = 0;
    std::vector<Extra> extras_;
};

} // namespace mivora::platform::android
