#pragma once
// The world's store: every access goes through to the store it wraps, but writes that
// change many times a frame (the purse) can wait in a batch until the frame ends. A batch
// writes what it held when it was queued last, not what its owner holds when it is written. A batch
// is written before anyone reads, writes or deletes one of its keys, so what the store
// answers never differs from writing at once; and it is written at the end of a frame that
// ends at least kMaxHoldNs of real time after the last such write, on focus loss, and when
// its owner or the world goes.
//
// What one frame writes reaches the file in one transaction (a group of the inner store),
// and the held batches go with it: a reward and its mark, a price and the level it bought,
// both parts of the purse, are in the file together or not at all, whenever the game is
// killed. A write outside a frame takes the held batches with it in the same way.
//
// Given the game's value rules (SetRules), the store refuses a write outside them, from
// anywhere: it logs why and keeps the old value; a batch with one such value is refused
// whole.
//
// The real-time bound is what keeps a fast headless run from committing a transaction
// every few microseconds: no display refreshes faster than 240 Hz, so in a window every
// frame still writes, and a run of thousands of frames a second writes 250 times a second.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pref_store.h"
#include "platform/value_rules.h"

namespace eng {

class BatchingStore;

// Writes held back for a few keys. A copy starts with nothing held.
class StoreBatch {
 public:
  StoreBatch() = default;
  StoreBatch(const StoreBatch&) {}
  StoreBatch& operator=(const StoreBatch&) = delete;
  // The owner writes what it holds (WriteNow) in its own destructor, before this one runs.
  virtual ~StoreBatch();
  // Whether this batch writes the key.
  virtual bool Holds(const std::string& key) const = 0;
  // Writes what is held to the store.
  virtual void WriteNow() = 0;
  bool queued() const { return queuedIn_ != nullptr; }

 private:
  friend class BatchingStore;
  BatchingStore* queuedIn_ = nullptr;
};

class BatchingStore : public PrefStore {
 public:
  explicit BatchingStore(std::unique_ptr<PrefStore> inner);
  ~BatchingStore() override;

  // b writes when the frame ends (or sooner, see above); queuing it twice is once. Outside
  // a frame nothing waits: false, and the caller writes at once.
  bool Queue(StoreBatch* b);
  // The longest real time a batch waits for the end of a frame to be written.
  static constexpr int64_t kMaxHoldNs = 4'000'000;
  // Set by the world while a frame runs.
  void HoldWrites(bool on) { holding_ = on; }
  // The frame is over: nothing is held any more, and the batches are written if the last
  // end-of-frame write is kMaxHoldNs or more ago.
  void EndFrame();
  // Writes every queued batch now, in the order they were queued.
  void FlushAll();
  // A monotonic clock in nanoseconds (steady_clock unless a test sets its own).
  void SetClock(std::function<int64_t()> now) { now_ = std::move(now); }
  void Forget(StoreBatch* b);
  PrefStore& inner() { return *inner_; }
  // What the game can store under the keys it knows; none until the game sets them.
  void SetRules(ValueRules rules) { rules_ = std::move(rules); }
  const ValueRules& rules() const { return rules_; }

  int GetInt(const std::string& key, int def = 0) override;
  float GetFloat(const std::string& key, float def = 0.0f) override;
  std::string GetString(const std::string& key, const std::string& def = "") override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  std::vector<std::string> Keys() override;
  long long WriteCount() const override { return inner_->WriteCount(); }
  bool WritesPending() const override { return inner_->WritesPending(); }
  bool RetryPendingWrites() override;
  void WriteBatch(const std::vector<PrefWrite>& writes) override;

 private:
  void FlushHolding(const std::string& key);
  void Write(StoreBatch* b);
  void WriteQueued();
  // Makes a change of key after the held batch of that key; inside a frame it joins the
  // frame's group, outside one it goes in one transaction with the batches still held.
  template <class Change>
  void Apply(const std::string& key, Change change);
  void OpenGroup();
  void CloseGroup();
  // True when why is empty; otherwise the refusal is logged and nothing is written.
  bool Allowed(const std::string& why) const;
  std::unique_ptr<PrefStore> inner_;
  ValueRules rules_;
  std::vector<StoreBatch*> queued_;
  bool holding_ = false;
  bool grouped_ = false;
  std::function<int64_t()> now_;
  int64_t lastEndOfFrameWrite_ = INT64_MIN;
};

}  // namespace eng
