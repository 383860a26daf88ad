#include "platform/batching_store.h"

#include <algorithm>
#include <chrono>

namespace eng {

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

void BatchingStore::FlushAll() {
  while (!queued_.empty()) Write(queued_.front());
}

void BatchingStore::EndFrame() {
  holding_ = false;
  if (queued_.empty()) return;
  const int64_t now = now_();
  // The first write, or the clock stepped back: write, and count the hold from here.
  if (lastEndOfFrameWrite_ != INT64_MIN && now >= lastEndOfFrameWrite_ &&
      now - lastEndOfFrameWrite_ < kMaxHoldNs)
    return;
  lastEndOfFrameWrite_ = now;
  FlushAll();
}

void BatchingStore::FlushHolding(const std::string& key) {
  for (size_t i = 0; i < queued_.size();) {
    if (queued_[i]->Holds(key)) Write(queued_[i]);
    else ++i;
  }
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
  FlushHolding(key);
  inner_->SetInt(key, value);
}
void BatchingStore::SetFloat(const std::string& key, float value) {
  FlushHolding(key);
  inner_->SetFloat(key, value);
}
void BatchingStore::SetString(const std::string& key, const std::string& value) {
  FlushHolding(key);
  inner_->SetString(key, value);
}
bool BatchingStore::HasKey(const std::string& key) {
  FlushHolding(key);
  return inner_->HasKey(key);
}
void BatchingStore::DeleteKey(const std::string& key) {
  FlushHolding(key);
  inner_->DeleteKey(key);
}
bool BatchingStore::RetryPendingWrites() {
  FlushAll();
  return inner_->RetryPendingWrites();
}

void BatchingStore::WriteBatch(const std::vector<PrefWrite>& writes) {
  for (const PrefWrite& w : writes) FlushHolding(w.key);
  inner_->WriteBatch(writes);
}

std::vector<std::string> BatchingStore::Keys() {
  FlushAll();
  return inner_->Keys();
}

}  // namespace eng
