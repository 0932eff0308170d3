// hardening_bench.cpp: the cost of hardening: every message method, hardened and not, in one run.
// SPDX-License-Identifier: MIT
//
// The unhardened copy is built from the same sources without the hardening
// flags (unhardened/) and loaded beside the hardened libMMLib with dlopen; each
// method is measured suppressed and emitted, in the same run so that both see
// the same machine. Both copies are called the same way, through a pointer to
// the exported function, on the same channel over the null platform; the
// unhardened copy finds the null platform already loaded under the platform's
// SONAME.
//
// The pointers stand for the member functions: on the Itanium C++ ABI a
// non-virtual member function is an ordinary function whose first argument
// is `this`. Their mangled names are fixed by the binary interface.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "channel_setup.h"
#include "comparisons.h"

namespace bench {
namespace {

using Plain = void (*)(MMDebug*, int, int, const char*, ...);
using PlainTwoInts = void (*)(MMDebug*, int, int, int, const char*, ...);
using Tagged = void (*)(MMDebug*, int, int, const char*, const char*, ...);
using IdText = void (*)(MMDebug*, int, int, const char*, const char*, const char*, ...);
using Number = void (*)(MMDebug*, int, int, const char*, long long, int, const char*, ...);
using Label = void (*)(MMDebug*, int, int, const char*, const char*, long long, const char*, ...);

// The message methods of one copy of the library.
struct Copy {
  Plain mmdebug;
  PlainTwoInts mmdebug3;
  Plain mmerror;
  Tagged mmDebug;
  Tagged mmError;
  IdText debugMMIdText;
  Number debugMMNumber;
  Label debugMMLabel;
};

template <typename Function>
Function resolve(void* handle, const char* library, const char* symbol) {
  void* address = dlsym(handle, symbol);
  if (address == nullptr) {
    std::fprintf(stderr, "%s: no %s: %s\n", library, symbol, dlerror());
    std::abort();
  }
  return reinterpret_cast<Function>(address);
}

Copy load(const char* library, int flags) {
  void* handle = dlopen(library, flags);
  if (handle == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", library, dlerror());
    std::abort();
  }
  return {
      resolve<Plain>(handle, library, "_ZN7MMDebug7mmdebugEiiPKcz"),
      resolve<PlainTwoInts>(handle, library, "_ZN7MMDebug7mmdebugEiiiPKcz"),
      resolve<Plain>(handle, library, "_ZN7MMDebug7mmerrorEiiPKcz"),
      resolve<Tagged>(handle, library, "_ZN7MMDebug7mmDebugEiiPKcS1_z"),
      resolve<Tagged>(handle, library, "_ZN7MMDebug7mmErrorEiiPKcS1_z"),
      resolve<IdText>(handle, library, "_ZN7MMDebug7DebugMMEiiPKcS1_S1_z"),
      resolve<Number>(handle, library, "_ZN7MMDebug7DebugMMEiiPKcxiS1_z"),
      resolve<Label>(handle, library, "_ZN7MMDebug7DebugMMEiiPKcS1_xS1_z"),
  };
}

// The libMMLib this program is linked to, as built (hardened unless
// MMLIB_HARDENING is off), and the unhardened copy.
const Copy& built() {
  static const Copy copy = load("libMMLib.so.1", RTLD_NOW | RTLD_NOLOAD);
  return copy;
}
const Copy& unhardened() {
  static const Copy copy = load(MMLIB_UNHARDENED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  return copy;
}

void mmdebug(const Copy& c, MMDebug* d, int l) { c.mmdebug(d, l, 0, kTaggedFormat, kBytes); }
void mmdebug3(const Copy& c, MMDebug* d, int l) { c.mmdebug3(d, l, 0, 0, kTaggedFormat, kBytes); }
void mmerror(const Copy& c, MMDebug* d, int l) { c.mmerror(d, l, 0, kTaggedFormat, kBytes); }
void mmDebug(const Copy& c, MMDebug* d, int l) { c.mmDebug(d, l, 0, kTag, kTaggedFormat, kBytes); }
void mmError(const Copy& c, MMDebug* d, int l) { c.mmError(d, l, 0, kTag, kTaggedFormat, kBytes); }
void debugMMIdText(const Copy& c, MMDebug* d, int l) {
  c.debugMMIdText(d, l, 0, kColumnTag, kSerial, kIdTextFormat, kDriveNumber);
}
void debugMMNumber(const Copy& c, MMDebug* d, int l) {
  c.debugMMNumber(d, l, 0, kColumnTag, kTrackingId, kDriveNumber, kNumberFormat, kSerial, kBytes);
}
void debugMMLabel(const Copy& c, MMDebug* d, int l) {
  c.debugMMLabel(d, l, 0, kColumnTag, kLabel, kTrackingId, kLabelFormat, kSlot, kBarcode);
}

using Call = void (*)(const Copy&, MMDebug*, int);

template <Call Log, const Copy& (*Which)(), int Level>
void run(benchmark::State& state) {
  const Copy& copy = Which();
  Channel channel(kChannelLevel);
  const volatile int level = Level;  // read anew by every iteration
  for (auto _ : state) Log(copy, &channel.debug, level);
}

struct Method {
  const char* name;
  void (*builtSuppressed)(benchmark::State&);
  void (*unhardenedSuppressed)(benchmark::State&);
  void (*builtEmitted)(benchmark::State&);
  void (*unhardenedEmitted)(benchmark::State&);
};

template <Call Log>
constexpr Method method(const char* name) {
  return {name, run<Log, built, kSuppressedLevel>, run<Log, unhardened, kSuppressedLevel>,
          run<Log, built, kEmittedLevel>, run<Log, unhardened, kEmittedLevel>};
}

const Method kMethods[] = {
    method<mmdebug>("mmdebug"),
    method<mmdebug3>("mmdebug_3int"),
    method<mmerror>("mmerror"),
    method<mmDebug>("mmDebug"),
    method<mmError>("mmError"),
    method<debugMMIdText>("DebugMM_idText"),
    method<debugMMNumber>("DebugMM_number"),
    method<debugMMLabel>("DebugMM_label"),
};

bool registerAll() {
  std::vector<Comparison> comparisons;
  for (const Method& m : kMethods) {
    for (const char* path : {"suppressed", "emitted"}) {
      const bool suppressed = std::string(path) == "suppressed";
      const std::string base = std::string("hardening/") + path + "/" + m.name;
      benchmark::RegisterBenchmark((base + "/built").c_str(),
                                   suppressed ? m.builtSuppressed : m.builtEmitted);
      benchmark::RegisterBenchmark((base + "/unhardened").c_str(),
                                   suppressed ? m.unhardenedSuppressed : m.unhardenedEmitted);
      comparisons.push_back({std::string(path) + " " + m.name + " built vs unhardened copy",
                             base + "/built", base + "/unhardened", RatioKind::kTime, 1.05});
    }
  }
  return compare(std::move(comparisons));
}

const bool registered = registerAll();

}  // namespace
}  // namespace bench
