#include "app/script.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <iostream>
#include <sstream>
#include <vector>

using nlohmann::json;

namespace {

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    std::string t;
    while (in >> t) w.push_back(t);
    return w;
}

// A stage coordinate or distance: a finite number, far beyond the stage at most.
bool number(const std::string& s, double& v) {
    try {
        size_t used = 0;
        v = std::stod(s, &used);
        return used == s.size() && std::isfinite(v) && std::fabs(v) <= 1e6;
    } catch (...) {
        return false;
    }
}

// A whole number from lo to hi, written in digits; anything else is refused
// before it can wrap.
int integer(const std::string& s, const char* what, int lo = INT_MIN, int hi = INT_MAX) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi)
        throw DriverError(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                          ", not \"" + s + "\"");
    return static_cast<int>(v);
}

// Values are small (a number or a list of numbers): a deeper text is refused
// before it is parsed, so that no value is too deep to print or to free.
bool shallow(const std::string& text, int maxDepth = 16) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The value of a set command, parsed as JSON; discarded when it is not JSON.
json value(const std::string& text) {
    if (!shallow(text)) throw DriverError("VALUE is nested too deeply to be any field's value");
    return json::parse(text, nullptr, false);
}

std::string shortened(const std::string& s) { return s.size() > 60 ? s.substr(0, 57) + "..." : s; }

// The text after the first n words of a line.
std::string rest(const std::string& line, int n) {
    size_t i = 0;
    for (int k = 0; k < n; ++k) {
        i = line.find_first_not_of(" \t", i);
        i = line.find_first_of(" \t", i);
        if (i == std::string::npos) return {};
    }
    size_t b = line.find_first_not_of(" \t", i);
    if (b == std::string::npos) return {};
    size_t e = line.find_last_not_of(" \t\r");
    return line.substr(b, e - b + 1);
}

// Returns false when the script should end (the back key left the game).
bool command(Driver& d, const std::string& line, std::ostream& out) {
    auto w = words(line);
    const std::string& c = w[0];
    auto need = [&](size_t n, const char* usage) {
        if (w.size() != n) throw DriverError(std::string("usage: ") + usage);
    };
    // A stage point given as the line's two words after the command.
    auto point = [&](float& x, float& y) {
        double px = 0, py = 0;
        if (!number(w[1], px) || !number(w[2], py)) throw DriverError("X and Y must be numbers from -1000000 to 1000000");
        x = static_cast<float>(px);
        y = static_cast<float>(py);
    };
    float x = 0, y = 0;
    if (c == "tap") {
        if (w.size() == 3) {
            point(x, y);
            d.tapAt(x, y);
        } else {
            need(2, "tap PATH | tap X Y");
            d.tap(w[1]);
        }
    } else if (c == "press") {
        if (w.size() == 3) {
            point(x, y);
            d.pressAt(x, y);
        } else {
            need(2, "press PATH | press X Y");
            d.press(w[1]);
        }
    } else if (c == "move") {
        need(3, "move X Y");
        point(x, y);
        d.moveTo(x, y);
    } else if (c == "release") {
        need(1, "release");
        d.release();
    } else if (c == "drag") {
        need(3, "drag PATH DY");
        double dy = 0;
        if (!number(w[2], dy)) throw DriverError("DY must be a number from -1000000 to 1000000");
        d.drag(w[1], static_cast<float>(dy));
    } else if (c == "wait") {
        need(2, "wait N");
        d.advance(integer(w[1], "N", 0));
    } else if (c == "focus") {
        need(2, "focus lost | focus regained");
        if (w[1] == "lost") d.focusLost();
        else if (w[1] == "regained") d.focusRegained();
        else throw DriverError("usage: focus lost | focus regained");
    } else if (c == "back") {
        need(1, "back");
        if (d.backKey()) {
            out << json{{"event", "left the game"}}.dump() << std::endl;
            return false;
        }
    } else if (c == "dump") {
        if (w.size() == 1) out << d.state().dump() << std::endl;
        else {
            need(2, "dump [PATH]");
            out << d.pieceState(w[1]).dump() << std::endl;
        }
    } else if (c == "set") {
        if (w.size() < 3) throw DriverError("usage: set NAME VALUE | set STEM INDEX VALUE");
        std::string text = rest(line, 2);
        json v = value(text);
        if (!v.is_discarded()) {
            d.set(w[1], v);
        } else if (w.size() == 4) {
            json member = value(w[3]);
            if (member.is_discarded()) throw DriverError("VALUE must be JSON, not \"" + shortened(w[3]) + "\"");
            d.set(w[1], integer(w[2], "INDEX"), member);
        } else {
            throw DriverError("VALUE must be JSON, not \"" + shortened(text) + "\"");
        }
    } else if (c == "goto") {
        need(4, "goto SECTION FRAME play|stop");
        if (w[3] != "play" && w[3] != "stop") throw DriverError("usage: goto SECTION FRAME play|stop");
        d.jump(w[1], integer(w[2], "FRAME"), w[3] == "play");
    } else if (c == "screenshot") {
        need(2, "screenshot FILE.png");
        d.screenshot(w[1]);
    } else {
        throw DriverError("unknown command \"" + shortened(c) + "\"");
    }
    return true;
}

}  // namespace

int runScript(Driver& d, std::istream& in, std::ostream& out, std::ostream& err, bool& leftGame) {
    std::string line;
    int n = 0;
    leftGame = false;
    // The dumps show the sound calls: keep them while the script runs, and
    // let a game played on in the window afterwards keep none.
    struct KeepLog {
        eng::Audio& a;
        bool was;
        ~KeepLog() { a.keepLog = was; }
    } keep{*d.platform().audio, d.platform().audio->keepLog};
    keep.a.keepLog = true;
    while (std::getline(in, line)) {
        ++n;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (words(line).empty()) continue;
        try {
            leftGame = !command(d, line, out);
        } catch (const eng::ContentError&) {
            throw;  // broken content ends the game, whatever line showed it
        } catch (const std::exception& e) {
            err << "script line " << n << ": " << e.what() << std::endl;
            return 2;
        }
        // What the script asked to see must arrive; a full disk is no success.
        if (!out.flush()) {
            err << "script line " << n << ": the output cannot be written" << std::endl;
            return 1;
        }
        if (leftGame || d.platform().shouldEnd()) return 0;
    }
    if (in.bad()) {
        err << "script line " << n + 1 << ": the script cannot be read" << std::endl;
        return 2;
    }
    return 0;
}
