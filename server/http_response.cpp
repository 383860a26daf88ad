/*
 * Turns a Response into the bytes of an HTTP/1.1 reply, and lets a handler postpone it. Later()
 * marks the response as deferred and passes on the function made by makeLater, which must be set
 * by then, since calling an empty std::function throws.
 */
#include "server/http_response.h"

namespace backup {

Finish Response::Later() {
  deferred_ = true;
  return makeLater();
}

const char* StatusText(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
  }
}

std::string SerializeResponse(const Response& res, bool keepAlive, bool headOnly) {
  std::string out;
  // Room for the body and a typical head, so that appending seldom reallocates.
  out.reserve(160 + res.body.size());
  out += "HTTP/1.1 " + std::to_string(res.status) + " " + StatusText(res.status) + "\r\n";
  if (!res.contentType.empty()) out += "Content-Type: " + res.contentType + "\r\n";
  for (const auto& [name, value] : res.headers) out += name + ": " + value + "\r\n";
  // Computed from the body even when headOnly leaves it out, so a HEAD reply announces the length
  // a GET would have.
  out += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
  out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  if (!headOnly) out += res.body;
  return out;
}

}  // namespace backup
