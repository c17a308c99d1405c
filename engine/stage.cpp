#include "engine/stage.h"

#include <algorithm>
#include <map>

#include "engine/clip.h"

namespace eng {

namespace {
// The stage's own root piece knows the stage it belongs to.
class StageRoot : public Piece {
public:
    explicit StageRoot(Stage* s) : owner(s) { name = "stage"; }
    Stage* owner;
};
}  // namespace

Stage::Stage() : root_(std::make_shared<StageRoot>(this)) {}
Stage::~Stage() = default;

Stage* Stage::ofRoot(const Piece* topmost) {
    auto* r = dynamic_cast<const StageRoot*>(topmost);
    return r ? r->owner : nullptr;
}

Piece* Stage::pieceAt(float x, float y) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return nullptr;
    Piece* hit = root_->hitTest(x, y);
    return hit == root_.get() ? nullptr : hit;
}

void Stage::pointerDown(float x, float y) {
    down_ = true;
    lastY_ = y;
    Piece* hit = pieceAt(x, y);
    pressed_.reset();
    if (!hit) return;
    pressed_ = hit->shared_from_this();
    dispatch(InputKind::Press, hit, x, y);
}

void Stage::dispatch(InputKind kind, Piece* hit, float x, float y) {
    // The input goes to the innermost piece and then to each ancestor, along a
    // path fixed now and kept alive: handlers may change the tree meanwhile.
    // Bubbling stops at a piece that has left the stage.
    std::vector<PiecePtr> path;
    for (Piece* p = hit; p && p != root_.get(); p = p->parent()) path.push_back(p->shared_from_this());
    PointerEvent ev{x, y, hit};
    for (auto& p : path) {
        p->deliver(kind, ev);
        if (!p->onStage()) break;
    }
}

void Stage::pointerMove(float, float y) {
    lastY_ = y;
    auto d = drag_.lock();
    if (!d || !down_) return;
    float dy = y - dragPointerY_;
    if (Piece* par = d->parent()) {
        float px = 0, py = 0, qx = 0, qy = 1;
        par->localToStage(px, py);
        par->localToStage(qx, qy);
        float unit = qy - py;
        if (unit != 0) dy /= unit;
    }
    d->setY(std::clamp(dragStartY_ + dy, dragMinY_, dragMaxY_));
}

void Stage::pointerUp(float x, float y) {
    if (!down_) return;
    pointerMove(x, y);
    down_ = false;
    auto pressed = pressed_.lock();
    pressed_.reset();
    release_.run();
    // A tap is a press and a release on the same piece; a release whose piece
    // has gone is dropped, never delivered to whatever lies there now.
    if (!pressed || !pressed->onStage()) return;
    Piece* hit = pieceAt(x, y);
    if (hit != pressed.get()) return;
    dispatch(InputKind::Tap, hit, x, y);
}

void Stage::handleQueuedInput() {
    while (!queue_.empty()) {
        Queued q = queue_.front();
        queue_.pop_front();
        switch (q.op) {
            case PointerOp::Down: pointerDown(q.x, q.y); break;
            case PointerOp::Move: pointerMove(q.x, q.y); break;
            case PointerOp::Up: pointerUp(q.x, q.y); break;
        }
    }
}

void Stage::onRelease(const std::string& n, std::function<void()> fn) { release_.add(n, std::move(fn)); }
void Stage::offRelease(const std::string& n) { release_.remove(n); }

void Stage::startDrag(const PiecePtr& piece, float minY, float maxY) {
    drag_ = piece;
    dragMinY_ = minY;
    dragMaxY_ = maxY;
    dragStartY_ = piece->y();
    // The drag follows the finger from where it is now.
    dragPointerY_ = lastY_;
}

void Stage::stopDrag() { drag_.reset(); }

void Stage::onFocusLost(const std::string& n, std::function<void()> fn) { focusLost_.add(n, std::move(fn)); }
void Stage::onFocusGained(const std::string& n, std::function<void()> fn) { focusGained_.add(n, std::move(fn)); }
void Stage::focusLost() { focusLost_.run(); }
void Stage::focusGained() { focusGained_.run(); }
void Stage::onBackKey(const std::string& n, std::function<void(BackKeyEvent&)> fn) { back_.add(n, std::move(fn)); }

bool Stage::backKey() {
    BackKeyEvent ev;
    back_.run(ev);
    return !ev.defaultPrevented;
}

void Stage::openURL(const std::string& url) {
    urls_.push_back(url);
    if (urlOpener) urlOpener(url);
}

void Stage::collect(const PiecePtr& p, std::vector<PiecePtr>& out) {
    out.push_back(p);
    for (auto& c : p->children()) collect(c, out);
}

void Stage::tick() {
    ++Clip::tickSerial;
    // A tick started from inside a tick (a script that runs the stage) walks a
    // snapshot of its own.
    std::vector<PiecePtr> own;
    std::vector<PiecePtr>& snapshot = ticking_ ? own : snapshot_;
    // The pieces are let go when the tick ends, even by an error; only the room stays.
    struct Done {
        std::vector<PiecePtr>& list;
        bool& ticking;
        bool outer;
        ~Done() {
            list.clear();
            if (outer) ticking = false;
        }
    } done{snapshot, ticking_, !ticking_};
    ticking_ = true;
    for (auto& c : root_->children()) collect(c, snapshot);
    for (auto& p : snapshot)
        if (p->onStage()) p->tick();
    ++frames_;
}

}  // namespace eng
