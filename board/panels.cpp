// The battle squad panels: each player's eight slots, sliding in for his turn.
// Frame 1 is the closed panel, where the slots are refilled; 2 to 8 open it;
// from 9 it closes and runs on to frame 1 again.
#include "shell/game_root.h"

eng::Clip* GameRoot::panel(int player) const {
    // Only a battle calls for a panel, and every battle frame holds both.
    const eng::PiecePtr& p = player == 1 ? insert_team1 : insert_team2;
    if (p && p->asClip()) return p->asClip();
    return &needClip(player == 1 ? "insert_team1" : "insert_team2");
}

void GameRoot::registerPanelClasses() {
    struct Side { const char* panelClass; const char* pickerClass; const char* picker; const char* slot; const char* staff; int player; };
    static const Side sides[2] = {
        {"Insert_team1", "insert_team1b_96", "insert_team1b", "squadfieldA", "staffA", 1},
        {"Insert_team2", "insert_team2b_98", "insert_team2b", "squadfieldB", "staffB", 2},
    };
    for (const Side& side : sides) {
        const Side* sd = &side;
        platform.content->onClass(side.panelClass, [this, sd](eng::Clip& panelClip) {
            eng::Clip* pc = &panelClip;
            panelClip.addFrameScript(1, [this, sd, pc] {
                pc->stop();
                auto picker = pc->need(sd->picker);
                const std::vector<int>& list = sd->player == 1 ? array1 : array2;
                const std::array<int, 9>& marks = sd->player == 1 ? squadA : squadB;
                // Slot k shows the k-th monster of the squad list...
                for (size_t k = 1; k <= 8; ++k) {
                    eng::Clip& slot = picker->needClip(sd->slot + std::to_string(k));
                    int monster = k <= list.size() ? list[k - 1] : 100;  // a short list leaves the slot empty
                    slot.gotoAndStop(monster >= 1 && monster <= 51 ? monster : 100);
                }
                // ...and the slots already placed are hidden.
                for (size_t k = 1; k <= 8; ++k)
                    if (auto slot = picker->need(sd->slot + std::to_string(k))) {
                        if (marks[k] == 0)
                            slot->setSize(100, 100);
                        else
                            slot->setSize(0, 0);
                    }
            });
            panelClip.addFrameScript(8, [pc] { pc->stop(); });
        });
        platform.content->onClass(side.pickerClass, [this, sd](eng::Clip& pickerClip) {
            eng::Clip* pk = &pickerClip;
            pickerClip.addFrameScript(1, [this, sd, pk] {
                for (int k = 1; k <= 8; ++k) {
                    auto slot = pk->need(sd->slot + std::to_string(k));
                    slot->on(eng::InputKind::Tap, sd->staff + std::to_string(k), [this, sd, k](const eng::PointerEvent&) {
                        (sd->player == 1 ? squadselectA : squadselectB) = k;
                    });
                }
            });
        });
    }
}
