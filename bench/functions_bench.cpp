// Throughput of the text work: full-width to half-width, and reading a tune-information file.

#include <benchmark/benchmark.h>

#include <string>

#include "sjis/hankaku.h"
#include "support/files.h"
#include "tuneinfo/read_asx.h"

namespace {

// Mixed Japanese text as titles hold it: full-width letters and digits, katakana, kanji, ASCII.
const std::string sample_line =
    "\x82\x60\x82\x61\x82\x62\x82\x50\x82\x51\x82\x52 "   // ＡＢＣ１２３
    "\x83\x4a\x83\x4b\x83\x70\x83\x94\x83\x62 "           // カガパヴッ
    "\x8a\xbf\x8e\x9a\x95\x5c abc \x81\x40\x81\x75\x81\x76";  // 漢字表 abc 　「」

std::string large_text(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += sample_line;
  return text;
}

void BM_ToHankaku(benchmark::State& state) {
  const std::string source = large_text(static_cast<std::size_t>(state.range(0)));
  std::string buffer = source;
  // Each round restores the text first (a memcpy, small beside the conversion).
  for (auto _ : state) {
    buffer.assign(source);
    sjis::to_hankaku(buffer.data());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ToHankaku)->Arg(255)->Arg(1 << 20);

// An .asx of many entries, each with a full-width title, as the reader sees it.
std::string large_asx(std::size_t bytes) {
  std::string asx = "<ASX version=\"3.0\">\r\n<Param Name=\"Artist\" Value=\"" + sample_line + "\"/>\r\n";
  for (int i = 0; asx.size() < bytes; ++i) {
    asx += "<Entry>\r\n  <Ref href=\"cdda://x\"/>\r\n<Param Name=\"Name\" Value=\"" + sample_line + "\"/>\r\n";
    asx += "<Param Name=\"OriginalIndex\" Value=\"" + std::to_string(i % 99) + "\"/>\r\n</Entry>\r\n";
  }
  return asx + "</ASX>\r\n";
}

void BM_ReadAsxFile(benchmark::State& state) {
  testing_support::TempDir dir;
  const std::string path = dir / "large.asx";
  const std::string asx = large_asx(static_cast<std::size_t>(state.range(0)));
  testing_support::write_file(path, asx);
  for (auto _ : state) {
    auto content = tuneinfo::read_asx_file(path);
    benchmark::DoNotOptimize(content);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(asx.size()));
}
BENCHMARK(BM_ReadAsxFile)->Arg(4 << 10)->Arg(8 << 20);

}  // namespace

BENCHMARK_MAIN();
