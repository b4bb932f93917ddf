#include "Corvane/Graphics/AnimationGeneric.h"

#include <utility>

namespace Corvane::Graphics
{

int AnimationGeneric::s_iLiveCount = 0;

AnimationGeneric::AnimationGeneric(Core::VirtualPath oPath) : m_oPath(std::move(oPath))
{
    ++s_iLiveCount;
}

AnimationGeneric::~AnimationGeneric()
{
    --s_iLiveCount;
}

} // namespace Corvane::Graphics
