#!/bin/sh
# other_tool.sh: a tool a target runs as its CXX_CLANG_TIDY, as clang-tidy: it says what it was given.
# SPDX-License-Identifier: MIT
echo "other tool: $*"
