/*
 * Holds a fixed set of vertex slots, filled either at once between Lock and Unlock or later by a
 * writer that Flush runs at the first GetVertex. A new Lock or Defer replaces a writer still
 * waiting.
 */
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
    m_fnDeferred = nullptr;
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

void DynamicVertexBuffer::Defer(std::size_t uCount, Writer fnWrite)
{
    if (!CV_TEST(!m_bLocked))
    {
        return;
    }
    m_uVertexCount = std::min(uCount, m_vVertices.size());
    // With a count of 0 no writer is kept, so it never runs.
    m_fnDeferred = m_uVertexCount > 0 ? std::move(fnWrite) : nullptr;
}

void DynamicVertexBuffer::Flush() const
{
    if (!m_fnDeferred)
    {
        return;
    }
    // Taken out and cleared before the call, so a writer that reads this buffer does not start
    // itself again.
    const Writer fnWrite = std::move(m_fnDeferred);
    m_fnDeferred = nullptr;
    const std::size_t uWritten = fnWrite(m_vVertices.data(), m_vVertices.size());
    if (!CV_TEST(uWritten == m_uVertexCount))
    {
        m_uVertexCount = std::min(uWritten, m_vVertices.size());
    }
}

const VertexPositionColorUv& DynamicVertexBuffer::GetVertex(std::size_t i) const
{
    Flush();
    return m_vVertices[i];
}

} // namespace Corvane::Graphics
