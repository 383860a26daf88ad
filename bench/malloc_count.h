#pragma once
// Counts heap allocations at malloc itself, so that the libraries' own (SDL's, SQLite's,
// the font renderer's) are seen as well as the game's `new`. Include it in exactly one
// file of a benchmark program: it replaces malloc and its kin for the whole process.
//
// While attribution is on, each allocation is charged by its call stack: to the game when
// the code asking for it is the program's own (directly or through the C++ runtime), else
// to the library the game called into (SDL, SDL_ttf, ...), or to "threads" when no frame
// of the program is on the stack (a library's own thread).
//
// With IDLEMINE_MALLOC_SITES=N in the environment, the game's own allocations are also
// grouped by call stack, and StopAttribution prints the N most frequent stacks, resolved
// with addr2line, on stderr: where to look for each one. IDLEMINE_MALLOC_SITES_OF=LIBRARY
// (a name as the counters show it, e.g. SDL2-2.0) lists that library's instead.
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace malloccount {

inline std::atomic<long long> g_count{0};
inline std::atomic<bool> g_attribute{false};
inline thread_local bool t_inside = false;

struct Range {
  uintptr_t lo, hi;
  int owner;  // index into Owners(); -1 the C and C++ runtime
};
inline std::vector<Range>& Ranges() {
  static std::vector<Range> r;
  return r;
}
inline std::vector<std::string>& Owners() {
  static std::vector<std::string> o;
  return o;
}
constexpr int kGame = 0, kThreads = 1;
inline long long g_byOwner[64];
inline uintptr_t g_programBase = 0;

// The game's call stacks (from the caller of malloc), with how often each allocated.
constexpr int kSiteDepth = 10;
using Site = std::array<void*, kSiteDepth>;
inline int g_sitesWanted = 0;
inline int g_sitesOwner = 0;  // kGame, or the library whose allocations are listed
inline std::map<Site, long long>& Sites() {
  static std::map<Site, long long> s;
  return s;
}

inline std::string ShortName(const char* path) {
  std::string s = path && *path ? path : "program";
  if (auto slash = s.rfind('/'); slash != std::string::npos) s = s.substr(slash + 1);
  if (auto so = s.find(".so"); so != std::string::npos) s = s.substr(0, so);
  if (s.rfind("lib", 0) == 0) s = s.substr(3);
  return s;
}

inline bool Runtime(const std::string& n) {
  for (const char* r : {"c", "stdc++", "gcc_s", "m", "ld-linux-x86-64", "pthread"})
    if (n == r) return true;
  return n.rfind("ld-linux", 0) == 0;
}

// Maps the code of every loaded object to its owner; call once everything is loaded.
inline void MapObjects() {
  Ranges().clear();
  Owners() = {"game", "threads"};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const bool program = !info->dlpi_name || !*info->dlpi_name;
        const std::string name = program ? "game" : ShortName(info->dlpi_name);
        int owner = -1;
        if (program) {
          owner = kGame;
          g_programBase = info->dlpi_addr;
        } else if (!Runtime(name)) {
          auto& o = Owners();
          auto it = std::find(o.begin(), o.end(), name);
          owner = static_cast<int>(it - o.begin());
          if (it == o.end()) o.push_back(name);
          if (owner >= 64) owner = 63;
        }
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const auto& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
          const uintptr_t lo = info->dlpi_addr + ph.p_vaddr;
          Ranges().push_back({lo, lo + ph.p_memsz, owner});
        }
        return 0;
      },
      nullptr);
}

inline int OwnerOf(void* pc) {
  const auto a = reinterpret_cast<uintptr_t>(pc);
  for (const Range& r : Ranges())
    if (a >= r.lo && a < r.hi) return r.owner;
  return -1;
}

// Frames 0 to 2 of the stack are Charge, Count and malloc itself (never inlined, so that
// the count holds); the caller of malloc is frame 3.
constexpr int kHookFrames = 3;
[[gnu::noinline]] inline void Charge() {
  void* frames[48];
  const int n = backtrace(frames, 48);
  int lastLibrary = -1;
  for (int i = kHookFrames; i < n; ++i) {
    const int o = OwnerOf(frames[i]);
    if (o == kGame) {
      ++g_byOwner[lastLibrary >= 0 ? lastLibrary : kGame];
      if (g_sitesWanted && (lastLibrary < 0 ? kGame : lastLibrary) == g_sitesOwner) {
        Site site{};
        for (int k = 0; k < kSiteDepth && kHookFrames + k < n; ++k) site[k] = frames[kHookFrames + k];
        ++Sites()[site];  // its own allocations are not counted: t_inside is set
      }
      return;
    }
    if (o > kThreads) lastLibrary = o;
  }
  ++g_byOwner[kThreads];
}

[[gnu::noinline]] inline void Count() {
  g_count.fetch_add(1, std::memory_order_relaxed);
  if (!g_attribute.load(std::memory_order_relaxed) || t_inside) return;
  t_inside = true;
  Charge();
  t_inside = false;
  asm volatile("");  // no tail call: Count keeps its frame
}

// Starts charging allocations to their owners (and forgets earlier charges).
inline void StartAttribution() {
  {
    void* warm[4];
    t_inside = true;
    backtrace(warm, 4);  // loads the unwinder before anything is counted
    t_inside = false;
  }
  MapObjects();
  std::memset(g_byOwner, 0, sizeof g_byOwner);
  if (const char* n = std::getenv("IDLEMINE_MALLOC_SITES")) g_sitesWanted = std::atoi(n);
  g_sitesOwner = kGame;
  if (const char* of = std::getenv("IDLEMINE_MALLOC_SITES_OF")) {
    const auto& o = Owners();
    const auto it = std::find(o.begin(), o.end(), of);
    g_sitesOwner = it == o.end() ? -2 : static_cast<int>(it - o.begin());
  }
  t_inside = true;
  Sites().clear();
  t_inside = false;
  g_attribute = true;
}
// Each frame of a stack as "function at file:line" of the program (one addr2line for all of
// them), or as the library's name.
inline void PrintSites(long long frames) {
  std::vector<std::pair<long long, Site>> top;
  for (const auto& [site, count] : Sites()) top.emplace_back(count, site);
  std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (top.size() > static_cast<size_t>(g_sitesWanted)) top.resize(static_cast<size_t>(g_sitesWanted));
  char exe[4096] = {};
  if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return;
  std::vector<void*> pcs;
  for (const auto& entry : top)
    for (void* pc : entry.second)
      if (pc && OwnerOf(pc) == kGame) pcs.push_back(pc);
  std::sort(pcs.begin(), pcs.end());
  pcs.erase(std::unique(pcs.begin(), pcs.end()), pcs.end());
  std::map<void*, std::string> where;
  std::string cmd = std::string("addr2line -C -f -i -p -e '") + exe + "'";
  for (void* pc : pcs) {
    // The return address points past the call: look up the call itself.
    char a[32];
    std::snprintf(a, sizeof a, " 0x%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(pc) - g_programBase - 1));
    cmd += a;
  }
  if (FILE* f = popen(cmd.c_str(), "r")) {
    char line[4096];
    size_t at = 0;
    while (std::fgets(line, sizeof line, f)) {
      const bool inlined = std::strncmp(line, " (inlined by)", 13) == 0;
      if (!inlined && !where.empty()) ++at;
      if (where.empty()) at = 0;
      if (at >= pcs.size()) break;
      where[pcs[at]] += std::string("   ") + line;
    }
    pclose(f);
  }
  for (const auto& [count, site] : top) {
    std::fprintf(stderr, "== %.2f a frame (%lld)\n", static_cast<double>(count) / static_cast<double>(std::max(1LL, frames)), count);
    for (void* pc : site) {
      if (!pc) break;
      if (OwnerOf(pc) == kGame) {
        std::fputs(where[pc].c_str(), stderr);
        continue;
      }
      Dl_info info{};
      dladdr(pc, &info);
      std::fprintf(stderr, "   in %s\n", ShortName(info.dli_fname).c_str());
    }
  }
}

inline std::map<std::string, long long> StopAttribution(long long frames = 1) {
  g_attribute = false;
  if (g_sitesWanted) PrintSites(frames);
  std::map<std::string, long long> out;
  for (size_t i = 0; i < Owners().size() && i < 64; ++i)
    if (g_byOwner[i]) out[Owners()[i]] += g_byOwner[i];
  return out;
}

}  // namespace malloccount

extern "C" {
[[gnu::noinline]] void* malloc(size_t n) noexcept {
  malloccount::Count();
  return __libc_malloc(n);
}
void free(void* p) noexcept { __libc_free(p); }
[[gnu::noinline]] void* calloc(size_t n, size_t s) noexcept {
  malloccount::Count();
  return __libc_calloc(n, s);
}
[[gnu::noinline]] void* realloc(void* p, size_t n) noexcept {
  malloccount::Count();
  return __libc_realloc(p, n);
}
[[gnu::noinline]] void* memalign(size_t a, size_t n) noexcept {
  malloccount::Count();
  return __libc_memalign(a, n);
}
void* aligned_alloc(size_t a, size_t n) noexcept { return memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n) noexcept {
  void* p = memalign(a, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
}
