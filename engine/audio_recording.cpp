// The recording backend: plays nothing (no device, tests, benchmarks, headless
// runs) but knows from the files' headers how long each sound lasts, so that
// a playback ends on the frame its sound would. It decodes nothing and holds
// no sound data.
#include <cmath>

#include "engine/audio.h"

namespace eng {

namespace {

class RecordingAudio : public Audio {
public:
    explicit RecordingAudio(int fps) : fps_(fps) {}
    bool silent() const override { return true; }

    void load(const std::map<std::string, std::string>& files) override {
        for (auto& [name, path] : files) {
            double s = soundSeconds(path);
            seconds_[name] = s;
            lengthFrames_[name] = static_cast<long>(std::ceil(s * fps_));
        }
    }

protected:
    Started start(const std::string& sound, int loops) override {
        // A slot whose playback has ended is used again, under a new
        // generation, so that the record stays as small as the sounds at once.
        size_t slot = 0;
        while (slot < plays_.size() && sounding(plays_[slot])) ++slot;
        if (slot == plays_.size()) plays_.push_back({});
        P& p = plays_[slot];
        p = {now(), lengthFrames_[sound] * loops, false, p.generation + 1};
        return {static_cast<int>(slot), p.generation};
    }
    bool isPlaying(int voice, uint32_t generation) const override {
        const P* p = find(voice, generation);
        return p && sounding(*p);
    }
    void halt(int voice, uint32_t generation) override {
        if (find(voice, generation)) plays_[static_cast<size_t>(voice)].halted = true;
    }

private:
    struct P { long start; long frames; bool halted; uint32_t generation; };
    bool sounding(const P& p) const { return !p.halted && now() < p.start + p.frames; }
    const P* find(int voice, uint32_t generation) const {
        if (voice < 0 || static_cast<size_t>(voice) >= plays_.size()) return nullptr;
        const P& p = plays_[static_cast<size_t>(voice)];
        return p.generation == generation ? &p : nullptr;
    }
    int fps_;
    std::map<std::string, long> lengthFrames_;
    std::vector<P> plays_;
};

}  // namespace

std::unique_ptr<Audio> makeRecordingAudio(int fps) { return std::make_unique<RecordingAudio>(fps); }

}  // namespace eng
