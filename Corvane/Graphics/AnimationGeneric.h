#pragma once
// An animation, loaded by name through an animation property: a length and the keyed placement of the
// node it moves. The file is read when something first binds the animation (MultiAnimation), not when
// the property is set, so that a level that names an animation it never plays loads without the file.
// File format (a Lua data file):
//   Length = 1.5                       -- seconds, > 0
//   Keys = { { Time = 0, Position = {x, y, z}, Rotation = {x, y, z} }, ... }
// Keys in increasing time from 0 to Length, at least one; Position in metres and Rotation in degrees
// (extrinsic X-Y-Z) relative to the node's parent; either may be left out (origin, no turn). Main thread.

#include "Corvane/Graphics/PathResource.h"
#include "Corvane/Math/Matrix34.h"
#include "Corvane/Math/Quaternion.h"
#include "Corvane/Math/Vector3.h"

#include <vector>

namespace Corvane::Graphics
{

class AnimationGeneric : public PathResource<AnimationGeneric>
{
public:
    struct Key
    {
        float fTime = 0.0f; // seconds from the start
        Math::Vector3 vPosition;
        Math::Quaternion qRotation;
    };

    using PathResource::PathResource;

    // Reads the file on the first call and answers that call's result ever after: CV_OK, CV_E_MISSING or
    // CV_E_FAILED (the file refused, with a data check naming it). A refused file leaves no keys.
    int Load();
    bool IsLoaded() const { return m_iLoadResult == 0; }

    // Seconds; 0 until loaded.
    float GetLength() const { return m_fLength; }
    const std::vector<Key>& GetKeys() const { return m_vKeys; }
    // The placement at fTime, held to the first and last keys outside them; between two keys the position
    // is interpolated in a line and the rotation along the shorter arc. Identity without keys.
    Math::Matrix34 GetPlacement(float fTime) const;

private:
    static constexpr int s_iNotRead = -1;

    int m_iLoadResult = s_iNotRead;
    float m_fLength = 0.0f;
    std::vector<Key> m_vKeys;
};

} // namespace Corvane::Graphics
