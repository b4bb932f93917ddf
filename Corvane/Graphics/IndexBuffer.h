#pragma once
// A static buffer of 16-bit vertex indices, written once through a lock and then only drawn. Held by
// strong pointers by the geometries that draw it. Headless: the indices are kept for tests, nothing is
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

    // The indices to write; null while locked already (reported).
    std::uint16_t* Lock();
    // An unlock without a lock is reported and changes nothing.
    void Unlock();
    bool IsLocked() const { return m_bLocked; }

    std::uint32_t GetIndexCount() const { return static_cast<std::uint32_t>(m_vIndices.size()); }
    const std::vector<std::uint16_t>& GetIndices() const { return m_vIndices; }

private:
    explicit IndexBuffer(std::uint32_t uCount) : m_vIndices(uCount, 0) {}

    std::vector<std::uint16_t> m_vIndices;
    bool m_bLocked = false;
};

} // namespace Corvane::Graphics
