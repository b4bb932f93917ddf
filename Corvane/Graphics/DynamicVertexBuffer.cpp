#include "Corvane/Graphics/DynamicVertexBuffer.h"

#include "Corvane/Core/DataCheck.h"

#include <algorithm>
#include <utility>

namespace Corvane::Graphics
{

DynamicVertexBuffer::DynamicVertexBuffer(std::string sName, std::size_t uCapacity)
    : m_sName(std::move(sName)), m_vVertices(uCapacity)
{
}

VertexPositionColorUv* DynamicVertexBuffer::Lock()
{
    if (!CV_TEST(!m_bLocked))
    {
        return nullptr;
    }
    m_bLocked = true;
    return m_vVertices.data();
}

void DynamicVertexBuffer::Unlock(std::size_t uWritten)
{
    if (!CV_TEST(m_bLocked))
    {
        return;
    }
    m_bLocked = false;
    m_uVertexCount = std::min(uWritten, m_vVertices.size());
}

} // namespace Corvane::Graphics
