// What every fuzz harness shares: the entry point, a scratch folder for the
// readers that take a path, and the check of an invariant.
//
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
//     pxfuzz::Write(pxfuzz::ScratchFile("IN.INI"), data, size);
//     PXFUZZ_CHECK(ReadSomething(pxfuzz::ScratchFile("IN.INI")) >= 0);
//     return 0;
//   }
//
// The same file links with libFuzzer (make fuzz) or with the replay driver
// (src/replay_main.cpp), which feeds it every file of its corpus once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace pxfuzz {

// A folder of this process under $TMPDIR (or /tmp), made at first use and
// removed when the process ends.
const std::string& Scratch();
// Scratch() + "/" + name.
std::string ScratchFile(std::string_view name);

// The bytes as the whole file; false when it cannot be written.
bool Write(const std::string& path, const uint8_t* data, size_t size);
bool Write(const std::string& path, std::string_view bytes);
// The whole file, or "" when it cannot be read.
std::string Read(const std::string& path);

// Reports a broken invariant with its place and aborts, so that libFuzzer
// keeps the input as a finding and the replay fails.
[[noreturn]] void Fail(const char* file, int line, const char* what);

}  // namespace pxfuzz

#define PXFUZZ_CHECK(cond) ((cond) ? (void)0 : ::pxfuzz::Fail(__FILE__, __LINE__, #cond))
