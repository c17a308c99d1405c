#include "engine/audio.h"

#include "engine/content.h"

namespace eng {

bool Playback::playing() const { return audio_ && audio_->isPlaying(channel_, generation_); }

void Playback::stop() {
    if (!audio_) return;
    bool was = audio_->isPlaying(channel_, generation_);
    audio_->log.push_back({audio_->now(), "stop", sound_, 0, id_, was});
    if (was) audio_->halt(channel_, generation_);
}

Sound Audio::sound(const std::string& name) const {
    if (!known_.count(name)) throw ContentError("sounds/" + name + ".ogg is missing");
    return Sound{name};
}

Playback Audio::play(const Sound& s, int loops) {
    Playback p;
    if (!s.valid()) return p;
    Started st = start(s.name, loops < 1 ? 1 : loops);
    p.audio_ = this;
    p.channel_ = st.channel;
    p.generation_ = st.generation;
    p.id_ = nextId_++;
    p.sound_ = s.name;
    log.push_back({now(), "play", s.name, loops, p.id_, false});
    return p;
}

}  // namespace eng
