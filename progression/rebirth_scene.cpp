#include "progression/rebirth_scene.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/widgets/pre_loading.h"
#include "platform/world.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {

// Stands in for the rebirth's reset until it exists: the reset writes the progress keys and
// then enables the loader; this only enables it, so a rebirth returns to the game unchanged.
class RebirthReturn : public eng::Component {
  IM_COMPONENT(RebirthReturn)
 public:
  eng::ObjRef _preLoading;
  void Start() override {
    eng::GameObject* holder = _preLoading.get();
    if (auto* loader = holder ? holder->GetComponent<eng::PreLoading>() : nullptr) loader->SetEnabled(true);
    else eng::Log("Rebirth: the loader of the main scene is missing");
  }
  bool Switchable() const override { return false; }
};

}  // namespace

void BuildRebirthScene(eng::World& w) {
  eng::GameObject* bg = hud::Node(w, "Background", nullptr, {0, 0, 0}, {720, 1280});
  bg->AddComponent<eng::Image>(hud::Cf(hud::kWoodDark), eng::ImageShape::Rect);
  hud::Caption(w, "Label_RebirthTitle", bg, {0, 0, 0}, {600, 100}, 60, hud::kGoldText, 33);

  eng::GameObject* loader = w.CreateObject("PreLoading");
  loader->AddComponent<eng::PreLoading>("Main");
  // The rebirth's reset (RebirthStateReset) takes this object's place.
  eng::GameObject* reset = w.CreateObject("RebirthStateReset");
  reset->AddComponent<RebirthReturn>()->_preLoading = loader;
}
