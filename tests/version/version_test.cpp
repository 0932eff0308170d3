// version_test.cpp: the version macros of the public headers against the project's version.
// SPDX-License-Identifier: MIT
//
// The build passes the version in as PROJECT_VERSION_{MAJOR,MINOR,PATCH}.
#include <gtest/gtest.h>

#include "version_macros.h"

namespace {

void expectProjectVersion(const VersionMacros& version) {
  EXPECT_EQ(version.major, PROJECT_VERSION_MAJOR);
  EXPECT_EQ(version.minor, PROJECT_VERSION_MINOR);
  EXPECT_EQ(version.patch, PROJECT_VERSION_PATCH);
}

TEST(VersionMacros, MMDebugHeaderGivesTheProjectVersion) {
  expectProjectVersion(versionThroughMMDebug());
}

TEST(VersionMacros, MMAlertObjectHeaderGivesTheProjectVersion) {
  expectProjectVersion(versionThroughMMAlertObject());
}

}  // namespace
