#include "core/event_fx.h"

#include "core/fx_life.h"
#include "core/system_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sound_call.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {

void PaintBurst(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  const auto* life = img.gameObject()->GetComponent<FxLife>();
  hud::Burst(c, x + w / 2, y + h / 2, h / 2, life ? life->progress() : 0, img.color.a);
}

eng::GameObject* LevelupBurst(eng::World& w, eng::GameObject* layer) {
  eng::GameObject* fx = hud::Node(w, "Fx_LevelupBurst", layer, {0, 0, 0}, {160, 150});
  hud::Paint(fx, PaintBurst);
  auto* life = fx->AddComponent<FxLife>();
  life->_life = 0.8f;
  life->_rise = 14;
  life->_growTo = 1.3f;
  life->_fadeFrom = 0.35f;
  return fx;
}

// A coin with the amount it stands for, read from an in-game label when the copy appears.
eng::GameObject* GoldFloat(eng::World& w, const char* name, eng::GameObject* layer, eng::Vec3 pos, float life,
                           float rise, const eng::CompRef<eng::Label>& amount) {
  eng::GameObject* fx = hud::Node(w, name, layer, pos, {130, 40});
  hud::IconNode(w, std::string(name) + "Coin", fx, {-26, 0, 0}, 30, hud::Coin);
  hud::TextNode(w, std::string(name) + "Text", fx, {24, 1, 0}, {80, 34}, 25, hud::kGoldText, eng::TextAlign::Left,
                "+");
  auto* fl = fx->AddComponent<FxLife>();
  fl->_life = life;
  fl->_rise = rise;
  fl->_textSource = amount;
  return fx;
}

eng::CompRef<eng::Label> Ingame(SystemMgr* sys, size_t i) {
  return sys && i < sys->_ingameLabel.size() ? sys->_ingameLabel[i] : eng::CompRef<eng::Label>();
}

}  // namespace

void BuildEventFx(eng::World& w, eng::GameObject* layer, SystemMgr* sys) {
  eng::GameObject* burst = LevelupBurst(w, layer);
  // A unit's load pops up above the home; a tap's gold rises toward the purse at the top,
  // ending just under the top bar: effects stay inside the field.
  eng::GameObject* unit = GoldFloat(w, "Fx_GoldUnit", layer, {0, 300, 0}, 0.8f, 56, Ingame(sys, 0));
  eng::GameObject* tap = GoldFloat(w, "Fx_GoldTap", layer, {-70, 482, 0}, 0.6f, 32, Ingame(sys, 1));
  // Each tap's coin clinks as it appears (the copy's sound plays when the copy is shown).
  eng::GameObject* clink = hud::Node(w, "Fx_GoldTapSound", tap, {0, 0, 0}, {0, 0});
  clink->AddComponent<eng::AudioSource>();
  auto* call = clink->AddComponent<eng::SoundCall>();
  call->_soundNum = 4;
  call->_volume = 0.6f;
  for (eng::GameObject* fx : {burst, unit, tap}) {
    fx->SetActive(false);
    fx->poolCopies = true;  // copies come and go with every payment
  }
  if (sys) sys->_eventFx = {burst, unit, tap};
}
