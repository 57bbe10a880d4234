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

}  // namespace zamfor
