/*
 * Counts respawns from the trucks' state events and samples their positions once a frame. The
 * constructor subscribes to each truck, OnVehicleEvent sorts each finished respawn by cause, and
 * Frame advances the shared frame number that the rows carry. Release must come before the trucks
 * are destroyed, since until then their pointers are used; counts and trace can be read
 * afterwards.
 */
#include "tests/Support/Game/RaceWatch.h"

#include "Common/Racing/Vehicle/RcVehicle.h"
#include "Common/Racing/Vehicle/VehicleEvent.h"
#include "Common/Racing/Vehicle/VehicleStateChange.h"
#include "Common/Racing/Vehicle/VehicleStateFlag.h"
#include "Corvane/GameServices/Actor.h"
#include "Sources/Race/GwQuickRace.h"

#include <cstdio>

namespace
{

bool IsComputer(const RcVehicle& oVehicle)
{
    return static_cast<int>(oVehicle.GetControl()) == VehicleControl::E_CONTROL_AI;
}

} // namespace

RaceWatch::RaceWatch(const std::vector<RcVehicle*>& vVehicles, int iTraceEvery) : m_iTraceEvery(iTraceEvery)
{
    for (RcVehicle* pVehicle : vVehicles)
    {
        Racer oRacer;
        oRacer.m_pVehicle = pVehicle;
        oRacer.m_sName = GwQuickRace::GetRacerName(pVehicle);
        oRacer.m_bComputer = IsComputer(*pVehicle);
        m_vRacers.push_back(oRacer);
        // Registers this object's address with the truck, which is why the watch cannot be copied.
        pVehicle->AddListener(E_VEHICLE_EVENT_STATE_CHANGED, this);
    }
}

RaceWatch::~RaceWatch()
{
    Release();
}

void RaceWatch::Release()
{
    for (Racer& oRacer : m_vRacers)
    {
        if (oRacer.m_pVehicle)
        {
            // Keeps the last known driver, because the truck cannot be asked once its pointer is
            // cleared.
            oRacer.m_bComputer = IsComputer(*oRacer.m_pVehicle);
            oRacer.m_pVehicle->RemoveListener(E_VEHICLE_EVENT_STATE_CHANGED, this);
            // The null pointer makes a second call harmless, such as the destructor's after an
            // explicit release.
            oRacer.m_pVehicle = nullptr;
        }
    }
    m_bReleased = true;
}

// The respawn checker turns Respawning on and, after its delay, off; a driver's own rescue places the
// truck at once, so it only ever turns Respawning off. Either way the truck is still where it gave up.
void RaceWatch::OnVehicleEvent(const int& iType, void* pData)
{
    const auto* pChange = static_cast<const VehicleStateChange*>(pData);
    if (iType != E_VEHICLE_EVENT_STATE_CHANGED || !pChange || pChange->m_iFlag != E_VEHICLE_STATE_RESPAWNING)
    {
        return;
    }
    for (int i = 0; i < static_cast<int>(m_vRacers.size()); ++i)
    {
        Racer& oRacer = m_vRacers[i];
        if (oRacer.m_pVehicle != pChange->m_pVehicle)
        {
            continue;
        }
        if (pChange->m_bOn)
        {
            // Only remembers the start; the respawn is counted when the flag goes off.
            oRacer.m_bChecked = true;
            return;
        }
        // On then off counts a fall; off alone counts as stuck. The mark is cleared below, so the
        // next respawn is judged afresh.
        ++(oRacer.m_bChecked ? oRacer.m_iFallRespawns : oRacer.m_iStuckRespawns);
        AddRow(i, !IsComputer(*oRacer.m_pVehicle) ? "player" : oRacer.m_bChecked ? "fall" : "stuck");
        oRacer.m_bChecked = false;
        return;
    }
}

void RaceWatch::Frame()
{
    if (m_bReleased)
    {
        return;
    }
    // With a step of 10, rows come at frames 0, 10, 20 and so on.
    if (m_iTraceEvery > 0 && m_iFrame % m_iTraceEvery == 0)
    {
        for (int i = 0; i < static_cast<int>(m_vRacers.size()); ++i)
        {
            AddRow(i, nullptr);
        }
    }
    ++m_iFrame;
}

void RaceWatch::AddRow(int iRacer, const char* szKind)
{
    if (m_iTraceEvery <= 0)
    {
        return;
    }
    // Needs a live truck: Frame returns early after a release, and the listeners are gone by then.
    const Corvane::Math::Vector3 vPosition = m_vRacers[iRacer].m_pVehicle->GetOwner().GetWorldPos();
    m_vRows.push_back({iRacer, m_iFrame, vPosition.x, vPosition.y, szKind});
}

bool RaceWatch::IsComputerNow(const Racer& oRacer) const
{
    return oRacer.m_pVehicle ? IsComputer(*oRacer.m_pVehicle) : oRacer.m_bComputer;
}

int RaceWatch::GetComputerRespawns() const
{
    int iRespawns = 0;
    for (const Racer& oRacer : m_vRacers)
    {
        // A truck's whole count follows its present driver, so one handed from player to computer
        // brings its earlier respawns along.
        iRespawns += IsComputerNow(oRacer) ? oRacer.m_iFallRespawns + oRacer.m_iStuckRespawns : 0;
    }
    return iRespawns;
}

int RaceWatch::GetPlayerRespawns() const
{
    int iRespawns = 0;
    for (const Racer& oRacer : m_vRacers)
    {
        iRespawns += IsComputerNow(oRacer) ? 0 : oRacer.m_iFallRespawns + oRacer.m_iStuckRespawns;
    }
    return iRespawns;
}

bool RaceWatch::WriteTrace(const std::string& sPath) const
{
    std::FILE* pFile = std::fopen(sPath.c_str(), "w");
    if (!pFile)
    {
        return false;
    }
    std::fprintf(pFile, "truck,frame,x,y,event,kind\n");
    for (const Row& oRow : m_vRows)
    {
        std::fprintf(pFile, "%s,%lld,%.2f,%.2f,%s,%s\n", m_vRacers[oRow.m_iRacer].m_sName.c_str(),
                     static_cast<long long>(oRow.m_iFrame), oRow.m_fX, oRow.m_fY,
                     oRow.m_szKind ? "respawn" : "", oRow.m_szKind ? oRow.m_szKind : "");
    }
    // Closing writes out buffered rows, so a failure at this point also counts as a failed trace.
    return std::fclose(pFile) == 0;
}
