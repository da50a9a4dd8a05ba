// PLANNER's A320 state file under mutation (Init 1004): the harness of the
// A330/A340 file, whose checks hold for both editions, built on the A320
// bed (planner_bed_a320) with the A320 corpus (corpus/planner_state_a320/).
// Invariant: refused keeps state; taken finite, runs 2 cycles, re-reads the same.
#include "planner_state.cpp"
