/*
 * Builds the backup scene in code: background, controller object, lobby board with three buttons,
 * and two panels parked at GameDataScene::kHiddenX. Buttons hold a target object and a message
 * name, so a tap reaches the controller through GameDataScene::Messages and the names here must
 * match that table. The controller is created before the buttons that target it, and its panel
 * references are set before they are passed to the screen builders. The play services object has
 * to exist before the cloud save page, which is given it.
 */
#include "persistence/game_data_save_scene.h"

#include "persistence/cloud_save_page.h"
#include "persistence/game_data_scene.h"
#include "persistence/gpgs_mgr.h"
#include "persistence/play_panels.h"
#include "persistence/web_backup_panels.h"
#include "platform/brush.h"
#include "platform/game_object.h"
#include "platform/widgets/label.h"
#include "platform/widgets/pre_loading.h"
#include "platform/scene_objects.h"
#include "ui/hud_art.h"
#include "ui/hud_parts.h"

namespace {

// Language ids of the scene's captions.
constexpr int kTitleText = 78;      // "Data backup"
constexpr int kWebBackupText = 99;  // "Web Backup"
constexpr int kCloudSaveText = 105; // "Cloud Save"
constexpr int kCloseText = 80;      // "Close"

void PaintBackground(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  eng::FillVerticalGradient(c, x, y, w, h, hud::C(0x2a1a0e), hud::C(0x120a05), 32);
}

void PaintBoard(eng::Canvas& c, float x, float y, float w, float h, const eng::Image&) {
  // The shadow goes down first so that the board covers its middle. What stays visible is a rim of
  // 12 at both sides, 10 at the y edge and 12 at the far one (22 - 10).
  c.FillRoundRect(x - 12, y - 10, w + 24, h + 22, 36, hud::C(0x000000, 0.4f));
  hud::WoodPanel(c, x, y, w, h, 26);
}

// The painter captures face and icon by value because it is run long after this call has returned.
// The pressed state is asked for at each paint, and a null icon leaves a plain button.
eng::Image::Painter ButtonPainter(uint32_t face, hud::IconFn icon) {
  return [face, icon](eng::Canvas& c, float x, float y, float w, float h, const eng::Image& img) {
    const bool pressed = hud::Pressed(img);
    hud::BevelButton(c, x, y, w, h, 20, hud::C(face), pressed);
    if (icon) icon(c, x + 56, y + h / 2 + (pressed ? 3 : 0), 26, 1);
  };
}

// The name must start with "Bn_": the caption's name is made by skipping its first three
// characters, so "Bn_GoLobby" gives "Label_GoLobby". A name shorter than three characters would be
// read past its end.
eng::GameObject* CaptionButton(eng::World& w, const char* name, eng::GameObject* parent, eng::Vec3 pos,
                               eng::Vec2 size, uint32_t face, hud::IconFn icon, int textId,
                               eng::GameObject* target, const char* message) {
  eng::GameObject* bn = hud::Node(w, name, parent, pos, size);
  hud::Paint(bn, ButtonPainter(face, icon));
  hud::AddButton(bn);
  hud::SendOnTap(bn, target, message);
  // An icon pushes the caption 30 aside and takes 60 more from its width: a 500 wide button leaves
  // 500 - 60 - 60 = 380 with an icon, a 360 wide one without leaves 300.
  const float shift = icon ? 30 : 0;
  hud::Caption(w, std::string("Label_") + (name + 3), bn, {shift, 2, 0}, {size.x - 60 - 2 * shift, size.y - 16}, 36,
               hud::kCream, textId);
  return bn;
}

// A panel waiting off screen, with its title and the button that sends it away again. What
// it holds is added by the screens of the backup itself.
eng::GameObject* BuildPanel(eng::World& w, const char* name, int titleText, eng::GameObject* scene,
                            const char* hide) {
  // The panel has no parent, so its localPosition can be set to 0 or kHiddenX by GameDataScene
  // without regard to another object. It has to start at exactly kHiddenX, the value by which the
  // controller tells a hidden panel.
  eng::GameObject* panel = hud::Node(w, name, nullptr, {GameDataScene::kHiddenX, 0, 0}, {660, 1000});
  hud::Paint(panel, PaintBoard);
  hud::Caption(w, std::string(name) + "_Title", panel, {0, 430, 0}, {480, 80}, 44, hud::kGoldText, titleText);
  eng::GameObject* body = hud::Node(w, std::string(name) + "_Body", panel, {0, -20, 0}, {600, 760});
  hud::Paint(body, [](eng::Canvas& c, float x, float y, float wd, float ht, const eng::Image&) {
    hud::Inset(c, x, y, wd, ht, 18);
  });
  eng::GameObject* close = hud::Node(w, std::string("Bn_") + hide, panel, {290, 460, 0}, {76, 76});
  hud::Paint(close, [](eng::Canvas& c, float x, float y, float wd, float ht, const eng::Image& img) {
    hud::BevelButton(c, x, y, wd, ht, 38, hud::C(0xc0392b), hud::Pressed(img));
    hud::CloseCross(c, x + wd / 2, y + ht / 2, wd * 0.28f);
  });
  hud::AddButton(close);
  hud::SendOnTap(close, scene, hide);
  return panel;
}

}  // namespace

void BuildGameDataSaveScene(eng::World& w) {
  hud::Paint(hud::Node(w, "Background", nullptr, {0, 0, 0}, {720, 1280}), PaintBackground);
  eng::GameObject* sceneObj = eng::CreateObject(w, "GameDataScene");
  auto* scene = sceneObj->AddComponent<GameDataScene>();

  eng::GameObject* lobby = hud::Node(w, "GameDataLobby", nullptr, {0, 0, 0}, {620, 760});
  hud::Paint(lobby, PaintBoard);
  hud::Caption(w, "Label_GameDataTitle", lobby, {0, 300, 0}, {520, 90}, 50, hud::kGoldText, kTitleText);
  CaptionButton(w, "Bn_ShowSystemOld", lobby, {0, 120, 0}, {500, 120}, 0x3a7bd5, hud::Chest, kWebBackupText,
                sceneObj, "ShowSystemOld");
  CaptionButton(w, "Bn_ShowSystemNew", lobby, {0, -40, 0}, {500, 120}, 0x4caf3a, hud::Medal, kCloudSaveText,
                sceneObj, "ShowSystemNew");
  CaptionButton(w, "Bn_GoLobby", lobby, {0, -260, 0}, {360, 100}, 0x8a5a2b, nullptr, kCloseText, sceneObj,
                "GoLobby");

  // The last argument is both the message of the close cross and the end of its object name,
  // "Bn_HideSystemOld". The back key ends in the same method, so both ways of closing behave
  // alike.
  scene->systemOld = BuildPanel(w, "Panel_SystemOld", kWebBackupText, sceneObj, "HideSystemOld");
  scene->systemNew = BuildPanel(w, "Panel_SystemNew", kCloudSaveText, sceneObj, "HideSystemNew");
  BuildWebBackupScreens(w, scene->systemOld.get());
  GpgsMgr* gpgs = BuildPlayServices(w);
  BuildCloudSavePage(w, scene->systemNew.get(), gpgs->gameObject());

  // The cloud save returns to the game through this loader once it has written the store.
  eng::CreateObject(w, "PreLoading")->AddComponent<eng::PreLoading>("Main");
}
