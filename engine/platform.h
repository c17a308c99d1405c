// The platform under the game: stage, content, audio, random numbers and a
// backend that shows it (a real window) or keeps it off screen (headless).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/content.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/stage.h"

namespace eng {

struct PlatformOptions {
    std::string title;        // the window's title: the game's name
    std::string programName;  // how messages on standard error begin
    std::string contentDir = "content";
    uint64_t seed = 1;
    int framesPerSecond = 30;
    int headlessWidth = 540;   // pixels of the off-screen picture
    int headlessHeight = 960;
    bool quietAudioWarning = false;
    // In a window, the class whose pictures are rasterised ahead of need, on
    // a thread of their own, from start-up on.
    std::string rasteriseAheadFor;
    // What the game's code puts on the screen in each section of that class
    // (by section name: classes or pictures), made ahead with the section's
    // own pictures.
    std::map<std::string, std::vector<std::string>> shownByCode;
    // Sections the code jumps to from a section (by name), made ahead right
    // after it.
    std::map<std::string, std::vector<std::string>> leadsTo;
    // In a window, called once, the moment the first frame is on the screen
    // (a benchmark ends its count of start-up there).
    std::function<void()> firstFrameShown;
};

class Platform {
public:
    virtual ~Platform();
    Stage stage;
    Random random;
    std::unique_ptr<Content> content;
    std::unique_ptr<Audio> audio;
    int framesPerSecond = 30;

    // One frame: queued input first, then the tick.
    void step();
    // Runs `frames` frames (until the run should end, when negative). Headless
    // steps at once. A window keeps real time, the frame rate's ticks a second
    // whatever the drawing costs: between ticks it sleeps until input arrives
    // or the next tick is due, draws after a tick only when the picture has
    // changed (or showed a stand-in for a raster still being made) and it is
    // not behind, and presents with vsync where offered.
    void run(long frames);
    // Draws the current state (and shows it, in a window).
    virtual void present() = 0;
    // One number for the picture that present() would draw now: equal numbers,
    // equal pictures. A window draws again only when it changes.
    uint64_t pictureFingerprint();
    bool screenshot(const std::string& path, std::string& error);
    // Window events: pointer, focus, back key, quit. Headless has none.
    virtual void pumpEvents() {}
    // Sleeps until an event arrives or `ms` have passed, then handles the
    // events as pumpEvents does.
    virtual void waitEvents(double ms) { (void)ms; }
    virtual bool headless() const = 0;
    // Says that what a class (or picture) shows may well be shown soon: a
    // window has its pictures made next, at the size they have on the stage.
    virtual void foresee(const std::string& cls) { (void)cls; }
    // Gives the memory freed so far back to the system, where the allocator
    // still holds it: called where much has just been let go, so that the
    // free gaps between blocks in use do not add up over a long session.
    void giveBackFreedMemory();
    // Milliseconds of a monotonic clock.
    static double nowMs();
    // A seed that differs from run to run, for play.
    static uint64_t clockSeed();
    // The window's close button or the back key asked to leave.
    bool quitRequested = false;
    // True once the player or the system asked to end: a quit, or a stop signal.
    bool shouldEnd() const { return quitRequested || stopSignal() != 0; }

    // SIGINT and SIGTERM end the run cleanly, in a window and headless: the
    // loops stop at the next frame and the program leaves through main. Call
    // once, first thing in main (it also keeps SDL from taking the signals).
    static void stopOnSignals();
    // The stop signal that arrived, or 0.
    static int stopSignal();
    Renderer* renderer() { return renderer_.get(); }

protected:
    void init(const PlatformOptions& o);
    std::unique_ptr<Renderer> renderer_;
    long frameClock_ = 0;
    double nextTickMs_ = 0;         // when the window's next tick is due
    bool exposed_ = false;          // the window shows an old picture: draw again
    double minPresentMs_ = 0;       // the display's refresh interval, when it tells
    double lastPresentMs_ = -1e9;
    uint64_t shownFingerprint_ = 0;  // of the picture the window shows
};

// Throws ContentError for broken content and std::runtime_error for the rest.
std::unique_ptr<Platform> makeHeadlessPlatform(const PlatformOptions& o);
std::unique_ptr<Platform> makeWindowPlatform(const PlatformOptions& o);

}  // namespace eng
