/*
 * Turns the raw pieces of a request into lookups for handlers: SplitTarget cuts the target into
 * path and parameters, ParseMultipart cuts the body into form parts. Both work on string_views
 * into the request's own strings, so req.target and req.body must not change while they run. What
 * they store is copied, and the lookups copy it out again, giving an empty value for a missing
 * name. ParseMultipart needs the content-type header and the whole body in place first.
 */
#include "server/http_request.h"

#include <cctype>
#include <string_view>

namespace backup {
namespace {

// Gives -1 for anything but a hex digit; 'b' gives 'b' - 'a' + 10 = 11.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `key=value` or `key="value"` among the ";"-separated attributes of a
// header value such as Content-Disposition; "" when absent.
std::string Attribute(std::string_view header, std::string_view key) {
  // Starting at the first ";" skips the leading value, such as form-data, so it is not taken for
  // an attribute.
  size_t start = header.find(';');
  while (start != std::string_view::npos) {
    size_t end = header.find(';', start + 1);
    std::string_view item = Trim(header.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
    size_t eq = item.find('=');
    // Only the header's key is lowered, so callers must pass key in lower case; the value keeps
    // its case, which a boundary needs.
    if (eq != std::string_view::npos && Lower(Trim(item.substr(0, eq))) == key) {
      std::string_view value = Trim(item.substr(eq + 1));
      // The size test keeps a lone quote from counting as both the opening and the closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      return std::string(value);
    }
    start = end;
  }
  return "";
}

// One part: its header lines, a blank line, its content.
bool ParsePart(std::string_view part, FormPart* out) {
  size_t headEnd = part.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return false;
  std::string_view head = part.substr(0, headEnd);
  out->content = std::string(part.substr(headEnd + 4));
  bool disposition = false;
  while (!head.empty()) {
    size_t lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    // The last header line has no CRLF left, because headEnd lies before it; head then becomes
    // empty and the loop ends.
    head = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    std::string name = Lower(Trim(line.substr(0, colon)));
    std::string_view value = Trim(line.substr(colon + 1));
    if (name == "content-disposition") {
      if (Lower(value.substr(0, value.find(';'))) != "form-data") return false;
      out->name = Attribute(value, "name");
      out->fileName = Attribute(value, "filename");
      disposition = true;
    } else if (name == "content-type") {
      out->contentType = std::string(value);
    }
  }
  return disposition && !out->name.empty();
}

}  // namespace

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The result points into the caller's buffer and must not outlive it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string Request::Header(const std::string& lowerName) const {
  auto it = headers.find(lowerName);
  return it == headers.end() ? "" : it->second;
}

std::string Request::Param(const std::string& key) const {
  auto it = params.find(key);
  return it == params.end() ? "" : it->second;
}

FormPart Request::File(const std::string& name) const {
  auto it = files.find(name);
  return it == files.end() ? FormPart{} : it->second;
}

std::string PercentDecode(const std::string& text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Both digits must lie inside the text, so a trailing "%4" is copied as it is. Decoded output
    // is not scanned again: "%2541" becomes "%41".
    if (c == '%' && i + 2 < text.size()) {
      int high = HexValue(text[i + 1]);
      int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

void SplitTarget(Request& req) {
  size_t question = req.target.find('?');
  req.path = PercentDecode(req.target.substr(0, question), false);
  if (question == std::string::npos) return;
  std::string_view query(req.target);
  query.remove_prefix(question + 1);
  // Items are split before they are decoded, so an encoded "&" or "=" stays inside its value.
  // "a=1&&b" gives a = "1" and b = "", the empty item being skipped.
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view item = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string key(item.substr(0, eq));
    std::string value(eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1));
    req.params.emplace(PercentDecode(key, true), PercentDecode(value, true));
  }
}

bool ParseMultipart(Request& req) {
  std::string type = req.Header("content-type");
  if (Lower(Trim(type.substr(0, type.find(';')))) != "multipart/form-data") return false;
  std::string boundary = Attribute(type, "boundary");
  if (boundary.empty() || boundary.size() > 200) return false;
  const std::string delimiter = "--" + boundary;
  std::string_view body(req.body);
  // The preamble before the first delimiter is ignored.
  size_t at = body.find(delimiter);
  if (at == std::string_view::npos) return false;
  at += delimiter.size();
  std::multimap<std::string, FormPart> files;
  while (true) {
    // at never exceeds the body's size, so substr cannot throw; a body that ends right after a
    // delimiter yields "" here and fails the next test.
    if (body.substr(at, 2) == "--") break;  // the closing delimiter
    if (body.substr(at, 2) != "\r\n") return false;
    at += 2;
    size_t next = body.find("\r\n" + delimiter, at);
    if (next == std::string_view::npos) return false;
    FormPart part;
    if (!ParsePart(body.substr(at, next - at), &part)) return false;
    files.emplace(part.name, std::move(part));
    at = next + 2 + delimiter.size();
  }
  // Stored only after the closing delimiter was reached, so a malformed body leaves req.files
  // untouched.
  req.files = std::move(files);
  return true;
}

}  // namespace backup
