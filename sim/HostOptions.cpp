#include "HostOptions.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace zamfor::sim {

static bool ToInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return *end == '\0' && out >= lo && out <= hi;
}

static bool ToPair(const std::string& s, char sep, long long lo, long long hi, int& a, int& b) {
    const size_t at = s.find(sep);
    long long x = 0, y = 0;
    if (at == std::string::npos || !ToInt(s.substr(0, at), lo, hi, x) || !ToInt(s.substr(at + 1), lo, hi, y))
        return false;
    a = int(x);
    b = int(y);
    return true;
}

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error,
                      std::vector<std::string>* rest) {
    static const char* const kFlags[] = {"--shifted", "--rgb565", "--stretched"};
    static const char* const kValued[] = {"--seed",    "--noise",   "--zoom",         "--triangle", "--interstitials",
                                          "--loading", "--rise",    "--button-delay", "--scale",    "--brightness",
                                          "--gamma",   "--infobar", "--browser",      "--screen",   "--record",
                                          "--pos",     "--page",    "--frame",        "--art"};
    const auto known = [](const auto& names, const std::string& a) {
        return std::find(std::begin(names), std::end(names), a) != std::end(names);
    };
    bool pageGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto bad = [&](const char* what) {
            error = a + " " + what;
            return false;
        };
        if (known(kFlags, a)) {
            if (a == "--shifted") out.game.shifted = true;
            if (a == "--rgb565") out.game.rgb565 = true;
            if (a == "--stretched") out.game.stretched = true;
            continue;
        }
        if (!known(kValued, a)) {
            if (!rest) {
                error = "unknown option " + a;
                return false;
            }
            rest->push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) return bad("needs a value");
        const std::string& value = args[++i];
        long long v = 0;
        if (a == "--seed") {
            if (!ToInt(value, 0, 0x7FFFFFFFFFFFLL, v)) return bad("takes a number");
            out.game.seed = uint64_t(v);
        } else if (a == "--noise") {
            if (!ToInt(value, 0, 255, v)) return bad("takes 0 to 255");
            out.game.noise = int(v);
        } else if (a == "--zoom") {
            if (!ToInt(value, 25, 500, v)) return bad("takes a percentage from 25 to 500");
            out.game.zoom = int(v);
        } else if (a == "--triangle") {
            if (!ToInt(value, 0, 3, v)) return bad("takes 0 to 3");
            out.game.triangle = int(v);
        } else if (a == "--art") {
            if (!ToInt(value, 1, kArtStyles, v)) return bad("takes 1 or 2");
            out.game.art = int(v);
        } else if (a == "--interstitials") {
            if (!ToInt(value, 0, 100, v)) return bad("takes a percentage");
            out.game.interstitialPercent = int(v);
        } else if (a == "--loading") {
            if (!ToInt(value, 0, 600000, v)) return bad("takes milliseconds");
            out.game.loadingMs = uint32_t(v);
        } else if (a == "--rise") {
            if (!ToInt(value, 0, 10000, v)) return bad("takes milliseconds");
            out.game.riseMs = uint32_t(v);
        } else if (a == "--button-delay") {
            if (!ToInt(value, 0, 60000, v)) return bad("takes milliseconds");
            out.game.buttonDelayMs = uint32_t(v);
        } else if (a == "--scale") {
            if (!ToInt(value, kMinDisplayScale, kMaxDisplayScale, v))
                return bad("takes a whole percentage from 100 to 200");
            out.game.deviceScale = int(v);
        } else if (a == "--brightness") {
            if (!ToInt(value, -255, 255, v)) return bad("takes -255 to 255");
            out.game.brightness = int(v);
        } else if (a == "--gamma") {
            char* end = nullptr;
            const double g = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !(g >= 0.2 && g <= 5)) return bad("takes 0.2 to 5");
            out.game.gamma = g;
        } else if (a == "--infobar") {
            if (!ToInt(value, 0, 3600000, v)) return bad("takes milliseconds");
            out.infobarMs = int(v);
        } else if (a == "--browser") {
            if (!BrowserFromName(value, out.browser)) return bad("takes chrome, firefox or ie");
        } else if (a == "--screen") {
            if (!ScreenFromName(value, out.start)) return bad("takes a screen name");
        } else if (a == "--record") {
            out.record = value;
        } else if (a == "--pos") {
            if (!ToPair(value, ',', -10000, 10000, out.x, out.y)) return bad("takes X,Y");
        } else if (a == "--page") {
            if (!ToPair(value, 'x', 100, 4000, out.pageWidth, out.pageHeight)) return bad("takes WxH");
            pageGiven = true;
        } else if (a == "--frame") {
            if (!ToInt(value, 0, 40, v)) return bad("takes 0 to 40 device pixels");
            out.frameWidth = int(v);
        }
    }
    if (!pageGiven) {
        out.pageWidth = ScaledLength(kPageWidth, out.game.deviceScale);
        out.pageHeight = ScaledLength(kPageHeight, out.game.deviceScale);
    }
    return true;
}

}  // namespace zamfor::sim
