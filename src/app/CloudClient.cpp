/*
 * Passes the start-up call on to the single cloud connector instance.
 */
#include "app/CloudClient.h"

#include "cloud/FirebaseConnerctor.h"

namespace mivora::app {

void CloudClient::Init() {
    cloud::FirebaseConnerctor::Instance().Init();
}

} // namespace mivora::app
