#include "engine/platform.h"

#include "engine/fingerprint.h"
#include "engine/pixel_memory.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>

namespace eng {

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int sig) { g_stopSignal = sig; }
}  // namespace

void Platform::stopOnSignals() {
    // SDL would turn the signals into a quit event, which only a window reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a read of the script on standard input returns
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int Platform::stopSignal() { return g_stopSignal; }

Platform::~Platform() = default;

double Platform::nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

uint64_t Platform::clockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void Platform::init(const PlatformOptions& o) {
#ifdef __GLIBC__
    // Rasters and textures come and go at hundreds of kilobytes to megabytes
    // each. glibc would raise its threshold for mapping a block of its own
    // after the first such block is freed, and serve the next ones from the
    // heap, which they leave fragmented and which is seldom given back: a
    // fixed threshold maps each one and returns it whole when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    framesPerSecond = o.framesPerSecond;
    random.reseed(o.seed);
    content = std::make_unique<Content>(o.contentDir);
}

void Platform::giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void Platform::step() {
    // Everything that happens in this step is logged as the frame it leads to.
    frameClock_ = stage.frames() + 1;
    stage.handleQueuedInput();
    stage.tick();
    // The timelines not needed yet, one a frame: a fraction of a millisecond each.
    content->readNextTimeline();
}

namespace {

// What the picture on the screen is made of, boiled down to one number: the
// same number means the same picture, so a window need not draw it again.
// It reads what the renderer reads of each piece that it draws.
void addPiece(Fingerprint& f, const Piece& p) {
    f.add(&p);
    if (!p.visible() || p.alpha() <= 0.001f || p.scaleX() == 0 || p.scaleY() == 0) return;  // drawn as nothing
    f.add(p.x()), f.add(p.y()), f.add(p.scaleX()), f.add(p.scaleY()), f.add(p.alpha());
    if (const Rect* m = p.mask()) f.add(*m);
    f.addOwnLook(p);
    f.add(p.children().size());
    for (const auto& c : p.children()) addPiece(f, *c);
}

}  // namespace

uint64_t Platform::pictureFingerprint() {
    Fingerprint f;
    for (const auto& c : stage.root().children()) addPiece(f, *c);
    return f.h;
}

void Platform::run(long frames) {
    if (headless()) {
        for (long i = 0; (frames < 0 || i < frames) && !shouldEnd(); ++i) step();
        return;
    }
    const double frameMs = 1000.0 / framesPerSecond;
    long done = 0;
    while ((frames < 0 || done < frames) && !shouldEnd()) {
        double now = nowMs();
        // After a stall (or between two script lines) there is no race to catch up.
        if (nextTickMs_ < now - 4 * frameMs) nextTickMs_ = now;
        if (now < nextTickMs_) {
            waitEvents(nextTickMs_ - now);
            if (exposed_ && nowMs() - lastPresentMs_ >= minPresentMs_) {
                present();
                shownFingerprint_ = pictureFingerprint();
            }
            continue;
        }
        pumpEvents();
        step();
        ++done;
        nextTickMs_ += frameMs;
        // Only a changed picture is drawn, and a late frame is not: the next
        // one is, on time. Never more often than the display refreshes.
        now = nowMs();
        if (now < nextTickMs_ && now - lastPresentMs_ >= minPresentMs_) {
            uint64_t shown = pictureFingerprint();
            if (shown != shownFingerprint_ || exposed_ || renderer_->provisional()) {
                present();
                shownFingerprint_ = shown;
            }
        }
    }
}

bool Platform::screenshot(const std::string& path, std::string& error) {
    present();
    return renderer_->savePNG(path, error);
}

namespace {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const PlatformOptions& o) {
        mapLargePixelBlocksInHugePages();
        init(o);
        audio = makeRecordingAudio(o.framesPerSecond);
        audio->frameClock = &frameClock_;
        audio->load(content->soundFiles());
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, o.headlessWidth, o.headlessHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) throw std::runtime_error(std::string("no off-screen surface: ") + SDL_GetError());
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdlRenderer_) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
        renderer_ = std::make_unique<Renderer>(sdlRenderer_, *content);
        renderer_->drawsOnto(surface_);
    }
    ~HeadlessPlatform() override {
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    void present() override { renderer_->draw(stage); }
    bool headless() const override { return true; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
};

class WindowPlatform : public Platform {
public:
    explicit WindowPlatform(const PlatformOptions& o) {
        mapLargePixelBlocksInHugePages();
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("no display to open a window on (") + SDL_GetError() +
                                     "); set DISPLAY, or run with --headless");
        // Without a display SDL falls back to drivers that show nothing; a
        // window nobody can see is no window, unless asked for by name.
        const char* drv = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (drv && (!std::strcmp(drv, "offscreen") || !std::strcmp(drv, "dummy")) && !(asked && !std::strcmp(asked, drv))) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set or not reachable); "
                                     "run it on a desktop, or with --headless");
        }
        init(o);
        SDL_Rect usable{0, 0, 1080, 1920};
        SDL_GetDisplayUsableBounds(0, &usable);
        int h = std::max(480, usable.h * 9 / 10);
        int w = h * 9 / 16;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) throw std::runtime_error(std::string("the window cannot be opened: ") + SDL_GetError());
        // SDL's software renderer draws into the window's own surface. Put on
        // the screen through a GL texture, each frame would cost an upload
        // and a second renderer's present as well; the window's own buffer
        // takes a plain copy.
        const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (driver && !SDL_strcasecmp(driver, "software")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdlRenderer_) throw std::runtime_error(std::string("no renderer for the window: ") + SDL_GetError());
        renderer_ = std::make_unique<Renderer>(sdlRenderer_, *content);
        renderer_->rasteriseOnThread();
        aheadFor_ = o.rasteriseAheadFor;
        shownByCode_ = o.shownByCode;
        leadsTo_ = o.leadsTo;
        firstFrameShown_ = o.firstFrameShown;
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) minPresentMs_ = 1000.0 / mode.refresh_rate - 2;  // a little early is still the next refresh
        // Any device that cannot open (an unknown SDL_AUDIODRIVER, no sound
        // card, no sound server) is the same to the game: it runs silent.
        std::string why;
        audio = makeMixerAudio(&why);
        if (!audio) {
            std::fprintf(stderr, "%s: no sound device (%s), the game runs silent\n", o.programName.c_str(), why.c_str());
            audio = makeRecordingAudio(o.framesPerSecond);
        }
        // Only scripts read the calls; a played game keeps none.
        audio->keepLog = false;
        audio->frameClock = &frameClock_;
        audio->load(content->soundFiles());
        stage.urlOpener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    }
    ~WindowPlatform() override {
        renderer_.reset();
        audio.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    bool headless() const override { return false; }
    void foresee(const std::string& cls) override { renderer_->foresee(content->picturesShownBy(cls)); }

    // A window never waits for artwork it can foresee: pictures are made on
    // a thread of their own, from the first frame on. First come those of
    // the section of cls the playhead is in, from where it stands, and what
    // the game's code shows there; then the same for each section after it;
    // then the small ones that code shows anywhere (cards, slots, panels);
    // last the sections behind the playhead (the title, once a match is on).
    // The large ones only code shows (an enlarged card) are made when first
    // needed or foreseen: making them all would hold far more memory than a
    // game uses.
    //
    // The list is made anew whenever the clip of cls on the stage enters
    // another section, so that what the raster budget has room for is what
    // comes next.
    void rasteriseAhead(const std::string& cls) {
        if (cls.empty() || !content->hasTimeline(cls)) return;
        const Clip* clip = nullptr;
        for (const auto& c : stage.root().children())
            if (c->asClip() && c->asClip()->timeline().cls == cls) clip = c->asClip();
        int frame = clip ? clip->currentFrame() : 0;
        const Section* section = clip ? clip->timeline().sectionAt(frame) : nullptr;
        if (aheadAsked_ && section == aheadSection_) return;
        aheadAsked_ = true;
        aheadSection_ = section;
        Content::PictureList list;
        auto sectionFrom = [&](const Section& s, int from) {
            content->addPicturesShownBy(list, cls, from, s.start + s.frames - 1);
            auto code = shownByCode_.find(s.name);
            if (code != shownByCode_.end())
                for (const std::string& shown : code->second) content->addPicturesShownBy(list, shown);
        };
        const std::vector<Section> none;
        const std::vector<Section>& sections = clip ? clip->timeline().sections : none;
        if (section) {
            sectionFrom(*section, frame);
            auto to = leadsTo_.find(section->name);
            if (to != leadsTo_.end())
                for (const std::string& name : to->second)
                    for (const Section& s : sections)
                        if (s.name == name) sectionFrom(s, s.start);
        }
        for (const Section& s : sections)
            if (s.start > frame) sectionFrom(s, s.start);
        if (!section) content->addPicturesShownBy(list, cls);
        for (const std::string& pic : content->pictureNames())
            if (content->picture(pic).width() * content->picture(pic).height() <= Stage::Width * Stage::Height / 8) list.add(pic);
        for (const Section& s : sections)
            if (s.start + s.frames - 1 < frame) sectionFrom(s, s.start);
        renderer_->rasteriseAhead(list.names);
    }

    void present() override {
        renderer_->draw(stage);
        SDL_RenderPresent(sdlRenderer_);
        if (firstFrameShown_) std::exchange(firstFrameShown_, nullptr)();
        lastPresentMs_ = nowMs();
        exposed_ = false;
        // Once the first frame is on the screen: start-up keeps the machine
        // to itself until then. What stands on the stage still transparent
        // (the opening fades in) goes first, then what the screens ahead show.
        if (!aheadAsked_ && !aheadFor_.empty()) {
            renderer_->askForStage(stage);
            renderer_->prepareOutputTextures();
        }
        rasteriseAhead(aheadFor_);
    }

    void pumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }

    void waitEvents(double ms) override {
        SDL_Event e;
        // Whole milliseconds, at least one: the tick loop wakes in time and never spins.
        if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(ms)))) {
            handle(e);
            pumpEvents();
        }
    }

private:
    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: quitRequested = true; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; their mouse echoes are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                pointer(e.type == SDL_MOUSEBUTTONDOWN ? Stage::PointerOp::Down : Stage::PointerOp::Up,
                        static_cast<float>(e.button.x), static_cast<float>(e.button.y), false);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer(Stage::PointerOp::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // One finger is the finger: the first one down, until it lifts.
                if (e.type == SDL_FINGERDOWN) {
                    if (finger_ >= 0) break;
                    finger_ = e.tfinger.fingerId;
                } else if (e.tfinger.fingerId != finger_) {
                    break;
                }
                auto op = e.type == SDL_FINGERDOWN ? Stage::PointerOp::Down
                          : e.type == SDL_FINGERUP ? Stage::PointerOp::Up : Stage::PointerOp::Move;
                if (e.type == SDL_FINGERUP) finger_ = -1;
                pointer(op, e.tfinger.x, e.tfinger.y, true);
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    if (stage.backKey()) quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) stage.focusLost();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) stage.focusGained();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) exposed_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND: stage.focusLost(); break;
            case SDL_APP_DIDENTERFOREGROUND: stage.focusGained(); break;
            default: break;
        }
    }

    void pointer(Stage::PointerOp op, float x, float y, bool normalised) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        float px = normalised ? x * ow : x * (ww ? float(ow) / ww : 1.f);
        float py = normalised ? y * oh : y * (wh ? float(oh) / wh : 1.f);
        float sx = 0, sy = 0;
        letterboxFor(ow, oh).toStage(px, py, sx, sy);
        stage.queuePointer(op, sx, sy);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_FingerID finger_ = -1;
    std::string aheadFor_;  // the class whose pictures are asked for ahead
    std::map<std::string, std::vector<std::string>> shownByCode_, leadsTo_;
    bool aheadAsked_ = false;
    std::function<void()> firstFrameShown_;
    const Section* aheadSection_ = nullptr;  // where its clip stood then
};

}  // namespace

std::unique_ptr<Platform> makeHeadlessPlatform(const PlatformOptions& o) { return std::make_unique<HeadlessPlatform>(o); }
std::unique_ptr<Platform> makeWindowPlatform(const PlatformOptions& o) { return std::make_unique<WindowPlatform>(o); }

}  // namespace eng
