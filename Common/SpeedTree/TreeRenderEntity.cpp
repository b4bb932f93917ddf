#include "Common/SpeedTree/TreeRenderEntity.h"

#include "Corvane/Core/MenuDebug.h"
#include "Corvane/Core/StringId.h"

using namespace Corvane;

float TreeRenderEntity::s_fZOffsetFactor = 1.4f;

int TreeRenderEntity::Init(ForestState* pForest, Kind eKind, std::uint32_t uMask, const char* szName,
                           std::uint32_t uPassIndex)
{
    if (!Core::MenuDebug::Find("Graphic/SpeedTree/Z offset factor"))
    {
        Core::MenuDebug::OpenDirectory("Graphic");
        Core::MenuDebug::OpenDirectory("SpeedTree");
        Core::MenuDebug::AddFloat("Z offset factor", &s_fZOffsetFactor, -10.0f, 10.0f, 0.1f);
        Core::MenuDebug::CloseDirectory();
        Core::MenuDebug::CloseDirectory();
    }
    m_pForest = pForest;
    m_eKind = eKind;
    m_uMask = uMask;
    m_uPassIndex = uPassIndex;
    SetName(Core::StringId(szName));
    SetBoundingSphere(Math::Vector3(), 100000.0f);
    return 0;
}
