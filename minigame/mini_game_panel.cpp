#include "minigame/mini_game_panel.h"

#include "core/fx_life.h"
#include "minigame/mini_game.h"
#include "minigame/turn_control.h"
#include "platform/game_object.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/auto_move.h"
#include "platform/widgets/box_trigger.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/trigger_send_message.h"
#include "platform/widgets/tween.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"
#include "ui/panel_frame.h"
#include "ui/panel_stack.h"
#include "ui/price_button.h"
#include "ui/veil.h"

namespace minigame {
namespace {

constexpr int kTitleText = 87, kStartText = 88, kHighScoreText = 89, kRewardText = 90, kHintText = 91;
constexpr eng::Vec3 kHidden{0, -1500, 0}, kShown{0, 10, 0};
constexpr float kPanelW = 660;

// The arena is drawn at a scale, so that the game's own distances (monsters appear 720 to
// either side) span its width.
constexpr float kArenaScale = 0.43f;
constexpr eng::Vec2 kArenaPixels{620, 430};
constexpr float kArenaY = 20;  // in the panel's body
constexpr float kWalkLine = -315;  // the hero's and the monsters' height in the arena
// Boxes in arena units. The strike zone lies just beyond the hero's body (the two must not
// touch: a zone's contact removes what it meets) and is narrow: a monster meets it for
// about 0.06 s of its walk before it meets the body, so the hero must face it as it
// arrives. A wide strike let a hero turning blindly every half second strike them all.
constexpr eng::Vec2 kFigureBox{280, 256}, kBodyBox{110, 200}, kStrikeBox{16, 200}, kMonsterBox{100, 200};
constexpr float kStrikeReach = kBodyBox.x / 2 + 1 + kStrikeBox.x / 2;  // the strike zone's centre
constexpr float kWalkSpeed = 0.4f;  // a share of the way a second: a monster crosses in 2.5 s
constexpr int kHeroVariant = 1, kLeftMonster = 1, kRightMonster = 2;

// Keeps the arena's figures inside it: a struck monster is parked out of sight above.
class ArenaClip : public eng::Component {
  IM_COMPONENT(ArenaClip)
 public:
  bool ClipsChildren() const override { return true; }
  bool Switchable() const override { return false; }
};

eng::GameObject* Zone(eng::World& w, const char* name, eng::GameObject* hero, float x, eng::Vec2 box,
                      eng::GameObject* game, const char* message, bool removes) {
  eng::GameObject* z = eng::CreateObject(w, name, hero);
  z->localPosition = {x, 0, 0};
  z->AddComponent<eng::BoxTrigger2D>()->boxSize = box;
  auto* report = z->AddComponent<TriggerSendMessage>();
  report->_messageTarget = game;
  report->_message = message;
  report->_isDestroy = removes;
  return z;
}

eng::GameObject* BuildHero(eng::World& w, eng::GameObject* arena, eng::GameObject* game, FigureFn art,
                           MiniGame* mg) {
  eng::GameObject* hero = hud::Node(w, "MiniGameHero", arena, {0, kWalkLine, 0}, kFigureBox);
  mg->_heroAni = hero->AddComponent<eng::Animator>("Idle");
  hud::Paint(hero, FigurePainter(art, kHeroVariant, MiniGame::kAttackState));
  Zone(w, "HeroBodyZone", hero, 0, kBodyBox, game, "HeroDeath", false);
  Zone(w, "HeroStrikeZone", hero, kStrikeReach, kStrikeBox, game, "MonsterDeath", true);
  mg->_fxPosition = hud::Node(w, "FxPosition", hero, {0, 230, 0}, {});
  return hero;
}

eng::GameObject* BuildMonster(eng::World& w, eng::GameObject* arena, FigureFn art) {
  eng::GameObject* m = hud::Node(w, "MiniGameMonster", arena, MiniGame::kSpawnLeft, kFigureBox);
  m->tag = MiniGame::kMonsterTag;
  hud::Paint(m, MonsterPainter(art, kLeftMonster, kRightMonster));
  auto* move = m->AddComponent<AutoMove>();
  move->_isStartPosSpawnPos = true;
  move->_endPos = {0, kWalkLine, 0};
  move->_speed = kWalkSpeed;
  // The contact box sits on a child: the hero's strike removes the box's parent.
  eng::CreateObject(w, "MonsterBody", m)->AddComponent<eng::BoxTrigger2D>()->boxSize = kMonsterBox;
  m->SetActive(false);
  m->poolCopies = true;
  return m;
}

eng::GameObject* BuildHitLabel(eng::World& w, eng::GameObject* fxGroup) {
  eng::GameObject* fx = hud::TextNode(w, "Fx_HitLabel", fxGroup, {}, {120, 56}, 44, hud::kGoldText,
                                      eng::TextAlign::Center, "+1");
  auto* life = fx->AddComponent<FxLife>();
  life->_life = 0.6f;
  life->_rise = 60;
  life->_growTo = 1.3f;
  fx->SetActive(false);
  fx->poolCopies = true;
  return fx;
}

eng::GameObject* BuildHeroDeath(eng::World& w, eng::GameObject* place) {
  eng::GameObject* fx = hud::Node(w, "Fx_HeroDeath", place, {}, {200, 200});
  hud::Paint(fx, PuffPainter());
  auto* life = fx->AddComponent<FxLife>();
  life->_life = 1.0f;
  life->_rise = 20;
  life->_growTo = 1.4f;
  fx->SetActive(false);
  return fx;
}

void BuildReward(eng::World& w, eng::GameObject* body, MiniGame* mg) {
  eng::GameObject* card = hud::Node(w, "Panel_MiniGameReward", body, {0, 40, 0}, {440, 250});
  hud::Paint(card, CardPainter());
  hud::Caption(w, "Label_MiniGameRewardTitle", card, {0, 78, 0}, {360, 44}, 32, hud::kGoldText, kRewardText);
  hud::IconNode(w, "RewardCoin", card, {-150, 5, 0}, 46, hud::Coin);
  mg->_rewardGroup = hud::TextNode(w, "Label_MiniGameReward", card, {20, 5, 0}, {300, 60}, 42, hud::kGoldText);
  eng::GameObject* best = hud::Node(w, "Fx_HighScore", card, {0, -84, 0}, {290, 54});
  hud::Paint(best, RibbonPainter());
  hud::Caption(w, "Label_MiniGameNewBest", best, {14, 4, 0}, {200, 36}, 24, hud::kCream, kHighScoreText);
  mg->_fxHighScore = best;
}

void BuildTurnButton(eng::World& w, const char* name, eng::GameObject* body, float x, eng::GameObject* game,
                     int value) {
  eng::GameObject* bn = hud::Node(w, name, body, {x, -318, 0}, {290, 136});
  hud::Paint(bn, TurnButtonPainter(value == 1));
  hud::AddButton(bn, false);  // pressed many times a second: the strike's own sound answers
  auto* turn = bn->AddComponent<TurnControl>();
  turn->_target = game;
  turn->_value = value;
}

}  // namespace

eng::GameObject* BuildMiniGamePanel(eng::World& w, const MiniGameScenery& scenery) {
  eng::GameObject* panel = hud::Node(w, "Panel_MiniGame", nullptr, kHidden, {kPanelW, 860});
  auto* tween = panel->AddComponent<eng::Tween>();
  tween->from = kHidden;
  tween->to = kShown;
  // A dim veil under the frame, over the whole screen once the panel is up: the tab bar and
  // the field take no press while the mini game is open, and should look it.
  eng::GameObject* veil = ui::BuildVeil(w, "MiniGameVeil", panel, 0.45f);
  veil->localPosition = {-kShown.x, -kShown.y, 0};
  ui::PanelFrame frame = ui::AddTallPanelFrame(w, panel, "Bn_MiniGameClose", "Label_MiniGameTitle", kTitleText);

  eng::GameObject* game = eng::CreateObject(w, "MiniGame", panel);
  game->AddComponent<eng::AudioSource>();
  auto* mg = game->AddComponent<MiniGame>();
  mg->audioClips = scenery.clips;
  mg->_bnClose = frame.close;

  eng::GameObject* body = frame.body;  // an opaque board (the frame's occluder)
  eng::GameObject* best = hud::Node(w, "BestScorePlate", body, {-200, 318, 0}, {200, 96});
  hud::Paint(best, PlatePainter());
  mg->_labelBestScore =
      hud::TextNode(w, "Label_MiniGameBestScore", best, {0, 0, 0}, {184, 84}, 26, hud::kTan)->GetComponent<eng::Label>();
  mg->_labelMonDeathCount =
      hud::TextNode(w, "Label_MiniGamePoints", body, {0, 318, 0}, {200, 96}, 80, hud::kCream)->GetComponent<eng::Label>();

  eng::GameObject* arena = hud::Node(w, "MiniGameArena", body, {0, kArenaY, 0},
                                     {kArenaPixels.x / kArenaScale, kArenaPixels.y / kArenaScale});
  arena->localScale = {kArenaScale, kArenaScale, 1};
  eng::Image* arenaImage = hud::Paint(arena, ArenaPainter(scenery.ground));
  arenaImage->livePainter = ArenaGlintPainter(scenery.glints);
  arena->AddComponent<ArenaClip>();
  mg->_heroBox = BuildHero(w, arena, game, scenery.hero, mg);
  mg->_monsterBox = BuildMonster(w, arena, scenery.monster);

  // Effects above the arena, at the interface's own scale.
  eng::GameObject* fxGroup = hud::Node(w, "MiniGameFx", body, {}, {});
  mg->_fxHitLabel = BuildHitLabel(w, fxGroup);
  eng::GameObject* deathPlace = hud::Node(w, "HeroDeathPlace", body, {0, kArenaY + kWalkLine * kArenaScale + 10, 0}, {});
  mg->_fxHeroDeth = BuildHeroDeath(w, deathPlace);

  ui::PriceButtonParts start =
      ui::BuildCaptionButton(w, "Bn_MiniGameStart", body, {0, 40, 0}, {260, 96}, "", 0x4cae3a);
  start.caption->gameObject()->SetActive(false);
  hud::Caption(w, "Label_MiniGameStart", start.button, {0, 2, 0}, {220, 60}, 36, hud::kCream, kStartText);
  hud::SendOnTap(start.button, game, "GameStart");
  eng::GameObject* hintPlate = hud::Node(w, "MiniGameHint", start.button, {0, 122, 0}, {540, 86});
  hud::Paint(hintPlate, PlatePainter());
  hud::Caption(w, "Label_MiniGameHint", hintPlate, {0, 0, 0}, {520, 80}, 26, hud::kCream, kHintText);
  mg->_bnStart = start.button;

  BuildReward(w, body, mg);
  BuildTurnButton(w, "Bn_MiniGameLeft", body, -160, game, 0);
  BuildTurnButton(w, "Bn_MiniGameRight", body, 160, game, 1);

  // The back key's button: the close button hides during a bout, and a phone's back key
  // must still get the player out. It has no size, so no press lands on it.
  eng::GameObject* back = hud::Node(w, "Bn_MiniGameBack", panel, {}, {0, 0});
  hud::AddButton(back, false);
  hud::SendOnTap(back, game, "BackPressed");
  ui::PanelStack::Of(w).Register(panel, back, ui::Cover::Screen);
  return panel;
}

}  // namespace minigame
