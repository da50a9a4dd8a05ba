// ND's state file under mutation on the A320 rig: the harness of nd_state.cpp
// built over the A320 ND (file 3.205 and its older layouts), with its own
// corpus of A320 files.
// Invariant: refused keeps state; taken runs 2 cycles, finite frames, re-reads the same.
#include "nd_state.cpp"
