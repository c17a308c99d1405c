/*
 * Connects the handles a game holds to the backend that makes the sound. play() starts a voice
 * through the virtual start() and copies its voice and generation into the handle; playing() and
 * stop() pass that pair back, so a handle stops matching once its voice is reused. soundSeconds()
 * stands apart and measures a file.
 */
#include "engine/audio.h"

#include <vorbis/vorbisfile.h>

#include "engine/content.h"

namespace eng {

bool Playback::playing() const {
    auto a = audio_.lock();
    return a && (*a)->isPlaying(voice_, generation_);
}

void Playback::stop() {
    auto a = audio_.lock();
    if (!a) return;
    Audio& audio = **a;
    // Asked before the halt, which would make the answer false, so that the log shows whether this
    // stop cut a sound off.
    bool was = audio.isPlaying(voice_, generation_);
    audio.record({audio.now(), "stop", sound_, 0, id_, was});
    if (was) audio.halt(voice_, generation_);
}

Sound Audio::sound(const std::string& name) const {
    if (!seconds_.count(name)) throw ContentError("sounds/" + name + ".ogg is missing");
    return Sound{name};
}

Playback Audio::play(const Sound& s, int loops) {
    Playback p;
    if (!s.valid()) return p;
    Started st = start(s.name, loops < 1 ? 1 : loops);
    p.audio_ = self_;
    p.voice_ = st.voice;
    p.generation_ = st.generation;
    p.id_ = nextId_++;
    p.sound_ = s.name;
    record({now(), "play", s.name, loops, p.id_, false});
    return p;
}

double soundSeconds(const std::string& path) {
    OggVorbis_File f;
    if (ov_fopen(path.c_str(), &f) != 0) throw ContentError(path + ": not a readable OGG Vorbis sound");
    // The length comes from the last page's position: nothing is decoded.
    const vorbis_info* info = ov_info(&f, -1);
    ogg_int64_t samples = ov_pcm_total(&f, -1);
    // Copied out before ov_clear, which frees what info points to.
    long rate = info ? info->rate : 0;
    ov_clear(&f);
    if (rate <= 0 || samples <= 0) throw ContentError(path + ": the sound is empty");
    return double(samples) / double(rate);
}

}  // namespace eng
