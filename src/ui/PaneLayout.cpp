#include "ui/PaneLayout.h"

namespace zamfor {

PaneRects PaneLayout(int32_t w, int32_t h) {
    return PaneRects{{
        {9, h - 19, w - 75, h - 2},            // status strip, left
        {w - 59, h - 19, w, h - 4},            // status strip, right
        {w - 218, h - 138, w - 116, h - 125},  // statistics, top left
        {w - 115, h - 138, w - 5, h - 125},    // statistics, top right
        {w - 115, h - 120, w - 5, h - 105},    // statistics, bottom right
        {w - 218, h - 120, w - 114, h - 105},  // statistics, bottom left
    }};
}

}  // namespace zamfor
