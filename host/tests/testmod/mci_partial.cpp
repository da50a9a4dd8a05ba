// A sound library that lacks MCI_StopMessage.
#include <cstdint>
extern "C" {
__attribute__((visibility("default"))) int32_t MCI_Init() { return 1; }
__attribute__((visibility("default"))) int32_t MCI_PlayMessage(const char*) { return 1; }
}
