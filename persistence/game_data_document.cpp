/*
 * Writes the backup set as XML and reads such a text back into store writes. Reading goes from the
 * outside in: the XML itself, the header, each Data element, then the game's rules over the
 * collected entries. The first failure ends the reading and is kept as the fault, and the
 * constructor then drops whatever entries had been gathered. The store is read when writing a
 * document but never changed here; applying the writes is the caller's step.
 */
#include "persistence/game_data_document.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

#include "core/save_keys.h"
#include "platform/float_text.h"

namespace {

// The keys the document carries as text: the 64-bit amounts, which are stored as text.
bool IsTextKey(const std::string& key) {
  return key == keys::kMyLevelLong || key == keys::kMyGold || key == keys::kMyGoldB ||
         key == keys::kMyRuby || key.rfind(keys::kConquestContryCount, 0) == 0;
}

// Succeeds when the number takes up the whole text: "3 " or "3x" fails, and so does a value
// outside the range of T.
template <class T>
bool ParseWhole(std::string_view text, T* out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string GameDataDocument::DataLine(eng::PrefStore& store, const std::string& key,
                                       const std::string& format) {
  std::string value;
  if (format == "i") value = std::to_string(store.GetInt(key, 0));
  else if (format == "s") value = store.GetString(key, "");
  else if (format == "f") value = eng::ShortFloatText(store.GetFloat(key, 0));
  return "<Data Name='" + key + "' Value='" + value + "' Format='" + format + "' />\n";
}

// Keys come out as "s" or "i" in the order of the backup set; a key absent from the store still
// gets its line, with 0 or an empty value.
std::string GameDataDocument::Write(eng::PrefStore& store, const std::string& appId,
                                    const std::string& saveDate) {
  std::string text = "<?xml version='1.0' encoding='utf-8'?>\n<rows>\n<Header AppId='" + appId +
                     "' SaveDate='" + saveDate + "' />\n";
  for (const std::string& key : keys::BackupSet()) text += DataLine(store, key, IsTextKey(key) ? "s" : "i");
  text += "</rows>";
  return text;
}

GameDataDocument::GameDataDocument(const std::string& text, const std::string& appIdThis) {
  Read(text, appIdThis);
  // Read adds entries as it goes, so a fault in the third element would leave two behind. The
  // application id and date stay, which lets a caller log them for a refused document.
  if (fault_ != Fault::kNone) {
    writes_.clear();
    entryLines_.clear();
  }
}

// Keeps the first fault; a later call changes neither the kind nor the reason.
void GameDataDocument::Fail(Fault fault, std::string why) {
  if (fault_ != Fault::kNone) return;
  fault_ = fault;
  why_ = std::move(why);
}

void GameDataDocument::Read(const std::string& text, const std::string& appIdThis) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    return Fail(Fault::kNotXml, std::string("not an XML document: ") + parsed.description() +
                                    " at byte " + std::to_string(parsed.offset));
  }
  pugi::xml_node header;
  // With several headers the last one counts.
  for (const pugi::xpath_node& n : doc.select_nodes("/rows/Header")) header = n.node();
  if (!header) return Fail(Fault::kForeign, "no header");
  appId_ = header.attribute("AppId").value();
  saveDate_ = header.attribute("SaveDate").value();
  // Comes before the date check, so a document of another application is reported as foreign even
  // when its date is missing too.
  if (!header.attribute("AppId") || appId_ != appIdThis) {
    return Fail(Fault::kForeign, "the header names the application \"" + appId_ + "\"");
  }
  if (!header.attribute("SaveDate")) return Fail(Fault::kDamaged, "the header has no SaveDate");
  int index = 0;
  for (const pugi::xpath_node& n : doc.select_nodes("/rows/Data")) {
    // Counts from 1 and includes elements that are later passed over, so the number in a message
    // matches the element's place in the document.
    ++index;
    const pugi::xml_node e = n.node();
    const pugi::xml_attribute name = e.attribute("Name"), value = e.attribute("Value"),
                              format = e.attribute("Format");
    const std::string where = "Data element " + std::to_string(index);
    // An empty Name is refused, but an empty Value passes here: it is valid for a text, and the
    // number branches below reject it themselves.
    if (!name || !value || !format || name.value()[0] == '\0') {
      return Fail(Fault::kDamaged, where + " lacks its Name, Value or Format");
    }
    const std::string f = format.value(), key = name.value(), v = value.value();
    eng::PrefWrite w;
    w.key = key;
    if (f == "i") {
      if (!ParseWhole(v, &w.i)) return Fail(Fault::kDamaged, where + " (" + key + ") is not a 32-bit integer");
      w.kind = eng::PrefWrite::Kind::kInt;
      entryLines_.push_back("IntData / " + key + " / " + v);
    } else if (f == "s") {
      w.kind = eng::PrefWrite::Kind::kText;
      w.text = v;
      entryLines_.push_back("StringData / " + key + " / " + v);
    } else if (f == "f") {
      // Parsing alone is not enough: an infinity or a NaN must not reach the store.
      if (!eng::ParseWholeFloat(v, &w.f) || !std::isfinite(w.f)) {
        return Fail(Fault::kDamaged, where + " (" + key + ") is not a number");
      }
      w.kind = eng::PrefWrite::Kind::kFloat;
      entryLines_.push_back("FloatData / " + key + " / " + v);
    } else {
      continue;  // an entry of a letter this game does not know is passed over
    }
    writes_.push_back(std::move(w));
  }
  // Any name is kept, but a key the game knows must hold a value the game can have: a
  // document that would reset or break the game is refused whole.
  if (std::string why = keys::GameRules().CheckAll(writes_); !why.empty()) return Fail(Fault::kDamaged, why);
}
