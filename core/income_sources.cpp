/*
 * Keeps a world's list of income sources and adds up those whose owner still exists.
 */
#include "core/income_sources.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/world.h"

IncomeSources& IncomeSources::Of(eng::World& w) { return w.Part<IncomeSources>(); }

IncomeSources& IncomeSources::Of(const eng::GameObject* obj) {
  return Of(obj && obj->world() ? *obj->world() : eng::W());
}

void IncomeSources::Add(eng::Component* owner, const IncomeSource* source) {
  // Drops entries of vanished owners and an earlier entry of this source, so adding it twice does
  // not count it twice.
  std::erase_if(entries_, [source](const Entry& e) { return !e.owner || e.source == source; });
  if (owner && source) entries_.push_back({eng::CompRef<eng::Component>(owner), source});
}

double IncomeSources::GoldPerSecond() const {
  double sum = 0;
  for (const Entry& e : entries_)
    if (e.owner) sum += e.source->GoldPerSecond();
  return sum;
}
