#pragma once
// A texture, loaded by name: the headless engine keeps only its path. Held through a counted
// resource holder (ResourcePtrHolder); the number of live textures is recorded so that tests can check
// that every reference was released.

#include "Corvane/Core/VirtualPath.h"

namespace Corvane::Graphics
{

class BaseTexture
{
public:
    explicit BaseTexture(Core::VirtualPath oPath);
    BaseTexture(const BaseTexture&) = delete;
    BaseTexture& operator=(const BaseTexture&) = delete;
    ~BaseTexture();

    const Core::VirtualPath& GetPath() const { return m_oPath; }
    static int GetLiveCount() { return s_iLiveCount; }

private:
    Core::VirtualPath m_oPath;
    static int s_iLiveCount;
};

} // namespace Corvane::Graphics
