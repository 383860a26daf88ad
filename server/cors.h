#pragma once
// Answers for pages of other origins (the game's browser build): a reply to a request whose
// Origin is one of the allowed ones carries Access-Control-Allow-Origin, and a preflight
// (OPTIONS) from one is answered with the methods and headers the game uses. Requests from
// any other origin get no such header, so the browser keeps their pages from reading replies.
#include <string>
#include <vector>

#include "server/http_front.h"

namespace backup {

// origins: exact "scheme://host[:port]" texts, or "*" for every origin.
ResponseFilter MakeCorsFilter(std::vector<std::string> origins);

}  // namespace backup
