/*
 * Turns an element list into a stored vertex layout and works out its size. Create measures each
 * element with GetTypeSize and gathers into locals, touching the members only once the whole list
 * has passed.
 */
#include "Corvane/Graphics/VertexDeclaration.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"

#include <algorithm>

namespace Corvane::Graphics
{

namespace
{

constexpr std::size_t s_uMaxElements = 64;

} // namespace

std::uint32_t VertexDeclaration::GetTypeSize(std::uint8_t uType)
{
    switch (uType)
    {
    case E_DECLTYPE_FLOAT1:
    case E_DECLTYPE_UBYTE4:
    case E_DECLTYPE_UBYTE4N:
    case E_DECLTYPE_FLOAT16_2:
        return 4;
    case E_DECLTYPE_FLOAT3:
        return 12;
    case E_DECLTYPE_FLOAT4:
        return 16;
    case E_DECLTYPE_FLOAT16_4:
        return 8;
    default:
        return 0;
    }
}

int VertexDeclaration::Create(const Element* pElements, std::uint32_t uId, std::uint32_t uCount,
                              std::uint32_t uFlags)
{
    std::vector<Element> vElements;
    std::uint32_t uSize = 0;
    for (std::size_t i = 0; pElements && i < s_uMaxElements && pElements[i].m_uType != E_DECLTYPE_UNUSED; ++i)
    {
        const std::uint32_t uTypeSize = GetTypeSize(pElements[i].m_uType);
        if (!CV_TEST(uTypeSize > 0))
        {
            return CV_E_FAILED;
        }
        vElements.push_back(pElements[i]);
        // Elements may come in any order, so the furthest end wins: 12 bytes at offset 0 and 4 at
        // offset 12 give 16.
        uSize = std::max(uSize, pElements[i].m_uOffset + uTypeSize);
    }
    // Reading 64 elements without meeting the marker leaves the list unended, so 63 is the most it
    // can hold.
    const bool bEnded = pElements && vElements.size() < s_uMaxElements;
    if (!CV_TEST(bEnded) || !CV_TEST(!vElements.empty()))
    {
        return CV_E_FAILED;
    }
    m_vElements = std::move(vElements);
    m_uId = uId;
    m_uCount = uCount;
    m_uFlags = uFlags;
    m_uSize = uSize;
    return CV_OK;
}

} // namespace Corvane::Graphics
