#pragma once
// Composes two affine transforms of 3 rows by 4 columns (a 3 x 3 rotation part and a translation in the
// fourth column): oOut = oA applied after oB, as a parent's world matrix over a child's local one. oOut may
// be oA or oB. Used by the particle-effect pool and the truck's body parts.

#include "Corvane/Math/Matrix34.h"

void MultiplyMatrix34(const Corvane::Math::Matrix34& oA, const Corvane::Math::Matrix34& oB,
                      Corvane::Math::Matrix34& oOut);
