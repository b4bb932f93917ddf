#pragma once
// A path snapshot that also carries one number per point: each point actor's RcFastValuePathComp "Value"
// at build time (0 for a point without one). Built and deleted by its owner, like every FastPath.

#include "Common/Racing/Path/FastPath.h"

#include <vector>

class FastValuePath : public FastPath
{
public:
    explicit FastValuePath(const Corvane::GameServices::Actor& oActor);

    // i in 0..count-1.
    float GetValue(int i) const { return m_vValues[i]; }

private:
    std::vector<float> m_vValues; // per point, in child order
};
