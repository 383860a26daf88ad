#pragma once
// The "Rebirth" scene's one job: put the progress keys back to a new game's values (the
// rebirth level was raised before the scene was entered) and go on to the main scene.
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace eng {
class MessageTable;
class PrefStore;
}  // namespace eng

class RebirthStateReset : public eng::Component {
  IM_COMPONENT(RebirthStateReset)
 public:
  eng::ObjRef _preLoading;  // carries the loader of the main scene

  void Start() override { RebirthGoStateReset(); }
  const eng::MessageTable* Messages() const override;
  void RebirthGoStateReset();
  bool Switchable() const override { return false; }
};

// The writes of the reset, in their order; `now` is the local date and time as every writer
// of LastPlayTime gives it. Rubies, buffs, the rebirth level, settings and markers stay.
void ResetProgressKeys(eng::PrefStore& p, const std::string& now);
