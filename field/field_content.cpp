#include "field/field_content.h"

#include <string>
#include <tuple>

#include "field/field_art.h"
#include "field/move_loop.h"
#include "field/unit_move.h"
#include "platform/game_object.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/field_view.h"
#include "platform/widgets/object_link.h"
#include "platform/widgets/text3d.h"
#include "platform/scene_objects.h"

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
  eng::GameObject* model = eng::CreateObject(w, "Model", parent);
  model->AddComponent<eng::Animator>("Walk");
  return model;
}

eng::GameObject* BuildMonsterTemplate(eng::World& w, eng::GameObject* group, int variant) {
  eng::GameObject* m = eng::CreateObject(w, "Monster_" + std::to_string(variant), group);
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
  eng::GameObject* h = eng::CreateObject(w, "Hero_" + std::to_string(variant), group);
  h->localScale = {kHeroScale, kHeroScale, kHeroScale};
  auto* sprite = h->AddComponent<eng::FieldSprite>();
  sprite->sortBias = 1;  // in front of its monster at the same depth
  sprite->painter = [variant](eng::Canvas& c, const eng::SpriteContext& s) {
    const float t = static_cast<float>(s.stateTime);
    DrawHero(c, variant, Attacking(s), t, s.x, s.y, s.scale, s.facingLeft);
  };
  eng::GameObject* model = AddModel(w, h);

  eng::GameObject* fx = eng::CreateObject(w, "FxGold", h);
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

// A cloud drifts across the sky over the mine and back, lingering a moment at each side; its
// shadow slides over the ground below it.
constexpr float kCloudHeight = 5.0f;
void BuildCloud(eng::World& w, eng::GameObject* field) {
  eng::GameObject* cloud = eng::CreateObject(w, "FieldCloud", field);
  cloud->localPosition = {-7.5f, kCloudHeight, -5.5f};
  auto* sprite = cloud->AddComponent<eng::FieldSprite>();
  sprite->sortBias = 1000;  // above the figures at its depth
  // The same picture wherever it drifts: kept once and copied, as its translucent puffs are
  // many slivers to blend each frame.
  sprite->painter = [](eng::Canvas& c, const eng::SpriteContext& s) {
    c.DrawCached(eng::ArtKey("cloud").Add(s.scale), {s.x, s.y}, [&s](eng::Canvas& to) {
      const float u = s.scale / 34.0f;
      const float ground = s.y + kCloudHeight * 0.9f * s.scale;
      to.FillEllipse(s.x, ground, 70 * u, 16 * u, eng::Color{40, 25, 10, 40});
      const eng::Color white{255, 255, 255, 150};
      for (const auto& [dx, dy, r] : {std::tuple{-34.0f, 4.0f, 24.0f}, {0.0f, -10.0f, 32.0f}, {36.0f, 2.0f, 26.0f},
                                       {12.0f, 8.0f, 24.0f}, {-12.0f, 10.0f, 22.0f}})
        to.FillCircle(s.x + dx * u, s.y + dy * u, r * u, white);
    });
  };
  auto* loop = cloud->AddComponent<MoveLoop>();
  loop->_minX = -7.5f;
  loop->_maxX = 7.5f;
  loop->_speed = 0.6f;
  loop->_pauseTime = 4;
}

}  // namespace

void BuildField(eng::World& w) {
  eng::GameObject* field = eng::CreateObject(w, "MineField");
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

  eng::GameObject* home = eng::CreateObject(w, "Home", field);
  home->AddComponent<eng::FieldSprite>()->painter = [](eng::Canvas& c, const eng::SpriteContext& s) {
    DrawHome(c, s.x, s.y, s.scale, static_cast<float>(s.time));
  };

  eng::GameObject* monsters = eng::CreateObject(w, "Unit_Monster_Group", field);
  auto* monsterLink = monsters->AddComponent<eng::ObjectLink>();
  for (int k = 0; k < kMonsterArtCount; ++k) monsterLink->_object.push_back(BuildMonsterTemplate(w, monsters, k));

  eng::GameObject* heroes = eng::CreateObject(w, "Unit_Hero_Group", field);
  auto* heroLink = heroes->AddComponent<eng::ObjectLink>();
  for (int k = 0; k < kHeroArtCount; ++k) heroLink->_object.push_back(BuildHeroTemplate(w, heroes, k));
  BuildCloud(w, field);
}
