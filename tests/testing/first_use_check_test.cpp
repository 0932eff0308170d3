// first_use_check_test.cpp: the first use's checks of the kit's table.
// SPDX-License-Identifier: MIT
//
// The table and libMMLib's platform calls must come from one file, whatever
// lies where in memory, and the table must be at least as long as this header's
// (a newer kit serves, an older one is refused before anything past its end is
// read) with the record structs laid out alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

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

const TableCase kTableCases[] = {
    {"ThisOne", [](mmlib_testing_kit&) {}, ""},
    {"Newer", [](mmlib_testing_kit& k) { k.size += 4 * sizeof(void*); }, ""},
    {"OlderByOneOperation", [](mmlib_testing_kit& k) { k.size -= sizeof(void*); },
     "mmlib::testing: the test kit's kit.so is older than this MMLibTesting.h"},
    {"OlderWithNoOperations", [](mmlib_testing_kit& k) { k.size = 5 * sizeof(size_t); },
     "mmlib::testing: the test kit's kit.so is older than this MMLibTesting.h"},
    {"MessageLaidOutOtherwise", [](mmlib_testing_kit& k) { k.messageSize += 8; },
     "mmlib::testing: this program lays out the structs of MMLibTestingBoundary.h otherwise "
     "than the test kit's kit.so"},
    {"RecordsLaidOutOtherwise", [](mmlib_testing_kit& k) { k.recordsSize -= 8; },
     "mmlib::testing: this program lays out the structs of MMLibTestingBoundary.h otherwise "
     "than the test kit's kit.so"},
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

}  // namespace
