/*
 * Turns a question stage into a fixed label; a number outside the enum leaves the switch and gives
 * "Unknown".
 */
#include "masterdata/ResultTypes.h"

namespace mivora::masterdata {

const char* ResultTypesName(ResultTypes value) {
    switch (value) {
    case ResultTypes::None:
        return "None";
    case ResultTypes::Axis:
        return "Axis";
    case ResultTypes::Group:
        return "Group";
    case ResultTypes::Animal:
        return "Animal";
    }
    return "Unknown";
}

} // namespace mivora::masterdata
