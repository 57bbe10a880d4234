#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>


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

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

const char* kOnePair =
    "112345.........\n..3412.........\n...............\n...............\n...............\n"
    "...............\n...............\n...............\n...............\n...............\n";

TEST(ZamforTool, SolveNamesTheMove) {
    const std::string file = WriteFile("pair.txt", kOnePair);
    Result r = RunTool("solve " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "pop 0 0\n");
    r = RunTool("solve --json --numbersolve 0 " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{\"move\": [0, 0], \"group\": 2}\n");
}

TEST(ZamforTool, SolveSaysNoneWithoutAGroup) {
    std::string text = "123451234512345\n";
    for (int i = 0; i < 9; ++i) text += "...............\n";
    const std::string file = WriteFile("none.txt", text);
    Result r = RunTool("solve " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "none\n");
    r = RunTool("solve --json " + file);
    EXPECT_EQ(r.out, "{\"move\": null, \"group\": 0}\n");
}

TEST(ZamforTool, BadInputExitsWithStatus2) {
    const std::string bad = WriteFile("bad.txt", "112345.........\n1234\n");
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"solve " + bad, "line 2: expected 15 cells, got 4"},
        {"solve /nonexistent/board.txt", "cannot read /nonexistent/board.txt"},
        {"solve", "solve needs a board file"},
        {"solve --numbersolve 3 " + bad, "--numbersolve is 0, 1 or 2"},
        {"bench-solver --file " + bad, "line 2: expected 15 cells, got 4"},
        {"bench-solver --boards x", "--boards expects an integer"},
        {"bench-solver --boards 99999999999", "--boards is 1 to 100000"},
        {"frobnicate", "unknown command"},
    };
    for (const Case& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

TEST(ZamforTool, BenchSolverPlaysBoardsToTheEnd) {
    const std::string file = WriteFile("bench.txt", std::string(kOnePair) + "\n" + kOnePair);
    const Result r = RunTool("bench-solver --file " + file + " --ms-per-move 50 --json");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string last = r.out.substr(r.out.rfind('{'));
    EXPECT_NE(last.find("\"boards\": 2, \"cleared\": 0, \"le5\": 0, \"mean_left\": 8.000"), std::string::npos) << last;
    EXPECT_NE(last.find("\"playouts_per_second\""), std::string::npos);
    EXPECT_NE(last.find("\"median_ms_per_move\""), std::string::npos);
}

}  // namespace
