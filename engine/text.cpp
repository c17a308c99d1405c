/*
 * Finds the game's font, measures text with it and breaks text into lines. layoutText rounds the
 * style's size to whole pixels, takes the font from fontAt, hands each paragraph of a wrapped text
 * to breakParagraph and turns the measured pixels back into stage units. fontAt keeps the font
 * files it has found and the fonts it has opened in one shared store, so later calls for the same
 * size and weight only look them up.
 */
#include "engine/text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/piece.h"

namespace eng {

namespace {

std::string findFont(bool bold) {
    FcInit();
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    std::string file;
    FcChar8* f = nullptr;
    // The string belongs to the matched pattern, so it is copied before that pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) file = reinterpret_cast<const char*>(f);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    if (file.empty()) throw std::runtime_error("no font found: install fonts-dejavu-core");
    return file;
}

// Every font opened in the run, by pixel size and weight; closed at exit.
struct Fonts {
    std::map<std::pair<int, bool>, TTF_Font*> open;
    std::map<bool, std::string> files;
    ~Fonts() {
        for (auto& [k, f] : open) TTF_CloseFont(f);
    }
};

Fonts& fonts() {
    static Fonts all;
    return all;
}

// Stage units are measured at the style's size rounded to whole pixels.
int layoutPixels(const TextStyle& st) { return std::max(1, static_cast<int>(std::lround(st.size))); }

int widthOf(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    // A text that cannot be measured counts as 0 wide, so the breaking loops take it as fitting
    // and come to an end.
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Bytes of the UTF-8 character that starts at i (a broken byte counts as one).
size_t charLength(const std::string& s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte tell the length: 0xe2 shifted right by 4 is 0xe, so 3 bytes.
    // The cap below keeps a character cut off at the end of the text from reaching past it.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    return std::min(n, s.size() - i);
}

// Greedy breaking of one paragraph: as many words on a line as fit.
void breakParagraph(TTF_Font* f, const std::string& para, int maxW, std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
        size_t end = para.find(' ', i);
        if (end == std::string::npos) end = para.size();
        std::string word = para.substr(i, end - i);
        std::string tryLine = line.empty() ? word : line + " " + word;
        if (line.empty() || widthOf(f, tryLine) <= maxW) {
            line = std::move(tryLine);
        } else {
            out.push_back(line);
            line = word;
        }
        // A word that alone is wider than the box goes on in pieces.
        while (widthOf(f, line) > maxW) {
            size_t cut = 0;
            while (cut < line.size()) {
                size_t next = cut + charLength(line, cut);
                // The first character is taken even when it alone is too wide, otherwise nothing
                // would be cut and the outer loop would never end. With letters 10 wide and a box
                // of 35, "abcdefgh" gives "abc" and "def", and "gh" stays in line for the next
                // word to join.
                if (cut > 0 && widthOf(f, line.substr(0, next)) > maxW) break;
                cut = next;
            }
            if (cut >= line.size()) break;
            out.push_back(line.substr(0, cut));
            line.erase(0, cut);
        }
        i = end + 1;
    }
    // This also runs for an empty paragraph, so a blank line in the text keeps its place and
    // height.
    out.push_back(line);
}

}  // namespace

// The store keeps ownership of the font: callers must not close it.
void* fontAt(int px, bool bold) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("text rendering cannot start: ") + TTF_GetError());
    Fonts& all = fonts();
    auto key = std::make_pair(px, bold);
    auto it = all.open.find(key);
    if (it != all.open.end()) return it->second;
    if (!all.files.count(bold)) all.files[bold] = findFont(bold);
    TTF_Font* f = TTF_OpenFont(all.files[bold].c_str(), px);
    if (!f) throw std::runtime_error("font " + all.files[bold] + " cannot be opened at " + std::to_string(px) + " pixels: " + TTF_GetError());
    all.open[key] = f;
    return f;
}

TextLayout layoutText(const TextStyle& st, const std::string& text) {
    TextLayout out;
    auto* f = static_cast<TTF_Font*>(fontAt(layoutPixels(st), st.bold));
    if (!st.wrap) {
        out.lines.push_back(text);
    } else {
        int maxW = std::max(1, static_cast<int>(std::floor(st.boxW)));
        size_t start = 0;
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            if (nl == std::string::npos) nl = text.size();
            breakParagraph(f, text.substr(start, nl - start), maxW, out.lines);
            start = nl + 1;
        }
    }
    float scale = st.size / static_cast<float>(layoutPixels(st));
    out.lineHeight = st.lineHeight > 0 ? st.lineHeight : static_cast<float>(TTF_FontLineSkip(f)) * scale;
    for (auto& l : out.lines) out.width = std::max(out.width, static_cast<float>(widthOf(f, l)) * scale);
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

}  // namespace eng
