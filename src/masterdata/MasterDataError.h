#pragma once

#include <stdexcept>

namespace mivora::masterdata {

// A table that cannot be read; the text names the resource and, where it applies, the element.
class MasterDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace mivora::masterdata
