/*
 * Turns localisation files into UTF-16 texts that are looked up by number. LoadText parses a file
 * into a map from key to text, SetStringIds supplies the order of the keys, and both end by
 * rebuilding the list that GetString16 indexes, so they may be called in either order.
 * PrintString16 takes its format from GetString16 and fills in the arguments. A failed lookup
 * gives an empty text or s_iEmptyTextId.
 */
#include "Corvane/Core/LocaleManager.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/DataRefusal.h"
#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/ResultCode.h"
#include "Corvane/Core/TextEncoding.h"

#include <cstdio>
#include <string_view>

namespace Corvane::Core
{

namespace
{

std::string_view TrimLeft(std::string_view sText)
{
    const std::size_t uStart = sText.find_first_not_of(" \t");
    return uStart == std::string_view::npos ? std::string_view() : sText.substr(uStart);
}

std::string_view Trim(std::string_view sText)
{
    sText = TrimLeft(sText);
    // On an all-blank text find_last_not_of returns npos, and npos + 1 wraps to 0, so the result
    // is empty.
    return sText.substr(0, sText.find_last_not_of(" \t") + 1);
}

// The two characters '\' 'n' stand for a line break.
std::string ExpandLineBreaks(std::string_view sText)
{
    std::string sOut;
    sOut.reserve(sText.size());
    for (std::size_t i = 0; i < sText.size(); ++i)
    {
        // A backslash at the end of the text or before another character stays as it is, so "\t"
        // remains two characters.
        if (sText[i] == '\\' && i + 1 < sText.size() && sText[i + 1] == 'n')
        {
            sOut.push_back('\n');
            ++i;
            continue;
        }
        sOut.push_back(sText[i]);
    }
    return sOut;
}

// One "KEY = text" line; comments and blank lines are skipped, a line without a key is reported and skipped.
void ReadLine(std::string_view sLine, std::unordered_map<StringId, std::u16string>& oTexts)
{
    if (!sLine.empty() && sLine.back() == '\r')
    {
        sLine.remove_suffix(1);
    }
    sLine = TrimLeft(sLine);
    if (sLine.empty() || sLine.front() == '#')
    {
        return;
    }
    const std::size_t uEquals = sLine.find('=');
    const std::string_view sKey = Trim(sLine.substr(0, uEquals));
    if (!CV_TEST(uEquals != std::string_view::npos && !sKey.empty()))
    {
        return;
    }
    // The first '=' splits the line and blanks at the end of the text stay: "A = b = c" gives key
    // "A" and text "b = c". A key that is there already gets the new text.
    oTexts[StringId(sKey)] = Utf8ToUtf16(ExpandLineBreaks(TrimLeft(sLine.substr(uEquals + 1))));
}

void ReadTexts(std::string_view sBytes, std::unordered_map<StringId, std::u16string>& oTexts)
{
    constexpr std::string_view sByteOrderMark = "\xEF\xBB\xBF";
    if (sBytes.substr(0, sByteOrderMark.size()) == sByteOrderMark)
    {
        sBytes.remove_prefix(sByteOrderMark.size());
    }
    while (!sBytes.empty())
    {
        const std::size_t uEnd = sBytes.find('\n');
        ReadLine(sBytes.substr(0, uEnd), oTexts);
        sBytes.remove_prefix(uEnd == std::string_view::npos ? sBytes.size() : uEnd + 1);
    }
}

} // namespace

LocaleManager& LocaleManager::GetInstance()
{
    static LocaleManager s_oInstance;
    return s_oInstance;
}

int LocaleManager::LoadText(const VirtualPath& oPath, const char* szLanguage, bool bReplace)
{
    std::string sBytes;
    const FileSystemController& oFiles = FileSystemController::GetInstance();
    if (!oFiles.ReadFile(oPath, sBytes))
    {
        const bool bFound = oFiles.Exists(oPath);
        std::fprintf(stderr, "data: localisation %s %s\n", oPath.c_str(),
                     bFound ? "cannot be read" : "not found");
        DataRefusal::Note(oPath.GetString(), bFound ? "cannot be read" : "not found");
        return bFound ? CV_E_FAILED : CV_E_MISSING;
    }
    // Without bReplace the file is laid over the loaded texts, and keys it does not name keep
    // theirs.
    if (bReplace)
    {
        m_oTextByKey.clear();
    }
    ReadTexts(sBytes, m_oTextByKey);
    m_sLanguage = szLanguage != nullptr ? szLanguage : "";
    RebuildTextById();
    return CV_OK;
}

void LocaleManager::SetStringIds(const StringId* pKeys)
{
    m_oKeys.clear();
    m_oKeyIndex.clear();
    for (const StringId* pKey = pKeys; pKey != nullptr && !pKey->IsEmpty(); ++pKey)
    {
        // emplace keeps the first index of a key listed twice, while m_oKeys still grows, so later
        // ids go on matching their place in the table.
        m_oKeyIndex.emplace(*pKey, static_cast<int>(m_oKeys.size()));
        m_oKeys.push_back(*pKey);
    }
    RebuildTextById();
}

// The reference points into m_oTextById or to the shared empty text. The next LoadText or
// SetStringIds rebuilds the list, so it must not be kept across them.
const std::u16string& LocaleManager::GetString16(int iId) const
{
    static const std::u16string s_sNoText;
    if (iId < 0 || static_cast<std::size_t>(iId) >= m_oTextById.size())
    {
        return s_sNoText;
    }
    return m_oTextById[static_cast<std::size_t>(iId)];
}

int LocaleManager::GetLocaId(const StringId& oKey) const
{
    const auto oIt = m_oKeyIndex.find(oKey);
    return oIt == m_oKeyIndex.end() ? s_iEmptyTextId : oIt->second;
}

std::u16string LocaleManager::PrintString16(int iId, const std::vector<std::u16string>& oArguments) const
{
    const std::u16string& sFormat = GetString16(iId);
    std::u16string sOut;
    sOut.reserve(sFormat.size());
    for (std::size_t i = 0; i < sFormat.size(); ++i)
    {
        const char16_t cNext = i + 1 < sFormat.size() ? sFormat[i + 1] : u'\0';
        // A '%' with no digit 1 to 9 or second '%' after it is plain text: "5% off" and "%0" come
        // out unchanged.
        if (sFormat[i] != u'%' || (cNext != u'%' && (cNext < u'1' || cNext > u'9')))
        {
            sOut.push_back(sFormat[i]);
            continue;
        }
        ++i;
        if (cNext == u'%')
        {
            sOut.push_back(u'%');
            continue;
        }
        // "%1" gives index 0. One digit is read, so "%12" is the first argument followed by '2'; a
        // number past the arguments adds nothing.
        const std::size_t uArgument = static_cast<std::size_t>(cNext - u'1');
        if (uArgument < oArguments.size())
        {
            sOut += oArguments[uArgument];
        }
    }
    return sOut;
}

void LocaleManager::RebuildTextById()
{
    m_oTextById.assign(m_oKeys.size(), std::u16string());
    for (std::size_t i = 0; i < m_oKeys.size(); ++i)
    {
        const auto oIt = m_oTextByKey.find(m_oKeys[i]);
        if (oIt != m_oTextByKey.end())
        {
            m_oTextById[i] = oIt->second;
        }
    }
}

} // namespace Corvane::Core
