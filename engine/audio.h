// Sound playback: sounds loaded once, each playback on its own mixer voice,
// handles that never stop a later sound on a reused voice.
//
// Rules the game can rely on:
// - Every call is made on the main thread (frame scripts, tap handlers).
// - stop() ends a playback for the game at once: playing() is false from the
//   call on, while the mixer lets the sound die away over a few milliseconds
//   instead of cutting it off with a click.
// - A Playback may outlive the Audio it came from; it then reports that
//   nothing plays and stop() does nothing.
// - Levels: a long sound (music) and a short one (an effect) played together
//   stay below full scale, for sounds mastered to a peak of 0.92 or less.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Audio;

// A loaded sound, by name (the file's name in content/sounds without .ogg).
struct Sound {
    std::string name;
    bool valid() const { return !name.empty(); }
};

// The handle of one playback. Empty until a sound is played into it; stop()
// is safe on an empty handle, after the playback has ended and after its
// Audio is gone.
class Playback {
public:
    Playback() = default;
    bool empty() const { return id_ == 0; }
    bool playing() const;
    void stop();
    int id() const { return id_; }
    const std::string& sound() const { return sound_; }

private:
    friend class Audio;
    std::weak_ptr<Audio*> audio_;
    int voice_ = -1;
    uint32_t generation_ = 0;
    int id_ = 0;
    std::string sound_;
};

// One line of the audio log: every play and stop, with the frame it came on.
struct AudioCall {
    long frame = 0;
    std::string op;  // "play" or "stop"
    std::string sound;
    int loops = 0;
    int id = 0;
    bool wasPlaying = false;  // for a stop: whether it cut a sound off
};

class Audio {
public:
    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    virtual ~Audio() = default;
    // Checks every sound and learns its length from the file's headers;
    // throws ContentError naming a broken file. Nothing is decoded here but
    // the short sounds a real mixer plays (long ones stream as they play).
    virtual void load(const std::map<std::string, std::string>& files) = 0;
    // Throws ContentError when no sound of that name was loaded.
    Sound sound(const std::string& name) const;
    // Plays a sound from its start, `loops` times in a row (1 = once).
    Playback play(const Sound& s, int loops);

    // The calls, kept while keepLog is set: the driver's dumps and the tests
    // read them. A game played in the window keeps none (the log would only grow).
    std::vector<AudioCall> log;
    bool keepLog = true;
    // The game's frame counter, for the log and for timing recorded sounds.
    long* frameClock = nullptr;
    virtual bool silent() const { return false; }

    // Sounds at least this long are music: streamed from their file as they
    // play, at the music level; shorter ones are effects, held decoded.
    static constexpr double kStreamedSeconds = 5.0;

protected:
    friend class Playback;
    struct Started { int voice; uint32_t generation; };
    // voice -1: nothing could be started (the handle then never plays).
    virtual Started start(const std::string& sound, int loops) = 0;
    virtual bool isPlaying(int voice, uint32_t generation) const = 0;
    virtual void halt(int voice, uint32_t generation) = 0;
    long now() const { return frameClock ? *frameClock : 0; }
    void record(const AudioCall& c) {
        if (keepLog) log.push_back(c);
    }
    std::map<std::string, double> seconds_;  // every loaded sound's length

private:
    // Handles hold this weakly, so that they notice when the Audio is gone.
    std::shared_ptr<Audio*> self_ = std::make_shared<Audio*>(this);
    int nextId_ = 1;
};

// Reads an OGG sound's headers: its length in seconds. Throws ContentError
// naming the file when it is no readable OGG Vorbis sound or holds no sound.
double soundSeconds(const std::string& path);

// Without a device: records calls and times each playback by the sound's length.
std::unique_ptr<Audio> makeRecordingAudio(int framesPerSecond);
// SDL2_mixer on the audio device SDL_AUDIODRIVER names (or the default one).
// Null when no device opens, with the reason in whyNot; also null while
// another mixer is open in this process (SDL2_mixer is one per process).
std::unique_ptr<Audio> makeMixerAudio(std::string* whyNot = nullptr);

}  // namespace eng
