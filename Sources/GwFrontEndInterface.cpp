/*
 * Keeps the registered front-end controller; callers of GetInstance must expect null.
 */
#include "Sources/GwFrontEndInterface.h"

namespace
{

GwFrontEndInterface* s_pInstance = nullptr;

} // namespace

GwFrontEndInterface::~GwFrontEndInterface()
{
    // Another controller may have registered since; its entry stays.
    if (s_pInstance == this)
    {
        s_pInstance = nullptr;
    }
}

GwFrontEndInterface* GwFrontEndInterface::GetInstance()
{
    return s_pInstance;
}

void GwFrontEndInterface::SetInstance(GwFrontEndInterface* pInstance)
{
    s_pInstance = pInstance;
}
