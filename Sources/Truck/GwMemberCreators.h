#pragma once
// Creators of the properties that two game classes declare alike ("TruckType", "Truck"): the name is
// fixed here so that both classes store the value under the same key in level files. Each gives a new
// member property over the member it is given; the class's member map takes it over.

#include "Corvane/Core/EntityProperty.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/GenericStringEnum.h"

// "TruckType" (enumeration of the truck models): GwVehicle, GwTruckGarage.
template <class C>
Corvane::Core::FieldMember<Corvane::Core::GenericStringEnum>*
MakeTruckTypeMember(Corvane::Core::GenericStringEnum C::*pMember)
{
    return new Corvane::Core::FieldMember<Corvane::Core::GenericStringEnum>("TruckType", pMember);
}

// "Truck" (link to the truck actor; the member may be a typed link): GwTunningBox, GwTuningColorParams.
template <class C, class M>
Corvane::Core::FieldMember<Corvane::Core::EntityProperty>* MakeTruckMember(M C::*pMember)
{
    return new Corvane::Core::FieldMember<Corvane::Core::EntityProperty>("Truck", pMember);
}
