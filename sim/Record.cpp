#include "Record.h"

namespace zamfor::sim {

const char* KindName(SimEvent::Kind k) {
    using K = SimEvent::Kind;
    switch (k) {
        case K::GameStart: return "game-start";
        case K::Pop: return "pop";
        case K::Dud: return "dud";
        case K::Powerup: return "powerup";
        case K::PowerupMissed: return "powerup-missed";
        case K::Button: return "button";
        case K::Miss: return "miss";
        case K::GameOver: return "game-over";
        case K::BoardCleared: return "board-cleared";
        case K::Screen: return "screen";
        case K::Zoom: return "zoom";
    }
    return "?";
}

static std::string CellJson(const Cell& c) {
    std::string s = "[";
    s += std::to_string(c.row);
    s += ",";
    s += std::to_string(c.col);
    return s + "]";
}

static std::string CellsJson(const std::vector<Cell>& cells) {
    std::string s = "[";
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) s += ",";
        s += CellJson(cells[i]);
    }
    return s + "]";
}

std::string ToJson(const SimEvent& e) {
    using K = SimEvent::Kind;
    std::string s = std::string("{\"event\":\"") + KindName(e.kind) + "\"";
    auto num = [&](const char* key, long long v) { s += std::string(",\"") + key + "\":" + std::to_string(v); };
    auto str = [&](const char* key, const std::string& v) { s += std::string(",\"") + key + "\":\"" + v + "\""; };
    switch (e.kind) {
        case K::GameStart: num("game", e.game); num("seed", (long long)e.seed); break;
        case K::Pop:
            num("game", e.game); num("colour", e.colour); num("size", (long long)e.cells.size());
            s += ",\"cells\":" + CellsJson(e.cells);
            break;
        case K::Dud: s += ",\"cell\":" + CellJson(e.cell); break;
        case K::Powerup:
            num("game", e.game); num("which", e.which); s += ",\"cell\":" + CellJson(e.cell);
            s += ",\"cells\":" + CellsJson(e.cells);
            break;
        case K::PowerupMissed: num("which", e.which); num("x", e.x); num("y", e.y); break;
        case K::Button: str("name", e.name); break;
        case K::Miss:
            num("x", e.x); num("y", e.y); str("screen", e.name); num("t", e.t);
            if (!e.during.empty()) str("during", e.during);
            break;
        case K::GameOver: num("game", e.game); num("left", e.left); num("score", e.score); break;
        case K::BoardCleared: num("game", e.game); break;
        case K::Screen: str("name", e.name); break;
        case K::Zoom: num("zoom", e.value); break;
    }
    return s + "}";
}

}  // namespace zamfor::sim
