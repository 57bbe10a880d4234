// A look folder: whatever its files hold, every item taken is of the game's
// sizes, the board's cell count and a sane field; every file refused is named
// once; and what was taken is saved and read back unchanged.
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "board/BoardGeometry.h"
#include "look/LookFiles.h"

using namespace zamfor;
using namespace zamfor::fuzz;


// The input is a run of files: a byte choosing the name, two bytes of length
// (little-endian), then the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> names = LookFileNames();
    std::map<std::string, std::vector<uint8_t>> files;
    for (size_t i = 0; i + 3 <= size;) {
        const std::string& name = names[data[i] % names.size()];
        const size_t length = std::min(size_t(data[i + 1] | (data[i + 2] << 8)), size - i - 3);
        files[name].assign(data + i + 3, data + i + 3 + length);
        i += 3 + length;
    }
    const LookLoad load = LookFromFiles(files, "look");
    FUZZ_CHECK(load.taken.size() + load.refused.size() == files.size());
    for (const std::string& message : load.refused) FUZZ_CHECK(message.rfind("look", 0) == 0);
    for (const auto& [id, picture] : load.look.pictures) {
        const LookPicture* p = FindLookPicture(id);
        FUZZ_CHECK(p && picture.Width() == p->width && picture.Height() == p->height);
    }
    FUZZ_CHECK(load.look.cells.empty() || load.look.cells.size() == size_t(kCells));
    if (load.look.field)
        FUZZ_CHECK(load.look.field->tolerance >= kMinFieldTolerance && load.look.field->tolerance <= kMaxFieldTolerance);

    const std::string folder = ScratchDir() + "/look";
    std::string error;
    FUZZ_CHECK(SaveLook(load.look, folder, error));
    const LookLoad again = LoadLook(folder);
    FUZZ_CHECK(again.refused.empty());
    FUZZ_CHECK(again.look.cells == load.look.cells && again.look.field == load.look.field);
    FUZZ_CHECK(again.look.pictures.size() == load.look.pictures.size());
    for (const auto& [id, picture] : load.look.pictures) {
        const PixelImage* back = again.look.Picture(id);
        FUZZ_CHECK(back && back->Width() == picture.Width());
        for (int32_t y = 0; y < picture.Height(); ++y)
            for (int32_t x = 0; x < picture.Width(); ++x) FUZZ_CHECK(back->GetPixel(x, y) == picture.GetPixel(x, y));
    }
    std::filesystem::remove_all(folder);
    return 0;
}
