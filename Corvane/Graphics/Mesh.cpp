/*
 * Keeps one list of material slots per level of detail; AddLOD fixes how many slots a level has,
 * and SetMaterial only replaces what an existing slot holds.
 */
#include "Corvane/Graphics/Mesh.h"

#include "Corvane/Core/DataCheck.h"

namespace Corvane::Graphics
{

const Mesh::MaterialList& Mesh::GetMaterials(int iLOD) const
{
    // Static, so the reference returned for a bad level stays valid.
    static const MaterialList s_vNone;
    return iLOD >= 0 && iLOD < GetLODCount() ? m_vLODs[static_cast<std::size_t>(iLOD)] : s_vNone;
}

void Mesh::SetMaterial(int iLOD, int iSlot, Core::StrongPtr<MaterialHolder> pHolder)
{
    if (!CV_TEST(iLOD >= 0 && iLOD < GetLODCount()))
    {
        return;
    }
    MaterialList& vMaterials = m_vLODs[static_cast<std::size_t>(iLOD)];
    if (CV_TEST(iSlot >= 0 && static_cast<std::size_t>(iSlot) < vMaterials.size()))
    {
        vMaterials[static_cast<std::size_t>(iSlot)] = std::move(pHolder);
    }
}

void Mesh::AddLOD(MaterialList vMaterials)
{
    // Growing may move the lists: don't hold a reference from GetMaterials across this call.
    m_vLODs.push_back(std::move(vMaterials));
}

} // namespace Corvane::Graphics
