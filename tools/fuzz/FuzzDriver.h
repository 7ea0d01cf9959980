#pragma once
// The fuzz targets' common part. A target defines the libFuzzer entry point
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
//
// (expected failures, such as a TableError for a broken table, are caught there: anything that
// escapes, any crash and any input that runs for more than kHangSeconds is a finding), and may
// define FuzzPrepareSeeds to add seeds of its own made from the corpus files.
//
// FuzzDriver.cpp is a seeded mutation driver that needs no special compiler:
//   fuzz_<target> [--runs N] [--seed S] [--max-len BYTES] CORPUS_FILE_OR_FOLDER...
// runs every seed once, then N inputs made from the seeds by stacked random mutations (bit flips,
// byte edits, cut and copied ranges, splices of two seeds, JSON and console tokens); the same seed
// replays the same run. A finding writes its input to ./crash-<n> or ./hang-<n>, prints one line and
// exits 1. The last line says "<runs> runs, 0 crashes, 0 hangs, <rate> inputs/s".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Optional: more seeds made from the corpus (for example, the tables with their lists cut short, so
// most inputs are small and quick).
void FuzzPrepareSeeds(std::vector<std::string>& seeds) __attribute__((weak));

constexpr int kHangSeconds = 10;
