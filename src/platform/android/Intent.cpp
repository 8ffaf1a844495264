/*
 * Stores an intent's fields and extras and writes them as text. Extras sit in a list searched by
 * key, through FindExtra for the typed getters and through PutExtraValue for every put. Fields
 * builds the part that ToString and Describe share; they differ in how they show the extras.
 */
#include "platform/android/Intent.h"

#include "platform/android/PrintableText.h"

#include <cstdio>

namespace mivora::platform::android {

namespace {

// A nested intent is described in full by recursion, so a chooser's log entry also shows what it
// wraps. Null pointers print as "null".
std::string DescribeValue(const Intent::ExtraValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return PrintableText::Of(*text);
    }
    if (const auto* uri = std::get_if<std::shared_ptr<const Uri>>(&value)) {
        return *uri ? PrintableText::Of((*uri)->ToString()) : "null";
    }
    const auto& intent = std::get<std::shared_ptr<const Intent>>(value);
    return intent ? intent->Describe() : "null";
}

} // namespace

Intent Intent::CreateChooser(const Intent& target, std::optional<std::string> title) {
    Intent chooser;
    chooser.SetAction(ACTION_CHOOSER);
    // The target is copied, so changing it afterwards does not affect the chooser.
    chooser.PutExtra(EXTRA_INTENT, target);
    if (title) {
        chooser.PutExtra(EXTRA_TITLE, std::move(*title));
    }
    return chooser;
}

void Intent::SetData(std::shared_ptr<const Uri> data) {
    data_ = std::move(data);
    // Data and type exclude each other: whichever of SetData and SetType is called last wins.
    type_.clear();
}

void Intent::SetType(std::string type) {
    type_ = std::move(type);
    data_.reset();
}

void Intent::SetClassName(std::string packageName, std::string className) {
    component_ = ComponentName{std::move(packageName), std::move(className)};
}

void Intent::PutExtra(const std::string& key, std::string value) {
    PutExtraValue(key, std::move(value));
}

void Intent::PutExtra(const std::string& key, std::shared_ptr<const Uri> value) {
    PutExtraValue(key, std::move(value));
}

// The extra keeps its own copy, as a parcelled intent does on the phone.
void Intent::PutExtra(const std::string& key, const Intent& value) {
    PutExtraValue(key, std::make_shared<const Intent>(value));
}

// Keys stay unique. Putting a, b and then a again leaves the order a, b with the new value for a,
// even if its type differs.
void Intent::PutExtraValue(const std::string& key, ExtraValue value) {
    for (auto& extra : extras_) {
        if (extra.key == key) {
            extra.value = std::move(value);
            return;
        }
    }
    extras_.push_back({key, std::move(value)});
}

// The pointer leads into extras_, so it must not be kept across a later PutExtra, which may move
// the elements.
const Intent::ExtraValue* Intent::FindExtra(const std::string& key) const {
    for (const auto& extra : extras_) {
        if (extra.key == key) {
            return &extra.value;
        }
    }
    return nullptr;
}

// A value of another type reads as absent, just like a missing key; nothing is converted.
std::optional<std::string> Intent::GetStringExtra(const std::string& key) const {
    const ExtraValue* value = FindExtra(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::shared_ptr<const Uri> Intent::GetUriExtra(const std::string& key) const {
    const ExtraValue* value = FindExtra(key);
    const auto* uri = value ? std::get_if<std::shared_ptr<const Uri>>(value) : nullptr;
    // A stored null pointer cannot be told from a missing extra here; FindExtra can tell them
    // apart.
    return uri ? *uri : nullptr;
}

std::shared_ptr<const Intent> Intent::GetIntentExtra(const std::string& key) const {
    const ExtraValue* value = FindExtra(key);
    const auto* intent = value ? std::get_if<std::shared_ptr<const Intent>>(value) : nullptr;
    return intent ? *intent : nullptr;
}

// Each field brings its own leading space, so unset ones leave no gap: a SEND with only a type
// gives "Intent { act=android.intent.action.SEND typ=image/png }".
std::string Intent::Fields() const {
    std::string out;
    if (!action_.empty()) {
        out += " act=" + action_;
    }
    if (data_) {
        out += " dat=" + PrintableText::Of(data_->ToString());
    }
    if (!type_.empty()) {
        out += " typ=" + type_;
    }
    if (flags_ != 0) {
        char buffer[16];
        // Flags 1 prints as 0x1. The longest 32-bit value takes ten characters and a terminator,
        // which fits the buffer.
        std::snprintf(buffer, sizeof buffer, "0x%x", static_cast<unsigned>(flags_));
        out += std::string(" flg=") + buffer;
    }
    if (component_) {
        out += " cmp=" + component_->packageName + "/" + component_->className;
    }
    return out;
}

std::string Intent::ToString() const {
    return "Intent {" + Fields() + (extras_.empty() ? "" : " (has extras)") + " }";
}

std::string Intent::Describe() const {
    std::string out = "Intent {" + Fields();
    if (!extras_.empty()) {
        out += " extras={";
        for (std::size_t i = 0; i < extras_.size(); ++i) {
            // The separator goes before every extra but the first, as in "extras={a=1, b=2}".
            out += (i ? ", " : "") + extras_[i].key + "=" + DescribeValue(extras_[i].value);
        }
        out += "}";
    }
    return out + " }";
}

} // namespace mivora::platform::android
