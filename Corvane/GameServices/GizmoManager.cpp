/*
 * Appends each gizmo call to one of two lists in a record shared by the static methods, without
 * checking the values, until ClearFrame empties both. The getters return the live lists by
 * reference, so a later Add call or ClearFrame can invalidate an element taken from them.
 */
#include "Corvane/GameServices/GizmoManager.h"

namespace Corvane::GameServices
{

namespace
{

struct GizmoRecord
{
    std::vector<GizmoManager::Cone> m_vCones;
    std::vector<GizmoManager::Box> m_vBoxes;
};

GizmoRecord& Record()
{
    // Made at the first call, so no order of static initialisation matters.
    static GizmoRecord s_oRecord;
    return s_oRecord;
}

} // namespace

void GizmoManager::AddCone(const Math::Vector3& vPosition, const Math::Vector3& vDirection, float fAngle,
                           float fLength, const Graphics::Color32& oColor, int iSlices, int iStacks)
{
    Record().m_vCones.push_back(Cone{vPosition, vDirection, fAngle, fLength, oColor, iSlices, iStacks});
}

void GizmoManager::AddBox(const Math::Matrix34& oPose, const Math::Vector3& vHalfExtents,
                          const Graphics::Color32& oColor)
{
    Record().m_vBoxes.push_back(Box{oPose, vHalfExtents, oColor});
}

const std::vector<GizmoManager::Cone>& GizmoManager::GetCones()
{
    return Record().m_vCones;
}

const std::vector<GizmoManager::Box>& GizmoManager::GetBoxes()
{
    return Record().m_vBoxes;
}

void GizmoManager::ClearFrame()
{
    Record().m_vCones.clear();
    Record().m_vBoxes.clear();
}

} // namespace Corvane::GameServices
