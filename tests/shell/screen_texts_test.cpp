// Every text the screens draw, in every language: what a player reads must be in their
// language (the game's fixed English texts aside), and no text the player must read may be
// drawn smaller than 16 logical pixels (12 px in the default 540 x 960 window).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/login_mgr.h"
#include "localization/language_data_load.h"
#include "platform/backends/sdl/sdl_canvas.h"
#include "platform/canvas.h"
#include "platform/pref_store.h"
#include "platform/settings.h"
#include "platform/world.h"
#include "shell/scene_registry.h"
#include "support/scene_fixture.h"
#include "support/null_canvas.h"

namespace imtest {
namespace {

const char* const kLanguages[] = {"English", "Korean",     "Japanese",           "Spanish", "Italian", "German",
                                  "French",  "Portuguese", "ChineseTraditional", "Russian", "Finnish", "Czech"};

constexpr float kSmallestText = 16;

struct Drawn {
  std::string text;
  float size;  // as drawn, after any shrinking to fit its box
  float y = 0;  // where, on the 720 x 1280 screen
};

// Records the texts drawn on the screen, measured with the shipped font; draws nothing.
class TextProbe : public imtest::NullCanvas {
 public:
  explicit TextProbe(eng::Canvas& measure) : measure_(measure) {}
  std::vector<Drawn> drawn;

  eng::Point MeasureText(std::string_view utf8, float size) override { return measure_.MeasureText(utf8, size); }
  void Text(std::string_view utf8, float x, float y, float size, eng::Color c, eng::TextAlign,
            float maxWidth) override {
    if (c.a == 0 || x < -50 || x > 770 || y < 0 || y > 1280) return;  // out of sight
    if (c.r == 0 && c.g == 0 && c.b == 0 && c.a < 255) return;        // a label's shadow
    float drawnSize = size;
    std::stringstream lines{std::string(utf8)};
    for (std::string line; std::getline(lines, line);) {
      const float w = measure_.MeasureText(line, size).x;
      if (maxWidth > 0 && w > maxWidth) drawnSize = std::min(drawnSize, size * maxWidth / w);
    }
    drawn.push_back({std::string(utf8), drawnSize, y});
  }

 private:
  eng::Canvas& measure_;
};

// An offscreen renderer and the shipped font, for measuring.
class Measurer {
 public:
  Measurer() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    canvas_ = std::make_unique<eng::SdlCanvas>(renderer_, std::string(IDLEMINE_ASSET_DIR) + "/fonts/IdleMineSans.ttf");
  }
  ~Measurer() {
    canvas_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  eng::Canvas& canvas() { return *canvas_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas_;
};

// What each screen draws, screen by screen.
using Screens = std::map<std::string, std::vector<Drawn>>;

class ScreenTextsTest : public SceneFixture {
 protected:
  Screens Walk(const std::string& language) {
    for (const std::string& key : prefs().Keys()) prefs().DeleteKey(key);
    WriteNewGame(prefs(), "2026-12-01 12:00:00", "Player1");
    prefs().SetString("CurrentLanguage", language);
    settings().Set("backup.base_url", "http://127.0.0.1:9");
    settings().Set("backup.secret", "k3y9");
    shell::RegisterGameScenes(world());
    // The table is read once a run: the last walk's goes, so that the start-up reads anew.
    if (LanguageDataLoad* old = LanguageDataLoad::_languageDataLoad.get()) eng::DestroyObject(old->gameObject());
    RunFrames(1);
    LoadSceneNow(shell::kStartupScene);
    RunSeconds(3);  // into the game, every holdings row made
    Screens screens;
    Look(screens, "main");
    for (const char* opener :
         {"Bn_OpenBuildingPanel", "Bn_OpenKingdomPanel", "Bn_OpenConquestPanel", "Bn_OpenShop", "Bn_OpenOptionPanel",
          "Bn_OpenRebirthPanel", "Bn_OpenAchievePanel", "Bn_OpenPostPanel", "Bn_OpenMiniGamePanel", "Bn_CallQuitPanel"}) {
      Click(opener);
      RunSeconds(0.6);
      Look(screens, opener);
      input().backReleased = true;
      RunSeconds(0.6);
    }
    // Over the options: the statistics card, and the notation button with each name.
    Click("Bn_OpenOptionPanel");
    RunSeconds(0.6);
    for (const char* notation : {"notation short", "notation scientific", "notation full"}) {
      Click("Bn_Notation");
      Look(screens, notation);
    }
    Click("Bn_OpenStatisticsPanel");
    RunSeconds(0.6);
    Look(screens, "Bn_OpenStatisticsPanel");
    for (int i = 0; i < 2; ++i) {
      input().backReleased = true;
      RunSeconds(0.6);
    }
    LoadSceneNow(shell::kGameDataSaveScene);
    RunFrames(2);
    Look(screens, "backup");
    for (const char* step : {"Bn_ShowSystemOld", "Bn_ShowPanelDataSave"}) {
      Click(step);
      RunSeconds(0.6);
      Look(screens, step);
    }
    return screens;
  }

  // The upgrade panel and the three holdings lists of a late game: every statistic and
  // holding near its top level in the x10 mode (the longest prices and gains), countries
  // with the largest scores, the income multiplier at its highest, and a purse, a level and
  // rubies of many digits in the top bar.
  Screens WalkLateGame(const std::string& language) {
    for (const std::string& key : world().prefs().Keys()) world().prefs().DeleteKey(key);
    WriteNewGame(world().prefs(), "2026-12-01 12:00:00", "Player1");
    eng::PrefStore& p = world().prefs();
    p.SetString("CurrentLanguage", language);
    p.SetInt("AddLevelCount", 10);
    p.SetInt("BuffEarnGoldUp", 6);
    p.SetInt("RebirthLv", 21);
    p.SetString("MyGoldB", "98765432");  // 98,765,432,109,876,543,210,987 in the purse
    p.SetString("MyGold", "109876543210987");
    p.SetString("MyLevelLong", "99999000");
    p.SetString("MyRuby", "12345678");
    for (const char* stat : {"UnitCount", "UnitSpeed", "UnitDigGold", "UnitDigTime", "UnitCriRate", "SkillCooltime",
                             "HomeLevel", "FeverCharge"})
      p.SetInt(stat, 99'980);
    for (int n = 0; n < 7; ++n) {
      p.SetInt("BuildingLv" + std::to_string(n), 99'999'980);
      p.SetInt("KingdomLv" + std::to_string(n), 99'999'980);
    }
    p.SetString("InstallConquest", "1");  // else the countries start anew
    for (int n = 0; n < 5; ++n) {
      p.SetInt("ConquestLv" + std::to_string(n), 99'999);
      p.SetString("ConquestContryCount" + std::to_string(n), "99999999999999999");
    }
    shell::RegisterGameScenes(world());
    if (LanguageDataLoad* old = LanguageDataLoad::_languageDataLoad.get()) world().Destroy(old->gameObject());
    RunFrames(1);
    world().LoadSceneNow(shell::kStartupScene);
    RunSeconds(3);
    Screens screens;
    Look(screens, "main");
    for (const char* opener : {"Bn_OpenBuildingPanel", "Bn_OpenKingdomPanel", "Bn_OpenConquestPanel"}) {
      Click(opener);
      RunSeconds(0.6);
      Look(screens, opener);
      world().input().backReleased = true;
      RunSeconds(0.6);
    }
    return screens;
  }

  void Look(Screens& screens, const std::string& name) {
    TextProbe probe(measurer_.canvas());
    world().Draw(probe);
    screens[name] = probe.drawn;
  }

  Measurer measurer_;
};

// Words of the game's fixed English texts, which stay English in every language, and the
// languages' own names on the language buttons.
const std::set<std::string> kFixedWords = {"Level", "Build", "Versions", "High", "Score", "Charged", "Gold", "Rubies",
                                           "Lv",    "Idle",  "Mine",     "Player"};
const std::set<std::string> kLanguageNames = {"English",   "Español", "Italiano", "Deutsch",
                                              "Français",  "Português", "Suomi",  "Čeština"};

// The runs of two or more ASCII letters in a text.
std::vector<std::string> LatinWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : text + " ") {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
      word += ch;
    } else {
      if (word.size() >= 2) words.push_back(word);
      word.clear();
    }
  }
  return words;
}

TEST_F(ScreenTextsTest, EveryScreenReadsInItsLanguageInTextsLargeEnoughToRead) {
  const Screens english = Walk("English");
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const Screens screens = std::string(language) == "English" ? english : Walk(language);
    std::set<std::string> table;  // the language's own texts, whatever script they are in
    for (const auto& [id, text] : LanguageDataLoad::_languageDataLoad->_languageDb) table.insert(text);
    for (const auto& [screen, drawn] : screens) {
      SCOPED_TRACE(screen);
      for (const Drawn& d : drawn)
        EXPECT_GE(d.size, kSmallestText) << '"' << d.text << "\" is drawn " << d.size << " px tall";
      if (std::string(language) == "English") continue;
      const auto& en = english.at(screen);
      std::set<std::string> englishTexts;
      for (const Drawn& e : en) englishTexts.insert(e.text);
      for (const Drawn& d : drawn) {
        if (!englishTexts.count(d.text) || table.count(d.text) || kLanguageNames.count(d.text)) continue;
        for (const std::string& w : LatinWords(d.text))
          EXPECT_TRUE(kFixedWords.count(w)) << '"' << d.text << "\" is English";
      }
    }
  }
}

// The figures of a late game keep their full digits at a readable size: the rows' prices,
// gains, incomes and scores below the top of the panels (y 690 on the screen), and the top
// bar's level, purse, income and rubies (above y 100) and the countries' score plates, each
// drawn whole (on one line or two).
TEST_F(ScreenTextsTest, FiguresOfALateGameKeepFullDigitsReadable) {
  const std::string score = "99,999,999,999,999,999";
  for (const char* language : {"English", "German", "Russian", "Finnish"}) {
    SCOPED_TRACE(language);
    for (const auto& [screen, drawn] : WalkLateGame(language)) {
      SCOPED_TRACE(screen);
      size_t rows = 0, scores = 0;
      std::set<std::string> bar;
      for (const Drawn& d : drawn) {
        std::string whole = d.text;
        whole.erase(std::remove(whole.begin(), whole.end(), '\n'), whole.end());
        if (d.y >= 690) ++rows;
        if (d.y < 100) bar.insert(whole.substr(0, 8));
        if (whole == score) ++scores;
        if (d.y >= 690 || d.y < 100 || whole == score) {
          EXPECT_GE(d.size, kSmallestText) << '"' << d.text << "\" is drawn " << d.size << " px tall";
        }
      }
      EXPECT_GT(rows, 20u) << "the list was not open";
      EXPECT_EQ(scores, screen == "Bn_OpenConquestPanel" ? 10u : 5u) << "the countries' scores are not all shown";
      for (const char* start : {"Lv.99,99", "98,765,4", "12,345,6", "+4,039,1"})
        EXPECT_TRUE(bar.count(start)) << start << "... is not in the top bar";
    }
  }
}

}  // namespace
}  // namespace imtest
