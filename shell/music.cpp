// Music and sound effects: one track at a time on Channel1 (looping, or the
// victory music once), effects on Channel2, and the music code that focus
// regained starts again.
#include <stdexcept>

#include "shell/game_root.h"

namespace {
// The seven sounds are sound_1 .. sound_7; any other number is the code's own fault.
size_t soundNumber(int n) {
    if (n < 1 || n > 7) throw std::out_of_range("there is no sound_" + std::to_string(n) + " (the sounds are sound_1 to sound_7)");
    return static_cast<size_t>(n);
}
}  // namespace

void GameRoot::playMusic(int track, int loops) {
    // Out of focus no music starts: a screen that calls for its track meanwhile
    // (the title after the opening, a battle's start) has set the music code,
    // and the regained focus starts that track.
    if (!focused) return;
    Channel1 = platform.audio->play(sound[soundNumber(track)], loops);
}

void GameRoot::playEffect(int n) { Channel2 = platform.audio->play(sound[soundNumber(n)], 1); }

void GameRoot::handleDeactivate() {
    focused = false;
    // Before the title music there is nothing to stop. Effects play on.
    if (Channel1.empty()) return;
    Channel1.stop();
}

void GameRoot::handleActivate() {
    focused = true;
    if (playing == 0) return;
    // A regained focus can come without a loss before it: stop first, so that
    // no second copy of the track plays beyond the reach of Channel1.
    Channel1.stop();
    playMusic(static_cast<int>(playing));
}

void GameRoot::attachShellScripts() {
    addFrameScript(1, [this] { openingFrame1(); });
    // "title" frame 1: the title music, from the end of the opening and after a restart.
    addFrameScript("title", 1, [this] {
        playMusic(1);
        playing = 1;
    });
}
