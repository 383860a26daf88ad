#pragma once
// Marks the component that walks a hero on the field: SystemMgr switches it on in each new
// hero it copies from a template (whose own stays off). The field's walker implements it.
class HeroWalk {
 public:
  virtual ~HeroWalk() = default;
};

// The fixed parts of one hero trip, kept here so that the walker that plays them and the
// income readout that averages them share one set of numbers. A trip is a walk out and a
// walk back (1 / speed seconds each), the strike before the dig, the dig (critical or
// ordinary) and the rest at home.
namespace hero_trip {
inline constexpr float kStrikeLead = 0.2f;   // the hero strikes before the monster answers
inline constexpr float kCriticalDig = 0.5f;  // a critical dig's length, whatever the dig time
inline constexpr float kRestMin = 0.1f, kRestMax = 0.3f;  // the rest at home, drawn evenly

// The average length of a trip in seconds, with a critical dig whenever a draw from 0 to
// 100 is at most criRate; 0 when the hero does not walk.
inline double AverageSeconds(float speed, float digTime, float criRate) {
  if (!(speed > 0)) return 0;
  double critical = static_cast<double>(criRate) / 100.0;
  critical = critical < 0 ? 0 : critical > 1 ? 1 : critical;
  const double dig = critical * kCriticalDig + (1 - critical) * digTime;
  return 2.0 / speed + kStrikeLead + dig + (kRestMin + kRestMax) / 2.0;
}
}  // namespace hero_trip
