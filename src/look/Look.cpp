/*
 * Finds a reference picture's table entry by linear scan, and reads a look's own picture or cut
 * scale, giving null or 1.0 when the look has none.
 */
#include "look/Look.h"

namespace zamfor {

const LookPicture* FindLookPicture(uint16_t id) {
    for (const LookPicture& p : kLookPictures)
        if (p.id == id) return &p;
    return nullptr;
}

const PixelImage* Look::Picture(uint16_t id) const {
    auto it = pictures.find(id);
    return it == pictures.end() ? nullptr : &it->second;
}

double Look::CutAt(uint16_t id) const {
    auto it = cutAt.find(id);
    return it == cutAt.end() ? 1.0 : it->second;
}

}  // namespace zamfor
