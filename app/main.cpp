// Monster Arena: flags, the window or the headless run, and the frame loop.
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <type_traits>

#include "app/driver.h"
#include "app/script.h"

namespace {

void usage() {
    std::cerr << "usage: monster-arena [--headless] [--seed N] [--script FILE|-] [--frames N] [--content DIR]\n";
}

// A flag's whole number, in digits, from 0 to max; false for anything else.
template <typename T>
bool wholeNumber(const std::string& s, T max, T& out) {
    T v = 0;
    // from_chars accepts no leading space or plus sign, and an empty string is an error. For "12x"
    // it stops at the x, so the end test refuses it. out is written only on success.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v > max) return false;
    // A signed type parses "-5" without error, so it needs this extra test.
    if constexpr (std::is_signed_v<T>)
        if (v < 0) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    eng::Platform::stopOnSignals();
    Driver::Options o;
    // Driver's own default is headless; the program opens a window unless told otherwise.
    o.headless = false;
    o.seed = eng::Platform::clockSeed();
    std::string script;
    // -1 means that --frames was not given, which keeps it apart from --frames 0.
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so the messages below can quote argv[i] as the refused text.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--seed") {
            if (!wholeNumber<uint64_t>(value(), UINT64_MAX, o.seed)) {
                std::cerr << "monster-arena: --seed needs a whole number from 0 to " << UINT64_MAX << ", not \"" << argv[i] << "\"\n";
                return 2;
            }
        } else if (a == "--script") script = value();
        else if (a == "--frames") {
            // The INT_MAX limit makes the later cast to int lossless.
            if (!wholeNumber<long>(value(), INT_MAX, frames)) {
                std::cerr << "monster-arena: --frames needs a whole number from 0 to " << INT_MAX << ", not \"" << argv[i] << "\"\n";
                return 2;
            }
        } else if (a == "--content") o.contentDir = value();
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "monster-arena: unknown flag " << a << "\n";
            usage();
            return 2;
        }
    }
    if (o.headless && script.empty() && frames < 0) {
        std::cerr << "monster-arena: --headless needs --script FILE or --frames N\n";
        return 2;
    }
    try {
        Driver d(o);
        // Given both flags, these frames run before the script's first command.
        if (frames >= 0) d.advance(static_cast<int>(frames));
        if (!script.empty()) {
            // Declared outside the branch below because in may point to it until runScript
            // returns.
            std::ifstream file;
            std::istream* in = &std::cin;
            if (script != "-") {
                std::error_code ec;
                // With an error code the test does not throw; a path that cannot be examined goes
                // on to the open check.
                if (std::filesystem::is_directory(script, ec)) {
                    std::cerr << "monster-arena: the script " << script << " is a folder, not a file\n";
                    return 2;
                }
                file.open(script);
                if (!file) {
                    std::cerr << "monster-arena: cannot read the script " << script << "\n";
                    return 2;
                }
                in = &file;
            }
            bool left = false;
            int rc = runScript(d, *in, std::cout, std::cerr, left);
            // A bad script, a game that was left, or a finished headless run ends here. A headless
            // run stopped by a signal goes on, so that the signal sets the exit code; a windowed
            // game goes on to be played.
            if (rc != 0 || left || (o.headless && !eng::Platform::stopSignal())) return rc;
        }
        if (!o.headless) d.platform().run(-1);  // play until the window closes
        if (int sig = eng::Platform::stopSignal()) {
            // Ended from outside, as a shell reports it: 128 + the signal.
            std::cerr << "monster-arena: stopped by signal " << sig << "\n";
            // Signal 2 gives 130.
            return 128 + sig;
        }
    } catch (const eng::ContentError& e) {
        std::cerr << "monster-arena: broken content: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "monster-arena: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
