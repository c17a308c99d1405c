/*
 * Builds the display tree and answers questions about it: which names lie below a piece, how large
 * it is, what a point hits, and who handles an input. A parent owns its children through shared
 * pointers, while a child points back with a plain pointer, so adding, removing and destroying
 * must keep both ends in step. Positions and scales are relative to the parent, so sizes, hits and
 * stage points are worked out by walking the tree at the time of the call; the text layout is
 * cached instead. Adding a piece detaches it from its old parent, inserts it, and then announces
 * its arrival if that brought it onto the stage.
 */
#include "engine/piece.h"

#include <algorithm>
#include <atomic>

#include "engine/content_error.h"
#include "engine/stage.h"

namespace eng {

namespace {
std::atomic<long> gLivePieces{0};
}

Piece::Piece() { ++gLivePieces; }

long Piece::liveCount() { return gLivePieces.load(); }

Piece::~Piece() {
    --gLivePieces;
    // Children held elsewhere outlive this piece, and would otherwise keep a pointer to a
    // destroyed parent.
    for (auto& c : children_) c->parent_ = nullptr;
}

Rect Piece::localBounds() const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    auto grow = [&](float ax, float ay, float bx, float by) {
        // The first box replaces the zeros instead of joining them: artwork spanning 100 to 150
        // gives x 100 and width 50, not a box stretched back to the origin.
        if (!any) { x0 = ax; y0 = ay; x1 = bx; y1 = by; any = true; return; }
        x0 = std::min(x0, ax); y0 = std::min(y0, ay);
        x1 = std::max(x1, bx); y1 = std::max(y1, by);
    };
    if (!picture_.empty()) grow(pictureRect_.x, pictureRect_.y, pictureRect_.x + pictureRect_.w, pictureRect_.y + pictureRect_.h);
    if (isText_) {
        Rect t = textBox();
        grow(t.x, t.y, t.x + t.w, t.y + t.h);
    }
    for (auto& c : children_) {
        Rect b = c->localBounds();
        if (b.empty() || c->sx_ == 0 || c->sy_ == 0) continue;
        float ax = c->x_ + b.x * c->sx_, bx = c->x_ + (b.x + b.w) * c->sx_;
        float ay = c->y_ + b.y * c->sy_, by = c->y_ + (b.y + b.h) * c->sy_;
        // A negative scale swaps the edges: a child at x 100 with scale -1 and bounds 0 to 50
        // gives ax 100 and bx 50, so the smaller must be picked again.
        grow(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
    }
    if (!any) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

float Piece::width() const { return localBounds().w * std::abs(sx_); }
float Piece::height() const { return localBounds().h * std::abs(sy_); }

// Solves for the scale that shows the local bounds at the wanted size: bounds 200 wide and w 50
// give scale 0.25. Bounds leave out the piece's own scale, so a piece sized to 0 can be sized up
// again later. An axis without extent gets scale 0 rather than a division by zero.
void Piece::setSize(float w, float h) {
    Rect b = localBounds();
    sx_ = (w == 0 || b.w == 0) ? 0 : w / b.w;
    sy_ = (h == 0 || b.h == 0) ? 0 : h / b.h;
    byCode_ = true;
}

void Piece::setPicture(std::string pic, float w, float h) {
    picture_ = std::move(pic);
    pictureRect_ = {0, 0, w, h};
}

void Piece::makeText(const TextStyle& style, std::string t) {
    isText_ = true;
    textStyle_ = style;
    text_ = std::move(t);
    layoutValid_ = false;
}

void Piece::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    layoutValid_ = false;
}

// Measures on first use after makeText or setText has cleared layoutValid_; anything else that
// changes the text or style must clear it too. The reference shows the new layout after the next
// measuring.
const TextLayout& Piece::textLayout() const {
    if (!layoutValid_) {
        layout_ = layoutText(textStyle_, text_);
        layoutValid_ = true;
    }
    return layout_;
}

Rect Piece::textBox() const {
    // A single line never needs more than its box; wrapped lines may.
    if (!textStyle_.wrap) return {0, 0, textStyle_.boxW, textStyle_.boxH};
    return {0, 0, textStyle_.boxW, std::max(textStyle_.boxH, textLayout().height)};
}

void Piece::attach(Piece* newParent) { parent_ = newParent; }

void Piece::addChild(const PiecePtr& child) { addChildAt(child, children_.size()); }

void Piece::addChildAt(const PiecePtr& child, size_t index) {
    if (!child || child.get() == this) return;
    PiecePtr keep = child;  // the child may be held only by its old parent
    // Must be read before the child is detached, when it would seem to be off the stage; a move
    // within the stage would then count as an arrival.
    bool wasOnStage = child->onStage();
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
    } else if (child->parent_) {
        child->parent_->removeChild(child.get());
    }
    child->spanOwned = false;  // the code has taken it over
    // Clamped after the removal above: addChild on the first of three children passes 3, but two
    // remain, so it goes in at 2, the end.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), keep);
    child->attach(this);
    if (!wasOnStage && child->onStage()) {
        child->fireAddedToStage();
        arriveOnStage(keep);
    }
}

// The local reference keeps the piece alive after the erase, so that its parent pointer can still
// be cleared. A piece that is not a child here is left alone.
void Piece::removeChild(Piece* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const PiecePtr& p) { return p.get() == child; });
    if (it == children_.end()) return;
    PiecePtr keep = *it;
    children_.erase(it);
    keep->attach(nullptr);
}

void Piece::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

PiecePtr Piece::child(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

// Descends one name per turn, so "a/b" is the child b of the child a. An empty path gives null,
// and a trailing slash is ignored.
PiecePtr Piece::find(std::string_view p) const {
    PiecePtr cur;
    const Piece* at = this;
    while (!p.empty()) {
        size_t slash = p.find('/');
        std::string_view part = p.substr(0, slash);
        cur = at->child(part);
        if (!cur) return nullptr;
        at = cur.get();
        if (slash == std::string_view::npos) break;
        p.remove_prefix(slash + 1);
    }
    return cur;
}

namespace {
std::string described(const Piece& p) {
    std::string who = p.className.empty() ? std::string("a piece without a class") : "class " + p.className;
    if (!p.name.empty()) who += " (\"" + p.name + "\")";
    return who;
}
}  // namespace

PiecePtr Piece::need(std::string_view p) const {
    PiecePtr cur;
    const Piece* at = this;
    std::string_view rest = p;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        cur = at->child(part);
        if (!cur)
            throw ContentError("the content of " + described(*at) + " has no piece \"" + std::string(part) + "\"" +
                               (part.size() == p.size() ? std::string() : " (looking for \"" + std::string(p) + "\")"));
        at = cur.get();
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (!cur) throw ContentError("the content of " + described(*this) + " has no piece \"\"");
    return cur;
}

Clip& Piece::needClip(std::string_view p) const {
    PiecePtr found = need(p);
    if (Clip* c = found->asClip()) return *c;
    throw ContentError("the content of " + described(*this) + " has \"" + std::string(p) + "\", but it is no clip (class " +
                       (found->className.empty() ? std::string("none") : found->className) + ")");
}

int Piece::childIndex(const Piece* c) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return static_cast<int>(i);
    return -1;
}

Stage* Piece::stage() const {
    const Piece* p = this;
    while (p->parent_) p = p->parent_;
    // Nothing is cached, so the answer follows the tree as soon as any ancestor is moved.
    return Stage::ofRoot(p);
}

bool Piece::onStage() const { return stage() != nullptr; }

std::string Piece::path() const {
    std::vector<const Piece*> chain;
    for (const Piece* p = this; p && p->parent_; p = p->parent_) chain.push_back(p);
    // The game root's own name is not part of a path: paths start below it.
    std::string out;
    for (size_t i = chain.size(); i-- > 0;) {
        // The chain runs from this piece upwards and leaves out the topmost one, so its last entry
        // is the game root. For top, game, a, b it holds b, a, game, and the result is "a/b".
        if (i + 1 == chain.size()) continue;
        if (!out.empty()) out += '/';
        out += chain[i]->name;
    }
    return out;
}

void Piece::on(InputKind kind, const std::string& handlerName, PointerHandler fn) {
    // The first function under a name stays; a later one is dropped, not swapped in.
    if (hasHandler(kind, handlerName)) return;
    subs_.push_back({kind, handlerName, std::move(fn)});
}

bool Piece::hasHandler(InputKind kind, const std::string& handlerName) const {
    return std::any_of(subs_.begin(), subs_.end(), [&](const Sub& s) { return s.kind == kind && s.name == handlerName; });
}

size_t Piece::handlerCount(InputKind kind) const {
    return static_cast<size_t>(std::count_if(subs_.begin(), subs_.end(), [&](const Sub& s) { return s.kind == kind; }));
}

void Piece::deliver(InputKind kind, const PointerEvent& ev) {
    // Handlers may subscribe more handlers while we run: walk a copy.
    std::vector<PointerHandler> fns;
    for (auto& s : subs_)
        if (s.kind == kind) fns.push_back(s.fn);
    for (auto& f : fns) f(ev);
}

void Piece::onAddedToStage(const std::string& handlerName, std::function<void()> fn) {
    for (auto& s : addedSubs_)
        if (s.first == handlerName) return;
    addedSubs_.emplace_back(handlerName, std::move(fn));
}

void Piece::arriveOnStage(const PiecePtr& p) {
    // Scripts run here may change the tree: walk copies, and skip what has left.
    if (!p->onStage()) return;
    p->cameOnStage();
    auto kids = p->children_;
    for (auto& c : kids)
        if (c->parent_ == p.get()) arriveOnStage(c);
}

// The subscriptions stay after running, so they run again at each later arrival.
void Piece::fireAddedToStage() {
    auto subs = addedSubs_;
    for (auto& s : subs) s.second();
}

// Turns the point into local units, then tries the children from last to first, since later ones
// lie on top. At x 100 with scale 2, a point at 150 becomes 25. An explicit hit area replaces the
// picture and text boxes, but children are still tried before it.
Piece* Piece::hitTest(float px, float py) {
    if (!visible_ || !hittable_ || sx_ == 0 || sy_ == 0) return nullptr;
    float lx = (px - x_) / sx_, ly = (py - y_) / sy_;
    // Outside its mask a piece and all it holds are not there for the finger.
    if (hasMask_ && !mask_.contains(lx, ly)) return nullptr;
    for (size_t i = children_.size(); i-- > 0;) {
        PiecePtr c = children_[i];
        if (Piece* hit = c->hitTest(lx, ly)) return hit;
    }
    if (hasHitArea_) return hitArea_.contains(lx, ly) ? this : nullptr;
    if (!picture_.empty() && pictureRect_.contains(lx, ly)) return this;
    if (isText_ && textBox().contains(lx, ly)) return this;
    return nullptr;
}

void Piece::localToStage(float& px, float& py) const {
    for (const Piece* p = this; p; p = p->parent_) {
        px = p->x_ + px * p->sx_;
        py = p->y_ + py * p->sy_;
    }
}

void Piece::stageToLocal(float& px, float& py) const {
    std::vector<const Piece*> chain;
    for (const Piece* p = this; p; p = p->parent_) chain.push_back(p);
    // Undoes the transforms from the topmost piece down, the reverse of localToStage. With a
    // parent at 100 scaled 0.5 and this piece at 10 scaled 2, stage x 110 becomes 20, then 5. A
    // zero scale has no inverse and yields 0.
    for (size_t i = chain.size(); i-- > 0;) {
        const Piece* p = chain[i];
        px = p->sx_ == 0 ? 0 : (px - p->x_) / p->sx_;
        py = p->sy_ == 0 ? 0 : (py - p->y_) / p->sy_;
    }
}

// Leaves byCode_ alone, unlike the public setters, so a keyframe does not mark the transform as
// the code's.
void Piece::setTransformFromTimeline(float px, float py, float sx, float sy, float a) {
    x_ = px; y_ = py; sx_ = sx; sy_ = sy; alpha_ = a;
}

void Piece::setPerspective(float fov, float cx, float cy) {
    projection_ = {fov, cx, cy};
    hasProjection_ = true;
    ++projectionChanges_;
}

}  // namespace eng
