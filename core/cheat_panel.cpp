/*
 * Builds the developer panel in code: an object carrying CheatMgr, a titled panel, four buttons
 * that send it messages by name, and a fifth that loads "Main" again. The reload matters because
 * the level operations change only saved values. The message strings must match those in
 * CheatMgr's table.
 */
#include "core/cheat_panel.h"

#include "core/cheat_mgr.h"
#include "platform/game_object.h"
#include "platform/widgets/button.h"
#include "platform/widgets/pre_loading.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {

// A step of 50 with buttons 44 high leaves a gap of 6 between rows.
constexpr float kButtonW = 112, kButtonH = 44, kStep = 50;

void PaintPanel(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  // Drawn first and 4 units larger on each side, so it shows as a dark rim around the red panel.
  c.FillRoundRect(x - 4, y - 4, w + 8, h + 8, 18, hud::C(0x000000, 0.45f));
  c.FillRoundRect(x, y, w, h, 14, hud::C(0x5a1010, 0.85f));
}

void PaintButton(eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
  hud::BevelButton(c, x, y, w, h, 12, hud::C(0x9a2a2a), hud::Pressed(img));
}

eng::GameObject* CheatButton(eng::World& w, const char* name, eng::GameObject* panel, int row, const char* caption) {
  // With a panel 290 high, top is 145 - 52 = 93. Row 4 is then centred at 93 - 200 = -107 and ends
  // at -129, inside the lower edge at -145.
  const float top = panel->size.y / 2 - 52;
  eng::GameObject* bn = hud::Node(w, name, panel, {0, top - kStep * static_cast<float>(row), 0}, {kButtonW, kButtonH});
  hud::Paint(bn, PaintButton);
  hud::AddButton(bn);
  // name + 3 skips the "Bn_" prefix, so Bn_CheatAddGold gets Label_CheatAddGold. Each name passed
  // in must have those three leading characters.
  hud::TextNode(w, std::string("Label_") + (name + 3), bn, {0, 1, 0}, {kButtonW - 12, kButtonH - 10}, 20,
                hud::kCream, eng::TextAlign::Center, caption);
  return bn;
}

}  // namespace

void BuildCheatPanel(eng::World& w) {
  eng::GameObject* cheats = eng::CreateObject(w, "CheatMgr");
  cheats->AddComponent<CheatMgr>();

  // Down the left edge of the field, between the fever gauge and the tap hint.
  eng::GameObject* panel = hud::Node(w, "Panel_Cheat", nullptr, {-290, 330, 0}, {128, 290});
  hud::Paint(panel, PaintPanel);
  hud::TextNode(w, "Label_CheatTitle", panel, {0, panel->size.y / 2 - 16, 0}, {110, 22}, 18, hud::kGoldText,
                eng::TextAlign::Center, "DEV");
  struct Op {
    const char* button;
    const char* message;
    const char* caption;
  };
  const Op ops[] = {{"Bn_CheatAddGold", "CheatAddGold", "+Gold"},
                    {"Bn_CheatAddRuby", "CheatAddRuby", "+30 Ruby"},
                    {"Bn_CheatMaxUserLevel", "CheatMaxUserLevel", "Lv 3000"},
                    {"Bn_CheatMaxLevel", "CheatMaxLevel", "Max Lv"}};
  int row = 0;
  // After the loop row is 4, which places the reload button just below the others.
  for (const Op& op : ops) hud::SendOnTap(CheatButton(w, op.button, panel, row++, op.caption), cheats, op.message);

  eng::GameObject* loader = eng::CreateObject(w, "PreLoading_CheatReload", panel);
  loader->AddComponent<eng::PreLoading>("Main");
  eng::GameObject* reload = CheatButton(w, "Bn_CheatReload", panel, row, "Reload");
  // The click handler holds an object reference instead of a raw pointer and tests it on each tap,
  // so a loader that is gone is skipped.
  eng::ObjRef target = loader;
  reload->GetComponent<eng::Button>()->onClick.push_back([target] {
    if (eng::GameObject* o = target.get()) o->GetComponent<eng::PreLoading>()->SetEnabled(true);
  });
}
