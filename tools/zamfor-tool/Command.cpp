#include "Command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Files.h"

namespace zamfor::tool {

static std::vector<RegisteredCommand>& Table() {
    static std::vector<RegisteredCommand> table;
    return table;
}

ToolCommand::ToolCommand(const char* name, const char* usage, CommandFn fn) {
    Table().push_back({name, usage, fn});
}

const std::vector<RegisteredCommand>& Commands() { return Table(); }

bool TakeTextOption(const std::vector<std::string>& args, size_t& i, std::string& out) {
    if (i + 1 >= args.size()) {
        std::fprintf(stderr, "error: %s needs a value\n", args[i].c_str());
        return false;
    }
    out = args[++i];
    return true;
}

bool OneSearchLimit(long long msPerMove, long long playoutsPerMove) {
    if (msPerMove > 0 && playoutsPerMove > 0) {
        std::fprintf(stderr, "error: --ms-per-move and --playouts-per-move exclude each other\n");
        return false;
    }
    return true;
}

bool TakeIntOption(const std::vector<std::string>& args, size_t& i, long long& out) {
    const std::string& flag = args[i];
    std::string text;
    if (!TakeTextOption(args, i, text)) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        std::fprintf(stderr, "error: %s expects an integer, got '%s'\n", flag.c_str(), text.c_str());
        return false;
    }
    out = v;
    return true;
}

bool ReadTextFile(const std::string& path, std::string& out) {
    std::ifstream in = InputFile(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "error: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        std::fprintf(stderr, "error: cannot read %s\n", path.c_str());
        return false;
    }
    out = text.str();
    return true;
}

}  // namespace zamfor::tool
