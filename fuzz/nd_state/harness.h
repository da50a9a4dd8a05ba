// ND's state file under mutation: one input is the whole state file 13,
// restored into a fresh ND (started and bound in the in-process host), then
// one cycle builds both sides from whatever was taken.
#pragma once
#include <cstddef>
#include <cstdint>

int NdStateOneInput(const uint8_t* data, size_t size);
