#pragma once
// The layout of one vertex in a vertex buffer: its elements, each at a byte offset with a data type and a
// usage (position, normal, texture coordinates...) and a usage index, as the video device reads them. The
// codes are the device's (Direct3D 9's). Made through the class registry, registered with the video device
// for its identifier, then created from its element list; held by strong pointers, shared by the buffers
// of that layout. Headless: nothing reads vertices but tests, which read them through the offsets.

#include "Corvane/Core/ClassRecord.h"
#include "Corvane/Core/Intrusive.h"

#include <cstdint>
#include <vector>

namespace Corvane::Graphics
{

class VertexDeclaration : public Core::Intrusive
{
    CV_CREATABLE_ROOT_CLASS_RECORD(VertexDeclaration);

public:
    enum DeclType : std::uint8_t
    {
        E_DECLTYPE_FLOAT1 = 0,
        E_DECLTYPE_FLOAT3 = 2,
        E_DECLTYPE_FLOAT4 = 3,
        E_DECLTYPE_UBYTE4 = 5,
        E_DECLTYPE_UBYTE4N = 8,
        E_DECLTYPE_FLOAT16_2 = 15,
        E_DECLTYPE_FLOAT16_4 = 16,
        E_DECLTYPE_UNUSED = 17 // the end marker's
    };

    enum DeclUsage : std::uint8_t
    {
        E_DECLUSAGE_POSITION = 0,
        E_DECLUSAGE_NORMAL = 3,
        E_DECLUSAGE_TEXCOORD = 5,
        E_DECLUSAGE_TANGENT = 6
    };

    struct Element
    {
        std::uint16_t m_uOffset; // bytes from the vertex's start
        std::uint8_t m_uType;    // DeclType
        std::uint8_t m_uUsage;   // DeclUsage
        std::uint8_t m_uUsageIndex;
    };

    // Closes an element list.
    static constexpr Element s_oEnd = {0xFF, E_DECLTYPE_UNUSED, 0, 0};

    // Takes the elements up to the end marker, the identifier the video device gave and the device's count
    // and flags: CV_OK; CV_E_FAILED (reported, nothing changed) for a list without elements or without its
    // end within 64 elements, or an element of a type the device does not know. The vertex size is the end
    // of the element that ends last.
    int Create(const Element* pElements, std::uint32_t uId, std::uint32_t uCount, std::uint32_t uFlags);

    const std::vector<Element>& GetElements() const { return m_vElements; }
    std::uint32_t GetId() const { return m_uId; }
    std::uint32_t GetCount() const { return m_uCount; }
    std::uint32_t GetFlags() const { return m_uFlags; }
    // Bytes per vertex; 0 before Create.
    std::uint32_t GetSize() const { return m_uSize; }

    // Bytes of one element of that type; 0 for a type the device does not know.
    static std::uint32_t GetTypeSize(std::uint8_t uType);

private:
    std::vector<Element> m_vElements;
    std::uint32_t m_uId = 0;
    std::uint32_t m_uCount = 0;
    std::uint32_t m_uFlags = 0;
    std::uint32_t m_uSize = 0;
};

} // namespace Corvane::Graphics
