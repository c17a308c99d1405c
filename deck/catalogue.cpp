// The catalogue: 51 monsters and what each costs to take into a squad. The
// costs live in the generated table beside the claim patterns they equal.
#include "deck/catalogue_data.h"
#include "shell/game_root.h"

int GameRoot::cost(int monster) { return catalogue::monster(monster).cost; }
