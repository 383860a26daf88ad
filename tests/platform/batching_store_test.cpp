// The world's store holding a batch back until the frame ends: what the store answers is
// always what writing at once would have given, and the batch reaches the inner store by
// the end of the frame (of the first one past the hold time, when frames come faster than
// a display's), on focus loss, and when its owner goes.
#include "platform/batching_store.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/pref_store.h"
#include "platform/world.h"
#include "support/scene_fixture.h"

namespace {

// Holds one text under "Purse" as it was when Save was called.
class PurseBatch : public eng::StoreBatch {
 public:
  explicit PurseBatch(eng::BatchingStore& s) : store(s) {}
  ~PurseBatch() override {
    if (queued()) WriteNow();
  }
  void Save(const std::string& v) {
    held = v;
    if (!store.Queue(this)) WriteNow();
  }
  bool Holds(const std::string& key) const override { return key == "Purse"; }
  void WriteNow() override { store.SetString("Purse", held); }
  eng::BatchingStore& store;
  std::string held;
};

// Saves the purse twice in its frame, the second time after the amount moved on.
class Payer : public eng::Component {
  IM_COMPONENT(Payer)
 public:
  PurseBatch* batch = nullptr;
  int paid = 0;
  void Update() override {
    if (!batch) return;
    ++paid;
    batch->Save(std::to_string(paid * 10));
    batch->Save(std::to_string(paid * 10 + 1));
    writesInFrame = eng::Prefs().WriteCount();
  }
  long long writesInFrame = 0;
};

class BatchingStoreTest : public imtest::SceneFixture {
 protected:
  eng::PrefStore& inner() { return batchingStore().inner(); }
};

TEST_F(BatchingStoreTest, HeldUntilTheFrameEndsAndWrittenOnce) {
  PurseBatch batch(batchingStore());
  auto* payer = eng::CreateObject(world(), "Payer")->AddComponent<Payer>();
  payer->batch = &batch;
  RunFrames(1);  // starts
  const long long before = prefs().WriteCount();
  RunFrames(1);
  EXPECT_EQ(payer->writesInFrame, before);  // nothing written during the frame
  EXPECT_EQ(prefs().WriteCount(), before + 1);
  EXPECT_EQ(inner().GetString("Purse"), std::to_string(payer->paid * 10 + 1));
  payer->batch = nullptr;
}

TEST_F(BatchingStoreTest, AnyAccessToAHeldKeyWritesTheBatchFirst) {
  eng::BatchingStore& store = batchingStore();
  PurseBatch batch(store);
  store.HoldWrites(true);  // as inside a frame
  batch.Save("5");
  store.SetString("Other", "x");  // another key: the batch waits on
  EXPECT_TRUE(batch.queued());
  EXPECT_EQ(store.GetString("Purse"), "5");  // a read sees the held value
  EXPECT_FALSE(batch.queued());
  batch.Save("6");
  store.SetString("Purse", "reset");  // someone else's later write wins, as it would have
  EXPECT_EQ(inner().GetString("Purse"), "reset");
  batch.Save("7");
  EXPECT_EQ(store.Keys().size(), 2u);  // listing the keys writes every batch
  EXPECT_FALSE(batch.queued());
  batch.Save("8");
  store.HoldWrites(false);
  store.FlushAll();
  EXPECT_EQ(inner().GetString("Purse"), "8");
  batch.Save("9");  // outside a frame: at once
  EXPECT_FALSE(batch.queued());
  EXPECT_EQ(inner().GetString("Purse"), "9");
}

// Frames far faster than a display's (a headless run): the batch is written at the end of
// the first frame that ends kMaxHoldNs after the last such write, and reads never wait.
TEST_F(BatchingStoreTest, FastFramesWriteOncePerHoldTime) {
  eng::BatchingStore& store = batchingStore();
  int64_t now = 0;
  store.SetClock([&now] { return now; });
  PurseBatch batch(store);
  auto* payer = eng::CreateObject(world(), "Payer")->AddComponent<Payer>();
  payer->batch = &batch;
  RunFrames(1);  // starts, pays, and writes: nothing was written before
  const long long first = store.WriteCount();
  const int64_t step = eng::BatchingStore::kMaxHoldNs / 4;
  for (int i = 0; i < 3; ++i) {
    now += step;
    RunFrames(1);
  }
  EXPECT_EQ(store.WriteCount(), first);
  EXPECT_TRUE(batch.queued());
  EXPECT_EQ(store.GetString("Purse"), std::to_string(payer->paid * 10 + 1));  // a read writes it
  EXPECT_EQ(store.WriteCount(), first + 1);
  now += step;
  RunFrames(1);  // the hold time is up
  EXPECT_FALSE(batch.queued());
  EXPECT_EQ(inner().GetString("Purse"), std::to_string(payer->paid * 10 + 1));
  now -= 10 * step;  // a clock that steps back does not hold writes for longer
  RunFrames(1);
  EXPECT_FALSE(batch.queued());
  payer->batch = nullptr;
}

// Saves the purse when the focus goes, and notes what the store file holds in the updates.
class AwaySaver : public eng::Component {
  IM_COMPONENT(AwaySaver)
 public:
  PurseBatch* batch = nullptr;
  std::string seen;
  void OnApplicationFocus(bool focused) override {
    if (!focused && batch) batch->Save("away");
  }
  void Update() override { seen = eng::W().batchingStore().inner().GetString("Purse"); }
};

TEST_F(BatchingStoreTest, FocusLossAndTheOwnerGoingWriteAtOnce) {
  eng::BatchingStore& store = batchingStore();
  {
    PurseBatch batch(store);
    store.HoldWrites(true);
    batch.Save("1");
    store.HoldWrites(false);
  }  // the owner goes: its batch is written, and the store forgets it
  EXPECT_EQ(inner().GetString("Purse"), "1");
  store.FlushAll();

  PurseBatch batch(store);
  auto* saver = eng::CreateObject(world(), "Saver")->AddComponent<AwaySaver>();
  saver->batch = &batch;
  RunFrames(1);
  world().QueueFocus(false);
  RunFrames(1);
  EXPECT_EQ(saver->seen, "away");  // written in the focus stage, before the updates
  saver->batch = nullptr;
}

// What another program sees in the store file: only committed transactions.
std::string OnDisk(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  std::string value = "-";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

// A reward and its mark, a price and what it bought: whenever the game is killed, the file
// holds both or neither. Inside a frame everything waits for the frame's end and goes in one
// transaction with the held purse; outside a frame a write takes the held purse with it.
TEST(BatchingStoreFile, WritesThatBelongTogetherReachTheFileTogether) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("idlemine_group_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  std::string error;
  eng::BatchingStore store(eng::OpenSqliteStore(path, &error));
  ASSERT_TRUE(error.empty()) << error;
  int64_t now = 0;
  store.SetClock([&now] { return now; });
  PurseBatch purse(store);
  store.HoldWrites(true);
  purse.Save("100");
  store.EndFrame();  // the first batch is written at once
  ASSERT_EQ(OnDisk(path, "Purse"), "100");

  // A frame that pays and marks, in either order: nothing on disk until the frame ends.
  for (int order = 0; order < 2; ++order) {
    const std::string paid = std::to_string(200 + order), mark = "m" + std::to_string(order);
    now += 1000;  // well inside the hold time
    store.HoldWrites(true);
    if (order == 0) purse.Save(paid);
    store.SetString("Mark", mark);
    if (order == 1) purse.Save(paid);
    EXPECT_EQ(store.GetString("Mark"), mark);  // reads see the frame's writes
    EXPECT_NE(OnDisk(path, "Mark"), mark);
    EXPECT_NE(OnDisk(path, "Purse"), paid);
    store.EndFrame();
    EXPECT_EQ(OnDisk(path, "Mark"), mark);
    EXPECT_EQ(OnDisk(path, "Purse"), paid);
  }

  // A purse held by the time rule, then a write outside any frame: one transaction.
  now += 1000;
  store.HoldWrites(true);
  purse.Save("300");
  store.EndFrame();
  ASSERT_TRUE(purse.queued());
  EXPECT_EQ(OnDisk(path, "Purse"), "201");
  store.SetInt("Level", 2);
  EXPECT_FALSE(purse.queued());
  EXPECT_EQ(OnDisk(path, "Purse"), "300");
  EXPECT_EQ(OnDisk(path, "Level"), "2");
  fs::remove_all(dir);
}

}  // namespace
