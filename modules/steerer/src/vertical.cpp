// The vertical mode logic.
#include "steps.h"

namespace steerer {

void NewCrzAltCheck(Steerer& st) { (void)st; }
void VertModeLogic(Steerer& st) { FmaPreselection(st); }

}  // namespace steerer
