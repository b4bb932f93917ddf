#pragma once
// Finds the two description labels of an information symbol of the selection page: oPair's first node
// becomes its symbol "TXT_Description", its second its symbol "TXT_InfoMode". A null symbol gives
// CV_E_FAILED and stores nothing; otherwise both are stored, a missing one as null, and the result is 0 when
// both were found, else CV_E_FAILED.

#include <utility>

namespace Corvane::Graphics
{
class FlashRenderer;
class HudNode;
} // namespace Corvane::Graphics

int BindDescriptionLabels(const Corvane::Graphics::FlashRenderer* pSymbol,
                          std::pair<Corvane::Graphics::HudNode*, Corvane::Graphics::HudNode*>& oPair);
