#pragma once
// The engine's HTTP client in a browser page: the page's own requests (emscripten's fetch),
// which the browser allows only to servers that answer with the page's origin (CORS).
#include <memory>

#include "platform/http_client.h"

namespace eng {

std::unique_ptr<HttpClient> OpenFetchHttpClient();

}  // namespace eng
