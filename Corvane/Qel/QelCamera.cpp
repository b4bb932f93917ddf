#include "Corvane/Qel/QelCamera.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Qel/QelCameraMode.h"

#include <algorithm>

namespace Corvane
{

namespace
{

template <class T> void Erase(std::vector<T*>& vList, const T* pItem)
{
    vList.erase(std::remove(vList.begin(), vList.end(), pItem), vList.end());
}

} // namespace

QelCamera::~QelCamera()
{
    for (QelCameraMode* pMode : m_vModes)
    {
        Erase(pMode->m_vCameras, this);
    }
}

void QelCamera::AddMode(QelCameraMode* pMode)
{
    if (!CV_TEST(pMode != nullptr) || std::find(m_vModes.begin(), m_vModes.end(), pMode) != m_vModes.end())
    {
        return;
    }
    m_vModes.push_back(pMode);
    pMode->m_vCameras.push_back(this);
}

void QelCamera::EnterMode(QelCameraMode* pMode)
{
    if (!CV_TEST(pMode != nullptr && std::find(m_vModes.begin(), m_vModes.end(), pMode) != m_vModes.end()))
    {
        return;
    }
    pMode->PreEnter(*this);
    if (m_pCurrentMode && m_pCurrentMode != pMode)
    {
        m_pCurrentMode->Overrided(*this, *pMode);
    }
    m_pCurrentMode = pMode;
    pMode->Enter(*this);
}

void QelCamera::ExitMode(QelCameraMode* pMode)
{
    if (!pMode || pMode != m_pCurrentMode)
    {
        return;
    }
    pMode->PreExit(*this);
    m_pCurrentMode = nullptr;
    pMode->Exit(*this);
}

void QelCamera::RemoveMode(Core::StringId oName)
{
    QelCameraMode* pMode = FindMode(oName);
    if (!pMode)
    {
        return;
    }
    ExitMode(pMode);
    Forget(*pMode);
}

QelCameraMode* QelCamera::FindMode(Core::StringId oName) const
{
    const auto it = std::find_if(m_vModes.begin(), m_vModes.end(),
                                 [oName](const QelCameraMode* pMode) { return pMode->GetName() == oName; });
    return it == m_vModes.end() ? nullptr : *it;
}

void QelCamera::Update()
{
    if (!m_pCurrentMode)
    {
        return;
    }
    m_pCurrentMode->Update(*this);
    Graphics::Camera& oGfxCamera = *GetGfxEngineCamera();
    oGfxCamera.SetMatrix(m_pCurrentMode->GetMatrix());
    oGfxCamera.SetFov(m_pCurrentMode->GetFov());
    oGfxCamera.SetPlanes(m_pCurrentMode->GetNearPlane(), m_pCurrentMode->GetFarPlane());
}

void QelCamera::Forget(QelCameraMode& oMode)
{
    if (m_pCurrentMode == &oMode)
    {
        m_pCurrentMode = nullptr;
    }
    Erase(m_vModes, &oMode);
    Erase(oMode.m_vCameras, this);
}

} // namespace Corvane
