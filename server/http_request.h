#pragma once
// One HTTP request as a handler sees it: the head parsed, the query and a multipart form
// decoded, the body complete. Header names are kept in lower case.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace backup {

// One part of a multipart/form-data body.
struct FormPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string content;
};

struct Request {
  std::string method;      // "GET", "POST", ...
  std::string target;      // as sent: path and query, undecoded
  std::string path;        // percent-decoded, without the query
  std::string remoteAddr;  // the peer's address, "127.0.0.1" or "::1"
  bool http10 = false;
  bool keepAlive = true;   // what the client asked for
  std::multimap<std::string, std::string> headers;
  std::multimap<std::string, std::string> params;  // the query, decoded ("+" is a space)
  std::multimap<std::string, FormPart> files;      // the parts of a multipart form, by name
  std::string body;
  std::vector<std::string> matches;  // the route pattern's groups; [0] is the whole path

  bool HasHeader(const std::string& lowerName) const { return headers.count(lowerName) > 0; }
  // The first value, or "".
  std::string Header(const std::string& lowerName) const;
  size_t ParamCount(const std::string& key) const { return params.count(key); }
  // The first value, or "".
  std::string Param(const std::string& key) const;
  size_t FileCount(const std::string& name) const { return files.count(name); }
  // The first part of that name, or an empty one.
  FormPart File(const std::string& name) const;
};

// Header names and values: lower case, and spaces and tabs taken off both ends.
std::string Lower(std::string_view text);
std::string_view Trim(std::string_view text);
// "%41+b" -> "A b" with plusIsSpace; a "%" without two hex digits stays as it is.
std::string PercentDecode(const std::string& text, bool plusIsSpace);
// Splits the target into the decoded path and query parameters.
void SplitTarget(Request& req);
// Fills req.files from a multipart/form-data body; false when the body is not one.
bool ParseMultipart(Request& req);

}  // namespace backup
