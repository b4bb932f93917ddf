#pragma once
// Watches the racers of a race from outside the game: counts each truck's respawns by cause (fallen off
// the road or upside down, as the respawn checker saw it, or stuck, the computer driver's own rescue) and
// keeps a trace of where every truck went, which tools/draw_track draws. Owned by a benchmark or a test;
// Frame runs once after each engine frame. It listens to the trucks' state changes until it goes or is
// released; what it counted outlives the trucks.

#include "Common/Racing/Vehicle/VehicleListener.h"

#include <cstdint>
#include <string>
#include <vector>

class RcVehicle;

class RaceWatch : public VehicleListener
{
public:
    // What one truck went through.
    struct Racer
    {
        RcVehicle* m_pVehicle = nullptr; // null once the watch is released
        std::string m_sName;             // the racer's name, as the results show it
        bool m_bComputer = false;        // no local player drives it (as it was when last seen)
        int m_iFallRespawns = 0;         // placed back after leaving the road, falling or turning over
        int m_iStuckRespawns = 0;        // placed back by its driver after standing still
        bool m_bChecked = false;         // the respawn checker started the respawn under way
    };

    // iTraceEvery: frames between two trace rows of a truck; 0 keeps no trace.
    RaceWatch(const std::vector<RcVehicle*>& vVehicles, int iTraceEvery);
    ~RaceWatch() override;
    RaceWatch(const RaceWatch&) = delete;
    RaceWatch& operator=(const RaceWatch&) = delete;

    // A respawn's placement is counted, and marked in the trace where the truck was when it came.
    void OnVehicleEvent(const int& iType, void* pData) override;
    // One frame run: a trace row of each truck every iTraceEvery frames; nothing once released.
    void Frame();
    // The trucks are going (their level unloads): stops listening and forgets them, keeping the counts,
    // the names and the trace.
    void Release();
    bool IsReleased() const { return m_bReleased; }

    const std::vector<Racer>& GetRacers() const { return m_vRacers; }
    // The respawns of the trucks that no local player drives.
    int GetComputerRespawns() const;
    // The respawns of the trucks local players drive (a parked player pushed off the road by the field).
    int GetPlayerRespawns() const;
    // CSV with the columns truck (the racer's name), frame (frames watched before the row), x, y (metres,
    // world), event ("respawn" where a truck was placed back) and kind (of a respawn: "fall" when the
    // respawn checker placed a computer's truck back, "stuck" for a computer driver's own rescue, "player"
    // for a local player's truck); false when the file cannot be written.
    bool WriteTrace(const std::string& sPath) const;

private:
    struct Row
    {
        int m_iRacer;
        std::int64_t m_iFrame;
        float m_fX;
        float m_fY;
        const char* m_szKind; // the respawn's kind; null for a plain row
    };

    void AddRow(int iRacer, const char* szKind);
    bool IsComputerNow(const Racer& oRacer) const;

    std::vector<Racer> m_vRacers;
    std::vector<Row> m_vRows;
    int m_iTraceEvery;
    std::int64_t m_iFrame = 0;
    bool m_bReleased = false;
};
