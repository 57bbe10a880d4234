#include "PlayOptions.h"

#include <cerrno>
#include <cstdlib>

namespace zamfor::tool {

static bool TakeInt(const std::vector<std::string>& args, size_t& i, long long& out, std::string& error) {
    if (i + 1 >= args.size()) {
        error = "unknown or incomplete option " + args[i];
        return false;
    }
    const std::string& text = args[++i];
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE) {
        error = args[i - 1] + " expects an integer, got '" + text + "'";
        return false;
    }
    return true;
}

bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& o, std::string& error) {
    // The monitor first: it sets the display's scale and the browser's place
    // that the game's options may then override.
    std::vector<std::string> gameArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--monitor") {
            gameArgs.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size() || (args[i + 1] != "primary" && args[i + 1] != "second")) {
            error = "--monitor takes primary or second";
            return false;
        }
        o.secondMonitor = args[++i] == "second";
    }
    if (o.secondMonitor) {
        o.host.x = kSecondMonitor.left + 20;
        gameArgs.insert(gameArgs.begin(), {"--scale", std::to_string(kSecondMonitorScale)});
    }
    // The game's options next; what is left is play's own.
    std::vector<std::string> own;
    if (!sim::ParseHostOptions(gameArgs, o.host, error, &own)) return false;
    for (size_t i = 0; i < own.size(); ++i) {
        const std::string& a = own[i];
        bool ok = true;
        if (a == "--games") ok = TakeInt(own, i, o.games, error);
        else if (a == "--speed") ok = TakeInt(own, i, o.speed, error);
        else if (a == "--numbersolve") ok = TakeInt(own, i, o.numbersolve, error);
        else if (a == "--ms-per-move") ok = TakeInt(own, i, o.msPerMove, error);
        else if (a == "--playouts-per-move") ok = TakeInt(own, i, o.playoutsPerMove, error);
        else if (a == "--superpops") o.superpops = true;
        else if (a == "--alwayspow") o.alwayspow = true;
        else if (a == "--json") o.json = true;
        else if (a == "--look" && i + 1 < own.size()) o.look = own[++i];
        else if (a == "--learn" && i + 1 < own.size()) o.learn = own[++i];
        else {
            error = "unknown or incomplete option " + a;
            return false;
        }
        if (!ok) return false;
    }
    if (o.games < 1 || o.games > 10000 || o.speed < 1 || o.speed > 10 || o.numbersolve < 0 || o.numbersolve > 2 ||
        o.msPerMove < 0 || o.msPerMove > 60000 || o.playoutsPerMove < 0 || o.playoutsPerMove > 10'000'000) {
        error = "--games is 1 to 10000, --speed 1..10, --numbersolve 0..2, --ms-per-move 0..60000, "
                "--playouts-per-move 0..10000000";
        return false;
    }
    if (o.msPerMove > 0 && o.playoutsPerMove > 0) {
        error = "--ms-per-move and --playouts-per-move exclude each other";
        return false;
    }
    return true;
}

}  // namespace zamfor::tool
