// packed_layout_check.cpp: a program that lays out the kit's C structs otherwise than the kit does.
// SPDX-License-Identifier: MIT
//
// Here a #pragma pack around MMLibTesting.h (-fpack-struct and the like do the
// same): the kit's first use must refuse it, saying why, before anything is
// read. Exit status 2 and the reason.
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#pragma pack(push, 4)
#include "MMLibTesting.h"
#pragma pack(pop)

int main() {
  try {
    mmlib::testing::Recorder recorder;
    std::fprintf(stderr, "packed_layout_check: the kit took a program of another layout\n");
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "packed_layout_check: %s\n", error.what());
    return 2;
  }
}
