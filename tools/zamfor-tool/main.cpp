#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Command.h"

using namespace zamfor::tool;

static void Usage(FILE* out) {
    std::fprintf(out, "usage: zamfor-tool COMMAND [options]\ncommands:\n");
    for (const auto& c : Commands()) std::fprintf(out, "  %s\n", c.usage);
}

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "help")) {
        Usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? kExitUsage : kExitOk;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : Commands()) {
        if (std::strcmp(c.name, argv[1]) == 0) return c.fn(args);
    }
    std::fprintf(stderr, "error: unknown command '%s'\n", argv[1]);
    Usage(stderr);
    return kExitUsage;
}
