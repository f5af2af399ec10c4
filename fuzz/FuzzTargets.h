#pragma once
// The fuzz targets' entry functions. Each reader of outside input has one: it
// feeds the bytes to the reader and checks what a sound read must leave (a
// refused input has a reason, an accepted one only values the game can use),
// aborting on any breach so the fuzzer reports it. scripts/fuzz builds each
// <Reader>Fuzz.cpp with MT_LIBFUZZER as its own libFuzzer binary; the suite
// links them all and replays every seed under fuzz/corpus/<reader>/.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/Log.h"

/// Stops the run with the failed condition when a reader breaks what it promises.
#define FUZZ_CHECK(cond)                                                                          \
  do {                                                                                            \
    if (!(cond)) {                                                                                \
      std::fprintf(stderr, "%s:%d: a reader broke its promise: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                               \
    }                                                                                             \
  } while (0)

namespace fuzz {

/// The input as text.
inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
/// Whether text starts with prefix.
inline bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}
/// Turns the log's echo off, so millions of refused inputs do not flood the terminal.
inline void Quiet() {
  static const bool done = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)done;
}

/// The encrypted save record and its plain form.
int SaveRecord(const uint8_t* data, size_t size);
/// The generic and field-mapped JSON tables: furniture sheets, skeleton sheets, gift codes, texts, sounds, panels.
int JsonTable(const uint8_t* data, size_t size);
/// The market layout files.
int Layout(const uint8_t* data, size_t size);
/// The shop defaults table (the shops' starting ledgers and hours).
int Ledger(const uint8_t* data, size_t size);
/// The daily ad record file.
int AdRecords(const uint8_t* data, size_t size);
/// Templates and scenes.
int Template(const uint8_t* data, size_t size);
/// The settings file.
int Settings(const uint8_t* data, size_t size);
/// Automation scripts.
int Script(const uint8_t* data, size_t size);
/// Asset bundles.
int Bundle(const uint8_t* data, size_t size);
/// Skeleton files, and the animation runtime over what they give.
int Skeleton(const uint8_t* data, size_t size);
/// The comment ledger file.
int Comments(const uint8_t* data, size_t size);

}  // namespace fuzz

/// Declares the libFuzzer entry point of one target when built as a fuzzer.
#ifdef MT_LIBFUZZER
#define FUZZ_ENTRY(target)                                                  \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    return fuzz::target(data, size);                                        \
  }
#else
#define FUZZ_ENTRY(target)
#endif
