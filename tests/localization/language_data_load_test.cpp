/*
 * Checks how the loader picks a language, fills its text table from a document and answers
 * lookups, and how labels follow the table. Most tests build a small document, put it in a scene
 * with an in-memory store, load that scene and read the result through the static loader pointer.
 * That pointer, the LanguageChange subscriber list and the log are shared by all worlds in the
 * process, so tests clear the log or measure from a starting count. The document, stored language
 * and device language must be set before the scene loads.
 */
#include "localization/language_data_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "localization/language_mgr.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/message.h"
#include "platform/pref_store.h"
#include "platform/widgets/label.h"
#include "platform/world.h"

namespace {

// <TRANS_n English="en n" Korean="kr n" .../> for the given languages.
std::string Row(int n, const std::vector<std::string>& languages = {"English", "Korean", "Japanese"}) {
  // The text is the first two letters of the language name and the id: Row(7) gives English="En
  // 7", Korean="Ko 7" and Japanese="Ja 7". Expected texts in the tests are built the same way.
  std::string row = "<TRANS_" + std::to_string(n);
  for (const auto& l : languages) row += " " + l + "=\"" + l.substr(0, 2) + " " + std::to_string(n) + "\"";
  return row + "/>";
}

// Keeps the rows in the order given, duplicates included, which the fault cases depend on.
std::string Doc(const std::vector<std::string>& rows) {
  std::string doc = "<rows>";
  for (const auto& r : rows) doc += r;
  return doc + "</rows>";
}

// Both ends are included, so DocOfIds(0, 123) holds 124 rows.
std::string DocOfIds(int first, int last) {
  std::vector<std::string> rows;
  for (int n = first; n <= last; ++n) rows.push_back(Row(n));
  return Doc(rows);
}

class LanguageTableTest : public ::testing::Test {
 protected:
  // Passing &err is valid because err is declared before w and so is constructed first; keep that
  // order.
  LanguageTableTest() : w(eng::OpenSqliteStore(":memory:", &err), 1) {
    eng::SetLogToStderr(false);
    eng::ClearLogLines();
    // The scene function reads document at each load, not at registration, so a test can replace
    // it and call Boot() to use the new one.
    w.RegisterScene("Start", [this](eng::World& world) {
      auto* loader = world.CreateObject("LanguageDataLoad")->AddComponent<LanguageDataLoad>();
      loader->LanguageData = document;
      loader->_lastTextIdNum = 123;
    });
  }

  // Enters the start-up scene, as a launch (or a return to it) does.
  LanguageDataLoad* Boot() {
    // The frame after the load lets starts and pending destruction take effect. The pointer
    // returned is the current loader, which need not be the one this load created.
    w.LoadSceneNow("Start");
    w.Frame(1.0f / 60);
    return LanguageDataLoad::_languageDataLoad.get();
  }

  std::string err;
  eng::World w;
  std::string document = DocOfIds(0, 123);
};

TEST_F(LanguageTableTest, ChoosesTheStoredOrDeviceLanguageWithEnglishAsFallback) {
  struct Case {
    std::optional<std::string> stored;
    std::string device;
    std::string expected;
  };
  // The document offers only English, Korean and Japanese. A stored name wins over the device even
  // when it is unknown: "Klingon" on a Korean device gives English, not Korean.
  const Case cases[] = {
      {std::nullopt, "ChineseSimplified", "English"},
      {std::nullopt, "Japanese", "Japanese"},
      {"Korean", "Japanese", "Korean"},
      {"Klingon", "Korean", "English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device + " / " + c.stored.value_or("(none)"));
    std::string e;
    eng::World world(eng::OpenSqliteStore(":memory:", &e), 1);
    world.deviceLanguage = c.device;
    if (c.stored) world.prefs().SetString("CurrentLanguage", *c.stored);
    world.RegisterScene("Start", [&](eng::World& wd) {
      wd.CreateObject("LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData = document;
    });
    world.LoadSceneNow("Start");
    // No frame has run yet, so the table must be complete by the time LoadSceneNow returns.
    LanguageDataLoad* loader = LanguageDataLoad::_languageDataLoad.get();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->_currentLanguage, c.expected);
    EXPECT_EQ(LanguageDataLoad::Text("TRANS_7"), c.expected.substr(0, 2) + " 7");
    // The detected language is never stored; a stored name is never rewritten.
    EXPECT_EQ(world.prefs().HasKey("CurrentLanguage"), c.stored.has_value());
    if (c.stored) {
      EXPECT_EQ(world.prefs().GetString("CurrentLanguage"), *c.stored);
    }
  }
}

TEST_F(LanguageTableTest, ChangeLanguageStoresOnlyExactCodesAndLeavesTheTable) {
  struct Case {
    std::string code;
    std::optional<std::string> stored;
  };
  // Codes are matched exactly, case included. A wrong case, an unlisted code, an empty one and a
  // full language name all leave the store untouched.
  const Case cases[] = {
      {"kr", "Korean"}, {"ch", "ChineseTraditional"}, {"cz", "Czech"},
      {"KR", std::nullopt}, {"cn", std::nullopt}, {"", std::nullopt}, {"Korean", std::nullopt},
  };
  LanguageDataLoad* loader = Boot();
  ASSERT_NE(loader, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Removes what the previous case stored, so that a refused code can be told from an accepted
    // one.
    w.prefs().DeleteKey("CurrentLanguage");
    // As the language buttons call it: by message, with the code as argument.
    eng::SendMessage(loader->gameObject(), "ChangeLanguage", eng::Arg(c.code));
    ASSERT_EQ(w.prefs().HasKey("CurrentLanguage"), c.stored.has_value());
    if (c.stored) {
      EXPECT_EQ(w.prefs().GetString("CurrentLanguage"), *c.stored);
    }
    // The new choice goes only into the store; the loaded table and its language stay English for
    // the running loader.
    EXPECT_EQ(loader->_currentLanguage, "English");
    EXPECT_EQ(LanguageDataLoad::Text("TRANS_0"), "En 0");
  }
}

TEST_F(LanguageTableTest, SecondLoaderDestroysItselfAndTheFirstKeepsItsTable) {
  LanguageDataLoad* first = Boot();
  ASSERT_NE(first, nullptr);
  const size_t texts = first->_languageDb.size();

  // A different language and a two-row document make a takeover visible: TRANS_5 would be missing
  // and the table would shrink.
  w.prefs().SetString("CurrentLanguage", "Korean");
  document = Doc({Row(0), Row(1)});
  EXPECT_EQ(Boot(), first);

  EXPECT_EQ(LanguageDataLoad::Text("TRANS_5"), "En 5");
  EXPECT_EQ(first->_languageDb.size(), texts);
  EXPECT_EQ(first->_currentLanguage, "English");
  // The survivor may sit under either root, so both are searched, though only among their direct
  // children.
  int loaders = 0;
  for (auto* root : {w.sceneRoot(), w.persistentRoot()})
    for (auto& ch : root->children()) loaders += ch->GetComponent<LanguageDataLoad>() != nullptr;
  EXPECT_EQ(loaders, 1);
}

TEST_F(LanguageTableTest, ReadsIdsUpToTheHighestInAnyOrderWithGaps) {
  std::vector<std::string> rows;
  // Writes 124 down to 0 without 50, so neither ascending order nor an unbroken run can be
  // assumed.
  for (int n = 124; n >= 0; --n)
    if (n != 50) rows.push_back(Row(n));
  document = Doc(rows);
  LanguageDataLoad* loader = Boot();
  ASSERT_NE(loader, nullptr);
  // The 123 set by the fixture gives way to the higher id in the document. That number is an
  // exclusive bound here: ids 0 to 123 without 50 make 123 entries, and TRANS_124 itself stays
  // out.
  EXPECT_EQ(loader->_lastTextIdNum, 124);
  EXPECT_EQ(loader->_languageDb.size(), 123u);
  EXPECT_EQ(loader->_languageDb.count("TRANS_0"), 1u);
  EXPECT_EQ(loader->_languageDb.count("TRANS_123"), 1u);
  EXPECT_EQ(loader->_languageDb.count("TRANS_50"), 0u);
  EXPECT_EQ(loader->_languageDb.count("TRANS_124"), 0u);
}

TEST_F(LanguageTableTest, MissingIdIsLoggedAndShownAsTheId) {
  // Needs the static pointer to be empty, so it relies on loaders from earlier tests' worlds no
  // longer being reachable.
  EXPECT_EQ(LanguageDataLoad::Text("TRANS_3"), "TRANS_3");  // no loader yet
  EXPECT_TRUE(eng::LogContains("TRANS_3"));

  document = Doc({Row(0), Row(2)});
  ASSERT_NE(Boot(), nullptr);
  // Cleared after the load, so the line found below comes from the lookup and not from reading a
  // document with a gap.
  eng::ClearLogLines();
  EXPECT_EQ(LanguageDataLoad::Text("TRANS_1"), "TRANS_1");
  EXPECT_TRUE(eng::LogContains("TRANS_1"));
  EXPECT_EQ(LanguageDataLoad::Text("TRANS_2"), "En 2");
}

TEST_F(LanguageTableTest, UnreadableDocumentIsLoggedAndTheGameGoesOn) {
  // An element that is never closed, an empty document and text without any markup.
  for (const std::string doc : {"<rows><TRANS_0 English=\"a\"></rows>", "", "plain text"}) {
    SCOPED_TRACE(doc);
    std::string e;
    eng::World world(eng::OpenSqliteStore(":memory:", &e), 1);
    world.RegisterScene("Start", [&](eng::World& wd) {
      wd.CreateObject("LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData = doc;
    });
    eng::ClearLogLines();
    world.LoadSceneNow("Start");
    world.Frame(1.0f / 60);
    // The loader stays in place with an empty table, so lookups fall back to the id instead of
    // failing.
    ASSERT_NE(LanguageDataLoad::_languageDataLoad.get(), nullptr);
    EXPECT_TRUE(eng::LogContains("could not be read"));
    EXPECT_TRUE(LanguageDataLoad::_languageDataLoad->_languageDb.empty());
    EXPECT_EQ(LanguageDataLoad::Text("TRANS_0"), "TRANS_0");
  }
}

TEST_F(LanguageTableTest, DocumentFaultStopsTheLoadAtThatId) {
  struct Case {
    std::string name;
    std::string doc;
    bool faultyIdKept;  // the first of two TRANS_3 elements is read before the fault shows
  };
  // Both faults sit at id 3 with sound rows after it, so the absence of TRANS_4 and TRANS_5 shows
  // that loading stopped there rather than skipping one row.
  const Case cases[] = {
      {"duplicated id", Doc({Row(0), Row(1), Row(2), Row(3), Row(3), Row(4), Row(5)}), true},
      {"no text for the language", Doc({Row(0), Row(1), Row(2), Row(3, {"Korean"}), Row(4), Row(5)}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string e;
    eng::World world(eng::OpenSqliteStore(":memory:", &e), 1);
    world.RegisterScene("Start", [&](eng::World& wd) {
      wd.CreateObject("LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData = c.doc;
    });
    eng::ClearLogLines();
    world.LoadSceneNow("Start");
    LanguageDataLoad* loader = LanguageDataLoad::_languageDataLoad.get();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(eng::LogContains("TRANS_3"));
    for (int n : {0, 1, 2}) EXPECT_EQ(loader->_languageDb.count("TRANS_" + std::to_string(n)), 1u);
    EXPECT_EQ(loader->_languageDb.count("TRANS_3"), c.faultyIdKept ? 1u : 0u);
    EXPECT_EQ(loader->_languageDb.count("TRANS_4"), 0u);
    EXPECT_EQ(loader->_languageDb.count("TRANS_5"), 0u);
  }
}

TEST_F(LanguageTableTest, LabelShowsItsTextAndFollowsLanguageChangeUntilDestroyed) {
  ASSERT_NE(Boot(), nullptr);
  // The subscriber list is static, so the checks count from its present size instead of from zero.
  const size_t before = LanguageDataLoad::LanguageChange.size();
  eng::GameObject* obj = w.CreateObject("Label_Title");
  obj->AddComponent<eng::Label>();
  obj->AddComponent<LanguageMgr>("TRANS_9");
  // The copy must carry the text id along and subscribe for itself, which is why the count rises
  // by two after one frame.
  eng::GameObject* copy = w.Instantiate(obj);
  w.Frame(1.0f / 60);
  EXPECT_EQ(obj->GetComponent<eng::Label>()->text, "En 9");
  EXPECT_EQ(copy->GetComponent<eng::Label>()->text, "En 9");
  EXPECT_EQ(LanguageDataLoad::LanguageChange.size(), before + 2);

  // Removing the copy must leave the original subscribed.
  w.Destroy(copy);
  w.Frame(1.0f / 60);
  // Changing the table alone does not reach a label; Raise() makes the subscribed labels read
  // their text again.
  LanguageDataLoad::_languageDataLoad->_languageDb["TRANS_9"] = "changed";
  LanguageDataLoad::LanguageChange.Raise();
  EXPECT_EQ(obj->GetComponent<eng::Label>()->text, "changed");
  EXPECT_EQ(LanguageDataLoad::LanguageChange.size(), before + 1);

  w.Destroy(obj);
  w.Frame(1.0f / 60);
  EXPECT_EQ(LanguageDataLoad::LanguageChange.size(), before);
}

TEST(ShippedLanguageDocument, LoadsEveryIdInEveryLanguageWithoutADiagnostic) {
  // This test has no fixture, so it turns off log output itself.
  eng::SetLogToStderr(false);
  const std::string doc = LoadShippedLanguageDocument();
  ASSERT_FALSE(doc.empty());
  for (const std::string language : {"English", "Korean", "Japanese", "Spanish", "Italian", "German", "French",
                                     "Portuguese", "ChineseTraditional", "Russian", "Finnish", "Czech"}) {
    SCOPED_TRACE(language);
    std::string e;
    eng::World world(eng::OpenSqliteStore(":memory:", &e), 1);
    // The store is empty, so the device language decides which column is loaded.
    world.deviceLanguage = language;
    world.RegisterScene("Start", [&](eng::World& wd) {
      wd.CreateObject("LanguageDataLoad")->AddComponent<LanguageDataLoad>()->LanguageData = doc;
    });
    eng::ClearLogLines();
    world.LoadSceneNow("Start");
    ASSERT_NE(LanguageDataLoad::_languageDataLoad.get(), nullptr);
    EXPECT_EQ(LanguageDataLoad::_languageDataLoad->_currentLanguage, language);
    // Ids start at 0, so a table without gaps holds one entry more than its highest id.
    EXPECT_EQ(LanguageDataLoad::_languageDataLoad->_languageDb.size(), LanguageDataLoad::kShippedHighestId + 1u);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(eng::LogLines().empty()) << eng::LogLines().front();
  }
}

}  // namespace
