/*
 * Loads libcurl at run time and hands out a table of its functions; the curl headers supply only
 * types and constants. The first call of Curl() runs Open(), which finds the shared library, fills
 * the table entry by entry and then starts libcurl. The outcome, good or bad, stays in one static
 * that every later call shares.
 */
#include "platform/backends/net/curl_library.h"

#include <dlfcn.h>

namespace eng {
namespace {

struct Opened {
  CurlLibrary api{};
  bool ok = false;
  std::string why;
};

// F is deduced from the field passed in, so the untyped address from dlsym takes the signature
// libcurl declares. Nothing compares name with that field: the two must be kept matching by hand.
template <typename F>
bool Resolve(void* lib, const char* name, F& out, std::string& why) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  if (!out) why = std::string("libcurl lacks ") + name;
  return out != nullptr;
}

Opened Open() {
  Opened o;
  // Debian's libcurl4 (OpenSSL) first, its GnuTLS twin of the same interface second.
  void* lib = nullptr;
  for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4"})
    if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  if (!lib) {
    // Both names have failed by now, so this describes the last one tried; it is read once because
    // reading clears it.
    const char* e = dlerror();
    o.why = std::string("cannot load libcurl (install libcurl4): ") + (e ? e : "not found");
    return o;
  }
  CurlLibrary& a = o.api;
  decltype(&curl_global_init) global_init = nullptr;
  // The chain stops at the first function missing, so why names that one.
  const bool all = Resolve(lib, "curl_global_init", global_init, o.why) &&
                   Resolve(lib, "curl_easy_init", a.easy_init, o.why) &&
                   Resolve(lib, "curl_easy_setopt", a.easy_setopt, o.why) &&
                   Resolve(lib, "curl_easy_getinfo", a.easy_getinfo, o.why) &&
                   Resolve(lib, "curl_easy_cleanup", a.easy_cleanup, o.why) &&
                   Resolve(lib, "curl_easy_strerror", a.easy_strerror, o.why) &&
                   Resolve(lib, "curl_multi_init", a.multi_init, o.why) &&
                   Resolve(lib, "curl_multi_cleanup", a.multi_cleanup, o.why) &&
                   Resolve(lib, "curl_multi_add_handle", a.multi_add_handle, o.why) &&
                   Resolve(lib, "curl_multi_remove_handle", a.multi_remove_handle, o.why) &&
                   Resolve(lib, "curl_multi_perform", a.multi_perform, o.why) &&
                   Resolve(lib, "curl_multi_info_read", a.multi_info_read, o.why) &&
                   Resolve(lib, "curl_mime_init", a.mime_init, o.why) &&
                   Resolve(lib, "curl_mime_addpart", a.mime_addpart, o.why) &&
                   Resolve(lib, "curl_mime_name", a.mime_name, o.why) &&
                   Resolve(lib, "curl_mime_filename", a.mime_filename, o.why) &&
                   Resolve(lib, "curl_mime_type", a.mime_type, o.why) &&
                   Resolve(lib, "curl_mime_data", a.mime_data, o.why) &&
                   Resolve(lib, "curl_mime_free", a.mime_free, o.why) &&
                   Resolve(lib, "curl_slist_append", a.slist_append, o.why) &&
                   Resolve(lib, "curl_slist_free_all", a.slist_free_all, o.why);
  if (!all) return o;
  // libcurl has to be started before the functions in the table are used, so this comes before the
  // table is handed out.
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    o.why = "libcurl did not start";
    return o;
  }
  o.ok = true;  // kept open for the rest of the process
  return o;
}

}  // namespace

const CurlLibrary* Curl(std::string* why) {
  // Threads arriving together still run Open() once. A failure is kept too: later calls do not try
  // again but report the same reason.
  static const Opened opened = Open();
  if (!opened.ok && why) *why = opened.why;
  return opened.ok ? &opened.api : nullptr;
}

}  // namespace eng
