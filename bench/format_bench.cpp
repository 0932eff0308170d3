// format_bench.cpp: the format normalisation fixI64d against its floors.
// SPDX-License-Identifier: MIT
//
// fixI64d is compiled here from the library's private helpers
// (src/logging/internal/) and runs on formats of 32, 256 and 4096 characters,
// against strlen plus memcpy of the same text and against a plain byte loop
// that compares at every position. All of them make the one new[] copy that the
// normalisation must make, so they differ only in how they fill it.
//
// Two kinds of text: "report", lines of a drive report with a conversion
// every few words and one "%I64d" per line (one rewrite per 35 characters),
// and "prose", running text with a conversion now and then and a single
// "%I64d" at its end. "known_runs" copies the runs between the rewrites with
// their positions found beforehand: the least any copy that rewrites costs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "comparisons.h"

// The logging source's own routines; the bounded formatter is not measured.
#include "logging/internal/format_routines.h"

namespace bench {
namespace {

using mmlib::logging_internal::fixI64d;

constexpr int kLengths[] = {32, 256, 4096};

enum class Text { kReport, kProse };

std::string formatText(Text kind, std::size_t length) {
  std::string text;
  if (kind == Text::kReport) {
    while (text.size() < length) text += "drive %d moved %I64d bytes to %s; ";
    text.resize(length);
  } else {
    static const char kEnd[] = " %I64d";
    const std::size_t body = length - (sizeof kEnd - 1);
    while (text.size() < body)
      text += "the robot moved the medium from slot %d to its drive and back; ";
    text.resize(body);
    text += kEnd;
  }
  return text;
}

// The byte loop: the five-character compare made at every position.
char* byteLoop(const char* format) {
  char* const out = new char[std::strlen(format) + 1];
  char* o = out;
  for (const char* in = format; *in != '\0';) {
    if (in[0] == '%' && in[1] == 'I' && in[2] == '6' && in[3] == '4' && in[4] == 'd') {
      std::memcpy(o, "%lld", 4);
      o += 4;
      in += 5;
    } else {
      *o++ = *in++;
    }
  }
  *o = '\0';
  return out;
}

char* strlenMemcpy(const char* format) {
  const std::size_t length = std::strlen(format);
  char* const out = new char[length + 1];
  std::memcpy(out, format, length + 1);
  return out;
}

template <char* (*Copy)(const char*)>
void copyFormat(benchmark::State& state, Text kind) {
  const std::string text = formatText(kind, static_cast<std::size_t>(state.range(0)));
  const char* format = text.c_str();
  for (auto _ : state) {
    benchmark::DoNotOptimize(format);
    char* copy = Copy(format);
    benchmark::DoNotOptimize(copy);
    benchmark::ClobberMemory();
    delete[] copy;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The rewrite with the positions of the matches known in advance: strlen,
// new[], one memcpy per run and "%lld" after each, delete[].
void knownRuns(benchmark::State& state, Text kind) {
  const std::string text = formatText(kind, static_cast<std::size_t>(state.range(0)));
  std::vector<std::size_t> matches;
  for (std::size_t at = text.find("%I64d"); at != std::string::npos;
       at = text.find("%I64d", at + 5)) {
    matches.push_back(at);
  }
  const char* format = text.c_str();
  for (auto _ : state) {
    benchmark::DoNotOptimize(format);
    const std::size_t length = std::strlen(format);
    char* const out = new char[length + 1];
    char* o = out;
    std::size_t from = 0;
    for (const std::size_t at : matches) {
      std::memcpy(o, format + from, at - from);
      o += at - from;
      std::memcpy(o, "%lld", 4);
      o += 4;
      from = at + 5;
    }
    std::memcpy(o, format + from, length - from + 1);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
    delete[] out;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

struct Contender {
  const char* name;
  void (*benchmark)(benchmark::State&, Text);
};

constexpr Contender kContenders[] = {
    {"fixI64d", copyFormat<fixI64d>},
    {"strlen_memcpy", copyFormat<strlenMemcpy>},
    {"byte_loop", copyFormat<byteLoop>},
    {"known_runs", knownRuns},
};

// The goals are those at 4096 against memcpy and at 32 against the byte
// loop; the other pairs are shown for the picture between.
bool registerAll() {
  std::vector<Comparison> comparisons;
  for (const Text kind : {Text::kReport, Text::kProse}) {
    const std::string text = kind == Text::kReport ? "report" : "prose";
    const std::string family = "normalise/" + text + "/";
    for (const Contender& contender : kContenders) {
      auto* registered = benchmark::RegisterBenchmark((family + contender.name).c_str(),
                                                      contender.benchmark, kind);
      for (const int length : kLengths) registered->Arg(length);
    }
    for (const int length : kLengths) {
      const std::string size = std::to_string(length);
      const std::string subject = family + "fixI64d/" + size;
      const std::string title = "fixI64d " + text + " " + size + " throughput vs ";
      comparisons.push_back({title + "strlen+memcpy", subject, family + "strlen_memcpy/" + size,
                             RatioKind::kSpeed, length == 4096 ? 0.6 : kNoGoal});
      comparisons.push_back({title + "byte loop", subject, family + "byte_loop/" + size,
                             RatioKind::kSpeed, length == 32 ? 1.0 : kNoGoal});
      comparisons.push_back({title + "known runs", subject, family + "known_runs/" + size,
                             RatioKind::kSpeed, kNoGoal});
    }
  }
  return compare(std::move(comparisons));
}

const bool registered = registerAll();

}  // namespace
}  // namespace bench
