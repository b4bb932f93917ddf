#include "Common/SpeedTree/BillboardShaderSetter.h"

#include "Corvane/Graphics/RenderLayer.h"

using namespace Corvane;

void BillboardShaderSetter::Set(Graphics::RenderLayer& oLayer, const Graphics::RenderInstance& oInstance)
{
    TreeShaderSetter::Set(oLayer, oInstance);
    const auto& oData = static_cast<const BillboardShaderData&>(*oInstance.m_pData);
    if (oData.m_pImages && !oData.m_pImages->empty())
    {
        oLayer.SetVertexShaderConstant(45, oData.m_pImages->front().data(),
                                       static_cast<std::uint32_t>(oData.m_pImages->size()));
    }
    oLayer.SetVertexShaderConstant(40, oData.m_afC40.data(), 5);
}
