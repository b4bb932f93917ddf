/*
 * Supplies the fixed texts and clip labels of the technical sheet to the folding stack it derives
 * from. Init gives InitSections the root, the wording of a failure, the focus script and a
 * callback; the callback gets a section's index and builds it from the table row of the same
 * index, so row order is section order.
 */
#include "Sources/Showroom/HvInfoArray.h"

using namespace Corvane;

namespace
{

// Handed on with %d still open, so one pattern serves the six sections.
constexpr char s_szSetInfoArray[] = "return function () GwGameEngine.HalvardSetInfoArray( %d ) end";

// One section's row. Title n belongs to value n, and m_iLineCount says how many pairs count: the
// slots after them are null pointers. The row for the wheels has a count of 2 and fills slots 0
// and 1 only. Nothing derives the count, so it must change together with the texts.
struct SectionDesc
{
    int m_iLineCount;
    const char16_t* m_szHeading;
    const char16_t* m_aszTitles[HvArraySection::s_iMaxLines];
    // A value may run over two lines: the chassis frame reads "Steel monocoque with", then
    // "aluminium sub-frames" beside a blank title, and that second line is part of the count of 3.
    const char16_t* m_aszValues[HvArraySection::s_iMaxLines];
    const char* m_szStartLabel;
    const char* m_szEndLabel;
};

// The fourth section's labels are the movie's own: its unfolded end lies after its folded start.
const SectionDesc s_aSections[HvInfoArray::s_iCount] = {
    {4,
     u"Dimensions and capacities",
     {u"Overall dimensions", u"Front and rear track", u"Fuel tank", u"Kerb weight"},
     {u"4,180 x 1,790 x 1,310 mm", u"1,520 / 1,505 mm", u"62 litres", u"1,240 kg"},
     "Top4_start",
     "Top4_end"},
    {7,
     u"Engine",
     {u"Layout", u"Type", u"Bore and stroke", u"Injection and ignition", u"Maximum power", u"Maximum torque",
      u"Maximum engine speed"},
     {u"Front, longitudinal", u"Straight six, 24 valves", u"86 x 86 mm", u"Multipoint, electronic",
      u"250 hp at 6,800 rpm", u"290 Nm at 4,900 rpm", u"7,400 rpm"},
     "Middle7_start",
     "Middle7_end"},
    {5,
     u"Transmission",
     {u"Drive", u"Gearbox", u"Gear control", u"Differential", u"Clutch"},
     {u"Rear wheels", u"Six speeds", u"Floor lever", u"Limited slip", u"Single dry plate"},
     "Middle5_start",
     "Middle5_end"},
    {3,
     u"Running gear and suspension",
     {u"Suspension", u"Front brakes", u"Rear brakes"},
     {u"Double wishbones all round", u"Ventilated discs, 320 mm", u"Discs, 300 mm"},
     "Middle3_start",
     "Middle3_end"},
    {2,
     u"Wheels",
     {u"Rims", u"Tyres"},
     {u"18 in light alloy", u"235/40 R18"},
     "Middle2_start",
     "Middle4_end"},
    {3,
     u"Chassis",
     {u"Frame type", u"", u"Body"},
     {u"Steel monocoque with", u"aluminium sub-frames", u"Two-door coupe"},
     "Bottom3_start",
     "Bottom3_end"},
};

} // namespace

int HvInfoArray::Init(Graphics::HudNode* pRoot)
{
    return InitSections(pRoot, "the technical sheet stops at section", s_szSetInfoArray,
                        [](HvArraySection& oSection, Graphics::HudNode* pParent, int i)
                        {
                            const SectionDesc& oDesc = s_aSections[i];
                            // The end label goes in before the start label, the reverse of the
                            // struct's order; both are plain strings, so a swap would still
                            // compile.
                            return oSection.Init(pParent, oDesc.m_iLineCount, oDesc.m_szHeading,
                                                 oDesc.m_aszTitles, oDesc.m_aszValues, oDesc.m_szEndLabel,
                                                 oDesc.m_szStartLabel);
                        });
}
