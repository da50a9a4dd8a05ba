// Visibility of the platform layer's entry points (it is one shared object,
// so every library of a process sees the same clock source).
#pragma once
#define PX_API __attribute__((visibility("default")))
