// Entry detours of MCDU 1 (linked in): a duplicated ident through DUPLICATE
// NAMES, unknown idents through the NEW pages, stub pages built here.
#include "lsk_fixture.h"

namespace {

using namespace mcdu;

}  // namespace
