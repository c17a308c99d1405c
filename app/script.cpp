#include "app/script.h"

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

bool number(const std::string& s, double& v) {
    try {
        size_t used = 0;
        v = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

int integer(const std::string& s, const char* what) {
    double v = 0;
    if (!number(s, v) || v != static_cast<int>(v)) throw DriverError(std::string(what) + " must be a whole number, not \"" + s + "\"");
    return static_cast<int>(v);
}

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
    if (c == "tap") {
        double x = 0, y = 0;
        if (w.size() == 3 && number(w[1], x) && number(w[2], y)) {
            d.tapAt(static_cast<float>(x), static_cast<float>(y));
        } else {
            need(2, "tap PATH | tap X Y");
            d.tap(w[1]);
        }
    } else if (c == "press") {
        need(2, "press PATH");
        d.press(w[1]);
    } else if (c == "release") {
        need(1, "release");
        d.release();
    } else if (c == "drag") {
        need(3, "drag PATH DY");
        double dy = 0;
        if (!number(w[2], dy)) throw DriverError("DY must be a number");
        d.drag(w[1], static_cast<float>(dy));
    } else if (c == "wait") {
        need(2, "wait N");
        int n = integer(w[1], "N");
        if (n < 0) throw DriverError("N must not be negative");
        d.advance(n);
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
        std::string value = rest(line, 2);
        json v = json::parse(value, nullptr, false);
        if (!v.is_discarded()) {
            d.set(w[1], v);
        } else if (w.size() == 4) {
            json member = json::parse(w[3], nullptr, false);
            if (member.is_discarded()) throw DriverError("VALUE must be JSON, not \"" + w[3] + "\"");
            d.set(w[1], integer(w[2], "INDEX"), member);
        } else {
            throw DriverError("VALUE must be JSON, not \"" + value + "\"");
        }
    } else if (c == "goto") {
        need(4, "goto SECTION FRAME play|stop");
        if (w[3] != "play" && w[3] != "stop") throw DriverError("usage: goto SECTION FRAME play|stop");
        d.jump(w[1], integer(w[2], "FRAME"), w[3] == "play");
    } else if (c == "screenshot") {
        need(2, "screenshot FILE.png");
        d.screenshot(w[1]);
    } else {
        throw DriverError("unknown command \"" + c + "\"");
    }
    return true;
}

}  // namespace

int runScript(Driver& d, std::istream& in, std::ostream& out, std::ostream& err, bool& leftGame) {
    std::string line;
    int n = 0;
    leftGame = false;
    while (std::getline(in, line)) {
        ++n;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        if (words(line).empty()) continue;
        try {
            if (!command(d, line, out)) {
                leftGame = true;
                return 0;
            }
        } catch (const std::exception& e) {
            err << "script line " << n << ": " << e.what() << std::endl;
            return 2;
        }
        out.flush();
    }
    return 0;
}
