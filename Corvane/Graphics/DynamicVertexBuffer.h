#pragma once
// A vertex buffer the game rewrites every frame: a fixed number of VertexPositionColorUv slots it locks,
// writes from the first and unlocks with the count it wrote, or fills later through a writer it hands
// over with the count. Owned by its renderable geometry. Headless: the vertices are kept for tests,
// nothing is drawn. Main thread only.

#include "Corvane/Graphics/VertexPositionColorUv.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::Graphics
{

class DynamicVertexBuffer
{
public:
    // Writes the vertices into the slots (as many as the capacity at most) and returns how many it wrote.
    using Writer = std::function<std::size_t(VertexPositionColorUv* pVertices, std::size_t uCapacity)>;

    DynamicVertexBuffer(std::string sName, std::size_t uCapacity);

    // The slots to write; null while the buffer is locked already (reported). A deferred fill is dropped.
    VertexPositionColorUv* Lock();
    // Ends the writing: the first uWritten slots hold the buffer's vertices (at most its capacity). An
    // unlock without a lock is reported and changes nothing.
    void Unlock(std::size_t uWritten);
    bool IsLocked() const { return m_bLocked; }
    // The buffer holds uCount vertices (at most its capacity) that fnWrite writes when a vertex is first
    // read, from what it reads then: headless nothing draws them, so a frame nobody reads costs no writing.
    // A writer that writes another count is reported, and the count becomes what it wrote. Refused
    // (reported) while locked.
    void Defer(std::size_t uCount, Writer fnWrite);
    // Runs a deferred writer now, before what it reads goes away; nothing when none is waiting.
    void Flush() const;

    const std::string& GetName() const { return m_sName; }
    std::size_t GetCapacity() const { return m_vVertices.size(); }
    // The vertices written before the last unlock, or announced with the last deferred writer.
    std::size_t GetVertexCount() const { return m_uVertexCount; }
    // i below GetCapacity().
    const VertexPositionColorUv& GetVertex(std::size_t i) const;

private:
    std::string m_sName;
    // Written by a deferred writer on the first read.
    mutable std::vector<VertexPositionColorUv> m_vVertices;
    mutable Writer m_fnDeferred; // empty when the vertices are written
    mutable std::size_t m_uVertexCount = 0;
    bool m_bLocked = false;
};

} // namespace Corvane::Graphics
