// STEERER's state file under mutation: one input is one file's bytes,
// restored into a started and bound STEERER (in-process fakes around it).
#pragma once
#include <cstddef>
#include <cstdint>

int SteererStateOneInput(const uint8_t* data, size_t size);
