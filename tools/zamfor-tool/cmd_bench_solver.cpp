// zamfor-tool bench-solver: plays whole boards the way the play controller
// does and reports how well and how fast the solver plays.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "Command.h"
#include "SolverRun.h"
#include "solver/Board.h"

namespace zamfor::tool {
namespace {

std::vector<Board> RandomBoards(uint64_t seed, long long count) {
    std::mt19937_64 gen(seed);
    std::vector<Board> boards;
    for (long long n = 0; n < count; ++n) {
        Board b(150);
        for (balloon& cell : b) cell.colour = int(gen() % 5) + 1;
        boards.push_back(b);
    }
    return boards;
}

int BenchSolver(const std::vector<std::string>& args) {
    long long seed = 1, boardCount = 10, numbersolve = 1, msPerMove = 0;
    bool json = false;
    std::string file;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool ok = true;
        if (a == "--seed") ok = TakeIntOption(args, i, seed);
        else if (a == "--boards") ok = TakeIntOption(args, i, boardCount);
        else if (a == "--numbersolve") ok = TakeIntOption(args, i, numbersolve);
        else if (a == "--ms-per-move") ok = TakeIntOption(args, i, msPerMove);
        else if (a == "--json") json = true;
        else if (a == "--file") ok = TakeTextOption(args, i, file);
        else {
            std::fprintf(stderr, "error: unknown or incomplete option %s\n", a.c_str());
            return kExitUsage;
        }
        if (!ok) return kExitUsage;
    }
    if (boardCount < 1 || numbersolve < 0 || numbersolve > 2 || msPerMove < 0 || msPerMove > 600000) {
        std::fprintf(stderr, "error: --boards is at least 1, --numbersolve 0..2, --ms-per-move 0..600000\n");
        return kExitUsage;
    }
    std::vector<Board> boards;
    if (!file.empty()) {
        if (!ReadBoardFile(file, boards)) return kExitUsage;
    } else {
        boards = RandomBoards(uint64_t(seed), boardCount);
    }

    SolverRun run;
    run.settings.numbersolve = int(numbersolve);
    SolverState& state = run.engine.State();
    state.timeLimitOverrideMs = uint32_t(msPerMove);
    uint64_t searchSeed = uint64_t(seed) * 1000003u;
    state.seed = [&searchSeed] { return ++searchSeed; };

    using Clock = std::chrono::steady_clock;
    std::vector<double> moveMs;
    double totalSeconds = 0;
    int cleared = 0, le5 = 0;
    long long leftSum = 0;
    for (size_t n = 0; n < boards.size(); ++n) {
        run.BetweenGames();
        Board board = boards[n];
        int moves = 0;
        for (;;) {
            run.SetBoard(board);
            const auto start = Clock::now();
            const int cell = run.NextMove();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (cell < 0) break;
            moveMs.push_back(ms);
            totalSeconds += ms / 1000.0;
            if (GroupSize(board, cell, true) < 2) {
                std::fprintf(stderr, "error: board %zu: the solver offered a balloon that pops nothing\n", n + 1);
                return kExitFailure;
            }
            Collapse(board);
            ++moves;
        }
        const int left = CountBalloons(board);
        leftSum += left;
        cleared += left == 0;
        le5 += left <= 5;
        if (!json) std::printf("board %zu: %d moves, %d left\n", n + 1, moves, left);
    }
    std::sort(moveMs.begin(), moveMs.end());
    const double median = moveMs.empty() ? 0.0
                          : moveMs.size() % 2 ? moveMs[moveMs.size() / 2]
                                              : (moveMs[moveMs.size() / 2 - 1] + moveMs[moveMs.size() / 2]) / 2;
    const double pps = totalSeconds > 0 ? double(state.playouts.load()) / totalSeconds : 0.0;
    const double meanLeft = double(leftSum) / double(boards.size());
    std::printf("boards %zu, cleared %d, 5 or fewer left %d, mean left %.2f, playouts/s %.0f, median ms/move %.1f\n",
                boards.size(), cleared, le5, meanLeft, pps, median);
    if (json)
        std::printf("{\"boards\": %zu, \"cleared\": %d, \"le5\": %d, \"mean_left\": %.3f, \"playouts_per_second\": %.0f, "
                    "\"median_ms_per_move\": %.3f}\n",
                    boards.size(), cleared, le5, meanLeft, pps, median);
    return kExitOk;
}

const ToolCommand kBenchSolver(
    "bench-solver",
    "bench-solver [--seed S] [--boards N | --file FILE] [--numbersolve N] [--ms-per-move M] [--json]", &BenchSolver);

}  // namespace
}  // namespace zamfor::tool
