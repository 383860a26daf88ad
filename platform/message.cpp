/*
 * Delivers a named message with one argument to the components of an object. A component may offer
 * a table from message names to handlers; Dispatch looks the name up in each table and calls every
 * match, so one message can reach several components. Handlers can use the ArgTo functions to turn
 * the argument into the type they need, with 0, empty text or null where nothing fits.
 */
#include "platform/message.h"

#include <charconv>

#include "platform/float_text.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace eng {

int64_t ArgToInt(const Arg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // The fraction is cut off towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto* f = std::get_if<float>(&a)) return static_cast<int64_t>(*f);
  if (auto* s = std::get_if<std::string>(&a)) {
    int64_t v = 0;
    // Parsing stops at the first character that does not fit, so "12abc" gives 12, while "abc"
    // leaves the 0.
    std::from_chars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0;
}

float ArgToFloat(const Arg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* s = std::get_if<std::string>(&a)) {
    float v = 0;
    FloatFromChars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0;
}

std::string ArgToString(const Arg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  // Writes six decimals, so 1.5 becomes "1.500000".
  if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
  return {};
}

GameObject* ArgToObject(const Arg& a) {
  if (auto* r = std::get_if<ObjRef>(&a)) return r->get();
  return nullptr;
}

MessageTable::MessageTable(std::initializer_list<MessageEntry> entries) {
  // With a name listed twice, emplace keeps the first entry.
  for (auto& e : entries) map_.emplace(e.name, e);
}

MessageTable::MessageTable(const MessageTable* base, std::initializer_list<MessageEntry> entries) {
  if (base) map_ = base->map_;
  // Here a later entry replaces an earlier one, which lets a derived table override its base. The
  // base's entries are copied, so the base must be filled before this runs.
  for (auto& e : entries) map_.insert_or_assign(e.name, e);
}

const MessageEntry* MessageTable::Find(std::string_view name) const {
  auto it = map_.find(name);
  return it == map_.end() ? nullptr : &it->second;
}

namespace {
bool Dispatch(GameObject* obj, std::string_view message, const Arg& arg, bool quiet) {
  if (!obj) {
    if (!quiet) Log("SendMessage " + std::string(message) + ": the target object is missing");
    return false;
  }
  bool handled = false;
  // Index loop: a handler may add components to the object.
  for (size_t i = 0; i < obj->components().size(); ++i) {
    // The size is read again on each turn, so a component added by a handler is asked for this
    // message as well.
    Component* c = obj->components()[i].get();
    const MessageTable* table = c->Messages();
    if (!table) continue;
    if (const MessageEntry* e = table->Find(message)) {
      e->call(*c, arg);
      handled = true;
    }
  }
  if (!handled && !quiet)
    Log("SendMessage " + std::string(message) + " has no receiver on " + obj->Path());
  return handled;
}
}  // namespace

bool SendMessage(GameObject* obj, std::string_view message, const Arg& arg) {
  return Dispatch(obj, message, arg, false);
}

bool SendMessageQuiet(GameObject* obj, std::string_view message, const Arg& arg) {
  return Dispatch(obj, message, arg, true);
}

}  // namespace eng
