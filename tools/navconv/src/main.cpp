// px-navconv LISTING FOLDER [--update] [--target 0|1]: converts an ASCII
// navigation listing into the navigation database of FOLDER (creating the
// folder), as the converter's creation or update command does, and prints
// the listing's line counts and the relations' n-uplet counts. Exit status
// 0, 1 with the converter's error text on stderr, or 2 for bad arguments.
// A failed or cancelled run leaves the database in FOLDER as it was, and
// takes away the files it added (and FOLDER, when the run made it).
#include "navconv/program.h"

int main(int argc, char** argv) { return navconv::CommandLine(argc, argv); }
