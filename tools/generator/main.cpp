// zamfor-assets [DIR]: writes DIR/bitmaps/<id>.bmp and DIR/bps.txt (DIR
// defaults to the source tree's resources folder).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sim/Assets.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: zamfor-assets [DIR]\n");
        return 2;
    }
    const std::filesystem::path dir = argc == 2 ? argv[1] : ZAMFOR_RESOURCES_DIR;
    for (const zamfor::sim::Asset& asset : zamfor::sim::BuildAssets()) {
        const std::filesystem::path path = dir / asset.path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(asset.bytes.data()), std::streamsize(asset.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "error: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s\n", path.string().c_str());
    }
    return 0;
}
