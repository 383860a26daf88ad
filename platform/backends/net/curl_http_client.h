#pragma once
// The HTTP client over libcurl's multi interface: every transfer moves on in Poll(), which
// the world calls once per frame and which never waits. libcurl itself is loaded with the
// first transfer (platform/backends/net/curl_library.h).
#include <memory>

#include "platform/http_client.h"

namespace eng {

std::unique_ptr<HttpClient> OpenCurlHttpClient();

}  // namespace eng
