/*
 * Parses the request line and headers of an HTTP/1.x request from the bytes received so far.
 * ParseRequestHead looks for the blank line that ends the head and leaves req untouched until it
 * is there, so it can be called again with more bytes. Then it reads the request line, the header
 * lines and, last, the headers that set body length and keep-alive, stopping at the first error.
 * req must come in fresh, because headers are added to it and http10 is set but not cleared.
 */
#include "server/request_head_parser.h"

#include <cctype>
#include <charconv>

namespace backup {
namespace {

constexpr size_t kMaxHeaders = 100;

HeadResult Error(int status, std::string message) {
  HeadResult result;
  result.kind = HeadResult::kError;
  result.status = status;
  result.message = std::move(message);
  return result;
}

bool IsTokenChar(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    if (!IsTokenChar(c)) return false;
  }
  return true;
}

// The next line without its line end ("\r\n" or a bare "\n").
std::string_view NextLine(std::string_view& rest) {
  size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Where the blank line that ends the head ends, or npos.
size_t HeadEnd(std::string_view bytes) {
  // For "GET / HTTP/1.1" and two CRLF pairs, the line feed at 15 is followed by a CRLF, so the
  // result is 18, one past the head.
  for (size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
    if (at + 1 < bytes.size() && bytes[at + 1] == '\n') return at + 2;
    if (at + 2 < bytes.size() && bytes[at + 1] == '\r' && bytes[at + 2] == '\n') return at + 3;
  }
  return std::string_view::npos;
}

HeadResult ParseRequestLine(std::string_view line, Request* req) {
  size_t sp1 = line.find(' ');
  size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
  // Exactly two spaces are accepted, so the target cannot contain one.
  if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos) {
    return Error(400, "Bad request line.");
  }
  std::string_view method = line.substr(0, sp1);
  std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  std::string_view version = line.substr(sp2 + 1);
  if (!IsToken(method) || target.empty() || target.front() != '/') return Error(400, "Bad request line.");
  for (unsigned char c : target) {
    if (c <= 0x20 || c >= 0x7f) return Error(400, "Bad request line.");
  }
  if (version == "HTTP/1.0") {
    req->http10 = true;
  } else if (version != "HTTP/1.1") {
    return version.rfind("HTTP/", 0) == 0 ? Error(505, "HTTP version not supported.")
                                          : Error(400, "Bad request line.");
  }
  req->method = std::string(method);
  req->target = std::string(target);
  HeadResult ok;
  ok.kind = HeadResult::kComplete;
  return ok;
}

// Content-Length, Transfer-Encoding, Connection and Expect, once all headers are in.
HeadResult ReadFraming(Request* req) {
  HeadResult result;
  result.kind = HeadResult::kComplete;
  // Only Content-Length can size a body here, so chunked requests are refused.
  if (req->HasHeader("transfer-encoding")) return Error(411, "Length required.");
  auto lengths = req->headers.equal_range("content-length");
  bool seen = false;
  for (auto it = lengths.first; it != lengths.second; ++it) {
    const std::string& text = it->second;
    size_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit: 12a ends early and gets 400, as do +5 and an empty
    // value, while a number too big for size_t gets 413.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
      return ec == std::errc::result_out_of_range ? Error(413, "Request too large.")
                                                  : Error(400, "Bad Content-Length.");
    }
    // Repeated headers must agree: 5 and 5 pass, 5 and 6 do not, as the body's end would be
    // ambiguous.
    if (seen && value != result.contentLength) return Error(400, "Bad Content-Length.");
    result.contentLength = value;
    seen = true;
  }
  std::string connection = Lower(req->Header("connection"));
  if (req->http10) {
    // HTTP/1.0 closes unless asked to stay open; HTTP/1.1 stays open unless asked to close.
    req->keepAlive = connection.find("keep-alive") != std::string::npos;
  } else {
    req->keepAlive = connection.find("close") == std::string::npos;
  }
  result.expectContinue = !req->http10 && Lower(req->Header("expect")) == "100-continue";
  return result;
}

}  // namespace

HeadResult ParseRequestHead(std::string_view bytes, size_t maxHeadBytes, Request* req) {
  // Blank lines before a request are allowed and skipped.
  size_t skipped = 0;
  while (skipped < bytes.size() && (bytes[skipped] == '\r' || bytes[skipped] == '\n')) ++skipped;
  std::string_view rest = bytes.substr(skipped);
  size_t end = HeadEnd(rest);
  if (end == std::string_view::npos) {
    // The limit holds before the end is found too, so an endless head is refused rather than
    // awaited.
    return bytes.size() > maxHeadBytes ? Error(431, "Request head too large.") : HeadResult{};
  }
  if (skipped + end > maxHeadBytes) return Error(431, "Request head too large.");
  std::string_view head = rest.substr(0, end);
  HeadResult line = ParseRequestLine(NextLine(head), req);
  if (line.kind == HeadResult::kError) return line;
  size_t count = 0;
  while (true) {
    std::string_view field = NextLine(head);
    if (field.empty()) break;
    if (++count > kMaxHeaders) return Error(431, "Request head too large.");
    size_t colon = field.find(':');
    // The name must be a token right up to the colon, which refuses a space before it and folded
    // continuation lines.
    if (colon == std::string_view::npos || !IsToken(field.substr(0, colon))) {
      return Error(400, "Bad header line.");
    }
    req->headers.emplace(Lower(field.substr(0, colon)), std::string(Trim(field.substr(colon + 1))));
  }
  HeadResult framing = ReadFraming(req);
  if (framing.kind == HeadResult::kError) return framing;
  SplitTarget(*req);
  // The skipped blank lines count too, so consumed is the offset in bytes where the body starts.
  framing.consumed = skipped + end;
  return framing;
}

}  // namespace backup
