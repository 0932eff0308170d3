// cache_record.cpp: the definitions of what cache_record.h declares.
// SPDX-License-Identifier: MIT
#include "cache_record.h"

#include <cstdint>
#include <utility>

#include "content_hash.h"

namespace mmlib_format_check {
namespace {

// Turns a manifest into bytes and back, refusing bytes that do not fit the given key or their own
// digest. encodeManifest() collects the payload in a Writer through the put() overloads, then sets
// a fixed-size header before it. decodeManifest() checks that header first, and only then walks
// the payload with a Reader through the get() overloads. Each get() must read its fields in the
// order and width in which the matching put() wrote them. A failed decode may leave the manifest
// partly filled, so its contents count only when true is returned.
constexpr std::string_view kMagic = "MMLIBFC\n";
// Raised whenever the payload's layout changes: older records then read as
// damaged and are written again.
constexpr std::uint64_t kFormatVersion = 3;
// The magic (8 bytes), then version (8), key (16), body size (8) and body digest (16): 56 bytes in
// all. encodeManifest() writes the fields in this order, and decodeManifest() finds them at
// offsets 0, 8, 24, 32 past the magic.
constexpr std::size_t kHeaderSize = kMagic.size() + 8 + 16 + 8 + 16;

class Writer {
 public:
  void number(std::uint64_t value) {
    // The lowest byte goes first whatever the host's byte order: 258 (0x0102) becomes 02 01 and
    // six zero bytes.
    for (int i = 0; i < 8; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xff);
  }
  // The length goes first, so a text may hold any byte, newlines and zeros included; an empty one
  // takes eight bytes.
  void text(std::string_view value) {
    number(value.size());
    bytes_ += value;
  }
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads what Writer wrote; every read is bounded by what is left, and the
// first that does not fit makes the reader fail for good.
class Reader {
 public:
  // Keeps only a view: the bytes must outlive the reader. Texts read from it are copies.
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  bool number(std::uint64_t& value) {
    if (failed_ || rest_.size() < 8) return fail();
    value = 0;
    // Goes from the highest byte down, undoing Writer's order; the cast to unsigned char keeps
    // bytes from 0x80 up from being sign-extended into the value.
    for (int i = 7; i >= 0; --i)
      value = (value << 8) | static_cast<unsigned char>(rest_[static_cast<std::size_t>(i)]);
    rest_.remove_prefix(8);
    return true;
  }
  bool number(unsigned& value) {
    std::uint64_t wide = 0;
    // The field still takes eight bytes, as Writer has one width only. A value past 32 bits fails
    // here instead of being cut: 0x100000000 would otherwise read as 0.
    if (!number(wide) || wide > 0xffffffffULL) return fail();
    value = static_cast<unsigned>(wide);
    return true;
  }
  bool text(std::string& value) {
    std::uint64_t size = 0;
    // The length is checked against what is left before anything is allocated or copied.
    if (!number(size) || size > rest_.size()) return fail();
    value.assign(rest_.data(), static_cast<std::size_t>(size));
    rest_.remove_prefix(static_cast<std::size_t>(size));
    return true;
  }
  // A count of items of at least `smallest` bytes each: never more than
  // what is left could hold, so that garbage cannot ask for a huge vector.
  bool count(std::size_t& value, std::size_t smallest) {
    std::uint64_t wide = 0;
    // Dividing avoids the overflow that wide * smallest could have: with 100 bytes left and items
    // of 32, a count of 3 passes and 4 fails. `smallest` must not be zero.
    if (!number(wide) || wide > rest_.size() / smallest) return fail();
    value = static_cast<std::size_t>(wide);
    return true;
  }
  bool atEnd() const { return !failed_ && rest_.empty(); }

 private:
  bool fail() {
    failed_ = true;
    return false;
  }
  std::string_view rest_;
  bool failed_ = false;
};

// Each structure is taken apart member by member with a structured
// binding, which stops compiling when a member is added: a member the
// record left out would make a cached answer differ from a fresh one.
void put(Writer& out, const Position& position) {
  const auto& [file, line, column, offset] = position;
  out.text(file);
  out.number(line);
  out.number(column);
  out.number(offset);
}

// The && chain reads from left to right and stops at the first failure, so its order is the
// record's order.
bool get(Reader& in, Position& position) {
  auto& [file, line, column, offset] = position;
  return in.text(file) && in.number(line) && in.number(column) && in.number(offset);
}

void put(Writer& out, const Finding& finding) {
  // `fixed` is the run's own (--fix), never stored.
  [[maybe_unused]] const auto& [position, call, callText, order, severity, rule, message, note,
                                sourceLine, definition, definitionLine, instantiation, onRequest,
                                fixed] = finding;
  put(out, position);
  put(out, call);
  out.text(callText);
  out.number(order);
  // Stored as 0 or 1, not as the enumerator's own value; get() refuses other numbers.
  out.number(severity == Severity::kError ? 1 : 0);
  out.text(rule);
  out.text(message);
  out.text(note);
  out.text(sourceLine);
  put(out, definition);
  out.text(definitionLine);
  out.text(instantiation);
  out.number(onRequest ? 1 : 0);
}

// Leaves `fixed` as the caller made it, since the record has no such field.
bool get(Reader& in, Finding& finding) {
  [[maybe_unused]] auto& [position, call, callText, order, severity, rule, message, note,
                          sourceLine, definition, definitionLine, instantiation, onRequest,
                          fixed] = finding;
  std::uint64_t isError = 0;
  if (!get(in, position) || !get(in, call) || !in.text(callText) || !in.number(order) ||
      !in.number(isError) || isError > 1)
    return false;
  severity = isError == 1 ? Severity::kError : Severity::kWarning;
  std::uint64_t asked = 0;
  if (!in.text(rule) || !in.text(message) || !in.text(note) || !in.text(sourceLine) ||
      !get(in, definition) || !in.text(definitionLine) || !in.text(instantiation) ||
      !in.number(asked) || asked > 1)
    return false;
  onRequest = asked == 1;
  return true;
}

void put(Writer& out, const Edit& edit) {
  const auto& [file, offset, length, replacement] = edit;
  out.text(file);
  out.number(offset);
  out.number(length);
  out.text(replacement);
}

bool get(Reader& in, Edit& edit) {
  auto& [file, offset, length, replacement] = edit;
  return in.text(file) && in.number(offset) && in.number(length) && in.text(replacement);
}

void put(Writer& out, const ParseError& error) {
  const auto& [file, line, column, text] = error;
  out.text(file);
  out.number(line);
  out.number(column);
  out.text(text);
}

bool get(Reader& in, ParseError& error) {
  auto& [file, line, column, text] = error;
  return in.text(file) && in.number(line) && in.number(column) && in.text(text);
}

void putTexts(Writer& out, const std::vector<std::string>& texts) {
  out.number(texts.size());
  for (const std::string& text : texts) out.text(text);
}

bool getTexts(Reader& in, std::vector<std::string>& texts) {
  std::size_t count = 0;
  // A text takes at least the eight bytes of its length, hence the 8.
  if (!in.count(count, 8)) return false;
  texts.resize(count);
  for (std::string& text : texts)
    if (!in.text(text)) return false;
  return true;
}

void put(Writer& out, const FileResult& result) {
  // `failure` is bound but not written, so get() leaves that member untouched.
  [[maybe_unused]] const auto& [failure, parseErrors, findings, edits, filesWithCalls,
                                droppedOptions] = result;
  out.number(parseErrors.size());
  for (const ParseError& error : parseErrors) put(out, error);
  out.number(findings.size());
  for (const Finding& finding : findings) put(out, finding);
  out.number(edits.size());
  for (const auto& [index, edit] : edits) {
    out.number(index);
    put(out, edit);
  }
  putTexts(out, filesWithCalls);
  putTexts(out, droppedOptions);
}

bool get(Reader& in, FileResult& result) {
  [[maybe_unused]] auto& [failure, parseErrors, findings, edits, filesWithCalls, droppedOptions] =
      result;
  std::size_t count = 0;
  // A parse error takes at least 32 bytes: two text lengths and two numbers.
  if (!in.count(count, 32)) return false;
  parseErrors.resize(count);
  for (ParseError& error : parseErrors)
    if (!get(in, error)) return false;
  // A finding takes more than 8 bytes; a bound that is too low only lets a larger count through,
  // and the reads that follow still fail at the end of the data.
  if (!in.count(count, 8)) return false;
  findings.resize(count);
  for (Finding& finding : findings)
    if (!get(in, finding)) return false;
  if (!in.count(count, 8)) return false;
  edits.resize(count);
  for (auto& [index, edit] : edits) {
    std::uint64_t wide = 0;
    // An edit's index must name a finding, so the findings have to be read before the edits: with
    // 3 findings, 2 passes and 3 is refused.
    if (!in.number(wide) || wide >= findings.size() || !get(in, edit)) return false;
    index = static_cast<std::size_t>(wide);
  }
  return getTexts(in, filesWithCalls) && getTexts(in, droppedOptions);
}

void put(Writer& out, const FileRead& file) {
  const auto& [path, size, digest] = file;
  out.text(path);
  out.number(size);
  out.number(digest.high);
  out.number(digest.low);
}

bool get(Reader& in, FileRead& file) {
  auto& [path, size, digest] = file;
  return in.text(path) && in.number(size) && in.number(digest.high) && in.number(digest.low);
}

// Does no bounds check: the caller must ensure that eight bytes stand at `at`.
std::uint64_t numberAt(std::string_view bytes, std::size_t at) {
  std::uint64_t value = 0;
  for (std::size_t i = 8; i-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::string encodeManifest(const Digest& key, const Manifest& manifest) {
  Writer payload;
  payload.number(manifest.size());
  for (const ManifestEntry& entry : manifest) {
    payload.number(entry.files.size());
    for (const FileRead& file : entry.files) put(payload, file);
    put(payload, entry.result);
  }
  const std::string body = payload.take();
  // The digest covers the body alone; the header's fields are each compared on reading.
  const Digest digest = hashOf(body);
  Writer header;
  header.number(kFormatVersion);
  header.number(key.high);
  header.number(key.low);
  header.number(body.size());
  header.number(digest.high);
  header.number(digest.low);
  return std::string(kMagic) + header.take() + body;
}

bool decodeManifest(std::string_view bytes, const Digest& key, Manifest& manifest) {
  // The size test comes first because numberAt() relies on a complete header.
  if (bytes.size() < kHeaderSize || bytes.substr(0, kMagic.size()) != kMagic) return false;
  const std::size_t at = kMagic.size();
  // Another version, another key or a body of the wrong length is refused before the cost of
  // hashing; the subtraction cannot wrap after the size test above.
  if (numberAt(bytes, at) != kFormatVersion ||
      Digest{numberAt(bytes, at + 8), numberAt(bytes, at + 16)} != key ||
      numberAt(bytes, at + 24) != bytes.size() - kHeaderSize)
    return false;
  const std::string_view body = bytes.substr(kHeaderSize);
  // The body is parsed only once its digest matches.
  if (hashOf(body) != Digest{numberAt(bytes, at + 32), numberAt(bytes, at + 40)}) return false;
  Reader in(body);
  std::size_t entries = 0;
  if (!in.count(entries, 16)) return false;
  // Drops whatever the caller's manifest held, so members that the record lacks start from their
  // defaults.
  manifest.assign(entries, ManifestEntry{});
  for (ManifestEntry& entry : manifest) {
    std::size_t files = 0;
    // A file takes at least 32 bytes: its path's length, its size and the digest's two halves.
    if (!in.count(files, 32)) return false;
    entry.files.resize(files);
    for (FileRead& file : entry.files)
      if (!get(in, file)) return false;
    if (!get(in, entry.result)) return false;
  }
  // Bytes left over mean that the reading and writing sides disagree on the layout, so they fail
  // the decode too.
  return in.atEnd();
}

}  // namespace mmlib_format_check
