#pragma once
// The minimap of a HUD player panel: a masked window in which the race's map turns with the player's truck
// and moves under the player's fixed marker, the opponents' markers and the start line lying on the map.
// These functions build it into the panel (Create), give it the race's map at every reset (TakeRaceMap),
// show its markers for the trucks the panel tracks and place the start line (ShowMarkers, at the panel's
// Start) and move it every racing frame (Update); the nodes and the values are the panel's. Main thread.
//
// Map coordinates: a world position p lands at MapPointFromWorld(p) = 0.5 R(-a) (p.x, -p.y) + R(a) (o.x,
// -o.y) on the map, a the panel's angular offset, o its offset, R(t) the turn by t: the world point turns
// by -a while the offset turns by +a, which the race levels' map offsets are made for.

#include "Corvane/Math/Vector2.h"
#include "Corvane/Math/Vector3.h"

class HudPlayerPanel;

namespace HudMiniMap
{

// The window ("MINI_MAP", under the race root), the map in it and the markers, kind by kind, each kind
// for the ten opponent slots in order, then the player's marker and the two start-line markers: 0, or a
// texture's failed load. Only the opponents' shadow markers are visible once built; a marker that is not
// made leaves its entry empty.
int Create(HudPlayerPanel& oPanel);
// With a race path that has a map: the map shows it and the panel takes its offsets, which the first
// player's panel also writes into the developer values below. Otherwise everything stays.
void TakeRaceMap(HudPlayerPanel& oPanel);
// The markers of the opponents the panel tracks shown, the others hidden; the player's marker shown with a
// truck; the start line shown with a start gate and, with a truck too, placed at the gate, turned by its
// heading and the map's angular offset and scaled to 0.9.
void ShowMarkers(HudPlayerPanel& oPanel);
// One racing frame: the offsets from the developer values; the map turned by pi - a - the truck's heading
// and moved so that the truck lies under the player's marker; each opponent's markers at its truck, shown
// unless the truck is a ghost. Nothing without a truck.
void Update(HudPlayerPanel& oPanel);

// The map point of a world position (the vertical coordinate is not used).
Corvane::Math::Vector2 MapPointFromWorld(const HudPlayerPanel& oPanel, const Corvane::Math::Vector3& vWorld);
// The map's offset that brings a map point under the player's marker for the map's present turn r:
// -R(-r) vPoint.
Corvane::Math::Vector2 MapCentringOffset(const HudPlayerPanel& oPanel, const Corvane::Math::Vector2& vPoint);

} // namespace HudMiniMap

// The developer values "Minimap Offset x", "Minimap Offset y" (map units) and "Minimap Angular Offset"
// (radians): the first player's panel writes its race's map offsets into them at every reset, and every
// panel's minimap reads them every racing frame.
extern float g_fMinimapOffsetX;
extern float g_fMinimapOffsetY;
extern float g_fMinimapAngularOffset;
