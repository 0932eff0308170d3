// clang_options.cpp: the definitions of what clang_options.h declares.
// SPDX-License-Identifier: MIT
#include "clang_options.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "process.h"

namespace mmlib_format_check {
namespace {

using Key = std::pair<std::string, OptionUnit>;  // target, unit

std::mutex gMutex;
std::map<Key, bool> gKnown;  // guarded by gMutex

bool driverAccepts(const std::string& driver, const std::string& target,
                   const std::vector<const OptionUnit*>& units) {
  std::vector<std::string> argv = {driver};
  if (!target.empty()) argv.push_back("--target=" + target);
  for (const OptionUnit* unit : units) argv.insert(argv.end(), unit->begin(), unit->end());
  static constexpr const char* kEmptyUnit[] = {"-fsyntax-only", "-x", "c++", "/dev/null"};
  argv.insert(argv.end(), std::begin(kEmptyUnit), std::end(kEmptyUnit));
  // A driver that could not be started (a busy machine out of processes)
  // refuses nothing: it is asked once more, then the option is kept, and a
  // second parse drops it if clang refuses it after all.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int status = runProgram(argv).status;
    if (status >= 0) return status == 0;
  }
  return true;
}

}  // namespace

std::set<OptionUnit> refusedOptions(const std::string& driver, const std::string& target,
                                    const std::vector<OptionUnit>& units) {
  std::vector<const OptionUnit*> unasked;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    for (const OptionUnit& unit : units) {
      if (gKnown.count(Key(target, unit)) == 0 &&
          std::find_if(unasked.begin(), unasked.end(),
                       [&](const OptionUnit* seen) { return *seen == unit; }) == unasked.end())
        unasked.push_back(&unit);
    }
  }
  std::vector<char> accepted(unasked.size(), 1);
  if (!unasked.empty() && !driverAccepts(driver, target, unasked)) {
    // At least one is refused: each is asked alone, so that what one option
    // does to another cannot blame the wrong one.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i = next++; i < unasked.size(); i = next++)
        accepted[i] = driverAccepts(driver, target, {unasked[i]}) ? 1 : 0;
    };
    const std::size_t threads =
        std::min<std::size_t>(unasked.size(), std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
  }
  std::set<OptionUnit> refused;
  std::lock_guard<std::mutex> lock(gMutex);
  for (std::size_t i = 0; i < unasked.size(); ++i)
    gKnown.emplace(Key(target, *unasked[i]), accepted[i] != 0);
  for (const OptionUnit& unit : units) {
    if (!gKnown[Key(target, unit)]) refused.insert(unit);
  }
  return refused;
}

}  // namespace mmlib_format_check
