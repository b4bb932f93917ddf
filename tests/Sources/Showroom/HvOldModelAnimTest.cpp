// The older Brisa's model: its body paint found by the model's named paint meshes and repainted from the
// paint list.

#include "Sources/Showroom/HvOldModelAnim.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/Material.h"
#include "Sources/Showroom/HvVehicle.h"
#include "tests/Support/Game/ModelCarFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Corvane;

namespace
{

class HvOldModelAnimTest : public ModelCarFixture
{
};

} // namespace

TEST_F(HvOldModelAnimTest, ItsNamedBodyMeshesTakeThePaint)
{
    const std::string sOld =
        "    { Class = 'Mesh', Properties = { Model = 'K220', Nodes = {'K220_20 0 0 0 1', "
        "'K220_55 0 0 0 2', 'K220_30 0 0 0 1'} } },\n" +
        s_sPaints + s_sRootAnimation;
    WriteLevel("OLD_BRISA", s_sBody + s_sPaints + s_sRootAnimation, "", sOld, "");
    Load("OLD_BRISA");
    HvOldModelAnim oModel(m_pOld, m_pOwner, true);
    ASSERT_EQ(oModel.Init(), CV_OK);
    // K220_20 and both levels of K220_55; K220_30 is not body paint. They are the model's own copies.
    ASSERT_EQ(oModel.GetPaintMaterials().size(), 3u);
    EXPECT_EQ(oModel.GetPaintMaskCopies().size(), 4u);
    for (const Graphics::Material* pPaint : oModel.GetPaintMaterials())
    {
        EXPECT_NE(std::find(oModel.GetPaintMaskCopies().begin(), oModel.GetPaintMaskCopies().end(), pPaint),
                  oModel.GetPaintMaskCopies().end());
    }
    oModel.SetColour(0);
    oModel.SetColour(2);
    for (const Graphics::Material* pPaint : oModel.GetPaintMaterials())
    {
        EXPECT_EQ(pPaint->GetDefinition().GetVector(Core::StringId("Tint")),
                  Math::Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    }
    // The other copies keep their paint.
    EXPECT_FALSE(oModel.GetPaintMaskCopies().back()->GetDefinition().HasVector(Core::StringId("Tint")));
}
