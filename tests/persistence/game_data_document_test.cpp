// The game-data document: its exact bytes, a round trip between two stores, and that a
// document with any fault is refused whole.
#include "persistence/game_data_document.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "persistence/cloud_save_text.h"
#include "platform/pref_store.h"

namespace {

// Checks both directions of GameDataDocument: Write and DataLine turn a store into text, and the
// constructor turns text into either a fault or a batch of writes. Nothing reaches a store until a
// test passes writes() to WriteBatch, so a refused document shows as a fault with no writes. The
// round trip takes its values from keys::RangeOf, and the last test sets the document and the
// cloud text side by side over one device store.
constexpr const char* kApp = "net.idlemine.game";

// Each call opens a separate in-memory SQLite database, so two stores in one test share nothing
// and a value can pass between them only through a document or a cloud text.
std::unique_ptr<eng::PrefStore> Store() {
  std::string error;
  return eng::OpenSqliteStore(":memory:", &error);
}

// Serves both sides: the exact start expected of Write, and a valid start for the reader's cases.
// Its application id must stay equal to kApp and its date to the one passed to Write.
const char* kHead = "<?xml version='1.0' encoding='utf-8'?>\n<rows>\n<Header AppId='net.idlemine.game' SaveDate='2026-12-24' />\n";

TEST(GameDataDocument, BytesOfAnEmptyStore) {
  auto store = Store();
  const std::string text = GameDataDocument::Write(*store, kApp, "2026-12-24");
  ASSERT_EQ(text.rfind(kHead, 0), 0u);
  // A key absent from the store still gets its line: text keys with an empty value, int keys with
  // 0.
  EXPECT_NE(text.find("\n<Data Name='MyLevelLong' Value='' Format='s' />\n<Data Name='MyGold' Value='' Format='s' />\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n<Data Name='UnitCount' Value='0' Format='i' />\n"), std::string::npos);
  EXPECT_NE(text.find("\n<Data Name='ConquestContryCount4' Value='' Format='s' />\n<Data Name='RateIt' Value='0' Format='i' />\n</rows>"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 8), "\n</rows>");  // no line feed after the last line
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  // Three line feeds come from the head and one from each of the 61 data lines, 64 in total; the
  // closing tag adds none.
  EXPECT_EQ(lines, 3u + 61u);
}

TEST(GameDataDocument, DataLineOfEachLetter) {
  auto store = Store();
  store->SetInt("UnitCount", -3);
  // Too large for 32 bits, so the amount has to travel as text.
  store->SetString("MyGold", "123456789012345");
  store->SetFloat("SoundVolume", 0.5f);
  EXPECT_EQ(GameDataDocument::DataLine(*store, "UnitCount", "i"), "<Data Name='UnitCount' Value='-3' Format='i' />\n");
  EXPECT_EQ(GameDataDocument::DataLine(*store, "MyGold", "s"),
            "<Data Name='MyGold' Value='123456789012345' Format='s' />\n");
  EXPECT_EQ(GameDataDocument::DataLine(*store, "SoundVolume", "f"), "<Data Name='SoundVolume' Value='0.5' Format='f' />\n");
  // The store holds -3 under this key, but a letter the writer does not know gives an empty value,
  // not an error.
  EXPECT_EQ(GameDataDocument::DataLine(*store, "UnitCount", "q"), "<Data Name='UnitCount' Value='' Format='q' />\n");
}

TEST(GameDataDocument, RoundTripLeavesTheBackupSetEqual) {
  auto from = Store();
  int n = 0;
  for (const std::string& key : keys::BackupSet()) {
    // Counting from 1 makes odd keys take the upper end and even keys the lower one. Long values
    // are hi - n instead, so that neighbouring keys with the same range still differ and a swap
    // would show.
    ++n;
    // Each key at one end of what the game can store under it, ConquestLv's -1 included.
    const auto r = keys::RangeOf(key);
    // Must stop the test here, because r is dereferenced next; it also demands a known range for
    // each backup key.
    ASSERT_TRUE(r) << key;
    if (r->kind == keys::ValueKind::kLong) from->SetString(key, std::to_string(r->hi - n));
    else from->SetInt(key, static_cast<int>(n % 2 ? r->hi : r->lo));
  }
  const std::string text = GameDataDocument::Write(*from, kApp, "2026-12-24");
  GameDataDocument doc(text + "\n", kApp);  // a line feed after "</rows>" reads all the same
  ASSERT_EQ(doc.fault(), GameDataDocument::Fault::kNone) << doc.why();
  EXPECT_EQ(doc.saveDate(), "2026-12-24");
  auto to = Store();
  to->WriteBatch(doc.writes());
  for (const std::string& key : keys::BackupSet()) {
    // Both getters are compared for each key, so the stores have to agree on the kind of a value
    // too. A key lost on the way reads as the default given here.
    EXPECT_EQ(to->GetString(key, "-"), from->GetString(key, "-")) << key;
    EXPECT_EQ(to->GetInt(key, 7), from->GetInt(key, 7)) << key;
  }
  // The header's attributes must not end up as keys of their own.
  EXPECT_EQ(to->Keys().size(), 61u);
}

TEST(GameDataDocument, ReaderRules) {
  // A valid entry that stands in front of the faulty ones. Because it would give one write by
  // itself, a count of 0 proves that the fault also discarded what had been read before it.
  const std::string data = "<Data Name='UnitCount' Value='3' Format='i' />\n";
  struct Case {
    const char* what;
    std::string text;
    GameDataDocument::Fault fault;
    size_t writes;
  };
  using F = GameDataDocument::Fault;
  // Has no line feeds, unlike the writer's output, so the refusal rests on the application id and
  // not on the layout.
  const std::string other = "<?xml version='1.0'?><rows><Header AppId='com.other.game' SaveDate='2026-01-01' />";
  // A missing header counts as foreign, while a header without its date counts as damaged. Text
  // that ends before </rows> is not XML at all. 4294967296 is 2^32, which would turn into 0 if it
  // were cut to 32 bits. The empty MyGold is accepted although MyRuby refuses "lots", because
  // Write itself produces empty values for absent text keys. Where 3 writes are expected, they are
  // the leading UnitCount entry and the two that follow it.
  const Case cases[] = {
      {"plain", kHead + data + "</rows>", F::kNone, 1},
      {"attributes in any order", kHead + std::string("<Data Format='i' Value='4' Name='UnitCount' />\n</rows>"), F::kNone, 1},
      {"unknown letter skipped, later entries kept",
       kHead + std::string("<Data Name='A' Value='x' Format='x' />") + data + "</rows>", F::kNone, 1},
      {"float", kHead + std::string("<Data Name='SoundVolume' Value='0.25' Format='f' />\n</rows>"), F::kNone, 1},
      {"another application", other + data + "</rows>", F::kForeign, 0},
      {"no header", "<rows>" + data + "</rows>", F::kForeign, 0},
      {"two headers: the second counts",
       std::string(kHead) + "<Header AppId='com.other.game' SaveDate='2026-01-01' />" + data + "</rows>", F::kForeign, 0},
      {"header without date", "<rows><Header AppId='net.idlemine.game' />" + data + "</rows>", F::kDamaged, 0},
      {"not XML", "<!DOCTYPE html><html><body>oops", F::kNotXml, 0},
      {"cut short", std::string(kHead) + data, F::kNotXml, 0},
      {"missing Value", kHead + data + "<Data Name='B' Format='i' />\n</rows>", F::kDamaged, 0},
      {"missing Name", kHead + data + "<Data Value='1' Format='i' />\n</rows>", F::kDamaged, 0},
      {"missing Format", kHead + data + "<Data Name='B' Value='1' />\n</rows>", F::kDamaged, 0},
      {"int that is not one", kHead + data + "<Data Name='B' Value='12x' Format='i' />\n</rows>", F::kDamaged, 0},
      {"int too wide", kHead + data + "<Data Name='B' Value='4294967296' Format='i' />\n</rows>", F::kDamaged, 0},
      {"float that is not one", kHead + data + "<Data Name='B' Value='nan' Format='f' />\n</rows>", F::kDamaged, 0},
      // Values a known key cannot hold refuse the whole document; unknown names keep any value.
      {"unit count beyond its cap", kHead + data + "<Data Name='UnitCount' Value='2147483647' Format='i' />\n</rows>",
       F::kDamaged, 0},
      {"negative rebirth level", kHead + data + "<Data Name='RebirthLv' Value='-7' Format='i' />\n</rows>", F::kDamaged, 0},
      {"rubies that are no number", kHead + data + "<Data Name='MyRuby' Value='lots' Format='s' />\n</rows>",
       F::kDamaged, 0},
      {"volume beyond full", kHead + data + "<Data Name='SoundVolume' Value='1e30' Format='f' />\n</rows>", F::kDamaged,
       0},
      {"a known key of another kind", kHead + data + "<Data Name='UnitCount' Value='5' Format='s' />\n</rows>",
       F::kDamaged, 0},
      {"an indexed key beyond its cap", kHead + data + "<Data Name='BuildingLv3' Value='100000000' Format='i' />\n</rows>",
       F::kDamaged, 0},
      {"what the writer makes of absent keys",
       kHead + data + "<Data Name='RebirthLv' Value='0' Format='i' /><Data Name='MyGold' Value='' Format='s' />\n</rows>",
       F::kNone, 3},
      {"unknown names keep any value",
       kHead + data + "<Data Name='Whatever' Value='-7' Format='i' /><Data Name='UnitCountX' Value='lots' Format='s' />\n</rows>",
       F::kNone, 3},
  };
  for (const Case& c : cases) {
    GameDataDocument doc(c.text, kApp);
    EXPECT_EQ(doc.fault(), c.fault) << c.what << ": " << doc.why();
    EXPECT_EQ(doc.writes().size(), c.writes) << c.what;
  }
}

TEST(GameDataDocument, LastOfARepeatedNameWins) {
  GameDataDocument doc(kHead + std::string("<Data Name='UnitCount' Value='3' Format='i' />"
                                           "<Data Name='UnitCount' Value='8' Format='i' /></rows>"),
                       kApp);
  auto store = Store();
  // Checks the result in the store, so it does not matter whether the reader drops the first entry
  // or the batch overwrites 3 with 8.
  store->WriteBatch(doc.writes());
  EXPECT_EQ(store->GetInt("UnitCount"), 8);
}

}  // namespace

namespace {

// The device's own statistics and its notation are neither in the document nor in the cloud
// text, and a restore of either over a store leaves them as they were.
TEST(GameDataDocument, NeitherBackupCarriesTheDevicesStatisticsAndARestoreKeepsThem) {
  auto device = Store();
  device->SetString(keys::kStatTaps, "77");
  device->SetString(keys::kStatPlayTime, "3600");
  device->SetInt(keys::kNotation, 2);
  device->SetString(keys::kMyGold, "10");
  // Guards the key list itself, from which a statistic or the notation could get into a backup.
  for (const std::string& key : keys::BackupSet()) {
    EXPECT_NE(key.rfind("Stat_", 0), 0u) << key;
    EXPECT_NE(key, keys::kNotation);
  }
  const std::string doc = GameDataDocument::Write(*device, kApp, "2026-12-24");
  const std::string cloud = cloudsave::Build(*device);
  EXPECT_EQ(doc.find("Stat_"), std::string::npos);
  EXPECT_EQ(doc.find("Notation"), std::string::npos);
  // The cloud text holds values without names, so a search for "Stat_" would prove nothing there;
  // the play time's value is looked for instead.
  EXPECT_EQ(cloud.find("3600"), std::string::npos);

  auto other = Store();
  // Gold is the one key set here. The other backup keys travel as the values that Write and Build
  // give for absent keys, and both readers have to accept those.
  other->SetString(keys::kMyGold, "999");
  const GameDataDocument backup(GameDataDocument::Write(*other, kApp, "2026-12-24"), kApp);
  ASSERT_EQ(backup.fault(), GameDataDocument::Fault::kNone) << backup.why();
  device->WriteBatch(backup.writes());
  const cloudsave::Parsed pasted = cloudsave::Parse(cloudsave::Build(*other));
  ASSERT_TRUE(pasted.ok()) << pasted.why;
  device->WriteBatch(pasted.writes);
  // The change from 10 to 999 proves that a restore took place; without it the unchanged
  // statistics below would mean little.
  EXPECT_EQ(device->GetString(keys::kMyGold), "999");
  EXPECT_EQ(device->GetString(keys::kStatTaps), "77");
  EXPECT_EQ(device->GetString(keys::kStatPlayTime), "3600");
  EXPECT_EQ(device->GetInt(keys::kNotation), 2);
}

}  // namespace
