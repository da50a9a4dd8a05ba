// What a driver file shows of its screen: nothing (the headless driver,
// front_none.cpp) or a window on the display hub (front_window.cpp). The
// driver procedures call it after updating the screen.
#pragma once
#include <cstdint>

#include "mcduv/screen.h"

namespace mcduv::front {

// At Mcdu00Init 1001, once the screen accepted the start: 0, or the start's
// failure result.
int32_t Start(Screen& screen);
// At Mcdu00Init 1000.
void End();
// Pending input and painting, without blocking.
void Pump();
// The screen's cells or lamps changed and are to be shown.
void ShowScreen();
void ShowLamps();
// The window (a QWidget), null without one.
void* Window();

}  // namespace mcduv::front
