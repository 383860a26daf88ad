#pragma once
// Counts heap allocations at malloc itself, so that the libraries' own (SDL's, SQLite's,
// the font renderer's) are seen as well as the game's `new`. Include it in exactly one
// file of a benchmark program: it replaces malloc and its kin for the whole process.
//
// While attribution is on, each allocation is charged by its call stack: to the game when
// the code asking for it is the program's own (directly or through the C++ runtime), else
// to the library the game called into (SDL, SDL_ttf, ...), or to "threads" when no frame
// of the program is on the stack (a library's own thread).
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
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
  g_attribute = true;
}
inline std::map<std::string, long long> StopAttribution() {
  g_attribute = false;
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
