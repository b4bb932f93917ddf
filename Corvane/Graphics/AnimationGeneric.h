#pragma once
// An animation, loaded by name: the headless engine keeps only its path. Held through a counted
// resource holder (ResourcePtrHolder); the number of live animations is recorded so that tests can check
// that every reference was released.

#include "Corvane/Core/VirtualPath.h"

namespace Corvane::Graphics
{

class AnimationGeneric
{
public:
    explicit AnimationGeneric(Core::VirtualPath oPath);
    AnimationGeneric(const AnimationGeneric&) = delete;
    AnimationGeneric& operator=(const AnimationGeneric&) = delete;
    ~AnimationGeneric();

    const Core::VirtualPath& GetPath() const { return m_oPath; }
    static int GetLiveCount() { return s_iLiveCount; }

private:
    Core::VirtualPath m_oPath;
    static int s_iLiveCount;
};

} // namespace Corvane::Graphics
