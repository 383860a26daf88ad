#include "progression/rebirth_scene.h"

#include "platform/game_object.h"
#include "platform/widgets/image.h"
#include "platform/widgets/pre_loading.h"
#include "platform/scene_objects.h"
#include "progression/progression_art.h"
#include "progression/rebirth_state_reset.h"
#include "progression/window_frame.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {
constexpr int kRebirthId = 33;
}

// Shown for a frame at most: the reset runs when the scene starts and the main scene
// follows at the end of that frame.
void BuildRebirthScene(eng::World& w) {
  eng::GameObject* bg = hud::Node(w, "Background", nullptr, {0, 0, 0}, {720, 1280});
  bg->AddComponent<eng::Image>(hud::Cf(hud::kWoodDark), eng::ImageShape::Rect);
  hud::IconNode(w, "RebirthIcon", bg, {0, 90, 0}, 160, progression::RebirthGlyph);
  hud::Caption(w, "Label_RebirthTitle", bg, {0, -50, 0}, {600, 100}, 60, hud::kGoldText, kRebirthId);

  eng::GameObject* loader = eng::CreateObject(w, "PreLoading");
  loader->AddComponent<eng::PreLoading>(progression::kMainScene);
  eng::CreateObject(w, "RebirthStateReset")->AddComponent<RebirthStateReset>()->_preLoading = loader;
}
