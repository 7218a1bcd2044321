/*
 * Finds a point size by trial: from 8 it asks `fits` about 8, 7 and 6, then returns 5 unasked.
 */
#include "platform/ui/FontFitting.h"

namespace platform::ui {

int FittingPointSize(int preferred, const std::function<bool(int pointSize)>& fits) {
    int size = preferred;
    for (; size > kSmallestPointSize; --size) {
        if (fits(size)) {
            break;
        }
    }
    return size;
}

}  // namespace platform::ui
