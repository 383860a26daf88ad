// idlemine: the game in a window, or headless for tests and tools.
#include <cstdio>
#include <filesystem>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "platform/backends/front_end.h"
#include "platform/backends/sdl/mixer_audio.h"
#include "platform/backends/sdl/sdl_system_info.h"
#include "platform/device_language.h"
#include "platform/heap_tuning.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/settings.h"
#include "platform/wall_clock.h"
#include "platform/world.h"
#include "shell/scene_registry.h"

namespace {

std::string ReadFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = static_cast<bool>(in);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::unique_ptr<eng::PrefStore> OpenStore(const AppOptions& o, std::string* error) {
  if (o.prefsPath == ":memory:" && !o.fromPath.empty()) return eng::OpenMemoryStoreFrom(o.fromPath, error);
  return eng::OpenSqliteStore(o.prefsPath.empty() ? eng::DefaultStorePath() : o.prefsPath, error);
}

bool LoadSettings(const AppOptions& o, const std::filesystem::path& saveDir, eng::Settings& s) {
  std::string error;
  std::string path = o.settingsPath;
  if (path.empty() && o.prefsPath.empty() && std::filesystem::exists(saveDir / "settings.toml"))
    path = (saveDir / "settings.toml").string();
  if (!path.empty() && !s.LoadFile(path, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  for (auto& a : o.sets)
    if (!s.SetFromText(a)) {
      std::fprintf(stderr, "--set takes KEY=VALUE, not \"%s\"\n", a.c_str());
      return false;
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  eng::InstallSdlSystemInfo();
  std::string error;
  auto parsed = ParseOptions(argc, argv, &error);
  if (!parsed) {
    std::fprintf(stderr, "idlemine: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  const AppOptions& o = *parsed;
  if (o.help) {
    std::printf("%s", UsageText());
    return 0;
  }
  // The log and the settings live beside the save unless told otherwise.
  const std::string storePath = o.prefsPath.empty() ? eng::DefaultStorePath() : o.prefsPath;
  const std::filesystem::path saveDir = std::filesystem::path(storePath).parent_path();
  if (!o.logFile.empty()) eng::SetLogFile(o.logFile);
  else if (o.prefsPath.empty()) {
    // One earlier log is kept; the file never grows past a few megabytes.
    const std::filesystem::path log = saveDir / "idlemine.log";
    std::error_code ec;
    if (std::filesystem::exists(log, ec) && std::filesystem::file_size(log, ec) > (2u << 20))
      std::filesystem::rename(log, saveDir / "idlemine.old.log", ec);
    eng::SetLogFile(log.string());
  }

  auto store = OpenStore(o, &error);
  if (!store) {
    std::fprintf(stderr, "idlemine: %s\n", error.c_str());
    return 2;
  }
  auto settings = std::make_unique<eng::Settings>();
  if (!LoadSettings(o, saveDir, *settings)) return 2;

  int64_t start = static_cast<int64_t>(std::time(nullptr));
  if (!o.now.empty()) {
    auto t = eng::ParseLocalTime(o.now);
    if (!t) {
      std::fprintf(stderr, "idlemine: --now takes \"YYYY-MM-DD HH:MM:SS\", not \"%s\"\n", o.now.c_str());
      return 2;
    }
    start = *t;
  }
  std::string script;
  if (!o.scriptPath.empty()) {
    bool ok = false;
    script = ReadFile(o.scriptPath, &ok);
    if (!ok) {
      std::fprintf(stderr, "idlemine: cannot read the script %s\n", o.scriptPath.c_str());
      return 2;
    }
  }

  const uint64_t seed = o.seedGiven ? o.seed : static_cast<uint64_t>(start);
  eng::World world(std::move(store), seed);
  world.SetSettings(std::move(settings));
  world.deviceLanguage = !o.language.empty() ? o.language : (o.headless ? "English" : eng::DeviceLanguageName());

  eng::FrontEndOptions fe;
  fe.fontPath = shell::FontPath();
  fe.seconds = o.seconds;
  fe.scriptText = script;
  fe.finalScreenshot = o.screenshot;
  if (o.headless) {
    // Headless wall clock: the start time plus game time plus the script's clock jumps.
    world.SetWallClock([&world, start] { return start + static_cast<int64_t>(world.time()); });
  } else if (!o.now.empty()) {
    const int64_t offset = start - static_cast<int64_t>(std::time(nullptr));
    world.SetWallClock([offset] { return static_cast<int64_t>(std::time(nullptr)) + offset; });
  }
  if (!o.headless) {
    if (auto audio = eng::OpenMixerAudio()) world.SetAudio(std::move(audio));
  }
  shell::RegisterGameScenes(world);
  world.LoadSceneNow(shell::kStartupScene);
  const int rc = o.headless ? eng::RunHeadless(world, fe) : eng::RunWindow(world, fe);
  eng::QuitSdl();
  return rc;
}
