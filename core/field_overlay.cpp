// What the main screen shows over the mine field: the fever gauge, the gold per load and per
// tap, and the skill button.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/cooltime_button.h"
#include "core/hud_panels.h"
#include "core/system_mgr.h"
#include "localization/language_mgr.h"
#include "platform/brush.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/widgets/bn_sound_call.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "ui/caption_row.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {

// The fever counter as a share of the 100 that pay out, read from the counter label.
float FeverShare(const eng::GameObject* gauge) {
  const eng::GameObject* o = gauge->FindChild("Label_FeverCount");
  const auto* l = o ? o->GetComponent<eng::Label>() : nullptr;
  if (!l || l->text.empty()) return 0;
  return std::clamp(std::strtof(l->text.c_str(), nullptr) / 100.0f, 0.0f, 1.0f);
}

// The caption and the count share the top row; the charge bar, led by a small flame, runs
// along the bottom.
void PaintFeverGauge(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  const float bh = 6, by = y + h - 12;
  const float bx = x + 28, bw = w - 38;
  // The frame stays while the bar grows: kept apart.
  c.DrawCached(eng::ArtKey("fever gauge").Add(w).Add(h), {x, y}, [&](eng::Canvas& to) {
    hud::Inset(to, x, y, w, h, 14);
    hud::Flame(to, x + 15, by + bh / 2 - 1, 8);
    to.FillRoundRect(bx - 1, by - 1, bw + 2, bh + 2, 5, hud::C(0x000000, 0.6f));
  });
  const float share = FeverShare(img.gameObject());
  if (share > 0) c.FillRoundRect(bx, by, std::max(bh, bw * share), bh, 4, hud::C(0xff7a1a));
  if (share > 0.1f) c.FillRoundRect(bx + 3, by + 1, bw * share - 6, 2, 1, hud::C(0xffe08a, 0.8f));
}

// Top corners of the field, beside the row of country icons and above the holdings columns.
constexpr eng::Vec2 kCornerBox{116, 54};
constexpr float kCornerX = 299, kCornerY = 511;
// The gauge reaches from the left edge almost to the first country icon, so that its
// caption has room beside the count ("99.5" at most: the count pays out at 100).
constexpr eng::Vec2 kGaugeBox{134, 54};
constexpr float kGaugeX = -291;
// The top row: from under the inset's rim down to the bar.
constexpr float kCountW = 32, kRowY = 5.5f, kRowH = 36;

void BuildFeverGauge(eng::World& w, eng::GameObject* parent) {
  eng::GameObject* gauge = hud::Node(w, "FeverGauge", parent, {kGaugeX, kCornerY, 0}, kGaugeBox);
  hud::Paint(gauge, PaintFeverGauge);
  const float left = -kGaugeBox.x / 2 + 9, right = kGaugeBox.x / 2 - 8;
  const float captionRight = right - kCountW - 4;
  eng::GameObject* caption =
      hud::Node(w, "Label_FeverCaption", gauge, {(left + captionRight) / 2, kRowY, 0}, {captionRight - left, kRowH});
  // A long caption with a space ("Zlatá horečka") takes two lines rather than shrinking. The
  // fitting comes first on the object, so that the label draws fitted.
  auto* fit = caption->AddComponent<CaptionRow>();
  fit->_baseSize = 16;
  fit->_twoLinesBelow = 16;
  fit->_twoLinesHeight = kRowH;
  hud::AddLabel(caption, 16, hud::kTan, eng::TextAlign::Left);
  caption->AddComponent<LanguageMgr>("TRANS_59");
  hud::TextNode(w, "Label_FeverCount", gauge, {right - kCountW / 2, kRowY, 0}, {kCountW, 26}, 17, hud::kGoldText,
                eng::TextAlign::Right);
}

void PaintInfo(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) { hud::Inset(c, x, y, w, h, 14); }

void BuildIngameInfo(eng::World& w, eng::GameObject* parent, SystemMgr* sys) {
  eng::GameObject* box = hud::Node(w, "IngameInfo", parent, {kCornerX, kCornerY, 0}, kCornerBox);
  hud::Paint(box, PaintInfo);
  hud::IconNode(w, "DigGoldIcon", box, {-38, 12, 0}, 26, hud::Cart);
  hud::IconNode(w, "TapGoldIcon", box, {-38, -12, 0}, 24, hud::TapHand);
  eng::GameObject* dig = hud::TextNode(w, "Label_IngameDigGold", box, {14, 12, 0}, {76, 24}, 19, hud::kGoldText);
  eng::GameObject* tap = hud::TextNode(w, "Label_IngameTapGold", box, {14, -12, 0}, {76, 24}, 19, hud::kGoldText);
  if (sys) {
    sys->_ingameLabel.clear();
    sys->_ingameLabel.emplace_back(dig->GetComponent<eng::Label>());
    sys->_ingameLabel.emplace_back(tap->GetComponent<eng::Label>());
  }
}

void PaintSkillFace(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  const bool down = hud::Pressed(img);
  hud::BevelButton(c, x, y, w, h, 20, hud::C(0x5a48c8), down);
  hud::Lightning(c, x + w / 2, y + h / 2 - 3 + (down ? 3 : 0), w * 0.32f);
}

// The ready glow: a pulsing gold frame with sparkles turning round it.
void PaintSkillGlow(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  const float t = static_cast<float>(eng::GameTime());
  const float pulse = 0.5f + 0.5f * std::sin(t * 5);
  // The frame takes some eighty strengths as it pulses, each the same picture every time it
  // comes round: kept, in place of blending its large translucent slivers each frame.
  const eng::Color outer = hud::C(0xffd24a, 0.25f + 0.3f * pulse), inner = hud::C(0xfff0a0, 0.2f + 0.2f * pulse);
  c.DrawCached(eng::ArtKey("skill glow").Add(w).Add(h).Add(int{outer.a}).Add(int{inner.a}), {x, y}, [&](eng::Canvas& to) {
    to.FillRoundRect(x, y, w, h, 28, outer);
    to.FillRoundRect(x + 6, y + 6, w - 12, h - 12, 24, inner);
  });
  for (int i = 0; i < 4; ++i) {
    const float a = t * 2 + static_cast<float>(i) * 1.5708f;
    const float sx = x + w / 2 + std::cos(a) * w * 0.48f, sy = y + h / 2 + std::sin(a) * h * 0.48f;
    eng::Brush(c, sx, sy, 9).Flat().Star(0, 0, 1, 0.35f, 4, 0, hud::C(0xffffff, 0.9f));
  }
}

void PaintSkillFx(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  const float t = static_cast<float>(eng::GameTime());
  hud::Burst(c, x + w / 2, y + h / 2, w / 2, 0.5f + 0.5f * std::sin(t * 6), 0.55f);
}

void BuildSkillButton(eng::World& w, eng::GameObject* parent, SystemMgr* sys) {
  eng::GameObject* bn = hud::Node(w, "Bn_Skill", parent, {225, 0, 0}, {96, 96});
  auto* button = hud::AddButton(bn);
  if (sys) hud::SendOnTap(bn, sys->gameObject(), "SkillEvent");
  bn->AddComponent<eng::BN_SoundCall>()->_soundNum = 5;  // the skill's whoosh
  eng::GameObject* glow = hud::Node(w, "SkillGlow", bn, {0, 0, 0}, {124, 124});
  auto* glowImg = hud::Paint(glow, PaintSkillGlow);
  glow->SetActive(false);
  hud::Paint(hud::Node(w, "SkillFace", bn, {0, 0, 0}, {96, 96}), PaintSkillFace);
  // The cover shrinks toward the bottom as the skill recharges.
  eng::GameObject* cover = hud::Node(w, "SkillCover", bn, {0, 0, 0}, {96, 96});
  auto* coverImg = cover->AddComponent<eng::Image>(eng::ColorF{0.05f, 0.03f, 0.08f, 0.66f}, eng::ImageShape::RoundRect);
  coverImg->radius = 20;
  coverImg->fillMethod = eng::FillMethod::Vertical;
  eng::GameObject* fx = hud::Node(w, "SkillFx", bn, {0, 0, 0}, {170, 170});
  hud::Paint(fx, PaintSkillFx);
  fx->SetActive(false);
  eng::GameObject* count = hud::TextNode(w, "Label_SkillDuringTime", bn, {0, 2, 0}, {88, 56}, 44, 0xffffff);
  count->SetActive(false);

  auto* cool = bn->AddComponent<CooltimeButton>();
  cool->_buttonObj = button;
  cool->_coverSprite = coverImg;
  cool->_feverSprite = glowImg;
  cool->_skillDuringTimeLabel = count->GetComponent<eng::Label>();
  cool->_fx = fx;
}

}  // namespace

void BuildFieldOverlay(eng::World& w, SystemMgr* sys) {
  eng::GameObject* overlay = hud::Node(w, "FieldOverlay", nullptr, {0, 0, 0}, {0, 0});
  BuildFeverGauge(w, overlay);
  BuildIngameInfo(w, overlay, sys);
  BuildSkillButton(w, overlay, sys);
}
