// cache_record_test.cpp: the result cache's hash and records: every byte counts, no damage reads.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "cache_record.h"
#include "content_hash.h"

namespace mmlib_format_check {
namespace {

// Gives a digest the ordering that std::set needs and the equality that EXPECT_EQ needs, both
// taken from std::pair.
std::pair<std::uint64_t, std::uint64_t> pairOf(const Digest& digest) {
  return {digest.high, digest.low};
}

// Bytes that are not all alike, so that a lane or a tail left out shows.
std::string sample(std::size_t size) {
  std::string bytes;
  // 37 is odd, so values repeat only after 256 positions: 11, 48, 85 and so on, with i = 7 giving
  // 270, which wraps to 14. At the sizes used here, no two bytes of a sample are equal.
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xff);
  return bytes;
}

// Splits run from 0 to the full size, so an empty first or second piece, and two empty ones at
// size 0, must leave the digest unchanged as well.
TEST(ContentHash, HashingInPiecesIsHashingTheWhole) {
  for (std::size_t size = 0; size <= 70; ++size) {
    const std::string whole = sample(size);
    for (std::size_t split = 0; split <= size; ++split) {
      ContentHash pieces;
      pieces.add(std::string_view(whole).substr(0, split));
      pieces.add(std::string_view(whole).substr(split));
      EXPECT_EQ(pairOf(pieces.finish()), pairOf(hashOf(whole))) << size << " split at " << split;
    }
  }
}

// Counts every input hashed and keeps the digests in a set: the inputs all differ, so a set
// smaller than the count means that two of them collided.
TEST(ContentHash, EveryByteAndTheLengthCount) {
  std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
  std::size_t made = 0;
  for (std::size_t size = 0; size <= 70; ++size) {
    const std::string base = sample(size);
    seen.insert(pairOf(hashOf(base)));
    ++made;
    for (std::size_t at = 0; at < size; ++at) {
      // The lowest and the highest bit of the byte, one at a time.
      for (const unsigned flip : {0x01U, 0x80U}) {
        std::string changed = base;
        changed[at] = static_cast<char>(static_cast<unsigned>(static_cast<unsigned char>(changed[at])) ^ flip);
        seen.insert(pairOf(hashOf(changed)));
        ++made;
      }
    }
  }
  // A trailing zero byte, and texts that run together, are told apart too.
  seen.insert(pairOf(hashOf(std::string(1, '\0'))));
  // Both run together as "abc"; the digests differ only if the boundary between the texts is
  // hashed too.
  seen.insert(pairOf(ContentHash().addText("ab").addText("c").finish()));
  seen.insert(pairOf(ContentHash().addText("a").addText("bc").finish()));
  made += 3;
  // Size n gives 1 + 2n inputs, which makes 5041 over sizes 0 to 70, and the three above bring it
  // to 5044.
  EXPECT_EQ(seen.size(), made);
}

// Fills the fields with values that mostly differ, so that one lost or swapped on the way through
// a record shows.
Manifest sampleManifest() {
  Finding finding;
  finding.position = Position{"/src/a.cpp", 4, 46, 120};
  finding.call = Position{"/src/a.cpp", 4, 3, 77};
  finding.callText = "channel.mmDebug(2, 0, \"DRV\", \"%I64u\", bytes)";
  finding.order = 1;
  finding.severity = Severity::kWarning;
  finding.rule = "windows-form";
  finding.message = "'%I64u': a Windows 'I' length";
  finding.note = "write '%llu' instead";
  finding.sourceLine = "  debug.mmDebug(2, 0, \"DRV\", \"%I64u\", bytes);";
  FileResult result;
  result.findings = {finding, finding};
  // The copies differ in severity alone, so both values have to survive encoding.
  result.findings[1].severity = Severity::kError;
  result.edits.emplace_back(1, Edit{"/src/a.cpp", 120, 5, "%llu"});
  result.filesWithCalls = {"/src/a.cpp", "/src/a.h"};
  result.droppedOptions = {"-fno-gnu-unique"};
  // A unit clang parsed in part: its errors come back with its findings.
  result.parseErrors = {ParseError{"/src/a.cpp", 9, 14, "error: expected ';' after expression"},
                        ParseError{"", 0, 0, "error: unknown target CPU 'x'"}};
  const std::vector<FileRead> files = {{"/src/a.cpp", 300, Digest{1, 2}},
                                       {"/usr/include/stdio.h", 30000, Digest{3, 4}}};
  // The second entry has an empty result, which covers lists of length zero.
  return {ManifestEntry{files, result}, ManifestEntry{{files[0]}, FileResult{}}};
}

TEST(CacheRecord, ReadsBackWhatItWrote) {
  const Digest key{0x1234, 0x5678};
  const Manifest written = sampleManifest();
  const std::string bytes = encodeManifest(key, written);
  Manifest read;
  // Fatal, as is the size check after it, because the lines below index into what was read.
  ASSERT_TRUE(decodeManifest(bytes, key, read));
  ASSERT_EQ(read.size(), 2U);
  // Encoding again compares everything the record holds, but a field the encoder skipped would be
  // absent from both sides; the checks by name below catch that for the fields they cover.
  EXPECT_EQ(encodeManifest(key, read), bytes);
  const Finding& finding = read[0].result.findings[1];
  EXPECT_EQ(finding.position.column, 46U);
  EXPECT_EQ(finding.call.offset, 77U);
  EXPECT_EQ(finding.severity, Severity::kError);
  EXPECT_EQ(read[0].result.findings[0].severity, Severity::kWarning);
  EXPECT_EQ(finding.note, "write '%llu' instead");
  EXPECT_EQ(read[0].result.edits.at(0).first, 1U);
  EXPECT_EQ(read[0].result.edits.at(0).second.replacement, "%llu");
  EXPECT_EQ(read[0].files.at(1).path, "/usr/include/stdio.h");
  EXPECT_EQ(pairOf(read[0].files.at(1).digest), pairOf(Digest{3, 4}));
  EXPECT_EQ(read[0].result.droppedOptions, std::vector<std::string>{"-fno-gnu-unique"});
  const std::vector<ParseError>& errors = read[0].result.parseErrors;
  ASSERT_EQ(errors.size(), 2U);
  EXPECT_EQ(errors[0].file, "/src/a.cpp");
  EXPECT_EQ(errors[0].line, 9U);
  EXPECT_EQ(errors[0].column, 14U);
  EXPECT_EQ(errors[0].text, "error: expected ';' after expression");
  EXPECT_EQ(errors[1].file, "");
  EXPECT_EQ(errors[1].text, "error: unknown target CPU 'x'");
  EXPECT_TRUE(read[1].result.parseErrors.empty());
}

// Each damaged form must be refused outright, whatever decoding leaves in the manifest.
TEST(CacheRecord, NoDamagedRecordReads) {
  const Digest key{0x1234, 0x5678};
  const std::string bytes = encodeManifest(key, sampleManifest());
  Manifest read;
  EXPECT_FALSE(decodeManifest(bytes, Digest{0x1234, 0x5679}, read)) << "another key's record";
  EXPECT_FALSE(decodeManifest(bytes + '\0', key, read)) << "a byte too many";
  // Every proper prefix, the empty record included.
  for (std::size_t size = 0; size < bytes.size(); ++size)
    EXPECT_FALSE(decodeManifest(bytes.substr(0, size), key, read)) << "cut to " << size;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string damaged = bytes;
    // Flips one bit in a fresh copy, so a change inside a text, which would still decode as a
    // plausible record, has to be noticed too.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
    EXPECT_FALSE(decodeManifest(damaged, key, read)) << "byte " << at << " changed";
  }
}

}  // namespace
}  // namespace mmlib_format_check
