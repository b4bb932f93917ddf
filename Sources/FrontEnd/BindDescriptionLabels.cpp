/*
 * Looks up two named nodes of a symbol; both lookups run before the test, so after a failure one
 * of the pair may still be valid.
 */
#include "Sources/FrontEnd/BindDescriptionLabels.h"

#include "Corvane/Core/ResultCode.h"
#include "Corvane/Graphics/FlashRenderer.h"

int BindDescriptionLabels(const Corvane::Graphics::FlashRenderer* pSymbol,
                          std::pair<Corvane::Graphics::HudNode*, Corvane::Graphics::HudNode*>& oPair)
{
    if (pSymbol == nullptr)
    {
        return CV_E_FAILED;
    }
    oPair.first = pSymbol->GetSymbol("TXT_Description");
    oPair.second = pSymbol->GetSymbol("TXT_InfoMode");
    return oPair.first && oPair.second ? CV_OK : CV_E_FAILED;
}
