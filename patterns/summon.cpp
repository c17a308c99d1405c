// The summon animation: the clip a board cell shows while it holds a monster.
// One behaviour for all 51 monsters and both players: the summon sound at
// frame 2, the claims and the woosh at 30, the arena's count at 35 and an
// idle loop from 82 back to 36. It ends when its cell leaves the monster's code.
#include "deck/catalogue_data.h"
#include "shell/game_root.h"

#include <memory>

std::string GameRoot::summonClass(int monster, int player) {
    // The five without a class of their own share the plain generic summon.
    bool classless = monster == 22 || monster == 42 || monster == 44 || monster == 47 || (monster == 10 && player == 2);
    std::string n = std::to_string(monster) + (player == 1 ? "" : "c");
    if (classless) return "summon" + n + "_generic";
    return "summon" + n + "_" + std::to_string(player == 1 ? 98 + 2 * monster : 202 + monster);
}

void GameRoot::registerSummonClasses() {
    for (int monster = 1; monster <= catalogue::kMonsters; ++monster)
        for (int player = 1; player <= 2; ++player) {
            const std::string cls = summonClass(monster, player);
            platform.content->requireTimeline(cls);  // every summon must be in the content: fail loudly at start-up
            platform.content->onClass(cls, [this, monster, player](eng::Clip& clip) { attachSummon(clip, monster, player); });
        }
}

void GameRoot::attachSummon(eng::Clip& clip, int monster, int player) {
    eng::Clip* c = &clip;
    // The placement counts its turn as the monster lands, so the animation
    // knows from its start which placement made it.
    const int placement = turncount;
    clip.addFrameScript(2, [this] { playEffect(4); });
    if (catalogue::monster(monster).pattern.size > 0)
        clip.addFrameScript(30, [this, c, monster, player] {
            // The claim origin is the cell the animation stands in, wherever
            // later taps have moved `field` since.
            const eng::Piece* home = c->parent();
            if (home && home->name.rfind("area", 0) == 0) {
                std::vector<bool> taken = claim(std::stoi(home->name.substr(4)), monster, player);
                // The burst shows only the cells that were taken.
                for (size_t k = 0; k < taken.size(); ++k)
                    if (auto flash = c->child("claim_" + std::to_string(k + 1))) flash->setVisible(taken[k]);
            }
            playEffect(6);
        });
    clip.addFrameScript(35, [this, placement] { countPlacement(placement); });
    clip.addFrameScript(82, [c] { c->gotoAndPlay(36); });
}
