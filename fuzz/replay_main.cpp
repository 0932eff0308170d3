// replay_main.cpp: replays fuzz inputs without libFuzzer.
// SPDX-License-Identifier: MIT
//
// Every file named on the command line, and every regular file inside each
// directory named there, is read and passed once to LLVMFuzzerTestOneInput. A
// failed check inside the target aborts, so the replay fails like the fuzzer
// would.
//
// Linked into the fuzz targets by any compiler, so the checked-in corpus runs
// under ctest with the build's sanitizers, or under valgrind.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool replayFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return false;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  // A heap copy of exactly the input's size, so that ASan sees a read past
  // its end as libFuzzer's own buffer would show it.
  std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
  // libFuzzer never passes a null pointer, not even for the empty input.
  static const std::uint8_t kNoBytes = 0;
  LLVMFuzzerTestOneInput(input.empty() ? &kNoBytes : input.data(), input.size());
  return true;
}

// The files of `directory`, in name order so that runs are repeatable.
std::vector<fs::path> filesIn(const fs::path& directory, std::error_code& error) {
  std::vector<fs::path> files;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path path(argv[i]);
    std::error_code error;
    std::vector<fs::path> files;
    if (fs::is_directory(path, error)) {
      files = filesIn(path, error);
    } else {
      files.push_back(path);
    }
    if (error) {
      std::fprintf(stderr, "cannot list %s: %s\n", argv[i], error.message().c_str());
      return 1;
    }
    for (const fs::path& file : files) {
      if (!replayFile(file)) return 1;
      ++replayed;
    }
  }
  std::printf("replayed %zu inputs\n", replayed);
  // No input at all is a broken set-up, not a pass.
  return replayed == 0 ? 1 : 0;
}
