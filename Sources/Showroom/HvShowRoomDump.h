#pragma once
// The showroom's lines in a dump of the screens: what the cars, the wheels and the room show, and where the
// camera stands, so that a visit played by an input script can be checked from its dumps. Called by
// HvShowRoom::AppendGuiDump, which the engine calls between frames.

#include <string>

class HvShowRoom;

class HvShowRoomDump
{
public:
    // "showroom_cars": the generation switch, the remembered wheel set and ambiance, the paint index of the
    // newer car, its mirrors and the older car, the room's indices, each car lit and running or not, the race
    // wheels shown and the finish of their paint.
    static void AppendCars(const HvShowRoom& oShowRoom, std::string& sOut);
    // "showroom_camera": the tour's shot, whether it plays, its frame position and the one kept to resume
    // from, and, in the orbit, its distances, idle time, circling direction,
    // eye and field of view.
    static void AppendCamera(const HvShowRoom& oShowRoom, std::string& sOut);
};
