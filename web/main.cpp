// idlemine.wasm: the game in a browser page. The page (web/page/) has mounted the save
// folder from IndexedDB, taken the one-tab lock and put settings.toml in place before this
// runs; the browser then drives the frames.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/sdl/sdl_url_opener.h"
#include "platform/backends/web/fetch_http_client.h"
#include "platform/backends/web/web_front_end.h"
#include "platform/backends/web/web_system_info.h"
#include "platform/device_language.h"
#include "platform/log.h"
#include "platform/md5.h"
#include "platform/plain_md5.h"
#include "platform/pref_store.h"
#include "platform/settings.h"
#include "platform/wall_clock.h"
#include "platform/world.h"
#include "shell/scene_registry.h"

namespace {

// Where the page puts the settings file it found beside index.html.
constexpr const char* kSettingsPath = "/settings.toml";

int Refuse(const std::string& message) {
  eng::Log("idlemine: " + message);
  EM_ASM({ if (Module.idlemineRefused) Module.idlemineRefused(UTF8ToString($0)); }, message.c_str());
  return 2;
}

}  // namespace

int main() {
  eng::InstallWebSystemInfo();
  eng::InstallMd5(eng::PlainMd5Hex);
  auto settings = std::make_unique<eng::Settings>();
  std::error_code ec;
  if (std::filesystem::exists(kSettingsPath, ec)) {
    std::string error;
    if (!settings->LoadFile(kSettingsPath, &error)) return Refuse(error);
    for (const auto& key : settings->UnknownKeys()) eng::Log(std::string("settings.toml: unknown setting ") + key + " (not used)");
  }
  std::string error;
  auto store = eng::OpenSqliteStore(eng::DefaultStorePath(), &error);
  if (!store) return Refuse(error);

  // The world lives as long as the page: the browser calls its frames after main returns.
  auto* world = new eng::World(std::move(store), static_cast<uint64_t>(eng::SystemWallClock()));
  world->SetSettings(std::move(settings));
  world->SetHttp(eng::OpenFetchHttpClient());
  world->deviceLanguage = eng::DeviceLanguageName();
  eng::InstallSdlUrlOpener();
  shell::RegisterGameScenes(*world);
  world->LoadSceneNow(shell::kStartupScene);
  eng::FrontEndOptions fe;
  fe.fontPath = shell::FontPath();
  const int rc = eng::RunInBrowser(*world, fe);
  if (rc != 0) return Refuse("the game cannot draw in this browser");
  return 0;
}
