// The reference bitmaps: whatever the bytes, decoding gives a picture of the
// size the header promises or nothing, and a decoded picture survives being
// written and read back.
#include "FuzzSupport.h"
#include "platform/Bmp.h"

using namespace zamfor;
using namespace zamfor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    PixelImage image(3, 3);
    if (!DecodeBmp(file, image)) {
        FUZZ_CHECK(image.IsEmpty() && image.SizeBytes() == 0);
        return 0;
    }
    FUZZ_CHECK(!image.IsEmpty());
    FUZZ_CHECK(image.SizeBytes() == size_t(image.Stride()) * size_t(image.Height()));
    FUZZ_CHECK(size_t(image.Stride()) >= size_t(image.Width()) * 3);
    // The picture's pixels came from the file, so there were that many bytes.
    FUZZ_CHECK(size_t(image.Width()) * size_t(image.Height()) * 3 <= size);

    PixelImage again;
    FUZZ_CHECK(DecodeBmp(EncodeBmp(image), again));
    FUZZ_CHECK(again == image);
    return 0;
}
