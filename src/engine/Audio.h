#pragma once

#include <string>
#include <vector>

namespace mivora::engine {

class AudioDevice;
class AudioSource;

// The sounds the app played, and the device they play on. Every play is recorded (clip path
// and engine time) and logged as "Play: " and the path, whether or not a device is open, so
// tests and automation can check what the user would have heard. Music asked for before the
// device opens sounds once it does.
class Audio {
public:
    struct PlayRecord {
        std::string path;
        double time = 0.0;
    };

    static void Install(AudioDevice* device);
    static void Uninstall(AudioDevice* device);
    static AudioDevice* Device();

    static const std::vector<PlayRecord>& Plays();
    static void ClearPlays();

    // Called by AudioSource::Play.
    static void Played(const AudioSource& source);

    // Music asked for while no device is open (a page opens its sound at the first touch, after
    // the scene started its music): the device installed next plays it, unless it was stopped
    // or replaced meanwhile. Called by AudioSource.
    static void WaitForDevice(AudioSource& source);
    static void StopWaiting(const AudioSource& source);
};

} // namespace mivora::engine
