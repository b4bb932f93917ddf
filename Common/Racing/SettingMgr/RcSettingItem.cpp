/*
 * Gives tree items their shared menu drawing and XML handling. NewElement starts an element from
 * the tag and name, AppendAttribute adds values to it, and ReadAttributes takes the name back from
 * one. Tags and values are copied into the document's memory pool, so the element does not depend
 * on the item's strings.
 */
#include "Common/Racing/SettingMgr/RcSettingItem.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Graphics/RenderUtils.h"
#include "Corvane/Math/Color.h"

#include <rapidxml/rapidxml.hpp>

namespace
{

constexpr float MENU_COLUMN_WIDTH = 32.0f; // pixels per level below the root
constexpr float MENU_ROW_HEIGHT = 20.0f;   // pixels
constexpr Corvane::Math::Color MENU_COLOUR(0.5f, 1.0f, 0.5f, 1.0f);

} // namespace

bool RcSettingItem::ReadAttributes(const rapidxml::xml_node<char>& oElement)
{
    std::string sName;
    // Without the attribute the item keeps the name it had.
    if (!CV_TEST(ReadAttribute(oElement, "name", sName)))
    {
        return false;
    }
    SetName(sName);
    return true;
}

void RcSettingItem::DrawMenuLine(int iDepth, int& iRow, int& iIndex, const std::string& sText)
{
    // Lines outside the window are skipped but still counted, which lets the list scroll: starting
    // at row -3, the fourth line is the first one drawn, at height 0. Depth 2 on row 3 lands at x
    // 64, y 60.
    if (iRow >= 0 && iRow < MENU_ROW_COUNT)
    {
        Corvane::Graphics::RenderUtils::Printf2D(static_cast<float>(iDepth) * MENU_COLUMN_WIDTH,
                                                 static_cast<float>(iRow) * MENU_ROW_HEIGHT, MENU_COLOUR,
                                                 "%s", sText.c_str());
    }
    ++iRow;
    ++iIndex;
}

rapidxml::xml_node<char>* RcSettingItem::NewElement(rapidxml::xml_document<char>& oDocument) const
{
    // rapidxml keeps the pointer it is given, hence the copy of the tag.
    rapidxml::xml_node<char>* pElement =
        oDocument.allocate_node(rapidxml::node_element, oDocument.allocate_string(GetTag().c_str()));
    AppendAttribute(oDocument, *pElement, "name", GetName());
    return pElement;
}

void RcSettingItem::AppendAttribute(rapidxml::xml_document<char>& oDocument,
                                    rapidxml::xml_node<char>& oElement, const char* szName,
                                    std::string_view sValue)
{
    // A terminated copy: the view need not be terminated, and an empty value must stay empty.
    char* szValue = oDocument.allocate_string(nullptr, sValue.size() + 1);
    sValue.copy(szValue, sValue.size());
    szValue[sValue.size()] = '\0';
    // No lengths are passed, so the value is measured by its terminator. szName is not copied and
    // must outlive the document, as a literal does.
    oElement.append_attribute(oDocument.allocate_attribute(szName, szValue));
}

bool RcSettingItem::ReadAttribute(const rapidxml::xml_node<char>& oElement, const char* szName,
                                  std::string& sOut)
{
    const rapidxml::xml_attribute<char>* pAttribute = oElement.first_attribute(szName);
    if (!pAttribute)
    {
        return false;
    }
    // Uses the stored size, since rapidxml can be told to parse without terminating its strings.
    sOut.assign(pAttribute->value(), pAttribute->value_size());
    return true;
}
