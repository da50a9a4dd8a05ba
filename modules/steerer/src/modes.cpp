// The mode logic of every cycle.
#include "steps.h"

namespace steerer {

void ModeLogic(Steerer& st) { (void)st; }

}  // namespace steerer
