// ratio_reporter.h: a display reporter: the usual output, then the table of comparisons.
// SPDX-License-Identifier: MIT
//
// Once every benchmark has run, it prints the registered comparisons
// (comparisons.h): both medians, their ratio, the goal and whether it was met.
//
// The median is Google Benchmark's "median" aggregate when repetitions were
// asked for, else the median of the runs seen. A benchmark measured in real
// time (UseRealTime) is compared by real time, any other by CPU time. A
// comparison whose benchmarks were filtered out is listed as not run.
#ifndef MMLIB_BENCH_RATIO_REPORTER_H
#define MMLIB_BENCH_RATIO_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  // Forwards to `display`, the reporter chosen by --benchmark_format, which
  // Google Benchmark owns (CreateDefaultDisplayReporter()).
  explicit RatioReporter(benchmark::BenchmarkReporter* display);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Samples {
    std::vector<double> runs;  // nanoseconds per iteration
    double median = -1;        // from the "median" aggregate, when reported
  };

  // Median nanoseconds per iteration of `name`, or a negative value.
  double medianOf(const std::string& name) const;
  void printTable(std::ostream& out) const;

  benchmark::BenchmarkReporter* display_;
  std::map<std::string, Samples> samples_;
};

}  // namespace bench

#endif  // MMLIB_BENCH_RATIO_REPORTER_H
