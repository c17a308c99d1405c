// The game's command line and its script driver, run as a player's tool would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver.h"

namespace {

struct Outcome { int code; std::string out, err; };

Outcome run(const std::string& args, const std::string& script, const std::string& env = "") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("monster-arena-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt") << script;
    std::string cmd = env + std::string(MONSTER_ARENA_BINARY) + " " + args + " < " + (dir / "in.txt").string() + " > " +
                      (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Outcome r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out.txt"), slurp(dir / "err.txt")};
    fs::remove_all(dir);
    return r;
}

TEST(Script, DumpPrintsTheWholeStateAsOneJsonLine) {
    Outcome r = run("--headless --seed 4 --script -",
                "# a comment line\nwait 65\nset array1 [1,2,3,4,5,6,7,8]\nset squadA 3 1\ndump\ndump title_logo\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    auto j = nlohmann::json::parse(first);
    EXPECT_EQ(j["section"], "title");
    EXPECT_EQ(j["frame"], 1);
    EXPECT_EQ(j["fields"]["squadA"], nlohmann::json({0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(j["fields"]["array1"].size(), 8u);
    EXPECT_EQ(j["fields"]["playing"], 1);
    EXPECT_EQ(j["audio"][0]["sound"], "sound_1");
    EXPECT_EQ(j["audio"][0]["op"], "play");
    EXPECT_EQ(j["audio"][0]["loops"], 9999);
    EXPECT_FALSE(j["pieces"].empty());
    EXPECT_EQ(nlohmann::json::parse(second)["name"], "title_logo");
    EXPECT_TRUE(j["fields"].contains("Channel1"));
    EXPECT_TRUE(j["fields"].contains("monsterselect"));
}

TEST(Script, ABadLineStopsTheScriptNamingTheLine) {
    struct Case { const char* script; const char* says; };
    const Case cases[] = {
        {"wait 1\nfly away\n", "script line 2: unknown command \"fly\""},
        {"tap nowhere/at_all\n", "script line 1: no piece named \"nowhere/at_all\""},
        {"wait x\n", "script line 1: N must be a whole number"},
        {"goto game 99 play\n", "script line 1: section \"game\" has no frame 99"},
        {"set nothing 3\n", "script line 1: no field \"nothing\""},
    };
    for (const Case& c : cases) {
        Outcome r = run("--headless --script -", c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(Script, BrokenContentStopsStartUpNamingTheFile) {
    namespace fs = std::filesystem;
    fs::path copy = fs::temp_directory_path() / ("monster-arena-content-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(Driver::defaultContentDir(), copy, fs::copy_options::recursive);
    std::ofstream(copy / "pictures" / "logo.svg") << "<svg";
    Outcome r = run("--headless --frames 1 --content " + copy.string(), "");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("logo.svg"), std::string::npos) << r.err;
    fs::remove(copy / "sounds" / "sound_gong.ogg");
    fs::copy(Driver::defaultContentDir() + "/pictures/logo.svg", copy / "pictures" / "logo.svg", fs::copy_options::overwrite_existing);
    r = run("--headless --frames 1 --content " + copy.string(), "");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("sound_gong.ogg is missing"), std::string::npos) << r.err;
    fs::remove(copy / "pictures" / "info_7.svg");
    r = run("--headless --frames 1 --content " + copy.string(), "");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("info_7.svg is missing"), std::string::npos) << r.err;
    fs::remove_all(copy);
}

TEST(Script, WithoutADisplayTheWindowRefusesClearlyAndHeadlessStillRuns) {
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";
    Outcome r = run("", "", noDisplay);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    r = run("--headless --frames 3", "", noDisplay);
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(Script, StandardInputIsActedOnLineByLineAsItArrives) {
    int toGame[2], fromGame[2];
    ASSERT_EQ(pipe(toGame), 0);
    ASSERT_EQ(pipe(fromGame), 0);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(toGame[0], 0);
        dup2(fromGame[1], 1);
        close(toGame[1]);
        close(fromGame[0]);
        execl(MONSTER_ARENA_BINARY, MONSTER_ARENA_BINARY, "--headless", "--script", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toGame[0]);
    close(fromGame[1]);
    FILE* in = fdopen(fromGame[0], "r");
    auto ask = [&](const std::string& lines) {
        (void)!write(toGame[1], lines.data(), lines.size());
        char buf[1 << 16];
        std::string reply;
        while (fgets(buf, sizeof buf, in)) {
            reply += buf;
            if (!reply.empty() && reply.back() == '\n') break;
        }
        return nlohmann::json::parse(reply);
    };
    // Each answer comes while the game still waits for more input.
    EXPECT_EQ(ask("dump\n")["section"], "opening");
    EXPECT_EQ(ask("wait 70\ndump\n")["section"], "title");
    close(toGame[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    fclose(in);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Script, ScreenshotsShowTheGame) {
    std::string file = std::filesystem::temp_directory_path() / ("monster-arena-shot-" + std::to_string(::getpid()) + ".png");
    Outcome r = run("--headless --script -", "wait 70\nscreenshot " + file + "\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream png(file, std::ios::binary);
    std::string head(8, '\0');
    png.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(file);
}

}  // namespace
