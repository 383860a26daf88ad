// Checks the shipped language document and the font that has to draw it.
// The loader stops at the first id it cannot read, so one broken entry would
// leave the rest of the game without texts: these tests catch that at build time.

#include "localization/language_data_load.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backends/sdl/true_type_font.h"

namespace {

// The path is joined from adjacent string literals at compile time, so the build has to define
// IDLEMINE_ASSET_DIR as a quoted literal.
constexpr const char* kDocumentPath = IDLEMINE_ASSET_DIR "/../localization/language_data.xml";
constexpr const char* kFontPath = IDLEMINE_ASSET_DIR "/fonts/IdleMineSans.ttf";
// Taken from the loader, so raising its limit also widens ParseId, the id loop and the entry count
// below.
constexpr int kHighestId = LanguageDataLoad::kShippedHighestId;
constexpr char32_t kNoBreakSpace = 0xA0;

// These are the exact, case-sensitive attribute names in the document. A language added here needs
// a larger array size, and the script test treats it as Latin-written unless it gets a branch of
// its own.
const std::array<std::string, 12> kLanguages = {
    "English", "Korean",     "Japanese",           "Spanish", "Italian", "German",
    "French",  "Portuguese", "ChineseTraditional", "Russian", "Finnish", "Czech"};

// Texts that are whole messages or help lines; every other text sits inside a
// one-line label or is glued to numbers and other words.
const std::set<int> kMultiLineIds = {36, 68, 84, 91, 97, 112, 131};

// The restore confirmation is followed directly by the save date, so it may end
// in a no-break space instead of relying on the caller to add one.
constexpr int kDateLeadId = 112;

// Turns UTF-8 into code points, judging the bytes by their lead and continuation bit patterns, and
// gives nullopt at the first one that does not fit. Empty input is valid and gives an empty
// vector, so callers that need a first character must test for that too.
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes, read from the lead's top bits: 110 means 1, 1110 means 2,
    // 11110 means 3. A continuation byte in lead position, such as 0x80, matches none of them and
    // gets -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // The sign is tested first because adding -1 to the unsigned index would wrap. The second test
    // refuses a sequence cut off by the end: a lone 0xC3 gives 0 + 1 >= 1.
    if (extra < 0 || i + extra >= text.size()) return std::nullopt;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 continuation bytes.
    // For C3 A9 the lead leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont >> 6) != 0x2) return std::nullopt;
      cp = (cp << 6) | (cont & 0x3F);
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

bool IsHangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }
// The range also covers the katakana middle dot and the long-vowel mark, so either of them counts
// as kana.
bool IsKana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }
// Japanese and Chinese share these characters, so a match alone cannot tell the two apart.
bool IsHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool IsCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }
// The no-break space is left out, so callers that care about it compare with kNoBreakSpace
// themselves.
bool IsAsciiSpace(char32_t c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

struct Entry {
  int id;
  std::string language;
  std::string text;
};

class LanguageDocumentTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test and flattens the document into one Entry per id and
  // language, in document order and then kLanguages order. Nothing is asserted here: elements and
  // attributes it passes over are reported by the tests that walk the document themselves.
  static void SetUpTestSuite() {
    result_ = doc_.load_file(kDocumentPath);
    // entries_ stays empty on a parse error; SetUp then fails each test with the parser's
    // description before its body runs.
    if (!result_) return;
    for (pugi::xml_node node : doc_.document_element().children()) {
      if (node.type() != pugi::node_element) continue;
      const std::optional<int> id = ParseId(node.name());
      if (!id) continue;
      for (const std::string& language : kLanguages) {
        // A missing attribute tests false and adds no entry, while one that is present but empty
        // is still recorded.
        const pugi::xml_attribute attr = node.attribute(language.c_str());
        if (attr) entries_.push_back({*id, language, attr.value()});
      }
    }
  }

  // "TRANS_" followed by a decimal number without leading zeros, in 0..kHighestId.
  static std::optional<int> ParseId(const std::string& name) {
    const std::string stem = "TRANS_";
    if (name.compare(0, stem.size(), stem) != 0) return std::nullopt;
    const std::string digits = name.substr(stem.size());
    // "TRANS_0" passes and "TRANS_07" does not, so an id has a single spelling. The limit of three
    // digits also keeps std::stoi below from overflowing.
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    for (char c : digits)
      if (c < '0' || c > '9') return std::nullopt;
    const int id = std::stoi(digits);
    return id <= kHighestId ? std::optional<int>(id) : std::nullopt;
  }

  void SetUp() override { ASSERT_TRUE(result_) << kDocumentPath << ": " << result_.description(); }

  static pugi::xml_document doc_;
  static pugi::xml_parse_result result_;
  static std::vector<Entry> entries_;
};

pugi::xml_document LanguageDocumentTest::doc_;
pugi::xml_parse_result LanguageDocumentTest::result_;
std::vector<Entry> LanguageDocumentTest::entries_;

TEST_F(LanguageDocumentTest, IsUtf8XmlWithDeclarationAndRowsRoot) {
  // The raw bytes are read because pugixml's default parse drops the declaration and copes with a
  // byte-order mark, so doc_ shows neither.
  std::ifstream file(kDocumentPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // With a start position of 0, rfind can match only at the very beginning; a byte-order mark
  // would push the declaration to offset 3 and give npos.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << "no declaration, or a byte-order mark";
  EXPECT_TRUE(DecodeUtf8(bytes).has_value()) << "the file is not valid UTF-8";
  EXPECT_STREQ(doc_.document_element().name(), "rows");
}

TEST_F(LanguageDocumentTest, HoldsEveryIdExactlyOnceAndNoOtherElement) {
  std::map<int, int> seen;
  for (pugi::xml_node node : doc_.document_element().children()) {
    if (node.type() != pugi::node_element) continue;
    const std::optional<int> id = ParseId(node.name());
    // Must be an ASSERT, since the id is dereferenced below.
    ASSERT_TRUE(id.has_value()) << "unexpected element <" << node.name() << ">";
    EXPECT_FALSE(node.first_child()) << node.name() << " has content";
    ++seen[*id];
  }
  for (int id = 0; id <= kHighestId; ++id) {
    // Indexing the map creates a 0 for an id never met, so a gap reports 0 and a duplicate 2.
    EXPECT_EQ(seen[id], 1) << "TRANS_" << id;
    // The loader's own lookup path must find the same single element.
    const std::string path = "/rows/TRANS_" + std::to_string(id);
    EXPECT_EQ(doc_.select_nodes(path.c_str()).size(), 1u) << path;
  }
}

TEST_F(LanguageDocumentTest, EveryIdCarriesExactlyTheTwelveLanguages) {
  const std::set<std::string> wanted(kLanguages.begin(), kLanguages.end());
  for (pugi::xml_node node : doc_.document_element().children()) {
    if (node.type() != pugi::node_element) continue;
    // A multiset keeps repeats, so a language given twice on one element fails the comparison,
    // where a set would hide it.
    std::multiset<std::string> names;
    for (pugi::xml_attribute attr : node.attributes()) {
      names.insert(attr.name());
      EXPECT_STRNE(attr.value(), "") << node.name() << " " << attr.name() << " is empty";
    }
    EXPECT_EQ(names, std::multiset<std::string>(wanted.begin(), wanted.end())) << node.name();
  }
  // Ids start at 0, hence the + 1.
  EXPECT_EQ(entries_.size(), kLanguages.size() * (kHighestId + 1));
}

TEST_F(LanguageDocumentTest, TextsHaveNoStrayWhitespaceOrLineBreaks) {
  for (const Entry& e : entries_) {
    const std::string where = "TRANS_" + std::to_string(e.id) + " " + e.language;
    const std::optional<std::vector<char32_t>> cps = DecodeUtf8(e.text);
    // front() and back() below need at least one character, so an empty text must stop the test
    // here.
    ASSERT_TRUE(cps.has_value() && !cps->empty()) << where;
    const char32_t first = cps->front();
    const char32_t last = cps->back();
    EXPECT_FALSE(IsAsciiSpace(first) || first == kNoBreakSpace) << where << " starts with a blank";
    EXPECT_FALSE(IsAsciiSpace(last)) << where << " ends with a blank";
    if (e.id != kDateLeadId) {
      EXPECT_NE(last, kNoBreakSpace) << where << " ends with a no-break space";
    }
    bool line_break = false;
    for (size_t i = 0; i < cps->size(); ++i) {
      const char32_t c = (*cps)[i];
      EXPECT_FALSE(c == '\t' || c == '\r') << where << " holds a tab or carriage return";
      // pugixml's default parse turns a raw newline inside an attribute into a space, so a line
      // break arrives here only from a character reference.
      if (c == '\n') {
        line_break = true;
        // A line break is itself an ASCII space here, so an empty line, as in "A\n\nB", fails as
        // well.
        EXPECT_FALSE(i > 0 && IsAsciiSpace((*cps)[i - 1])) << where << " has a blank before a line break";
        EXPECT_FALSE(i + 1 < cps->size() && IsAsciiSpace((*cps)[i + 1])) << where << " has a blank after a line break";
      }
      if (i > 0 && c == ' ') {
        EXPECT_NE((*cps)[i - 1], U' ') << where << " has a double blank";
      }
    }
    if (line_break) {
      // The rule runs one way: the listed ids may hold a line break but need not.
      EXPECT_TRUE(kMultiLineIds.count(e.id)) << where << " must stay on one line";
    }
  }
}

// A text filed under the wrong language (a shifted column, a pasted
// translation) shows up as the wrong script.
TEST_F(LanguageDocumentTest, TextsAreWrittenInTheirLanguagesScript) {
  for (const Entry& e : entries_) {
    const std::string where = "TRANS_" + std::to_string(e.id) + " " + e.language + ": " + e.text;
    // A text that cannot be decoded counts as empty here; the whitespace test is the one that
    // names it.
    const std::vector<char32_t> cps = DecodeUtf8(e.text).value_or(std::vector<char32_t>{});
    auto any = [&](bool (*pred)(char32_t)) {
      for (char32_t c : cps)
        if (pred(c)) return true;
      return false;
    };
    if (e.language == "Korean") {
      EXPECT_TRUE(any(IsHangul)) << where;
      EXPECT_FALSE(any(IsKana) || any(IsCyrillic)) << where;
    } else if (e.language == "Japanese") {
      // Either script is enough, because a short label may be written in kanji alone.
      EXPECT_TRUE(any(IsKana) || any(IsHan)) << where;
      EXPECT_FALSE(any(IsHangul) || any(IsCyrillic)) << where;
    } else if (e.language == "ChineseTraditional") {
      EXPECT_TRUE(any(IsHan)) << where;
      EXPECT_FALSE(any(IsKana) || any(IsHangul) || any(IsCyrillic)) << where;
    } else if (e.language == "Russian") {
      EXPECT_TRUE(any(IsCyrillic)) << where;
      EXPECT_FALSE(any(IsHangul) || any(IsKana) || any(IsHan)) << where;
    } else {
      // The remaining languages share the Latin script, so a swap between two of them is not
      // noticed here; only English is held further, to ASCII and the no-break space.
      EXPECT_FALSE(any(IsHangul) || any(IsKana) || any(IsHan) || any(IsCyrillic)) << where;
      if (e.language == "English") {
        for (char32_t c : cps) EXPECT_TRUE(c < 0x80 || c == kNoBreakSpace) << where;
      }
    }
  }
}

TEST_F(LanguageDocumentTest, ShippedFontDrawsEveryCharacter) {
  std::ifstream in(kFontPath, std::ios::binary);
  const eng::TrueTypeFont font(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(font.Loaded()) << kFontPath;
  // Collected over all texts before the check, so one run lists each lacking character once, in
  // code point order.
  std::set<char32_t> missing;
  for (const Entry& e : entries_)
    for (char32_t c : DecodeUtf8(e.text).value_or(std::vector<char32_t>{}))
      if (c != '\n' && !font.HasGlyph(c)) missing.insert(c);
  std::string list;
  for (char32_t c : missing) {
    char buf[16];
    std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
    list += buf;
  }
  EXPECT_TRUE(missing.empty()) << "run scripts/make-font; the font lacks" << list;
}

}  // namespace
