#pragma once
// The truck's sounds: the vehicle sounds with the truck's engine model, boost, horn, truck collisions,
// plastic hits, metal scrapes and tyre sounds (Manage and collision slots). On the truck actor. Each
// index is an entry of the truck's sound bank (-1: no sound), each gain that sound's volume.

#include "Common/Racing/RcVehicleSnd.h"

class GwVehicleSnd : public RcVehicleSnd
{
    CV_COMPONENT_RECORD_WITH_MEMBERS(GwVehicleSnd, RcVehicleSnd);

public:
    GwVehicleSnd(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    int m_iStartBoostIndex = -1;
    float m_fStartBoostGain = 0.0f;
    int m_iBoostIndex = -1;
    float m_fBoostGain = 0.0f;
    int m_iPlasticCollisionIndex = -1;
    float m_fPlasticCollisionGain = 0.0f;
    int m_iTruckFrictionMetalIndex = -1;
    float m_fTruckFrictionMetalGain = 0.0f;
    Corvane::vector<int> m_vTruckCollisionsLowIndex;
    float m_fTruckCollisionsLowGain = 0.0f;
    Corvane::vector<int> m_vTruckCollisionsMediumIndex;
    float m_fTruckCollisionsMediumGain = 0.0f;
    Corvane::vector<int> m_vTruckCollisionsHighIndex;
    float m_fTruckCollisionsHighGain = 0.0f;
    int m_iTruckHornIndex = -1;
    float m_fTruckHornGain = 0.0f;
    int m_iEngineBrokenIndex = -1;
    float m_fEngineBrokenGain = 0.0f;
    int m_iEngineSecondSoundIndex = -1;
    float m_fEngineSecondSoundGain = 0.0f;
    int m_iTireBurstSoundIndex = -1;
    float m_fTireBurstSoundGain = 0.0f;
    int m_iTireFlatSoundIndex = -1;
    float m_fTireFlatSoundGain = 0.0f;
};
