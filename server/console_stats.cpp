/*
 * Counts replies by outcome in a ring of one-minute slots, and refusals by reason in a map that is
 * never trimmed. Record writes both under one mutex, and the readers return copies made under it.
 */
#include "server/console_stats.h"

namespace backup {
namespace {

int64_t MinuteOf(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::minutes>(t.time_since_epoch()).count();
}

int OutcomeOf(int status) {
  // The order matters: 404 has to be picked out before the wider test for 400 and up. Anything
  // below 400 counts as answered.
  if (status >= 500) return ConsoleStats::kFailed;
  if (status == 404) return ConsoleStats::kMissing;
  if (status >= 400) return ConsoleStats::kRefused;
  return ConsoleStats::kAnswered;
}

}  // namespace

const char* ConsoleStats::OutcomeName(int outcome) {
  static const char* names[] = {"answered", "refused", "not found", "server error"};
  return names[outcome];
}

std::string ConsoleStats::RefusalReason(int status) {
  switch (status) {
    case 400: return "malformed request (400)";
    case 401: case 403: return "refused credentials or hash (" + std::to_string(status) + ")";
    case 405: return "wrong method (405)";
    case 408: return "too slow a client (408)";
    case 409: return "stale write (409)";
    case 411: return "no length (411)";
    case 413: return "oversize body (413)";
    case 429: return "rate limit (429)";
    case 431: return "oversize head (431)";
    case 503: return "busy: hashing queue full (503)";
    default: return "status " + std::to_string(status);
  }
}

void ConsoleStats::Record(int status, std::chrono::steady_clock::time_point now) {
  const int64_t minute = MinuteOf(now);
  std::lock_guard lock(mutex_);
  Bucket& b = buckets_[static_cast<size_t>(minute % kMinutes)];
  // Minutes 65 and 125 share slot 5. The stamp shows that the slot still holds the older minute,
  // so its counts are cleared before the first new one.
  if (b.minute != minute) b = Bucket{minute, {}};
  ++b.counts[OutcomeOf(status)];
  // Server errors are counted here as well, so a 503 appears both as a failure and under its
  // reason.
  if (status >= 400 && status != 404) ++refusals_[RefusalReason(status)];
}

std::vector<ConsoleStats::Minute> ConsoleStats::LastHour(std::chrono::steady_clock::time_point now) const {
  const int64_t minute = MinuteOf(now);
  std::vector<Minute> out;
  std::lock_guard lock(mutex_);
  for (int64_t ago = 0; ago < kMinutes; ++ago) {
    const Bucket& b = buckets_[static_cast<size_t>((minute - ago) % kMinutes)];
    if (b.minute == minute - ago) out.push_back({ago, b.counts});
  }
  return out;
}

std::map<std::string, int64_t> ConsoleStats::Refusals() const {
  std::lock_guard lock(mutex_);
  return refusals_;
}

}  // namespace backup
