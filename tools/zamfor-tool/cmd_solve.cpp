// zamfor-tool solve: the move the solver would play on one board.
#include <cstdio>

#include "Command.h"
#include "SolverRun.h"
#include "solver/Board.h"

namespace zamfor::tool {
namespace {

// Reads options and exactly one board file, then asks the solver for a single move. Every usage
// error prints to stderr and returns kExitUsage before any solving starts.
int Solve(const std::vector<std::string>& args) {
    long long numbersolve = 1;
    bool superpops = false, alwayspow = false, json = false;
    std::string file;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--numbersolve") {
            if (!TakeIntOption(args, i, numbersolve)) return kExitUsage;
            // Values outside 0..2 are refused here, so the int cast below keeps the value intact.
            if (numbersolve < 0 || numbersolve > 2) {
                std::fprintf(stderr, "error: --numbersolve is 0, 1 or 2\n");
                return kExitUsage;
            }
        } else if (a == "--superpops") {
            superpops = true;
        } else if (a == "--alwayspow") {
            alwayspow = true;
        } else if (a == "--json") {
            json = true;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "error: unknown option %s\n", a.c_str());
            return kExitUsage;
        } else if (file.empty()) {
            file = a;
        } else {
            std::fprintf(stderr, "error: only one board file, got %s as well\n", a.c_str());
            return kExitUsage;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "error: solve needs a board file\n");
        return kExitUsage;
    }
    std::vector<Board> boards;
    if (!ReadBoardFile(file, boards)) return kExitUsage;
    // A file holding zero boards or several boards is refused, because only one move is reported.
    if (boards.size() != 1) {
        std::fprintf(stderr, "error: %s: expected one board, found %zu\n", file.c_str(), boards.size());
        return kExitUsage;
    }

    SolverRun run;
    run.settings.numbersolve = int(numbersolve);
    run.settings.bsuperpops = superpops;
    run.settings.alwayspow = alwayspow;
    run.SetBoard(boards[0]);
    const int cell = run.NextMove();
    // A negative cell means the solver found no move. The group is then 0 without calling
    // GroupSize.
    const int group = cell >= 0 ? GroupSize(run.game.balloons, cell, false) : 0;
    if (json) {
        if (cell < 0)
            std::printf("{\"move\": null, \"group\": 0}\n");
        else
            std::printf("{\"move\": [%d, %d], \"group\": %d}\n", cell / 15, cell % 15, group);
    } else if (cell < 0) {
        std::printf("none\n");
    } else {
        // The cell is a flat index over rows of 15, and the JSON output uses the same split. For
        // example, cell 37 prints as row 2, column 7.
        std::printf("pop %d %d\n", cell / 15, cell % 15);
    }
    return kExitOk;
}

// Pairs Solve with the name that selects it and the usage line shown for it.
const ToolCommand kSolve("solve", "solve [--numbersolve N] [--superpops] [--alwayspow] [--json] FILE", &Solve);

}  // namespace
}  // namespace zamfor::tool
