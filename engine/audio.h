// Sound playback: sounds loaded once, each playback on its own mixer channel,
// handles that never stop a later sound on a reused channel.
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
// is safe on an empty handle and after the playback has ended.
class Playback {
public:
    Playback() = default;
    bool empty() const { return audio_ == nullptr; }
    bool playing() const;
    void stop();
    int id() const { return id_; }
    const std::string& sound() const { return sound_; }

private:
    friend class Audio;
    Audio* audio_ = nullptr;
    int channel_ = -1;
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
    virtual ~Audio() = default;
    // Loads every sound; throws ContentError naming a broken file.
    virtual void load(const std::map<std::string, std::string>& files) = 0;
    // Throws ContentError when no sound of that name was loaded.
    Sound sound(const std::string& name) const;
    // Plays a sound from its start, `loops` times in a row (1 = once).
    Playback play(const Sound& s, int loops);
    std::vector<AudioCall> log;
    // The game's frame counter, for the log and for timing recorded sounds.
    long* frameClock = nullptr;
    virtual bool silent() const { return false; }

protected:
    friend class Playback;
    struct Started { int channel; uint32_t generation; };
    virtual Started start(const std::string& sound, int loops) = 0;
    virtual bool isPlaying(int channel, uint32_t generation) const = 0;
    virtual void halt(int channel, uint32_t generation) = 0;
    long now() const { return frameClock ? *frameClock : 0; }
    std::map<std::string, bool> known_;

private:
    int nextId_ = 1;
};

// Without a device: records calls and times each playback by the sound's length.
std::unique_ptr<Audio> makeRecordingAudio(int framesPerSecond);
// SDL2_mixer on the audio device; null when there is no device.
std::unique_ptr<Audio> makeMixerAudio();

}  // namespace eng
