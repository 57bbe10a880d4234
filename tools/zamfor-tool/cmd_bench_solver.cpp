// zamfor-tool bench-solver: plays whole boards the way the play controller
// does and reports how well and how fast the solver plays.
#include <algorithm>
#include <cstdio>

#include "Command.h"
#include "SolverRun.h"
#include "solver/Board.h"

namespace zamfor::tool {
namespace {

// Far more than a benchmark needs; a count beyond it is a typing error.
constexpr long long kMaxBoards = 100000;

int BenchSolver(const std::vector<std::string>& args) {
    long long seed = 1, boardCount = 10, numbersolve = 1, msPerMove = 0, playoutsPerMove = 0;
    long long playoutShare = SolverState::kPlayoutSharePercent;
    bool json = false;
    std::string file;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool ok = true;
        if (a == "--seed") ok = TakeIntOption(args, i, seed);
        else if (a == "--boards") ok = TakeIntOption(args, i, boardCount);
        else if (a == "--numbersolve") ok = TakeIntOption(args, i, numbersolve);
        else if (a == "--ms-per-move") ok = TakeIntOption(args, i, msPerMove);
        else if (a == "--playouts-per-move") ok = TakeIntOption(args, i, playoutsPerMove);
        else if (a == "--playout-share") ok = TakeIntOption(args, i, playoutShare);
        else if (a == "--json") json = true;
        else if (a == "--file") ok = TakeTextOption(args, i, file);
        else {
            std::fprintf(stderr, "error: unknown or incomplete option %s\n", a.c_str());
            return kExitUsage;
        }
        if (!ok) return kExitUsage;
    }
    if (boardCount < 1 || boardCount > kMaxBoards || numbersolve < 0 || numbersolve > 2 || msPerMove < 0 ||
        msPerMove > 600000 || playoutsPerMove < 0 || playoutsPerMove > 10'000'000 || playoutShare < 0 ||
        playoutShare > 100) {
        std::fprintf(stderr,
                     "error: --boards is 1 to %lld, --numbersolve 0..2, --ms-per-move 0..600000, "
                     "--playouts-per-move 0..10000000, --playout-share 0..100\n",
                     kMaxBoards);
        return kExitUsage;
    }
    if (!OneSearchLimit(msPerMove, playoutsPerMove)) return kExitUsage;
    std::vector<Board> fileBoards;
    if (!file.empty() && !ReadBoardFile(file, fileBoards)) return kExitUsage;
    const size_t count = file.empty() ? size_t(boardCount) : fileBoards.size();
    RandomBoards randomBoards{uint64_t(seed)};

    SolverRun run;
    run.settings.numbersolve = int(numbersolve);
    SolverState& state = run.engine.State();
    if (playoutsPerMove > 0)
        UsePlayoutLimit(state, uint32_t(playoutsPerMove));
    else
        state.timeLimitOverrideMs = uint32_t(msPerMove);
    UseSeedSequence(state, uint64_t(seed) * 1000003u);
    state.playoutSharePercent = uint32_t(playoutShare);

    std::vector<double> moveMs;
    // A cleared board owes its clear to the nested search when some search of
    // its game handed out a line that the nested search had found.
    int cleared = 0, le5 = 0, clearedByNested = 0;
    long long leftSum = 0;
    for (size_t n = 0; n < count; ++n) {
        run.BetweenGames();
        const Board board = file.empty() ? randomBoards.Next() : fileBoards[n];
        const uint64_t nestedFindsBefore = state.nestedFinds.load();
        const GameResult game = PlayToEnd(run, board, [&](int) { moveMs.push_back(run.lastMoveSearchMs); });
        if (game.badMove) {
            std::fprintf(stderr, "error: board %zu: the solver offered a balloon that pops nothing\n", n + 1);
            return kExitFailure;
        }
        leftSum += game.left;
        cleared += game.left == 0;
        clearedByNested += game.left == 0 && state.nestedFinds.load() != nestedFindsBefore;
        le5 += game.left <= 5;
        if (!json) std::printf("board %zu: %d moves, %d left\n", n + 1, game.moves, game.left);
    }
    std::sort(moveMs.begin(), moveMs.end());
    const double median = moveMs.empty() ? 0.0
                          : moveMs.size() % 2 ? moveMs[moveMs.size() / 2]
                                              : (moveMs[moveMs.size() / 2 - 1] + moveMs[moveMs.size() / 2]) / 2;
    const double worst = moveMs.empty() ? 0.0 : moveMs.back();
    const double pps = run.searchSeconds > 0 ? double(state.playouts.load()) / run.searchSeconds : 0.0;
    const double meanLeft = double(leftSum) / double(count);
    const int clearedByPlayouts = cleared - clearedByNested;
    std::printf("boards %zu, cleared %d (by the playouts alone %d, added by the nested search %d), 5 or fewer left %d, "
                "mean left %.2f, playouts/s %.0f, median ms/move %.3f, worst ms/move %.3f\n",
                count, cleared, clearedByPlayouts, clearedByNested, le5, meanLeft, pps, median, worst);
    std::printf("cleared by the playouts alone %.1f %%, added by the nested search %.1f %%; searches that went on to it %llu\n",
                100.0 * clearedByPlayouts / double(count), 100.0 * clearedByNested / double(count),
                (unsigned long long)state.nestedSearches.load());
    if (json)
        std::printf("{\"boards\": %zu, \"cleared\": %d, \"le5\": %d, \"mean_left\": %.3f, \"playouts_per_second\": %.0f, "
                    "\"median_ms_per_move\": %.3f, \"worst_ms_per_move\": %.3f, \"cleared_by_playouts\": %d, "
                    "\"cleared_by_nested\": %d, \"nested_searches\": %llu}\n",
                    count, cleared, le5, meanLeft, pps, median, worst, clearedByPlayouts, clearedByNested,
                    (unsigned long long)state.nestedSearches.load());
    return kExitOk;
}

const ToolCommand kBenchSolver(
    "bench-solver",
    "bench-solver [--seed S] [--boards N | --file FILE] [--numbersolve N] "
    "[--ms-per-move M | --playouts-per-move N] [--playout-share P] [--json]",
    &BenchSolver);

}  // namespace
}  // namespace zamfor::tool
