// The vertical mode logic.
#include "steps.h"

namespace steerer {

void NewCrzAltCheck(Steerer& st) { (void)st; }

}  // namespace steerer
