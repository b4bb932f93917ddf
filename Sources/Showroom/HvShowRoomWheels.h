#pragma once
// The showroom's wheel sets: the showroom wheels and the race wheels found under the meshes of the actor
// "Wheels", and the race wheels' own paint materials that the two race finishes set. Held by value by
// HvShowRoom; the nodes belong to the level's meshes, the textures to the holder. No frame slot.

#include "Corvane/Graphics/TextureManager.h"

#include <list>
#include <string>
#include <vector>

namespace Corvane::GameServices
{
class Actor;
}
namespace Corvane::Graphics
{
class GraphNode;
class Material;
} // namespace Corvane::Graphics

class HvShowRoomWheels
{
public:
    static constexpr int s_iPairCount = 7; // showroom wheel i goes with race wheel i
    static constexpr int s_iSetCount = 3;  // 0 the showroom wheels, 1 and 2 the race wheels' two finishes

    // Loads the two finishes' reflection textures.
    void LoadTextures();
    // The same two into the holders of a car that shows the race wheels (the test drive's).
    static void LoadTextures(Corvane::Graphics::TextureManager::TextureHolder& xChromeBrush,
                             Corvane::Graphics::TextureManager::TextureHolder& xReflectionBlur);
    // The names of the showroom wheel and the race wheel of pair iPair (0 to s_iPairCount - 1).
    static std::string ShowroomWheelName(int iPair);
    static const char* RaceWheelName(int iPair);
    // The finish of race set iSet (1 or 2) on the race wheels' paint materials; other sets change nothing.
    static void ApplyFinish(int iSet, const std::list<Corvane::Graphics::Material*>& lPaints,
                            const Corvane::Graphics::TextureManager::TextureHolder& xChromeBrush,
                            const Corvane::Graphics::TextureManager::TextureHolder& xReflectionBlur);
    // Lists the wheel nodes under the meshes of the children of pWheels and gives the third race wheel's
    // "METALLICCARPAINT" materials private copies: 0, or 0x10000 (reported) without the actor or with
    // either list empty.
    int Collect(Corvane::GameServices::Actor* pWheels);
    // Shows set iSet (0 to 2) and gives the race wheels' paint its finish; any other set changes nothing.
    void Show(int iSet) const;

    const std::vector<Corvane::Graphics::GraphNode*>& GetShowroomWheels() const { return m_vShowroomWheels; }
    const std::vector<Corvane::Graphics::GraphNode*>& GetRaceWheels() const { return m_vRaceWheels; }
    const std::list<Corvane::Graphics::Material*>& GetRaceWheelPaints() const { return m_lRaceWheelPaints; }

private:
    std::vector<Corvane::Graphics::GraphNode*> m_vShowroomWheels;
    std::vector<Corvane::Graphics::GraphNode*> m_vRaceWheels;
    std::list<Corvane::Graphics::Material*> m_lRaceWheelPaints; // private copies owned by the meshes
    Corvane::Graphics::TextureManager::TextureHolder m_xReflectionBlur;
    Corvane::Graphics::TextureManager::TextureHolder m_xChromeBrush;
};
