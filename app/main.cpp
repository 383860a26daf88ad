// idlemine: the game in a window, or headless for tests and tools.

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/options.h"
#include "platform/backends/front_end.h"
#include "platform/backends/net/curl_http_client.h"
#include "platform/backends/net/evp_md5.h"
#include "platform/backends/sdl/mixer_audio.h"
#include "platform/backends/sdl/sdl_clipboard.h"
#include "platform/backends/sdl/sdl_system_info.h"
#include "platform/backends/sdl/sdl_url_opener.h"
#include "platform/clipboard.h"
#include "platform/device_language.h"
#include "platform/heap_tuning.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/regular_file.h"
#include "platform/settings.h"
#include "platform/store_lock.h"
#include "platform/wall_clock.h"
#include "platform/world.h"
#include "shell/game_sounds.h"
#include "shell/scene_registry.h"

namespace {

int Refuse(const std::string& message) {
  std::fprintf(stderr, "idlemine: %s\n", message.c_str());
  return kRefused;
}

void Warn(const std::string& message) { eng::Log("idlemine: " + message); }

bool ReadScript(const std::string& path, std::string* text, std::string* error) {
  std::string why;
  if (eng::ReadRegularFile(path, text, &why)) return true;
  *error = "the script " + path + " " + (why.rfind("it ", 0) == 0 ? why.substr(3) : why);  // "is a folder"
  return false;
}

std::string InUse(const std::string& path) {
  return "Cannot open the save file " + path + ": the game is already running with it";
}

std::unique_ptr<eng::PrefStore> OpenStore(const AppOptions& o, const std::string& path, eng::StoreLock* lock,
                                          std::string* error) {
  if (o.prefsPath == ":memory:" && !o.fromPath.empty()) return eng::OpenMemoryStoreFrom(o.fromPath, error);
  return eng::OpenLockedSqliteStore(path, *lock, error);
}

bool LoadSettings(const AppOptions& o, const std::filesystem::path& saveDir, eng::Settings& s,
                  std::string* error) {
  std::string path = o.settingsPath;
  if (path.empty() && o.prefsPath.empty() && std::filesystem::exists(saveDir / "settings.toml"))
    path = (saveDir / "settings.toml").string();
  if (!path.empty()) {
    if (!s.LoadFile(path, error)) return false;
    for (const auto& key : s.UnknownKeys()) Warn(path + ": unknown setting " + key + " (not used)");
  }
  for (const auto& a : o.sets) {
    if (!s.SetFromText(a)) return *error = "--set takes KEY=VALUE, not \"" + a + "\"", false;
    const std::string key = a.substr(0, a.find('='));
    if (!eng::Settings::IsKnown(key)) Warn("--set: unknown setting " + key + " (not used)");
  }
  return true;
}

// The log goes beside the store (one earlier log is kept, so the file never grows past a
// few megabytes), or where --log says; a store kept in memory has no folder.
void OpenLogFile(const AppOptions& o, const std::string& storePath) {
  if (!o.logFile.empty()) return eng::SetLogFile(o.logFile);
  if (storePath == ":memory:") return;
  const std::filesystem::path dir = std::filesystem::path(storePath).parent_path();
  const std::filesystem::path log = dir / "idlemine.log";
  std::error_code ec;
  if (std::filesystem::exists(log, ec) && std::filesystem::file_size(log, ec) > (2u << 20))
    std::filesystem::rename(log, dir / "idlemine.old.log", ec);
  eng::SetLogFile(log.string());
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  eng::InstallSdlSystemInfo();
  eng::InstallEvpMd5();
  std::string error;
  auto parsed = ParseOptions(argc, argv, &error);
  if (!parsed) {
    std::fprintf(stderr, "idlemine: %s\n%s", error.c_str(), UsageText());
    return kRefused;
  }
  const AppOptions& o = *parsed;
  if (o.help) {
    std::printf("%s", UsageText());
    return 0;
  }
  // Every argument and setting is checked before the store is opened: a refused run
  // leaves no file behind.
  const std::string storePath = o.prefsPath.empty() ? eng::DefaultStorePath() : o.prefsPath;
  const std::filesystem::path saveDir = std::filesystem::path(storePath).parent_path();
  auto settings = std::make_unique<eng::Settings>();
  if (!LoadSettings(o, saveDir, *settings, &error)) return Refuse(error);
  int64_t start = eng::SystemWallClock();
  if (!o.now.empty()) {
    auto t = eng::ParseLocalTime(o.now);
    if (!t) return Refuse("--now takes \"YYYY-MM-DD HH:MM:SS\", not \"" + o.now + "\"");
    start = *t;
  }
  std::string script;
  if (!o.scriptPath.empty() && !ReadScript(o.scriptPath, &script, &error)) return Refuse(error);

  // Declared before the world, so that it outlives the store.
  // Taken before the store is made, so that of two first launches one plays.
  eng::StoreLock lock;
  const bool onDisk = storePath != ":memory:";
  if (onDisk && !lock.Take(storePath)) return Refuse(InUse(storePath));
  auto store = OpenStore(o, storePath, &lock, &error);
  if (!store) {
    lock.Abandon();
    return Refuse(error);
  }
  OpenLogFile(o, storePath);

  const uint64_t seed = o.seedGiven ? o.seed : static_cast<uint64_t>(start);
  // A window with sound has its clips made while it opens (declared before the world, whose
  // audio reads them).
  std::optional<shell::GameSoundMaker> sounds;
  eng::World world(std::move(store), seed);
  world.SetSettings(std::move(settings));
  world.SetHttp(eng::OpenCurlHttpClient());
  world.developerPanel = o.cheats;
  world.deviceLanguage = !o.language.empty() ? o.language : (o.headless ? "English" : eng::DeviceLanguageName());

  eng::FrontEndOptions fe;
  fe.fontPath = shell::FontPath();
  fe.seconds = o.seconds;
  fe.scriptText = script;
  fe.scriptName = o.scriptPath.empty() ? "script" : o.scriptPath;
  fe.finalScreenshot = o.screenshot;
  fe.quitOnScene = o.quitOnScene;
  if (o.headless) {
    // Headless wall clock: the start time plus game time plus the script's clock jumps.
    world.SetWallClock([&world, start] { return start + static_cast<int64_t>(world.time()); });
  } else if (!o.now.empty()) {
    const int64_t offset = start - eng::SystemWallClock();
    world.SetWallClock([offset] { return eng::SystemWallClock() + offset; });
  }
  if (!o.headless) {
    if (auto audio = eng::OpenMixerAudio()) {
      world.SetAudio(std::move(audio));
      sounds.emplace();
    }
    // Headless runs only log the links they would open.
    eng::InstallSdlUrlOpener();
    eng::InstallSdlClipboard();
  } else {
    const std::filesystem::path beside = onDisk ? saveDir / "clipboard.txt" : std::filesystem::path("clipboard.txt");
    eng::InstallClipboard(eng::MakeFileClipboard(o.clipboardPath.empty() ? beside.string() : o.clipboardPath));
  }
  shell::RegisterGameScenes(world);
  world.LoadSceneNow(shell::kStartupScene);
  const int rc = o.headless ? eng::RunHeadless(world, fe) : eng::RunWindow(world, fe);
  eng::QuitSdl();
  return rc;
}
