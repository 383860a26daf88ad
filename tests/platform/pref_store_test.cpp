/*
 * Checks the SQLite-backed preference store from both sides: through its own interface, and
 * through a separate raw connection that inspects the file or holds locks on it. The fixture gives
 * each test a folder and a cleared log, and most cases write, close and reopen to tell what
 * reached the disk from what was held in memory. Files that are not proper stores must be refused
 * with a message and left byte for byte as they were. Writes that meet a lock must wait in memory
 * and land later. The last part forks a writer, kills it and compares the file with what the
 * writer had acknowledged over a pipe.
 */
#include "platform/pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/backends/sdl/sdl_system_info.h"
#include "platform/log.h"
#include "platform/system_info.h"
#include "support/temp_folder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Compared as text with the sql column of sqlite_master, which keeps the statement as it was
// written, so even a change of spacing here fails the schema checks. It also builds the bad file
// that has the right table plus an extra one.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN "
    "('int','float','text')), value NOT NULL)";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A plain connection of our own, to look at or tamper with a file from outside the store.
class RawDb {
 public:
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  // Closing a connection rolls back its open transaction, so destroying a RawDb also lets go of
  // its lock. WritesWaitInMemoryWhileAnotherProgramHoldsTheLock relies on this.
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  int Exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  }
  // Every row of a query, its columns joined by '|' (NULL shows as "NULL").
  std::vector<std::string> Rows(const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    // A statement that failed to prepare is null, so a bad query gives an empty list rather than a
    // crash; finalizing null does nothing.
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        row += (i ? "|" : "") + std::string(text ? text : "NULL");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
  }
  // Gives the full double, where Rows would show SQLite's shortened text of it. -1 stands for a
  // failed query or no row.
  double Real(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    double d = stmt && sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_double(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return d;
  }

 private:
  sqlite3* db_ = nullptr;
};

class PrefStoreTest : public ::testing::Test {
 protected:
  // The log lines outlive a single test, and several tests assert on what was logged or that
  // nothing was.
  void SetUp() override { ClearLogLines(); }
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  std::vector<std::string> FolderListing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // ASSERT_ macros need a void function, so a failed open is recorded here and null is returned.
  std::unique_ptr<PrefStore> Open(const std::string& path) {
    std::string error;
    auto store = OpenSqliteStore(path, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }

  imtest::TempFolder folder_{"idlemine_store"};
};

// Values at the edges of each kind; written once, read back through every way of opening.
const std::pair<const char*, int> kInts[] = {
    {"i.zero", 0}, {"i.one", 1}, {"i.minus", -1}, {"i.min", INT_MIN}, {"i.max", INT_MAX},
    {"i.big", 123456789}};
// Signed zero, the smallest subnormal, the largest finite value and an infinity, together with
// fractions that have no exact binary form. 16777215 is 2^24 - 1, the largest odd integer a float
// holds exactly.
const std::pair<const char*, float> kFloats[] = {
    {"f.tenth", 0.1f},
    {"f.negzero", -0.0f},
    {"f.third", 1.0f / 3.0f},
    {"f.tiny", std::numeric_limits<float>::denorm_min()},
    {"f.min", FLT_MIN},
    {"f.max", FLT_MAX},
    {"f.neginf", -std::numeric_limits<float>::infinity()},
    {"f.odd", 16777215.0f},
    {"f.speed", 1.0f * 0.01f + 0.1f}};
// The length 12 given for t.nul counts six letters, the zero byte and five letters; without it the
// string would end at "before".
const std::pair<const char*, std::string> kTexts[] = {
    {"t.empty", ""},
    {"t.gold", "9000000000000000000"},
    {"t.unicode", "Grüße, 金鉱 ⛏️ 🪙 ✓"},
    {"t.nul", std::string("before\0after", 12)},
    {"t.long", std::string(100000, 'x')},
    {"Key with spaces/and ü", "ok"}};

void WriteValues(PrefStore& store) {
  for (const auto& [key, v] : kInts) store.SetInt(key, v);
  for (const auto& [key, v] : kFloats) store.SetFloat(key, v);
  for (const auto& [key, v] : kTexts) store.SetString(key, v);
}

// The defaults 42 and "def" are none of the stored values, so a missing key cannot pass. Floats
// are compared by their bits because -0.0f == 0.0f would hide a lost sign.
void ExpectValues(PrefStore& store) {
  for (const auto& [key, v] : kInts) EXPECT_EQ(store.GetInt(key, 42), v) << key;
  for (const auto& [key, v] : kFloats)
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key, 42.0f)), std::bit_cast<uint32_t>(v))
        << key;
  for (const auto& [key, v] : kTexts) EXPECT_EQ(store.GetString(key, "def"), v) << key;
}

TEST_F(PrefStoreTest, ValuesRoundTripExactlyAndPersist) {
  std::string path = Path("prefs.sqlite3");
  {
    auto store = Open(path);
    WriteValues(*store);
    ExpectValues(*store);
  }
  // The first store is closed by now, so these values can come only from the file.
  auto reopened = Open(path);
  ExpectValues(*reopened);

  auto memory = Open(":memory:");
  WriteValues(*memory);
  ExpectValues(*memory);
}

TEST_F(PrefStoreTest, KeysHasKeyDeleteAndWriteCount) {
  auto store = Open(Path("prefs.sqlite3"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("b", 7), 7);
  EXPECT_EQ(store->GetFloat("b", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("b", "none"), "none");
  EXPECT_TRUE(store->Keys().empty());

  store->SetString("b", "x");
  store->SetInt("a", 1);
  store->SetFloat("c", 1.5f);
  store->SetInt("a", 2);  // overwrite keeps a single row
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("a"), 2);

  store->DeleteKey("b");
  store->DeleteKey("never-there");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetString("b", "gone"), "gone");
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
  // Four sets and two deletes: overwriting "a" counts again, and so does deleting a key that was
  // never there.
  EXPECT_EQ(store->WriteCount(), 6);
  EXPECT_TRUE(LogLines().empty());
}

// Numbers convert between int and float, while text and numbers never convert into each other: a
// mismatch gives the caller's default. Writing a key again under another kind replaces the old
// kind too.
TEST_F(PrefStoreTest, ReadingUnderAnotherKind) {
  auto store = Open(":memory:");
  store->SetFloat("float", -2.75f);
  // 3e9 is beyond INT_MAX, 2147483647, so reading it as an int must clamp; a bare cast would be
  // undefined behaviour.
  store->SetFloat("huge", 3e9f);
  store->SetFloat("tiny", -3e9f);
  // 2^24 + 1 has no float of its own. It lies halfway between 16777216 and 16777218 and rounds to
  // the even one, 16777216.
  store->SetInt("int", 16777217);
  store->SetString("text", "12");
  store->SetInt("retyped", 5);
  store->SetString("retyped", "now text");

  EXPECT_EQ(store->GetInt("float", 9), -2);  // truncated toward zero
  EXPECT_EQ(store->GetInt("huge", 9), INT_MAX);
  EXPECT_EQ(store->GetInt("tiny", 9), INT_MIN);
  EXPECT_EQ(store->GetFloat("int", 9.0f), 16777216.0f);  // nearest float
  EXPECT_EQ(store->GetInt("text", 9), 9);                // texts are never parsed
  EXPECT_EQ(store->GetFloat("text", 9.0f), 9.0f);
  EXPECT_EQ(store->GetString("int", "def"), "def");
  EXPECT_EQ(store->GetString("retyped"), "now text");
  EXPECT_EQ(store->GetInt("retyped", 9), 9);
}

TEST_F(PrefStoreTest, FileHoldsTheFixedSchemaInWalMode) {
  std::string path = Path("prefs.sqlite3");
  {
    auto store = Open(path);
    store->SetInt("i", -5);
    store->SetFloat("f", 0.1f);
    store->SetString("t", "abc");
    // Checked while the store is open, since SQLite normally removes the -wal file when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(path + "-wal"));
  }
  RawDb raw(path);
  EXPECT_EQ(raw.Rows("SELECT type, name, sql FROM sqlite_master ORDER BY name"),
            (std::vector<std::string>{"table|prefs|" + std::string(kSchema),
                                      "index|sqlite_autoindex_prefs_1|NULL"}));
  EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(raw.Rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"f|float|real|0.100000001490116", "i|int|integer|-5",
                                      "t|text|text|abc"}));
  // The text form above stops at 15 digits; this shows that the float was widened to a double with
  // nothing lost.
  EXPECT_EQ(raw.Real("SELECT value FROM prefs WHERE key = 'f'"), static_cast<double>(0.1f));
}

// Each is what a first launch may leave when it is cut short, by this version or an
// earlier one that made the store in place: each start finishes it into a whole store.
TEST_F(PrefStoreTest, MissingZeroByteAndBlankFilesBecomeNewStores) {
  // The second member picks the preparation below: null leaves no file at all, "leftover" puts a
  // half-made file at path + ".new", and other non-empty text is run as SQL on a fresh database.
  const std::pair<const char*, const char*> setups[] = {
      {"missing", nullptr},
      {"zero bytes", ""},
      {"blank WAL database", "PRAGMA journal_mode = WAL"},
      {"blank database", "VACUUM"},
      {"temporary file of a killed start", "leftover"},
  };
  for (const auto& [name, setup] : setups) {
    SCOPED_TRACE(name);
    fs::remove_all(folder_.path());
    fs::create_directory(folder_.path());
    std::string path = Path("prefs.sqlite3");
    if (setup && std::string(setup).empty()) {
      WriteBytes(path, "");
    } else if (setup && std::string(setup) == "leftover") {
      WriteBytes(path + ".new", "half a store");
    } else if (setup) {
      // The temporary connection closes at the end of the statement, so nothing holds the file
      // when the store opens it. The size check proves that this is a blank database and not a
      // file of zero bytes.
      ASSERT_EQ(RawDb(path).Exec(setup), SQLITE_OK);
      ASSERT_GT(fs::file_size(path), 0u);
    }
    {
      auto store = Open(path);
      ASSERT_TRUE(store);
      EXPECT_TRUE(store->Keys().empty());
      store->SetInt("Install", 1);
    }
    EXPECT_EQ(Open(path)->GetInt("Install"), 1);
    EXPECT_EQ(RawDb(path).Rows("SELECT sql FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{kSchema});
    EXPECT_EQ(RawDb(path).Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // Also shows that the leftover ".new" file is gone, and that no -wal or -shm file stays behind
    // once everything has closed.
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"prefs.sqlite3"});
  }
  std::string error;
  // Missing parent folders are not created: the open fails and the message names the path.
  EXPECT_EQ(OpenSqliteStore(Path("no/such/folder/prefs.sqlite3"), &error), nullptr);
  EXPECT_NE(error.find(Path("no/such/folder/prefs.sqlite3")), std::string::npos) << error;
}

struct BadFile {
  const char* name;
  std::string (*bytes)(const std::string& scratch);  // scratch: a free path to build in
  const char* expected;                              // part of the message
};

// The inner braces close the connection before the bytes are read. In WAL mode that close moves
// the changes into the main file; read earlier, the bytes could lack the tables just made.
std::string SqliteFileWith(const std::string& scratch, const std::string& sql) {
  { RawDb(scratch).Exec(sql); }
  std::string bytes = ReadBytes(scratch);
  fs::remove(scratch);
  return bytes;
}

// The seed is fixed, so each run gets the same 8192 bytes. The top byte of each step is taken
// because the low bits of such a generator repeat quickly.
std::string Garbage(const std::string&) {
  std::string bytes(8192, '\0');
  uint32_t x = 12345;
  for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  return bytes;
}

// A real store with its table pages overwritten: the header and schema still look right.
std::string DamagedStore(const std::string& scratch) {
  {
    std::string error;
    auto store = OpenSqliteStore(scratch, &error);
    // 300 texts of 100 bytes make about 30000 bytes of values, enough for the file to reach into
    // the range overwritten below.
    for (int i = 0; i < 300; ++i)
      store->SetString("Key" + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  std::string bytes = ReadBytes(scratch);
  fs::remove(scratch);
  // Overwrites bytes 12288 to 24575, the fourth to sixth blocks of 4096, and leaves the first
  // three blocks as they were.
  for (size_t i = 4096 * 3; i < bytes.size() && i < 4096 * 6; ++i) bytes[i] = '\xAB';
  return bytes;
}

const BadFile kBadFiles[] = {
    {"garbage", Garbage, "it is not an Idle Mine store (file is not a database)"},
    {"text", [](const std::string&) { return std::string("MyGold=12\n"); },
     "it is not an Idle Mine store (file is not a database)"},
    {"header then garbage",
     [](const std::string& s) { return std::string("SQLite format 3", 16) + Garbage(s); }, ""},
    {"other program's database",
     [](const std::string& s) { return SqliteFileWith(s, "CREATE TABLE scores(name, points)"); },
     "it is not an Idle Mine store"},
    {"other program's database in WAL mode",
     [](const std::string& s) {
       // The file header records WAL mode, and opening such a database can create -wal and -shm
       // files beside it. The folder listing in the test would show them.
       return SqliteFileWith(s, "PRAGMA journal_mode = WAL; CREATE TABLE scores(name, points)");
     },
     "it is not an Idle Mine store"},
    {"prefs with other columns",
     [](const std::string& s) {
       return SqliteFileWith(s, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
     },
     "it is not an Idle Mine store (the prefs table has other columns)"},
    {"store with an extra table",
     [](const std::string& s) {
       return SqliteFileWith(s, std::string(kSchema) + "; CREATE TABLE extra(x)");
     },
     "it is not an Idle Mine store"},
    {"database without tables",
     [](const std::string& s) { return SqliteFileWith(s, "PRAGMA user_version = 3"); },
     "it is not an Idle Mine store (no prefs table)"},
    {"database whose tables were dropped",
     [](const std::string& s) {
       // The dropped 9000-byte blob leaves free pages behind, so the file has no tables yet is not
       // like a freshly made blank database, which a store may take over.
       return SqliteFileWith(s, "CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(9000)); DROP TABLE t");
     },
     "it is not an Idle Mine store (no prefs table)"},
    {"damaged store", DamagedStore, "it is damaged"},
};

// Both ways of opening run against the same file in turn, so the second also depends on the first
// having left it alone. The listing would reveal a journal or a temporary file left beside it.
TEST_F(PrefStoreTest, BadFilesAreRefusedAndLeftUntouched) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    std::string path = Path("bad.sqlite3");
    std::string before = bad.bytes(Path("scratch.sqlite3"));
    ASSERT_FALSE(before.empty());
    WriteBytes(path, before);
    for (auto open : {OpenSqliteStore, OpenMemoryStoreFrom}) {
      std::string error;
      EXPECT_EQ(open(path, &error), nullptr);
      // rfind with position 0 looks for the text at the very start, so this is a prefix check.
      EXPECT_EQ(error.rfind("Cannot open the save file " + path + ": ", 0), 0u) << error;
      EXPECT_NE(error.find(bad.expected), std::string::npos) << error;
      // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
      EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
      EXPECT_EQ(FolderListing(), std::vector<std::string>{"bad.sqlite3"});
    }
    fs::remove(path);
  }
}

TEST_F(PrefStoreTest, DirectoryIsRefused) {
  std::string path = Path("folder.sqlite3");
  fs::create_directory(path);
  for (auto open : {OpenSqliteStore, OpenMemoryStoreFrom}) {
    std::string error;
    EXPECT_EQ(open(path, &error), nullptr);
    EXPECT_EQ(error, "Cannot open the save file " + path + ": it is a directory");
  }
  EXPECT_TRUE(fs::is_empty(path));
}

// The usual way to hold a store: a shell in the middle of a write transaction.
TEST_F(PrefStoreTest, StoreInAWriteTransactionIsRefusedAtStart) {
  std::string path = Path("prefs.sqlite3");
  // The temporary store closes at the end of the statement, leaving the holder as the one open
  // connection.
  Open(path)->SetInt("Install", 1);
  RawDb holder(path);
  ASSERT_EQ(holder.Exec("BEGIN IMMEDIATE; UPDATE prefs SET value = 2"), SQLITE_OK);
  std::string before = ReadBytes(path);
  // Taken while the holder is open, so its own side files are in the list; the refused open must
  // neither add nor remove one.
  const auto listing = FolderListing();
  std::string error;
  EXPECT_EQ(OpenSqliteStore(path, &error), nullptr);
  EXPECT_EQ(error.rfind("Cannot open the save file " + path + ": it is locked", 0), 0u) << error;
  EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
  EXPECT_EQ(FolderListing(), listing);
  holder.Exec("ROLLBACK");
  // The holder's UPDATE to 2 was rolled back, so the first value is there again and the store
  // opens normally.
  EXPECT_EQ(Open(path)->GetInt("Install"), 1);
}

TEST_F(PrefStoreTest, LockedStoreIsRefusedUntouched) {
  std::string path = Path("prefs.sqlite3");
  Open(path)->SetInt("Install", 1);
  RawDb holder(path);
  // Exclusive locking mode shuts out readers too, which is why OpenMemoryStoreFrom is refused here
  // as well. BEGIN IMMEDIATE alone would still let others read a WAL database.
  ASSERT_EQ(holder.Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                        "UPDATE prefs SET value = 2"),
            SQLITE_OK);
  std::string before = ReadBytes(path);
  for (auto open : {OpenSqliteStore, OpenMemoryStoreFrom}) {
    std::string error;
    EXPECT_EQ(open(path, &error), nullptr);
    EXPECT_EQ(error.rfind("Cannot open the save file " + path + ": it is locked", 0), 0u)
        << error;
    EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
  }
}

TEST_F(PrefStoreTest, FailedWritesAreLoggedWithTheKey) {
  std::string path = Path("prefs.sqlite3");
  auto store = Open(path);
  store->SetInt("Level", 3);
  store->SetFloat("Speed", 0.5f);
  {
    RawDb other(path);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
    store->SetInt("Level", 4);
    EXPECT_TRUE(LogContains("Level")) << ::testing::PrintToString(LogLines());
    EXPECT_EQ(store->GetInt("Level"), 4);  // reads see the change kept in memory
    other.Exec("ROLLBACK");
  }
  // A NaN is refused outright rather than kept for later: the old 0.5 still reads back.
  store->SetFloat("Speed", std::nanf(""));
  EXPECT_TRUE(LogContains("Speed"));
  EXPECT_EQ(store->GetFloat("Speed"), 0.5f);
  // The two writes at the top. Neither the Level held in memory nor the refused NaN counts as
  // written.
  EXPECT_EQ(store->WriteCount(), 2);

  // With the lock gone, a new write succeeds at once and also leaves nothing pending, without a
  // call to RetryPendingWrites.
  store->SetInt("Level", 5);  // the store keeps working afterwards
  EXPECT_FALSE(store->WritesPending());
  EXPECT_EQ(Open(path)->GetInt("Level"), 5);
}

// Another program holds a write transaction in the middle of play: nothing the game
// writes meanwhile is lost, and everything lands once the lock goes.
TEST_F(PrefStoreTest, WritesWaitInMemoryWhileAnotherProgramHoldsTheLock) {
  std::string path = Path("prefs.sqlite3");
  auto store = Open(path);
  store->SetString("MyGold", "10");
  store->SetInt("Gone", 1);
  store->SetInt("Kept", 7);
  // Held by pointer so that the connection can be closed in the middle of the test.
  auto holder = std::make_unique<RawDb>(path);
  ASSERT_EQ(holder->Exec("BEGIN IMMEDIATE; UPDATE prefs SET value = 8 WHERE key = 'Kept'"),
            SQLITE_OK);

  store->SetString("MyGold", "11");
  store->SetString("MyGold", "12");
  store->SetFloat("Speed", 1.5f);
  store->DeleteKey("Gone");
  EXPECT_TRUE(store->WritesPending());
  EXPECT_FALSE(store->RetryPendingWrites());
  EXPECT_EQ(store->GetString("MyGold"), "12");
  EXPECT_EQ(store->GetFloat("Speed"), 1.5f);
  // A pending value converts between kinds just as a stored one does: 1.5 reads as 1.
  EXPECT_EQ(store->GetInt("Speed"), 1);
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_EQ(store->GetInt("Gone", -1), -1);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Kept", "MyGold", "Speed"}));
  // WAL readers are not blocked by the writer, so a third connection can confirm that the file
  // still has the old value.
  EXPECT_EQ(RawDb(path).Rows("SELECT value FROM prefs WHERE key = 'MyGold'"),
            std::vector<std::string>{"10"});

  holder->Exec("COMMIT");
  holder.reset();
  EXPECT_TRUE(store->RetryPendingWrites());  // no new write is needed for them to land
  EXPECT_FALSE(store->WritesPending());
  // Four calls make three changes: the two writes of MyGold collapse into the last one, next to
  // Speed and the deletion of Gone.
  EXPECT_TRUE(LogContains("3 changes saved")) << ::testing::PrintToString(LogLines());
  auto reopened = Open(path);
  EXPECT_EQ(reopened->GetString("MyGold"), "12");
  EXPECT_EQ(reopened->GetFloat("Speed"), 1.5f);
  EXPECT_EQ(reopened->GetInt("Kept"), 8);  // the other program's commit stands too
  EXPECT_FALSE(reopened->HasKey("Gone"));

  // Still pending as the store closes: written then, once the lock has gone.
  holder = std::make_unique<RawDb>(path);
  ASSERT_EQ(holder->Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  reopened->SetInt("Last", 1);
  reopened->SetInt("Last", 2);
  EXPECT_TRUE(reopened->WritesPending());
  // No COMMIT: closing the connection drops the lock. The store is then destroyed without an
  // explicit retry, so its closing has to write Last, and the later value of the two.
  holder.reset();
  reopened.reset();
  EXPECT_EQ(Open(path)->GetInt("Last"), 2);
}

TEST_F(PrefStoreTest, MemoryStoreIsEmptyAndPrivate) {
  fs::path oldCwd = fs::current_path();
  fs::current_path(folder_.path());  // a file named ":memory:" would land here
  auto a = Open(":memory:");
  auto b = Open(":memory:");
  // Put back before the checks, because the working folder belongs to the whole process and later
  // tests share it.
  fs::current_path(oldCwd);
  EXPECT_TRUE(a->Keys().empty());
  a->SetInt("x", 1);
  EXPECT_EQ(a->GetInt("x"), 1);
  EXPECT_FALSE(b->HasKey("x"));
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

// A memory store answers reads from what it read or wrote before: every way of writing must
// leave it answering the new value.
TEST_F(PrefStoreTest, MemoryStoresReadBackEveryKindOfWrite) {
  std::string path = Path("prefs.sqlite3");
  {
    auto store = Open(path);
    store->SetInt("a", 1), store->SetFloat("b", 1.5f), store->SetString("c", "one"), store->SetInt("d", 4);
  }
  std::string error;
  // The first store starts with the file's values and the second with nothing; after the same
  // writes both must give the same answers.
  for (auto& store : {OpenMemoryStoreFrom(path, &error), Open(":memory:")}) {
    ASSERT_TRUE(store) << error;
    // These reads come first so that the store has old answers to remember, including that "e" is
    // absent. An answer not refreshed by a later write would then show.
    store->GetInt("a"), store->GetFloat("b"), store->GetString("c"), store->HasKey("d"), store->HasKey("e");
    store->SetInt("a", 2);
    store->BeginGroup();
    store->SetFloat("b", -0.0f);
    store->SetString("c", std::string("t\0o", 3));
    store->EndGroup();
    store->DeleteKey("d");
    store->WriteBatch({PrefWrite{"e", PrefWrite::Kind::kInt, 5, 0, {}}});
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("b", 9.0f)), std::bit_cast<uint32_t>(-0.0f));
    EXPECT_EQ(store->GetString("c"), std::string("t\0o", 3));
    EXPECT_FALSE(store->HasKey("d"));
    EXPECT_EQ(store->GetInt("e"), 5);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c", "e"}));
  }
}

TEST_F(PrefStoreTest, MemoryCopyHoldsTheFileAndNeverWritesIt) {
  std::string path = Path("prefs.sqlite3");
  {
    auto store = Open(path);
    WriteValues(*store);
  }
  // Read after the store closed, so that the values are in the main file and not in a -wal file
  // beside it.
  std::string before = ReadBytes(path);
  std::string error;
  auto copy = OpenMemoryStoreFrom(path, &error);
  ASSERT_TRUE(copy) << error;
  ExpectValues(*copy);
  copy->SetInt("i.one", 99);
  copy->DeleteKey("t.long");
  EXPECT_EQ(copy->GetInt("i.one"), 99);
  // The copy is closed before the comparison, so a write made on closing would be caught too.
  copy.reset();
  EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
  ExpectValues(*Open(path));

  // A copy of a store still being written sees the latest commit, not only the main file.
  auto live = Open(path);
  live->SetString("fresh", "yes");
  auto liveCopy = OpenMemoryStoreFrom(path, &error);
  ASSERT_TRUE(liveCopy) << error;
  EXPECT_EQ(liveCopy->GetString("fresh"), "yes");

  WriteBytes(Path("zero.sqlite3"), "");
  auto emptyCopy = OpenMemoryStoreFrom(Path("zero.sqlite3"), &error);
  ASSERT_TRUE(emptyCopy) << error;
  emptyCopy->SetInt("x", 1);
  EXPECT_EQ(emptyCopy->GetInt("x"), 1);
  // A zero-byte file counts as an empty store, but unlike OpenSqliteStore the memory copy must not
  // turn it into a database.
  EXPECT_EQ(fs::file_size(Path("zero.sqlite3")), 0u);

  // OpenSqliteStore creates a missing file; a memory copy has nothing to copy, so it refuses and
  // creates nothing.
  EXPECT_EQ(OpenMemoryStoreFrom(Path("missing.sqlite3"), &error), nullptr);
  EXPECT_EQ(error, "Cannot open the save file " + Path("missing.sqlite3") + ": it does not exist");
  EXPECT_FALSE(fs::exists(Path("missing.sqlite3")));
}

TEST_F(PrefStoreTest, DefaultPathIsInThePreferenceFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
  // The folder comes from the window library's backend, as the game installs it at start;
  // without a backend the store goes into the working folder.
  EXPECT_EQ(DefaultStorePath(), "prefs.sqlite3");
  InstallSdlSystemInfo();
  std::string path = DefaultStorePath();
  // Backend and environment are both process-wide, so they are put back before the checks. A
  // variable that was not set before is unset again rather than left empty.
  InstallSystemInfo(nullptr);
  old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(fs::path(path), fs::path(folder_.path()) / "idlemine" / "idlemine" / "prefs.sqlite3");
  EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path()));
}

// --- A writer killed at a random moment loses nothing it was told was saved. ---

constexpr int kCrashKeys = 1000000;

std::string CrashKey(int i) { return "k" + std::to_string(i); }

// The kind follows from i % 3, so ExpectCrashValue can work out each value from the index alone: 3
// is the int 2, 4 the float 1.0, 5 the text "value 5". The two switches must stay in step.
void WriteCrashValue(PrefStore& store, int i) {
  switch (i % 3) {
    case 0: store.SetInt(CrashKey(i), i * 3 - 7); break;
    case 1: store.SetFloat(CrashKey(i), static_cast<float>(i) * 0.25f); break;
    default: store.SetString(CrashKey(i), "value " + std::to_string(i)); break;
  }
}

void ExpectCrashValue(PrefStore& store, int i) {
  switch (i % 3) {
    case 0: EXPECT_EQ(store.GetInt(CrashKey(i), INT_MIN), i * 3 - 7) << i; break;
    case 1: EXPECT_EQ(store.GetFloat(CrashKey(i), -1.0f), static_cast<float>(i) * 0.25f) << i;
      break;
    default: EXPECT_EQ(store.GetString(CrashKey(i)), "value " + std::to_string(i)) << i; break;
  }
}

// Child side: acknowledges index i on the pipe only after both writes of i returned.
[[noreturn]] void RunCrashWriter(const std::string& path, int ackFd) {
  SetLogToStderr(false);
  std::string error;
  auto store = OpenSqliteStore(path, &error);
  // _exit skips destructors and exit handlers, so the forked child neither closes the store tidily
  // nor runs the test program's own shutdown. The codes 2, 3 and 4 tell which step failed.
  if (!store) _exit(2);
  for (int i = 0; i < kCrashKeys; ++i) {
    long long before = store->WriteCount();
    WriteCrashValue(*store, i);
    store->SetInt("last", i);
    // A write that was only kept in memory would not raise the count, so an index is never
    // acknowledged before both of its writes reached the file.
    if (store->WriteCount() != before + 2) _exit(3);
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
  }
  _exit(0);
}

// Reads acknowledgements until `wanted` came or the pipe ends; returns the last one (-1: none).
int ReadAcks(int fd, int wanted, int last) {
  int index;
  for (int n = 0; n < wanted && read(fd, &index, sizeof index) == sizeof index; ++n) last = index;
  return last;
}

TEST_F(PrefStoreTest, AcknowledgedWritesSurviveAKilledProcess) {
  // Kills the writer early, after some writes and after many; each round has its own file, so no
  // values carry over.
  for (int killAfter : {1, 50, 700}) {
    SCOPED_TRACE(killAfter);
    std::string path = Path("crash" + std::to_string(killAfter) + ".sqlite3");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunCrashWriter(path, fds[1]);
    }
    // The parent must close its copy of the write end, or the draining read below would wait
    // forever instead of seeing the end of the pipe.
    close(fds[1]);
    int last = ReadAcks(fds[0], killAfter, -1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The child has been reaped, so its end of the pipe is closed and this stops once the buffered
    // indices run out.
    last = ReadAcks(fds[0], INT_MAX, last);  // acknowledgements sent before the kill landed
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
    // Indices start at 0, so 50 acknowledgements mean that last is at least 49.
    ASSERT_GE(last, killAfter - 1);

    auto store = Open(path);
    ASSERT_TRUE(store);
    // Stops at the first index that fails, so one lost stretch does not print hundreds of
    // messages.
    for (int i = 0; i <= last && !HasFailure(); ++i) ExpectCrashValue(*store, i);
    // May be greater than last: the kill can land after the write of the next index and before its
    // acknowledgement.
    EXPECT_GE(store->GetInt("last", -1), last);
  }
}

}  // namespace
}  // namespace eng
