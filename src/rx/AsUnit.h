/*
 * Replaces each value with a Unit through Map, one for one.
 */
#pragma once

#include "rx/Observable.h"

namespace mivora::rx {

// AsUnit():  -1-2-|  ->  -u-u-|
template <class T> Observable<Unit> Observable<T>::AsUnit() const {
    return Map([](const T&) { return Unit{}; });
}

} // namespace mivora::rx
