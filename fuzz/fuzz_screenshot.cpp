// The screenshots `zamfor-tool read` takes: whatever the file, the picture
// decodes to the size it claims or to nothing, and the read command itself
// (stb, then the reader on the picture) ends with an answer or a usage error.
#include "Command.h"
#include "FuzzSupport.h"
#include "imaging/ImageFiles.h"

using namespace zamfor;
using namespace zamfor::fuzz;

namespace {

tool::CommandFn ReadCommand() {
    for (const tool::RegisteredCommand& c : tool::Commands())
        if (std::string(c.name) == "read") return c.fn;
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tool::CommandFn read = ReadCommand();
    FUZZ_CHECK(read != nullptr);
    const std::string path = ScratchDir() + "/screenshot";
    WriteBytes(path, data, size);

    PixelImage picture(2, 2);
    if (ReadImageFile(path, picture)) {
        FUZZ_CHECK(!picture.IsEmpty());
        FUZZ_CHECK(picture.SizeBytes() == size_t(picture.Stride()) * size_t(picture.Height()));
    } else {
        FUZZ_CHECK(picture.IsEmpty());
    }

    const int status = read({path, "--json"});
    FUZZ_CHECK(status == tool::kExitOk || status == tool::kExitUsage);
    FUZZ_CHECK((status == tool::kExitOk) == !picture.IsEmpty());
    return 0;
}
