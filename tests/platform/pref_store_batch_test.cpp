// A batch of writes reaches the store file in one transaction, or, while another program
// holds the file, stays pending as a whole and lands together later.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/log.h"
#include "platform/pref_store.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefWrite;

std::vector<PrefWrite> Batch() {
  return {{"Level", PrefWrite::Kind::kInt, 12, 0, ""},
          {"Gold", PrefWrite::Kind::kText, 0, 0, "123456789012345"},
          {"Volume", PrefWrite::Kind::kFloat, 0, 0.25f, ""},
          {"Level", PrefWrite::Kind::kInt, 13, 0, ""}};  // the last write of a key counts
}

class PrefStoreBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_.Path("prefs.sqlite3");
  }
  std::unique_ptr<eng::PrefStore> Open() {
    std::string error;
    auto s = eng::OpenSqliteStore(path_, &error);
    EXPECT_TRUE(s) << error;
    return s;
  }
  imtest::TempFolder folder_{"idlemine_batch"};
  std::string path_;
};

TEST_F(PrefStoreBatchTest, AllTogether) {
  auto store = Open();
  store->WriteBatch(Batch());
  EXPECT_EQ(store->WriteCount(), 3);
  auto again = Open();
  EXPECT_EQ(again->GetInt("Level"), 13);
  EXPECT_EQ(again->GetString("Gold"), "123456789012345");
  EXPECT_EQ(again->GetFloat("Volume"), 0.25f);
}

TEST_F(PrefStoreBatchTest, ALockedFileTakesTheWholeBatchLater) {
  auto store = Open();
  store->SetInt("Level", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->WriteBatch(Batch());
  EXPECT_TRUE(store->WritesPending());
  EXPECT_EQ(store->GetInt("Level"), 13);  // read back as written meanwhile
  EXPECT_TRUE(eng::LogContains("together"));
  // Another reader sees none of the batch yet.
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(other, "SELECT count(*) FROM prefs", -1, &count, nullptr);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 1);
  sqlite3_finalize(count);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->RetryPendingWrites());
  auto after = Open();
  EXPECT_EQ(after->GetInt("Level"), 13);
  EXPECT_EQ(after->GetString("Gold"), "123456789012345");
}

}  // namespace
