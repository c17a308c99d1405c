// The stage: the top of the display tree, pointer input and its dispatch, the
// frame tick, and the application's events (focus, back key, web addresses).
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/piece.h"

namespace eng {

struct BackKeyEvent {
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
};

// Handlers of one application event, keyed by name: subscribing a name again
// changes nothing, and ending a name's subscription stops its handler at once,
// also within a dispatch already under way.
template <class... Args>
class Subscriptions {
public:
    void add(const std::string& n, std::function<void(Args...)> fn) {
        if (!has(n)) list_.push_back({n, std::move(fn)});
    }
    void remove(const std::string& n) {
        list_.erase(std::remove_if(list_.begin(), list_.end(), [&](const Entry& e) { return e.name == n; }), list_.end());
    }
    bool has(const std::string& n) const {
        return std::any_of(list_.begin(), list_.end(), [&](const Entry& e) { return e.name == n; });
    }
    // In subscription order, over a copy: handlers may subscribe and end freely.
    void run(Args... args) {
        auto copy = list_;
        for (auto& e : copy)
            if (has(e.name)) e.fn(args...);
    }

private:
    struct Entry { std::string name; std::function<void(Args...)> fn; };
    std::vector<Entry> list_;
};

class Stage {
public:
    static constexpr float Width = 1080.f;
    static constexpr float Height = 1920.f;

    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Piece& root() { return *root_; }
    static Stage* ofRoot(const Piece* topmost);

    // Pointer input in stage units, handled at once. A point outside the stage
    // (the letterbox bars) reaches nothing.
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y);
    // Raw input queued by a backend, handled whole before the next tick.
    enum class PointerOp { Down, Move, Up };
    void queuePointer(PointerOp op, float x, float y) { queue_.push_back({op, x, y}); }
    void handleQueuedInput();

    // A release anywhere on the stage.
    void onRelease(const std::string& handlerName, std::function<void()> fn);
    void offRelease(const std::string& handlerName);
    // Vertical drag of a piece with the finger, its y kept within [minY, maxY].
    void startDrag(const PiecePtr& piece, float minY, float maxY);
    void stopDrag();
    bool dragging() const { return !drag_.expired(); }

    // Application events.
    // Subscriptions are keyed by handler name; off* ends one by that name
    // (a name not subscribed is ignored). The window's close button does not
    // go through the back key: it always ends the game.
    void onFocusLost(const std::string& handlerName, std::function<void()> fn);
    void onFocusGained(const std::string& handlerName, std::function<void()> fn);
    void offFocusLost(const std::string& handlerName) { focusLost_.remove(handlerName); }
    void offFocusGained(const std::string& handlerName) { focusGained_.remove(handlerName); }
    void focusLost();
    void focusGained();
    void onBackKey(const std::string& handlerName, std::function<void(BackKeyEvent&)> fn);
    void offBackKey(const std::string& handlerName) { back_.remove(handlerName); }
    // Returns true when no handler prevented the default action (leaving the app).
    bool backKey();
    std::function<void(const std::string&)> urlOpener;
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return urls_; }

    // One frame: every clip on the stage advances, in display order, over a
    // snapshot of the tree taken now; a piece removed meanwhile is skipped.
    // Each clip advances at most once: one that a script sent to a frame
    // during this tick stays on that frame until the next tick.
    void tick();
    long frames() const { return frames_; }

    // The piece that a finger at this stage point would reach, or null.
    Piece* pieceAt(float x, float y);

private:
    static void collect(const PiecePtr& p, std::vector<PiecePtr>& out);
    void dispatch(InputKind kind, Piece* hit, float x, float y);

    std::shared_ptr<Piece> root_;
    struct Queued { PointerOp op; float x, y; };
    std::deque<Queued> queue_;
    std::weak_ptr<Piece> pressed_;
    bool down_ = false;
    Subscriptions<> release_, focusLost_, focusGained_;
    Subscriptions<BackKeyEvent&> back_;
    std::weak_ptr<Piece> drag_;
    float dragMinY_ = 0, dragMaxY_ = 0, dragStartY_ = 0, dragPointerY_ = 0, lastY_ = 0;
    std::vector<std::string> urls_;
    long frames_ = 0;
    // The tick's snapshot of the tree, kept between ticks so that its room is
    // made once and not every frame.
    std::vector<PiecePtr> snapshot_;
    bool ticking_ = false;
};

}  // namespace eng
