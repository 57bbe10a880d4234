// bps.txt: whatever the file holds, the layout has only sane rectangles and
// stays small, and the reader can build its sampling squares from it.
#include <sstream>

#include "FuzzSupport.h"
#include "board/BoardGeometry.h"
#include "look/CellLayoutFile.h"
#include "screen/GameScreen.h"

using namespace zamfor;
using namespace zamfor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<Rect> rects = ParseCellLayout(in);
    // Reading stops after the line that passes a board's worth; a line holds at
    // most one rectangle per eight bytes ("1,1,1,1,").
    FUZZ_CHECK(rects.size() <= size_t(kCells) + size / 8 + 1);
    for (const Rect& r : rects)
        for (int32_t v : {r.left, r.top, r.right, r.bottom}) FUZZ_CHECK(v > 0 && v <= kMaxLayoutCoordinate);

    ReaderState state;
    SetCellLayouts(state, rects);
    FUZZ_CHECK(state.primaryLayout.size() == rects.size() && state.shiftedLayout.size() == rects.size());

    // The file on disk reads the same as the stream.
    const std::string path = ScratchDir() + "/bps.txt";
    WriteBytes(path, data, size);
    FUZZ_CHECK(LoadCellLayout(path) == rects);
    return 0;
}
