#pragma once
// The game-data document: the backup set as an XML text with a header, written from the
// store and checked as a whole before anything of it reaches the store.
#include <string>
#include <vector>

#include "platform/pref_store.h"

class GameDataDocument {
 public:
  // The 61 backup values from the store, with the header of appId and saveDate
  // ("yyyy-MM-dd"). Byte for byte the fixed format: apostrophes, one line feed after every
  // line but the last.
  static std::string Write(eng::PrefStore& store, const std::string& appId,
                           const std::string& saveDate);
  // One Data line with its line feed; "i" reads an int, "s" a text, "f" a float, any
  // other letter gives an empty value.
  static std::string DataLine(eng::PrefStore& store, const std::string& key,
                              const std::string& format);

  // kForeign: no header, or one naming another application. kDamaged: a header without
  // its date, a Data element without its three attributes or with a value that does not
  // parse under its letter, or a value the game cannot have under a key it knows (its
  // kind or range, keys::GameRules).
  enum class Fault { kNone, kNotXml, kForeign, kDamaged };
  // Reads and checks a downloaded text. On any fault nothing of it is usable: fault() says
  // which, why() names it for the log.
  GameDataDocument(const std::string& text, const std::string& appIdThis);

  Fault fault() const { return fault_; }
  const std::string& why() const { return why_; }
  const std::string& appId() const { return appId_; }
  const std::string& saveDate() const { return saveDate_; }
  // The entries in document order, as store writes; entries of an unknown letter are left
  // out. Empty when the document has a fault.
  const std::vector<eng::PrefWrite>& writes() const { return writes_; }
  // Log lines for the entries ("IntData / UnitCount / 3").
  const std::vector<std::string>& entryLines() const { return entryLines_; }

 private:
  void Read(const std::string& text, const std::string& appIdThis);
  void Fail(Fault fault, std::string why);
  Fault fault_ = Fault::kNone;
  std::string why_, appId_, saveDate_;
  std::vector<eng::PrefWrite> writes_;
  std::vector<std::string> entryLines_;
};
