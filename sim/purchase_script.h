#pragma once
// A script of purchases for the simulator: one line each, "MINUTE NAME [COUNT]", bought in
// the order given, each as soon as the game minute has come and the purse allows. NAME is a
// statistic ("UnitDigGold"), a buff ("BuffEarnGoldUp"), a holding ("Building3", "Kingdom0",
// "Conquest2") or "Rebirth". Blank lines and lines starting with '#' are ignored.
#include <string>
#include <vector>

namespace sim {

struct PurchaseStep {
  double minute = 0;
  std::string name;
  int count = 1;
  int line = 0;
};

// False, with *error naming the line, on a malformed line or an unknown name.
bool ParsePurchaseScript(const std::string& text, std::vector<PurchaseStep>* steps, std::string* error);

}  // namespace sim
