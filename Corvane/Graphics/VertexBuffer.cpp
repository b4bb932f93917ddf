/*
 * Makes vertex buffers and hands out their bytes under a lock. Both public creators go through
 * Create, which checks the declaration and the count before the private constructor allocates
 * zeroed storage. Lock and Unlock share one flag, so a successful Lock needs its Unlock before the
 * next one.
 */
#include "Corvane/Graphics/VertexBuffer.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"

#include <utility>

namespace Corvane::Graphics
{

// The size comes from m_pDeclaration because the parameter is already moved from; this needs
// m_pDeclaration declared before m_vBytes. For example, 100 vertices of 20 bytes give 2000 bytes.
VertexBuffer::VertexBuffer(Core::StrongPtr<VertexDeclaration> pDeclaration, std::uint32_t uCount,
                           std::string sName, bool bDynamic)
    : m_pDeclaration(std::move(pDeclaration)), m_uCount(uCount), m_sName(std::move(sName)),
      m_vBytes(static_cast<std::size_t>(uCount) * m_pDeclaration->GetSize(), 0), m_bDynamic(bDynamic)
{
}

int VertexBuffer::CreateStatic(Core::StrongPtr<VertexDeclaration> pDeclaration, std::uint32_t uCount,
                               std::string sName, Core::StrongPtr<VertexBuffer>& pOut)
{
    return Create(std::move(pDeclaration), uCount, std::move(sName), false, pOut);
}

int VertexBuffer::CreateDynamic(Core::StrongPtr<VertexDeclaration> pDeclaration, std::uint32_t uCount,
                                std::string sName, Core::StrongPtr<VertexBuffer>& pOut)
{
    return Create(std::move(pDeclaration), uCount, std::move(sName), true, pOut);
}

int VertexBuffer::Create(Core::StrongPtr<VertexDeclaration> pDeclaration, std::uint32_t uCount,
                         std::string sName, bool bDynamic, Core::StrongPtr<VertexBuffer>& pOut)
{
    pOut = nullptr;
    if (!CV_TEST(pDeclaration && pDeclaration->GetSize() > 0) ||
        !CV_TEST(uCount > 0 && uCount <= s_uMaxVertices))
    {
        return CV_E_FAILED;
    }
    pOut = Core::StrongPtr<VertexBuffer>(
        new VertexBuffer(std::move(pDeclaration), uCount, std::move(sName), bDynamic));
    return CV_OK;
}

void* VertexBuffer::Lock()
{
    if (!CV_TEST(!m_bLocked))
    {
        return nullptr;
    }
    m_bLocked = true;
    // The vector is not resized after construction, so the pointer stays put.
    return m_vBytes.data();
}

void VertexBuffer::Unlock()
{
    if (CV_TEST(m_bLocked))
    {
        m_bLocked = false;
    }
}

} // namespace Corvane::Graphics
