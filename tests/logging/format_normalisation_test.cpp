// format_normalisation_test.cpp: the format normalisation against the rule it implements.
// SPDX-License-Identifier: MIT
//
// At each position, "%I64d" becomes "%lld" and anything else is copied one
// character at a time. The routine itself copies short formats a word at a time
// and searches long ones for their matches, so it is checked on every very
// short text over the characters that matter, on many random texts on both
// sides of the length where it changes its way, and on long texts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "../support/short_texts.h"
#include "logging/internal/format_routines.h"

namespace {

using mmlib::logging_internal::fixI64d;

std::string rewriteAtEveryPosition(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, 5, "%I64d") == 0) {
      out += "%lld";
      at += 5;
    } else {
      out += text[at++];
    }
  }
  return out;
}

std::string normalised(const std::string& text) {
  const std::unique_ptr<char[]> copy(fixI64d(text.c_str()));
  return copy.get();
}

TEST(FormatNormalisation, AgreesOnEveryShortTextOverThePatternsCharacters) {
  // "x" stands for any other character; 7 characters hold one match and the
  // start of the next.
  mmlib_test::forEachShortText("%I64dx", 7, [](const std::string& text) {
    EXPECT_EQ(normalised(text), rewriteAtEveryPosition(text)) << "input: " << text;
    return !::testing::Test::HasFailure();
  });
}

TEST(FormatNormalisation, AgreesOnRandomTextsOfUpTo80Characters) {
  // Mostly the pattern's characters, so that matches, near misses and runs of
  // them fall at every offset within and across eight-character words.
  const char alphabet[] = "%I64dx%I64d ";
  std::minstd_rand random(20240601);  // fixed: the same texts on every run
  std::uniform_int_distribution<std::size_t> letter(0, sizeof alphabet - 2);
  std::uniform_int_distribution<std::size_t> length(0, 80);
  for (int n = 0; n < 200000; ++n) {
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[letter(random)];
    ASSERT_EQ(normalised(text), rewriteAtEveryPosition(text)) << "input: " << text;
  }
}

TEST(FormatNormalisation, AgreesOnEveryPlacementOfOneMatchInShortTexts) {
  for (std::size_t length = 5; length <= 70; ++length) {
    for (std::size_t at = 0; at + 5 <= length; ++at) {
      std::string text(length, 'a');
      text.replace(at, 5, "%I64d");
      ASSERT_EQ(normalised(text), rewriteAtEveryPosition(text)) << "input: " << text;
    }
  }
}

TEST(FormatNormalisation, AgreesOnLongTextsWithMatchesAtAnyOffset) {
  const std::string filler = "Import ID %d: I/O on drive %s, %I64u of %I64 bytes, 100%% In ";
  for (std::size_t offset = 0; offset < 70; ++offset) {
    std::string text;
    while (text.size() < 5000 + offset) {
      text += filler.substr(0, offset % filler.size());
      text += "%I64d";
      text += filler;
    }
    text.resize(5000 + offset);
    ASSERT_EQ(normalised(text), rewriteAtEveryPosition(text)) << "offset " << offset;
    // The rewrite at the very start and the very end of the text.
    const std::string edged = "%I64d" + text + "%I64d";
    ASSERT_EQ(normalised(edged), rewriteAtEveryPosition(edged)) << "offset " << offset;
  }
}

}  // namespace
