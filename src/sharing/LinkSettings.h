#pragma once

#include "masterdata/Constant.h"

#include <string>

namespace mivora::sharing {

// The two addresses the app hands to other people and apps, read from the settings (environment
// or settings file, MIVORA_SHARE_URL / shareUrl and MIVORA_REVIEW_URL / reviewUrl):
// - the link a shared result carries, so a friend who receives it can follow it. By default the
//   store page on the web; the browser build points it at its own pages. It may hold "{animal}"
//   and "{color}", filled with the result's numbers, so each result links to a page of its own.
// - where the review prompt's yes leads. By default the store app's page; set empty, there is no
//   store page to review on (the browser build) and the prompt is not offered.
// A value that is not a web address the app may hand out is refused with a warning naming the
// key, and the default is kept.
class LinkSettings {
public:
    static constexpr const char* AnimalPlaceholder = "{animal}";
    static constexpr const char* ColorPlaceholder = "{color}";

    static LinkSettings Read(const std::string& dataPath);
    // From the persistent data folder.
    static LinkSettings Read();

    std::string ShareUrl(masterdata::Constant::AnimalTypes animal,
                         masterdata::Constant::ColorTypes color) const;
    // Empty when the app has no page to be reviewed on.
    const std::string& ReviewUrl() const { return reviewUrl; }

private:
    std::string shareUrl = masterdata::Constant::StoreUrlHttps;
    std::string reviewUrl = masterdata::Constant::StoreUrl;
};

} // namespace mivora::sharing
