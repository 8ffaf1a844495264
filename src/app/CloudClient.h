#pragma once

#include "framework/ICloudClient.h"

namespace mivora::app {

// The cloud result client as the start-up sees it. It looks the single instance up at each
// call, so a host that resets the client between runs (tests) starts the fresh one.
class CloudClient final : public framework::ICloudClient {
public:
    void Init() override;
};

} // namespace mivora::app
