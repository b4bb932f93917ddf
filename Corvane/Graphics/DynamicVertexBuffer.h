#pragma once
// A vertex buffer the game rewrites every frame: a fixed number of VertexPositionColorUv slots it locks,
// writes from the first and unlocks with the count it wrote. Owned by its renderable geometry. Headless:
// the vertices are kept for tests, nothing is drawn. Main thread only.

#include "Corvane/Graphics/VertexPositionColorUv.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Corvane::Graphics
{

class DynamicVertexBuffer
{
public:
    DynamicVertexBuffer(std::string sName, std::size_t uCapacity);

    // The slots to write; null while the buffer is locked already (reported).
    VertexPositionColorUv* Lock();
    // Ends the writing: the first uWritten slots hold the buffer's vertices (at most its capacity). An
    // unlock without a lock is reported and changes nothing.
    void Unlock(std::size_t uWritten);
    bool IsLocked() const { return m_bLocked; }

    const std::string& GetName() const { return m_sName; }
    std::size_t GetCapacity() const { return m_vVertices.size(); }
    // The vertices written before the last unlock.
    std::size_t GetVertexCount() const { return m_uVertexCount; }
    // i below GetCapacity().
    const VertexPositionColorUv& GetVertex(std::size_t i) const { return m_vVertices[i]; }

private:
    std::string m_sName;
    std::vector<VertexPositionColorUv> m_vVertices;
    std::size_t m_uVertexCount = 0;
    bool m_bLocked = false;
};

} // namespace Corvane::Graphics
