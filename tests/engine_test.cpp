// The engine's model: jumps, looping, content spans, hit-testing and dispatch,
// the tick, subscriptions, drags, app events and sound handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform.h"
#include "tests/fixture.h"

using eng::Clip;
using eng::InputKind;
using eng::PiecePtr;

namespace {

// A clip class "Five" of five frames, with a box standing on frames 2 to 3.
const char* kFive = R"({"class": "Five", "frames": 5, "sections": [{"name": "a", "start": 1, "frames": 2}, {"name": "b", "start": 3, "frames": 3}],
  "spans": [{"name": "box", "picture": "box", "from": 2, "to": 3, "keys": [{"f": 2, "x": 10, "y": 20}, {"f": 3, "x": 30, "y": 40, "a": 0.5}]}]})";

// Each test gets its own content folder and starts with no platform. Files must be written before
// load(), because the platform is built from the folder as it stands then; clip() and box()
// dereference p, so they may only be called after load(). Members are destroyed in reverse order,
// so the platform goes before the folder it was loaded from.
struct Engine : ::testing::Test {
    ContentFolder content;
    std::unique_ptr<eng::Platform> p;
    void load() { p = content.platform(); }
    // The cast is unchecked, so cls must name a timeline class and not a picture. The clip goes on
    // the stage at once, and the returned pointer is a second owner beside the stage root, which
    // keeps the clip readable after a test has removed it.
    std::shared_ptr<Clip> clip(const std::string& cls) {
        auto c = std::static_pointer_cast<Clip>(p->content->make(cls));
        p->stage.root().addChild(c);
        return c;
    }
    // The piece is 100 by 100 and is not yet on the stage; the caller chooses its parent.
    PiecePtr box(float x, float y, const std::string& name) {
        auto b = p->content->make("box");
        b->name = name;
        b->setPosition(x, y);
        return b;
    }
};

TEST_F(Engine, AJumpRunsTheFramesScriptInsideTheCallWithThePlayheadCommitted) {
    content.timeline(kFive);
    load();
    auto c = clip("Five");
    std::vector<std::string> log;
    // The script captures the shared pointer by reference. Holding a copy inside the clip's own
    // script would make the clip own itself and never be freed.
    c->addFrameScript(4, [&] { log.push_back("script 4 at " + std::to_string(c->currentFrame()) + (c->isPlaying() ? " playing" : " stopped")); });
    // A bare number counts from the start of the current section. The clip stands in "a", which
    // starts at frame 1, so 4 means frame 4 of the whole timeline, although "a" has only two
    // frames.
    c->gotoAndStop(4);
    log.push_back("after");
    EXPECT_EQ(log, (std::vector<std::string>{"script 4 at 4 stopped", "after"}));

    // A script that jumps again runs the next script inside, and wins.
    log.clear();
    // Frame 2 of "b" is 3 + 2 - 1 = 4, so the script on frame 4 runs between the two log lines
    // here. The outer jump asked to stop and the inner one to play; the inner state must survive
    // the return to the outer call, which may not apply its own frame or stop again.
    c->addFrameScript(2, [&] { log.push_back("2"); c->gotoAndPlay("b", 2); log.push_back("2 after jump"); });
    c->gotoAndStop("a", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"2", "script 4 at 4 playing", "2 after jump"}));
    EXPECT_EQ(c->currentFrame(), 4);
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(Engine, ASecondScriptOnOneFrameIsRefusedNamingTheClipAndFrame) {
    content.timeline(kFive);
    load();
    auto c = clip("Five");
    int first = 0;
    // Scripts are kept by the frame in the whole timeline: frame 2 of "b" is 3 + 2 - 1 = 4, so the
    // plain 4 below collides with it however it is written.
    c->addFrameScript("b", 2, [&] { ++first; });
    try {
        c->addFrameScript(4, [] {});
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "clip Five already has a script on frame 4 (frame 2 of \"b\")");
    }
    // The refused script was empty, so only the counter can show that it did not replace the first
    // one.
    c->gotoAndStop("b", 2);
    EXPECT_EQ(first, 1);  // the first script stands
}

TEST_F(Engine, FrameNumbersCountInTheCurrentSection) {
    content.timeline(kFive);
    load();
    auto c = clip("Five");
    c->gotoAndStop("b", 1);
    EXPECT_EQ(c->currentFrame(), 3);
    // The same call that meant frame 2 from section "a" now gives 3 + 2 - 1 = 4, so a bare number
    // is only meaningful together with where the clip stands.
    c->gotoAndStop(2);  // frame 2 of "b"
    EXPECT_EQ(c->currentFrame(), 4);
    EXPECT_EQ(c->currentSection(), "b");
    EXPECT_EQ(c->sectionFrame(), 2);
    // An unknown section name is an error and not a jump that silently does nothing.
    EXPECT_THROW(c->gotoAndStop("nowhere", 1), std::runtime_error);
}

TEST_F(Engine, APlayingClipGoesOnAtFrameOneAfterItsLastFrame) {
    content.timeline(kFive);
    load();
    auto c = clip("Five");
    int firstFrameRuns = 0;
    // The clip is already standing on frame 1 when this is added, so that first visit is not
    // counted. The one run expected below comes from the wrap from frame 5 to 1, which must run
    // scripts like any other arrival.
    c->addFrameScript(1, [&] { ++firstFrameRuns; });
    c->gotoAndPlay(5);
    p->step();
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_EQ(firstFrameRuns, 1);
    p->step();
    EXPECT_EQ(c->currentFrame(), 2);
}

TEST_F(Engine, ContentSpansMakePiecesAnewAndTakeThemOffUnlessTheCodeTookThem) {
    content.timeline(kFive);
    load();
    auto c = clip("Five");
    // jumpOverall counts in the whole timeline whatever the current section. That matters further
    // down, where the clip goes from frame 4 back to 2: counted within "b", 2 would be frame 4
    // again and the box would not return.
    c->jumpOverall(2, false);
    PiecePtr first = c->child("box");
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->x(), 10);
    first->on(InputKind::Tap, "h", [](const eng::PointerEvent&) {});
    c->jumpOverall(3, false);  // keyframed on
    // Between keys of one span the piece is the same object, so handlers and references taken on
    // frame 2 still hold on frame 3; only its position and alpha are rewritten.
    EXPECT_EQ(c->child("box"), first);
    EXPECT_FLOAT_EQ(first->x(), 30);
    EXPECT_FLOAT_EQ(first->alpha(), 0.5f);
    c->jumpOverall(4, false);  // the span ends
    EXPECT_FALSE(c->child("box"));
    c->jumpOverall(2, false);  // entered again: a new piece, at home, with no subscription
    PiecePtr second = c->child("box");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->handlerCount(InputKind::Tap), 0u);
    // A piece that the code has added itself stays when its span ends.
    c->addChild(second);
    // Adding a piece that is already a child hands it from the span to the code. The jump goes
    // from frame 2 to 5, past the span's end at 3, which would otherwise take it off.
    c->jumpOverall(5, false);
    EXPECT_EQ(c->child("box"), second);
}

// A clip class "Board": a menu (frames 1-2), a match (3-6) whose two cells
// stand on every frame of it, and an end (7-8) with nothing on it.
const char* kBoard = R"({"class": "Board", "frames": 8,
  "sections": [{"name": "menu", "start": 1, "frames": 2}, {"name": "match", "start": 3, "frames": 4}, {"name": "end", "start": 7, "frames": 2}],
  "spans": [{"name": "cellA", "picture": "box", "from": 3, "to": 6}, {"name": "cellB", "picture": "box", "from": 3, "to": 6, "x": 200}]})";

TEST_F(Engine, ASpansPieceIsMadeOncePerEntryWhateverTheCodeDidToIt) {
    content.timeline(kBoard);
    load();
    auto c = clip("Board");
    // Counting by name is needed because child() answers with a single piece and would hide a
    // duplicate made by the span.
    auto count = [&](const std::string& n) {
        int k = 0;
        for (auto& ch : c->children()) k += ch->name == n;
        return k;
    };
    c->gotoAndStop("match", 1);
    PiecePtr a = c->child("cellA"), b = c->child("cellB");
    ASSERT_TRUE(a && b);
    // Raised (as a tapped cell is) and moved: the same pieces stay, one of each.
    c->addChild(a);
    b->setPosition(300, 300);
    // The order goes forward, back and forward again, so a jump in either direction inside the
    // span is covered. It ends on frame 4 of the match, 3 + 4 - 1 = 6 overall, from which one step
    // leads into "end" at frame 7.
    for (int f : {2, 3, 1, 4}) {
        c->gotoAndStop("match", f);
        EXPECT_EQ(count("cellA"), 1) << f;
        EXPECT_EQ(count("cellB"), 1) << f;
        EXPECT_EQ(c->child("cellA"), a);
    }
    c->play();
    p->step();  // from the last frame of the match on into the end
    EXPECT_EQ(c->currentSection(), "end");
    // Leaving the match takes the moved cell off; the raised one is the code's and stays.
    EXPECT_EQ(count("cellA"), 1);
    EXPECT_EQ(count("cellB"), 0);
    // Entering again brings both anew; removing one keeps it away while the match lasts.
    c->gotoAndStop("match", 1);
    // One is the raised cell that the code kept, the other the new one from the span. The span
    // does not adopt a piece just because it bears the same name.
    EXPECT_EQ(count("cellA"), 2);
    // The raised cell was the clip's only child during "end", so a different piece at the front
    // shows that the span's pieces go in beneath what the code has added.
    EXPECT_NE(c->children().front(), a);
    PiecePtr b2 = c->child("cellB");
    ASSERT_TRUE(b2);
    EXPECT_NE(b2, b);
    EXPECT_FLOAT_EQ(b2->x(), 200);
    // The span must remember that its piece was made for this entry. If it only looked for a
    // missing child, the jump to frame 3 of the match would bring the cell back.
    b2->removeFromParent();
    c->gotoAndStop("match", 3);
    EXPECT_EQ(count("cellB"), 0);
    c->gotoAndStop("menu", 1);
    // The match is entered on its second frame, not the span's first: any arrival from outside the
    // span counts as a new entry, and the earlier removal is forgotten.
    c->gotoAndStop("match", 2);
    EXPECT_EQ(count("cellB"), 1);
}

TEST_F(Engine, ALoudLookUpNamesTheClassThatLacksThePiece) {
    content.timeline(R"({"class": "Panel", "frames": 1, "spans": [{"name": "picker", "class": "Five", "from": 1}]})");
    content.timeline(kFive);
    load();
    auto panel = p->content->make("Panel", "panel");
    p->stage.root().addChild(panel);
    // needClip returns a reference where child returns an owning pointer, so the addresses are
    // compared to show that both reach the same object.
    EXPECT_EQ(&panel->needClip("picker"), panel->child("picker").get());
    struct Case { const char* path; const char* message; };
    const Case cases[] = {
        {"slot", "the content of class Panel (\"panel\") has no piece \"slot\""},
        {"picker/box", "the content of class Five (\"picker\") has no piece \"box\" (looking for \"picker/box\")"},
    };
    // "picker/box" fails at first because the picker stands on frame 1 and its box appears from
    // frame 2. The error names the clip where the search broke off, not the one it began at, and
    // adds the whole path when that has more than one step.
    for (const Case& c : cases) {
        EXPECT_EQ(panel->find(c.path), nullptr) << c.path;  // the quiet one answers null
        try {
            panel->need(c.path);
            ADD_FAILURE() << c.path << " was found";
        } catch (const eng::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    panel->find("picker")->asClip()->jumpOverall(2, false);
    EXPECT_EQ(panel->need("picker/box")->name, "box");
    // The box is a picture, so a piece of the right name but the wrong kind fails as loudly as a
    // missing one.
    EXPECT_THROW(panel->needClip("picker/box"), eng::ContentError);  // there, but no clip
}

TEST_F(Engine, HitTestingFindsTheInnermostShownPiece) {
    load();
    auto parent = box(100, 100, "parent");
    auto inner = box(10, 10, "inner");
    parent->addChild(inner);
    p->stage.root().addChild(parent);
    // Taking off the parent's 100 and the inner's 10 leaves (10, 10), inside the inner box. The
    // point (105, 105) below is (5, 5) in the parent, short of where the inner box starts.
    EXPECT_EQ(p->stage.pieceAt(120, 120), inner.get());
    EXPECT_EQ(p->stage.pieceAt(105, 105), parent.get());
    inner->setSize(0, 0);
    EXPECT_EQ(p->stage.pieceAt(120, 120), parent.get());
    // The scale has to be worked out from the unscaled bounds. Working from the current width
    // would divide by the zero set just before, and the piece could never be resized again.
    inner->setSize(100, 100);  // the size comes back from the bounds
    EXPECT_EQ(p->stage.pieceAt(120, 120), inner.get());
    EXPECT_FLOAT_EQ(inner->width(), 100);
    inner->setVisible(false);
    EXPECT_EQ(p->stage.pieceAt(120, 120), parent.get());
    EXPECT_EQ(p->stage.pieceAt(-5, 120), nullptr);    // beside the stage
    EXPECT_EQ(p->stage.pieceAt(500, 2000), nullptr);  // below it
}

TEST_F(Engine, ATapBubblesFromTheInnermostPieceAlongAPathFixedBeforehand) {
    load();
    auto outer = box(0, 0, "outer");
    auto mid = box(0, 0, "mid");
    auto inner = box(0, 0, "inner");
    outer->addChild(mid);
    mid->addChild(inner);
    p->stage.root().addChild(outer);
    std::vector<std::string> order;
    // The returned handler outlives this call, so it copies s, which refers to a temporary string,
    // and holds only the longer-lived list by reference.
    auto note = [&](const std::string& s) { return [&order, s](const eng::PointerEvent&) { order.push_back(s); }; };
    inner->on(InputKind::Tap, "a", note("inner"));
    inner->on(InputKind::Tap, "a", note("inner again"));  // same name: no second handler
    mid->on(InputKind::Tap, "b", [&](const eng::PointerEvent&) {
        order.push_back("mid");
        // A piece added now is not on the path of this tap.
        auto late = box(0, 0, "late");
        late->on(InputKind::Tap, "c", note("late"));
        mid->addChild(late);
    });
    outer->on(InputKind::Tap, "d", note("outer"));
    p->stage.pointerDown(50, 50);
    p->stage.pointerUp(50, 50);
    // The missing "inner again" shows that the first handler under a name is kept and a second one
    // is ignored, not put in its place.
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "mid", "outer"}));

    // A handler that takes its own piece off the stage ends the bubbling.
    order.clear();
    auto solo = box(0, 0, "solo");
    outer->addChild(solo);
    // The solo piece was added to the outer one last, so it lies above mid and takes the press at
    // (50, 50). The outer piece still has its own handler from above, which would log "outer" if
    // bubbling went on after the removal.
    solo->on(InputKind::Tap, "e", [&](const eng::PointerEvent&) {
        order.push_back("solo");
        outer->removeFromParent();
    });
    p->stage.pointerDown(50, 50);
    p->stage.pointerUp(50, 50);
    EXPECT_EQ(order, (std::vector<std::string>{"solo"}));
}

TEST_F(Engine, AHandlerThatJumpsItsClipOffThePiecesFrameEndsTheBubbling) {
    content.timeline(kFive);
    load();
    auto c = clip("Five");
    c->jumpOverall(2, false);
    std::vector<std::string> order;
    c->child("box")->on(InputKind::Tap, "jump", [&](const eng::PointerEvent&) {
        order.push_back("box");
        c->jumpOverall(4, false);  // the box's span ends: it leaves the stage
    });
    c->on(InputKind::Tap, "clip", [&](const eng::PointerEvent&) { order.push_back("clip"); });
    // On frame 2 the box stands at (10, 20), so the point is (10, 10) within it. The clip itself
    // stays on the stage throughout; bubbling ends because the piece that was tapped has left, and
    // so the clip's own handler is not called.
    p->stage.pointerDown(20, 30);
    p->stage.pointerUp(20, 30);
    EXPECT_EQ(order, std::vector<std::string>{"box"});
    EXPECT_EQ(c->currentFrame(), 4);
}

TEST_F(Engine, AReleaseWhosePressedPieceHasGoneIsNoTap) {
    load();
    auto a = box(0, 0, "a");
    auto under = box(0, 0, "under");
    p->stage.root().addChild(under);
    p->stage.root().addChild(a);
    int taps = 0, releases = 0;
    a->on(InputKind::Tap, "t", [&](const eng::PointerEvent&) { ++taps; });
    // The piece underneath counts into the same total, so a release that fell through to it after
    // the upper one was removed would show up as a tap.
    under->on(InputKind::Tap, "t", [&](const eng::PointerEvent&) { ++taps; });
    p->stage.onRelease("r", [&] { ++releases; });
    p->stage.pointerDown(50, 50);
    a->removeFromParent();
    p->stage.pointerUp(50, 50);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(releases, 1);  // the release anywhere still comes
    // Down on one piece and up on another is no tap either.
    p->stage.root().addChild(a);
    a->setPosition(200, 0);
    p->stage.pointerDown(50, 50);
    // The press is on the lower box, which covers x from 0 to 100, and the release on the other
    // one, now from 200 to 300. The release handler runs here for the second time, and it is ended
    // before the real tap below, so the count stays at 2.
    p->stage.pointerUp(250, 50);
    EXPECT_EQ(taps, 0);
    p->stage.offRelease("r");
    p->stage.pointerDown(50, 50);
    p->stage.pointerUp(50, 50);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(releases, 2);
}

TEST_F(Engine, TheTickWalksASnapshotAndSkipsPiecesRemovedMeanwhile) {
    content.timeline(kFive);
    load();
    auto first = clip("Five");
    auto second = clip("Five");
    std::shared_ptr<Clip> third;
    // The walk order is first, then second. Removing the second clip before its turn tests the
    // skip, and adding a third tests that the walk does not pick up children added on the way. The
    // local pointer keeps the removed clip alive so that its frame can be read.
    first->addFrameScript(2, [&] {
        second->removeFromParent();
        third = std::static_pointer_cast<Clip>(p->content->make("Five"));
        p->stage.root().addChild(third);
    });
    p->step();
    EXPECT_EQ(first->currentFrame(), 2);
    EXPECT_EQ(second->currentFrame(), 1);  // removed before its turn
    EXPECT_EQ(third->currentFrame(), 1);   // made during the tick: starts next tick
    p->step();
    EXPECT_EQ(third->currentFrame(), 2);
}

TEST_F(Engine, AClipSentToAFrameDuringATickIsNotAdvancedAgainInItWhateverItsPlace) {
    content.timeline(kFive);
    load();
    // With the sender first, the receiver is sent to frame 3 and its own turn in the same tick
    // must be passed over, or it would end on 4. With the receiver first, it has already moved
    // from 1 to 2 and is then sent to 3. Both orders must end alike.
    for (bool senderFirst : {true, false}) {
        auto sender = clip("Five");
        auto receiver = clip("Five");
        if (senderFirst) p->stage.root().addChild(receiver);  // raised above the sender
        else p->stage.root().addChild(sender);
        Clip* r = receiver.get();
        sender->addFrameScript(2, [r] { r->gotoAndPlay("b", 1); });
        int arrivals = 0;
        receiver->addFrameScript(3, [&arrivals] { ++arrivals; });
        p->step();
        EXPECT_EQ(sender->currentFrame(), 2) << senderFirst;
        EXPECT_EQ(receiver->currentFrame(), 3) << senderFirst;
        EXPECT_EQ(arrivals, 1) << senderFirst;
        // The hold lasts for one tick only: on the next one the receiver moves on from 3 to 4.
        p->step();
        EXPECT_EQ(receiver->currentFrame(), 4) << senderFirst;
        sender->removeFromParent();
        receiver->removeFromParent();
    }
}

TEST_F(Engine, AScriptMayTakeItsOwnClipOffTheStageHoweverItWasReached) {
    content.timeline(kFive);
    load();
    // Only its parent holds the clip: the script takes away its last owner.
    auto lone = [&] {
        auto c = std::static_pointer_cast<Clip>(p->content->make("Five"));
        p->stage.root().addChild(c);
        Clip* raw = c.get();
        raw->addFrameScript(2, [raw] { raw->removeFromParent(); });
        return raw;
    };
    std::weak_ptr<eng::Piece> gone;
    {
        Clip* byJump = lone();
        gone = byJump->weak_from_this();
        // The script destroys its clip's last owner in the middle of gotoAndStop, so the jump
        // itself must hold the clip until it is done. That it has expired right afterwards shows
        // that the hold is not kept longer than the call.
        byJump->gotoAndStop(2);
        EXPECT_TRUE(gone.expired());
    }
    {
        Clip* byTick = lone();
        gone = byTick->weak_from_this();
        // Here the clip gets to frame 2 by playing, and whatever the tick holds of it must be let
        // go before step() returns.
        p->step();
        EXPECT_TRUE(gone.expired());
    }
    {
        Clip* byTap = lone();
        byTap->stop();
        gone = byTap->weak_from_this();
        auto button = box(500, 500, "button");
        p->stage.root().addChild(button);
        // The button stands at (500, 500), well away from the clip, so the script runs inside
        // another piece's tap handler.
        button->on(InputKind::Tap, "go", [byTap](const eng::PointerEvent&) { byTap->gotoAndPlay(2); });
        p->stage.pointerDown(550, 550);
        p->stage.pointerUp(550, 550);
        EXPECT_TRUE(gone.expired());
    }
    // A script may also put its clip back, and an arrival hook may add hooks.
    auto c = clip("Five");
    Clip* raw = c.get();
    int hooks = 0;
    // The inner hook is added to frame 3 while the hooks of frame 3 are being run. It has to wait
    // for the next arrival, so the count is 1 and not 2, and the list must bear growing while it
    // is walked.
    raw->addArrivalHook(3, [&] { ++hooks; raw->addArrivalHook(3, [&] { ++hooks; }); });
    // After the removal only the running jump still owns the clip; without that,
    // shared_from_this() would have no owner to share with. The clip is then back on the stage
    // before it jumps on to frame 4, and that later frame is the one that stands.
    raw->addFrameScript(3, [&] { raw->removeFromParent(); p->stage.root().addChild(raw->shared_from_this()); raw->jumpOverall(4, false); });
    c.reset();
    raw->jumpOverall(3, false);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(raw->currentFrame(), 4);
    EXPECT_TRUE(raw->onStage());
}

TEST_F(Engine, AClipMadeByCodeRunsItsFirstScriptWhenFirstOnTheStage) {
    content.timeline(kFive);
    content.timeline(R"({"class": "Holder", "frames": 1})");
    load();
    std::vector<std::string> log;
    // The callback runs when a clip of the class is made, with the name given to make() already
    // set. The script reads the name and parent only when it runs, which is why the clip renamed
    // "inner" further down is logged under that name.
    p->content->onClass("Five", [&](Clip& c) {
        Clip* raw = &c;
        log.push_back("made " + c.name);
        c.addFrameScript(1, [&log, raw] {
            log.push_back("frame 1 of " + raw->name + " in " + (raw->parent() ? raw->parent()->name : "nothing"));
        });
    });
    auto dialog = p->content->make("Five", "dialog");
    EXPECT_EQ(log, std::vector<std::string>{"made dialog"});
    p->stage.root().addChild(dialog);
    p->stage.root().addChild(dialog);  // raised: the script does not run again
    EXPECT_EQ(log, (std::vector<std::string>{"made dialog", "frame 1 of dialog in stage"}));
    // Inside a piece that is not yet shown, it waits for that piece to be shown.
    log.clear();
    auto holder = p->content->make("Holder", "holder");
    auto inner = p->content->make("Five");
    inner->name = "inner";
    holder->addChild(inner);
    // The one entry is the line from making the clip. Having a parent is not enough to run frame
    // 1; the chain of parents must reach the stage.
    EXPECT_TRUE(log.size() == 1);
    p->stage.root().addChild(holder);
    EXPECT_EQ(log.back(), "frame 1 of inner in holder");
    // One jumped before it is shown runs its jump's frame and not frame 1 later.
    log.clear();
    auto jumped = std::static_pointer_cast<Clip>(p->content->make("Five", "jumped"));
    jumped->gotoAndStop(2);
    p->stage.root().addChild(jumped);
    // Frame 2 has no script, so nothing but the making is logged. The jump has used up the clip's
    // first arrival, and showing it must not go back to frame 1.
    EXPECT_EQ(log, std::vector<std::string>{"made jumped"});
}

TEST_F(Engine, ScriptsThatJumpForeverAreStoppedWithAClearMessage) {
    content.timeline(kFive);
    load();
    auto c = clip("Five");
    // A jump runs the target's script inside the call, so frames 2 and 3 calling each other would
    // nest until the stack ran out. The engine has to give up first, and the error must pass
    // through all the nested jumps to the outermost caller.
    c->addFrameScript(2, [&] { c->jumpOverall(3, false); });
    c->addFrameScript(3, [&] { c->jumpOverall(2, false); });
    try {
        c->jumpOverall(2, false);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("keep jumping"), std::string::npos);
    }
}

TEST_F(Engine, DragFollowsTheFingerVerticallyWithinItsBounds) {
    load();
    auto b = box(40, 300, "b");
    p->stage.root().addChild(b);
    p->stage.pointerDown(50, 350);
    // The grip is fixed where the finger is: pressed at 350 on a box at 300, it keeps a distance
    // of 50. Moving to 380 gives 330, and moving to 900 gives 850, held to the upper bound of 400.
    // Only y follows; x stays at 40.
    p->stage.startDrag(b, 200, 400);
    p->stage.pointerMove(90, 380);
    EXPECT_FLOAT_EQ(b->y(), 330);
    EXPECT_FLOAT_EQ(b->x(), 40);
    p->stage.pointerMove(90, 900);
    EXPECT_FLOAT_EQ(b->y(), 400);
    p->stage.stopDrag();
    // If the drag were still on, this move would pull the box to its lower bound of 200.
    p->stage.pointerMove(90, 0);
    EXPECT_FLOAT_EQ(b->y(), 400);
    p->stage.pointerUp(90, 0);
}

TEST_F(Engine, TheBackKeysDefaultCanBeCancelledAndFocusReachesEachHandlerOnce) {
    load();
    // The answer tells whether the key's default still applies: true with no handler, false once
    // one has called preventDefault().
    EXPECT_TRUE(p->stage.backKey());
    int lost = 0;
    p->stage.onFocusLost("h", [&] { ++lost; });
    p->stage.onFocusLost("h", [&] { ++lost; });
    p->stage.focusLost();
    EXPECT_EQ(lost, 1);
    p->stage.onBackKey("keep", [](eng::BackKeyEvent& e) { e.preventDefault(); });
    EXPECT_FALSE(p->stage.backKey());
    p->stage.openURL("https://example.org/app");
    EXPECT_EQ(p->stage.openedURLs().size(), 1u);
}

TEST_F(Engine, ASubscriptionEndsByItsHandlersName) {
    load();
    std::vector<std::string> log;
    // A page that takes the back key while it is shown, and lets it go when it leaves.
    p->stage.onBackKey("pageBack", [&](eng::BackKeyEvent& e) {
        log.push_back("page");
        e.preventDefault();
        p->stage.offBackKey("pageBack");
    });
    p->stage.onBackKey("later", [&](eng::BackKeyEvent&) { log.push_back("later"); });
    EXPECT_FALSE(p->stage.backKey());
    EXPECT_TRUE(p->stage.backKey());
    EXPECT_EQ(log, (std::vector<std::string>{"page", "later", "later"}));
    // A handler ended during a dispatch no longer runs in it; unknown names are ignored.
    log.clear();
    // Handlers run in the order they were added, so the second one is still waiting when it is
    // ended. A dispatch that worked from an unchecked copy of the list would run it all the same.
    p->stage.onFocusLost("first", [&] { log.push_back("first"); p->stage.offFocusLost("second"); });
    p->stage.onFocusLost("second", [&] { log.push_back("second"); });
    p->stage.onFocusGained("gained", [&] { log.push_back("gained"); });
    p->stage.offFocusGained("nobody");
    p->stage.focusLost();
    p->stage.focusGained();
    p->stage.offFocusGained("gained");
    p->stage.focusGained();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "gained"}));
}

TEST(Random, ShufflesAreRepeatableForASeedAndUniform) {
    eng::Random a(7), b(7);
    std::vector<int> x{1, 2, 3, 4, 5}, y{1, 2, 3, 4, 5};
    a.shuffle(x);
    b.shuffle(y);
    EXPECT_EQ(x, y);
    // Each of the 6 orders of three elements comes up about equally often.
    eng::Random r(11);
    std::map<std::vector<int>, int> seen;
    // With 6000 shuffles each order is expected 1000 times, with a standard deviation of about 29,
    // so the margin of 120 is some four deviations. The fixed seed makes the outcome the same on
    // every run.
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        r.shuffle(v);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 120);
    for (int i = 0; i < 1000; ++i) {
        double v = r.next();
        ASSERT_GE(v, 0.0);
        // One itself must not come up: a value scaled by a list's length and cut to a whole number
        // would then point past its end.
        ASSERT_LT(v, 1.0);
    }
}

TEST(ContentErrors, AnIndexedPictureIsLaidOutByItsIndexAndCheckedWhenFirstDrawn) {
    ContentFolder folder;
    folder.picture("odd", 50, 50);
    // The index agrees with the file for the box but gives 40 by 40 for a picture that is 50 by
    // 50. Loading accepts this, since the file is not compared with its entry until it is drawn.
    folder.write("pictures/index.json", R"({"box": [100, 100], "odd": [40, 40]})");
    auto p = folder.platform();
    auto box = p->content->make("box");
    auto odd = p->content->make("odd");
    EXPECT_FLOAT_EQ(odd->width(), 40);  // the index's size, before any parsing
    p->stage.root().addChild(box);
    // Only the box is on the stage, so this must pass; the failure further down can then come only
    // from the odd picture.
    p->present();
    p->stage.root().addChild(odd);
    try {
        p->present();
        ADD_FAILURE() << "a picture unlike its index was drawn";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("odd.svg"), std::string::npos) << e.what();
    }
    // An entry that is no pair of numbers is a fault of the index itself, so it is refused while
    // loading and does not wait for a drawing.
    folder.write("pictures/index.json", R"({"box": "wide"})");
    try {
        folder.platform();
        ADD_FAILURE() << "a broken index was accepted";
    } catch (const eng::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("index.json"), std::string::npos) << e.what();
    }
}

}  // namespace

namespace {

TEST(ContentErrors, ABrokenFileStopsLoadingWithItsNameAndWhatIsWrong) {
    struct Case { const char* file; const char* text; const char* expect; };
    const Case cases[] = {
        {"pictures/bad.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"", "bad.svg"},
        {"timelines/bad.json", "{\"class\": \"X\", \"frames\": ", "bad.json"},
        {"timelines/bad.json", R"({"class": "X", "frames": 2, "spans": [{"name": "a", "picture": "nothing", "from": 1}]})", "nothing.svg is missing"},
        {"timelines/bad.json", R"({"class": "X", "frames": 2, "spans": [{"name": "a", "picture": "box", "from": 1, "to": 9}]})", "outside the timeline"},
        {"sounds/bad.ogg", "this is no sound", "bad.ogg"},
    };
    // A new folder for each case keeps one broken file from hiding another. Building the platform
    // is enough to raise the error; nothing has to be shown or stepped.
    for (const Case& c : cases) {
        ContentFolder folder;
        folder.write(c.file, c.text);
        try {
            folder.platform();
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}

}  // namespace
