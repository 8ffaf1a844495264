/*
 * Turns ad formats and show results into fixed words, used for instance in log lines.
 */
#include "platform/ads/AdNetwork.h"

namespace mivora::platform::ads {

const char* AdNetwork::FormatsName(Formats value) {
    switch (value) {
    case Formats::Banner:
        return "Banner";
    case Formats::Interstitial:
        return "Interstitial";
    case Formats::RewardedVideo:
        return "RewardedVideo";
    }
    // Reached only by a number cast to the enum that matches no enumerator; callers still get a
    // printable string.
    return "?";
}

const char* AdNetwork::ShowResultsName(ShowResults value) {
    switch (value) {
    case ShowResults::Failed:
        return "Failed";
    case ShowResults::Skipped:
        return "Skipped";
    case ShowResults::Finished:
        return "Finished";
    }
    return "?";
}

} // namespace mivora::platform::ads
