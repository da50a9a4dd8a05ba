// STEERER's state file under mutation on the A320 rig: the same harness
// built on the A320 records (state version 3.206 and the files it reads).
#include "steerer_state.cpp"
