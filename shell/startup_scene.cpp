/*
 * Assembles the first scene: a title screen, the language data, the reward video manager and the
 * login manager with its two preloaders. The objects are only wired together here; their
 * components do the work once the scene runs.
 */
#include "shell/startup_scene.h"

#include "core/login_mgr.h"
#include "localization/language_data_load.h"
#include "platform/game_object.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/pre_loading.h"
#include "platform/scene_objects.h"
#include "progression/reward_video_mgr.h"
#include "shell/scene_registry.h"

namespace shell {

void BuildStartupScene(eng::World& w) {
  eng::GameObject* bg = eng::CreateObject(w, "Background");
  bg->size = {720, 1280};
  bg->AddComponent<eng::Image>(eng::ColorF{0.16f, 0.11f, 0.08f, 1}, eng::ImageShape::Rect);
  eng::GameObject* title = eng::CreateObject(w, "Label_Title", bg);
  title->size = {680, 120};
  title->AddComponent<eng::Label>("Idle Mine", 72, eng::ColorF{1, 0.82f, 0.25f, 1});

  eng::GameObject* lang = eng::CreateObject(w, "LanguageDataLoad");
  auto* loader = lang->AddComponent<LanguageDataLoad>();
  // Hands the shipped language document to the loader, which does not fetch it here itself.
  loader->LanguageData = LoadShippedLanguageDocument();
  BuildRewardVideoMgr(w);

  // One preloader for each scene that can follow. They are made before LoginMgr because it is
  // given references to both.
  eng::GameObject* intro = eng::CreateObject(w, "PreLoading_Intro");
  intro->AddComponent<eng::PreLoading>(kIntroScene);
  eng::GameObject* main = eng::CreateObject(w, "PreLoading_Main");
  main->AddComponent<eng::PreLoading>(kMainScene);

  eng::GameObject* login = eng::CreateObject(w, "LoginMgr");
  auto* mgr = login->AddComponent<LoginMgr>();
  mgr->_preLoadingIntro = intro;
  mgr->_preLoadingMain = main;
}

}  // namespace shell
