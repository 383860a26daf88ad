/*
 * Keeps the routes in the order they were added and answers a lookup with the first whose method
 * and path fit. Patterns without special characters are compared as plain strings; the others are
 * compiled once, when added.
 */
#include "server/route_table.h"

namespace backup {

void RouteTable::Add(std::string method, const std::string& pattern, Handler handler) {
  Route route;
  route.method = std::move(method);
  // The dot counts as special, so "/post.xml" is kept as an expression.
  if (pattern.find_first_of("\\^$.|?*+()[]{}") == std::string::npos) {
    route.literal = pattern;
  } else {
    route.pattern = std::regex(pattern);
  }
  route.handler = std::move(handler);
  routes_.push_back(std::move(route));
}

const Handler* RouteTable::Find(Request* req) const {
  const std::string& method = req->method == "HEAD" ? std::string("GET") : req->method;
  for (const Route& route : routes_) {
    // A HEAD request also fits a route added for HEAD itself.
    if (route.method != method && route.method != req->method) continue;
    if (!route.literal.empty()) {
      if (route.literal != req->path) continue;
      req->matches = {req->path};
      return &route.handler;
    }
    std::smatch match;
    if (!std::regex_match(req->path, match, route.pattern)) continue;
    req->matches.assign(match.begin(), match.end());
    return &route.handler;
  }
  return nullptr;
}

}  // namespace backup
