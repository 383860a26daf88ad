#include "core/popups_content.h"

#include <cmath>

#include "core/event_fx.h"
#include "core/texts.h"
#include "platform/brush.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/blocker.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sound_call.h"
#include "platform/widgets/sound_data_asset_link.h"
#include "platform/scene_objects.h"
#include "ui/centred_lines.h"
#include "ui/hide_under_panels.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {

// Popups wait here, out of view; the controller moves them to (0, 0, 0) to show them. Each
// popup's picture sits at its own height, so that popups shown together do not cover each
// other.
constexpr eng::Vec3 kParked{0, 2000, 0};

void PaintBanner(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  c.FillRoundRect(x - 10, y - 8, w + 20, h + 16, 26, hud::C(0x000000, 0.35f));
  hud::WoodPanel(c, x, y, w, h, 18);
}

void PaintLevelupBanner(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  c.FillRoundRect(x - 16, y - 12, w + 32, h + 24, 32, hud::C(0xffd24a, 0.25f));
  PaintBanner(c, x, y, w, h, img);
  hud::Medal(c, x + 40, y + h / 2, 26);
  hud::Medal(c, x + w - 40, y + h / 2, 26);
}

void PaintFeverBanner(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  c.FillRoundRect(x - 10, y - 8, w + 20, h + 16, 28, hud::C(0x000000, 0.35f));
  c.FillRoundRect(x - 3, y - 3, w + 6, h + 6, 22, hud::C(hud::kInk));
  c.FillRoundRect(x, y, w, h, 20, hud::C(0xffd24a));
  eng::FillVerticalGradient(c, x + 4, y + 4, w - 8, h - 8, hud::C(0xff8a1a), hud::C(0xc8380e), 10);
  hud::Flame(c, x + 36, y + h / 2, 24);
  hud::Flame(c, x + w - 36, y + h / 2, 24);
}

void PaintGoldLessBanner(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  c.FillRoundRect(x - 10, y - 8, w + 20, h + 16, 26, hud::C(0x000000, 0.35f));
  c.FillRoundRect(x - 3, y - 3, w + 6, h + 6, 20, hud::C(hud::kInk));
  c.FillRoundRect(x, y, w, h, 18, hud::C(0xe8a0a0));
  c.FillRoundRect(x + 3, y + 3, w - 6, h - 6, 16, hud::C(0x8a1e22));
  const float cx = x + 42, cy = y + h / 2;
  hud::Coin(c, cx, cy, 22);
  c.Line(cx - 16, cy - 16, cx + 16, cy + 16, 6, hud::C(0xff4a4a));
  c.Line(cx - 16, cy + 16, cx + 16, cy - 16, 6, hud::C(0xff4a4a));
}

// The away-gold popup moves its label itself, so its picture belongs to the label's object:
// one frame around the amount and, in a row below it, the caption and the time-away pill.
constexpr float kAwayLabelH = 48, kAwayRowY = -44, kAwayLineH = 34;
// The popup's place: at the top of the field, between the country flags and the tap hint,
// which both show at launch when the away gold is paid. Lower, it covered the hint's words
// and the field's openers.
constexpr float kAwayPopupY = 436;

void PaintAwayPanel(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  const float cy = y + h / 2;
  const float top = cy - kAwayLabelH / 2 - 12, bottom = cy - kAwayRowY + kAwayLineH / 2 + 12;
  PaintBanner(c, x - 40, top, w + 80, bottom - top, img);
  hud::Coin(c, x - 8, cy, 20);
  hud::Coin(c, x + w + 8, cy, 20);
}

// The time away, in a dark pill with a small clock.
void PaintAwayPill(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  hud::ClockPill(c, x, y, w, h);
}

void BuildAwayPopup(eng::World& w, eng::GameObject* popups) {
  eng::GameObject* place = hud::Node(w, "DelayTimeGoldPlace", popups, {0, kAwayPopupY, 0}, {0, 0});
  eng::GameObject* away = hud::Node(w, "Label_DelayTimeGold", place, kParked, {440, kAwayLabelH});
  hud::Paint(away, PaintAwayPanel);
  hud::AddLabel(away, 36, hud::kGoldText);
  // Modal while it shows: a tap meant for the screen under the message buys nothing.
  away->AddComponent<eng::Blocker>(true);
  hud::Caption(w, "Label_DelayTimeGoldCaption", away, {-112, kAwayRowY, 0}, {212, 30}, 21, hud::kTan, 98);
  // The play-time manager writes the time away into this line when it pays; the pill is wide
  // enough that the longest time ("48 h 00 min") stays clear of its clock.
  eng::GameObject* line = hud::Node(w, "Label_DelayTimeAway", away, {114, kAwayRowY, 0}, {212, kAwayLineH});
  hud::Paint(line, PaintAwayPill);
  hud::AddLabel(line, 22, hud::kCream);
}

eng::GameObject* Group(eng::World& w, const char* name, eng::GameObject* popups) {
  return hud::Node(w, name, popups, kParked, {0, 0});
}

eng::GameObject* MessageLabel(eng::World& w, const char* name, eng::GameObject* parent, float y, float width,
                              float font, uint32_t colour) {
  eng::GameObject* o = hud::TextNode(w, name, parent, {0, y, 0}, {width, 90}, font, colour);
  o->AddComponent<CentredLines>();
  return o;
}

// The fever payout's banner. Late in the game it shows most of the time, so it belongs to
// the field: a panel opened over the field (the options) draws above it.
void BuildFeverPopup(eng::World& w, eng::GameObject* layer) {
  eng::GameObject* fever = Group(w, "FeverMessageGroup", layer);
  hud::Paint(hud::Node(w, "FeverBanner", fever, {0, 200, 0}, {560, 90}), PaintFeverBanner);
  MessageLabel(w, "Label_FeverMessage", fever, 201, 440, 30, 0xffffff);
}

void BuildMessagePopups(eng::World& w, eng::GameObject* popups) {
  eng::GameObject* levelup = Group(w, "LevelupMessageGroup", popups);
  hud::Paint(hud::Node(w, "LevelupBanner", levelup, {0, 340, 0}, {600, 140}), PaintLevelupBanner);
  MessageLabel(w, "Label_LevelupMessage", levelup, 342, 480, 28, hud::kCream);

  eng::GameObject* less = Group(w, "GoldLessMessageGroup", popups);
  hud::Paint(hud::Node(w, "GoldLessBanner", less, {0, -150, 0}, {480, 80}), PaintGoldLessBanner);
  hud::Caption(w, "Label_GoldLessMessage", less, {24, -149, 0}, {380, 40}, 28, 0xffffff, 57);

  eng::GameObject* asset = Group(w, "Panel_AssetAddMessage", popups);
  hud::Paint(hud::Node(w, "AssetAddBanner", asset, {0, 92, 0}, {560, 90}), PaintBanner);
  MessageLabel(w, "Label_AssetAddMessage", asset, 93, 500, 28, hud::kGoldText);

  BuildAwayPopup(w, popups);
}

constexpr int kTapText = 133;
constexpr float kTapWidth = 170;

void PaintTapHint(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  const float t = static_cast<float>(eng::GameTime());
  const float cx = x + w / 2, cy = y + h / 2 - 20;
  const float phase = t * 2.2f - std::floor(t * 2.2f);
  for (int i = 0; i < 2; ++i) {
    const float p = phase + 0.5f * static_cast<float>(i);
    const float q = p - std::floor(p);
    c.FillCircle(cx - 6, cy - 44, 14 + q * 46, hud::C(0xffffff, 0.35f * (1 - q)));
  }
  const float bob = std::abs(std::sin(t * 4.4f)) * 12;
  hud::TapHand(c, cx + 4, cy + 8 + bob, 44);
  const std::string tap = Text(kTapText);
  c.Text(tap, cx + 86, cy - 44, 40, hud::C(0x000000, 0.5f), eng::TextAlign::Center, kTapWidth);
  c.Text(tap, cx + 84, cy - 47, 40, hud::C(hud::kGoldText), eng::TextAlign::Center, kTapWidth);
  hud::Inset(c, x - 100, y + h - 24, w + 200, 46, 22, 0.85f);
}

void BuildTapHint(eng::World& w, eng::GameObject* popups) {
  eng::GameObject* hint = hud::Node(w, "Tutorial_Tap", popups, {0, 250, 0}, {360, 200});
  hud::Paint(hint, PaintTapHint);
  hint->AddComponent<ui::HideUnderPanels>();  // a panel opened in its first seconds is not crossed by it
  hud::Caption(w, "Label_TutorialTap", hint, {0, -99, 0}, {540, 36}, 25, hud::kCream, 114);
}

void BuildSounds(eng::World& w, eng::GameObject* popups) {
  eng::GameObject* sounds = hud::Node(w, "Sounds", popups, {0, 0, 0}, {0, 0});
  struct OneShot {
    const char* name;
    int soundNum;
  };
  for (const OneShot& s : {OneShot{"Sound_Levelup", 2}, OneShot{"Sound_Clear", 3}}) {
    auto* call = hud::Node(w, s.name, sounds, {0, 0, 0}, {0, 0})->AddComponent<eng::SoundCall>();
    call->_soundNum = s.soundNum;
    call->SetEnabled(false);  // a template: copies are switched on
  }
  auto* click = hud::Node(w, "BnSound", sounds, {0, 0, 0}, {0, 0})->AddComponent<eng::AudioSource>();
  eng::GameObject* holder = eng::FindObject(w, "SoundDataAssetLink");
  auto* link = holder ? holder->GetComponent<eng::SoundDataAssetLink>() : nullptr;
  if (link && link->_soundDataAsset.size() > 1) click->clip = link->_soundDataAsset[1];
}

}  // namespace

void BuildPopups(eng::World& w, SystemMgr* /*sys*/) {
  eng::GameObject* popups = hud::Node(w, "Popups", nullptr, {0, 0, 0}, {720, 1280});
  BuildTapHint(w, popups);
  BuildMessagePopups(w, popups);
  BuildSounds(w, popups);
}

void BuildFieldFx(eng::World& w, SystemMgr* sys) {
  eng::GameObject* layer = hud::Node(w, "FieldFx", nullptr, {0, 0, 0}, {720, 1280});
  BuildEventFx(w, layer, sys);
  BuildFeverPopup(w, layer);
}
