// Both editions run the same tests; their names carry the edition so that
// the two programs' results stay apart.
#pragma once

#ifdef FMGS_EDITION_A320
#define ED(suite) suite##A320
#else
#define ED(suite) suite##A330
#endif
