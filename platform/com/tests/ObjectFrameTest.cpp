/*
 * Exercises the object frame with small classes that are created alone, through a class factory,
 * or as the inner part of another object. Creation runs finalConstruct and hands out the requested
 * interface; the last release runs finalRelease on the way to destruction, and several classes use
 * that moment to take references again. In an aggregate, the inner object's interfaces count and
 * query on the outer object, while its inner unknown keeps a count and a map of its own. The test
 * classes share one module, and its object and lock counts must be back at zero after each test.
 */
#include "platform/com/ClassFactory.h"
#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct IWidget : IUnknown {
    static constexpr IID iid = makeGuid("{6A1F0C10-0000-4000-8000-000000000001}");
    virtual HRESULT get_Size(LONG* size) = 0;
};

// C++ inheritance alone does not make an object answer for the base: QueryInterface compares IIDs,
// so a class must also name IWidget in its map.
struct IWidget2 : IWidget {
    static constexpr IID iid = makeGuid("{6A1F0C10-0000-4000-8000-000000000002}");
    virtual HRESULT put_Size(LONG size) = 0;
};

struct IGadget : IUnknown {
    static constexpr IID iid = makeGuid("{6A1F0C10-0000-4000-8000-000000000003}");
    virtual HRESULT Ping() = 0;
};

// Built on first use, so it exists whichever class asks first. As one module serves all classes
// here, an aggregate shows up in it as two objects.
ServerModule& testModule()
{
    static ServerModule module;
    return module;
}

// IUnknown is inherited twice, through IWidget2 and through IPersistStreamInit, so a cast to it
// has to go by way of one of them. The first map entry also provides the identity. An Entry with
// two names answers the first IID with the pointer of the second interface, as for IWidget by
// IWidget2.
class Widget : public ObjectRoot, public IWidget2, public IPersistStreamInit {
public:
    using Interfaces = InterfaceList<IWidget2, Entry<IWidget, IWidget2>, Entry<IPersist, IPersistStreamInit>, IPersistStreamInit>;
    static ServerModule& serverModule() { return testModule(); }
    // Static, so it adds up over all widgets and tests; a test that reads it must reset it first.
    static inline int s_destroyed = 0;

    void finalRelease()
    {
        // Taking and dropping a reference while being destroyed must not destroy again.
        ComPtr<IWidget> self(static_cast<IWidget2*>(this));
        // Drops the reference before the counter is raised. If this release started another
        // destruction, finalRelease would run again and the test that expects exactly one run
        // would fail.
        self = nullptr;
        ++s_destroyed;
    }

    HRESULT get_Size(LONG* size) override
    {
        *size = m_size;
        return S_OK;
    }
    HRESULT put_Size(LONG size) override
    {
        m_size = size;
        return S_OK;
    }
    HRESULT GetClassID(CLSID* clsid) override
    {
        *clsid = CLSID_NULL;
        return S_OK;
    }
    // S_FALSE means unchanged. It is a success code, so a caller has to compare against S_OK and
    // cannot use SUCCEEDED to ask whether the object is dirty.
    HRESULT IsDirty() override { return S_FALSE; }
    HRESULT Load(IStream*) override { return S_OK; }
    HRESULT Save(IStream*, BOOL) override { return S_OK; }
    HRESULT GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT InitNew() override { return S_OK; }

private:
    LONG m_size = 0;
};

// Gadget aggregates a Widget and answers IWidget by delegating to it.
class Gadget : public ObjectRoot, public IGadget {
public:
    // Holds the inner unknown, the one pointer whose references count on the widget itself. A
    // pointer to another of its interfaces would count on this gadget, which would then keep
    // itself alive. The member stands before the map because the map takes its address.
    ComPtr<IUnknown> m_widget;
    using Interfaces = InterfaceList<IGadget, Delegate<IWidget, &Gadget::m_widget>, Delegate<IWidget2, &Gadget::m_widget>>;
    static ServerModule& serverModule() { return testModule(); }

    // Passing the controlling unknown makes the widget part of this object, and aggregation
    // accepts no IID but IUnknown. A failure is returned as it is and makes the creation of the
    // gadget fail too.
    HRESULT finalConstruct() { return ComObject<Widget>::createInstance(controllingUnknown(), IID_IUnknown, m_widget.putVoid()); }
    // The inner widget takes references of its own while it is destroyed, which reach this object.
    void finalRelease() { m_widget = nullptr; }
    HRESULT Ping() override { return S_OK; }
};

// Fails after the object already exists, so the creating code has to destroy it again and pass on
// this very error.
class Refusing : public ObjectRoot, public IGadget {
public:
    using Interfaces = InterfaceList<IGadget>;
    static ServerModule& serverModule() { return testModule(); }
    HRESULT finalConstruct() { return E_OUTOFMEMORY; }
    HRESULT Ping() override { return S_OK; }
};

// Asks, while it is destroyed, for a reference as a thread holding a plain pointer to it would.
class Watched : public ObjectRoot, public IGadget {
public:
    using Interfaces = InterfaceList<IGadget>;
    static ServerModule& serverModule() { return testModule(); }
    // Starts as true so that a finalRelease that did not run cannot pass for a refused reference.
    static inline bool s_referencedWhileDestroyed = true;
    void finalRelease() { s_referencedWhileDestroyed = referenceIfAlive() != nullptr; }
    HRESULT Ping() override { return S_OK; }
};

// An outer object that refuses references once its last one went, holding a Watched.
class LivenessOuter final : public IAddRefIfAlive {
public:
    // The count is already 1 here, so references that the inner object takes and drops during
    // creation cannot bring it to zero. The liveness link comes second because it needs the
    // finished inner unknown.
    LivenessOuter()
    {
        ComObject<Watched>::createInstance(this, IID_IUnknown, m_inner.putVoid());
        attachOuterLiveness(m_inner.get(), this);
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        // IUnknown must be answered here and not by the inner object, or the aggregate would have
        // two identities. m_inner is still empty until createInstance has delivered it, hence the
        // null check.
        if (riid != IID_IUnknown && riid != IAddRefIfAlive::iid)
            return m_inner ? m_inner->QueryInterface(riid, ppv) : E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IAddRefIfAlive*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        // The result of the decrement is kept and tested. Reading m_count a second time could see
        // a change made by another thread.
        const ULONG left = --m_count;
        if (left != 0)
            return left;
        // Moves the count away from zero before the destructor runs. Letting go of the inner
        // object can make references come and go here, and a pair of AddRef and Release starting
        // at zero would end at zero again and delete twice.
        m_count = kDestroyingCount;
        delete this;
        return 0;
    }
    // Unlike AddRef this can refuse, which is how the inner object learns that its outer is on the
    // way out.
    bool AddRefIfAlive() override { return incrementIfAlive(m_count); }
    ULONG count() const { return m_count; }
    // Returns a borrowed pointer: the queried reference counts on this outer object and is dropped
    // with gadget, so the result is valid only as long as the outer lives. The downcast holds
    // because the IGadget behind m_inner is implemented by a ComObject<Watched>.
    ComObject<Watched>* watched()
    {
        ComPtr<IGadget> gadget;
        m_inner->QueryInterface(IGadget::iid, gadget.putVoid());
        return static_cast<ComObject<Watched>*>(gadget.get());
    }

private:
    // Private, so that an instance ends through Release and cannot live on the stack. The inner
    // object is let go in the body, while this object is still whole, because its finalRelease
    // calls back into AddRefIfAlive.
    ~LivenessOuter() { m_inner = nullptr; }

    std::atomic<ULONG> m_count{1};
    ComPtr<IUnknown> m_inner;
};

template <class I>
ComPtr<I> createWidget()
{
    ComPtr<I> result;
    EXPECT_EQ(ComObject<Widget>::createInstance(nullptr, uuidof<I>(), result.putVoid()), S_OK);
    return result;
}

// Gives an address for comparison only. The reference is returned at once, so the caller must keep
// the object alive by other means. A refused interface yields null.
void* queried(IUnknown* object, REFIID iid)
{
    void* answer = nullptr;
    if (SUCCEEDED(object->QueryInterface(iid, &answer)))
        static_cast<IUnknown*>(answer)->Release();
    return answer;
}

class ObjectFrame : public ::testing::Test {
protected:
    // Runs after the locals of the test body are gone, so smart pointers still held at its end
    // have already released their objects.
    void TearDown() override
    {
        EXPECT_EQ(testModule().objectCount(), 0) << "objects leaked or released twice";
        EXPECT_EQ(testModule().lockCount(), 0);
    }
};

} // namespace

TEST_F(ObjectFrame, QueryInterfaceAnswersTheMapInOrderWithOneIdentity)
{
    auto widget = createWidget<IWidget2>();
    IUnknown* identity = static_cast<IUnknown*>(queried(widget, IID_IUnknown));
    struct Case {
        IID iid;
        HRESULT expected;
        void* pointer;
        const char* why;
    };
    const Case cases[] = {
        {IWidget2::iid, S_OK, widget.get(), "the first entry is the identity"},
        {IWidget::iid, S_OK, static_cast<IWidget*>(widget.get()), "a derived interface answers for its base"},
        {IID_IPersistStreamInit, S_OK, queried(widget, IID_IPersist), "IPersist and IPersistStreamInit share one implementation"},
        {IID_IPersistStream, E_NOINTERFACE, nullptr, "an interface not in the map"},
        {IGadget::iid, E_NOINTERFACE, nullptr, "an interface not in the map"},
    };
    EXPECT_EQ(identity, static_cast<IUnknown*>(widget.get()));
    for (const Case& c : cases) {
        // Starts as a non-null value so that a refused query must actively clear it to match the
        // nullptr rows.
        void* answer = reinterpret_cast<void*>(1);
        HRESULT hr = widget->QueryInterface(c.iid, &answer);
        EXPECT_EQ(hr, c.expected) << c.why;
        EXPECT_EQ(answer, c.pointer) << c.why;
        if (SUCCEEDED(hr)) {
            // Going back to IUnknown from any answered interface must lead to the same address.
            EXPECT_EQ(queried(static_cast<IUnknown*>(answer), IID_IUnknown), identity) << c.why;
            static_cast<IUnknown*>(answer)->Release();
        }
    }
    EXPECT_EQ(widget->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    // The IID follows from the type of persist here, so none is passed.
    auto concrete = ComObject<Widget>::make();
    ComPtr<IPersist> persist;
    EXPECT_EQ(concrete->QueryInterface(persist.put()), S_OK) << "the typed form on the concrete class";
}

TEST_F(ObjectFrame, ReferencesBalanceAndTheLastReleaseDestroysOnce)
{
    Widget::s_destroyed = 0;
    // Raw pointers make each count visible: creation gives 1, AddRef 2 and the query 3, then three
    // releases lead to 2, 1 and 0. The first of them goes through IPersist yet lowers the same
    // count.
    IWidget* raw = nullptr;
    ASSERT_EQ(ComObject<Widget>::createInstance(nullptr, IWidget::iid, reinterpret_cast<void**>(&raw)), S_OK);
    EXPECT_EQ(testModule().objectCount(), 1);
    EXPECT_EQ(raw->AddRef(), 2u);
    IPersist* persist = nullptr;
    ASSERT_EQ(raw->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persist)), S_OK);
    EXPECT_EQ(persist->Release(), 2u);
    EXPECT_EQ(raw->Release(), 1u);
    EXPECT_EQ(raw->Release(), 0u);
    EXPECT_EQ(Widget::s_destroyed, 1);
    EXPECT_EQ(testModule().objectCount(), 0);
}

TEST_F(ObjectFrame, ReferenceIfAliveHoldsALiveObjectAndNeverBringsBackOneWhoseLastReferenceWent)
{
    auto object = ComObject<Watched>::make();
    ASSERT_TRUE(object);
    {
        const ComPtr<IUnknown> held = object->referenceIfAlive();
        ASSERT_TRUE(held);
        EXPECT_EQ(held.get(), object->controllingUnknown());
        // One reference from make, one in held and this one add up to 3.
        EXPECT_EQ(object->AddRef(), 3u);
        object->Release();
    }
    EXPECT_EQ(object->AddRef(), 2u) << "the reference taken is the one dropped";
    object->Release();
    // Drops the last reference, which runs finalRelease and so records the answer checked below.
    object = nullptr;
    EXPECT_FALSE(Watched::s_referencedWhileDestroyed);
}

TEST_F(ObjectFrame, AnAggregatedObjectReferencesItsOuterOnlyWhileTheOuterLives)
{
    auto* outer = new LivenessOuter;
    ComObject<Watched>* inner = outer->watched();
    const ULONG before = outer->count();
    {
        // The inner object has no lifetime of its own to offer, so the reference it gives is one
        // on the outer object, by one step of its count.
        const ComPtr<IUnknown> held = inner->referenceIfAlive();
        ASSERT_TRUE(held);
        EXPECT_EQ(held.get(), static_cast<IUnknown*>(outer));
        EXPECT_EQ(outer->count(), before + 1);
    }
    EXPECT_EQ(outer->count(), before);
    // Set back because another test may have left it false, which would satisfy the check below
    // without a run of finalRelease.
    Watched::s_referencedWhileDestroyed = true;
    // The references taken since creation have been returned, so this is the last one. Neither
    // outer nor inner may be used afterwards.
    outer->Release();
    EXPECT_FALSE(Watched::s_referencedWhileDestroyed) << "an outer whose last reference went is not brought back";
}

TEST_F(ObjectFrame, AggregatedObjectForwardsEverythingButItsInnerUnknownToTheOuter)
{
    auto gadget = ComObject<Gadget>::make();
    IUnknown* outerIdentity = static_cast<IUnknown*>(queried(gadget.get(), IID_IUnknown));
    EXPECT_EQ(testModule().objectCount(), 2);

    ComPtr<IWidget> widget;
    ASSERT_EQ(gadget->QueryInterface(IWidget::iid, widget.putVoid()), S_OK);
    EXPECT_EQ(queried(widget, IID_IUnknown), outerIdentity) << "the identity of an aggregate is the outer object";
    EXPECT_NE(queried(widget, IGadget::iid), nullptr) << "the inner object's interfaces reach the outer's";
    EXPECT_NE(gadget->m_widget.get(), outerIdentity) << "the inner unknown is separate";
    // Asked for IUnknown, the inner unknown answers with itself, whereas the widget interface
    // above answered with the outer object.
    EXPECT_EQ(queried(gadget->m_widget, IID_IUnknown), gadget->m_widget.get());
    EXPECT_EQ(queried(gadget->m_widget, IGadget::iid), nullptr) << "the inner unknown answers only the inner object's map";

    // References through the inner object's interfaces count on the outer object.
    ULONG before = gadget->AddRef();
    gadget->Release();
    widget->AddRef();
    // before was read with one extra reference that has since been returned. The widget's AddRef
    // restores that level on the shared counter and this call goes one higher; had the widget
    // counted for itself, the result would equal before.
    EXPECT_EQ(gadget->AddRef(), before + 1);
    gadget->Release();
    widget->Release();
}

TEST_F(ObjectFrame, AggregationHandsOutOnlyTheInnerUnknown)
{
    auto gadget = ComObject<Gadget>::make();
    void* answer = reinterpret_cast<void*>(1);
    // With an outer object given, only IUnknown may be requested: the creator needs the inner
    // unknown to control the inner object, and another interface would already count on the outer.
    EXPECT_EQ(ComObject<Widget>::createInstance(gadget.get(), IWidget::iid, &answer), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(answer, nullptr);
    // These two are the gadget and its own widget; the refused one has left nothing behind.
    EXPECT_EQ(testModule().objectCount(), 2);
}

TEST_F(ObjectFrame, FailingFinalConstructDestroysTheObject)
{
    void* answer = reinterpret_cast<void*>(1);
    EXPECT_EQ(ComObject<Refusing>::createInstance(nullptr, IGadget::iid, &answer), E_OUTOFMEMORY);
    EXPECT_EQ(answer, nullptr);
    // make has no HRESULT to return and reports the failure as an empty pointer. The fixture's
    // object count checks that both failed objects are gone.
    EXPECT_FALSE(ComObject<Refusing>::make());
}

TEST_F(ObjectFrame, ClassFactoryCreatesObjectsAndCountsLocksButNotItself)
{
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(ClassFactory<Widget>::getClassObject(IID_IClassFactory, factory.putVoid()), S_OK);
    EXPECT_TRUE(testModule().canUnloadNow()) << "holding a factory alone does not keep the server";

    ComPtr<IWidget> widget;
    ASSERT_EQ(factory->CreateInstance(nullptr, IWidget::iid, widget.putVoid()), S_OK);
    // The widget keeps the server loaded, and releasing it is enough to allow unloading although
    // the factory is still held.
    EXPECT_EQ(testModule().canUnloadNowResult(), S_FALSE);
    widget = nullptr;
    EXPECT_EQ(testModule().canUnloadNowResult(), S_OK);

    // Locks nest, so two calls with TRUE need two with FALSE.
    factory->LockServer(TRUE);
    factory->LockServer(TRUE);
    EXPECT_EQ(testModule().lockCount(), 2);
    EXPECT_FALSE(testModule().canUnloadNow());
    factory->LockServer(FALSE);
    factory->LockServer(FALSE);
    EXPECT_TRUE(testModule().canUnloadNow());

    void* answer = reinterpret_cast<void*>(1);
    // A widget has no IGadget. The refusal must leave neither a pointer nor, by the fixture's
    // count, an object.
    EXPECT_EQ(factory->CreateInstance(nullptr, IGadget::iid, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IWidget::iid, nullptr), E_POINTER);
}

TEST_F(ObjectFrame, IsSameObjectComparesIdentities)
{
    auto gadget = ComObject<Gadget>::make();
    // This interface comes from the inner widget through the gadget's delegate. Its address
    // differs from the gadget's, so only a comparison of the IUnknown identities finds them to be
    // one object.
    auto widget = comQuery<IWidget>(gadget.get());
    auto other = createWidget<IWidget>();
    EXPECT_TRUE(isSameObject(widget, gadget.get()));
    EXPECT_FALSE(isSameObject(other, gadget.get()));
    EXPECT_FALSE(isSameObject(other, nullptr));
}
