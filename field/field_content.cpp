#include "field/field_content.h"

#include <string>

#include "field/field_art.h"
#include "field/unit_move.h"
#include "platform/game_object.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/field_view.h"
#include "platform/widgets/object_link.h"
#include "platform/widgets/text3d.h"
#include "platform/world.h"

namespace {

constexpr float kPixelsPerUnit = 34;
constexpr float kHeroScale = 0.85f;     // about 58 px tall on screen
constexpr float kMonsterScale = 0.9f;
constexpr float kGoldLabelHeight = 2.2f;  // field units above the feet, over the head
// A monster stands a little behind its dig spot, as seen from the hero facing it.
constexpr float kMonsterStandOff = 0.9f;

bool Attacking(const eng::SpriteContext& s) { return s.state && *s.state == "Attack"; }

// The attack swing starts from its beginning when the state begins; idle loops run on the
// scene clock.
float AnimTime(const eng::SpriteContext& s) { return static_cast<float>(Attacking(s) ? s.stateTime : s.time); }

eng::GameObject* AddModel(eng::World& w, eng::GameObject* parent) {
  eng::GameObject* model = w.CreateObject("Model", parent);
  model->AddComponent<eng::Animator>("Walk");
  return model;
}

eng::GameObject* BuildMonsterTemplate(eng::World& w, eng::GameObject* group, int variant) {
  eng::GameObject* m = w.CreateObject("Monster_" + std::to_string(variant), group);
  m->localScale = {kMonsterScale, kMonsterScale, kMonsterScale};
  auto* sprite = m->AddComponent<eng::FieldSprite>();
  sprite->painter = [variant](eng::Canvas& c, const eng::SpriteContext& s) {
    const float back = kMonsterStandOff * s.scale * (s.facingLeft ? 1.0f : -1.0f);
    DrawMonster(c, variant, Attacking(s), AnimTime(s), s.x + back, s.y, s.scale, s.facingLeft);
  };
  eng::GameObject* model = AddModel(w, m);
  m->AddComponent<eng::ObjectLink>()->_object = {model};
  m->SetActive(false);
  m->poolCopies = true;  // a copy appears and goes on every trip of a unit
  return m;
}

eng::GameObject* BuildHeroTemplate(eng::World& w, eng::GameObject* group, int variant) {
  eng::GameObject* h = w.CreateObject("Hero_" + std::to_string(variant), group);
  h->localScale = {kHeroScale, kHeroScale, kHeroScale};
  auto* sprite = h->AddComponent<eng::FieldSprite>();
  sprite->sortBias = 1;  // in front of its monster at the same depth
  sprite->painter = [variant](eng::Canvas& c, const eng::SpriteContext& s) {
    const float t = static_cast<float>(s.stateTime);
    DrawHero(c, variant, Attacking(s), t, s.x, s.y, s.scale, s.facingLeft);
  };
  eng::GameObject* model = AddModel(w, h);

  eng::GameObject* fx = w.CreateObject("FxGold", h);
  fx->localPosition = {0, kGoldLabelHeight, 0};
  auto* text = fx->AddComponent<eng::Text3D>();
  text->fontSize = 20;
  text->color = {1.0f, 0.824f, 0.29f, 1};
  fx->SetActive(false);

  auto* unit = h->AddComponent<UnitMove>();
  unit->_heroAnimator = model->GetComponent<eng::Animator>();
  unit->_fxGold = fx;
  unit->SetEnabled(false);
  h->SetActive(false);
  return h;
}

}  // namespace

void BuildField(eng::World& w) {
  eng::GameObject* field = w.CreateObject("MineField");
  field->localPosition = {0, 230, 0};
  field->size = {720, 620};
  auto* view = field->AddComponent<eng::FieldView>();
  view->pixelsPerUnit = kPixelsPerUnit;
  view->background = [](eng::Canvas& c, float x, float y, float wd, float ht, double t) {
    // The ground's soft patches may reach past its box; the panels below must not show them.
    c.SetClip(x, y, wd, ht);
    DrawMineField(c, x, y, wd, ht, static_cast<float>(t));
    c.SetClip(0, 0, 0, 0);
  };

  eng::GameObject* home = w.CreateObject("Home", field);
  home->AddComponent<eng::FieldSprite>()->painter = [](eng::Canvas& c, const eng::SpriteContext& s) {
    DrawHome(c, s.x, s.y, s.scale, static_cast<float>(s.time));
  };

  eng::GameObject* monsters = w.CreateObject("Unit_Monster_Group", field);
  auto* monsterLink = monsters->AddComponent<eng::ObjectLink>();
  for (int k = 0; k < kMonsterArtCount; ++k) monsterLink->_object.push_back(BuildMonsterTemplate(w, monsters, k));

  eng::GameObject* heroes = w.CreateObject("Unit_Hero_Group", field);
  auto* heroLink = heroes->AddComponent<eng::ObjectLink>();
  for (int k = 0; k < kHeroArtCount; ++k) heroLink->_object.push_back(BuildHeroTemplate(w, heroes, k));
}
