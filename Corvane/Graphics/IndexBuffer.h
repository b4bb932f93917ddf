#pragma once
// A buffer of 16-bit vertex indices: a static one is written once through a lock and then only drawn, a
// dynamic one is written again whenever what it draws changes. Held by strong pointers by the geometries
// that draw it. Headless: the indices are kept for tests, nothing is
// drawn. Main thread only.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StrongPtr.h"

#include <cstdint>
#include <vector>

namespace Corvane::Graphics
{

class IndexBuffer : public Core::Intrusive
{
public:
    // The most indices a buffer holds.
    static constexpr std::uint32_t s_uMaxIndices = 1u << 20;

    // A new buffer of uCount zeroed indices: CV_OK; CV_E_FAILED (reported, pOut null) for a count of 0 or
    // above s_uMaxIndices.
    static int CreateStatic(std::uint32_t uCount, Core::StrongPtr<IndexBuffer>& pOut);
    static int CreateDynamic(std::uint32_t uCount, Core::StrongPtr<IndexBuffer>& pOut);

    // The indices to write; null while locked already (reported).
    std::uint16_t* Lock();
    // An unlock without a lock is reported and changes nothing.
    void Unlock();
    bool IsLocked() const { return m_bLocked; }

    bool IsDynamic() const { return m_bDynamic; }
    std::uint32_t GetIndexCount() const { return static_cast<std::uint32_t>(m_vIndices.size()); }
    const std::vector<std::uint16_t>& GetIndices() const { return m_vIndices; }

private:
    IndexBuffer(std::uint32_t uCount, bool bDynamic) : m_vIndices(uCount, 0), m_bDynamic(bDynamic) {}
    static int Create(std::uint32_t uCount, bool bDynamic, Core::StrongPtr<IndexBuffer>& pOut);

    std::vector<std::uint16_t> m_vIndices;
    bool m_bDynamic;
    bool m_bLocked = false;
};

} // namespace Corvane::Graphics
