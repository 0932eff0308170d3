// comparisons.h: comparisons between two benchmarks of this program, each with its goal.
// SPDX-License-Identifier: MIT
//
// They are printed as a table of ratios after the run.
//
// A benchmark file registers the comparisons of its benchmarks at static
// initialisation with compare(); the names are the benchmarks' run names as
// Google Benchmark prints them (".../real_time/threads:4" included).
#ifndef MMLIB_BENCH_COMPARISONS_H
#define MMLIB_BENCH_COMPARISONS_H

#include <string>
#include <vector>

namespace bench {

enum class RatioKind {
  // time(subject) / time(reference); the goal is an upper bound.
  kTime,
  // time(reference) / time(subject), the subject's throughput relative to the
  // reference's; the goal is a lower bound.
  kSpeed,
};

// The goal of a comparison that is shown for information only.
constexpr double kNoGoal = 0;

struct Comparison {
  std::string title;
  std::string subject;
  std::string reference;
  RatioKind kind;
  double goal;
};

// Registers comparisons; returns true so that it can initialise a constant.
bool compare(std::vector<Comparison> comparisons);

const std::vector<Comparison>& registeredComparisons();

}  // namespace bench

#endif  // MMLIB_BENCH_COMPARISONS_H
