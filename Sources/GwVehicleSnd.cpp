/*
 * Sets up the truck's sound component and describes its settings; nothing in this code plays a
 * sound. The constructor only hands the actor and the creation description to RcVehicleSnd, so the
 * fields begin at their header defaults. AddMembers ties each field to a property name, with every
 * index or list of indices followed by its gain.
 */
#include "Sources/GwVehicleSnd.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"

using namespace Corvane;

GwVehicleSnd::GwVehicleSnd(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : RcVehicleSnd(oOwner, oDesc)
{
}

// Uses pMap without a check, so the caller must pass a valid map. The entries hold pointers to
// members, not addresses inside one truck's component, so they fit any GwVehicleSnd.
void GwVehicleSnd::AddMembers(Core::MemberMap* pMap)
{
    using C = GwVehicleSnd;
    // A sound needs both halves of its pair: with index 3 set and the gain left at its default
    // 0.0, the sound is chosen but its volume is zero.
    pMap->Add(new Core::FieldMember<int>("Start boost index", &C::m_iStartBoostIndex));
    pMap->Add(new Core::FieldMember<float>("Start boost gain", &C::m_fStartBoostGain));
    pMap->Add(new Core::FieldMember<int>("Boost index", &C::m_iBoostIndex));
    pMap->Add(new Core::FieldMember<float>("Boost gain", &C::m_fBoostGain));
    pMap->Add(new Core::FieldMember<int>("Plastic collision index", &C::m_iPlasticCollisionIndex));
    pMap->Add(new Core::FieldMember<float>("Plastic collision gain", &C::m_fPlasticCollisionGain));
    pMap->Add(new Core::FieldMember<int>("Truck friction metal index", &C::m_iTruckFrictionMetalIndex));
    pMap->Add(new Core::FieldMember<float>("Truck friction metal gain", &C::m_fTruckFrictionMetalGain));
    // Each collision strength has a list of indices but one gain, shared by the whole list. The
    // lists start empty, where the single indices start at -1.
    pMap->Add(new Core::FieldMember<Corvane::vector<int>>("Truck collisions low index",
                                                          &C::m_vTruckCollisionsLowIndex));
    pMap->Add(new Core::FieldMember<float>("Truck collisions low gain", &C::m_fTruckCollisionsLowGain));
    pMap->Add(new Core::FieldMember<Corvane::vector<int>>("Truck collisions medium index",
                                                          &C::m_vTruckCollisionsMediumIndex));
    pMap->Add(new Core::FieldMember<float>("Truck collisions medium gain", &C::m_fTruckCollisionsMediumGain));
    pMap->Add(new Core::FieldMember<Corvane::vector<int>>("Truck collisions high index",
                                                          &C::m_vTruckCollisionsHighIndex));
    pMap->Add(new Core::FieldMember<float>("Truck collisions high gain", &C::m_fTruckCollisionsHighGain));
    pMap->Add(new Core::FieldMember<int>("Truck horn index", &C::m_iTruckHornIndex));
    pMap->Add(new Core::FieldMember<float>("Truck horn gain", &C::m_fTruckHornGain));
    pMap->Add(new Core::FieldMember<int>("Engine broken index", &C::m_iEngineBrokenIndex));
    pMap->Add(new Core::FieldMember<float>("Engine broken gain", &C::m_fEngineBrokenGain));
    pMap->Add(new Core::FieldMember<int>("Engine second sound index", &C::m_iEngineSecondSoundIndex));
    pMap->Add(new Core::FieldMember<float>("Engine second sound gain", &C::m_fEngineSecondSoundGain));
    pMap->Add(new Core::FieldMember<int>("Tire burst sound index", &C::m_iTireBurstSoundIndex));
    pMap->Add(new Core::FieldMember<float>("Tire burst sound gain", &C::m_fTireBurstSoundGain));
    pMap->Add(new Core::FieldMember<int>("Tire flat sound index", &C::m_iTireFlatSoundIndex));
    pMap->Add(new Core::FieldMember<float>("Tire flat sound gain", &C::m_fTireFlatSoundGain));
}
