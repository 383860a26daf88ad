/*
 * Holds back queued batches and groups writes in front of an inner store. An access to a key first
 * writes the batches that hold it, then goes to the inner store. Two flags steer this: holding_
 * says that a frame is running, grouped_ that the inner store has an open group. HoldWrites(true)
 * has to come before a frame's changes and EndFrame after them, because a group opened by a change
 * inside the frame stays open until a flush closes it.
 */
#include "platform/batching_store.h"

#include <algorithm>
#include <chrono>

#include "platform/log.h"

namespace eng {

// Leaves the list so that no dangling pointer stays queued. Nothing can be written here, as the
// derived part is already destroyed.
StoreBatch::~StoreBatch() {
  if (queuedIn_) queuedIn_->Forget(this);
}

BatchingStore::BatchingStore(std::unique_ptr<PrefStore> inner)
    : inner_(std::move(inner)), now_([] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
      }) {}

BatchingStore::~BatchingStore() {
  FlushAll();
}

bool BatchingStore::Queue(StoreBatch* b) {
  if (!b || !holding_) return false;
  // A batch queued again keeps its place in the order.
  if (b->queuedIn_ == this) return true;
  if (b->queuedIn_) b->queuedIn_->Forget(b);
  b->queuedIn_ = this;
  queued_.push_back(b);
  return true;
}

void BatchingStore::Forget(StoreBatch* b) {
  if (b->queuedIn_ != this) return;
  b->queuedIn_ = nullptr;
  queued_.erase(std::remove(queued_.begin(), queued_.end(), b), queued_.end());
}

// Taken off the list first: the batch's own writes pass through this store.
void BatchingStore::Write(StoreBatch* b) {
  Forget(b);
  b->WriteNow();
}

// Takes the front afresh each time, because writing one batch can also take others off the list.
void BatchingStore::WriteQueued() {
  while (!queued_.empty()) Write(queued_.front());
}

void BatchingStore::OpenGroup() {
  if (grouped_) return;
  grouped_ = true;
  inner_->BeginGroup();
}

void BatchingStore::CloseGroup() {
  if (!grouped_) return;
  grouped_ = false;
  inner_->EndGroup();
}

// Inside a frame the batches join the group that is already open. The group is closed afterwards,
// so a later change in the same frame opens a new one.
void BatchingStore::FlushAll() {
  if (queued_.empty() && !grouped_) return;
  OpenGroup();
  WriteQueued();
  CloseGroup();
}

void BatchingStore::EndFrame() {
  holding_ = false;
  if (queued_.empty() && !grouped_) return;
  const int64_t now = now_();
  // A frame that wrote other keys takes the batches with it. Otherwise: the first write,
  // or the clock stepped back: write, and count the hold from here.
  if (!grouped_ && lastEndOfFrameWrite_ != INT64_MIN && now >= lastEndOfFrameWrite_ &&
      now - lastEndOfFrameWrite_ < kMaxHoldNs)
    return;
  // With the last write at 10 ms, a frame ending at 13 ms has returned above, while one ending at
  // 14 ms gets here.
  lastEndOfFrameWrite_ = now;
  FlushAll();
}

void BatchingStore::FlushHolding(const std::string& key) {
  // The index stays put after a write, since the written entry is gone and the next one has moved
  // into its place.
  for (size_t i = 0; i < queued_.size();) {
    if (queued_[i]->Holds(key)) Write(queued_[i]);
    else ++i;
  }
}

// The held batch goes first; written later, its older value would replace the new one.
template <class Change>
void BatchingStore::Apply(const std::string& key, Change change) {
  FlushHolding(key);
  // A batch written by WriteQueued comes back through here and joins the open group instead of
  // opening a second.
  if (grouped_) return change();
  if (holding_) {
    OpenGroup();  // closed at the end of the frame
    return change();
  }
  if (queued_.empty()) return change();
  OpenGroup();
  WriteQueued();
  change();
  CloseGroup();
}

bool BatchingStore::Allowed(const std::string& why) const {
  if (why.empty()) return true;
  Log("Not saved: " + why + " (a value the game cannot have)");
  return false;
}

int BatchingStore::GetInt(const std::string& key, int def) {
  FlushHolding(key);
  return inner_->GetInt(key, def);
}
float BatchingStore::GetFloat(const std::string& key, float def) {
  FlushHolding(key);
  return inner_->GetFloat(key, def);
}
std::string BatchingStore::GetString(const std::string& key, const std::string& def) {
  FlushHolding(key);
  return inner_->GetString(key, def);
}
void BatchingStore::SetInt(const std::string& key, int value) {
  if (!Allowed(rules_.CheckInt(key, value))) return;
  Apply(key, [&] { inner_->SetInt(key, value); });
}
void BatchingStore::SetFloat(const std::string& key, float value) {
  if (!Allowed(rules_.CheckFloat(key, value))) return;
  Apply(key, [&] { inner_->SetFloat(key, value); });
}
void BatchingStore::SetString(const std::string& key, const std::string& value) {
  if (!Allowed(rules_.CheckText(key, value))) return;
  Apply(key, [&] { inner_->SetString(key, value); });
}
bool BatchingStore::HasKey(const std::string& key) {
  FlushHolding(key);
  return inner_->HasKey(key);
}
// A held write of this key goes out before the delete, or it would bring the key back later.
void BatchingStore::DeleteKey(const std::string& key) {
  Apply(key, [&] { inner_->DeleteKey(key); });
}
bool BatchingStore::RetryPendingWrites() {
  FlushAll();
  return inner_->RetryPendingWrites();
}

void BatchingStore::WriteBatch(const std::vector<PrefWrite>& writes) {
  if (!Allowed(rules_.CheckAll(writes))) return;
  for (const PrefWrite& w : writes) FlushHolding(w.key);
  if (grouped_ || holding_) {
    OpenGroup();
    return inner_->WriteBatch(writes);
  }
  OpenGroup();
  WriteQueued();
  inner_->WriteBatch(writes);
  CloseGroup();
}

// Held batches may contain keys that the inner store does not have yet, so they are all written
// first.
std::vector<std::string> BatchingStore::Keys() {
  FlushAll();
  return inner_->Keys();
}

}  // namespace eng
