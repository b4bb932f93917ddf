/*
 * Fills a HUD node with lines of text read from a Lua file and reports their count and height in
 * the dump. Create reads and checks the whole file first and touches the node only when that
 * succeeded.
 */
#include "Corvane/Graphics/HudMetaLabel.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/TextEncoding.h"

namespace Corvane::Graphics
{

namespace
{

constexpr double s_dMaxLineHeight = 1000.0;
constexpr std::size_t s_uMaxLines = 10000;

bool ReadLines(const LuaPlus::LuaObject& oFile, float& fLineHeight, std::vector<std::u16string>& vLines)
{
    const LuaPlus::LuaObject oHeight = oFile["LineHeight"];
    // The height must be a number in range; a NaN fails the comparison with 0 and is refused too.
    if (!Core::LuaTableReader::HasOnlyFields(oFile, {"LineHeight", "Lines"}) ||
        !CV_TEST(oHeight.IsNumber() && oHeight.GetNumber() > 0.0 && oHeight.GetNumber() <= s_dMaxLineHeight))
    {
        return false;
    }
    fLineHeight = static_cast<float>(oHeight.GetNumber());
    return Core::LuaTableReader::ReadEntries(
        oFile["Lines"],
        [&vLines](const LuaPlus::LuaObject& oLine)
        {
            if (!CV_TEST(oLine.IsString() && vLines.size() < s_uMaxLines))
            {
                return false;
            }
            vLines.push_back(Core::Utf8ToUtf16(oLine.GetString()));
            return true;
        });
}

} // namespace

int HudMetaLabel::Create(const HudNodeDesc& oDesc)
{
    float fLineHeight = 0.0f;
    std::vector<std::u16string> vLines;
    // A result other than 0 returns here, and lines gathered before the failure are dropped with
    // the local vector.
    if (const int iResult = Core::LuaDataFile::ReadTable(oDesc.m_oMetaLabelFile, "meta label",
                                                         [&](const LuaPlus::LuaObject& oFile)
                                                         { return ReadLines(oFile, fLineHeight, vLines); }))
    {
        return iResult;
    }
    HudNode::Create(oDesc);
    m_vLines = std::move(vLines);
    m_fLineHeight = fLineHeight;
    m_bFlag = oDesc.m_bMetaLabelFlag;
    return 0;
}

void HudMetaLabel::AppendDumpState(std::string& sLine) const
{
    sLine += " lines=" + std::to_string(m_vLines.size());
    AppendNumber(sLine, "height", GetHeight());
    if (m_bFlag)
    {
        sLine += " flag=1";
    }
}

} // namespace Corvane::Graphics
