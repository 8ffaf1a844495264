#pragma once

namespace mivora::framework {

// What the start-up needs of the cloud client: to be started once the common scene is in
// place. The framework sits below the client, so the app hands it one through EntryProcess.
class ICloudClient {
public:
    virtual ~ICloudClient() = default;
    // Returns at once; the client finishes starting on its own.
    virtual void Init() = 0;
};

} // namespace mivora::framework
