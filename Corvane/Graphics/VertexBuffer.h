#pragma once
// A vertex buffer of a fixed number of vertices in one declaration's layout: a static one is written once
// through a lock (a loader reads a file's vertex block straight into it) and then only drawn, a dynamic one
// is written again through a lock whenever what it holds changes. Held by strong pointers
// by the geometries that draw it. Headless: the bytes are kept for tests, nothing is drawn. Main thread.

#include "Corvane/Core/Intrusive.h"
#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/VertexDeclaration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Graphics
{

class VertexBuffer : public Core::Intrusive
{
public:
    // The most vertices a buffer holds (16-bit indices reach them all).
    static constexpr std::uint32_t s_uMaxVertices = 65536;

    // A new buffer of uCount vertices of the declaration, zeroed, named after what it holds (the file it
    // came from): CV_OK; CV_E_FAILED (reported, pOut null) without a created declaration, or for a count of
    // 0 or above s_uMaxVertices.
    static int CreateStatic(Core::StrongPtr<VertexDeclaration> pDeclaration, std::uint32_t uCount,
                            std::string sName, Core::StrongPtr<VertexBuffer>& pOut);
    static int CreateDynamic(Core::StrongPtr<VertexDeclaration> pDeclaration, std::uint32_t uCount,
                             std::string sName, Core::StrongPtr<VertexBuffer>& pOut);

    // The bytes to write, count x the declaration's size; null while locked already (reported).
    void* Lock();
    // An unlock without a lock is reported and changes nothing.
    void Unlock();
    bool IsLocked() const { return m_bLocked; }

    bool IsDynamic() const { return m_bDynamic; }
    const VertexDeclaration& GetDeclaration() const { return *m_pDeclaration; }
    std::uint32_t GetVertexCount() const { return m_uCount; }
    const std::string& GetName() const { return m_sName; }
    const std::vector<std::uint8_t>& GetBytes() const { return m_vBytes; }

private:
    VertexBuffer(Core::StrongPtr<VertexDeclaration> pDeclaration, std::uint32_t uCount, std::string sName,
                 bool bDynamic);
    static int Create(Core::StrongPtr<VertexDeclaration> pDeclaration, std::uint32_t uCount,
                      std::string sName, bool bDynamic, Core::StrongPtr<VertexBuffer>& pOut);

    Core::StrongPtr<VertexDeclaration> m_pDeclaration;
    std::uint32_t m_uCount;
    std::string m_sName;
    std::vector<std::uint8_t> m_vBytes;
    bool m_bDynamic;
    bool m_bLocked = false;
};

} // namespace Corvane::Graphics
