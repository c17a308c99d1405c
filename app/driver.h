// Drives the game as a player would: fingers on named pieces through the real
// hit-testing, frames through the real ticker, and the application's events.
// Used by the tests, the benchmarks and the --script runner.
#pragma once

#include <memory>
#include <stdexcept>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform.h"
#include "shell/game_root.h"

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    struct Options {
        uint64_t seed = 1;
        bool headless = true;
        std::string contentDir;  // empty: the content folder of this build
        std::function<void()> firstFrameShown;  // in a window: see PlatformOptions
    };
    explicit Driver(const Options& o);
    Driver() : Driver(Options{}) {}
    ~Driver();

    GameRoot& root() { return *root_; }
    eng::Platform& platform() { return *platform_; }
    eng::Stage& stage() { return platform_->stage; }

    // A piece by its path from the game root down ("deck_window/bibliothek/monster_5").
    eng::PiecePtr piece(const std::string& path) const;  // throws DriverError
    // The stage point at the centre of a piece as it is shown.
    void centreOf(const std::string& path, float& x, float& y) const;
    void tap(const std::string& path);
    void tapAt(float x, float y);
    void press(const std::string& path);
    // A finger put down at a stage point, moved while it stays down, and lifted.
    void pressAt(float x, float y);
    void moveTo(float x, float y);
    void release();
    void drag(const std::string& path, float dy);

    // Runs frames of the game (in a window, at the game's pace); fewer when
    // the run is asked to end (a stop signal, the window closed).
    void advance(int frames);
    void focusLost() { platform_->stage.focusLost(); }
    void focusRegained() { platform_->stage.focusGained(); }
    // The back key; true when the game let it leave the application.
    bool backKey() { return platform_->stage.backKey(); }

    nlohmann::json state() const;
    nlohmann::json pieceState(const std::string& path) const;
    nlohmann::json fields() const;
    nlohmann::json audioLog() const;
    // Sets a field (VALUE in JSON), or one member of a numbered family; a value
    // outside what the field can hold is refused with a DriverError.
    void set(const std::string& name, const nlohmann::json& value);
    void set(const std::string& stem, int index, const nlohmann::json& value);
    // Sends the game root to a section frame, as a jump does.
    void jump(const std::string& section, int frame, bool play);
    void screenshot(const std::string& file);

    static std::string defaultContentDir();

private:
    std::unique_ptr<eng::Platform> platform_;
    std::shared_ptr<GameRoot> root_;
    float fingerX_ = 0, fingerY_ = 0;
    bool fingerDown_ = false;
};

// The field table behind dump and set (app/fields.cpp).
nlohmann::json gameFields(const GameRoot& g);
// Setting throws DriverError naming the values the field can hold.
void setGameField(GameRoot& g, const std::string& name, const nlohmann::json& v);
void setGameFamilyMember(GameRoot& g, const std::string& stem, int index, const nlohmann::json& v);
nlohmann::json describePiece(const eng::Piece& p, bool withChildren);
