/*
 * Plays the intro as one routine: Start picks the lines and starts Dialogue, which types each
 * line, shows the next button and waits until NextMessage sets _next. After the last line it
 * enables the loader of the main scene.
 */
#include "shell/intro_mgr.h"

#include "platform/device_language.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene_objects.h"
#include "platform/widgets/audio_source.h"
#include "platform/widgets/pre_loading.h"
#include "platform/widgets/sound_data_asset_link.h"
#include "platform/widgets/type_writer_effect.h"
#include "shell/intro_lines.h"

namespace {
void Show(const eng::ObjRef& o, bool shown) {
  if (eng::GameObject* obj = o.get()) obj->SetActive(shown);
}
}  // namespace

void IntroMgr::Start() {
  _next = false;
  // The device's own language: a language picked in the options is not known yet.
  _dialogText = shell::IntroLines(eng::DeviceLanguage());
  // Started before _typeWriter is filled below, which works because Dialogue waits 1.2 seconds
  // before reading it.
  StartRoutine(Dialogue());
  _soundDataAssetLink = eng::SoundDataAssetLink::Current();
  _typeWriter = gameObject()->GetComponent<eng::TypeWriterEffect>();
  StartMusic();
}

void IntroMgr::StartMusic() {
  eng::SoundDataAssetLink* sounds = _soundDataAssetLink.get();
  // Without the sound link the dialogue still runs, just without music.
  if (!sounds) return;
  eng::GameObject* bgm = eng::CreateObject("BGM");
  auto* src = bgm->AddComponent<eng::AudioSource>();
  src->loop = true;
  src->volume = 0.3f;
  src->clip = sounds->Clip(0);
  src->Play();
}

void IntroMgr::NextMessage() {
  eng::Log("Next!!");
  _next = true;
}

eng::Routine IntroMgr::Dialogue() {
  co_await eng::WaitSeconds{1};
  Show(_messageGroup, true);
  co_await eng::WaitSeconds{0.2f};
  for (const std::string& line : _dialogText) {
    if (eng::TypeWriterEffect* typer = _typeWriter.get()) typer->StartRoutine(typer->ShowText(line));
    else eng::Log("IntroMgr: the dialogue has no typewriter");
    // The typing routine is not awaited, so the button appears one second after typing starts,
    // even if it is still going.
    co_await eng::WaitSeconds{1};
    Show(_dialogNextBn, true);
    co_await eng::WaitUntil{[this] { return _next; }};
    Show(_dialogNextBn, false);
    // Lowered after each tap, or the next line's wait would end at once.
    _next = false;
    co_await eng::WaitSeconds{0.2f};
  }
  eng::GameObject* holder = _preLoading.get();
  auto* loader = holder ? holder->GetComponent<eng::PreLoading>() : nullptr;
  if (!loader) {
    eng::Log("IntroMgr: the loader of the main scene is missing");
    co_return;
  }
  loader->SetEnabled(true);
}
