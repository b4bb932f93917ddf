#pragma once
// Creators of the properties that two framework classes declare alike ("Ground Snap", "Speed"): the
// name is fixed here so that both classes store the value under the same key in level files. Each gives
// a new member property over the member it is given; the class's member map takes it over.

#include "Corvane/Core/FieldMember.h"

// "Ground Snap" (flag): RcFastValuePathComp, RcStartPos.
template <class C> Corvane::Core::FieldMember<bool>* MakeGroundSnapMember(bool C::*pMember)
{
    return new Corvane::Core::FieldMember<bool>("Ground Snap", pMember);
}

// "Speed" (number): RcAnimationOnButton, HvCarAnimation.
template <class C> Corvane::Core::FieldMember<float>* MakeSpeedMember(float C::*pMember)
{
    return new Corvane::Core::FieldMember<float>("Speed", pMember);
}
