/*
 * Checks the objects that describe a receive-fibres box: the reference records, the identification
 * parameters, their lists and the root that holds them. The tests drive each object through its
 * properties, its stream image and a property bag, and compare the results with bytes, sizes and
 * names written out here. Two rules recur. A stream load fills the children already held, while a
 * bag load swaps in a child of the right kind and keeps the old one otherwise. Dirtiness travels
 * up from the lists, but changes inside a reference record are not counted.
 */
#include "TraceTestSupport.h"

#include <cmath>

namespace trace_store_test {
namespace {

// Sets the wavelength, in metres, and leaves the other values as created. The result is not a
// clean object, so a test about dirtiness has to save it with the clearing flag first.
ComPtr<IReceiveFibersBoxIdentificationParameters> parametersAt(double wavelength)
{
    auto parameters = create<IReceiveFibersBoxIdentificationParameters>(CLSID_ReceiveFibersBoxIdentificationParameters);
    parameters->put_Wavelength(wavelength);
    return parameters;
}

// Gives the 44-byte image of a new reference record: 20 header bytes and three doubles of 8. The
// reference event and the end of fibre share this layout, so their new images differ only in the
// class id.
std::vector<BYTE> threeZeros(REFCLSID clsid)
{
    auto image = ImageBuilder().header(clsid, 1).take();
    for (int i = 0; i < 3; ++i)
        appendDouble(image, 0.0);
    return image;
}

TEST(ReceiveFibersBoxRecords, NewObjectsSaveTheirGoldenImages)
{
    // The children follow the five doubles directly, each as a complete image with its own header:
    // 20 + 40 + 24 for the empty list + 44 for the end of fibre = 128 bytes.
    auto parameters = [] {
        auto image = ImageBuilder().header(CLSID_ReceiveFibersBoxIdentificationParameters, 1).take();
        for (int i = 0; i < 5; ++i)
            appendDouble(image, 0.0);
        const auto list = ImageBuilder().header(CLSID_ReceiveFibersBoxEventCollection, 1).u32(0).take();
        image.insert(image.end(), list.begin(), list.end());
        const auto end = threeZeros(CLSID_ReceiveFibersBoxEndOfFiberDescription);
        image.insert(image.end(), end.begin(), end.end());
        return image;
    };
    // The expected images are assembled here and not taken from a save, so a layout change made in
    // both save and load still fails. The literal sizes also check the assembled images
    // themselves.
    const struct {
        const char* name;
        CLSID clsid;
        size_t size;
        std::vector<BYTE> expected;
    } cases[] = {
        {"reference event", CLSID_ReceiveFibersBoxEvent, 44, threeZeros(CLSID_ReceiveFibersBoxEvent)},
        {"end of fibre", CLSID_ReceiveFibersBoxEndOfFiberDescription, 44,
            threeZeros(CLSID_ReceiveFibersBoxEndOfFiberDescription)},
        {"event list", CLSID_ReceiveFibersBoxEventCollection, 24,
            ImageBuilder().header(CLSID_ReceiveFibersBoxEventCollection, 1).u32(0).take()},
        {"identification list", CLSID_ReceiveFibersBoxIdentificationParametersCollection, 24,
            ImageBuilder().header(CLSID_ReceiveFibersBoxIdentificationParametersCollection, 1).u32(0).take()},
        {"identification parameters", CLSID_ReceiveFibersBoxIdentificationParameters, 128, parameters()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = create<IUnknown>(c.clsid);
        // This has to run before any save, since it shows that creating an object, with its
        // children, does not count as a change.
        EXPECT_EQ(isDirty(object), S_FALSE);
        const auto image = saveImage(object);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(toHex(image), toHex(c.expected));
        ULARGE_INTEGER size{};
        comQuery<IPersistStreamInit>(object.get())->GetSizeMax(&size);
        EXPECT_EQ(size.QuadPart, c.size);
        auto copy = create<IUnknown>(c.clsid);
        ASSERT_EQ(loadImage(copy, image), S_OK);
        EXPECT_EQ(saveImage(copy), image);
    }
}

TEST(ReceiveFibersBoxRecords, ReferenceRecordsKeepAnyValueAndNeverTurnDirty)
{
    auto event = create<IReceiveFibersBoxEvent>(CLSID_ReceiveFibersBoxEvent);
    // Neither value is an ordinary number: the first is a NaN and the second is infinite. The
    // record has to store both without range checks and bring them through the stream unchanged.
    event->put_Loss(kNotSet);
    event->put_Reflectance(-INFINITY);
    EXPECT_EQ(isDirty(event), S_FALSE);
    auto copy = create<IReceiveFibersBoxEvent>(CLSID_ReceiveFibersBoxEvent);
    ASSERT_EQ(loadImage(copy, saveImage(event)), S_OK);
    double loss = 0.0, reflectance = 0.0;
    copy->get_Loss(&loss);
    copy->get_Reflectance(&reflectance);
    // A NaN is unequal even to itself, so the loss needs isNotSet where the reflectance can use a
    // plain comparison.
    EXPECT_TRUE(isNotSet(loss));
    EXPECT_EQ(reflectance, -INFINITY);

    // The refused image has the right length, 44 bytes, and differs from an acceptable one in its
    // class id. The load must therefore check the header before it stores a value, or the 1.0 set
    // here would become 0.
    copy->put_Loss(1.0);
    EXPECT_EQ(loadImage(copy, saveImage(create<IUnknown>(CLSID_ReceiveFibersBoxEndOfFiberDescription))),
        kInvalidStreamFormat);
    copy->get_Loss(&loss);
    EXPECT_EQ(loss, 1.0) << "a refused image changes nothing";

    auto end = create<IReceiveFibersBoxEndOfFiberDescription>(CLSID_ReceiveFibersBoxEndOfFiberDescription);
    end->put_Loss(0.5);
    auto bag = TestPropertyBag::make();
    // The bag holds one of the three values. Loading takes that one and leaves the loss at 0.5, so
    // an absent name means that the value stays, not that it returns to zero.
    bag->put(u"Reflectance", Variant(-45.0));
    ASSERT_EQ(loadFromBag(end, bag), S_OK);
    double value = 0.0;
    end->get_Loss(&value);
    EXPECT_EQ(value, 0.5);
    end->get_Reflectance(&value);
    EXPECT_EQ(value, -45.0);
    auto written = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(end, written), S_OK);
    // The names are compared in the order in which they were written, so reordering the writes
    // fails here too.
    EXPECT_EQ(written->names(), (std::vector<std::u16string>{u"Loss", u"Reflectance", u"ABMinDistanceForLoss"}));
}

// A search without a match is a success that yields a null pointer, so callers have to test the
// pointer and not just the result code. A null out pointer is the error case.
TEST(ReceiveFibersBoxRecords, FindIdentificationParametersMatchesWithinHalfANanometre)
{
    auto list = create<IReceiveFibersBoxIdentificationParametersCollection>(
        CLSID_ReceiveFibersBoxIdentificationParametersCollection);
    ComPtr<IReceiveFibersBoxIdentificationParameters> found;
    ASSERT_EQ(list->FindIdentificationParameters(1.31e-6, found.put()), S_OK);
    EXPECT_FALSE(found) << "an empty list finds nothing";

    std::vector<ComPtr<IReceiveFibersBoxIdentificationParameters>> entries;
    // The order matters, as the cases below refer to these indices. The two entries at 1.31e-6
    // show which duplicate wins, and the last one shows that an unset wavelength in the list
    // matches nothing, not even an unset query.
    for (double wavelength : {1.55e-6, 1.31e-6, 1.31e-6, kNotSet}) {
        entries.push_back(parametersAt(wavelength));
        list->Add(entries.back());
    }
    const struct {
        double wavelength;
        int expected;
        const char* why;
    } cases[] = {
        {1.3104e-6, 1, "within half a nanometre; the lower index wins"},
        {1.3106e-6, -1, "beyond it"},
        {1.5496e-6, 0, "below, within"},
        {kNotSet, -1, "NaN never matches"},
    };
    // The pointer is shared by all cases, which alternate between a hit and a miss, so an object
    // left over from the last hit would fail the miss that follows.
    for (const auto& c : cases) {
        ASSERT_EQ(list->FindIdentificationParameters(c.wavelength, found.put()), S_OK) << c.why;
        if (c.expected < 0) {
            EXPECT_FALSE(found) << c.why;
        } else {
            EXPECT_TRUE(isSameObject(found, entries[static_cast<size_t>(c.expected)])) << c.why;
        }
    }
    EXPECT_EQ(list->FindIdentificationParameters(1.31e-6, nullptr), E_POINTER);
}

TEST(ReceiveFibersBoxRecords, ListsRefuseWhatIsNotAnEntry)
{
    auto events = create<IReceiveFibersBoxEventCollection>(CLSID_ReceiveFibersBoxEventCollection);
    auto end = create<IUnknown>(CLSID_ReceiveFibersBoxEndOfFiberDescription);
    // The cast gets an object of another class past the compiler. The declared pointer type
    // therefore proves nothing, and Add has to ask the object for the entry's interface before it
    // accepts it.
    EXPECT_EQ(events->Add(reinterpret_cast<IReceiveFibersBoxEvent*>(end.get())), E_INVALIDARG)
        << "an empty entry would make every later save fail";
    EXPECT_EQ(events->Add(nullptr), E_INVALIDARG);
    // Starting at -1 shows that the 0 was written by the call and that neither refused Add left an
    // entry behind.
    LONG count = -1;
    events->get_Count(&count);
    EXPECT_EQ(count, 0);
    ComPtr<IReceiveFibersBoxEvent> item;
    EXPECT_EQ(events->get_Item(0, item.put()), E_INVALIDARG);
    ASSERT_EQ(events->Clear(), S_OK);
    EXPECT_EQ(isDirty(events), S_OK) << "Clear counts a change on an empty list too";
}

// The index of an entry is what ties it to its port or wavelength: a missing item keeps its
// place empty instead of moving the later ones down.
TEST(ReceiveFibersBoxRecords, ABagWithoutAnItemKeepsItsPlaceEmpty)
{
    auto bag = TestPropertyBag::make();
    // The count decides how many places the list gets. With a count of 3 and only Item0 and Item2
    // present, the list holds first, null, third, and reading index 1 succeeds with a null entry
    // that callers must expect.
    bag->put(u"Count", Variant(std::int32_t{3}));
    auto first = parametersAt(1.31e-6);
    auto third = parametersAt(1.55e-6);
    bag->put(u"Item0", Variant(first.get()));
    bag->put(u"Item2", Variant(third.get()));
    auto list = create<IReceiveFibersBoxIdentificationParametersCollection>(
        CLSID_ReceiveFibersBoxIdentificationParametersCollection);
    ASSERT_EQ(loadFromBag(list, bag), S_OK);
    LONG count = 0;
    ASSERT_EQ(list->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    ComPtr<IReceiveFibersBoxIdentificationParameters> entry;
    ASSERT_EQ(list->get_Item(1, entry.put()), S_OK);
    EXPECT_FALSE(entry) << "the missing item's place";
    ASSERT_EQ(list->get_Item(2, entry.put()), S_OK);
    EXPECT_TRUE(isSameObject(entry, third)) << "the third item stays third";
}

// Of the two children only the event list passes its changes up. The object's own values count as
// well, as the last step shows.
TEST(ReceiveFibersBoxRecords, IdentificationParametersAreDirtyThroughTheirEventListOnly)
{
    auto parameters = parametersAt(1.55e-6);
    // Saving with TRUE clears the dirty state left by setting the wavelength, so that the next
    // answer can come only from the added event.
    saveImage(parameters, TRUE);
    ComPtr<IReceiveFibersBoxEventCollection> events;
    ASSERT_EQ(parameters->get_EventList(events.put()), S_OK);
    auto event = create<IReceiveFibersBoxEvent>(CLSID_ReceiveFibersBoxEvent);
    events->Add(event);
    EXPECT_EQ(isDirty(parameters), S_OK);
    saveImage(parameters, TRUE);
    EXPECT_EQ(isDirty(events), S_FALSE) << "the save cleans the list too";
    // Both records take new values here, yet the parameters still report themselves clean. Code
    // that saves only dirty objects would miss such an edit; adding an event or setting one of the
    // parameters' own values is what gets noticed.
    event->put_Loss(0.4);
    ComPtr<IReceiveFibersBoxEndOfFiberDescription> end;
    parameters->get_EndOfFiberDescription(end.put());
    end->put_Loss(0.2);
    EXPECT_EQ(isDirty(parameters), S_FALSE);
    parameters->put_LossTolerance(0.1);
    EXPECT_EQ(isDirty(parameters), S_OK);
}

TEST(ReceiveFibersBoxRecords, ABagValueThatIsNotTheChildsKindKeepsTheChild)
{
    auto parameters = parametersAt(1.31e-6);
    ComPtr<IReceiveFibersBoxEventCollection> before;
    parameters->get_EventList(before.put());
    auto bag = TestPropertyBag::make();
    // A single event is offered where a list belongs. The load still succeeds and the held list
    // stays, because an event in its place would be written into the image and the next load would
    // refuse it.
    bag->put(u"EventList", Variant(create<IUnknown>(CLSID_ReceiveFibersBoxEvent).get()));
    ASSERT_EQ(loadFromBag(parameters, bag), S_OK);
    ComPtr<IReceiveFibersBoxEventCollection> after;
    parameters->get_EventList(after.put());
    EXPECT_TRUE(isSameObject(before, after));
    EXPECT_EQ(saveImage(parameters).size(), 128u) << "the image stays loadable";

    auto saved = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(parameters, saved), S_OK);
    EXPECT_EQ(saved->names(), (std::vector<std::u16string>{u"Wavelength", u"ReflectanceTolerance",
                                  u"ReflectanceDistanceTolerance", u"LossTolerance", u"LossDistanceTolerance",
                                  u"EventList", u"EndOfFiberDescription"}));
    auto copy = create<IReceiveFibersBoxIdentificationParameters>(CLSID_ReceiveFibersBoxIdentificationParameters);
    ASSERT_EQ(loadFromBag(copy, saved), S_OK);
    ComPtr<IReceiveFibersBoxEventCollection> loaded;
    copy->get_EventList(loaded.put());
    EXPECT_FALSE(isSameObject(loaded, before)) << "a present list replaces the held one";
    // The copy was filled from the bag alone, so equal images show that the bag carries the same
    // values as the stream, children included.
    EXPECT_EQ(saveImage(copy), saveImage(parameters));
}

TEST(ReceiveFibersBoxData, ANewRootHoldsItsThreeChildren)
{
    auto root = create<IReceiveFibersBoxData>(CLSID_ReceiveFibersBoxData);
    ComPtr<IReceiveFibersBoxInformation> information;
    ComPtr<IReceiveFibersBoxPortIdentificationParameters> parameters;
    ComPtr<IReceiveFibersBoxPortCollection> ports, again;
    ASSERT_EQ(root->get_ModelInformation(information.put()), S_OK);
    ASSERT_EQ(root->get_PortIdentificationParameters(parameters.put()), S_OK);
    ASSERT_EQ(root->get_PortList(ports.put()), S_OK);
    ASSERT_TRUE(information && parameters && ports);
    root->get_PortList(again.put());
    EXPECT_TRUE(isSameObject(ports, again));
    LONG count = -1;
    ports->get_Count(&count);
    EXPECT_EQ(count, 0);
    // The variable starts at a value other than the expected default, so a getter that wrote
    // nothing would be noticed.
    EFiberCode code = FiberA;
    information->get_FiberCode(&code);
    EXPECT_EQ(code, FiberB);
    EXPECT_EQ(isDirty(root), S_FALSE);

    auto image = saveImage(root);
    std::vector<BYTE> expected = ImageBuilder().header(CLSID_ReceiveFibersBoxData, 1).take();
    // The order is part of the format: model information, port parameters, port list. Each child's
    // image follows the last with no length or marker between them, so a reader can only find a
    // child by reading those before it.
    for (IUnknown* child : {static_cast<IUnknown*>(information.get()), static_cast<IUnknown*>(parameters.get()),
             static_cast<IUnknown*>(ports.get())}) {
        const auto childImage = saveImage(child);
        expected.insert(expected.end(), childImage.begin(), childImage.end());
    }
    EXPECT_EQ(toHex(image), toHex(expected));
    EXPECT_EQ(root->get_PortList(nullptr), E_POINTER);
    const auto error = takeError();
    // The error names the interface that was called and the class's ProgID with its version
    // suffix, which lets a client tell which object failed.
    EXPECT_EQ(error.iid, IID_IReceiveFibersBoxData);
    EXPECT_EQ(error.source, "Rera.TraceStore.ReceiveFibersBoxData.1");
}

TEST(ReceiveFibersBoxData, AStreamLoadFillsTheChildrenInPlace)
{
    auto source = create<IReceiveFibersBoxData>(CLSID_ReceiveFibersBoxData);
    ComPtr<IReceiveFibersBoxInformation> information;
    source->get_ModelInformation(information.put());
    // The changes are made at different depths: a value in one child, and ports with their own
    // parameter lists in another. The root must report all this as its own dirtiness, and the
    // clearing save below must reset it.
    information->put_ModelName(bstr(u"RFB-8"));
    ComPtr<IReceiveFibersBoxPortCollection> ports;
    source->get_PortList(ports.put());
    for (LONG identifier : {1, 2}) {
        auto port = create<IReceiveFibersBoxPort>(CLSID_ReceiveFibersBoxPort);
        port->put_Identifier(identifier);
        ComPtr<IReceiveFibersBoxIdentificationParametersCollection> list;
        port->get_IdentificationParametersList(list.put());
        list->Add(parametersAt(1.31e-6));
        ports->Add(port);
    }
    EXPECT_EQ(isDirty(source), S_OK) << "changes inside the children make the root dirty";
    const auto image = saveImage(source, TRUE);
    EXPECT_EQ(isDirty(source), S_FALSE);

    auto root = create<IReceiveFibersBoxData>(CLSID_ReceiveFibersBoxData);
    ComPtr<IReceiveFibersBoxPortCollection> before;
    // The list is fetched before the load because a client may hold on to it. The same object must
    // afterwards show the loaded ports.
    root->get_PortList(before.put());
    ASSERT_EQ(loadImage(root, image), S_OK);
    ComPtr<IReceiveFibersBoxPortCollection> after;
    root->get_PortList(after.put());
    EXPECT_TRUE(isSameObject(before, after)) << "a load never replaces a child";
    EXPECT_EQ(saveImage(root), image);
}

TEST(ReceiveFibersBoxData, AnImageWithoutItsParametersFailsInThePortParametersChild)
{
    auto information = saveImage(create<IUnknown>(CLSID_ReceiveFibersBoxInformation));
    auto ports = saveImage(create<IUnknown>(CLSID_ReceiveFibersBoxPortCollection));
    // With the middle child left out, its reader meets the header of the port list. The class id
    // does not match, so the load stops there and does not read the list as parameters.
    auto image = ImageBuilder().header(CLSID_ReceiveFibersBoxData, 1).bytes(information).bytes(ports).take();
    auto root = create<IReceiveFibersBoxData>(CLSID_ReceiveFibersBoxData);
    EXPECT_EQ(loadImage(root, image), kInvalidStreamFormat);
    // The same root takes one failed load after another, so a failure must not leave it in a state
    // where a later bad image is accepted. Length 0 covers the empty stream.
    for (size_t length = 0; length < image.size(); ++length) {
        auto truncated = std::vector<BYTE>(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_TRUE(FAILED(loadImage(root, truncated))) << length;
    }
}

TEST(ReceiveFibersBoxData, ABagReplacesPresentChildrenAndKeepsTheOthers)
{
    auto root = create<IReceiveFibersBoxData>(CLSID_ReceiveFibersBoxData);
    ComPtr<IReceiveFibersBoxInformation> information;
    ComPtr<IReceiveFibersBoxPortCollection> ports;
    root->get_ModelInformation(information.put());
    root->get_PortList(ports.put());

    auto bag = TestPropertyBag::make();
    bag->put(u"PortList", Variant(create<IUnknown>(CLSID_ReceiveFibersBoxPortCollection).get()));
    // The bag's name for this child is Information, although the property is called
    // ModelInformation. A wavelength-independent reference event stands under it, so the load has
    // an object to look at but not one that it can hold.
    bag->put(u"Information", Variant(create<IUnknown>(CLSID_ReceiveFibersBoxEvent).get()));
    ASSERT_EQ(loadFromBag(root, bag), S_OK);
    ComPtr<IReceiveFibersBoxInformation> informationAfter;
    ComPtr<IReceiveFibersBoxPortCollection> portsAfter;
    root->get_ModelInformation(informationAfter.put());
    root->get_PortList(portsAfter.put());
    EXPECT_TRUE(isSameObject(information, informationAfter)) << "an object of another kind keeps the child";
    EXPECT_FALSE(isSameObject(ports, portsAfter));

    auto saved = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(root, saved), S_OK);
    EXPECT_EQ(saved->names(), (std::vector<std::u16string>{u"Information", u"PortIdentificationParameters", u"PortList"}));
    EXPECT_TRUE(saved->nested(u"Information"));
    auto copy = create<IReceiveFibersBoxData>(CLSID_ReceiveFibersBoxData);
    ASSERT_EQ(loadFromBag(copy, saved), S_OK);
    // The root being saved now holds one child from the bag and others from its creation, and the
    // mixture still has to come through a bag with the same image.
    EXPECT_EQ(saveImage(copy), saveImage(root));
}

TEST(ReceiveFibersBoxData, TheParametersAreCreatedByTheirEventName)
{
    CLSID clsid{};
    // The registered name has Event in it while the class id and the interface do not. Clients
    // that create the object by name depend on this longer form, and the shorter one must stay
    // unregistered.
    ASSERT_EQ(CLSIDFromProgID(u"Rera.TraceStore.ReceiveFibersBoxEventIdentificationParameters", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ReceiveFibersBoxIdentificationParameters);
    EXPECT_NE(CLSIDFromProgID(u"Rera.TraceStore.ReceiveFibersBoxIdentificationParameters", &clsid), S_OK);
    ASSERT_EQ(CLSIDFromProgID(u"Rera.TraceStore.ReceiveFibersBoxData", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ReceiveFibersBoxData);
    auto parameters = create<IReceiveFibersBoxIdentificationParameters>(CLSID_ReceiveFibersBoxIdentificationParameters);
    EXPECT_EQ(parameters->get_Wavelength(nullptr), E_POINTER);
    // The error source uses the longer registered name too, followed by the version suffix.
    EXPECT_EQ(takeError().source, "Rera.TraceStore.ReceiveFibersBoxEventIdentificationParameters.1");
}

} // namespace
} // namespace trace_store_test
