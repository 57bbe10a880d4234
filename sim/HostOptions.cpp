#include "HostOptions.h"

#include <cstdlib>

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

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : "";
        long long v = 0;
        auto bad = [&](const char* what) {
            error = a + " " + what;
            return false;
        };
        if (a == "--shifted") {
            out.game.shifted = true;
            continue;
        }
        if (a == "--rgb565") {
            out.game.rgb565 = true;
            continue;
        }
        if (!hasValue) return bad("needs a value");
        ++i;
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
            if (value != "100" && value != "125" && value != "150") return bad("takes 100, 125 or 150");
            out.game.deviceScale = std::atoi(value.c_str());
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
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace zamfor::sim
