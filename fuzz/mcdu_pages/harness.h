// Page files of the MCDU under mutation: one input is one file, its first
// byte saying which: 'L' the page list (A330A340.INI), 'T' a TEXT page
// (.INI, converted to .BIN), 'B' a binary page (.BIN). The rest is the
// file's bytes. LectPage reads it in a fresh installation root.
#pragma once
#include <cstddef>
#include <cstdint>

int McduPagesOneInput(const uint8_t* data, size_t size);
