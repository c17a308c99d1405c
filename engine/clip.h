// A clip: a piece with a timeline, a playhead and frame scripts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/piece.h"
#include "engine/timeline.h"

namespace eng {

class Content;

class Clip : public Piece {
public:
    Clip(std::shared_ptr<const Timeline> tl, Content* content);
    Clip* asClip() override { return this; }

    int currentFrame() const { return frame_; }  // overall frame, from 1
    bool isPlaying() const { return playing_; }
    int totalFrames() const { return timeline_->frames; }
    const Timeline& timeline() const { return *timeline_; }
    // The section the playhead stands in, and the frame within it.
    std::string currentSection() const;
    int sectionFrame() const;
    // The overall frame of a section frame ("" = the current section).
    int overallFrame(const std::string& section, int frame) const;

    // Jumps arrive at once: the frame's script runs inside the call. A frame
    // number alone counts in the section the playhead stands in.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void gotoAndStop(const std::string& section, int frame);
    void gotoAndPlay(const std::string& section, int frame);
    void jumpOverall(int frame, bool play);
    void stop() { playing_ = false; }
    void play() { playing_ = true; }

    // One script per frame: adding a second one to a frame throws, naming the
    // clip and the frame.
    void addFrameScript(int overallFrame, std::function<void()> fn);
    void addFrameScript(const std::string& section, int frame, std::function<void()> fn);
    bool hasFrameScript(int overallFrame) const { return scripts_.count(overallFrame) != 0; }
    // Runs on every arrival at the frame, after the content and before the script.
    void addArrivalHook(int overallFrame, std::function<void()> fn);
    // Runs after each change of the content children (spans entered or left).
    std::function<void()> onContentChanged;

    void tick() override;

    // When a new clip's first frame script runs: at once, after its parent's
    // script (a clip that a timeline placed), or when it first comes on the
    // stage (a clip made by code, so that its name and parent are set by then).
    enum class FirstScript { Now, AfterParent, OnStage };
    // Set up a new clip on its first frame.
    void start(int frame, bool play, FirstScript when);
    void runPendingScripts();
    void cameOnStage() override;

    static int maxJumpDepth;
    // Counts the stage's ticks: a clip that moved (a jump or its own advance)
    // during the current tick is not advanced again in it.
    static long tickSerial;

private:
    void arrive();
    void reconcile();

    std::shared_ptr<const Timeline> timeline_;
    Content* content_;
    int frame_ = 1;
    bool playing_ = true;
    bool pending_ = false;
    bool awaitingStage_ = false;
    long movedInTick_ = -1;
    std::vector<std::weak_ptr<Piece>> pendingChildren_;
    std::map<int, std::function<void()>> scripts_;
    std::map<int, std::vector<std::function<void()>>> hooks_;
    std::vector<std::weak_ptr<Piece>> spanPieces_;  // by span index
    std::vector<bool> inSpan_;  // by span index: the playhead stood in it at the last arrival
    static int depth_;
};

}  // namespace eng
