/*
 * Builds a window or headless platform, puts a GameRoot on it, and turns calls into pointer
 * events, frames and JSON reports. A path is looked up on the root at each call, the piece's
 * centre is converted to a stage point, and the events go to the stage at that point. The press,
 * move, release and drag calls share one remembered finger, so a move or release counts only after
 * a press. Failed lookups, jumps and screenshots end in a DriverError.
 */
#include "app/driver.h"

#include <filesystem>
#include <thread>

#ifndef MONSTER_ARENA_CONTENT_DIR
#define MONSTER_ARENA_CONTENT_DIR "content"
#endif

using nlohmann::json;

std::string Driver::defaultContentDir() { return MONSTER_ARENA_CONTENT_DIR; }

Driver::Driver(const Options& o) {
    eng::PlatformOptions po;
    po.contentDir = o.contentDir.empty() ? defaultContentDir() : o.contentDir;
    po.seed = o.seed;
    po.title = "Monster Arena";
    po.programName = "monster-arena";
    po.rasteriseAheadFor = "GameRoot";
    po.shownByCode = GameRoot::shownByCode();
    po.leadsTo = GameRoot::leadsTo();
    po.firstFrameShown = o.firstFrameShown;
    // The platform must exist before the root, which is built on a reference to it.
    platform_ = o.headless ? eng::makeHeadlessPlatform(po) : eng::makeWindowPlatform(po);
    root_ = std::make_shared<GameRoot>(*platform_);
    root_->begin();
    if (!o.headless) {
        // What the opening's first frame shows is made before it is shown;
        // the rest of the stage is asked for right after.
        platform_->renderer()->prepare(platform_->stage);
        platform_->present();
    }
}

Driver::~Driver() {
    // The root leaves the stage before the platform goes.
    if (root_) root_->removeFromParent();
    // When the constructor throws, this destructor does not run and member order alone decides:
    // root_ is declared after platform_, so it still goes first.
    root_.reset();
}

eng::PiecePtr Driver::piece(const std::string& path) const {
    auto p = root_->find(path);
    if (!p) throw DriverError("no piece named \"" + path + "\" is on the game root now");
    return p;
}

void Driver::centreOf(const std::string& path, float& x, float& y) const {
    auto p = piece(path);
    eng::Rect b = p->localBounds();
    // Bounds are in the piece's own coordinates: x = -10 with w = 40 gives 10, which localToStage
    // then converts in place.
    x = b.x + b.w / 2;
    y = b.y + b.h / 2;
    p->localToStage(x, y);
}

// The remembered finger is left as it was, so a finger held by press stays down through a tap.
void Driver::tapAt(float x, float y) {
    platform_->stage.pointerDown(x, y);
    platform_->stage.pointerUp(x, y);
}

void Driver::tap(const std::string& path) {
    float x = 0, y = 0;
    centreOf(path, x, y);
    tapAt(x, y);
}

void Driver::press(const std::string& path) {
    float x = 0, y = 0;
    centreOf(path, x, y);
    pressAt(x, y);
}

void Driver::pressAt(float x, float y) {
    fingerX_ = x;
    fingerY_ = y;
    fingerDown_ = true;
    platform_->stage.pointerDown(x, y);
}

void Driver::moveTo(float x, float y) {
    if (!fingerDown_) return;
    fingerX_ = x;
    fingerY_ = y;
    platform_->stage.pointerMove(x, y);
}

// Lifts at the last recorded point; a second release does nothing.
void Driver::release() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    platform_->stage.pointerUp(fingerX_, fingerY_);
}

void Driver::drag(const std::string& path, float dy) {
    press(path);
    const int steps = 10;
    float y0 = fingerY_;
    for (int i = 1; i <= steps; ++i) {
        // Each step is measured from y0, so rounding does not add up: dy = 50 moves to y0 + 5, y0
        // + 10 and so on to y0 + 50. Storing it in fingerY_ makes release lift at the end point.
        // No frame runs between the moves.
        fingerY_ = y0 + dy * static_cast<float>(i) / steps;
        platform_->stage.pointerMove(fingerX_, fingerY_);
    }
    release();
}

void Driver::advance(int frames) { platform_->run(frames); }

json Driver::audioLog() const {
    json a = json::array();
    for (auto& c : platform_->audio->log) {
        // Sounds go by the root's field that holds them (sound_1 .. sound_7).
        std::string field = c.sound;
        // Slot 0 is skipped, and a sound that matches no slot keeps its own name.
        for (size_t n = 1; n < root_->sound.size(); ++n)
            if (root_->sound[n].name == c.sound) field = "sound_" + std::to_string(n);
        json e = {{"frame", c.frame}, {"op", c.op}, {"sound", field}, {"id", c.id}};
        if (c.op == "play") e["loops"] = c.loops;
        else e["was_playing"] = c.wasPlaying;
        a.push_back(e);
    }
    return a;
}

json Driver::fields() const { return gameFields(*root_); }

json Driver::state() const {
    json pieces = json::array();
    for (auto& c : root_->children()) pieces.push_back(describePiece(*c, false));
    return {{"section", root_->currentSection()},
            {"frame", root_->sectionFrame()},
            {"fields", fields()},
            {"pieces", pieces},
            {"audio", audioLog()}};
}

json Driver::pieceState(const std::string& path) const { return describePiece(*piece(path), true); }

void Driver::set(const std::string& name, const json& value) { setGameField(*root_, name, value); }

void Driver::set(const std::string& stem, int index, const json& value) { setGameFamilyMember(*root_, stem, index, value); }

void Driver::jump(const std::string& section, int frame, bool play) {
    const eng::Section* s = root_->timeline().section(section);
    if (!s) throw DriverError("the game root has no section \"" + section + "\"");
    // Frames count from 1. Both checks come before the jump, so a refused one leaves the game
    // where it was.
    if (frame < 1 || frame > s->frames) throw DriverError("section \"" + section + "\" has no frame " + std::to_string(frame));
    if (play)
        root_->gotoAndPlay(section, frame);
    else
        root_->gotoAndStop(section, frame);
}

void Driver::screenshot(const std::string& file) {
    std::string err;
    if (!platform_->screenshot(file, err)) throw DriverError("screenshot failed: " + err);
}
