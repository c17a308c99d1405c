#include "engine/platform.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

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

void Platform::init(const PlatformOptions& o) {
    framesPerSecond = o.framesPerSecond;
    random.reseed(o.seed);
    content = std::make_unique<Content>(o.contentDir);
}

void Platform::step() {
    // Everything that happens in this step is logged as the frame it leads to.
    frameClock_ = stage.frames() + 1;
    stage.handleQueuedInput();
    stage.tick();
}

bool Platform::screenshot(const std::string& path, std::string& error) {
    present();
    return renderer_->savePNG(path, error);
}

namespace {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const PlatformOptions& o) {
        init(o);
        audio = makeRecordingAudio(o.framesPerSecond);
        audio->frameClock = &frameClock_;
        audio->load(content->soundFiles());
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, o.headlessWidth, o.headlessHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) throw std::runtime_error(std::string("no off-screen surface: ") + SDL_GetError());
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdlRenderer_) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
        renderer_ = std::make_unique<Renderer>(sdlRenderer_, *content);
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
        window_ = SDL_CreateWindow("Monster Arena", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) throw std::runtime_error(std::string("the window cannot be opened: ") + SDL_GetError());
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer_) throw std::runtime_error(std::string("no renderer for the window: ") + SDL_GetError());
        renderer_ = std::make_unique<Renderer>(sdlRenderer_, *content);
        // Any device that cannot open (an unknown SDL_AUDIODRIVER, no sound
        // card, no sound server) is the same to the game: it runs silent.
        std::string why;
        audio = makeMixerAudio(&why);
        if (!audio) {
            std::fprintf(stderr, "monster-arena: no sound device (%s), the game runs silent\n", why.c_str());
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
    void present() override {
        renderer_->draw(stage);
        SDL_RenderPresent(sdlRenderer_);
    }

    void pumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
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
                    break;
                case SDL_APP_WILLENTERBACKGROUND: stage.focusLost(); break;
                case SDL_APP_DIDENTERFOREGROUND: stage.focusGained(); break;
                default: break;
            }
        }
    }

private:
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
};

}  // namespace

std::unique_ptr<Platform> makeHeadlessPlatform(const PlatformOptions& o) { return std::make_unique<HeadlessPlatform>(o); }
std::unique_ptr<Platform> makeWindowPlatform(const PlatformOptions& o) { return std::make_unique<WindowPlatform>(o); }

}  // namespace eng
