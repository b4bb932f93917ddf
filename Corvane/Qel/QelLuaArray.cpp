/*
 * Holds a tree of Lua-like values (nil, number, boolean, string or table), reads it from text and
 * writes it back as text. Build runs QelLuaArrayParser on a fresh value and replaces the current
 * one only when the whole text was read. The parser moves one position, m_uPos, through the text;
 * a step that returns false ends the whole read, and GetLine then turns the position into a line
 * number. Entries keep the order in which they were first added, and Dump and LineDump write them
 * in that order through WriteValue.
 */
#include "Corvane/Qel/QelLuaArray.h"

#include "Corvane/Core/DataCheck.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Corvane
{

namespace
{

// Bounds the recursion of ParseValue and ParseTable: 32 levels are read, and the brace that would
// open a 33rd is refused.
constexpr int s_iMaxDepth = 32; // nested tables a settings text may hold

// Words that Lua reserves, so they cannot stand as a bare key: a field called end has to be
// written as ["end"].
const char* const s_aszKeywords[] = {"and", "break",    "do",     "else", "elseif", "end",   "false",
                                     "for", "function", "if",     "in",   "local",  "nil",   "not",
                                     "or",  "repeat",   "return", "then", "true",   "until", "while"};

bool IsKeyword(std::string_view sWord)
{
    for (const char* szKeyword : s_aszKeywords)
    {
        if (sWord == szKeyword)
        {
            return true;
        }
    }
    return false;
}

bool IsNameStart(char c)
{
    // The cast matters: the character functions are undefined for negative values, which a plain
    // char above 127 may have.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsName(std::string_view sWord)
{
    if (sWord.empty() || !IsNameStart(sWord[0]) || IsKeyword(sWord))
    {
        return false;
    }
    for (const char c : sWord)
    {
        if (!IsNameChar(c))
        {
            return false;
        }
    }
    return true;
}

// A string as Lua reads it back to the same bytes.
void WriteString(std::string& sOut, const std::string& sValue)
{
    sOut += '"';
    for (const char c : sValue)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
        {
            sOut += '\\';
            sOut += c;
        }
        else if (c == '\n')
        {
            sOut += "\\n";
        }
        else if (u < 0x20 || u == 0x7F)
        {
            char szCode[8];
            // Three digits, zero-filled, so that a digit which follows is not drawn into the code:
            // byte 1 and then the character 2 gives \0012, read back as \001 and 2.
            std::snprintf(szCode, sizeof(szCode), "\\%03u", static_cast<unsigned>(u));
            sOut += szCode;
        }
        else
        {
            sOut += c;
        }
    }
    sOut += '"';
}

void WriteNumber(std::string& sOut, double dValue)
{
    char szNumber[32];
    // Whole numbers are written without a point or exponent, 3.0 as 3. The bound keeps the cast to
    // long long in range; larger values and fractions get 17 significant digits, enough to read
    // back the same double.
    if (std::nearbyint(dValue) == dValue && std::fabs(dValue) < 1e15)
    {
        std::snprintf(szNumber, sizeof(szNumber), "%lld", static_cast<long long>(dValue));
    }
    else
    {
        std::snprintf(szNumber, sizeof(szNumber), "%.17g", dValue);
    }
    sOut += szNumber;
}

void WriteKey(std::string& sOut, const QelLuaArray::Key& oKey)
{
    // An empty name marks an index key, so a list entry is written as [1]. A name that is no plain
    // identifier goes in brackets and quotes.
    if (oKey.m_sName.empty())
    {
        sOut += '[' + std::to_string(oKey.m_iIndex) + ']';
    }
    else if (IsName(oKey.m_sName))
    {
        sOut += oKey.m_sName;
    }
    else
    {
        sOut += '[';
        WriteString(sOut, oKey.m_sName);
        sOut += ']';
    }
}

} // namespace

// Reads the table text subset; every refusal names its line.
class QelLuaArrayParser
{
public:
    explicit QelLuaArrayParser(std::string_view sText) : m_sText(sText) {}

    bool ParseFile(QelLuaArray& oOut)
    {
        // The file level is itself a table whose entries are the globals. A semicolon may follow
        // each assignment, and a repeated name fills the same entry again, so the last value
        // stands.
        oOut.Clear();
        oOut.m_eKind = QelLuaArray::E_KIND_TABLE;
        for (SkipSpace(); m_uPos < m_sText.size(); SkipSpace())
        {
            std::string sName;
            if (!ReadName(sName) || !Expect('=') || !ParseValue(oOut.Entry({sName, 0}), 0))
            {
                return false;
            }
            SkipSpace();
            Accept(';');
        }
        return true;
    }

    int GetLine() const
    {
        // Counted afresh from the start of the text, which costs nothing while parsing and is
        // needed only for a refusal.
        int iLine = 1;
        for (std::size_t i = 0; i < m_uPos && i < m_sText.size(); ++i)
        {
            iLine += m_sText[i] == '\n' ? 1 : 0;
        }
        return iLine;
    }

private:
    bool ParseValue(QelLuaArray& oOut, int iDepth)
    {
        SkipSpace();
        if (m_uPos >= m_sText.size())
        {
            return false;
        }
        const char c = m_sText[m_uPos];
        if (c == '{')
        {
            // The depth is that of the enclosing table, 0 at file level, so the check comes before
            // the new level is entered.
            return iDepth < s_iMaxDepth && ParseTable(oOut, iDepth + 1);
        }
        if (c == '"' || c == '\'')
        {
            oOut.m_eKind = QelLuaArray::E_KIND_STRING;
            return ReadString(oOut.m_sString);
        }
        // Must come before the number case, which takes whatever is left, a leading minus
        // included.
        if (IsNameStart(c))
        {
            return ReadWord(oOut);
        }
        oOut.m_eKind = QelLuaArray::E_KIND_NUMBER;
        return ReadNumber(oOut.m_dNumber);
    }

    bool ReadWord(QelLuaArray& oOut)
    {
        std::string sWord;
        while (m_uPos < m_sText.size() && IsNameChar(m_sText[m_uPos]))
        {
            sWord += m_sText[m_uPos++];
        }
        oOut.m_eKind = sWord == "nil" ? QelLuaArray::E_KIND_NIL : QelLuaArray::E_KIND_BOOLEAN;
        oOut.m_bBoolean = sWord == "true";
        // Any other word is refused, so a variable or a function call cannot stand as a value.
        return sWord == "true" || sWord == "false" || sWord == "nil";
    }

    // Called with the position on the opening brace. Entries without a key count up from 1, and
    // nil ones use up their index too: { nil, 5 } leaves only entry 2. As nil entries go after the
    // loop, a later x = nil also removes an earlier x. A text that ends inside the table is
    // refused by ParseValue.
    bool ParseTable(QelLuaArray& oOut, int iDepth)
    {
        ++m_uPos; // '{'
        oOut.Clear();
        oOut.m_eKind = QelLuaArray::E_KIND_TABLE;
        long long iNextIndex = 1;
        for (SkipSpace(); !Accept('}'); SkipSpace())
        {
            QelLuaArray::Key oKey;
            if (!ReadKey(oKey, iNextIndex) || !ParseValue(oOut.Entry(oKey), iDepth))
            {
                return false;
            }
            SkipSpace();
            // A separator may be left out only before the closing brace, and one may also stand
            // right before it.
            if (!Accept(',') && !Accept(';') && !(m_uPos < m_sText.size() && m_sText[m_uPos] == '}'))
            {
                return false;
            }
        }
        // A nil field is no entry.
        std::erase_if(oOut.m_vEntries,
                      [](const auto& oEntry) { return oEntry.second->m_eKind == QelLuaArray::E_KIND_NIL; });
        return true;
    }

    // A field's key and its "=", or nothing for a list entry (the next index).
    bool ReadKey(QelLuaArray::Key& oKey, long long& iNextIndex)
    {
        if (Accept('['))
        {
            QelLuaArray oKeyValue;
            // Passing the maximum depth makes ParseValue refuse a table as a key while strings and
            // numbers still pass.
            if (!ParseValue(oKeyValue, s_iMaxDepth) || !Expect(']') || !Expect('='))
            {
                return false;
            }
            // An empty string is no valid name, as it would read as an index key; it falls through
            // to the number check and is refused there.
            if (oKeyValue.m_eKind == QelLuaArray::E_KIND_STRING && !oKeyValue.m_sString.empty())
            {
                oKey.m_sName = oKeyValue.m_sString;
                return true;
            }
            const double dIndex = oKeyValue.m_dNumber;
            oKey.m_iIndex = static_cast<long long>(dIndex);
            // Only whole numbers pass: [2] is index 2, while [2.5] becomes 2 in the cast, no
            // longer equals the value and is refused.
            return oKeyValue.m_eKind == QelLuaArray::E_KIND_NUMBER && std::fabs(dIndex) < 1e15 &&
                   static_cast<double>(oKey.m_iIndex) == dIndex;
        }
        // A word may be a key or the start of a value, which only the "=" after it decides. For {
        // true } ReadName has already moved past the word, so the position goes back here and
        // ParseValue reads it again.
        const std::size_t uStart = m_uPos;
        std::string sName;
        if (ReadName(sName))
        {
            SkipSpace();
            if (Accept('='))
            {
                oKey.m_sName = sName;
                return true;
            }
        }
        m_uPos = uStart;
        oKey.m_iIndex = iNextIndex++;
        return true;
    }

    bool ReadName(std::string& sOut)
    {
        SkipSpace();
        const std::size_t uStart = m_uPos;
        while (m_uPos < m_sText.size() && IsNameChar(m_sText[m_uPos]))
        {
            ++m_uPos;
        }
        sOut.assign(m_sText.substr(uStart, m_uPos - uStart));
        // The position has moved even when this is false; a caller that wants to try something
        // else must put it back.
        return IsName(sOut);
    }

    bool ReadString(std::string& sOut)
    {
        // The opening quote decides the closing one, so the other kind may stand inside unescaped.
        // A bare line break or the end of the text before the closing quote refuses the string.
        const char cQuote = m_sText[m_uPos++];
        sOut.clear();
        while (m_uPos < m_sText.size())
        {
            const char c = m_sText[m_uPos++];
            if (c == cQuote)
            {
                return true;
            }
            if (c == '\n')
            {
                return false;
            }
            if (c != '\\')
            {
                sOut += c;
            }
            else if (!ReadEscape(sOut))
            {
                return false;
            }
        }
        return false;
    }

    bool ReadEscape(std::string& sOut)
    {
        if (m_uPos >= m_sText.size())
        {
            return false;
        }
        const char c = m_sText[m_uPos++];
        // The two strings run in parallel: the place of a letter in the first gives its byte in
        // the second. A backslash before a real line break stands for that line break.
        static const char s_szFrom[] = "abfnrtv\\\"'\n";
        static const char s_szTo[] = "\a\b\f\n\r\t\v\\\"'\n";
        // strchr also finds the terminating zero, so a zero byte in the text has to be ruled out
        // separately.
        if (const char* pFound = std::strchr(s_szFrom, c); pFound && c != '\0')
        {
            sOut += s_szTo[pFound - s_szFrom];
            return true;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)))
        {
            return false;
        }
        // Takes up to three decimal digits: \065 gives 65, the letter A, and in \0651 the last 1
        // is an ordinary character. A code above 255, such as \300, fits no byte and is refused.
        unsigned uCode = static_cast<unsigned>(c - '0');
        for (int i = 0;
             i < 2 && m_uPos < m_sText.size() && std::isdigit(static_cast<unsigned char>(m_sText[m_uPos]));
             ++i)
        {
            uCode = uCode * 10 + static_cast<unsigned>(m_sText[m_uPos++] - '0');
        }
        sOut += static_cast<char>(uCode);
        return uCode <= 255;
    }

    bool ReadNumber(double& dOut)
    {
        // The sign is taken apart from the digits, so spaces may follow it, as in "- 5".
        const bool bNegative = Accept('-');
        SkipSpace();
        const std::size_t uStart = m_uPos;
        // Collects the whole token before converting it. A sign belongs to it only right after an
        // e: 1e-5 is one token, while 1-5 stops after the 1 and the rest is refused by the caller.
        while (m_uPos < m_sText.size() &&
               (std::isalnum(static_cast<unsigned char>(m_sText[m_uPos])) || m_sText[m_uPos] == '.' ||
                (m_uPos > uStart && (m_sText[m_uPos] == '-' || m_sText[m_uPos] == '+') &&
                 std::tolower(static_cast<unsigned char>(m_sText[m_uPos - 1])) == 'e')))
        {
            ++m_uPos;
        }
        const std::string sNumber(m_sText.substr(uStart, m_uPos - uStart));
        char* pEnd = nullptr;
        // The end pointer shows whether the whole token was a number, so 12abc is refused instead
        // of being read as 12. A value too large for a double, such as 1e999, comes back infinite
        // and is refused as well.
        const double dValue = sNumber.empty() ? 0.0 : std::strtod(sNumber.c_str(), &pEnd);
        // strtod also reads "inf", "nan" and hexadecimal fractions, which no settings text holds.
        if (sNumber.empty() || pEnd != sNumber.c_str() + sNumber.size() || !std::isfinite(dValue) ||
            !(std::isdigit(static_cast<unsigned char>(sNumber[0])) || sNumber[0] == '.'))
        {
            return false;
        }
        dOut = bNegative ? -dValue : dValue;
        return true;
    }

    void SkipSpace()
    {
        while (m_uPos < m_sText.size())
        {
            if (std::isspace(static_cast<unsigned char>(m_sText[m_uPos])))
            {
                ++m_uPos;
            }
            else if (m_sText.substr(m_uPos, 2) == "--")
            {
                // Does not return afterwards, as more space or another comment may follow.
                SkipComment();
            }
            else
            {
                return;
            }
        }
    }

    void SkipComment()
    {
        m_uPos += 2;
        // The position may equal the text's length here, which substr still allows, giving an
        // empty view. An unclosed block comment runs to the end of the text.
        if (m_sText.substr(m_uPos, 2) == "[[")
        {
            const std::size_t uEnd = m_sText.find("]]", m_uPos + 2);
            m_uPos = uEnd == std::string_view::npos ? m_sText.size() : uEnd + 2;
            return;
        }
        const std::size_t uEnd = m_sText.find('\n', m_uPos);
        m_uPos = uEnd == std::string_view::npos ? m_sText.size() : uEnd + 1;
    }

    bool Accept(char c)
    {
        if (m_uPos < m_sText.size() && m_sText[m_uPos] == c)
        {
            ++m_uPos;
            return true;
        }
        return false;
    }

    bool Expect(char c)
    {
        SkipSpace();
        return Accept(c);
    }

    std::string_view m_sText;
    std::size_t m_uPos = 0;
};

bool QelLuaArray::Build(std::string_view sText)
{
    QelLuaArray oBuilt;
    QelLuaArrayParser oParser(sText);
    // Parsed into a separate value, so a refused text leaves this one as it was.
    if (!oParser.ParseFile(oBuilt))
    {
        const std::string sMessage = "not a settings table text, line " + std::to_string(oParser.GetLine());
        Core::CvError("a table text", __FILE__, __LINE__, __func__, sMessage.c_str());
        return false;
    }
    *this = std::move(oBuilt);
    return true;
}

void QelLuaArray::Clear()
{
    // The number and the boolean keep their old values; the kind says which field counts.
    m_eKind = E_KIND_NIL;
    m_sString.clear();
    m_vEntries.clear();
}

QelLuaArray& QelLuaArray::Entry(const Key& oKey)
{
    // A linear search, which keeps the entries in the order they were added. A new entry starts as
    // nil. Each value has its own heap object, so a reference returned here stays good when the
    // vector grows, but not once the entry is cleared.
    for (auto& [oEntryKey, pValue] : m_vEntries)
    {
        if (oEntryKey == oKey)
        {
            return *pValue;
        }
    }
    m_vEntries.emplace_back(oKey, std::make_unique<QelLuaArray>());
    return *m_vEntries.back().second;
}

QelLuaArray& QelLuaArray::operator[](const std::string& sName)
{
    // Indexing a value that is no table turns it into an empty one and drops what it held, so
    // nested fields can be set without creating each level first. Even a mere look adds a nil
    // entry; Find adds nothing.
    if (m_eKind != E_KIND_TABLE)
    {
        Clear();
        m_eKind = E_KIND_TABLE;
    }
    return Entry({sName, 0});
}

QelLuaArray& QelLuaArray::operator=(double dValue)
{
    Clear();
    m_eKind = E_KIND_NUMBER;
    m_dNumber = dValue;
    return *this;
}

QelLuaArray& QelLuaArray::operator=(bool bValue)
{
    Clear();
    m_eKind = E_KIND_BOOLEAN;
    m_bBoolean = bValue;
    return *this;
}

QelLuaArray& QelLuaArray::operator=(std::string sValue)
{
    Clear();
    m_eKind = E_KIND_STRING;
    // The parameter is a copy of its own, so it survives Clear even when it was made from this
    // value's string.
    m_sString = std::move(sValue);
    return *this;
}

const QelLuaArray* QelLuaArray::Find(const std::string& sName) const
{
    for (const auto& [oKey, pValue] : m_vEntries)
    {
        if (oKey.m_sName == sName)
        {
            return pValue.get();
        }
    }
    return nullptr;
}

std::string QelLuaArray::LineDump(const std::string& sName) const
{
    std::string sOut;
    WriteKey(sOut, {sName, 0});
    sOut += " = ";
    // A table { x = 1 } dumped as a comes out as a = { x = 1, } on one line.
    WriteValue(sOut, -1);
    return sOut + "\n";
}

std::string QelLuaArray::Dump(const std::string& sName) const
{
    std::string sOut;
    WriteKey(sOut, {sName, 0});
    sOut += " = ";
    // Indent 0 puts each field on its own line, four spaces deeper per level, with the closing
    // brace back at the level of its key.
    WriteValue(sOut, 0);
    return sOut + "\n";
}

// iIndent: the level's indent, -1 for one line.
void QelLuaArray::WriteValue(std::string& sOut, int iIndent) const
{
    switch (m_eKind)
    {
    case E_KIND_NUMBER:
        WriteNumber(sOut, m_dNumber);
        return;
    case E_KIND_BOOLEAN:
        sOut += m_bBoolean ? "true" : "false";
        return;
    case E_KIND_STRING:
        WriteString(sOut, m_sString);
        return;
    case E_KIND_NIL:
        sOut += "nil";
        return;
    case E_KIND_TABLE:
        break;
    }
    sOut += '{';
    // Goes before each entry: one space in the one-line form, else a line break and the indent of
    // the next level, 4 spaces at level 0 and 8 at level 1.
    const std::string sInner =
        iIndent < 0 ? " " : "\n" + std::string(static_cast<std::size_t>(iIndent + 1) * 4, ' ');
    for (const auto& [oKey, pValue] : m_vEntries)
    {
        sOut += sInner;
        WriteKey(sOut, oKey);
        sOut += " = ";
        // The -1 is passed down unchanged, so nested tables stay on the same line too.
        pValue->WriteValue(sOut, iIndent < 0 ? -1 : iIndent + 1);
        sOut += ',';
    }
    // An empty table gets no inner space or line break and is written as {}.
    if (!m_vEntries.empty())
    {
        sOut += iIndent < 0 ? " " : "\n" + std::string(static_cast<std::size_t>(iIndent) * 4, ' ');
    }
    sOut += '}';
}

} // namespace Corvane
