#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/Utf16.h"
#endif

using namespace zamfor::tool;

// The arguments in UTF-8, as every path inside the program is. On Windows
// main's own are in the system code page, which loses a file name in another
// script: they are taken again from the wide command line.
static std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        std::vector<std::string> args;
        for (int i = 0; i < count; ++i) args.push_back(zamfor::Narrow(wide[i]));
        LocalFree(wide);
        return args;
    }
#endif
    return std::vector<std::string>(argv, argv + argc);
}

static void Usage(FILE* out) {
    std::fprintf(out, "usage: zamfor-tool COMMAND [options]\ncommands:\n");
    for (const auto& c : Commands()) std::fprintf(out, "  %s\n", c.usage);
}

int main(int argc, char** argv) {
    const std::vector<std::string> all = Arguments(argc, argv);
    if (all.size() < 2 || all[1] == "--help" || all[1] == "help") {
        Usage(all.size() < 2 ? stderr : stdout);
        return all.size() < 2 ? kExitUsage : kExitOk;
    }
    const std::vector<std::string> args(all.begin() + 2, all.end());
    for (const auto& c : Commands()) {
        if (all[1] == c.name) return c.fn(args);
    }
    std::fprintf(stderr, "error: unknown command '%s'\n", all[1].c_str());
    Usage(stderr);
    return kExitUsage;
}
