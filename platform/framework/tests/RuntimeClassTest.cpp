#include "platform/framework/CArchive.h"
#include "platform/framework/CObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_SERIAL(CCircle)

public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_radius;
        else
            ar >> m_radius;
    }
    double m_radius = 1.0;
};
IMPLEMENT_SERIAL(CCircle, CShape, VERSIONABLE_SCHEMA | 2)

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
};
IMPLEMENT_DYNCREATE(CSquare, CShape)

TEST(RuntimeClass, CreatesObjectsByClassAndByName)
{
    std::unique_ptr<CObject> circle(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    std::unique_ptr<CObject> square(CRuntimeClass::CreateObject("CSquare"));
    ASSERT_TRUE(square);
    EXPECT_STREQ(square->GetRuntimeClass()->m_lpszClassName, "CSquare");
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr) << "a class without a factory";
    EXPECT_EQ(CRuntimeClass::CreateObject("CTriangle"), nullptr);
}

TEST(RuntimeClass, KindFollowsTheBaseChain)
{
    CCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_EQ(dynamicDowncast<CSquare>(&circle), nullptr);
    EXPECT_EQ(dynamicDowncast<CShape>(&circle), &circle);
    EXPECT_TRUE(circle.IsSerializable());
    EXPECT_FALSE(CSquare().IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_wSchema, VERSIONABLE_SCHEMA | 2);
}

} // namespace
