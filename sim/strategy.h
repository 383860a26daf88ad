#pragma once
// How the simulated player spends: once a game second a strategy looks at what the screen
// offers and buys. Rubies go to what they can buy (the two buffs, then the locked countries)
// in every strategy, since nothing else takes them.
#include <memory>
#include <string>
#include <vector>

#include "sim/game_probe.h"
#include "sim/purchase_script.h"

namespace sim {

class Strategy {
 public:
  virtual ~Strategy() = default;
  // Buys what it wants now; returns the number of purchases made. `minute` is game time.
  virtual int Spend(GameProbe& game, double minute) = 0;
  // Whether a rebirth is wanted now (the scripted strategy asks for it by name).
  virtual bool WantsRebirth(GameProbe& game, bool rebirthsOn) { return rebirthsOn && game.CanRebirth(); }
};

// "cheapest": the cheapest gold purchase on offer, again and again while the purse allows.
std::unique_ptr<Strategy> MakeCheapestFirst();
// "best": the purchase with the most income a second per gold; it saves up for it rather than
// buying something cheaper (the cheapest, while nothing yet shows an income gain).
std::unique_ptr<Strategy> MakeBestIncomePerGold();
// "script": the steps in order, each as soon as its minute has come and it is affordable.
std::unique_ptr<Strategy> MakeScripted(std::vector<PurchaseStep> steps);

// The ruby purchases every strategy makes; returns how many.
int SpendRubies(GameProbe& game);

}  // namespace sim
