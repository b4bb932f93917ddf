/*
 * Builds debug primitives in one shared record: Begin appends a primitive, AddVertex fills the
 * last one and End closes it. The open flag says whether the last primitive still takes vertices;
 * without it AddVertex and End change nothing.
 */
#include "Corvane/Graphics/RenderUtilsInterface.h"

namespace Corvane::Graphics
{

namespace
{

struct LineRecord
{
    std::vector<RenderUtilsInterface::Primitive> m_vPrimitives;
    bool m_bOpen = false;
};

LineRecord& Record()
{
    static LineRecord s_oRecord;
    return s_oRecord;
}

} // namespace

void RenderUtilsInterface::Begin(int iPrimitiveType)
{
    LineRecord& oRecord = Record();
    oRecord.m_vPrimitives.push_back(Primitive{iPrimitiveType, {}, false});
    oRecord.m_bOpen = true;
}

void RenderUtilsInterface::AddVertex(const Math::Vector3& vPosition, const Color32& oColor)
{
    LineRecord& oRecord = Record();
    if (oRecord.m_bOpen)
    {
        oRecord.m_vPrimitives.back().m_vVertices.push_back(Vertex{vPosition, oColor});
    }
}

void RenderUtilsInterface::End()
{
    LineRecord& oRecord = Record();
    if (oRecord.m_bOpen)
    {
        oRecord.m_vPrimitives.back().m_bClosed = true;
        oRecord.m_bOpen = false;
    }
}

const std::vector<RenderUtilsInterface::Primitive>& RenderUtilsInterface::GetPrimitives()
{
    return Record().m_vPrimitives;
}

void RenderUtilsInterface::ClearFrame()
{
    LineRecord& oRecord = Record();
    oRecord.m_vPrimitives.clear();
    // Must be reset together with the list: with the flag still set, the next AddVertex or End
    // would call back() on an empty vector.
    oRecord.m_bOpen = false;
}

} // namespace Corvane::Graphics
