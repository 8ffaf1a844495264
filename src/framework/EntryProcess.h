#pragma once

#include "framework/ICloudClient.h"
#include "rx/Observable.h"

#include <memory>

namespace mivora::framework {

// The first steps of a run: the common scene (the system canvas with the transition filters)
// is loaded additively, once its resources are in, and stays for the whole run; then the cloud
// client is started.
class EntryProcess {
public:
    static rx::CompletionStream ProcessAsObservable();
    static constexpr const char* CommonSceneName = "Common";

    // The client the start-up starts; the app sets it before its first scene loads. Without
    // one (a host that runs the framework alone) the run stays offline and nothing else changes.
    static void CloudClient(std::shared_ptr<ICloudClient> client);
};

} // namespace mivora::framework
