#include "engine/clip.h"

#include <stdexcept>

#include "engine/content.h"

namespace eng {

int Clip::maxJumpDepth = 64;
int Clip::depth_ = 0;
long Clip::tickSerial = 0;

Clip::Clip(std::shared_ptr<const Timeline> tl, Content* content) : timeline_(std::move(tl)), content_(content) {
    spanPieces_.resize(timeline_->spans.size());
    inSpan_.assign(timeline_->spans.size(), false);
}

std::string Clip::currentSection() const {
    const Section* s = timeline_->sectionAt(frame_);
    return s ? s->name : std::string();
}

int Clip::sectionFrame() const {
    const Section* s = timeline_->sectionAt(frame_);
    return s ? frame_ - s->start + 1 : frame_;
}

int Clip::overallFrame(const std::string& section, int frame) const {
    const Section* s = section.empty() ? timeline_->sectionAt(frame_) : timeline_->section(section);
    if (!section.empty() && !s) throw std::runtime_error("clip " + className + " has no section \"" + section + "\"");
    return s ? s->start + frame - 1 : frame;
}

void Clip::gotoAndStop(int frame) { jumpOverall(overallFrame("", frame), false); }
void Clip::gotoAndPlay(int frame) { jumpOverall(overallFrame("", frame), true); }
void Clip::gotoAndStop(const std::string& section, int frame) { jumpOverall(overallFrame(section, frame), false); }
void Clip::gotoAndPlay(const std::string& section, int frame) { jumpOverall(overallFrame(section, frame), true); }

void Clip::jumpOverall(int frame, bool play) {
    if (frame < 1 || frame > timeline_->frames)
        throw std::runtime_error("clip " + className + " has no frame " + std::to_string(frame));
    // Commit the playhead before the frame's script runs: a script that jumps
    // again wins, and callers re-read the playhead after us.
    frame_ = frame;
    playing_ = play;
    pending_ = false;
    movedInTick_ = tickSerial;
    awaitingStage_ = false;  // the jump's frame replaces the first frame's script
    arrive();
}

void Clip::addFrameScript(int overallFrame, std::function<void()> fn) {
    // A frame has one script: a second one is a fault of the game's wiring,
    // which would otherwise silently replace the first.
    if (scripts_.emplace(overallFrame, std::move(fn)).second) return;
    std::string where = "frame " + std::to_string(overallFrame);
    if (const Section* s = timeline_->sectionAt(overallFrame))
        where += " (frame " + std::to_string(overallFrame - s->start + 1) + " of \"" + s->name + "\")";
    throw std::logic_error("clip " + className + (name.empty() ? "" : " \"" + name + "\"") + " already has a script on " + where);
}

void Clip::addFrameScript(const std::string& section, int frame, std::function<void()> fn) {
    addFrameScript(overallFrame(section, frame), std::move(fn));
}

void Clip::addArrivalHook(int overallFrame, std::function<void()> fn) { hooks_[overallFrame].push_back(std::move(fn)); }

void Clip::tick() {
    // Sent to a frame earlier in this tick (by a script of a piece ticked
    // before us): that frame is this tick's, whatever the display order.
    if (movedInTick_ == tickSerial) return;
    movedInTick_ = tickSerial;
    if (!playing_ || timeline_->frames <= 1) return;
    frame_ = frame_ >= timeline_->frames ? 1 : frame_ + 1;
    pending_ = false;
    arrive();
}

void Clip::start(int frame, bool play, FirstScript when) {
    frame_ = frame;
    playing_ = play;
    reconcile();
    pending_ = true;
    awaitingStage_ = when == FirstScript::OnStage;
    if (when == FirstScript::Now) runPendingScripts();
}

void Clip::cameOnStage() {
    if (!awaitingStage_) return;
    awaitingStage_ = false;
    runPendingScripts();
}

struct DepthGuard {
    int& d;
    explicit DepthGuard(int& depth, const std::string& cls, int frame) : d(depth) {
        if (++d > Clip::maxJumpDepth) {
            --d;
            throw std::runtime_error("frame scripts keep jumping (clip " + cls + ", frame " + std::to_string(frame) + ")");
        }
    }
    ~DepthGuard() { --d; }
};

void Clip::runPendingScripts() {
    // The clip's own code may take it off its parent, which may have held the
    // last reference: it stays alive until we are done with it.
    auto keep = weak_from_this().lock();
    if (pending_) {
        pending_ = false;
        int f = frame_;
        auto h = hooks_.find(f);
        if (h != hooks_.end()) {
            auto hooks = h->second;  // a hook may add hooks
            for (auto& fn : hooks) fn();
        }
        auto s = scripts_.find(f);
        if (s != scripts_.end() && frame_ == f) {
            DepthGuard g(depth_, className, f);
            auto fn = s->second;
            fn();
        }
    }
    // Children made with this frame's content run their first scripts after ours.
    auto kids = std::move(pendingChildren_);
    pendingChildren_.clear();
    for (auto& w : kids) {
        auto p = w.lock();
        if (!p || p->parent() != this) continue;
        if (Clip* c = p->asClip()) c->runPendingScripts();
    }
}

void Clip::arrive() {
    auto keep = weak_from_this().lock();
    reconcile();
    pending_ = true;
    runPendingScripts();
}

void Clip::reconcile() {
    // A span's piece is made when the playhead enters the span from outside
    // it, and never again while the span lasts: whatever the code did to the
    // piece meanwhile (raised, moved, took or removed it), the span has had
    // its piece. Leaving the span takes the piece off unless the code took it.
    const auto& spans = timeline_->spans;
    bool changed = false;
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        bool active = frame_ >= s.from && frame_ <= s.to;
        auto p = spanPieces_[i].lock();
        bool ours = p && p->parent() == this && p->spanOwned;
        if (!active) {
            if (ours) {
                removeChild(p.get());
                changed = true;
            }
            spanPieces_[i].reset();
            inSpan_[i] = false;
            continue;
        }
        if (inSpan_[i]) {
            // Keyframes move the piece while it stands here and the code has
            // not placed it itself.
            if (p && p->parent() == this && s.animated() && !p->transformByCode()) {
                Keyframe k = s.at(frame_);
                p->setTransformFromTimeline(k.x, k.y, k.sx, k.sy, k.alpha);
            }
            continue;
        }
        // Entered: a new piece beneath the code's pieces and above the span
        // pieces of lower spans.
        inSpan_[i] = true;
        PiecePtr made = content_->makeForSpan(s, frame_);
        size_t at = 0;
        const auto& kids = children();
        for (size_t c = 0; c < kids.size(); ++c)
            if (kids[c]->spanOwned && kids[c]->spanIndex < static_cast<int>(i)) at = c + 1;
        addChildAt(made, at);
        made->spanOwned = true;
        made->spanIndex = static_cast<int>(i);
        spanPieces_[i] = made;
        if (made->asClip()) pendingChildren_.push_back(made);
        changed = true;
    }
    if (changed && onContentChanged) onContentChanged();
}

}  // namespace eng
