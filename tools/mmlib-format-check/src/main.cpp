// main.cpp: mmlib-format-check: checks the formats of MMDebug's message calls in every file.
// SPDX-License-Identifier: MIT
//
// mmlib-format-check: checks the formats of MMDebug's message calls in every
// file of a build, with clang's front end (libclang).
#include <clang-c/Index.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "command_line.h"
#include "compile_database.h"
#include "finding.h"
#include "fix_applier.h"
#include "translation_unit_checker.h"

namespace mmlib_format_check {
namespace {

constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kCannotRun = 2;

// Checks the files on `jobs` threads, each with its own libclang index; the
// results stand in the order of `commands`, whatever order they end in.
std::vector<FileResult> checkAll(const std::vector<CompileCommand>& commands, unsigned jobs,
                                 const CheckOptions& options) {
  std::vector<FileResult> results(commands.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    CXIndex index = clang_createIndex(0, 0);
    for (std::size_t i = next++; i < commands.size(); i = next++)
      results[i] = checkTranslationUnit(index, commands[i], options);
    clang_disposeIndex(index);
  };
  const unsigned threads =
      std::max(1U, static_cast<unsigned>(std::min<std::size_t>(jobs, commands.size())));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  return results;
}

// The caret line under `column` of `line`: tabs kept, so that the caret
// stands under its character whatever the tab width.
std::string caretLine(const std::string& line, unsigned column) {
  std::string caret;
  for (std::size_t i = 0; i + 1 < column && i < line.size(); ++i)
    caret += line[i] == '\t' ? '\t' : ' ';
  return caret + '^';
}

// A finding as compilers print one: the diagnostic, the source line and a
// caret, then the fix as a note.
std::string render(const Finding& finding) {
  const std::string place = finding.position.file + ':' + std::to_string(finding.position.line) +
                            ':' + std::to_string(finding.position.column) + ": ";
  std::string text = place + (finding.severity == Severity::kError ? "error: " : "warning: ") +
                     finding.message + (finding.fixed ? " [fixed]" : "") + '\n';
  if (!finding.sourceLine.empty())
    text += finding.sourceLine + '\n' + caretLine(finding.sourceLine, finding.position.column) + '\n';
  if (!finding.note.empty()) text += place + "note: " + finding.note + '\n';
  return text;
}

// What a run reports: the findings by file, files in the order they were
// first met, and the edits of --fix.
struct Report {
  std::vector<std::string> fileOrder;
  std::map<std::string, std::vector<Finding>> byFile;
  std::vector<Edit> edits;
  bool cannotRun = false;
};

// A header's calls are seen by every unit that includes it, and a file may
// be compiled more than once: each finding is reported once, in the file it
// stands in.
Report collect(std::vector<FileResult>& results, bool fix) {
  Report report;
  std::set<std::tuple<std::string, unsigned, unsigned, std::string>> seen;
  for (FileResult& result : results) {
    if (!result.failure.empty()) {
      std::cerr << result.failure;
      report.cannotRun = true;
      continue;
    }
    if (fix) {
      for (auto& [index, edit] : result.edits) {
        result.findings[index].fixed = true;
        report.edits.push_back(std::move(edit));
      }
    }
    for (Finding& finding : result.findings) {
      const Position& at = finding.position;
      if (!seen.emplace(at.file, at.line, at.column, finding.message).second) continue;
      auto [slot, inserted] = report.byFile.try_emplace(at.file);
      if (inserted) report.fileOrder.push_back(at.file);
      slot->second.push_back(std::move(finding));
    }
  }
  return report;
}

// Prints the findings, each file's by line; true when an error is left.
bool print(Report& report) {
  bool anyError = false;
  for (const std::string& file : report.fileOrder) {
    std::vector<Finding>& findings = report.byFile[file];
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
      return std::tie(a.position.line, a.position.column, a.order) <
             std::tie(b.position.line, b.position.column, b.order);
    });
    for (const Finding& finding : findings) {
      std::cout << render(finding);
      anyError = anyError || (finding.severity == Severity::kError && !finding.fixed);
    }
  }
  std::cout.flush();
  return anyError;
}

// clang's resource directory as configured, unless it has gone: then
// libclang's own guess.
std::string resourceDirectory() {
  std::error_code ignored;
  const std::string configured = MMLIB_FORMAT_CHECK_RESOURCE_DIR;
  return std::filesystem::is_directory(configured, ignored) ? configured : std::string();
}

int run(const CommandLine& commandLine) {
  std::vector<CompileCommand> all;
  std::vector<CompileCommand> selected;
  std::string error;
  if (!loadCompileCommands(commandLine.buildDirectory, all, error) ||
      !selectCommands(all, commandLine.files, selected, error)) {
    std::cerr << "mmlib-format-check: error: " << error << '\n';
    return kCannotRun;
  }
  const unsigned jobs =
      commandLine.jobs != 0 ? commandLine.jobs : std::max(1U, std::thread::hardware_concurrency());
  CheckOptions options;
  options.resourceDirectory = resourceDirectory();
  std::vector<FileResult> results = checkAll(selected, jobs, options);
  Report report = collect(results, commandLine.fix);
  const bool anyError = print(report);
  if (!report.edits.empty() && !applyEdits(std::move(report.edits), error)) {
    std::cerr << "mmlib-format-check: error: " << error << '\n';
    return kCannotRun;
  }
  if (report.cannotRun) return kCannotRun;
  return anyError ? kFound : kClean;
}

}  // namespace
}  // namespace mmlib_format_check

int main(int argc, char** argv) {
  using namespace mmlib_format_check;
  CommandLine commandLine;
  std::string error;
  if (!parseCommandLine(argc, argv, commandLine, error)) {
    std::cerr << "mmlib-format-check: error: " << error << '\n' << usage();
    return kCannotRun;
  }
  if (commandLine.help) {
    std::cout << usage();
    return kClean;
  }
  if (commandLine.version) {
    std::cout << "mmlib-format-check " MMLIB_FORMAT_CHECK_VERSION "\n";
    return kClean;
  }
  return run(commandLine);
}
