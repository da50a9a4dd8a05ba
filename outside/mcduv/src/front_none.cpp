// The headless driver shows nothing.
#include "front.h"

namespace mcduv::front {

int32_t Start(Screen&) { return 0; }
void End() {}
void Pump() {}
void ShowScreen() {}
void ShowLamps() {}
void* Window() { return nullptr; }

}  // namespace mcduv::front
