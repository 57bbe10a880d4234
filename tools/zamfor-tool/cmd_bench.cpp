// zamfor-tool bench: a fixed amount of solver work whose result is the same
// on every machine and every run. The boards and the search seeds are fixed
// and each playout costs a quarter of a millisecond of the solver's clock, so
// every search stops after the same playouts (about 4000 in its 1000 ms);
// a change that alters the search shows at once as a different signature.
#include <cinttypes>
#include <cstdio>

#include "Command.h"
#include "SolverRun.h"

namespace zamfor::tool {
namespace {

constexpr uint64_t kBoardSeed = 20240601;
constexpr long long kMaxBoards = 1000;
constexpr uint64_t kPlayoutsPerMs = 4;

int Bench(const std::vector<std::string>& args) {
    long long seed = 1, boardCount = 10;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool ok = true;
        if (a == "--seed") ok = TakeIntOption(args, i, seed);
        else if (a == "--boards") ok = TakeIntOption(args, i, boardCount);
        else {
            std::fprintf(stderr, "error: unknown or incomplete option %s\n", a.c_str());
            return kExitUsage;
        }
        if (!ok) return kExitUsage;
    }
    if (boardCount < 1 || boardCount > kMaxBoards) {
        std::fprintf(stderr, "error: --boards is 1 to %lld\n", kMaxBoards);
        return kExitUsage;
    }

    SolverRun run;
    run.settings.numbersolve = 0;  // aim at a clear board: most searches run to the time limit
    SolverState& state = run.engine.State();
    UsePlayoutClock(state, kPlayoutsPerMs);
    UseSeedSequence(state, uint64_t(seed) * 1000003u);

    RandomBoards boards(kBoardSeed);
    uint64_t hash = kHashStart;
    long long moves = 0, left = 0;
    for (long long n = 0; n < boardCount; ++n) {
        run.BetweenGames();
        const GameResult game = PlayToEnd(run, boards.Next(), [&hash](int cell) { hash = Hash(hash, uint64_t(cell)); });
        if (game.badMove) {
            std::fprintf(stderr, "error: board %lld: the solver offered a balloon that pops nothing\n", n + 1);
            return kExitFailure;
        }
        hash = Hash(hash, uint64_t(-1));  // the end of a board
        moves += game.moves;
        left += game.left;
    }
    const double pps = run.searchSeconds > 0 ? double(state.playouts.load()) / run.searchSeconds : 0.0;
    std::printf("bench: boards %lld, moves %lld, left %lld, hash %016" PRIx64 " | playouts/s %.0f\n", boardCount, moves,
                left, hash, pps);
    return kExitOk;
}

const ToolCommand kBench("bench", "bench [--seed S] [--boards N]", &Bench);

}  // namespace
}  // namespace zamfor::tool
