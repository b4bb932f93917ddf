#include "Sources/Showroom/HvShowRoomDump.h"

#include "Common/Racing/Garage/RcMaterialInterpolator.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Mesh.h"
#include "Corvane/Graphics/GraphNode.h"
#include "Corvane/Graphics/Material.h"
#include "Corvane/Graphics/MaterialDefinition.h"
#include "Corvane/Qel/QelCamera.h"
#include "Corvane/Qel/QelGameEngine.h"
#include "Sources/Showroom/HvCamAnim.h"
#include "Sources/Showroom/HvOrbitCamMode.h"
#include "Sources/Showroom/HvShowRoom.h"

#include <cstdio>
#include <string>

using namespace Corvane;

namespace
{

// The dash tells a missing interpolator from one whose material index is 0.
std::string PaintIndex(const RcMaterialInterpolator* pInterpolator)
{
    return pInterpolator != nullptr ? std::to_string(pInterpolator->GetMaterialIndex()) : "-";
}

// "lit" when its spotlight shows, then "running" when its actor runs.
std::string CarState(const HvShowRoomCar& oCar)
{
    // A car without a spotlight mesh, or whose mesh has no node, reads as dark, and one without an
    // actor as stopped.
    const GameServices::Mesh* pSpot = oCar.GetSpotlightMesh();
    const bool bLit = pSpot != nullptr && pSpot->GetNode() != nullptr && pSpot->GetNode()->IsVisible();
    const bool bRunning = oCar.GetActor() != nullptr && oCar.GetActor()->IsRunning();
    return std::string(bLit ? "lit" : "dark") + "," + (bRunning ? "running" : "stopped");
}

// The race wheels' paint: its reflection factor, its first colour and its reflection texture.
std::string RaceWheelFinish(const HvShowRoomWheels& oWheels)
{
    // Calling front() on an empty list is undefined, so this test must come first.
    if (oWheels.GetRaceWheelPaints().empty())
    {
        return "none";
    }
    // The first paint stands for the whole list, since ApplyFinish writes the same values to each
    // of them.
    const Graphics::MaterialDefinition& oDefinition = oWheels.GetRaceWheelPaints().front()->GetDefinition();
    const Math::Vector4 vColor = oDefinition.GetVector("Color1");
    const auto xReflection = oDefinition.GetTexture("ReflectionMap");
    char szFinish[256];
    // With %g the second race finish starts as 0.4,(0.3569,0.3569,0.3569,0). A long texture path
    // is cut at the buffer's end, which can drop the closing quote.
    std::snprintf(szFinish, sizeof(szFinish), "%g,(%g,%g,%g,%g),\"%s\"",
                  static_cast<double>(oDefinition.GetFloat("ReflectionFactor")),
                  static_cast<double>(vColor.x), static_cast<double>(vColor.y), static_cast<double>(vColor.z),
                  static_cast<double>(vColor.w),
                  xReflection != nullptr ? xReflection->GetResource()->GetPath().c_str() : "");
    return szFinish;
}

} // namespace

void HvShowRoomDump::AppendCars(const HvShowRoom& oShowRoom, std::string& sOut)
{
    std::string sRoom;
    for (const RcMaterialInterpolator* pInterpolator : oShowRoom.GetSceneInterpolators())
    {
        sRoom += (sRoom.empty() ? "" : ",") + PaintIndex(pInterpolator);
    }
    const HvShowRoomWheels& oWheels = oShowRoom.GetWheels();
    // The first race wheel speaks for the others because Show sets the visibility of all of them
    // alike.
    const bool bRaceWheels = !oWheels.GetRaceWheels().empty() && oWheels.GetRaceWheels().front()->IsVisible();
    // The finish is read from the material and not from the wheel set: after a change from set 2
    // to set 0 it still reads as the second finish, because ApplyFinish leaves the paint alone for
    // set 0.
    sOut += "showroom_cars switch=" + std::to_string(oShowRoom.GetCarSwitch()) +
            " wheels=" + std::to_string(oShowRoom.GetWheelSet()) +
            " ambiance=" + (oShowRoom.GetAmbiance() ? "sport" : "classic") +
            " paints=" + PaintIndex(oShowRoom.GetNewCar().GetInterpolator()) + "," +
            PaintIndex(oShowRoom.GetNewCar().GetChildInterpolator()) + "," +
            PaintIndex(oShowRoom.GetOldCar().GetInterpolator()) + " room=" + (sRoom.empty() ? "-" : sRoom) +
            " new=" + CarState(oShowRoom.GetNewCar()) + " old=" + CarState(oShowRoom.GetOldCar()) +
            " race_wheels=" + (bRaceWheels ? "1" : "0") + " finish=" + RaceWheelFinish(oWheels) + "\n";
}

void HvShowRoomDump::AppendCamera(const HvShowRoom& oShowRoom, std::string& sOut)
{
    const QelCamera* pCamera = QelGameEngine::GetCamera(0);
    const HvOrbitCamMode& oOrbit = oShowRoom.GetOrbitMode();
    sOut += "showroom_camera shot=" + std::to_string(oShowRoom.GetCurrentCamAnimIndex());
    // Without a current shot the line keeps its shot index and leaves out the playback fields.
    if (const HvCamAnim* pShot = oShowRoom.GetCurrentCamAnim())
    {
        char szShot[96];
        std::snprintf(szShot, sizeof(szShot), " playing=%d position=%.2f saved=%.2f",
                      pShot->IsPlaying() ? 1 : 0, pShot->GetFramePosition(), pShot->GetSavedFramePosition());
        sOut += szShot;
    }
    // The modes are compared by address: the orbit's values are written only while camera 0 runs
    // this very mode object, so a playing shot doesn't come with distances that have no effect on
    // the view.
    if (pCamera != nullptr && pCamera->GetCurrentMode() == &oOrbit)
    {
        const Math::Vector3& vEye = oOrbit.GetEye();
        char szOrbit[256];
        std::snprintf(
            szOrbit, sizeof(szOrbit),
            " distance=%.3f target=%.3f idle=%.3f direction=%g eye=(%.3f,%.3f,%.3f) fov=%.4f",
            static_cast<double>(oOrbit.GetDistance()), static_cast<double>(oOrbit.GetTargetDistance()),
            static_cast<double>(oOrbit.GetIdleTime()), static_cast<double>(oOrbit.GetAutoDirection()),
            static_cast<double>(vEye.x), static_cast<double>(vEye.y), static_cast<double>(vEye.z),
            static_cast<double>(oOrbit.GetFov()));
        sOut += szOrbit;
    }
    sOut += "\n";
}
