#pragma once
// What a harness checks besides not crashing: a broken property ends the run, as a crash
// does, with the reason and the input libFuzzer saved.
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(cond, what)                                                     \
  do {                                                                             \
    if (!(cond)) {                                                                 \
      std::fprintf(stderr, "property broken: %s (%s)\n", #cond, std::string(what).c_str()); \
      std::abort();                                                                \
    }                                                                              \
  } while (0)
