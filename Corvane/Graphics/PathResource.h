#pragma once
// What a resource that is loaded by name holds in the headless engine: only its path. Each kind T (a
// texture, an animation) derives from PathResource<T> and counts its live objects apart, so that tests can
// check that every reference of that kind was released. Held through a counted resource holder
// (ResourcePtrHolder).

#include "Corvane/Core/VirtualPath.h"

#include <utility>

namespace Corvane::Graphics
{

template <class T> class PathResource
{
public:
    explicit PathResource(Core::VirtualPath oPath) : m_oPath(std::move(oPath)) { ++s_iLiveCount; }
    PathResource(const PathResource&) = delete;
    PathResource& operator=(const PathResource&) = delete;
    ~PathResource() { --s_iLiveCount; }

    const Core::VirtualPath& GetPath() const { return m_oPath; }
    static int GetLiveCount() { return s_iLiveCount; }

private:
    Core::VirtualPath m_oPath;
    static inline int s_iLiveCount = 0;
};

} // namespace Corvane::Graphics
