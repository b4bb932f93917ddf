#pragma once
// The range of one angular motion of a body part's joint, as the body-part tables give it. An axis whose
// limit is not enabled stays locked. A plain value inside TruckBodyPartJointDef.

struct TruckJointLimit
{
    float m_fMinAngle = 0.0f; // degrees
    float m_fMaxAngle = 0.0f; // degrees
    bool m_bEnabled = false;
};
