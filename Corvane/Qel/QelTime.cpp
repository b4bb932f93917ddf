/*
 * Keeps a time of day and turns it into a light colour. PostObjectInit checks the loaded key list
 * and drops a bad one whole, so GetClockColor can index it without further tests. While the clock
 * runs, Manage feeds scaled frame time to Advance; SetClock overwrites the same hour, minute and
 * second fields that Advance and GetClockColor read.
 */
#include "Corvane/Qel/QelTime.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Game/GameContext.h"

#include <cmath>

namespace Corvane
{

namespace
{

constexpr std::size_t KEY_SIZE = 4; // hour, red, green, blue
constexpr float HOURS_PER_DAY = 24.0f;

Math::Color KeyColour(const std::vector<float>& vKeys, std::size_t uKey)
{
    return Math::Color(vKeys[uKey * KEY_SIZE + 1], vKeys[uKey * KEY_SIZE + 2], vKeys[uKey * KEY_SIZE + 3],
                       1.0f);
}

float KeyHour(const std::vector<float>& vKeys, std::size_t uKey)
{
    return vKeys[uKey * KEY_SIZE];
}

} // namespace

void QelTime::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(new Core::FieldMember<std::vector<float>>("Colours", &QelTime::m_vColours));
}

int QelTime::PostObjectInit(Game::GameContext&)
{
    if (!m_vColours.empty() && !CV_TEST(AreColoursValid()))
    {
        m_vColours.clear();
    }
    RegisterCallback(GameServices::E_CALLBACK_MANAGE);
    return 0;
}

bool QelTime::AreColoursValid() const
{
    if (m_vColours.size() % KEY_SIZE != 0)
    {
        return false;
    }
    for (std::size_t uKey = 0; uKey < m_vColours.size() / KEY_SIZE; ++uKey)
    {
        const float fHour = KeyHour(m_vColours, uKey);
        // Starting from -1 lets the first key sit at hour 0, while later keys must strictly
        // increase.
        const float fLast = uKey > 0 ? KeyHour(m_vColours, uKey - 1) : -1.0f;
        // Written as a negated test so that a NaN hour, which fails every comparison, is refused
        // too.
        if (!(fHour >= 0.0f && fHour > fLast && fHour <= HOURS_PER_DAY))
        {
            return false;
        }
    }
    return true;
}

Math::Color QelTime::GetClockColor() const
{
    const std::size_t uKeys = m_vColours.size() / KEY_SIZE;
    if (uKeys == 0)
    {
        return Math::Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const float fNow =
        static_cast<float>(m_iHour) +
        (static_cast<float>(m_iMinute) + static_cast<float>(m_dSecondOfMinute) / 60.0f) / 60.0f;
    // The key at or before now, going round midnight from the last one when now is before the first.
    std::size_t uBefore = uKeys - 1;
    // The hours ascend, so the loop can stop at the first key later than now; if none has passed,
    // the preset last key stands.
    for (std::size_t uKey = 0; uKey < uKeys && KeyHour(m_vColours, uKey) <= fNow; ++uKey)
    {
        uBefore = uKey;
    }
    const std::size_t uAfter = (uBefore + 1) % uKeys;
    float fFrom = KeyHour(m_vColours, uBefore);
    float fTo = KeyHour(m_vColours, uAfter);
    float fAt = fNow;
    // Both corrections unroll the day past midnight. With keys at 6 and 18 and the time 3:00, the
    // pair becomes 18 to 30 and now becomes 27, a share of 9 / 12 = 0.75. A lone key pairs with
    // itself, 24 hours apart.
    if (fTo <= fFrom)
    {
        fTo += HOURS_PER_DAY;
    }
    if (fAt < fFrom)
    {
        fAt += HOURS_PER_DAY;
    }
    // Keys at both 0 and 24 leave a zero span when the clock reads 24:00; the test avoids dividing
    // by it.
    const float fShare = fTo > fFrom ? (fAt - fFrom) / (fTo - fFrom) : 0.0f;
    const Math::Color oFrom = KeyColour(m_vColours, uBefore);
    const Math::Color oTo = KeyColour(m_vColours, uAfter);
    return Math::Color(oFrom.r + (oTo.r - oFrom.r) * fShare, oFrom.g + (oTo.g - oFrom.g) * fShare,
                       oFrom.b + (oTo.b - oFrom.b) * fShare, 1.0f);
}

int QelTime::Manage(Game::GameContext& oContext)
{
    if (m_bRunning)
    {
        Advance(static_cast<double>(oContext.GetFrameTime()) * static_cast<double>(m_fTimeFactor));
    }
    return 0;
}

void QelTime::SetClock(int iHour, int iMinute)
{
    m_iHour = iHour;
    m_iMinute = iMinute;
    m_dSecondOfMinute = 0.0;
}

void QelTime::Advance(double dSeconds)
{
    double dDay = (m_iHour * 60.0 + m_iMinute) * 60.0 + m_dSecondOfMinute + dSeconds;
    // fmod keeps the sign of its dividend: 30 seconds back from 0:00:10 gives -20, lifted below to
    // 86380, which is 23:59:40.
    dDay = std::fmod(dDay, s_dSecondsPerDay);
    if (dDay < 0.0)
    {
        dDay += s_dSecondsPerDay;
    }
    const double dMinutes = std::floor(dDay / 60.0);
    m_dSecondOfMinute = dDay - dMinutes * 60.0;
    m_iHour = static_cast<int>(dMinutes / 60.0);
    m_iMinute = static_cast<int>(dMinutes) - m_iHour * 60;
}

} // namespace Corvane
