#include "title/ReviewManager.h"

#include "engine/UrlOpener.h"
#include "masterdata/Constant.h"

namespace mivora::title {

ReviewManager& ReviewManager::Instance() {
    static ReviewManager instance;
    return instance;
}

void ReviewManager::Open() {
    engine::UrlOpener::OpenURL(masterdata::Constant::StoreUrl);
}

} // namespace mivora::title
