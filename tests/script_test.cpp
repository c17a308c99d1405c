// The game's command line and its script driver, run as a player's tool would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/script.h"

namespace {

struct Outcome { int code; std::string out, err; };

// Passes the script to the game binary through files and a shell command. `env` goes in front of
// the command as it stands, so it must end with a space ("NAME=value "), and `args` is split by
// the shell, so a value with spaces in it would fall apart.
Outcome run(const std::string& args, const std::string& script, const std::string& env = "") {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder. Calls
    // within one process share the name, which works because each call removes the folder before
    // it returns.
    fs::path dir = fs::temp_directory_path() / ("monster-arena-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the shell opens it.
    std::ofstream(dir / "in.txt") << script;
    std::string cmd = env + std::string(MONSTER_ARENA_BINARY) + " " + args + " < " + (dir / "in.txt").string() + " > " +
                      (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // std::system returns a wait status, not the exit code itself, so it is unpacked here; -1
    // stands for a run that did not exit normally. The files must be read before the folder goes,
    // and one that cannot be opened reads as "".
    Outcome r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out.txt"), slurp(dir / "err.txt")};
    fs::remove_all(dir);
    return r;
}

TEST(Script, DumpPrintsTheWholeStateAsOneJsonLine) {
    // The opening lasts 65 frames from frame 1, so "wait 65" lands exactly on the title's first
    // frame; the comment line takes no time and prints nothing.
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
    // The script counts members from 1 and the dump lists them from member 1 on, so "set squadA 3
    // 1" shows up at index 2 of the eight values.
    EXPECT_EQ(j["fields"]["squadA"], nlohmann::json({0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(j["fields"]["array1"].size(), 8u);
    EXPECT_EQ(j["fields"]["playing"], 1);
    EXPECT_EQ(j["audio"][0]["sound"], "sound_1");
    EXPECT_EQ(j["audio"][0]["op"], "play");
    EXPECT_EQ(j["audio"][0]["loops"], 9999);
    EXPECT_FALSE(j["pieces"].empty());
    // A dump with a piece's name prints that piece alone, on a line of its own, hence the second
    // getline.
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

// One script through the real runner, in this process: its exit code and messages.
Outcome runHere(Driver& d, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    bool left = false;
    int code = runScript(d, in, out, err, left);
    return {code, out.str(), err.str()};
}

// One Driver serves all the cases, and its whole set of fields is compared after each, so a value
// applied in part before the refusal would show, even in another field.
TEST(Script, ValuesNoFieldCanHoldStopTheScriptAndChangeNothing) {
    Driver d;
    // Seventy frames carry the game past the 65 of the opening, so the title music is on and
    // `playing` is 1 before the first bad line.
    d.advance(70);
    const nlohmann::json before = d.fields();
    struct Case { std::string line, says; };
    // The values sit just outside their range or try a conversion. 4294967297 is 2^32 + 1 and
    // would become a valid 1 if it were cut to 32 bits before the range check. Board cells come in
    // eight rows of eight, each starting 14 after the one before (46, 60, .. 144), so 45 lies
    // before the first row and 54 in the gap after it.
    const Case cases[] = {
        {"set playing 8", "playing takes a music code, 0, 1, 2 or 3, not 8"},
        {"set playing 2.5", "playing takes a music code"},
        {"set monsterselect 100", "monsterselect takes a whole number from 0 to 51, not 100"},
        {"set monsterselect -1", "monsterselect takes"},
        {"set coinflip []", "coinflip takes a list of 1 to 2 elements, each a coin frame"},
        {"set coinflip [15,17]", "coinflip takes"},
        {"set turncount 99999999999999999999", "turncount takes a whole number from 0 to 17"},
        {"set turncount 4294967297", "turncount takes"},
        {"set fieldselect 13", "fieldselect takes a whole number from 0 to 12"},
        {"set playerturn 0", "playerturn takes a whole number from 1 to 2"},
        {"set field 45", "field takes 0 or a board cell number"},
        {"set array1 [1,2,3,4,5,6,7,8,9]", "array1 takes a list of 0 to 8 different elements"},
        {"set array2 [5,5]", "(5 twice)"},
        {"set randomfield []", "randomfield takes a list of 1 to 11"},
        {"set vanish [46,54]", "vanish takes a list of 0 to 64 different elements, each a board cell number (46 to 53, 60 to 67, .. 144 to 151), not [46,54] (54)"},
        {"set array1 \"x\"", "array1 takes a list"},
        {"set squadA 9 1", "squadA has the members 1 to 8, not 9"},
        {"set squadB 0 1", "squadB has the members 1 to 8, not 0"},
        {"set squadA 2 7", "squadA 2 takes 0 or 1, not 7"},
        {"set coinflip 3 15", "coinflip has 2 members now, so no member 3"},
        {"set coinflip 1 14", "coinflip takes"},
        {"set win1 2 1", "no numbered family \"win1\""},
        {"set Channel1 1", "the field \"Channel1\" cannot be set"},
        {"set array1 " + std::string(100000, '[') + std::string(100000, ']'), "VALUE is nested too deeply"},
        {"wait 99999999999999", "N must be a whole number from 0 to 2147483647"},
        {"wait -1", "N must be a whole number from 0"},
        {"goto game 4294967297 play", "FRAME must be a whole number"},
        {"goto game 0 stop", "section \"game\" has no frame 0"},
        {"goto nowhere 1 stop", "the game root has no section \"nowhere\""},
        {"tap 1e400 3", "X and Y must be numbers"},
        {"tap nan 3", "X and Y must be numbers"},
        {"drag title_logo inf", "DY must be a number"},
    };
    for (const Case& c : cases) {
        Outcome r = runHere(d, c.line + "\n");
        EXPECT_EQ(r.code, 2) << c.line;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the line number.
        EXPECT_EQ(r.err.rfind("script line 1: ", 0), 0u) << c.line << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.line << "\n" << r.err;
        EXPECT_EQ(d.fields(), before) << c.line;
    }
    // The game plays on from where it stood: the music comes back with the focus.
    Outcome r = runHere(d, "focus lost\nfocus regained\nwait 3\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(d.root().playing, 1);
    EXPECT_TRUE(d.root().Channel1.playing());
}

TEST(Script, ValuesInTheirDomainAreSetWholeOrMemberByMember) {
    Driver d;
    // The lines build on each other: array1 becomes [1,2], then its member 2, at index 1, becomes
    // 3, which gives {1, 3}. 151 is the last cell of the last board row, and 8 the last squad
    // member.
    Outcome r = runHere(d, "set coinflip [16]\nset field 151\nset array1 [1,2]\nset array1 2 3\nset squadB 8 1\nset playing 0\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(d.root().coinflip, std::vector<int>{16});
    EXPECT_EQ(d.root().field, 151);
    EXPECT_EQ(d.root().array1, (std::vector<int>{1, 3}));
    EXPECT_EQ(d.root().squadB[8], 1);
    // A member may not repeat another one of its list.
    r = runHere(d, "set array1 2 1\n");
    // Setting member 2 to 1 would make the list {1, 1}; the refusal must leave {1, 3} as it was.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("(1 twice)"), std::string::npos) << r.err;
    EXPECT_EQ(d.root().array1, (std::vector<int>{1, 3}));
}

TEST(Script, CommandLineValuesItCannotUseAreClearErrors) {
    // The temporary folder is sure to exist, so it serves both as a script path that is a folder
    // and as the parent of a file that is not there.
    const std::string dir = std::filesystem::temp_directory_path().string();
    struct Case { std::string args, says; };
    // 2147483647 is the largest 32-bit int. "3x" starts with a good number, so it is refused only
    // if the whole argument is checked.
    const Case cases[] = {
        {"--headless --frames 99999999999", "--frames needs a whole number from 0 to 2147483647, not \"99999999999\""},
        {"--headless --frames -1", "--frames needs a whole number"},
        {"--headless --frames 3x", "--frames needs a whole number"},
        {"--headless --seed -1", "--seed needs a whole number"},
        {"--headless --script " + dir, "the script " + dir + " is a folder, not a file"},
        {"--headless --script " + dir + "/no-such-script-here", "cannot read the script"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.args, "");
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST(Script, OutputThatCannotBeWrittenIsAnError) {
    // Linux's /dev/full opens like a file but fails each write with "no space left on device".
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::string cmd = std::string("echo dump | ") + MONSTER_ARENA_BINARY + " --headless --script - > /dev/full 2>/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // A pipeline's status is that of its last command, so this is the game's own exit code and not
    // echo's. It is 1, where a bad script line or argument gives 2.
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The game started headless on a script through a pipe, to be stopped from outside.
struct Running {
    // Stays -1 if a pipe or the fork fails, so a test must check for a pid above 0 before it
    // signals or waits: kill with -1 would signal every process it may.
    pid_t pid = -1;
    int toGame = -1;
    FILE* fromGame = nullptr;
    explicit Running(const std::vector<const char*>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The child drops the parent's ends. If it kept the writing end of its own standard
            // input, it would never see the end of that input.
            close(in[1]);
            close(out[0]);
            std::vector<const char*> argv{MONSTER_ARENA_BINARY};
            argv.insert(argv.end(), args.begin(), args.end());
            // execv finds the end of the argument list by this null pointer.
            argv.push_back(nullptr);
            execv(MONSTER_ARENA_BINARY, const_cast<char* const*>(argv.data()));
            // Reached only if execv fails. _exit skips the exit handlers and the stdio buffers
            // copied from the test process, which would otherwise run and be written twice.
            _exit(127);
        }
        // The parent drops the child's ends; with its copy of out[1] open, reading would never
        // reach an end after the game has gone.
        close(in[0]);
        close(out[1]);
        toGame = in[1];
        fromGame = fdopen(out[0], "r");
    }
    // Sends lines and waits for the one line of output they end with.
    std::string ask(const std::string& lines) {
        (void)!write(toGame, lines.data(), lines.size());
        // fgets blocks until a newline, a full buffer or the end of the output. "" therefore means
        // that the game closed its output without answering.
        char buf[1 << 16];
        return fgets(buf, sizeof buf, fromGame) ? buf : "";
    }
    // The exit status within a few seconds, or -1 (then the game is killed).
    int exitWithin(double seconds) {
        // Polls every 10 ms, so exitWithin(10) looks up to 1000 times over about ten seconds.
        for (int i = 0; i < seconds * 100; ++i) {
            int status = 0;
            // Death by a signal is moved out of the range of exit codes: a game killed by SIGTERM
            // (15) gives 1015, while one that caught it and exited gives 128 + 15 = 143.
            if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            usleep(10000);
        }
        kill(pid, SIGKILL);
        // Collects the killed process, so that no zombie is left behind.
        waitpid(pid, nullptr, 0);
        return -1;
    }
    // Closing the pipe gives the game the end of its input. The process itself is collected by
    // exitWithin, not here.
    ~Running() {
        if (toGame >= 0) close(toGame);
        if (fromGame) fclose(fromGame);
    }
};

TEST(Script, StopSignalsEndAHeadlessRunCleanly) {
    // Mid-way through a long wait, and while waiting for the next line.
    const char* afterDump[] = {"wait 2000000000\n", ""};
    for (int sig : {SIGINT, SIGTERM}) {
        for (const char* then : afterDump) {
            Running game({"--headless", "--script", "-"});
            ASSERT_GT(game.pid, 0);
            // The answer proves that the game has started and is working through its script before
            // the signal goes out.
            ASSERT_NE(game.ask("dump\n"), "");
            (void)!write(game.toGame, then, std::strlen(then));
            // Gives the game time to get into the long wait, or back to waiting for input, so the
            // signal meets the state under test.
            usleep(100000);
            kill(game.pid, sig);
            EXPECT_EQ(game.exitWithin(10), 128 + sig) << "signal " << sig << " after \"" << then << "\"";
        }
    }
    // A run of frames with no script stops too.
    Running frames({"--headless", "--frames", "2000000000"});
    // With no script there is nothing to ask, so a fixed pause stands in for the sign that the
    // game is up.
    usleep(300000);
    kill(frames.pid, SIGTERM);
    EXPECT_EQ(frames.exitWithin(10), 128 + SIGTERM);
}

TEST(Script, BrokenContentStopsStartUpNamingTheFile) {
    namespace fs = std::filesystem;
    fs::path copy = fs::temp_directory_path() / ("monster-arena-content-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(copy);
    fs::copy(Driver::defaultContentDir(), copy, fs::copy_options::recursive);
    // A picture is parsed when it is first shown: the title shows the logo.
    std::ofstream(copy / "pictures" / "logo.svg") << "<svg";
    // The picture goes into the copied folder, so it is removed together with the copy.
    std::string shot = (copy / "shot.png").string();
    Outcome r = run("--headless --script - --content " + copy.string(), "wait 70\nscreenshot " + shot + "\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("logo.svg"), std::string::npos) << r.err;
    fs::remove(copy / "sounds" / "sound_gong.ogg");
    // The logo is mended so that the missing sound is the only fault left. Without
    // overwrite_existing the copy would fail, as the broken logo is still there.
    fs::copy(Driver::defaultContentDir() + "/pictures/logo.svg", copy / "pictures" / "logo.svg", fs::copy_options::overwrite_existing);
    // One frame of the silent opening plays no gong, so the message shows that missing files are
    // looked for at start-up, not at first use.
    r = run("--headless --frames 1 --content " + copy.string(), "");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("sound_gong.ogg is missing"), std::string::npos) << r.err;
    fs::remove(copy / "pictures" / "info_7.svg");
    r = run("--headless --frames 1 --content " + copy.string(), "");
    EXPECT_EQ(r.code, 1);
    // The gong is still missing in this run, and the missing picture must be named all the same.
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

TEST(Script, ASoundDeviceThatCannotOpenLeavesTheGameRunningSilent) {
    // In a window on SDL's offscreen display, drawn in software: a GL driver
    // would be loaded and unloaded, and its allocations then read as leaks.
    const std::string window = "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ";
    struct Case { const char* env; bool silent; };
    const Case cases[] = {
        {"SDL_AUDIODRIVER=nosuchdriver ", true},
        {"SDL_AUDIODRIVER= ALSA_CONFIG_PATH=/nonexistent PULSE_SERVER=unix:/nonexistent ", true},
        {"SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/nonexistent ", true},
        {"SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=unix:/nonexistent ", true},
        {"SDL_AUDIODRIVER=dummy ", false},
    };
    for (const Case& c : cases) {
        Outcome r = run("--script -", "goto title 1 stop\ndump\nback\n", window + c.env);
        EXPECT_EQ(r.code, 0) << c.env << r.err;
        size_t at = r.err.find("the game runs silent");
        // The message must appear exactly when the case expects silence: the dummy driver opens
        // without hardware, so there it must be absent.
        EXPECT_EQ(at != std::string::npos, c.silent) << c.env << r.err;
        EXPECT_TRUE(at == std::string::npos || r.err.find("the game runs silent", at + 1) == std::string::npos) << "said twice";
        // Silent or not, the title music is started and recorded for the dump.
        auto dump = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')), nullptr, false);
        // The parse is told not to throw, so broken output arrives here as a value that is no
        // object and fails with the game's messages beside it.
        ASSERT_TRUE(dump.is_object()) << c.env << r.out;
        ASSERT_FALSE(dump["audio"].empty()) << c.env;
        EXPECT_EQ(dump["audio"][0]["sound"], "sound_1") << c.env;
    }
    Outcome r = run("--headless --frames 3", "", "SDL_AUDIODRIVER=nosuchdriver ");
    EXPECT_EQ(r.code, 0) << r.err;
    // Headless, even a driver name that SDL does not know must leave the error output empty.
    EXPECT_EQ(r.err, "");
}

// If the game read its input to the end first, or held its answers back in a buffer, the first ask
// would block for good, since the pipe stays open until both answers are in.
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
        // The closing null needs the cast because execl takes variable arguments, where a bare
        // null constant may not be passed as a pointer.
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
            // A dump longer than the buffer arrives in pieces, which are joined until the newline.
            // If the game ends early, the reply has no valid JSON and the parse throws, which
            // fails the test.
            reply += buf;
            if (!reply.empty() && reply.back() == '\n') break;
        }
        return nlohmann::json::parse(reply);
    };
    // Each answer comes while the game still waits for more input.
    EXPECT_EQ(ask("dump\n")["section"], "opening");
    EXPECT_EQ(ask("wait 70\ndump\n")["section"], "title");
    // The end of the input is what lets the game finish, so the pipe must be closed before the
    // wait below, which has no time limit.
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
    // Starts as eight zero bytes, so a missing or empty picture cannot match the signature.
    std::string head(8, '\0');
    png.read(head.data(), 8);
    // These eight bytes open every PNG file; what the picture shows is not checked.
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(file);
}

}  // namespace
