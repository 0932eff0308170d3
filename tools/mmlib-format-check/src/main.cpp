// main.cpp: checks the formats of MMDebug's calls in every file of a build.
// SPDX-License-Identifier: MIT
//
// It reads them with clang's front end (libclang).
#include <clang-c/Index.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "clang_command.h"
#include "command_line.h"
#include "compile_database.h"
#include "finding.h"
#include "baseline.h"
#include "cache_settings.h"
#include "chained_tool.h"
#include "fix_applier.h"
#include "fixed_command.h"
#include "fixes_yaml_writer.h"
#include "libclang_loader.h"
#include "libclang_text.h"
#include "parse_errors.h"
#include "precompiled_prefix.h"
#include "result_cache.h"
#include "sarif_writer.h"
#include "suppressions.h"
#include "source_columns.h"
#include "source_path.h"
#include "translation_unit_checker.h"

namespace mmlib_format_check {
namespace {

constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kCannotRun = 2;

// "1 error", "2 errors", "2 misses".
std::string counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + ' ' + noun + (count == 1 ? "" : (noun.back() == 's' ? "es" : "s"));
}

// Runs `work(thread, i)` for every i below `count` on up to `threads`
// threads (the calling one among them), each i once; returns when all are done.
template <typename Work>
void onThreads(std::size_t count, unsigned threads, Work work) {
  std::atomic<std::size_t> next{0};
  auto share = [&](unsigned thread) {
    for (std::size_t i = next++; i < count; i = next++) work(thread, i);
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(share, t);
  share(0);
  for (std::thread& thread : pool) thread.join();
}

unsigned threadsFor(unsigned jobs, std::size_t units) {
  return std::max(1U, static_cast<unsigned>(std::min<std::size_t>(jobs, units)));
}

// Checks the files on `jobs` threads: first what the cache knows, which
// needs no libclang; then, if any unit is left, libclang is loaded and the
// rest parsed, each thread with its own index (and each result kept in the
// cache). The results stand in the order of `commands`, whatever order they
// end in, and `hits` says which came from the cache. False, with the reason
// in `error`, when libclang cannot be loaded.
//
// The indexes are made one after the other before any thread starts:
// clang_createIndex registers LLVM's targets in a list that nothing guards,
// and two made at once can tie it into a loop, in which every later parse
// of a command named like a cross compiler ("powerpc64-linux-gnu-g++")
// spins for ever.
bool checkAll(const std::vector<CompileCommand>& commands, unsigned jobs, const std::string& driver,
              ResultCache* cache, PrecompiledPrefixes* prefixes, const std::string& libclang,
              std::vector<FileResult>& results, std::vector<char>& hits, std::string& error) {
  results.assign(commands.size(), FileResult{});
  hits.assign(commands.size(), 0);
  if (cache != nullptr) {
    onThreads(commands.size(), threadsFor(jobs, commands.size()), [&](unsigned, std::size_t i) {
      hits[i] = cache->lookup(commands[i], results[i]) ? 1 : 0;
    });
  }
  std::vector<std::size_t> misses;
  for (std::size_t i = 0; i < commands.size(); ++i)
    if (hits[i] == 0) misses.push_back(i);
  if (misses.empty()) return true;
  if (!loadLibclang(libclang, error)) return false;
  std::vector<CXIndex> indexes(threadsFor(jobs, misses.size()));
  std::generate(indexes.begin(), indexes.end(), [] { return clang_createIndex(0, 0); });
  onThreads(misses.size(), static_cast<unsigned>(indexes.size()),
            [&](unsigned thread, std::size_t miss) {
              const std::size_t i = misses[miss];
              if (cache == nullptr) {
                results[i] = checkTranslationUnit(indexes[thread], commands[i], driver);
                return;
              }
              std::vector<FileRead> filesRead;
              results[i] =
                  checkTranslationUnit(indexes[thread], commands[i], driver, &filesRead, prefixes);
              cache->store(commands[i], filesRead, results[i]);
            });
  for (CXIndex index : indexes) clang_disposeIndex(index);
  if (cache != nullptr) cache->trim(prefixes != nullptr && prefixes->madeAny());
  return true;
}

// Under --verbose: each unit's hit or miss, their count, and why nothing
// could be kept if so.
void sayWhatTheCacheDid(const ResultCache& cache, const std::vector<CompileCommand>& commands,
                        const std::vector<char>& hits) {
  for (std::size_t i = 0; i < commands.size(); ++i)
    std::cerr << "mmlib-format-check: note: cache " << (hits[i] != 0 ? "hit" : "miss") << ": "
              << commands[i].file << '\n';
  const auto hitCount = static_cast<std::size_t>(std::count(hits.begin(), hits.end(), 1));
  std::cerr << "mmlib-format-check: note: cache " << cache.directory() << ": "
            << counted(hitCount, "hit") << ", " << counted(commands.size() - hitCount, "miss")
            << '\n';
  const std::string failure = cache.writeFailure();
  if (!failure.empty()) std::cerr << failure << '\n';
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
  if (!finding.instantiation.empty())
    text += place + "note: in the instantiation '" + finding.instantiation + "'\n";
  const Position& defined = finding.definition;
  if (!defined.file.empty()) {
    text += defined.file + ':' + std::to_string(defined.line) + ':' +
            std::to_string(defined.column) + ": note: the format is defined here\n";
    if (!finding.definitionLine.empty())
      text +=
          finding.definitionLine + '\n' + caretLine(finding.definitionLine, defined.column) + '\n';
  }
  return text;
}

// A finding of the run with its certain fix, if it has one.
struct Entry {
  Finding finding;
  std::optional<Edit> edit;
};

// What a run reports: the findings by file, files in the order they were
// first met, each file's by line once sorted.
struct Report {
  std::vector<std::string> fileOrder;
  std::map<std::string, std::vector<Entry>> byFile;
  std::vector<std::string> filesWithCalls;
  // Why each unit that could not be checked was not (clang's errors).
  std::vector<std::string> failures;
  // Each unit that clang parsed only in part, with its errors (a warning).
  std::vector<std::string> partlyParsed;
  bool cannotRun = false;
};

// Says of `file` that clang parsed it only in part, with clang's `errors`:
// a warning on `out`, or under `fail` (--parse-errors=error) an error of the
// run on standard error; the report keeps what was said for SARIF.
void sayPartlyParsed(Report& report, const std::string& file,
                     const std::vector<ParseError>& errors, bool fail, std::ostream& out) {
  std::string said = parseErrorReport(file, errors, fail);
  (fail ? std::cerr : out) << said;
  report.cannotRun = report.cannotRun || fail;
  (fail ? report.failures : report.partlyParsed).push_back(std::move(said));
}

// A header's calls are seen by every unit that includes it, and a file may
// be compiled more than once: each finding is reported once, in the file it
// stands in. The findings reported on request only are left out unless
// `onRequest` asks for them. A unit that clang parsed only in part is said
// on `partlyParsedOut` (results[i] is the unit of commands[i]), and its
// findings reported as any other's; under `parseErrorsFail` it fails the run
// too.
Report collect(std::vector<FileResult>& results, const std::vector<CompileCommand>& commands,
               bool onRequest, bool parseErrorsFail, std::ostream& partlyParsedOut) {
  Report report;
  std::set<std::tuple<std::string, unsigned, unsigned, std::string>> seen;
  std::set<std::string> withCalls;
  for (std::size_t unit = 0; unit < results.size(); ++unit) {
    FileResult& result = results[unit];
    if (!result.failure.empty()) {
      std::cerr << result.failure;
      report.failures.push_back(result.failure);
      report.cannotRun = true;
      continue;
    }
    if (!result.parseErrors.empty())
      sayPartlyParsed(report, commands[unit].file, result.parseErrors, parseErrorsFail,
                      partlyParsedOut);
    for (std::string& file : result.filesWithCalls)
      if (withCalls.insert(file).second) report.filesWithCalls.push_back(std::move(file));
    std::vector<std::optional<Edit>> edits(result.findings.size());
    for (auto& [index, edit] : result.edits) edits[index] = std::move(edit);
    for (std::size_t i = 0; i < result.findings.size(); ++i) {
      Finding& finding = result.findings[i];
      if (finding.onRequest && !onRequest) continue;
      const Position& at = finding.position;
      if (!seen.emplace(at.file, at.line, at.column, finding.message).second) continue;
      auto [slot, inserted] = report.byFile.try_emplace(at.file);
      if (inserted) report.fileOrder.push_back(at.file);
      slot->second.push_back(Entry{std::move(finding), std::move(edits[i])});
    }
  }
  for (auto& [file, entries] : report.byFile) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      return std::tie(a.finding.position.line, a.finding.position.column, a.finding.order) <
             std::tie(b.finding.position.line, b.finding.position.column, b.finding.order);
    });
  }
  return report;
}

// Every entry of the report, in the order it is printed.
template <typename Visit>
void forEachEntry(Report& report, Visit visit) {
  for (const std::string& file : report.fileOrder)
    for (Entry& entry : report.byFile[file]) visit(entry);
}

// Leaves out the findings that a NOLINT comment suppresses, and reports the
// begins and ends of NOLINT blocks without a partner in their place; under
// --verbose, names the suppressions of mmlib-format that suppress nothing.
void applySuppressions(Report& report, bool verbose) {
  Suppressions suppressions;
  for (auto& [file, entries] : report.byFile) {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& entry) {
                                   return suppressions.suppresses(entry.finding);
                                 }),
                  entries.end());
  }
  for (Finding& error : suppressions.errors()) {
    std::vector<Entry>& entries = report.byFile[error.position.file];
    const auto before = std::find_if(entries.begin(), entries.end(), [&error](const Entry& entry) {
      return std::tie(entry.finding.position.line, entry.finding.position.column) >
             std::tie(error.position.line, error.position.column);
    });
    entries.insert(before, Entry{std::move(error), std::nullopt});
  }
  if (verbose)
    for (const std::string& note : suppressions.unused(report.filesWithCalls))
      std::cerr << note << '\n';
}

// What a run prints and exports: each entry with whether a baseline knows it.
struct Reported {
  Entry* entry;
  bool known;
};

// Writes the findings that the run reports (none that a baseline knows),
// with their certain fixes, as clang-tidy's YAML.
bool exportFixes(const std::string& path, const std::string& mainFile,
                 const std::vector<Reported>& reported, std::string& error) {
  std::vector<ExportedFinding> exported;
  exported.reserve(reported.size());
  for (const Reported& one : reported) {
    if (!one.known)
      exported.push_back(
          ExportedFinding{&one.entry->finding, one.entry->edit ? &*one.entry->edit : nullptr});
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  writeFixesYaml(out, mainFile, exported);
  out.close();
  if (!out) error = "cannot write the fixes to " + path;
  return static_cast<bool>(out);
}

void printSarif(const std::vector<Reported>& reported, bool withBaseline, const Report& report) {
  std::vector<SarifResult> results;
  std::map<std::tuple<std::string, std::string, std::string>, unsigned> occurrences;
  for (const Reported& one : reported) {
    const Finding& finding = one.entry->finding;
    const unsigned occurrence =
        occurrences[std::make_tuple(finding.position.file, finding.rule, finding.callText)]++;
    results.push_back(SarifResult{&finding,
                                  withBaseline ? (one.known ? "unchanged" : "new") : "",
                                  fingerprintOf(finding, occurrence)});
  }
  writeSarif(std::cout, results, report.failures, report.partlyParsed);
}

// clang's resource directory as configured, unless it has gone: then
// libclang's own guess.
std::string resourceDirectory() {
  std::error_code ignored;
  const std::string configured = MMLIB_FORMAT_CHECK_RESOURCE_DIR;
  return std::filesystem::is_directory(configured, ignored) ? configured : std::string();
}

// The clang driver asked which options it knows: MMLIB_FORMAT_CHECK_CLANG
// when it is set (a clang installed elsewhere), else the one configured.
std::string clangDriver() {
  // Read once, before any thread of the checker starts.
  const char* chosen = std::getenv("MMLIB_FORMAT_CHECK_CLANG");  // NOLINT(concurrency-mt-unsafe)
  return chosen != nullptr ? chosen : MMLIB_FORMAT_CHECK_CLANG_DRIVER;
}

// The commands made fit for libclang, then checked through the cache if
// there is one; under --verbose, each option dropped is named once, and
// what the cache did is said.
bool prepareAndCheck(std::vector<CompileCommand>& commands, const CommandLine& commandLine,
                     const CacheSettings& settings, const std::string& libclang,
                     std::vector<FileResult>& results, std::string& error) {
  std::vector<std::string> notes;
  const std::string driver = clangDriver();
  prepareCommands(
      commands,
      ClangSetup{driver, resourceDirectory(), commandLine.queryDrivers, settings.directory},
      notes);
  const unsigned jobs =
      commandLine.jobs != 0 ? commandLine.jobs : std::max(1U, std::thread::hardware_concurrency());
  std::optional<ResultCache> cache;
  std::optional<PrecompiledPrefixes> prefixes;
  if (!settings.directory.empty()) {
    const std::string environment = parseEnvironment();
    cache.emplace(settings,
                  checkerIdentity(MMLIB_FORMAT_CHECK_VERSION, libclangIdentity(libclang)),
                  environment);
    prefixes.emplace(settings.directory, environment);
  }
  std::vector<char> hits;
  if (!checkAll(commands, jobs, driver, cache ? &*cache : nullptr, prefixes ? &*prefixes : nullptr,
                libclang, results, hits, error))
    return false;
  if (!commandLine.verbose) return true;
  for (const std::string& note : notes) std::cerr << note << '\n';
  std::set<std::string> named;
  for (const FileResult& result : results) {
    for (const std::string& option : result.droppedOptions) {
      if (named.insert(option).second)
        std::cerr << "mmlib-format-check: note: dropped '" << option
                  << "', which clang refuses, on a second parse\n";
    }
  }
  if (cache) sayWhatTheCacheDid(*cache, commands, hits);
  return true;
}

// --write-baseline: records every finding of the run, or says why not.
int writeBaselineOf(const CommandLine& commandLine, const std::string& path, const Report& report,
                    const std::vector<Reported>& reported) {
  // A unit that was not checked would leave its findings out and make
  // them new at the next run: no baseline then.
  if (report.cannotRun) {
    std::cerr << "mmlib-format-check: error: no baseline written: not every file was checked\n";
    return kCannotRun;
  }
  std::vector<const Finding*> findings;
  findings.reserve(reported.size());
  std::transform(reported.begin(), reported.end(), std::back_inserter(findings),
                 [](const Reported& one) { return &one.entry->finding; });
  std::string error;
  if (!writeBaseline(path, findings, error)) {
    std::cerr << "mmlib-format-check: error: " << error << '\n';
    return kCannotRun;
  }
  std::cerr << "mmlib-format-check: " << counted(findings.size(), "finding") << " recorded in "
            << commandLine.writeBaseline << '\n';
  return kClean;
}

// What the findings that no baseline knows add up to.
struct Tally {
  bool anyError = false;
  std::size_t errors = 0;
  std::size_t warnings = 0;
};

// Prints the findings that no baseline knows (as text or SARIF), gathers
// the edits of --fix, and counts them.
Tally printFindings(const CommandLine& commandLine, const Report& report,
                    const std::vector<Reported>& reported, std::vector<Edit>& edits) {
  Tally tally;
  for (const Reported& one : reported) {
    Entry& entry = *one.entry;
    if (commandLine.fix && entry.edit) {
      entry.finding.fixed = true;
      edits.push_back(*entry.edit);
    }
    if (one.known) continue;
    const bool isError = entry.finding.severity == Severity::kError;
    tally.anyError = tally.anyError || (isError && !entry.finding.fixed);
    ++(isError ? tally.errors : tally.warnings);
    if (commandLine.format == OutputFormat::kText) std::cout << render(entry.finding);
  }
  if (commandLine.format == OutputFormat::kSarif)
    printSarif(reported, !commandLine.baseline.empty(), report);
  std::cout.flush();
  return tally;
}

// What --baseline left out, and under --verbose what it no longer matches.
void sayWhatTheBaselineLeftOut(const CommandLine& commandLine, const Baseline& baseline,
                               std::size_t known) {
  std::cerr << "mmlib-format-check: " << counted(known, "known finding") << " of "
            << commandLine.baseline << " left out\n";
  const std::size_t unmatched = baseline.unmatched();
  if (commandLine.verbose && unmatched > 0)
    std::cerr << "mmlib-format-check: note: " << unmatched
              << (unmatched == 1 ? " entry of " : " entries of ") << commandLine.baseline
              << (unmatched == 1 ? " matches" : " match")
              << " no finding any more: write it again with --write-baseline\n";
}

// `path` against the directory the checker was started in (empty stays
// empty). Resolved before any parse: clang's driver changes the process's
// directory to each compile command's own.
std::string startedIn(const std::string& path) {
  return path.empty() ? path : absolutePath(path);
}

int run(const CommandLine& commandLine) {
  const std::string baselinePath = startedIn(commandLine.baseline);
  const std::string writeBaselinePath = startedIn(commandLine.writeBaseline);
  const std::string exportFixesPath = startedIn(commandLine.exportFixes);
  std::vector<CompileCommand> all;
  std::vector<CompileCommand> selected;
  std::string error;
  Baseline baseline;
  CacheSettings cache;
  // A build directory's database is read through libclang; a command given
  // on the command line needs it only for a unit that the cache does not know.
  const std::string libclang = libclangPath();
  const bool haveCommands = commandLine.fixedCommand.empty()
                                ? loadLibclang(libclang, error) &&
                                      loadCompileCommands(commandLine.buildDirectory, all, error) &&
                                      selectCommands(all, commandLine.files, selected, error)
                                : fixedCompileCommands(commandLine.files, commandLine.fixedCommand,
                                                       selected, error);
  addExtraArguments(selected, commandLine.extraArgsBefore, commandLine.extraArgs);
  std::vector<FileResult> results;
  if (!cacheSettings(commandLine, cache, error) || !haveCommands ||
      (!commandLine.baseline.empty() && !baseline.load(baselinePath, error)) ||
      !prepareAndCheck(selected, commandLine, cache, libclang, results, error)) {
    std::cerr << "mmlib-format-check: error: " << error << '\n';
    return kCannotRun;
  }
  // A build that runs the check on each source (clang-tidy's form, after
  // "--") shows only what a tool that succeeds writes to standard output, as
  // clang-tidy writes its diagnostics: there the warning of a unit clang
  // parsed in part goes with the findings.
  std::ostream& partlyParsedOut =
      !commandLine.fixedCommand.empty() && commandLine.format == OutputFormat::kText ? std::cout
                                                                                    : std::cerr;
  Report report = collect(results, selected, commandLine.nonLiteral, commandLine.parseErrorsFail,
                          partlyParsedOut);
  applySuppressions(report, commandLine.verbose);

  std::vector<Reported> reported;
  std::size_t known = 0;
  forEachEntry(report, [&](Entry& entry) {
    const bool isKnown = !commandLine.baseline.empty() && baseline.knows(entry.finding);
    known += isKnown ? 1 : 0;
    reported.push_back(Reported{&entry, isKnown});
  });

  if (!writeBaselinePath.empty())
    return writeBaselineOf(commandLine, writeBaselinePath, report, reported);
  if (!exportFixesPath.empty() &&
      !exportFixes(exportFixesPath, selected.empty() ? "" : selected.front().file, reported,
                   error)) {
    std::cerr << "mmlib-format-check: error: " << error << '\n';
    return kCannotRun;
  }

  std::vector<Edit> edits;
  const Tally tally = printFindings(commandLine, report, reported, edits);
  // A report cut short (a full disk) would pass for a whole one: the run
  // cannot vouch for it, nor fix what it could not report.
  if (!std::cout) {
    std::cerr << "mmlib-format-check: error: cannot write the findings to standard output\n";
    return kCannotRun;
  }
  // Said on standard error, so that a build stopped by a finding names the
  // tool that stopped it.
  if (tally.errors + tally.warnings > 0)
    std::cerr << "mmlib-format-check: " << counted(tally.errors, "error") << " and "
              << counted(tally.warnings, "warning") << " in message formats\n";
  if (!commandLine.baseline.empty()) sayWhatTheBaselineLeftOut(commandLine, baseline, known);
  if (!edits.empty() && !applyEdits(std::move(edits), error)) {
    std::cerr << "mmlib-format-check: error: " << error << '\n';
    return kCannotRun;
  }
  if (report.cannotRun) return kCannotRun;
  return tally.anyError ? kFound : kClean;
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
  const int status = run(commandLine);
  if (commandLine.thenRun.empty()) return status;
  const int chained = runChainedTool(commandLine.thenRun, commandLine.extraArgsBefore,
                                     commandLine.extraArgs, commandLine.files,
                                     commandLine.fixedCommand);
  return status != kClean ? status : chained;
}
