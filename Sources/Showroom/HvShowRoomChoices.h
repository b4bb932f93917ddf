#pragma once
// What the visitor chose in the showroom, kept for the whole run outside any component: a showroom loaded
// again starts with the generation, paint, wheels and ambiance left before, and the test drive's cars take
// the paint and the wheel set. The showroom writes them in every frame after its start; main thread.

#include <string>

class HvShowRoomChoices
{
public:
    static HvShowRoomChoices& GetInstance();

    // Back to the choices of a run that has seen no showroom.
    void Reset() { *this = HvShowRoomChoices(); }

    int m_iOldGenerationShown = 0; // 1 when the old generation was shown last
    int m_iColourIndex = 0;        // the paint's material index of the generation shown last
    int m_iWheelSet = 0;           // 0 exhibition wheels, 1 and 2 the race wheels' two finishes
    bool m_bAmbiance = true;       // the room coloured like the car ("sport"), else its classic colours
    // The level of the last showroom that started (its Start records it), where the test drive's way back
    // leads; empty before any.
    std::string m_sShowroomLevel;
};
