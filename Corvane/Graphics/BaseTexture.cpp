/*
 * Keeps a count of live textures, raised by the constructor and lowered by the destructor.
 */
#include "Corvane/Graphics/BaseTexture.h"

#include <utility>

namespace Corvane::Graphics
{

int BaseTexture::s_iLiveCount = 0;

BaseTexture::BaseTexture(Core::VirtualPath oPath) : m_oPath(std::move(oPath))
{
    ++s_iLiveCount;
}

BaseTexture::~BaseTexture()
{
    --s_iLiveCount;
}

} // namespace Corvane::Graphics
