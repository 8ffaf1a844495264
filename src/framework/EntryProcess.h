#pragma once

#include "rx/Observable.h"

namespace mivora::framework {

// The first steps of a run: the common scene (the system canvas with the transition filters)
// is loaded additively and stays for the whole run, then the cloud client is started.
class EntryProcess {
public:
    static rx::CompletionStream ProcessAsObservable();
    static constexpr const char* CommonSceneName = "Common";
};

} // namespace mivora::framework
