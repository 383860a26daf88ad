/*
 * Builds the first-run scene from nodes with their own painters, some animated by the game clock,
 * and wires it to one IntroMgr object. BuildDialog puts the typewriter on that same object and
 * sends the next button's tap to it by message name. The dialogue box and its button start hidden,
 * and IntroMgr::Dialogue shows them as the story runs. BuildIntroScene finally hands the manager
 * the box, the button and the loader that it enables after the last line.
 */
#include "shell/intro_scene.h"

#include <cmath>

#include "field/field_art.h"
#include "platform/brush.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/pre_loading.h"
#include "platform/widgets/sound_data_asset_link.h"
#include "platform/widgets/type_writer_effect.h"
#include "platform/scene_objects.h"
#include "shell/game_sounds.h"
#include "shell/intro_mgr.h"
#include "shell/scene_registry.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace shell {
namespace {

constexpr float kBoxW = 660, kBoxH = 330;

float Now() { return static_cast<float>(eng::GameTime()); }

// The mine field under an evening sky, the cabin behind the hero, two monsters waiting.
void PaintBackdrop(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  const float t = Now();
  DrawMineField(c, x, y, w, h, t);
  DrawHome(c, x + w * 0.5f, y + h * 0.30f, 34, t);
  DrawMonster(c, 0, false, t, x + w * 0.16f, y + h * 0.47f, 40, false);
  // The 0.4 added to the time keeps the two monsters out of step.
  DrawMonster(c, 2, false, t + 0.4f, x + w * 0.86f, y + h * 0.43f, 38, true);
  // A shade over the lower half, so the dialogue box stands out.
  eng::FillVerticalGradient(c, x, y + h * 0.45f, w, h * 0.55f, eng::Rgb(0x000000, 0), eng::Rgb(0x000000, 150), 24);
  // Painted after the shade, so that the shade does not darken the hero.
  DrawHero(c, 1, false, 0, x + w * 0.5f, y + h * 0.60f, 118, false);
}

void PaintTitle(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  c.FillRoundRect(x - 8, y - 6, w + 16, h + 12, 28, hud::C(0x000000, 0.3f));
  hud::WoodPanel(c, x, y, w, h, 22);
  hud::Coin(c, x + 44, y + h / 2, 22);
  hud::Coin(c, x + w - 44, y + h / 2, 22);
}

// A speech box whose tail points up at the hero.
void PaintDialogBox(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  const float tx = x + w / 2;
  // The tail is drawn before the box, which covers its base; the smaller wooden triangle on top
  // leaves a rim of the trim colour.
  c.FillPolygon({{tx - 34, y + 6}, {tx + 8, y - 46}, {tx + 34, y + 6}}, hud::C(hud::kTrim));
  c.FillPolygon({{tx - 26, y + 8}, {tx + 6, y - 36}, {tx + 26, y + 8}}, hud::C(hud::kWood));
  c.FillRoundRect(x - 12, y - 10, w + 24, h + 22, 34, hud::C(0x000000, 0.4f));
  hud::WoodPanel(c, x, y, w, h, 24);
  // The inset starts 18 below the top and is 112 shorter than the box: at a height of 330 it ends
  // at 236, leaving 94 for the next button.
  hud::Inset(c, x + 18, y + 18, w - 36, h - 112, 16);
}

// A green button with an arrow that nudges forward, inviting the tap.
void PaintNextButton(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  const bool pressed = hud::Pressed(img);
  hud::BevelButton(c, x, y, w, h, 18, hud::C(0x4caf3a), pressed);
  // Swings 5 units either way, once in about 1.26 seconds (2 pi / 5).
  const float nudge = 5 * std::sin(Now() * 5);
  const float cx = x + w / 2 + nudge, cy = y + h / 2 + (pressed ? 3 : 0);
  const eng::Color shadow = hud::C(0x000000, 0.35f), face = hud::C(hud::kCream);
  c.FillPolygon({{cx - 14, cy - 18 + 3}, {cx + 18, cy + 3}, {cx - 14, cy + 18 + 3}}, shadow);
  c.FillPolygon({{cx - 14, cy - 18}, {cx + 18, cy}, {cx - 14, cy + 18}}, face);
}

eng::GameObject* BuildDialog(eng::World& w, eng::GameObject* intro) {
  eng::GameObject* group = hud::Node(w, "MessageGroup", nullptr, {0, -390, 0}, {kBoxW, kBoxH});
  hud::Paint(group, PaintDialogBox);
  // The first line sits at the top of the text area; a wrapped line grows downwards.
  eng::GameObject* text = hud::TextNode(w, "Label_DialogText", group, {0, 110, 0}, {kBoxW - 80, 200}, 34,
                                        hud::kCream, eng::TextAlign::Left);
  text->GetComponent<eng::Label>()->wrap = true;
  // Added to the manager's object, not the label's, because IntroMgr::Start looks for it among its
  // own object's components.
  auto* typer = intro->AddComponent<eng::TypeWriterEffect>();
  typer->uiText = text->GetComponent<eng::Label>();

  // Measured from the box's centre with y upwards: 220 right and 113 down, so the button, 70 high,
  // spans 243 to 313 below the top edge, clear of the inset.
  eng::GameObject* next = hud::Node(w, "Bn_NextMessage", group, {kBoxW / 2 - 110, -kBoxH / 2 + 52, 0}, {150, 70});
  hud::Paint(next, PaintNextButton);
  hud::AddButton(next);
  hud::SendOnTap(next, intro, "NextMessage");
  next->SetActive(false);
  group->SetActive(false);
  return group;
}

}  // namespace

void BuildIntroScene(eng::World& w) {
  hud::Paint(hud::Node(w, "IntroBackdrop", nullptr, {0, 0, 0}, {720, 1280}), PaintBackdrop);
  eng::GameObject* title = hud::Node(w, "IntroTitle", nullptr, {0, 540, 0}, {420, 100});
  hud::Paint(title, PaintTitle);
  hud::TextNode(w, "Label_IntroTitle", title, {0, 2, 0}, {300, 80}, 54, hud::kGoldText, eng::TextAlign::Center,
                "Idle Mine");

  // The order of the clips matters: IntroMgr::StartMusic plays entry 0, the music.
  eng::CreateObject(w, "SoundDataAssetLink")->AddComponent<eng::SoundDataAssetLink>()->_soundDataAsset = GameClipIds(w);
  eng::GameObject* loader = eng::CreateObject(w, "PreLoading_Main");
  loader->AddComponent<eng::PreLoading>(kMainScene);

  eng::GameObject* introObj = eng::CreateObject(w, "IntroMgr");
  eng::GameObject* dialog = BuildDialog(w, introObj);
  auto* mgr = introObj->AddComponent<IntroMgr>();
  mgr->_preLoading = loader;
  mgr->_messageGroup = dialog;
  mgr->_dialogNextBn = dialog->FindChild("Bn_NextMessage");
}

}  // namespace shell
