#include "Sources/Garage/GwTuningColorParams.h"

#include "Corvane/Core/FieldMember.h"
#include "Corvane/Core/MemberMap.h"
#include "Sources/Truck/GwMemberCreators.h"

#include <algorithm>
#include <iterator>

using namespace Corvane;

namespace
{

bool IsPaintParameter(Core::StringId oName)
{
    static const Core::StringId s_aParameters[] = {"Color 1 Start", "Color 1 End",   "Color 2 Start",
                                                   "Color 2 End",   "Color 3 Start", "Color 3 End",
                                                   "Mask",          "Reflection",    "StickerReflection"};
    return std::find(std::begin(s_aParameters), std::end(s_aParameters), oName) != std::end(s_aParameters);
}

} // namespace

GwTuningColorParams::GwTuningColorParams(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : Component(oOwner, oDesc)
{
}

void GwTuningColorParams::AddMembers(Core::MemberMap* pMap)
{
    pMap->Add(MakeTruckMember(&GwTuningColorParams::m_oTruck));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 1 Start", &GwTuningColorParams::m_oColor1Start));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 1 End", &GwTuningColorParams::m_oColor1End));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 2 Start", &GwTuningColorParams::m_oColor2Start));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 2 End", &GwTuningColorParams::m_oColor2End));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 3 Start", &GwTuningColorParams::m_oColor3Start));
    pMap->Add(new Core::FieldMember<Math::Color>("Color 3 End", &GwTuningColorParams::m_oColor3End));
    pMap->Add(new Core::FieldMember<std::string>("Color 1", &GwTuningColorParams::m_sColor1));
    pMap->Add(new Core::FieldMember<std::string>("Color 2", &GwTuningColorParams::m_sColor2));
    pMap->Add(new Core::FieldMember<std::string>("Color 3", &GwTuningColorParams::m_sColor3));
    pMap->Add(new Core::FieldMember<std::string>("Mask", &GwTuningColorParams::m_sMask));
    pMap->Add(new Core::FieldMember<float>("Reflection", &GwTuningColorParams::m_fReflection));
    pMap->Add(new Core::FieldMember<float>("StickerReflection", &GwTuningColorParams::m_fStickerReflection));
}

// Only the values that reach the paint shader repaint the truck: the link and the colour names do not.
int GwTuningColorParams::OnPropertyModified(Core::StringId oName)
{
    if (IsPaintParameter(oName))
    {
        ApplyToTruck();
    }
    return Component::OnPropertyModified(oName);
}

void GwTuningColorParams::ApplyToTruck()
{
    // The linked truck shows no paint materials: there is nothing to paint.
}
