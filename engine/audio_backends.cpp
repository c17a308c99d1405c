// The two audio backends: SDL2_mixer on a real device, and a recorder that
// plays nothing (no device, tests, benchmarks) but knows how long sounds last.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

#include "engine/audio.h"
#include "engine/content.h"

namespace eng {

namespace {

constexpr int kMaxChannels = 256;
constexpr int kRate = 44100;

// The mixer's finished callback runs on the audio thread: it only counts.
std::array<std::atomic<uint32_t>, kMaxChannels> g_finished{};

// Each finish raises the channel's count by one; MixerAudio::isPlaying compares that count with
// the number of the start it is asked about.
void onChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) g_finished[static_cast<size_t>(channel)].fetch_add(1);
}

// Decoding needs an open mixer; without a device we open the dummy driver.
bool openMixer(bool allowDevice) {
    // Kept for the whole process. An open device also serves callers that only decode, but once
    // the dummy is open a caller that wants a device gets false without another try.
    static int state = 0;  // 0 closed, 1 device, 2 dummy
    if (state == 1 || (state == 2 && !allowDevice)) return true;
    if (state == 2) return false;
    if (allowDevice) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0) {
            state = 1;
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SDL_SetHint("SDL_AUDIODRIVER", "dummy");
    if (SDL_AudioInit("dummy") == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0) {
        state = 2;
        // The dummy can decode but is not heard, so this is success only for a caller that did not
        // ask for a device.
        return !allowDevice;
    }
    throw std::runtime_error(std::string("the sound decoder cannot start: ") + Mix_GetError());
}

Mix_Chunk* loadChunk(const std::string& path) {
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) throw ContentError(path + ": not a readable OGG sound (" + Mix_GetError() + ")");
    // No one else holds the chunk yet, so it is freed before the throw.
    if (c->alen == 0) {
        Mix_FreeChunk(c);
        throw ContentError(path + ": the sound is empty");
    }
    return c;
}

// Mix_LoadWAV has converted the samples to the mixer's output format, so the length follows from
// that format and not from the file's. At 44100 Hz, two channels and 16 bits a second takes 176400
// bytes, and a chunk of 88200 lasts 0.5 s.
double chunkSeconds(const Mix_Chunk* c) {
    int freq = 0, channels = 0;
    Uint16 fmt = 0;
    Mix_QuerySpec(&freq, &fmt, &channels);
    double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(fmt) / 8);
    return bytesPerSecond > 0 ? c->alen / bytesPerSecond : 0;
}

class RecordingAudio : public Audio {
public:
    explicit RecordingAudio(int fps) : fps_(fps) {}
    bool silent() const override { return true; }

    void load(const std::map<std::string, std::string>& files) override {
        // Shared by every recorder in the process. The lock is held while decoding, so two
        // recorders loading at once never decode the same path twice.
        static std::mutex m;
        static std::map<std::string, double> cache;  // decoded once per process
        std::lock_guard<std::mutex> lock(m);
        for (auto& [name, path] : files) {
            auto it = cache.find(path);
            if (it == cache.end()) {
                openMixer(false);
                Mix_Chunk* c = loadChunk(path);
                it = cache.emplace(path, chunkSeconds(c)).first;
                Mix_FreeChunk(c);
            }
            known_[name] = true;
            // Rounded up, so that even the shortest sound lasts a frame: 0.51 s at 30 frames per
            // second is 15.3, kept as 16.
            lengthFrames_[name] = static_cast<long>(std::ceil(it->second * fps_));
        }
    }

protected:
    Started start(const std::string& sound, int loops) override {
        // The voice is the playback's index in plays_. Entries are never reused, so the generation
        // can stay 1.
        plays_.push_back({now(), lengthFrames_[sound] * loops, false});
        return {static_cast<int>(plays_.size() - 1), 1};
    }
    bool isPlaying(int channel, uint32_t) const override {
        const P& p = plays_.at(static_cast<size_t>(channel));
        // The end frame is exclusive: 16 frames played twice from frame 100 sound on frames 100 to
        // 131.
        return !p.halted && now() < p.start + p.frames;
    }
    void halt(int channel, uint32_t) override { plays_.at(static_cast<size_t>(channel)).halted = true; }

private:
    struct P { long start; long frames; bool halted; };
    int fps_;
    std::map<std::string, long> lengthFrames_;
    std::vector<P> plays_;
};

class MixerAudio : public Audio {
public:
    MixerAudio() {
        Mix_AllocateChannels(channels_);
        Mix_ChannelFinished(onChannelFinished);
    }
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
    }
    void load(const std::map<std::string, std::string>& files) override {
        for (auto& [name, path] : files) {
            chunks_[name] = loadChunk(path);
            known_[name] = true;
        }
    }

protected:
    Started start(const std::string& sound, int loops) override {
        Mix_Chunk* c = chunks_.at(sound);
        // SDL2_mixer plays a chunk loops + 1 times.
        int ch = Mix_PlayChannel(-1, c, loops - 1);
        // With every channel busy the pool doubles from 16 up to 256 and the play is tried again;
        // past that the caller gets voice -1.
        while (ch < 0 && channels_ < kMaxChannels) {
            channels_ = std::min(kMaxChannels, channels_ * 2);
            Mix_AllocateChannels(channels_);
            ch = Mix_PlayChannel(-1, c, loops - 1);
        }
        if (ch < 0) return {-1, 0};
        // Counted up before use, so a channel's first playback is generation 1 and a finish count
        // of 0 leaves it playing.
        uint32_t gen = ++started_[static_cast<size_t>(ch)];
        return {ch, gen};
    }
    bool isPlaying(int ch, uint32_t gen) const override {
        if (ch < 0 || ch >= kMaxChannels) return false;
        // Two conditions: no later start has taken the channel, and its finishes have not reached
        // this start's number. Generation 3 plays while the count is below 3.
        return started_[static_cast<size_t>(ch)] == gen && g_finished[static_cast<size_t>(ch)].load() < gen;
    }
    void halt(int ch, uint32_t gen) override {
        // Without this check an old handle would cut off the newer sound on its channel.
        if (isPlaying(ch, gen)) Mix_HaltChannel(ch);
    }

private:
    int channels_ = 16;
    std::array<uint32_t, kMaxChannels> started_{};
    std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<Audio> makeRecordingAudio(int fps) { return std::make_unique<RecordingAudio>(fps); }

std::unique_ptr<Audio> makeMixerAudio() {
    if (!openMixer(true)) return nullptr;
    return std::make_unique<MixerAudio>();
}

}  // namespace eng
