/*
 * Builds a filter that adds the cross-origin headers to a finished reply, working from its own
 * copy of the origin list.
 */
#include "server/cors.h"

#include <algorithm>
#include <utility>

#include "server/http_request.h"
#include "server/http_response.h"

namespace backup {

ResponseFilter MakeCorsFilter(std::vector<std::string> origins) {
  const bool any = std::find(origins.begin(), origins.end(), "*") != origins.end();
  return [origins = std::move(origins), any](const Request& req, Response& res) {
    // Set before any return, so that a cache keeps replies for different origins apart.
    res.SetHeader("Vary", "Origin");
    const std::string origin = req.Header("origin");
    if (origin.empty()) return;
    if (!any && std::find(origins.begin(), origins.end(), origin) == origins.end()) return;
    res.SetHeader("Access-Control-Allow-Origin", any ? "*" : origin);
    // A plain OPTIONS request lacks this header and keeps the reply it already has.
    if (req.method == "OPTIONS" && req.HasHeader("access-control-request-method")) {
      res.status = 204;
      res.body.clear();
      res.contentType.clear();
      res.SetHeader("Access-Control-Allow-Methods", "GET, POST");
      res.SetHeader("Access-Control-Allow-Headers", "Content-Type");
      res.SetHeader("Access-Control-Max-Age", "600");
    }
  };
}

}  // namespace backup
