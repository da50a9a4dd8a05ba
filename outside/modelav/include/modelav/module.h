// MODELAV's entry beside its record, for the programs that link or load the
// module: what the aircraft shows that the record has no word for.
#pragma once

extern "C" {
// The pitch attitude, degrees (nose up positive): the path angle plus the
// angle of attack the lift of the weight needs (modelav::UpdatePitch).
double ModelAvPitch();
}
