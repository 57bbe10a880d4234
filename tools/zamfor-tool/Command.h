// The command table of zamfor-tool. Each cmd_*.cpp registers its commands with
// a static ToolCommand object; main() dispatches on the first argument.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zamfor::tool {

// Exit statuses shared by all commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;  // bad arguments or malformed input file

using CommandFn = int (*)(const std::vector<std::string>& args);

struct ToolCommand {
    ToolCommand(const char* name, const char* usage, CommandFn fn);
};

struct RegisteredCommand {
    const char* name;
    const char* usage;
    CommandFn fn;
};

const std::vector<RegisteredCommand>& Commands();

// Small argument helpers: "--flag VALUE" parsing with clear errors.
// Returns false and prints the error when VALUE is missing or not an integer.
bool TakeIntOption(const std::vector<std::string>& args, size_t& i, long long& out);
// The same for a text VALUE.
bool TakeTextOption(const std::vector<std::string>& args, size_t& i, std::string& out);

// A search limit in milliseconds and one in playouts cannot both hold: false,
// with the error printed, when both are set.
bool OneSearchLimit(long long msPerMove, long long playoutsPerMove);

// FNV-1a, 64 bits: the signatures that tell two runs apart.
inline constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
inline uint64_t HashByte(uint64_t h, uint8_t byte) { return (h ^ byte) * 0x100000001b3ull; }
inline uint64_t Hash(uint64_t h, uint64_t value) {
    for (int i = 0; i < 8; ++i, value >>= 8) h = HashByte(h, uint8_t(value));
    return h;
}
inline uint64_t Hash(uint64_t h, const std::string& text) {
    for (char c : text) h = HashByte(h, uint8_t(c));
    return h;
}

// Reads a whole file; false (with a message on stderr) when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& out);

}  // namespace zamfor::tool
