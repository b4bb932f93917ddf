#pragma once
// A HUD node placed in the world: what hangs under it (text labels) is drawn at its world matrix as a view's
// camera sees it. Shown while it hangs under a local player's 3D HUD item list
// (Game::GameContext::GetHud3DItemList); owned like any node. Headless: the matrix, the projection mode and
// the field of view are kept, and the dump shows where the list stands.

#include "Corvane/Graphics/HudNode.h"
#include "Corvane/Math/Matrix34.h"

namespace Corvane::Graphics
{

class HudList3D : public HudNode
{
    CV_CLASS_RECORD(HudList3D, HudNode);

public:
    using HudNode::HudNode;

    // World space.
    void SetWorldMatrix(const Math::Matrix34& oMatrix) { m_oWorldMatrix = oMatrix; }
    const Math::Matrix34& GetWorldMatrix() const { return m_oWorldMatrix; }
    // How the children are projected: a value of the engine's HudProjectionMode, kept as given.
    void SetProjectionMode(int iMode) { m_iProjectionMode = iMode; }
    int GetProjectionMode() const { return m_iProjectionMode; }
    // Degrees; the view's own while 0.
    void SetFieldOfView(float fDegrees) { m_fFieldOfView = fDegrees; }
    float GetFieldOfView() const { return m_fFieldOfView; }

protected:
    void AppendDumpState(std::string& sLine) const override;

private:
    Math::Matrix34 m_oWorldMatrix;
    int m_iProjectionMode = 0;
    float m_fFieldOfView = 0.0f;
};

} // namespace Corvane::Graphics
