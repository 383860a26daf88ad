/*
 * Shows a rewarded video as a full-screen overlay: a drawn, looping advert inside a card with a
 * countdown, a progress bar and one button. Open builds the objects, Update advances the elapsed
 * time and refreshes the texts, and Draw paints everything that is not a label or the button.
 * Elapsed time against duration decides what the button says and whether Close reports a reward.
 * The advert's own motion runs on the drawing clock instead, so it keeps looping after the
 * countdown ends.
 */
#include "progression/rewarded_video_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/brush.h"
#include "platform/clock.h"
#include "platform/draw_context.h"
#include "platform/game_object.h"
#include "platform/scene_objects.h"
#include "platform/scratch_vector.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/world.h"

using namespace eng;

namespace {

constexpr float kPi = 3.14159265358979f;

// Screen layout (logical pixels, y down).
constexpr float kCardX = 40, kCardY = 132, kCardW = 640, kCardH = 1016;
// Draw uses these screen coordinates directly, while child objects are placed from the screen
// centre with y up. Moving a painted element therefore means moving its label as well.
constexpr float kVideoX = 60, kVideoY = 236, kVideoW = 600, kVideoH = 640;
constexpr float kBarY = 898, kBarH = 14;
constexpr float kStatusY = 950, kHintY = 988;
constexpr float kButtonScreenY = 1068;

const Color kCard = Rgb(0x1d1a26), kCardEdge = Rgb(0x3b3650), kGold = Rgb(0xf0c040),
            kGoldText = Rgb(0xffd24a), kCream = Rgb(0xfff4dc), kMuted = Rgb(0xa49cb4),
            kInk = Rgb(0x2c1c16);

// Smooth pulse between 0 and 1: 0 at t = 0, 1 at half the period and 0 again at the full period.
float Wave(float t, float period) { return 0.5f - 0.5f * std::cos(t * 2 * kPi / period); }

// ---- the house advert: a pickaxe striking a gold rock, coins flying ----

void DrawCaveBackdrop(Canvas& c, float t) {
  FillVerticalGradient(c, kVideoX, kVideoY, kVideoW, kVideoH, Rgb(0x2a1f4e), Rgb(0x7a4a2c), 32);
  // Light shafts from the cave mouth, drifting slowly.
  for (int i = 0; i < 3; ++i) {
    // The shafts start around x 180, 360 and 540 and sway by up to 20; adding i to the phase keeps
    // them from moving in step.
    const float x = kVideoX + 120 + 180 * static_cast<float>(i) + 20 * std::sin(t * 0.6f + static_cast<float>(i));
    c.FillPolygon({{x, kVideoY}, {x + 70, kVideoY}, {x + 150, kVideoY + 520}, {x - 10, kVideoY + 520}},
                  Color{255, 230, 170, 18});
  }
  const Color wall = Rgb(0x1f1730);
  c.FillPolygon({{kVideoX, kVideoY}, {kVideoX + 110, kVideoY}, {kVideoX + 70, kVideoY + 180},
                 {kVideoX + 100, kVideoY + 330}, {kVideoX + 40, kVideoY + 520}, {kVideoX, kVideoY + 560}},
                wall);
  const float r = kVideoX + kVideoW;
  c.FillPolygon({{r, kVideoY}, {r, kVideoY + 560}, {r - 50, kVideoY + 500}, {r - 110, kVideoY + 330},
                 {r - 70, kVideoY + 170}, {r - 120, kVideoY}},
                wall);
  // Ground with a lit edge and a rail track.
  const float g = kVideoY + 500;
  c.FillRect(kVideoX, g, kVideoW, kVideoH - 500, Rgb(0x4a2e1a));
  c.FillRect(kVideoX, g, kVideoW, 10, Rgb(0x8a5a32));
  for (int i = 0; i < 9; ++i) c.FillRect(kVideoX + 20 + 66 * static_cast<float>(i), g + 62, 34, 12, Rgb(0x6a4226));
  c.FillRect(kVideoX, g + 56, kVideoW, 5, Rgb(0x9a9aa8));
  c.FillRect(kVideoX, g + 80, kVideoW, 5, Rgb(0x9a9aa8));
}

// Draws the halo from the largest circle inwards, with radii 198, 172 and 146 at pulse 0 and
// alphas 10, 18 and 26. The circles overlap, so the glow grows stronger towards the rock.
void DrawGoldRock(const Brush& b, float cx, float cy, float pulse) {
  for (int i = 3; i >= 1; --i)
    b.canvas().FillCircle(b.At(cx, cy).x, b.At(cx, cy).y, 120.0f + 26.0f * static_cast<float>(i) + 10 * pulse,
                          Color{255, 200, 80, static_cast<uint8_t>(10 + 8 * (3 - i))});
  b.Blob({{cx - 130, cy + 60}, {cx - 120, cy - 30}, {cx - 60, cy - 95}, {cx + 20, cy - 110}, {cx + 95, cy - 70},
          {cx + 135, cy + 10}, {cx + 120, cy + 70}},
         Rgb(0x6f6a80));
  b.Flat().Blob({{cx - 110, cy + 40}, {cx - 95, cy - 25}, {cx - 50, cy - 78}, {cx + 10, cy - 90}, {cx - 20, cy - 20},
                 {cx - 60, cy + 30}},
                Rgb(0x8c88a0));
  const Color vein = Rgb(0xffc83a);
  b.Poly({{cx - 70, cy - 20}, {cx - 30, cy - 50}, {cx - 10, cy - 30}, {cx - 45, cy}}, vein);
  b.Poly({{cx + 20, cy - 60}, {cx + 70, cy - 40}, {cx + 55, cy - 15}, {cx + 15, cy - 30}}, vein);
  b.Poly({{cx + 10, cy + 10}, {cx + 60, cy + 20}, {cx + 40, cy + 50}, {cx - 5, cy + 40}}, vein);
  b.Poly({{cx - 95, cy + 30}, {cx - 60, cy + 25}, {cx - 70, cy + 55}}, vein);
  // A gem that catches the light.
  b.Poly({{cx + 85, cy - 5}, {cx + 105, cy + 15}, {cx + 85, cy + 40}, {cx + 65, cy + 15}}, Rgb(0xff5a6e));
  b.Flat().Poly({{cx + 85, cy - 5}, {cx + 95, cy + 8}, {cx + 85, cy + 15}, {cx + 75, cy + 8}}, Rgb(0xffb0bc));
}

void DrawPickaxe(const Brush& b, float angle) {
  // Pivot at the hand end of the handle; the head sits across the far end, its two points
  // bent back towards the hand.
  Brush p = b.Rotated(0, 0, angle);
  p.Capsule(0, 0, -160, -42, 16, Rgb(0x8a5a32));
  p.Flat().Capsule(-12, -7, -150, -43, 5, Rgb(0xb07a48));
  p.Strip({{-116, -118}, {-142, -82}, {-160, -42}, {-166, -4}, {-152, 34}}, {3, 11, 15, 11, 3}, Rgb(0xc8cad6));
  p.Flat().Strip({{-124, -108}, {-146, -78}, {-158, -50}}, {1.5f, 4, 3}, Rgb(0xeef0f6));
  p.RoundRect(-176, -58, 32, 32, 6, Rgb(0x5a5a68));
}

void DrawCoin(Canvas& c, float x, float y, float r, float spin, float alpha) {
  // The cosine narrows the coin as it turns; the floor of 2 keeps a thin edge visible when it is
  // side-on.
  const float rx = std::max(r * std::abs(std::cos(spin)), 2.0f);
  c.FillEllipse(x, y, rx + 2.5f, r + 2.5f, Faded(Rgb(0x7a4a10), alpha));
  c.FillEllipse(x, y, rx, r, Faded(Rgb(0xffc83a), alpha));
  c.FillEllipse(x, y, rx * 0.62f, r * 0.62f, Faded(Rgb(0xffe27a), alpha));
  c.FillEllipse(x - rx * 0.3f, y - r * 0.35f, rx * 0.2f, r * 0.18f, Faded(Rgb(0xfffbe8), alpha));
}

void DrawAdvert(Canvas& c, const AdCreative& creative, float t) {
  // Moving parts can leave the picture: the leftmost coin travels to x 320 - 184 * 1.5 = 44, past
  // the video's left edge at 60, so everything is clipped to the video.
  c.SetClip(kVideoX, kVideoY, kVideoW, kVideoH);
  DrawCaveBackdrop(c, t);

  const float cx = 360, cy = kVideoY + 420;
  // One strike every 1.2 s: a slow raise, a fast blow, a short rest on the rock.
  const float period = 1.2f;
  // Position within the strike, from 0 up to 1. Of the 1.2 s, raising takes 0.66 s, the blow 0.156
  // s and the rest 0.384 s.
  const float phase = std::fmod(t, period) / period;
  float swing;
  if (phase < 0.55f) swing = phase / 0.55f;                    // raising
  else if (phase < 0.68f) swing = 1 - (phase - 0.55f) / 0.13f;  // striking
  else swing = 0;                                              // resting on the rock
  // Seconds since the last blow landed. Before this cycle's blow it counts on from the previous
  // one: at phase 0 it is already 0.32 * 1.2 = 0.384 s, so the rock shakes only just after a hit.
  const float hitAge = phase >= 0.68f ? (phase - 0.68f) * period : phase * period + 0.32f * period;
  const float shake = hitAge < 0.15f ? 4 * std::sin(hitAge * 90) : 0;

  Brush b = Brush(c, 0, 0, 1).WithOutline(Rgb(0x1a1020), 3);
  DrawGoldRock(b.Moved(shake, 0), cx, cy, Wave(t, 1.6f));
  // The angle runs from -20 degrees at rest on the rock to 30 when fully raised.
  DrawPickaxe(b.Moved(cx + 190, cy - 172), 50.0f * swing - 20.0f);

  // Coins thrown from the blow, each on its own arc.
  for (int i = 0; i < 9; ++i) {
    const float fi = static_cast<float>(i);
    const float life = 1.5f;
    // Each coin repeats every 1.5 s and starts 0.37 s apart from its neighbour, so the coins form
    // a steady stream instead of one burst.
    const float s = std::fmod(t + fi * 0.37f, life);
    const float vx = (fi - 4) * 46;
    const float x = cx - 40 + vx * s;
    // With y down, the coin rises first: it peaks about 138 above its start at s = 470 / 800 =
    // 0.59 and ends 195 below it at 1.5 s.
    const float y = cy - 90 - 470 * s + 400 * s * s;
    // Fades over the last 0.3 s, so a coin is invisible when its time wraps and it jumps back to
    // the start.
    const float alpha = s > life - 0.3f ? (life - s) / 0.3f : 1.0f;
    DrawCoin(c, x, y, 17, s * 9 + fi, alpha);
  }
  // Sparkles around the rock.
  const Point spots[] = {{cx - 160, cy - 120}, {cx + 150, cy - 40}, {cx - 60, cy - 170}, {cx + 60, cy + 80},
                         {cx - 190, cy + 20}, {cx + 200, cy - 170}};
  Brush flat = Brush(c, 0, 0, 1).Flat();
  for (int i = 0; i < 6; ++i) {
    // One wave value drives both size and opacity, and sparkles below 0.1 are skipped as too small
    // to matter.
    const float a = Wave(t + static_cast<float>(i) * 0.45f, 1.3f);
    if (a < 0.1f) continue;
    flat.Star(spots[i].x, spots[i].y, 16 * a, 4 * a, 4, 45.0f * static_cast<float>(i), Faded(Rgb(0xfff2b0), a));
  }

  // Title and tagline with a soft plate behind them.
  c.FillRoundRect(kVideoX + 40, kVideoY + 26, kVideoW - 80, 132, 22, Color{18, 10, 30, 150});
  const float bob = 4 * std::sin(t * 2.2f);
  // The dark copy goes first, 3 pixels right and down, so the title drawn next lies over its
  // shadow.
  c.Text(creative.title, 363, kVideoY + 78 + bob + 3, 58, Color{60, 30, 0, 200}, TextAlign::Center, kVideoW - 110);
  c.Text(creative.title, 360, kVideoY + 78 + bob, 58, kGoldText, TextAlign::Center, kVideoW - 110);
  if (!creative.tagline.empty())
    c.Text(creative.tagline, 360, kVideoY + 132, 26, kCream, TextAlign::Center, kVideoW - 110);
  // Lifts the clip again, because Draw continues on the same canvas with the progress bar, which
  // lies below the video.
  c.SetClip(0, 0, 0, 0);
}

// ---- the frame around it ----

// A text line of the overlay at a screen point (logical pixels, y down).
GameObject* TextLine(World& w, const char* name, GameObject* root, float x, float y, float width,
                     float fontSize, Color color, const std::string& text = "") {
  GameObject* o = eng::CreateObject(w, name, root);
  // Turns a screen point on the 720 by 1280 layout into a position from the centre with y up:
  // (616, 182) becomes (256, 458).
  o->localPosition = {x - 360, 640 - y, 0};
  o->size = {width, fontSize * 1.4f};
  auto* label = o->AddComponent<Label>(text, fontSize,
                                       ColorF{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f});
  label->shadow = false;
  return o;
}

// A font size of 0 keeps the present size. A line whose object or label is gone is skipped.
void SetLine(const ObjRef& line, const std::string& text, Color color, float fontSize = 0) {
  auto* label = line ? line->GetComponent<Label>() : nullptr;
  if (!label) return;
  label->text = text;
  if (fontSize > 0) label->fontSize = fontSize;
  label->color = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

// Draws the remaining time as a gold pie and covers its middle, which leaves a ring 7 wide. At 0
// seconds the ring is full and holds a tick, whatever remaining01 says.
void DrawRing(Canvas& c, float x, float y, float r, float remaining01, int seconds) {
  c.FillCircle(x, y, r + 3, kCardEdge);
  c.FillCircle(x, y, r, Rgb(0x2e2a3c));
  const float arc = seconds > 0 ? remaining01 : 1;
  if (arc > 0) {
    eng::ScratchVector<Point> pie;
    pie->push_back({x, y});
    // The number of segments follows the arc, so half a circle uses 24; at least two keep a very
    // small slice a valid shape.
    const int steps = std::max(2, static_cast<int>(48 * arc));
    for (int i = 0; i <= steps; ++i) {
      // Sine for x and minus cosine for y start the arc at the top and run it clockwise, so the
      // gold end moves back towards the top as time passes.
      const float a = 2 * kPi * arc * static_cast<float>(i) / static_cast<float>(steps);
      pie->push_back({x + std::sin(a) * r, y - std::cos(a) * r});
    }
    c.FillPolygon(*pie, kGold);
  }
  c.FillCircle(x, y, r - 7, Rgb(0x1d1a26));
  if (seconds <= 0) {
    c.Line(x - 12, y + 1, x - 3, y + 10, 6, kGoldText);
    c.Line(x - 3, y + 10, x + 13, y - 9, 6, kGoldText);
  }
}

}  // namespace

// The overlay hangs under the persistent root, so a scene change does not take it away. The
// returned pointer is only borrowed: Close destroys the object, so a caller that keeps it needs a
// reference that notices.
RewardedVideoOverlay* RewardedVideoOverlay::Open(World& w, const AdCreative& creative, float seconds,
                                                 std::function<void(bool rewarded)> onClose) {
  GameObject* root = eng::CreateObject(w, kObjectName, w.persistentRoot());
  root->size = {720, 1280};
  root->AddComponent<Button>();  // the veil: a tap on it reaches no button of the game
  auto* overlay = root->AddComponent<RewardedVideoOverlay>();
  overlay->creative = creative;
  overlay->duration = seconds;
  overlay->onClose = std::move(onClose);

  GameObject* bn = eng::CreateObject(w, kCloseButton, root);
  bn->localPosition = {0, 640 - kButtonScreenY, 0};
  bn->size = {340, 88};
  auto* plate = bn->AddComponent<Image>(ColorF{}, ImageShape::RoundRect);
  plate->radius = 44;
  plate->outlineWidth = 3;
  GameObject* text = eng::CreateObject(w, "Label_AdClose", bn);
  text->size = {300, 60};
  auto* label = text->AddComponent<Label>("", 34);
  label->shadow = false;
  // The handler looks the overlay up through a reference and does nothing if it is gone.
  CompRef<RewardedVideoOverlay> self(overlay);
  bn->AddComponent<Button>()->onClick.push_back([self] {
    if (auto* o = self.get()) o->Close();
  });
  overlay->button_ = bn;
  // The back key closes the video (or collects), never a panel beneath, while the overlay lives.
  w.PushBackKeyOwner(bn, [bn = eng::ObjRef(bn), &w] { w.ClickButton(bn.get()); });
  overlay->buttonText_ = text;
  // The centre (101, 179) matches the gold badge that Draw paints from (70, 160) at 62 by 38; the
  // two have to move together.
  TextLine(w, "Label_AdBadge", root, 101, 179, 62, 24, kInk, "Ad");
  // 150 is the wanted left edge, and half the width of 360 is added because lines are placed by
  // their centre.
  GameObject* title = TextLine(w, "Label_AdTitle", root, 150 + 180, 179, 360, 24, kMuted, "Rewarded video");
  title->GetComponent<Label>()->align = TextAlign::Left;
  overlay->countdown_ = TextLine(w, "Label_AdCountdown", root, 616, 182, 56, 28, kCream);
  overlay->status_ = TextLine(w, "Label_AdStatus", root, 360, kStatusY, 600, 34, kCream);
  overlay->hint_ = TextLine(w, "Label_AdHint", root, 360, kHintY, 600, 22, kMuted);
  // The plate and the labels start without their final look, so both refreshes run here rather
  // than waiting for the first Update.
  overlay->RefreshButton();
  overlay->RefreshTexts();
  return overlay;
}

void RewardedVideoOverlay::Present(const AdCreative& creative, float seconds, std::function<void(bool rewarded)> onClose) {
  Open(W(), creative, seconds, std::move(onClose));
}

int RewardedVideoOverlay::SecondsLeft() const {
  // Rounds up, so a started second still counts in full. The small tolerance absorbs float error:
  // 3.00005 s left shows 3, not 4.
  return std::max(0, static_cast<int>(std::ceil(duration - elapsed - 1e-4f)));
}

void RewardedVideoOverlay::Update() {
  if (closed_) return;
  // Capping at duration makes elapsed end exactly on it, however long the last frame was.
  elapsed = std::min(duration, elapsed + DeltaTime());
  // shownCompleted_ remembers which look the button has, so the switch to "Collect" is made once
  // and not on every frame.
  if (Completed() && !shownCompleted_) RefreshButton();
  RefreshTexts();
}

void RewardedVideoOverlay::RefreshTexts() {
  if (Completed()) {
    SetLine(countdown_, "", kCream);
    SetLine(status_, "Reward earned!", kGoldText, 34);
    SetLine(hint_, "Tap Collect to claim it", kMuted);
    return;
  }
  const int s = SecondsLeft();
  SetLine(countdown_, std::to_string(s), kCream);
  SetLine(status_, "Reward in " + std::to_string(s) + (s == 1 ? " second" : " seconds"), kCream, 32);
  SetLine(hint_, "Closing now gives no reward", kMuted);
}

void RewardedVideoOverlay::RefreshButton() {
  // Stored before the widget checks, so a missing plate or label does not bring Update back here
  // each frame.
  shownCompleted_ = Completed();
  GameObject* bn = button_.get();
  GameObject* text = buttonText_.get();
  auto* plate = bn ? bn->GetComponent<Image>() : nullptr;
  auto* label = text ? text->GetComponent<Label>() : nullptr;
  if (!plate || !label) return;
  if (shownCompleted_) {
    plate->color = {0.941f, 0.753f, 0.251f, 1};
    plate->outline = {0.55f, 0.36f, 0.08f, 1};
    label->text = "Collect";
    label->color = {0.227f, 0.149f, 0.086f, 1};
  } else {
    plate->color = {0.29f, 0.27f, 0.36f, 1};
    plate->outline = {0.45f, 0.42f, 0.55f, 1};
    label->text = "Close";
    label->color = {1.0f, 0.957f, 0.863f, 1};
  }
}

// Ends the overlay once; closed_ turns a second tap or back key into nothing. The result and the
// callback are taken into locals before the object is destroyed, because its fields must not be
// needed afterwards. The callback runs last, so whatever it starts finds this overlay already
// closed.
void RewardedVideoOverlay::Close() {
  if (closed_) return;
  closed_ = true;
  const bool rewarded = Completed();
  auto done = std::move(onClose);
  onClose = nullptr;
  DestroyObject(gameObject());
  if (done) done(rewarded);
}

void RewardedVideoOverlay::Draw(DrawContext& ctx) {
  Canvas& c = ctx.canvas;
  const float t = static_cast<float>(ctx.time);
  c.FillRect(0, 0, 720, 1280, Color{6, 4, 12, 222});
  c.FillRoundRect(kCardX - 3, kCardY - 3, kCardW + 6, kCardH + 6, 30, kCardEdge);
  c.FillRoundRect(kCardX, kCardY, kCardW, kCardH, 28, kCard);

  // Header: the advert badge, what this is, and the countdown ring.
  c.FillRoundRect(70, 160, 62, 38, 10, kGold);
  // Share of the time still left. A duration of 0 gives 0 here instead of a division by zero, so
  // the bar is drawn full.
  const float left = duration > 0 ? std::clamp((duration - elapsed) / duration, 0.0f, 1.0f) : 0;
  // Passing 0 seconds on completion is what switches the ring to its tick.
  DrawRing(c, 616, 182, 34, left, Completed() ? 0 : SecondsLeft());

  // The video with a thin frame.
  c.FillRoundRect(kVideoX - 4, kVideoY - 4, kVideoW + 8, kVideoH + 8, 8, Rgb(0x0c0a12));
  DrawAdvert(c, creative, t);

  // Progress, status and what the button does.
  c.FillRoundRect(kVideoX, kBarY, kVideoW, kBarH, kBarH / 2, Rgb(0x2e2a3c));
  const float done01 = 1 - left;
  // The fill is never narrower than it is high, which leaves room for its round ends: at 1
  // percent, 600 * 0.01 = 6 is widened to 14. At exactly 0 nothing is drawn.
  if (done01 > 0) c.FillRoundRect(kVideoX, kBarY, std::max(kBarH, kVideoW * done01), kBarH, kBarH / 2, kGold);
}
