// Another program holds the save file in a write transaction during play: the player is
// told, and every change the game made meanwhile lands once the lock goes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/login_mgr.h"
#include "core/store_notice.h"
#include "platform/log.h"
#include "platform/pref_store.h"
#include "platform/world.h"
#include "shell/scene_registry.h"
#include "support/shots.h"

namespace {

namespace fs = std::filesystem;

std::string StoredText(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string value = "<none>";
  if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

bool NoticeShown(eng::World& w) {
  eng::GameObject* o = w.Find(StoreNotice::kLabelName);
  return o && o->activeInHierarchy();
}

void Play(eng::World& w, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (i % 30 == 0) {  // taps earn gold, and every change of gold is saved
      w.input().pointer = {360, 400};
      w.input().primaryDown = w.input().primaryUp = true;
    }
    w.Frame(1.0f / 60);
  }
}

TEST(StoreNotice, ShownWhileTheSaveFileIsLockedAndNothingIsLost) {
  const fs::path dir = fs::temp_directory_path() / ("idlemine-notice-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  eng::SetLogToStderr(false);
  std::string error;
  std::string goldInGame;
  {
    auto store = eng::OpenSqliteStore(path, &error);
    ASSERT_TRUE(store) << error;
    WriteNewGame(*store, "2026-01-01 12:00:00", "Player1");  // past the first launch and its intro
    eng::World w(std::move(store), 3);
    // Frames come as fast as the test can play them; let the store see them as a window would.
    w.batchingStore().SetClock([&w] { return static_cast<int64_t>(w.time() * 1e9); });
    shell::RegisterGameScenes(w);
    w.LoadSceneNow(shell::kStartupScene);
    Play(w, 2);
    ASSERT_EQ(w.activeScene(), shell::kMainScene);
    EXPECT_FALSE(NoticeShown(w));

    sqlite3* holder = nullptr;
    sqlite3_open(path.c_str(), &holder);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string goldBefore = StoredText(path, "MyGold");
    Play(w, 4);
    EXPECT_TRUE(NoticeShown(w));
    EXPECT_TRUE(w.prefs().WritesPending());
    // A picture for looking at, when IDLEMINE_SHOT_DIR names a folder.
    if (!imtest::ShotDir().empty()) {
      EXPECT_TRUE(imtest::SaveShot(w, "store_notice.png"));
    }
    EXPECT_EQ(StoredText(path, "MyGold"), goldBefore);
    EXPECT_NE(w.prefs().GetString("MyGold"), goldBefore);  // the game plays on with its gold

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // No tap now: the notice goes by itself within the retry second.
    for (int i = 0; i < 70; ++i) w.Frame(1.0f / 60);
    EXPECT_FALSE(NoticeShown(w));
    EXPECT_FALSE(w.prefs().WritesPending());
    goldInGame = w.prefs().GetString("MyGold");
    EXPECT_EQ(StoredText(path, "MyGold"), goldInGame);
  }
  auto reopened = eng::OpenSqliteStore(path, &error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(reopened->GetString("MyGold"), goldInGame);
  reopened.reset();
  fs::remove_all(dir);
}

}  // namespace
