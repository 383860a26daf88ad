#pragma once
// Which handler answers a request: a list of (method, path pattern, handler), the first
// match wins. A pattern is a regular expression over the whole decoded path; its groups
// land in Request::matches. A HEAD request runs the GET handler and sends no body.
//
//   routes.Add("GET", "/post.xml", [](const Request& req, Response& res) {
//     res.SetContent("<rows/>", "text/xml; charset=utf-8");
//   });
//   routes.Add("GET", R"(/usergamedata/data/([A-Za-z0-9_]+)\.txt)", ...);  // matches[1]: the id
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "server/http_request.h"
#include "server/http_response.h"

namespace backup {

using Handler = std::function<void(const Request&, Response&)>;

class RouteTable {
 public:
  void Add(std::string method, const std::string& pattern, Handler handler);
  // The handler for this request, with req->matches filled in; null when no route fits
  // (the front answers 404).
  const Handler* Find(Request* req) const;

 private:
  struct Route {
    std::string method;
    std::string literal;  // the pattern itself when it has no special characters
    std::regex pattern;
    Handler handler;
  };
  std::vector<Route> routes_;
};

}  // namespace backup
