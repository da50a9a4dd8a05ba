// The rig (flight_rig.cpp) and its pilot (pilot.cpp), built as one source:
// each alone reads the whole system's records and the rig's headers again.
#include "flight_rig.cpp"
#include "pilot.cpp"
