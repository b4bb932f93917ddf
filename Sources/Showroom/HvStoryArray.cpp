/*
 * Supplies the text and the timeline labels of the brand story and leaves the building to the
 * folding stack. Init gives InitSections a callback that receives a chapter with its index and
 * initialises it from the table row of the same number.
 */
#include "Sources/Showroom/HvStoryArray.h"

using namespace Corvane;

namespace
{

constexpr char s_szSetStoryArray[] = "return function () GwGameEngine.HalvardSetStoryArray( %d ) end";

struct ChapterDesc
{
    const char16_t* m_szTitle;
    const char16_t* m_szText;
    const char* m_szStartLabel;
    const char* m_szEndLabel;
};

// Sized by the stack's count: a row too many doesn't compile, while a row too few leaves null
// pointers in the last entry.
const ChapterDesc s_aChapters[HvStoryArray::s_iCount] = {
    {u"The brand",
     u"Founded by two coachbuilders in a small workshop, the brand grew from hand-built roadsters into a "
     u"maker "
     u"of light, quick coupes that kept the workshop's care for every detail.",
     "Brisa1_start", "Brisa1_end"},
    {u"1968: the first K220",
     u"The first K220 left the works with a straight six up front and a body drawn to be narrow and low; it "
     u"sold out within the year and made the brand's name.",
     "Brisa2_start", "Brisa2_end"},
    {u"The K220 in motor sport",
     u"Privateers took the first K220 to hill climbs and endurance races, where its balance and its brakes "
     u"won it class after class for a decade.",
     "Brisa3_start", "Brisa3_end"},
};

} // namespace

int HvStoryArray::Init(Graphics::HudNode* pRoot)
{
    return InitSections(pRoot, "the brand story stops at chapter", s_szSetStoryArray,
                        [](HvStoryChapter& oChapter, Graphics::HudNode* pParent, int i)
                        {
                            const ChapterDesc& oDesc = s_aChapters[i];
                            // The end label goes before the start label, the reverse of the
                            // table's order; both have the same type, so the compiler wouldn't
                            // notice a swap.
                            return oChapter.Init(pParent, i, oDesc.m_szTitle, oDesc.m_szText,
                                                 oDesc.m_szEndLabel, oDesc.m_szStartLabel);
                        });
}
