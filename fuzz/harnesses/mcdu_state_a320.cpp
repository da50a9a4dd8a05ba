// The A320 MCDU's state file under mutation on the A320 page rig: the same
// harness built on the A320 records (state version 3.205, no back-up time).
#include "mcdu_state.cpp"
