/*
 * Collects debug drawing calls into one list per kind, all held by a single shared record. The
 * printf-style calls pass their argument list and a record without text to KeepText, which formats
 * the text and appends the record; the shape calls append theirs directly. The getters return
 * references to the live lists, so a caller also sees what is drawn later in the frame, until
 * ClearFrame empties them.
 */
#include "Corvane/Graphics/RenderUtils.h"

#include <cstdarg>
#include <cstdio>

namespace Corvane::Graphics
{

namespace
{

// What the current frame drew.
struct FrameRecord
{
    std::vector<RenderUtils::Text2D> m_vTexts2D;
    std::vector<RenderUtils::Text3D> m_vTexts3D;
    std::vector<RenderUtils::ScreenLine> m_vScreenLines;
    std::vector<RenderUtils::WireSphere> m_vWireSpheres;
    std::vector<RenderUtils::Text2D> m_vScreenTexts;
    std::vector<RenderUtils::ColorQuad> m_vColorQuads;
    std::vector<RenderUtils::Line2D> m_vLines2D;
};

// The record is built on the first call, so a draw call made while other files' statics are still
// being set up already finds it.
FrameRecord& Record()
{
    static FrameRecord s_oRecord;
    return s_oRecord;
}

// Formats in two passes: the first only measures, the second writes into a string of that size. An
// empty result and a formatting error (a negative length) both give an empty string.
std::string FormatText(const char* szFormat, std::va_list pArguments)
{
    std::va_list pMeasure;
    // Measuring uses up the list it reads, so it works on a copy and pArguments is still unread
    // for the second pass.
    va_copy(pMeasure, pArguments);
    const int iLength = std::vsnprintf(nullptr, 0, szFormat, pMeasure);
    va_end(pMeasure);
    if (iLength <= 0)
    {
        return std::string();
    }
    // One char more than the text, because vsnprintf also writes a terminating null: for "abc"
    // iLength is 3 and the buffer 4, and the resize below drops the null again.
    std::string sText(static_cast<std::size_t>(iLength) + 1, '\0');
    std::vsnprintf(sText.data(), sText.size(), szFormat, pArguments);
    sText.resize(static_cast<std::size_t>(iLength));
    return sText;
}

// Keeps the record with its formatted text; without a format nothing is drawn.
template <class T>
void KeepText(std::vector<T>& vRecords, T oRecord, const char* szFormat, std::va_list pArguments)
{
    if (szFormat)
    {
        // A text that formats to nothing is still appended, with an empty m_sText; only a null
        // format is skipped.
        oRecord.m_sText = FormatText(szFormat, pArguments);
        vRecords.push_back(std::move(oRecord));
    }
}

} // namespace

void RenderUtils::Printf2D(float fX, float fY, const Math::Color& oColor, const char* szFormat, ...)
{
    std::va_list pArguments;
    va_start(pArguments, szFormat);
    KeepText(Record().m_vTexts2D, Text2D{fX, fY, oColor, {}}, szFormat, pArguments);
    va_end(pArguments);
}

void RenderUtils::Printf3D(const Math::Vector3& vPosition, const Math::Color& oColor, const char* szFormat,
                           ...)
{
    std::va_list pArguments;
    va_start(pArguments, szFormat);
    KeepText(Record().m_vTexts3D, Text3D{vPosition, oColor, {}}, szFormat, pArguments);
    va_end(pArguments);
}

void RenderUtils::PrintfLine(const Math::Color& oColor, const char* szFormat, ...)
{
    std::va_list pArguments;
    va_start(pArguments, szFormat);
    KeepText(Record().m_vScreenLines, ScreenLine{oColor, {}}, szFormat, pArguments);
    va_end(pArguments);
}

void RenderUtils::Printf(float fX, float fY, const Math::Color& oColor, const char* szFormat, ...)
{
    std::va_list pArguments;
    va_start(pArguments, szFormat);
    // Uses the same record type as Printf2D but a list of its own, since these coordinates are
    // screen units and not pixels.
    KeepText(Record().m_vScreenTexts, Text2D{fX, fY, oColor, {}}, szFormat, pArguments);
    va_end(pArguments);
}

void RenderUtils::AddColorQuad(float fX, float fY, float fWidth, float fHeight, std::uint32_t uColor)
{
    Record().m_vColorQuads.push_back(ColorQuad{fX, fY, fWidth, fHeight, uColor});
}

void RenderUtils::Add2DLine(float fX0, float fY0, float fX1, float fY1, const Color32& oColor)
{
    Record().m_vLines2D.push_back(Line2D{fX0, fY0, fX1, fY1, oColor});
}

void RenderUtils::DrawWireSphere(const Math::Vector3& vCenter, float fRadius, const Math::Color& oColor)
{
    Record().m_vWireSpheres.push_back(WireSphere{vCenter, fRadius, oColor});
}

const std::vector<RenderUtils::Text2D>& RenderUtils::GetTexts2D()
{
    return Record().m_vTexts2D;
}

const std::vector<RenderUtils::Text3D>& RenderUtils::GetTexts3D()
{
    return Record().m_vTexts3D;
}

const std::vector<RenderUtils::ScreenLine>& RenderUtils::GetScreenLines()
{
    return Record().m_vScreenLines;
}

const std::vector<RenderUtils::WireSphere>& RenderUtils::GetWireSpheres()
{
    return Record().m_vWireSpheres;
}

const std::vector<RenderUtils::Text2D>& RenderUtils::GetScreenTexts()
{
    return Record().m_vScreenTexts;
}

const std::vector<RenderUtils::ColorQuad>& RenderUtils::GetColorQuads()
{
    return Record().m_vColorQuads;
}

const std::vector<RenderUtils::Line2D>& RenderUtils::GetLines2D()
{
    return Record().m_vLines2D;
}

void RenderUtils::ClearFrame()
{
    // Replacing the whole record empties every list at once. References to the lists stay valid,
    // but pointers to their elements do not.
    Record() = FrameRecord();
}

} // namespace Corvane::Graphics
