// The SDL2_mixer backend: the sound device that SDL_AUDIODRIVER names.
// Implements: effects (short sounds), decoded once on their first play and
// played on mixer channels; music (long sounds), streamed from its file through
// SDL2_mixer's music hook while it plays, so that no track is held decoded;
// the levels that keep music and an effect together below full scale; a ramp
// of a few milliseconds that ends a stopped playback without a click.
// Does not: pause, seek, pan, or change levels while a sound plays.
//
// Threads: every call below runs on the main thread, except mixMusic and
// rampChannel, which the audio thread runs; they touch only the voices and
// ramps (under the mutex or through atomics) and never call the mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#include "engine/audio.h"
#include "engine/content.h"

namespace eng {

namespace {

constexpr int kRate = 44100;
constexpr int kMaxChannels = 256;
// A playing track and the tails of the tracks stopped just before it.
constexpr int kMusicVoices = 4;
// Voice numbers of the music, apart from the channels' 0 .. kMaxChannels - 1.
constexpr int kMusicVoiceBase = 1000;
constexpr double kRampSeconds = 0.005;
// Every sound is mastered to peak near 0.9: at half level each, a track and
// an effect peak together under full scale.
constexpr float kMusicLevel = 0.5f;
constexpr float kEffectLevel = 0.5f;

// SDL2_mixer holds one device per process.
bool g_mixerOpen = false;

// A stopped channel's way to silence, run in that channel's effect chain.
struct ChannelRamp {
    int channels = 2;
    float gain = 1;
    float step = 0;  // per sample frame
    std::atomic<bool> silent{false};
};

void SDLCALL rampChannel(int, void* stream, int len, void* udata) {
    auto* r = static_cast<ChannelRamp*>(udata);
    auto* s = static_cast<Sint16*>(stream);
    int samples = len / 2;
    for (int i = 0; i + r->channels <= samples; i += r->channels) {
        r->gain = std::max(0.f, r->gain - r->step);
        for (int c = 0; c < r->channels; ++c) s[i + c] = static_cast<Sint16>(s[i + c] * r->gain);
    }
    if (r->gain <= 0) r->silent.store(true);
}

// One streamed track: its file, the conversion to the device's format, and
// its gain, which falls to 0 over the ramp once it is stopped.
struct MusicVoice {
    OggVorbis_File file{};
    bool opened = false;
    SDL_AudioStream* convert = nullptr;
    int playsLeft = 0;  // plays still to come after the current one
    float gain = kMusicLevel;
    float step = 0;
    bool stopping = false;
    bool ended = false;             // the file has given its last sample
    std::atomic<bool> done{false};  // nothing more to sound
    MusicVoice() = default;
    MusicVoice(const MusicVoice&) = delete;
    MusicVoice& operator=(const MusicVoice&) = delete;
    ~MusicVoice() {
        if (convert) SDL_FreeAudioStream(convert);
        if (opened) ov_clear(&file);
    }
};

class MixerAudio : public Audio {
public:
    MixerAudio() {
        Mix_QuerySpec(&freq_, &format_, &channels_);
        rampFrames_ = std::max(1.0, kRampSeconds * freq_);
        Mix_AllocateChannels(allocated_);
        Mix_HookMusic(&MixerAudio::mixMusic, this);
    }
    ~MixerAudio() override {
        // Once the hook is gone the audio thread reads no voice; halting the
        // channels takes their ramps out of the effect chains.
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixerOpen = false;
    }

    void load(const std::map<std::string, std::string>& files) override {
        for (auto& [name, path] : files) {
            double s = soundSeconds(path);
            seconds_[name] = s;
            if (s >= kStreamedSeconds) {
                streamed_[name] = path;
                continue;
            }
            // Decoded when it first plays, so that start-up decodes nothing.
            effects_[name] = path;
            auto old = chunks_.find(name);
            if (old != chunks_.end()) {
                Mix_FreeChunk(old->second);
                chunks_.erase(old);
            }
        }
    }

protected:
    Started start(const std::string& sound, int loops) override {
        reap();
        auto s = streamed_.find(sound);
        if (s != streamed_.end()) return startMusic(s->second, loops);
        Mix_Chunk* chunk = effect(sound);
        // SDL2_mixer plays a chunk loops + 1 times.
        int ch = Mix_PlayChannel(-1, chunk, loops - 1);
        while (ch < 0 && allocated_ < kMaxChannels) {
            allocated_ = std::min(kMaxChannels, allocated_ * 2);
            Mix_AllocateChannels(allocated_);
            ch = Mix_PlayChannel(-1, chunk, loops - 1);
        }
        if (ch < 0 || ch >= kMaxChannels) return {-1, 0};
        Channel& c = channel_[static_cast<size_t>(ch)];
        c.stopped = false;
        c.ramping = false;
        return {ch, ++c.generation};
    }

    bool isPlaying(int voice, uint32_t gen) const override {
        if (voice >= kMusicVoiceBase && voice < kMusicVoiceBase + kMusicVoices) {
            const Music& m = music_[static_cast<size_t>(voice - kMusicVoiceBase)];
            return m.generation == gen && !m.stopped && m.voice && !m.voice->done.load();
        }
        if (voice < 0 || voice >= kMaxChannels) return false;
        const Channel& c = channel_[static_cast<size_t>(voice)];
        return c.generation == gen && !c.stopped && Mix_Playing(voice);
    }

    void halt(int voice, uint32_t gen) override {
        if (!isPlaying(voice, gen)) return;
        if (voice >= kMusicVoiceBase) {
            Music& m = music_[static_cast<size_t>(voice - kMusicVoiceBase)];
            m.stopped = true;
            std::lock_guard<std::mutex> lock(mutex_);
            m.voice->stopping = true;
            m.voice->step = m.voice->gain / static_cast<float>(rampFrames_);
            return;
        }
        // The channel sounds on, falling silent over the ramp; the next start
        // halts it (the mixer is never called from the audio thread).
        Channel& c = channel_[static_cast<size_t>(voice)];
        c.stopped = true;
        c.ramping = true;
        c.ramp.channels = channels_;
        c.ramp.gain = 1;
        c.ramp.step = 1.f / static_cast<float>(rampFrames_);
        c.ramp.silent.store(false);
        Mix_RegisterEffect(voice, rampChannel, nullptr, &c.ramp);
    }

private:
    struct Channel {
        uint32_t generation = 0;
        bool stopped = false;
        bool ramping = false;
        ChannelRamp ramp;
    };
    struct Music {
        std::unique_ptr<MusicVoice> voice;  // swapped only under the mutex
        uint32_t generation = 0;
        bool stopped = false;
    };

    // An effect's samples, decoded on its first play: a few milliseconds
    // for a short sound, in the frame that plays it.
    Mix_Chunk* effect(const std::string& name) {
        auto known = chunks_.find(name);
        if (known != chunks_.end()) return known->second;
        const std::string& path = effects_.at(name);
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) throw ContentError(path + ": not a readable OGG sound (" + Mix_GetError() + ")");
        Mix_VolumeChunk(c, static_cast<int>(kEffectLevel * MIX_MAX_VOLUME));
        chunks_[name] = c;
        return c;
    }
    Started startMusic(const std::string& path, int loops) {
        auto v = std::make_unique<MusicVoice>();
        if (ov_fopen(path.c_str(), &v->file) != 0) return {-1, 0};
        v->opened = true;
        const vorbis_info* info = ov_info(&v->file, -1);
        if (!info) return {-1, 0};
        v->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                        format_, static_cast<Uint8>(channels_), freq_);
        if (!v->convert) return {-1, 0};
        v->playsLeft = loops - 1;
        // A free voice, or else the tail of a stopped track, cut short.
        size_t slot = kMusicVoices;
        for (size_t i = 0; i < kMusicVoices && slot == kMusicVoices; ++i)
            if (!music_[i].voice) slot = i;
        for (size_t i = 0; i < kMusicVoices && slot == kMusicVoices; ++i)
            if (music_[i].stopped) slot = i;
        if (slot == kMusicVoices) return {-1, 0};
        Music& m = music_[slot];
        {
            std::lock_guard<std::mutex> lock(mutex_);
            std::swap(m.voice, v);
        }
        m.stopped = false;
        return {kMusicVoiceBase + static_cast<int>(slot), ++m.generation};
    }

    // Ends what has fallen silent: ramped channels are halted, finished
    // tracks closed (outside the lock, so the audio thread never waits on a file).
    void reap() {
        for (int ch = 0; ch < allocated_ && ch < kMaxChannels; ++ch) {
            Channel& c = channel_[static_cast<size_t>(ch)];
            if (c.ramping && c.ramp.silent.load()) {
                c.ramping = false;
                Mix_HaltChannel(ch);
            }
        }
        std::array<std::unique_ptr<MusicVoice>, kMusicVoices> gone;
        std::lock_guard<std::mutex> lock(mutex_);
        for (size_t i = 0; i < kMusicVoices; ++i)
            if (music_[i].voice && music_[i].voice->done.load()) std::swap(gone[i], music_[i].voice);
    }

    static void SDLCALL mixMusic(void* udata, Uint8* stream, int len) {
        auto* self = static_cast<MixerAudio*>(udata);
        std::lock_guard<std::mutex> lock(self->mutex_);
        for (auto& m : self->music_)
            if (m.voice && !m.voice->done.load()) self->sound(*m.voice, reinterpret_cast<Sint16*>(stream), len / 2);
    }

    // Adds one track's next samples to the stream (audio thread).
    void sound(MusicVoice& v, Sint16* out, int samples) {
        const int block = static_cast<int>(block_.size()) / channels_ * channels_;
        int mixed = 0;
        while (mixed < samples && !v.done.load()) {
            int got = fetch(v, block_.data(), std::min(block, samples - mixed));
            if (got <= 0) {
                v.done.store(true);
                break;
            }
            for (int i = 0; i + channels_ <= got; i += channels_) {
                if (v.stopping) v.gain = std::max(0.f, v.gain - v.step);
                for (int c = 0; c < channels_; ++c) block_[size_t(i + c)] = static_cast<Sint16>(block_[size_t(i + c)] * v.gain);
            }
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out + mixed), reinterpret_cast<const Uint8*>(block_.data()), AUDIO_S16SYS,
                               static_cast<Uint32>(got * 2), SDL_MIX_MAXVOLUME);
            mixed += got;
            if (v.stopping && v.gain <= 0) v.done.store(true);
        }
    }

    // Up to `want` samples of the track in the device's format; fewer only at its end.
    static int fetch(MusicVoice& v, Sint16* dst, int want) {
        int have = 0, idle = 0;
        while (have < want) {
            int got = SDL_AudioStreamGet(v.convert, dst + have, (want - have) * 2);
            if (got < 0) break;
            have += got / 2;
            if (have >= want || v.ended) break;
            char buf[4096];
            int section = 0;
            long r = ov_read(&v.file, buf, sizeof buf, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
            if (r > 0) {
                SDL_AudioStreamPut(v.convert, buf, static_cast<int>(r));
                idle = 0;
            } else if (++idle > 8) {
                v.ended = true;  // nothing comes however often it is asked
                SDL_AudioStreamFlush(v.convert);
            } else if (r == 0 && v.playsLeft > 0 && ov_pcm_seek(&v.file, 0) == 0) {
                --v.playsLeft;  // the next play of a looped track
            } else if (r != OV_HOLE) {
                v.ended = true;  // its last play is over (or the file is broken)
                SDL_AudioStreamFlush(v.convert);
            }
        }
        return have;
    }

    int freq_ = kRate, channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    double rampFrames_ = 1;
    int allocated_ = 16;
    std::array<Channel, kMaxChannels> channel_{};
    std::array<Music, kMusicVoices> music_{};
    std::mutex mutex_;
    std::array<Sint16, 4096> block_{};  // the audio thread's scratch
    std::map<std::string, std::string> effects_;  // name -> path
    std::map<std::string, Mix_Chunk*> chunks_;     // the effects decoded so far
    std::map<std::string, std::string> streamed_;
};

}  // namespace

std::unique_ptr<Audio> makeMixerAudio(std::string* whyNot) {
    auto fail = [&](const std::string& why) {
        if (whyNot) *whyNot = why;
        return std::unique_ptr<Audio>();
    };
    if (g_mixerOpen) return fail("the sound device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    g_mixerOpen = true;
    return std::make_unique<MixerAudio>();
}

}  // namespace eng
