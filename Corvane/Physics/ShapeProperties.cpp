/*
 * Turns a Lua list of shape records into a vector of ShapeDesc and back into Lua text, through two
 * handlers registered for that vector type. Reading goes from ReadShapes to ReadShape, which finds
 * the record's row in s_aTypes, refuses fields the row does not list, reads place and material and
 * then hands over to the reader of that type. Writing follows the same path with WriteShape and
 * WriteKindFields, so field names must agree between the table, the readers and the writers. Each
 * reader pops the Lua values it pushes, on failure as well.
 */
#include "Corvane/Physics/ShapeProperties.h"

#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/LuaTableReader.h"
#include "Corvane/Core/LuaText.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/TypeInfoTraits.h"
#include "Corvane/Physics/HeightFieldDesc.h"
#include "Corvane/Physics/PhysicalMaterial.h"
#include "Corvane/Physics/PhysicalMaterialManager.h"
#include "Corvane/Physics/ShapeDesc.h"
#include "Corvane/Physics/TriangleMeshDesc.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Corvane::Physics
{

namespace
{

using Core::LuaTableReader;

// The longest grid or mesh a level may hold: far beyond a track, well inside what Bullet indexes.
constexpr std::size_t s_uMaxElements = 1u << 24;

// One row of the table that both directions share: reading goes from name to type and allowed
// fields, writing from type to name.
struct TypeName
{
    ShapeDesc::Type eType;
    const char* szName;
    // Slots that a row leaves out are null pointers, which IsFieldOf skips. A type with more than
    // five fields of its own needs a longer array.
    const char* aszFields[5]; // the fields of that type besides Type, Position, Rotation and Material
};
// A new type needs its row here as well as a case in ReadShape and in WriteKindFields. Spheres
// have no row, so the name "Sphere" is refused.
const TypeName s_aTypes[] = {
    {ShapeDesc::E_SHAPE_BOX, "Box", {"Size"}},
    {ShapeDesc::E_SHAPE_PLANE, "Plane", {"Normal", "Distance"}},
    {ShapeDesc::E_SHAPE_HEIGHT_FIELD, "HeightField", {"Columns", "Rows", "Spacing", "Heights"}},
    {ShapeDesc::E_SHAPE_TRIANGLE_MESH,
     "TriangleMesh",
     {"Vertices", "Triangles", "Materials", "TriangleMaterials"}},
    {ShapeDesc::E_SHAPE_CAPSULE, "Capsule", {"Radius", "Length"}},
};
const char* const s_aszCommonFields[] = {"Type", "Position", "Rotation", "Material"};

// The match is exact, case included; null means that no row has the name.
const TypeName* FindType(const char* szName)
{
    for (const TypeName& oType : s_aTypes)
    {
        if (std::strcmp(oType.szName, szName) == 0)
        {
            return &oType;
        }
    }
    return nullptr;
}

// The type must have a row, since the result of the search is dereferenced unchecked. WriteShape
// therefore turns a sphere into a capsule before it asks.
const TypeName& GetType(ShapeDesc::Type eType)
{
    return *std::find_if(std::begin(s_aTypes), std::end(s_aTypes),
                         [eType](const TypeName& oType) { return oType.eType == eType; });
}

bool IsFieldOf(const TypeName& oType, const char* szKey)
{
    auto Is = [szKey](const char* szName) { return szName && std::strcmp(szName, szKey) == 0; };
    return std::any_of(std::begin(s_aszCommonFields), std::end(s_aszCommonFields), Is) ||
           std::any_of(std::begin(oType.aszFields), std::end(oType.aszFields), Is);
}

// A Lua list of finite numbers at the top of the stack, all of it, into vOut.
bool ReadNumbers(lua_State* pLua, std::vector<double>& vOut)
{
    // An absolute index, which stays right while entries are pushed above the list.
    const int iList = lua_gettop(pLua);
    // The length is tested before the reserve below, so an overlong list is refused before memory
    // is taken for it.
    if (lua_type(pLua, iList) != LUA_TTABLE || lua_objlen(pLua, iList) > s_uMaxElements)
    {
        return false;
    }
    vOut.reserve(lua_objlen(pLua, iList));
    return LuaTableReader::ReadEntries(pLua, iList,
                                       [pLua, &vOut](int iEntry)
                                       {
                                           // lua_tonumber also converts strings such as "3", so
                                           // the type is asked separately and such an entry is
                                           // refused.
                                           const bool bNumber = lua_type(pLua, iEntry) == LUA_TNUMBER;
                                           vOut.push_back(lua_tonumber(pLua, iEntry));
                                           return bNumber && std::isfinite(vOut.back());
                                       });
}

// The field as exactly uCount finite numbers; an absent field leaves pOut as it is when bOptional.
bool ReadFixed(lua_State* pLua, int iTable, const char* szName, float* pOut, std::size_t uCount,
               bool bOptional)
{
    std::vector<double> vValues;
    const int iType = LuaTableReader::PushField(pLua, iTable, szName);
    // An absent optional field leaves vValues empty, so the loop below copies nothing and the
    // caller's defaults stand. An absent required field fails in ReadNumbers, as nil is no table.
    const bool bRead =
        (iType == LUA_TNIL && bOptional) || (ReadNumbers(pLua, vValues) && vValues.size() == uCount);
    lua_pop(pLua, 1);
    // Copying waits until the whole list has passed, so a failed read leaves pOut untouched.
    for (std::size_t i = 0; bRead && i < vValues.size(); ++i)
    {
        pOut[i] = static_cast<float>(vValues[i]);
    }
    return bRead;
}

// A list of whole numbers, each from 0 to uEnd - 1.
template <class T>
bool ReadIndices(lua_State* pLua, int iTable, const char* szName, std::size_t uEnd, std::vector<T>& vOut)
{
    std::vector<double> vValues;
    LuaTableReader::PushField(pLua, iTable, szName);
    const bool bRead = ReadNumbers(pLua, vValues);
    lua_pop(pLua, 1);
    // The subtraction is done in double because an unsigned 0 - 1 would wrap to a huge value. With
    // uEnd 0 the range runs from 0 to -1: no index fits, and only an empty list passes.
    const auto dLast = static_cast<double>(uEnd) - 1.0;
    if (!bRead || !std::all_of(vValues.begin(), vValues.end(),
                               [dLast](double d) { return LuaTableReader::IsWholeInRange(d, 0.0, dLast); }))
    {
        return false;
    }
    vOut.assign(vValues.begin(), vValues.end());
    return true;
}

// The value at iIndex must be a string: lua_tostring gives null for a nil or a table. Both callers
// check the type first.
const PhysicalMaterial* MaterialOf(lua_State* pLua, int iIndex)
{
    return PhysicalMaterialManager::GetInstance().GetMaterial(Core::StringId(lua_tostring(pLua, iIndex)));
}

bool ReadMaterial(lua_State* pLua, int iTable, ShapeDesc& oShape)
{
    const int iType = LuaTableReader::PushField(pLua, iTable, "Material");
    const bool bRead = CV_TEST(iType == LUA_TNIL || iType == LUA_TSTRING);
    // The name is looked up before the pop, as Lua vouches for the string's pointer only while the
    // value is on the stack. A null material stands for an absent field, and WriteShape leaves the
    // field out again.
    oShape.m_pMaterial = bRead && iType == LUA_TSTRING ? MaterialOf(pLua, -1) : nullptr;
    lua_pop(pLua, 1);
    return bRead;
}

bool ReadPlace(lua_State* pLua, int iTable, ShapeDesc& oShape)
{
    float aPosition[3] = {0.0f, 0.0f, 0.0f};
    // The defaults are no offset and no rotation, with w last; ReadFixed leaves them alone when
    // the fields are absent.
    float aRotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!CV_TEST(ReadFixed(pLua, iTable, "Position", aPosition, 3, true)) ||
        !CV_TEST(ReadFixed(pLua, iTable, "Rotation", aRotation, 4, true)))
    {
        return false;
    }
    Math::Quaternion qRotation(aRotation[0], aRotation[1], aRotation[2], aRotation[3]);
    // A quaternion of any length above 0 will do, as it is scaled to length 1: {0, 0, 0, 2}
    // becomes {0, 0, 0, 1}. All zeros name no rotation and are refused.
    if (!CV_TEST(qRotation.Normalize() > 0.0f))
    {
        return false;
    }
    // Testing x, y and z is enough: at length 1, w is then 1 or -1, and both mean no rotation.
    // WriteShape tests the same three when it decides whether to write a Rotation.
    const bool bIdentity = qRotation.x == 0.0f && qRotation.y == 0.0f && qRotation.z == 0.0f;
    oShape.m_oLocalPose = bIdentity ? Math::Matrix34() : Math::Matrix34(qRotation, Math::Vector3());
    oShape.m_oLocalPose.SetTranslation(Math::Vector3(aPosition[0], aPosition[1], aPosition[2]));
    return true;
}

bool ReadBox(lua_State* pLua, int iTable, ShapeDesc& oShape)
{
    float aSize[3];
    // aSize has no values until ReadFixed succeeds, so the order of the two tests matters. The
    // second sees the narrowed floats: a size of 1e-60 has become 0 by then and is refused.
    if (!CV_TEST(ReadFixed(pLua, iTable, "Size", aSize, 3, false)) ||
        !CV_TEST(aSize[0] > 0.0f && aSize[1] > 0.0f && aSize[2] > 0.0f))
    {
        return false;
    }
    oShape.m_vDimensions = Math::Vector3(aSize[0], aSize[1], aSize[2]);
    return true;
}

// A number field that single precision holds finite.
bool ReadFinite(lua_State* pLua, int iTable, const char* szName, float& fOut)
{
    double dValue = 0.0;
    const bool bNumber = LuaTableReader::ReadNumber(pLua, iTable, szName, dValue) == LUA_TNUMBER;
    fOut = static_cast<float>(dValue);
    // The float is tested, not the double, so 1e39 is refused although a double holds it. An
    // absent field fails by its type.
    return bNumber && std::isfinite(fOut);
}

bool ReadCapsule(lua_State* pLua, int iTable, ShapeDesc& oShape)
{
    float fRadius = 0.0f;
    float fLength = 0.0f;
    if (!CV_TEST(ReadFinite(pLua, iTable, "Radius", fRadius) &&
                 ReadFinite(pLua, iTable, "Length", fLength)) ||
        !CV_TEST(fRadius > 0.0f && fLength >= 2.0f * fRadius))
    {
        return false;
    }
    oShape.m_fRadius = fRadius;
    oShape.m_fLength = fLength;
    return true;
}

bool ReadPlane(lua_State* pLua, int iTable, ShapeDesc& oShape)
{
    float aNormal[3] = {0.0f, 0.0f, 1.0f};
    double dDistance = 0.0;
    const int iDistanceType = LuaTableReader::ReadNumber(pLua, iTable, "Distance", dDistance);
    if (!CV_TEST(ReadFixed(pLua, iTable, "Normal", aNormal, 3, true)) ||
        !CV_TEST(iDistanceType == LUA_TNIL || (iDistanceType == LUA_TNUMBER && std::isfinite(dDistance))))
    {
        return false;
    }
    Math::Vector3 vNormal(aNormal[0], aNormal[1], aNormal[2]);
    // Only the normal is scaled to length 1, the distance stays as written: Normal {0, 0, 2} with
    // Distance 6 is the plane z = 6, not z = 3.
    if (!CV_TEST(vNormal.Normalize() > 0.0f))
    {
        return false;
    }
    oShape.m_vNormal = vNormal;
    oShape.m_fPlaneDistance = static_cast<float>(dDistance);
    return true;
}

bool ReadHeightField(lua_State* pLua, int iTable, ShapeDesc& oShape)
{
    auto pField = std::make_shared<HeightFieldDesc>();
    float aSpacing[2];
    double dColumns = 0.0;
    double dRows = 0.0;
    // The limit is 2^24 = 16777216, so the whole numbers read as doubles convert to int below
    // without loss.
    const double dMax = static_cast<double>(s_uMaxElements);
    if (!CV_TEST(LuaTableReader::ReadWhole(pLua, iTable, "Columns", 2.0, dMax, dColumns)) ||
        !CV_TEST(LuaTableReader::ReadWhole(pLua, iTable, "Rows", 2.0, dMax, dRows)) ||
        !CV_TEST(ReadFixed(pLua, iTable, "Spacing", aSpacing, 2, false)))
    {
        return false;
    }
    pField->m_iColumns = static_cast<int>(dColumns);
    pField->m_iRows = static_cast<int>(dRows);
    pField->m_fSpacingX = aSpacing[0];
    pField->m_fSpacingY = aSpacing[1];
    std::vector<double> vHeights;
    LuaTableReader::PushField(pLua, iTable, "Heights");
    const bool bHeights = ReadNumbers(pLua, vHeights);
    lua_pop(pLua, 1);
    pField->m_vHeights.assign(vHeights.begin(), vHeights.end());
    // IsUsable judges the field as a whole, so it is asked only after the counts, spacing and
    // heights are all in place. The shape receives the field only when it passes.
    if (!CV_TEST(bHeights) || !CV_TEST(pField->IsUsable()))
    {
        return false;
    }
    oShape.m_pHeightField = std::move(pField);
    return true;
}

// The mesh's own material names, when it has them.
bool ReadMeshMaterials(lua_State* pLua, int iTable, TriangleMeshDesc& oMesh)
{
    const int iNamesType = LuaTableReader::PushField(pLua, iTable, "Materials");
    // The list of names stays on the stack at this index, while TriangleMaterials is pushed only
    // to learn its type and popped at once.
    const int iNames = lua_gettop(pLua);
    const int iIndexType = LuaTableReader::PushField(pLua, iTable, "TriangleMaterials");
    lua_pop(pLua, 1);
    // Both lists must be present or both absent, since an index means nothing without the names.
    bool bRead = CV_TEST((iNamesType == LUA_TNIL) == (iIndexType == LUA_TNIL)) &&
                 CV_TEST(iNamesType == LUA_TNIL || iNamesType == LUA_TTABLE);
    const std::size_t uNames = bRead && iNamesType == LUA_TTABLE ? lua_objlen(pLua, iNames) : 0;
    // At most 65535 names are allowed, which makes the largest index 65534 and keeps it within 16
    // bits.
    bRead = bRead && CV_TEST(uNames <= std::numeric_limits<std::uint16_t>::max());
    const auto ReadName = [pLua, &oMesh](int)
    {
        const bool bName = CV_TEST(lua_type(pLua, -1) == LUA_TSTRING);
        // A bad name still adds a slot, but the false result then refuses the whole mesh.
        oMesh.m_vMaterials.push_back(bName ? MaterialOf(pLua, -1) : nullptr);
        return bName;
    };
    bRead = bRead && (iNamesType == LUA_TNIL || LuaTableReader::ReadEntries(pLua, iNames, ReadName));
    lua_pop(pLua, 1);
    // The number of names is the bound for the indices: with two names only 0 and 1 pass, and with
    // an empty Materials list none does.
    return bRead && (iIndexType == LUA_TNIL || CV_TEST(ReadIndices(pLua, iTable, "TriangleMaterials", uNames,
                                                                   oMesh.m_vTriangleMaterials)));
}

bool ReadTriangleMesh(lua_State* pLua, int iTable, ShapeDesc& oShape)
{
    auto pMesh = std::make_shared<TriangleMeshDesc>();
    std::vector<double> vVertices;
    LuaTableReader::PushField(pLua, iTable, "Vertices");
    const bool bVertices = ReadNumbers(pLua, vVertices);
    lua_pop(pLua, 1);
    pMesh->m_vVertices.assign(vVertices.begin(), vVertices.end());
    // The vertices must be in the mesh before the indices are read, because their count is the
    // bound: 12 numbers make 4 vertices, so indices run from 0 to 3. IsUsable comes last, when the
    // material lists are filled too.
    if (!CV_TEST(bVertices && vVertices.size() % 3 == 0) ||
        !CV_TEST(ReadIndices(pLua, iTable, "Triangles", pMesh->GetVertexCount(), pMesh->m_vIndices)) ||
        !ReadMeshMaterials(pLua, iTable, *pMesh) || !CV_TEST(pMesh->IsUsable()))
    {
        return false;
    }
    oShape.m_pTriangleMesh = std::move(pMesh);
    return true;
}

bool ReadShape(lua_State* pLua, int iTable, ShapeDesc& oShape)
{
    const bool bNamed = LuaTableReader::PushField(pLua, iTable, "Type") == LUA_TSTRING;
    const TypeName* pType = bNamed ? FindType(lua_tostring(pLua, -1)) : nullptr;
    lua_pop(pLua, 1);
    // The type is settled first, as the field check dereferences pType. That check makes a
    // misspelt field an error: a capsule with "Raduis" is refused for the unknown name.
    if (!CV_TEST(pType != nullptr) ||
        !LuaTableReader::HasOnlyFields(pLua, iTable,
                                       [pType](const char* szKey) { return IsFieldOf(*pType, szKey); }) ||
        !ReadPlace(pLua, iTable, oShape) || !ReadMaterial(pLua, iTable, oShape))
    {
        return false;
    }
    oShape.m_eType = pType->eType;
    switch (pType->eType)
    {
    case ShapeDesc::E_SHAPE_PLANE:
        return ReadPlane(pLua, iTable, oShape);
    case ShapeDesc::E_SHAPE_HEIGHT_FIELD:
        return ReadHeightField(pLua, iTable, oShape);
    case ShapeDesc::E_SHAPE_TRIANGLE_MESH:
        return ReadTriangleMesh(pLua, iTable, oShape);
    case ShapeDesc::E_SHAPE_CAPSULE:
        return ReadCapsule(pLua, iTable, oShape);
    case ShapeDesc::E_SHAPE_SPHERE: // no level type names it: a sphere is written as a capsule
        return false;
    case ShapeDesc::E_SHAPE_BOX:
        break;
    }
    return ReadBox(pLua, iTable, oShape);
}

bool ReadShapes(void* pTarget, Core::SerializationElement& oElement)
{
    lua_State* pLua = oElement.GetLua();
    const int iTop = lua_gettop(pLua);
    // A negative index counts from the top of the stack and would point elsewhere once entries are
    // pushed. With 5 values on the stack, -1 becomes 5 - 1 + 1 = 5.
    const int iList = oElement.GetIndex() < 0 ? iTop + oElement.GetIndex() + 1 : oElement.GetIndex();
    if (!CV_TEST(lua_istable(pLua, iList)))
    {
        return false;
    }
    std::vector<ShapeDesc> vShapes;
    const bool bRead = LuaTableReader::ReadEntries(pLua, iList,
                                                   [pLua, &vShapes](int iEntry)
                                                   {
                                                       vShapes.emplace_back();
                                                       return CV_TEST(lua_istable(pLua, -1)) &&
                                                              ReadShape(pLua, iEntry, vShapes.back());
                                                   });
    // Records gather in a local list that is swapped in only when each one was read, so a single
    // bad record leaves the target as it was. The old shapes go when the local list does.
    if (bRead)
    {
        static_cast<std::vector<ShapeDesc>*>(pTarget)->swap(vShapes);
    }
    return bRead;
}

// The text begins with a comma, so another field must stand before it; WriteShape sees to that by
// writing Type first. Values 0 and 1 under TriangleMaterials give ", TriangleMaterials = {0, 1}".
template <class T> void WriteList(std::string& sText, const char* szName, const std::vector<T>& vValues)
{
    sText += std::string(", ") + szName + " = {";
    for (std::size_t i = 0; i < vValues.size(); ++i)
    {
        sText += (i ? ", " : "") +
                 (std::is_integral_v<T> ? Core::LuaText::Integer(static_cast<long long>(vValues[i]))
                                        : Core::LuaText::Number(static_cast<float>(vValues[i])));
    }
    sText += "}";
}

void WriteFloats(std::string& sText, const char* szName, std::initializer_list<float> oValues)
{
    WriteList(sText, szName, std::vector<float>(oValues));
}

void WriteMeshMaterials(std::string& sText, const TriangleMeshDesc& oMesh)
{
    // Without an index per triangle the names are left out too, since ReadMeshMaterials refuses
    // one list without the other.
    if (oMesh.m_vTriangleMaterials.empty())
    {
        return;
    }
    sText += ", Materials = {";
    for (std::size_t i = 0; i < oMesh.m_vMaterials.size(); ++i)
    {
        sText += (i ? ", " : "") + Core::LuaText::Quote(oMesh.m_vMaterials[i]->GetName().GetString());
    }
    sText += "}";
    WriteList(sText, "TriangleMaterials", oMesh.m_vTriangleMaterials);
}

// A height field or triangle mesh must have its description set, as the pointers are followed
// unchecked. Names written here must be listed in s_aTypes, or reading the text back fails.
void WriteKindFields(std::string& sText, const ShapeDesc& oShape)
{
    switch (oShape.m_eType)
    {
    case ShapeDesc::E_SHAPE_PLANE:
        WriteFloats(sText, "Normal", {oShape.m_vNormal.x, oShape.m_vNormal.y, oShape.m_vNormal.z});
        sText += ", Distance = " + Core::LuaText::Number(oShape.m_fPlaneDistance);
        break;
    case ShapeDesc::E_SHAPE_HEIGHT_FIELD:
        sText += ", Columns = " + Core::LuaText::Integer(oShape.m_pHeightField->m_iColumns);
        sText += ", Rows = " + Core::LuaText::Integer(oShape.m_pHeightField->m_iRows);
        WriteFloats(sText, "Spacing",
                    {oShape.m_pHeightField->m_fSpacingX, oShape.m_pHeightField->m_fSpacingY});
        WriteList(sText, "Heights", oShape.m_pHeightField->m_vHeights);
        break;
    case ShapeDesc::E_SHAPE_TRIANGLE_MESH:
        WriteList(sText, "Vertices", oShape.m_pTriangleMesh->m_vVertices);
        WriteList(sText, "Triangles", oShape.m_pTriangleMesh->m_vIndices);
        WriteMeshMaterials(sText, *oShape.m_pTriangleMesh);
        break;
    case ShapeDesc::E_SHAPE_CAPSULE:
        sText += ", Radius = " + Core::LuaText::Number(oShape.m_fRadius);
        sText += ", Length = " + Core::LuaText::Number(oShape.m_fLength);
        break;
    case ShapeDesc::E_SHAPE_SPHERE:
        sText += ", Radius = " + Core::LuaText::Number(oShape.m_fRadius);
        // The shape is still a sphere here, as only the written type name was changed. A radius of
        // 0.5 gives Length 1, the shortest that ReadCapsule takes for it.
        sText += ", Length = " + Core::LuaText::Number(2.0f * oShape.m_fRadius);
        break;
    case ShapeDesc::E_SHAPE_BOX:
        WriteFloats(sText, "Size", {oShape.m_vDimensions.x, oShape.m_vDimensions.y, oShape.m_vDimensions.z});
        break;
    }
}

// The frame and the material are written only where they differ from the defaults.
void WriteShape(std::string& sText, const ShapeDesc& oShape)
{
    // A sphere is the capsule without a shaft between its two caps: the same solid, read back as one.
    const ShapeDesc::Type eWritten =
        oShape.m_eType == ShapeDesc::E_SHAPE_SPHERE ? ShapeDesc::E_SHAPE_CAPSULE : oShape.m_eType;
    // Type is the one field without a leading comma, so it has to come first.
    sText += "{Type = " + Core::LuaText::Quote(GetType(eWritten).szName);
    WriteKindFields(sText, oShape);
    const Math::Vector3 vPosition = oShape.m_oLocalPose.GetTranslation();
    if (vPosition.x != 0.0f || vPosition.y != 0.0f || vPosition.z != 0.0f)
    {
        WriteFloats(sText, "Position", {vPosition.x, vPosition.y, vPosition.z});
    }
    const Math::Quaternion qRotation = oShape.m_oLocalPose.GetQuaternion();
    if (qRotation.x != 0.0f || qRotation.y != 0.0f || qRotation.z != 0.0f)
    {
        WriteFloats(sText, "Rotation", {qRotation.x, qRotation.y, qRotation.z, qRotation.w});
    }
    if (oShape.m_pMaterial)
    {
        sText += ", Material = " + Core::LuaText::Quote(oShape.m_pMaterial->GetName().GetString());
    }
    sText += "}";
}

// Appends to the text already there and leaves the shapes unchanged; an empty list becomes "{}".
bool WriteShapes(void* pTarget, Core::SerializationElement& oElement)
{
    std::string& sText = *oElement.GetText();
    const auto& vShapes = *static_cast<const std::vector<ShapeDesc>*>(pTarget);
    sText += "{";
    for (std::size_t i = 0; i < vShapes.size(); ++i)
    {
        sText += i ? ", " : "";
        WriteShape(sText, vShapes[i]);
    }
    sText += "}";
    return true;
}

} // namespace

void ShapeProperties::RegisterKinds(Core::SerializationContext& oContext)
{
    // Both handlers cast their untyped target to this vector type, so they must be registered
    // under its type info and no other.
    oContext.Register(Core::TypeInfoTraits<std::vector<ShapeDesc>>::GetTypeInfo(), &WriteShapes, &ReadShapes);
}

} // namespace Corvane::Physics
