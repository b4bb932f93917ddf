/*
 * Turns each frame's drawing of the forest into log lines, written only for what changed.
 * WriteView compares the frame with what it last logged for that view, then stores the new state
 * for the next call. The views keep separate records, so the same tree can be logged once for each
 * of them.
 */
#include "Corvane/Game/ForestViewLog.h"

#include "Corvane/Core/GuiLog.h"

#include <cstdio>

namespace Corvane::Game
{

namespace
{

void AppendFloat(std::string& sOut, float fValue)
{
    char acValue[32];
    // Nine significant digits are enough to read the same float back from the text.
    std::snprintf(acValue, sizeof(acValue), " %.9g", static_cast<double>(fValue));
    sOut += acValue;
}

std::string EyeLine(std::uint32_t uView, const Math::Vector3& vEye, const Math::Matrix44& oView,
                    const Math::Matrix44& oProjection)
{
    std::string sLine = "view " + std::to_string(uView) + " eye";
    AppendFloat(sLine, vEye.x);
    AppendFloat(sLine, vEye.y);
    AppendFloat(sLine, vEye.z);
    sLine += " clip";
    for (int iRow = 0; iRow < 4; ++iRow)
    {
        for (int iCol = 0; iCol < 4; ++iCol)
        {
            float fSum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                fSum += oProjection.m[iRow][k] * oView.m[k][iCol];
            }
            AppendFloat(sLine, fSum);
        }
    }
    return sLine;
}

} // namespace

void ForestViewLog::WriteView(std::uint32_t uView, std::uint32_t uStamp, const Math::Vector3& vEye,
                              const Math::Matrix44& oView, const Math::Matrix44& oProjection,
                              const std::vector<std::string>& vDrawn)
{
    if (uView >= s_uViewCount)
    {
        return;
    }
    View& oLogged = m_aViews[uView];
    Core::GuiLog& oLog = Core::GuiLog::GetInstance();
    // The flag is needed besides the stamp: a first stamp of 0 would equal the default and leave
    // the eye unwritten.
    if (!oLogged.m_bEyeWritten || oLogged.m_uStamp != uStamp)
    {
        oLog.Add("trees", EyeLine(uView, vEye, oView, oProjection));
        oLogged.m_bEyeWritten = true;
        oLogged.m_uStamp = uStamp;
    }
    // Instances already known keep their last text; only added ones start as "nothing".
    oLogged.m_vDrawn.resize(vDrawn.size(), "nothing");
    for (std::size_t i = 0; i < vDrawn.size(); ++i)
    {
        if (vDrawn[i] != oLogged.m_vDrawn[i])
        {
            oLog.Add("trees",
                     "view " + std::to_string(uView) + " tree " + std::to_string(i) + " " + vDrawn[i]);
            oLogged.m_vDrawn[i] = vDrawn[i];
        }
    }
}

void ForestViewLog::Reset()
{
    m_aViews = {};
}

} // namespace Corvane::Game
