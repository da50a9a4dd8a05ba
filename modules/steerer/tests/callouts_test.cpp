// The callouts and aural warnings as the sound library hears them.
#include "flight_fixture.h"

namespace {

using steertest::Flight;

}  // namespace
