#pragma once

#include <array>
#include <cstdint>

// Converts a price to a 32-bit float, scales it by the cost factor d in
// 32-bit floats and truncates toward zero. Prices are shown as the player
// pays them, float rounding included (43,000,000,000 becomes 43,000,000,512).
// Products beyond the int64 range saturate; NaN gives 0.
int64_t FloatPriceStep(int64_t bracket, float d);

// Level-to-value functions of the economy and the two combined modifiers:
// the income multiplier E (_allBuffEarnGoldUp) and the cost factor D
// (_allBuffLvupGoldDown). The session controller holds one Curves, keeps the
// modifier fields current and calls these.
//
// Float formulas are level * a + b in 32-bit floats with two roundings; the
// build has -ffp-contract=off, so no fused multiply-add sneaks in.
// The integer "digits * level" brackets are 32-bit and wrap on overflow, as
// such arithmetic does in 32 bits; that takes a level above 10^8, which no
// save reaches (the statistics stop at 99999).
struct Curves {
  static constexpr int32_t kStateMaxLevel = 99990;  // highest level a statistic is bought from

  // Price of the one level-up from level k + 1; from entry 14 on it is 43 * (k + 1)^3.
  static constexpr std::array<int64_t, 24> _lvupGoldSet = {
      3,      20,     40,     80,     160,    320,    640,    1280,
      2560,   5120,   10240,  20480,  40960,  81920,  145125, 176128,
      211259, 250776, 294937, 344000, 398223, 457864, 523181, 594432};

  int64_t _buffEarnGoldUp = 1;
  int64_t _rebirthEarnGoldUp = 1;
  int64_t _allBuffEarnGoldUp = 1;  // E
  float _buffLvupGoldDown = 1.0f;
  float _rebirthLvupGoldDown = 1.0f;
  float _allBuffLvupGoldDown = 1.0f;  // D
  int32_t _addLevelCount = 1;         // levels per purchase, 1 or 10

  // Statistics of the hero units and the home.
  static int32_t UnitCount(int32_t lv);
  int64_t UnitDigGold(int32_t lv) const;  // E * (digits(lv) * lv * 2)
  static float UnitSpeed(int32_t lv);
  static float UnitDigTime(int32_t lv);  // never below 0
  static float UnitCriRate(int32_t lv);
  int64_t HomeLevel(int32_t lv) const;  // E * (digits(lv) * lv); also the tap gold
  static float FeverCharge(int32_t lv);
  static float SkillCooltime(int32_t lv);

  // Ruby buffs and rebirth.
  static int32_t BuffEarnGoldUp(int32_t lv);
  static int32_t RebirthEarnGoldUp(int32_t lv);
  static float BuffLvupGoldDown(int32_t lv);
  static float RebirthLvupGoldDown(int32_t lv);

  // E from _buffEarnGoldUp and _rebirthEarnGoldUp: the buff and the rebirth
  // bonus add up when both are active, otherwise the active one counts.
  int64_t AllBuffEarnGoldUp() const;
  // D = _buffLvupGoldDown * _rebirthLvupGoldDown.
  float AllBuffLvupGoldDown() const;

  // Gold price of the next _addLevelCount levels of a statistic at level lv,
  // every step scaled by D on its own; 0 for a count other than 1 or 10.
  int64_t LevelupGoldCount(int32_t lv) const;

  // Ruby price of the next buff level; 0 once the buff is at its maximum.
  static int32_t BuffEarnGoldUpLvupGoldCount(int32_t lv);
  static int32_t BuffLvupGoldDownLvupGoldCount(int32_t lv);

 private:
  int64_t StepPrice(int64_t level) const;
};
