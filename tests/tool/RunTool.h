// Runs the zamfor-tool binary as a user would, with its output.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include "BuildPaths.h"

namespace {

struct Result {
    int status = -1;
    std::string out;  // stdout and stderr
};

Result RunTool(const std::string& args) {
    Result r;
    const std::string cmd = std::string(ZAMFOR_TOOL) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace
