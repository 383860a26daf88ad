/*
 * Keeps preferences in memory, in one map from key to an int, a float or a string. The setters
 * share one template that replaces the entry and raises a write counter, which deletion raises
 * too; the getters answer only when the stored type matches. Nothing outlives the object.
 */
#pragma once
// A store kept in a map: benchmarks that measure the game, not SQLite, use it.
#include <map>
#include <variant>

#include "platform/pref_store.h"

class MapStore : public eng::PrefStore {
 public:
  int GetInt(const std::string& k, int def) override {
    auto it = m_.find(k);
    if (it == m_.end()) return def;
    // No conversion between types: a key set as the string "1" reads here as def.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
  }
  float GetFloat(const std::string& k, float def) override {
    auto it = m_.find(k);
    if (it == m_.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
  }
  std::string GetString(const std::string& k, const std::string& def) override {
    auto it = m_.find(k);
    if (it == m_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
  }
  void SetInt(const std::string& k, int v) override { Put(k, v); }
  void SetFloat(const std::string& k, float v) override { Put(k, v); }
  void SetString(const std::string& k, const std::string& v) override { Put(k, v); }
  bool HasKey(const std::string& k) override { return m_.count(k) > 0; }
  void DeleteKey(const std::string& k) override {
    m_.erase(k);
    // Counts even when the key was absent.
    ++writes_;
  }
  std::vector<std::string> Keys() override {
    // Filled in the map's order, so the keys come out sorted.
    std::vector<std::string> out;
    for (auto& [k, v] : m_) out.push_back(k);
    return out;
  }
  long long WriteCount() const override { return writes_; }

 private:
  template <class T>
  void Put(const std::string& k, T v) {
    m_[k] = std::move(v);
    ++writes_;
  }
  std::map<std::string, std::variant<int, float, std::string>> m_;
  long long writes_ = 0;
};
