#pragma once
// Reads the head of one HTTP/1.x request (request line and header lines) from the bytes
// received so far. It never waits and never reads the body: the front decides from the
// head alone whether the body is wanted, so an oversize upload is refused before any of
// it is read.
#include <cstddef>
#include <string>
#include <string_view>

#include "server/http_request.h"

namespace backup {

struct HeadResult {
  enum Kind { kIncomplete, kComplete, kError } kind = kIncomplete;
  size_t consumed = 0;         // kComplete: bytes of the head, blank line included
  size_t contentLength = 0;    // kComplete
  bool expectContinue = false; // kComplete: the client waits for "100 Continue"
  int status = 0;              // kError: the status to answer with
  std::string message;         // kError: the body of that answer
};

// Parses into *req (method, target, path, params, headers, keep-alive) when complete.
HeadResult ParseRequestHead(std::string_view bytes, size_t maxHeadBytes, Request* req);

}  // namespace backup
