// ratio_reporter.cpp: the definitions of what ratio_reporter.h declares.
// SPDX-License-Identifier: MIT
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "comparisons.h"

namespace bench {
namespace {

// Collects pairs of benchmarks to compare and, after the run, prints their timings as ratios.
// Benchmark sources call compare() while their static variables are initialised, so the list is a
// function-local static, built on first use whatever the order of those files. ReportRuns stores
// times by benchmark name and passes the runs on to the display reporter; Finalize then has each
// pair looked up through medianOf and printed.
std::vector<Comparison>& comparisons() {
  static std::vector<Comparison> all;
  return all;
}

double nanosecondsPerIteration(const benchmark::BenchmarkReporter::Run& run) {
  const bool realTime = !run.run_name.time_type.empty();
  const double time = realTime ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
  // The time arrives in the run's own unit: 2.5 microseconds becomes 2.5 * 1e9 / 1e6 = 2500 ns.
  return time * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

std::string formatNumber(double value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool compare(std::vector<Comparison> added) {
  for (Comparison& comparison : added) comparisons().push_back(std::move(comparison));
  // Returning a value lets the initialiser of a namespace-scope constant make this call.
  return true;
}

const std::vector<Comparison>& registeredComparisons() { return comparisons(); }

RatioReporter::RatioReporter(benchmark::BenchmarkReporter* display)
    : display_(display) {}

bool RatioReporter::ReportContext(const Context& context) {
  // Google Benchmark sets the streams on this reporter, so they must reach the display before it
  // writes its context.
  display_->SetOutputStream(&GetOutputStream());
  display_->SetErrorStream(&GetErrorStream());
  return display_->ReportContext(context);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // run_name carries no aggregate suffix, so the repetitions and their median land in one entry.
    Samples& samples = samples_[run.run_name.str()];
    if (run.run_type == Run::RT_Iteration) {
      samples.runs.push_back(nanosecondsPerIteration(run));
    } else if (run.aggregate_name == "median") {
      samples.median = nanosecondsPerIteration(run);
    }
  }
  display_->ReportRuns(runs);
}

void RatioReporter::Finalize() {
  // The display finishes first so that the table follows its output.
  display_->Finalize();
  printTable(GetOutputStream());
}

double RatioReporter::medianOf(const std::string& name) const {
  const auto found = samples_.find(name);
  if (found == samples_.end()) return -1;
  const Samples& samples = found->second;
  if (samples.median >= 0) return samples.median;
  if (samples.runs.empty()) return -1;
  std::vector<double> sorted = samples.runs;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  // For 10, 12, 14 and 20 the two middle values give 13.
  return sorted.size() % 2 != 0 ? sorted[middle]
                                : (sorted[middle - 1] + sorted[middle]) / 2;
}

// A Markdown table, so that it reads in a terminal and pastes into a document.
void RatioReporter::printTable(std::ostream& out) const {
  out << "\n| comparison | subject ns | reference ns | ratio | goal | met |\n"
      << "|---|---:|---:|---:|---:|---|\n";
  for (const Comparison& c : comparisons()) {
    const double subject = medianOf(c.subject);
    const double reference = medianOf(c.reference);
    const bool speed = c.kind == RatioKind::kSpeed;
    const bool hasGoal = c.goal != kNoGoal;
    const std::string goal =
        hasGoal ? (speed ? ">= " : "<= ") + formatNumber(c.goal, "%.2f") : "-";
    out << "| " << c.title << " | ";
    // This catches medianOf's -1 and also keeps a zero time out of the division.
    if (subject <= 0 || reference <= 0) {
      out << "- | - | - | " << goal << " | not run |\n";
      continue;
    }
    // Subject 20 ns against reference 70 ns is a speed ratio of 3.5, or a time ratio of 0.286.
    const double ratio = speed ? reference / subject : subject / reference;
    const bool met = speed ? ratio >= c.goal : ratio <= c.goal;
    out << formatNumber(subject, "%.2f") << " | " << formatNumber(reference, "%.2f")
        << " | " << formatNumber(ratio, "%.3f") << " | " << goal << " | "
        << (!hasGoal ? "-" : met ? "yes" : "no") << " |\n";
  }
  out << "\nratio: time ratio subject/reference (goal <=), or speed ratio "
         "reference/subject (goal >=); medians per iteration\n";
  out.flush();
}

}  // namespace bench
