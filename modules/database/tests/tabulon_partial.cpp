// A table library with only its first two exports.
#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) uint8_t BDD_OpenFileBDD(const char*) { return 0; }
__attribute__((visibility("default"))) uint8_t BDD_NewRelation(const char*) { return 0; }
}
