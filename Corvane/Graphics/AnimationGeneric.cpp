/*
 * Reads a keyed animation from a Lua table and answers the placement at a given time. Load runs
 * the file through ReadAnimation, which checks the length first, then each key against that length
 * and the key before it, collecting into locals. Only a file that passes as a whole reaches the
 * members GetPlacement reads.
 */
#include "Corvane/Graphics/AnimationGeneric.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaDataFile.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/ResultCode.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Corvane::Graphics
{

namespace
{

constexpr float s_fDegreesToRadians = 0.0174532925f;

// An optional list of three finite numbers; absent leaves vOut as it is.
bool ReadTriple(const LuaPlus::LuaObject& oValue, Math::Vector3& vOut)
{
    if (oValue.IsNil())
    {
        return true;
    }
    float afValue[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        // Lua lists count from 1, the array from 0.
        const LuaPlus::LuaObject oComponent = oValue[i + 1];
        if (!CV_TEST(oValue.IsTable() && oValue.GetTableCount() == 3 && oComponent.IsNumber() &&
                     std::isfinite(oComponent.GetFloat())))
        {
            return false;
        }
        afValue[i] = oComponent.GetFloat();
    }
    // Written only once all three numbers passed, so a refused triple leaves vOut untouched.
    vOut = Math::Vector3(afValue[0], afValue[1], afValue[2]);
    return true;
}

// One key, after the previous one (fEarliest) and within the length.
bool ReadKey(const LuaPlus::LuaObject& oKey, float fEarliest, float fLength, AnimationGeneric::Key& oOut)
{
    const LuaPlus::LuaObject oTime = oKey["Time"];
    Math::Vector3 vAngles;
    // A time equal to the previous key's is accepted, which makes the placement jump there; a NaN
    // fails the comparisons and is refused.
    if (!Core::LuaTableReader::HasOnlyFields(oKey, {"Time", "Position", "Rotation"}) ||
        !CV_TEST(oTime.IsNumber() && oTime.GetFloat() >= fEarliest && oTime.GetFloat() <= fLength) ||
        !ReadTriple(oKey["Position"], oOut.vPosition) || !ReadTriple(oKey["Rotation"], vAngles))
    {
        return false;
    }
    oOut.fTime = oTime.GetFloat();
    vAngles *= s_fDegreesToRadians;
    oOut.qRotation = Math::Quaternion::FromEulerAngles(vAngles.x, vAngles.y, vAngles.z);
    return true;
}

bool ReadAnimation(const LuaPlus::LuaObject& oFile, float& fLengthOut,
                   std::vector<AnimationGeneric::Key>& vOut)
{
    const LuaPlus::LuaObject oLength = oFile["Length"];
    const LuaPlus::LuaObject oKeys = oFile["Keys"];
    if (!Core::LuaTableReader::HasOnlyFields(oFile, {"Length", "Keys"}) ||
        !CV_TEST(oLength.IsNumber() && oLength.GetFloat() > 0.0f && std::isfinite(oLength.GetFloat())) ||
        !CV_TEST(oKeys.IsTable() && oKeys.GetTableCount() > 0))
    {
        return false;
    }
    // Set before the entries are read, because each key's time is checked against it.
    fLengthOut = oLength.GetFloat();
    return Core::LuaTableReader::ReadEntries(oKeys,
                                             [&](const LuaPlus::LuaObject& oKey)
                                             {
                                                 AnimationGeneric::Key oRead;
                                                 // The first key may lie anywhere from 0 on; each
                                                 // later one must not lie before the last key
                                                 // accepted.
                                                 const float fEarliest =
                                                     vOut.empty() ? 0.0f : vOut.back().fTime;
                                                 if (!ReadKey(oKey, fEarliest, fLengthOut, oRead))
                                                 {
                                                     return false;
                                                 }
                                                 vOut.push_back(oRead);
                                                 return true;
                                             });
}

} // namespace

int AnimationGeneric::Load()
{
    // A failure is kept like a success, so a missing or refused file is not read again on each
    // call.
    if (m_iLoadResult != s_iNotRead)
    {
        return m_iLoadResult;
    }
    float fLength = 0.0f;
    std::vector<Key> vKeys;
    m_iLoadResult = Core::LuaDataFile::ReadTable(GetPath(), "animation",
                                                 [&fLength, &vKeys](const LuaPlus::LuaObject& oFile)
                                                 { return ReadAnimation(oFile, fLength, vKeys); });
    if (m_iLoadResult == CV_OK)
    {
        m_fLength = fLength;
        m_vKeys = std::move(vKeys);
    }
    return m_iLoadResult;
}

Math::Matrix34 AnimationGeneric::GetPlacement(float fTime) const
{
    if (m_vKeys.empty())
    {
        return Math::Matrix34();
    }
    // Finds the first key strictly after fTime, so at a time that several keys share, the last of
    // them in the list counts.
    const auto itAfter = std::upper_bound(m_vKeys.begin(), m_vKeys.end(), fTime,
                                          [](float fAt, const Key& oKey) { return fAt < oKey.fTime; });
    if (itAfter == m_vKeys.begin())
    {
        return Math::Matrix34(itAfter->qRotation, itAfter->vPosition);
    }
    const Key& oBefore = *(itAfter - 1);
    if (itAfter == m_vKeys.end())
    {
        return Math::Matrix34(oBefore.qRotation, oBefore.vPosition);
    }
    // The earlier key is at or before fTime and the later one strictly after it, so the divisor is
    // above 0. Keys at 1 and 3 with fTime 1.5 give fT 0.25.
    const float fT = (fTime - oBefore.fTime) / (itAfter->fTime - oBefore.fTime);
    const Math::Vector3 vPosition = oBefore.vPosition + (itAfter->vPosition - oBefore.vPosition) * fT;
    return Math::Matrix34(Math::Quaternion::Slerp(oBefore.qRotation, itAfter->qRotation, fT), vPosition);
}

} // namespace Corvane::Graphics
