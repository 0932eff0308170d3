// first_use_check_test.cpp: the kit's first-use checks: its table, and why a program is not on it.
// SPDX-License-Identifier: MIT
//
// The table and libMMLib's platform calls must come from one file, whatever
// lies where in memory, and the table must be at least as long as this header's
// (a newer kit serves, an older one is refused before anything past its end is
// read) with the record structs laid out alike. A program that runs on another
// libWenloLib.so is told why from the loader's view, here over a small tree of
// directories: each cause, and the directories it names.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "MMLibTesting.h"

namespace {

using mmlib::testing::detail::KitPlacement;
using mmlib::testing::detail::placementProblem;
using mmlib::testing::detail::tableProblem;

const void* at(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

struct PlacementCase {
  const char* name;
  KitPlacement placement;
  bool accepted;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// The kit's file at 0x10000; another library below it and above it.
const PlacementCase kPlacementCases[] = {
    {"OneFile", {at(0x10100), at(0x10200), at(0x10000), at(0x10000)}, true},
    {"PlatformInAFileAbove", {at(0x10100), at(0x20200), at(0x10000), at(0x20000)}, false},
    {"PlatformInAFileBelow", {at(0x10100), at(0x8200), at(0x10000), at(0x8000)}, false},
    {"NoPlatform", {at(0x10100), nullptr, at(0x10000), nullptr}, false},
    {"NoPlatformClaimingTheKitsFile", {at(0x10100), nullptr, at(0x10000), at(0x10000)}, false},
    {"TableInNoKnownFile", {at(0x10100), at(0x10200), nullptr, at(0x10000)}, false},
    {"PlatformInNoKnownFile", {at(0x10100), at(0x10200), at(0x10000), nullptr}, false},
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, AcceptsOnlyATableAndPlatformCallsOfOneFile) {
  const std::string problem = placementProblem(GetParam().placement, "kit.so", "other.so");
  if (GetParam().accepted) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_EQ(problem.rfind("mmlib::testing: libMMLib's calls into the platform go to other.so, "
                            "not to the test kit's kit.so, so nothing of what the program logs "
                            "could be recorded",
                            0),
              0u)
        << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(EachPlacement, PlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& test) {
                           return std::string(test.param.name);
                         });

struct TableCase {
  const char* name;
  void (*change)(mmlib_testing_kit&);
  const char* problem;  // how the refusal starts; empty when accepted
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

const char kLaidOutOtherwise[] =
    "mmlib::testing: this program lays out the structs of MMLibTestingBoundary.h otherwise than "
    "the test kit's kit.so";

const TableCase kTableCases[] = {
    {"ThisOne", [](mmlib_testing_kit&) {}, ""},
    {"Newer", [](mmlib_testing_kit& k) { k.size += 4 * sizeof(void*); }, ""},
    {"OlderByOneOperation", [](mmlib_testing_kit& k) { k.size -= sizeof(void*); },
     "mmlib::testing: the test kit's kit.so is older than this MMLibTesting.h"},
    {"OlderWithNoOperations", [](mmlib_testing_kit& k) { k.size = 5 * sizeof(size_t); },
     "mmlib::testing: the test kit's kit.so is older than this MMLibTesting.h"},
    // Each struct larger and smaller than this header's: either way the
    // program would step through the kit's arrays by another size.
    {"MessageLaidOutOtherwise", [](mmlib_testing_kit& k) { k.messageSize += 8; },
     kLaidOutOtherwise},
    {"MessageSmaller", [](mmlib_testing_kit& k) { k.messageSize -= 8; }, kLaidOutOtherwise},
    {"LookupLarger", [](mmlib_testing_kit& k) { k.lookupSize += 8; }, kLaidOutOtherwise},
    {"LookupSmaller", [](mmlib_testing_kit& k) { k.lookupSize -= 8; }, kLaidOutOtherwise},
    {"InitializationLarger", [](mmlib_testing_kit& k) { k.initializationSize += 8; },
     kLaidOutOtherwise},
    {"InitializationSmaller", [](mmlib_testing_kit& k) { k.initializationSize -= 8; },
     kLaidOutOtherwise},
    {"RecordsLarger", [](mmlib_testing_kit& k) { k.recordsSize += 8; }, kLaidOutOtherwise},
    {"RecordsLaidOutOtherwise", [](mmlib_testing_kit& k) { k.recordsSize -= 8; },
     kLaidOutOtherwise},
};

class TableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableTest, AcceptsThisTableOrANewerOneLaidOutAlike) {
  mmlib_testing_kit table = mmlib::testing::detail::kit();
  GetParam().change(table);
  const std::string problem = tableProblem(table, "kit.so");
  const std::string expected = GetParam().problem;
  if (expected.empty()) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_EQ(problem.rfind(expected, 0), 0u) << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(EachTable, TableTest, ::testing::ValuesIn(kTableCases),
                         [](const ::testing::TestParamInfo<TableCase>& test) {
                           return std::string(test.param.name);
                         });

// A platform library's directory, the kit's, one without a libWenloLib.so,
// a symlink to the platform's directory and one to its library; "missing"
// is never created. Paths are written with these names in braces.
class LoaderTree {
 public:
  LoaderTree() {
    std::string name =
        (std::filesystem::temp_directory_path() / "mmlib-loader-tree-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    // Resolved, so that the only symlinks on the cases' paths are their own.
    root_ = std::filesystem::canonical(name);
    for (const char* dir : {"platform", "kit", "empty"}) {
      std::filesystem::create_directory(root_ / dir);
    }
    std::ofstream(root_ / "platform/libWenloLib.so").put('\n');
    std::ofstream(root_ / "kit/libWenloLib.so").put('\n');
    std::filesystem::create_directory_symlink(root_ / "platform", root_ / "link");
    std::filesystem::create_symlink(root_ / "platform/libWenloLib.so", root_ / "preload-link");
  }
  ~LoaderTree() { std::filesystem::remove_all(root_); }
  LoaderTree(const LoaderTree&) = delete;
  LoaderTree& operator=(const LoaderTree&) = delete;

  // `text` with "{platform}", "{kit}", "{empty}", "{link}", "{preload-link}"
  // and "{missing}" replaced by their paths.
  std::string expand(std::string text) const {
    for (std::string::size_type open = text.find('{'); open != std::string::npos;
         open = text.find('{', open)) {
      const std::string::size_type close = text.find('}', open);
      const std::string path = (root_ / text.substr(open + 1, close - open - 1)).string();
      text.replace(open, close - open + 1, path);
      open += path.size();
    }
    return text;
  }

 private:
  std::filesystem::path root_;
};

const LoaderTree& tree() {
  static const LoaderTree instance;
  return instance;
}

using mmlib::testing::detail::LoaderView;
using mmlib::testing::detail::notOnTheKit;

const char kNotLinked[] =
    "the program is not linked with the test kit (no directory of its search path holds the "
    "kit's libWenloLib.so). Link the program with MMLib::Testing (CMake) or `pkg-config --libs "
    "mmlib-testing`.";
const char kFoundFirst[] =
    "another platform library was found first: LD_PRELOAD, or an LD_LIBRARY_PATH naming the "
    "platform's directory while the program's search path is a DT_RUNPATH";

struct ExplanationCase {
  const char* name;
  const char* platformFile;  // as the loader names it; empty: none loaded
  const char* preload;
  const char* libraryPath;
  std::vector<const char*> searchPath;
  const char* cause;  // how the explanation goes on after its opening
};

void PrintTo(const ExplanationCase& c, std::ostream* os) { *os << c.name; }

const ExplanationCase kExplanationCases[] = {
    {"NotLinked", "{platform}/libWenloLib.so", "", "", {"{empty}", "{platform}"}, kNotLinked},
    {"NotLinkedWithNoSearchPath", "{platform}/libWenloLib.so", "", "", {}, kNotLinked},
    // The platform's directory twice, once through its symlink: still one
    // directory, not a kit's.
    {"NotLinkedWithThePlatformTwice",
     "{platform}/libWenloLib.so",
     "",
     "",
     {"{link}", "{platform}"},
     kNotLinked},
    {"NotLinkedWithNoPlatformLoaded", "", "", "", {"{empty}"}, kNotLinked},
    {"SearchOrder",
     "{platform}/libWenloLib.so",
     "",
     "",
     {"{empty}", "{platform}", "{kit}"},
     "the program's search path lists {platform} before the test kit's {kit}. Put the kit "
     "first on the link line"},
    // Named as the search path spells it, matched through the symlink.
    {"SearchOrderThroughASymlinkedDirectory",
     "{platform}/libWenloLib.so",
     "",
     "",
     {"{link}", "{kit}"},
     "the program's search path lists {link} before the test kit's {kit}."},
    {"SearchOrderPastAMissingDirectory",
     "{platform}/libWenloLib.so",
     "",
     "",
     {"{missing}", "{platform}", "{kit}"},
     "the program's search path lists {platform} before the test kit's {kit}."},
    // LD_LIBRARY_PATH names another directory: the platform's came from the
    // program's own search path.
    {"SearchOrderBesideALibraryPath",
     "{platform}/libWenloLib.so",
     "",
     "{empty}",
     {"{empty}", "{platform}", "{kit}"},
     "the program's search path lists {platform} before the test kit's {kit}."},
    {"LibraryPath",
     "{platform}/libWenloLib.so",
     "",
     "{platform}",
     {"{platform}", "{kit}"},
     "LD_LIBRARY_PATH names {platform}, which the loader searched before the test kit's {kit} "
     "because the program's search path is a DT_RUNPATH. Link the program with MMLib::Testing"},
    {"LibraryPathThroughASymlinkPastAMissingDirectory",
     "{platform}/libWenloLib.so",
     "",
     "{missing}:{link}",
     {"{missing}", "{link}", "{kit}"},
     "LD_LIBRARY_PATH names {link}, which the loader searched before the test kit's {kit} "},
    {"LibraryPathSpelledOtherwiseThanTheSearchPath",
     "{platform}/libWenloLib.so",
     "",
     "{link}",
     {"{platform}", "{kit}"},
     "LD_LIBRARY_PATH names {platform}, which the loader searched before the test kit's {kit} "},
    {"PreloadedByPath",
     "{platform}/libWenloLib.so",
     "{platform}/libWenloLib.so",
     "",
     {"{kit}"},
     "LD_PRELOAD names {platform}/libWenloLib.so, and a preloaded library comes before every "
     "search path. Run the test without it in LD_PRELOAD."},
    {"PreloadedThroughASymlink",
     "{platform}/libWenloLib.so",
     "{preload-link}",
     "",
     {"{kit}"},
     "LD_PRELOAD names {platform}/libWenloLib.so, and a preloaded library"},
    {"PreloadedByNameAfterAMissingFile",
     "{platform}/libWenloLib.so",
     "{missing}/libother.so libWenloLib.so",
     "",
     {"{kit}"},
     "LD_PRELOAD names {platform}/libWenloLib.so, and a preloaded library"},
    // A preloaded file of the same name elsewhere, missing, is not the one
    // loaded; nor is a bare name that only ends like it.
    {"PreloadOfOtherFiles",
     "{platform}/libWenloLib.so",
     "{missing}/libWenloLib.so:WenloLib.so",
     "",
     {"{kit}"},
     kFoundFirst},
    // The kit first on the search path, yet the platform loaded: from
    // outside it.
    {"PlatformFromOutsideTheSearchPath",
     "{platform}/libWenloLib.so",
     "",
     "",
     {"{kit}", "{platform}"},
     kFoundFirst},
};

class ExplanationTest : public ::testing::TestWithParam<ExplanationCase> {};

TEST_P(ExplanationTest, NamesTheCauseAndItsDirectories) {
  const ExplanationCase& c = GetParam();
  const LoaderTree& t = tree();
  LoaderView view;
  view.platformFile = t.expand(c.platformFile);
  view.preload = t.expand(c.preload);
  view.libraryPath = t.expand(c.libraryPath);
  for (const char* dir : c.searchPath) view.searchPath.push_back(t.expand(dir));
  const std::string file = view.platformFile.empty() ? "no libWenloLib.so" : view.platformFile;
  const std::string expected = "mmlib::testing: this program runs on " + file +
                               ", not on the test kit's libWenloLib.so, so nothing of what it "
                               "logs could be recorded: " +
                               t.expand(c.cause);
  const std::string explanation = notOnTheKit(view);
  EXPECT_EQ(explanation.substr(0, expected.size()), expected) << explanation;
}

INSTANTIATE_TEST_SUITE_P(EachCause, ExplanationTest, ::testing::ValuesIn(kExplanationCases),
                         [](const ::testing::TestParamInfo<ExplanationCase>& test) {
                           return std::string(test.param.name);
                         });

// A path resolved through its symlinks, or kept as given when it names
// nothing.
TEST(ExplanationPathsTest, ResolveThroughSymlinksAndKeepWhatDoesNotResolve) {
  using mmlib::testing::detail::realPath;
  const LoaderTree& t = tree();
  const struct {
    const char* path;
    const char* resolved;
  } cases[] = {
      {"{platform}/libWenloLib.so", "{platform}/libWenloLib.so"},
      {"{link}/libWenloLib.so", "{platform}/libWenloLib.so"},
      {"{link}", "{platform}"},
      {"{preload-link}", "{platform}/libWenloLib.so"},
      {"{kit}/../link", "{platform}"},
      {"{missing}", "{missing}"},
      {"{missing}/libWenloLib.so", "{missing}/libWenloLib.so"},
      {"{link}/missing.so", "{link}/missing.so"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(realPath(t.expand(c.path)), t.expand(c.resolved)) << c.path;
  }
}

TEST(ExplanationPathsTest, SplitsAListAtEachSeparatorAndDropsEmptyEntries) {
  using mmlib::testing::detail::entriesOf;
  using Entries = std::vector<std::string>;
  const struct {
    const char* list;
    const char* separators;
    Entries entries;
  } cases[] = {
      {"", ":;", {}},
      {"/a", ":;", {"/a"}},
      {"/a:/b;/c", ":;", {"/a", "/b", "/c"}},
      {"::/a:::/b:", ":;", {"/a", "/b"}},
      {"a.so b.so:c.so", ": ", {"a.so", "b.so", "c.so"}},
      {"/with space/a.so", ":;", {"/with space/a.so"}},
  };
  for (const auto& c : cases) EXPECT_EQ(entriesOf(c.list, c.separators), c.entries) << c.list;
}

// Sets an environment variable while it lives, then puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    wasSet_ = old != nullptr;
    if (wasSet_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (wasSet_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  bool wasSet_;
  std::string old_;
};

// What the explanation is given of this very program, which runs on the kit:
// the kit's file as the one its platform calls go to, its search path with
// the kit's directory on it, and the environment as set.
TEST(LoaderViewTest, ReadsTheRunningProgram) {
  using mmlib::testing::detail::directoryOf;
  using mmlib::testing::detail::realPath;
  const void* platform = dlsym(RTLD_DEFAULT, "_ZN7EvDebug13getDebugLevelEv");
  const void* table = dlsym(RTLD_DEFAULT, MMLIB_TESTING_KIT_TABLE);
  ASSERT_NE(platform, nullptr);
  ASSERT_NE(table, nullptr);
  const std::string kitFile = mmlib::testing::detail::fileHolding(table);

  const ScopedEnvironment preload("LD_PRELOAD", "/preloaded/libone.so libtwo.so");
  const ScopedEnvironment libraryPath("LD_LIBRARY_PATH", "/one:/two");
  const LoaderView view = mmlib::testing::detail::loaderViewOf(platform);
  EXPECT_EQ(view.platformFile, kitFile);
  EXPECT_EQ(view.preload, "/preloaded/libone.so libtwo.so");
  EXPECT_EQ(view.libraryPath, "/one:/two");
  const std::string kitDir = realPath(directoryOf(kitFile));
  bool kitOnSearchPath = false;
  for (const std::string& dir : view.searchPath) kitOnSearchPath |= realPath(dir) == kitDir;
  EXPECT_TRUE(kitOnSearchPath) << kitDir;
  // All of it, in the loader's order: the kit's directory first (the test
  // program's DT_RPATH names it first), libMMLib's after it.
  const void* library = dlsym(RTLD_DEFAULT, "_ZN7MMDebug7mmdebugEiiPKcz");
  ASSERT_NE(library, nullptr);
  const std::string libraryDir =
      realPath(directoryOf(mmlib::testing::detail::fileHolding(library)));
  ASSERT_NE(libraryDir, kitDir);
  std::vector<std::string> resolved;
  for (const std::string& dir : view.searchPath) resolved.push_back(realPath(dir));
  ASSERT_FALSE(resolved.empty());
  EXPECT_EQ(resolved.front(), kitDir);
  EXPECT_NE(std::find(resolved.begin(), resolved.end(), libraryDir), resolved.end()) << libraryDir;

  const ScopedEnvironment noPreload("LD_PRELOAD", "");
  const LoaderView nowhere = mmlib::testing::detail::loaderViewOf(nullptr);
  EXPECT_EQ(nowhere.platformFile, "");
  EXPECT_EQ(nowhere.preload, "");
}

}  // namespace
