// Glyphterm: the graphics terminal library that the framework runtime loads.
#pragma once
#include <cstdint>

#include "tovrun/records.h"

#define GLYPHTERM_API __attribute__((visibility("default")))

extern "C" {

// 1001 library start, 1 open the terminal, 0 close it, 1000 shut down.
GLYPHTERM_API int32_t Ov01Init(int32_t code, int32_t ignored, RuntimeRecord* rt,
                               TerminalRecord* term);
// Executes one primitive; 1 while the library is closing, otherwise 0.
GLYPHTERM_API int16_t Ov01ExePrim(PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state);
// Pumps the window messages.
GLYPHTERM_API int32_t Ov01GetMessage(int32_t mode);
}
