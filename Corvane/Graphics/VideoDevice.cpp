#include "Corvane/Graphics/VideoDevice.h"

namespace Corvane::Graphics
{

VideoDevice& VideoDevice::GetInstance()
{
    static VideoDevice s_oDevice;
    return s_oDevice;
}

std::uint32_t VideoDevice::AddVertexDeclaration(VertexDeclaration&)
{
    return ++m_uLastId;
}

} // namespace Corvane::Graphics
