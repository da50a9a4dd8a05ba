// DATABASE's table-library functions bound to the library linked into the
// program, as DATABASE binds them by name at start: for tests and harnesses
// that run DATABASE's core in process without loading Tabulon.so.
#pragma once

namespace dbtest {

void BindLinked();

}  // namespace dbtest
