/*
 * Adds to the base model's loading the search for the body paint materials by mesh name.
 */
#include "Sources/Showroom/HvOldModelAnim.h"

#include "Corvane/Core/ResultCode.h"

int HvOldModelAnim::LoadModel(Corvane::GameServices::Actor& oActor)
{
    if (const int iResult = HvCarModelAnim::LoadModel(oActor))
    {
        return iResult;
    }
    // The search below starts at entry 0, so exactly one node must have loaded.
    if (m_vPartNodes.size() != 1)
    {
        return CV_E_FAILED;
    }
    CollectNamed(m_vPartNodes[0],
                 {"K220_20", "K220_21", "K220_22", "K220_23", "K220_24", "K220_25", "K220_51", "K220_52",
                  "K220_53", "K220_54", "K220_55"},
                 "TRUCKPAINTMASK", false, m_lPaintMaterials);
    return CV_OK;
}
