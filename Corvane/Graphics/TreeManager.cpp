/*
 * Supplies the base parts of the tree manager: shader setter creators that are null until
 * assigned, a Create that only checks the forest count, and a DescribeDraws that describes
 * nothing.
 */
#include "Corvane/Graphics/TreeManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/ResultCode.h"

namespace Corvane::Graphics
{

TreeManager::ShaderSetterCreator TreeManager::s_pTreeGeomShaderSetterCreator = nullptr;
TreeManager::ShaderSetterCreator TreeManager::s_pLeafCardShaderSetterCreator = nullptr;
TreeManager::ShaderSetterCreator TreeManager::s_pBillboardShaderSetterCreator = nullptr;

int TreeManager::Create(std::uint32_t uForestCount)
{
    return CV_TEST(uForestCount > 0) ? CV_OK : CV_E_FAILED;
}

void TreeManager::DescribeDraws(std::uint32_t, std::uint32_t, const std::vector<RenderLayer::Draw>&,
                                std::vector<std::string>& vDrawn) const
{
    // Clearing keeps texts from an earlier call from being taken for this one's.
    vDrawn.clear();
}

} // namespace Corvane::Graphics
