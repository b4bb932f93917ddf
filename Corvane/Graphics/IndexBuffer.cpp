/*
 * Creates buffers of 16-bit indices and lends out their storage. Both factories share Create and
 * differ only in the dynamic flag. One lock is held at a time: a second Lock before Unlock gets
 * null.
 */
#include "Corvane/Graphics/IndexBuffer.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"

namespace Corvane::Graphics
{

int IndexBuffer::CreateStatic(std::uint32_t uCount, Core::StrongPtr<IndexBuffer>& pOut)
{
    return Create(uCount, false, pOut);
}

int IndexBuffer::CreateDynamic(std::uint32_t uCount, Core::StrongPtr<IndexBuffer>& pOut)
{
    return Create(uCount, true, pOut);
}

int IndexBuffer::Create(std::uint32_t uCount, bool bDynamic, Core::StrongPtr<IndexBuffer>& pOut)
{
    // Cleared first, so a refused count leaves the caller null, not its former buffer.
    pOut = nullptr;
    if (!CV_TEST(uCount > 0 && uCount <= s_uMaxIndices))
    {
        return CV_E_FAILED;
    }
    pOut = Core::StrongPtr<IndexBuffer>(new IndexBuffer(uCount, bDynamic));
    return CV_OK;
}

std::uint16_t* IndexBuffer::Lock()
{
    if (!CV_TEST(!m_bLocked))
    {
        return nullptr;
    }
    m_bLocked = true;
    return m_vIndices.data();
}

void IndexBuffer::Unlock()
{
    if (CV_TEST(m_bLocked))
    {
        m_bLocked = false;
    }
}

} // namespace Corvane::Graphics
