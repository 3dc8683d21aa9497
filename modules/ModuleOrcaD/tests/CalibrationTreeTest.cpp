// The tree's own rules: a parent is dirty when a child is, children and items are of their own
// kind, lists enumerate what they held, and the versions with rules of their own.

#include "CalibrationTestSupport.h"

#include "platform/com/MemoryStream.h"

#include <functional>
#include <thread>

namespace module_orcad::calibration_test {
namespace {

template <class C, class I>
ComPtr<C> childOf(I* parent, HRESULT (I::*get)(C**))
{
    ComPtr<C> child;
    EXPECT_EQ((parent->*get)(child.put()), S_OK);
    return child;
}

// A change made inside a child held for the parent's life: the parent reports it, and one save
// with clear dirty cleans both.
struct ChildChange {
    const char* name;
    CLSID parent;
    // Runs inside the test body. Creating objects while the table is initialised would come too
    // early, because the server is registered only after static initialisation.
    std::function<ComPtr<IUnknown>(IUnknown*)> changeChild; // returns the changed child
};

// Hides the interface types so that one table can hold all cases, and hands the child back as
// IUnknown for the later dirty check. The calls spell out both template arguments because a lambda
// cannot be matched to the std::function parameter by deduction.
template <class I, class C>
std::function<ComPtr<IUnknown>(IUnknown*)> changing(HRESULT (I::*get)(C**), std::function<void(C*)> change)
{
    return [get, change](IUnknown* parent) {
        auto child = childOf(comQuery<I>(parent).get(), get);
        change(child.get());
        return ComPtr<IUnknown>(child.get());
    };
}

// The rows cover a value put in a child, an item added to a list, and the Clear of a list that is
// already empty, as for the pulse gain modes.
const ChildChange kChildChanges[] = {
    {"numeric supply current", CLSID_EepromNumeric,
        changing<IEepromNumeric, IEepromSupplyCurrent>(&IEepromNumeric::get_SupplyCurrent,
            [](IEepromSupplyCurrent* current) { current->put_Current5(0.3); })},
    {"locator supply current", CLSID_EepromVfl,
        changing<IEepromVfl, IEepromSupplyCurrent>(&IEepromVfl::get_SupplyCurrent,
            [](IEepromSupplyCurrent* current) { current->put_PowerUpDelay(0.1); })},
    {"APD gain list", CLSID_EepromApd,
        changing<IEepromApd, IEepromApdGainCollection>(&IEepromApd::get_ApdGainList,
            [](IEepromApdGainCollection* list) { list->Add(create<IEepromApdGain>(CLSID_EepromApdGain)); })},
    {"gain temperature list", CLSID_EepromApdGain,
        changing<IEepromApdGain, IEepromTemperatureCalibrationCollection>(
            &IEepromApdGain::get_TemperatureCalibrationList, [](IEepromTemperatureCalibrationCollection* list) {
                list->Add(create<IEepromTemperatureCalibration>(CLSID_EepromTemperatureCalibration));
            })},
    {"pulse gain modes", CLSID_EepromPulse,
        changing<IEepromPulse, IEepromRxGainModeCollection>(&IEepromPulse::get_RxGainModeList,
            [](IEepromRxGainModeCollection* list) { list->Clear(); })},
    {"laser pulses", CLSID_EepromLaser,
        changing<IEepromLaser, IEepromPulseCollection>(&IEepromLaser::get_Pulses,
            [](IEepromPulseCollection* list) { list->Add(create<IEepromPulse>(CLSID_EepromPulse)); })},
    {"receiver inverting amplifier", CLSID_EepromRxSection,
        changing<IEepromRxSection, IEepromVamp>(&IEepromRxSection::get_VampInv,
            [](IEepromVamp* vamp) { vamp->put_Gain(-1.045); })},
    {"transmitter VLas supply", CLSID_EepromTxSection,
        changing<IEepromTxSection, IEepromSupplyCurrent>(&IEepromTxSection::get_VlasSupplyCurrent,
            [](IEepromSupplyCurrent* current) { current->put_Current12P(0.2); })},
    {"root numeric board", CLSID_EepromCalibration,
        changing<IEepromCalibration, IEepromNumeric>(&IEepromCalibration::get_Numeric,
            [](IEepromNumeric* numeric) { numeric->put_MemoryWidth(16); })},
    {"root transmitter's pulsors", CLSID_EepromCalibration,
        changing<IEepromCalibration, IEepromTxSection>(&IEepromCalibration::get_TxSection,
            [](IEepromTxSection* tx) {
                // The change is two levels below the root: the list makes the transmitter dirty,
                // and that the root. The child handed back is the transmitter, so the final check
                // looks at it and not at the list.
                childOf(tx, &IEepromTxSection::get_PulsorList)->Add(create<IEepromPulsor>(CLSID_EepromPulsor));
            })},
    {"root power enable", CLSID_EepromCalibration,
        changing<IEepromCalibration, IEepromSupplyCurrent>(&IEepromCalibration::get_PowerEnableSupplyCurrent,
            [](IEepromSupplyCurrent* current) { current->put_Current3(0.05); })},
};

class ChildChanges : public ::testing::TestWithParam<ChildChange> { };

TEST_P(ChildChanges, MakeTheParentDirtyUntilASaveCleansBoth)
{
    const auto& c = GetParam();
    auto parent = create<IUnknown>(c.parent);
    EXPECT_EQ(isDirty(parent), S_FALSE);
    auto child = c.changeChild(parent.get());
    EXPECT_EQ(isDirty(parent), S_OK);
    saveImage(parent, FALSE);
    EXPECT_EQ(isDirty(parent), S_OK) << "a save without clear dirty cleans nothing";
    // Clear dirty has to reach the child as well. If only the parent's own state were reset, the
    // child's remaining change would make the parent report dirty again.
    saveImage(parent, TRUE);
    EXPECT_EQ(isDirty(parent), S_FALSE);
    EXPECT_EQ(isDirty(child), S_FALSE);
}

INSTANTIATE_TEST_SUITE_P(Calibration, ChildChanges, ::testing::ValuesIn(kChildChanges),
    [](const auto& info) {
        std::string name;
        // GoogleTest takes only letters, digits and underscores here: "root transmitter's pulsors"
        // becomes root_transmitter_s_pulsors. Row names have to stay unique after this change. The
        // cast is needed because isalnum is undefined for negative char values.
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// An editor that sees a clean root saves nothing: every accepted put of the root counts.
TEST(CalibrationRoot, EveryAcceptedPutCountsAsAChange)
{
    // The null ADC patch is the telling case: a new root has no patch, so no value changes, yet
    // the accepted put has to count.
    const std::function<HRESULT(IEepromCalibration4*)> puts[] = {
        [](IEepromCalibration4* root) { return root->put_BoxType(ZuBox); },
        [](IEepromCalibration4* root) { return root->put_DevelopmentPhase(ClientDemo); },
        [](IEepromCalibration4* root) { return root->put_NonStandardProductNumber(9); },
        [](IEepromCalibration4* root) { return root->put_DuveFamily(DuveFamily_E); },
        [](IEepromCalibration4* root) { return root->put_ModelName(Bstr(u"OTDR")); },
        [](IEepromCalibration4* root) { return root->put_AdcPatch(nullptr); },
    };
    for (const auto& put : puts) {
        // Each put gets a new root, since an earlier change would leave the object dirty and hide
        // a put that does not count.
        auto root = create<IEepromCalibration4>(CLSID_EepromCalibration);
        ASSERT_EQ(put(root.get()), S_OK);
        EXPECT_EQ(isDirty(root), S_OK);
    }
}

// What a put or Add holds is asked for its interface first: an object of another kind is
// refused, null stays allowed where an absent child means something.
TEST(CalibrationTree, ChildPutsAndAddRefuseObjectsOfAnotherKind)
{
    auto thermistor = create<IUnknown>(CLSID_EepromThermistor);
    // A borrowed pointer; thermistor keeps the object alive. The casts below give it a false
    // interface type, which works only while the receiver calls nothing but IUnknown methods on
    // it, whose slots come first in each COM interface.
    auto foreign = thermistor.get();
    auto root = create<IEepromCalibration2>(CLSID_EepromCalibration);
    auto apd = create<IEepromApd6>(CLSID_EepromApd);
    auto tx = create<IEepromTxSection>(CLSID_EepromTxSection);
    auto rx = create<IEepromRxSection4>(CLSID_EepromRxSection);
    auto pulsor = create<IEepromPulsor>(CLSID_EepromPulsor);
    auto laser = create<IEepromLaser5>(CLSID_EepromLaser);
    const struct {
        const char* name;
        std::function<HRESULT(IUnknown*)> put;
    } puts[] = {
        {"ADC patch", [&](IUnknown* o) { return root->put_AdcPatch(reinterpret_cast<IEepromAdcPatch*>(o)); }},
        {"second optical block", [&](IUnknown* o) { return root->put_Optical2(reinterpret_cast<IEepromOptical*>(o)); }},
        {"locator", [&](IUnknown* o) { return tx->put_Vfl(reinterpret_cast<IEepromVfl*>(o)); }},
        {"laser", [&](IUnknown* o) { return pulsor->put_Laser(reinterpret_cast<IEepromLaser*>(o)); }},
        {"tailing correction",
            [&](IUnknown* o) { return laser->put_TailingCorrection(reinterpret_cast<IEepromTailingCorrection*>(o)); }},
        {"APD TEC supply",
            [&](IUnknown* o) { return rx->put_ApdTecSupplyCurrent(reinterpret_cast<IEepromSupplyCurrent*>(o)); }},
    };
    // The refused put comes first and null second, so the root's dirty check further down follows
    // two accepted puts.
    for (const auto& c : puts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.put(foreign), E_INVALIDARG);
        EXPECT_EQ(c.put(nullptr), S_OK);
    }
    // The foreign object is itself a thermistor, so here an amplifier plays the wrong kind, and
    // the thermistor is accepted once queried for its real interface.
    auto thermistors = create<IEepromApd4>(CLSID_EepromApd);
    EXPECT_EQ(thermistors->put_Thermistor(reinterpret_cast<IEepromThermistor*>(create<IUnknown>(CLSID_EepromVamp).get())),
        E_INVALIDARG);
    EXPECT_EQ(thermistors->put_Thermistor(comQuery<IEepromThermistor>(foreign).get()), S_OK);
    EXPECT_EQ(isDirty(root), S_OK) << "the accepted null puts count";

    auto apds = childOf(static_cast<IEepromRxSection*>(rx.get()), &IEepromRxSection::get_ApdList);
    // Unlike the puts above, Add refuses null as well. The count then starts at -1, so a get_Count
    // that writes nothing cannot pass for an empty list.
    EXPECT_EQ(apds->Add(reinterpret_cast<IEepromApd*>(foreign)), E_INVALIDARG);
    EXPECT_EQ(apds->Add(nullptr), E_INVALIDARG);
    LONG count = -1;
    apds->get_Count(&count);
    EXPECT_EQ(count, 0);
}

TEST(CalibrationCollections, KeepTheirOrderAndCountEveryEntry)
{
    auto list = create<IEepromVampCollection>(CLSID_EepromVampCollection);
    std::vector<ComPtr<IEepromVamp>> vamps;
    for (BYTE code : {BYTE{1}, BYTE{2}, BYTE{3}}) {
        vamps.push_back(create<IEepromVamp>(CLSID_EepromVamp));
        vamps.back()->put_Code(code);
        ASSERT_EQ(list->Add(vamps.back()), S_OK);
    }
    // The list now holds codes 1, 2, 3, 1. Removing index 0 takes that one entry and not the other
    // one of the same object, which leaves 2, 3, 1 and makes 3 the first index past the end.
    ASSERT_EQ(list->Add(vamps[0]), S_OK) << "one object twice";
    ASSERT_EQ(list->RemoveAt(0), S_OK);
    ComPtr<IEepromVamp> item;
    ASSERT_EQ(list->get_Item(0, item.put()), S_OK);
    EXPECT_TRUE(isSameObject(item, vamps[1]));
    for (LONG index : {-1, 3}) {
        EXPECT_EQ(list->get_Item(index, item.put()), E_INVALIDARG);
        EXPECT_EQ(list->RemoveAt(index), E_INVALIDARG);
    }
    EXPECT_EQ(list->get_Item(0, nullptr), E_POINTER);
    EXPECT_EQ(list->get_Count(nullptr), E_POINTER);

    auto copy = create<IEepromVampCollection>(CLSID_EepromVampCollection);
    ASSERT_EQ(loadImage(copy, saveImage(list)), S_OK);
    ComPtr<IEepromVamp> first;
    ComPtr<IEepromVamp> last;
    copy->get_Item(0, first.put());
    copy->get_Item(2, last.put());
    // Index 2 of the copy has to be the amplifier with code 1, the remaining entry of the object
    // added twice, so order and count have come through the stream.
    BYTE code = 0;
    last->get_Code(&code);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(isSameObject(first, vamps[1])) << "a stream holds copies";

    auto empty = create<IEepromVampCollection>(CLSID_EepromVampCollection);
    ASSERT_EQ(empty->Clear(), S_OK);
    EXPECT_EQ(isDirty(empty), S_OK) << "Clear counts on an empty list too";
}

TEST(CalibrationCollections, AnItemOfAnotherCalibrationClassLoadsAsAnEmptyEntry)
{
    // An item is its class id followed by its complete image, which starts with a header of its
    // own. emptyList() has written a count of 0 at offset 20, after 16 bytes of id and 4 of
    // version, so it is patched to 2 below.
    const auto image = Image()
                           .emptyList(CLSID_EepromApdCollection)
                           .guid(CLSID_EepromTz)
                           .append(saveImage(create<IUnknown>(CLSID_EepromTz)))
                           .guid(CLSID_EepromApd)
                           .append(saveImage(create<IUnknown>(CLSID_EepromApd)))
                           .bytes();
    auto withCount = image;
    putU32(withCount, 20, 2);
    auto list = create<IEepromApdCollection>(CLSID_EepromApdCollection);
    ASSERT_EQ(loadImage(list, withCount), S_OK);
    LONG count = 0;
    list->get_Count(&count);
    EXPECT_EQ(count, 2);
    ComPtr<IEepromApd> entry;
    // The call succeeds although the entry is null. That the second item then loads shows that the
    // loader has read past the whole image of the mismatched one.
    ASSERT_EQ(list->get_Item(0, entry.put()), S_OK);
    EXPECT_FALSE(entry);
    ASSERT_EQ(list->get_Item(1, entry.put()), S_OK);
    EXPECT_TRUE(entry);
    auto persist = comQuery<IPersistStreamInit>(list.get());
    EXPECT_EQ(persist->Save(createMemoryStream(), FALSE), E_POINTER) << "an empty entry cannot be saved";
    EXPECT_EQ(saveToBag(list, TestPropertyBag::make()), E_POINTER);
}

TEST(CalibrationCollections, EnumeratorsHandOutWhatTheListHeldWhenTheyWereMade)
{
    auto list = create<IEepromTzCollection>(CLSID_EepromTzCollection);
    for (int i = 0; i < 3; ++i)
        list->Add(create<IEepromTz>(CLSID_EepromTz));
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(list->get__NewEnum(unknown.put()), S_OK);
    auto enumerator = comQuery<IEnumVARIANT>(unknown.get());
    ASSERT_TRUE(enumerator);
    // Clearing before the first Next is what tests the rule: an enumerator reading the live list
    // would now give nothing.
    ASSERT_EQ(list->Clear(), S_OK);
    VARIANT items[5];
    ULONG fetched = 0;
    // Asking for five when three are left gives S_FALSE. The array starts uninitialised, so only
    // the number in fetched may be read and cleared; VariantClear releases the reference each item
    // holds.
    EXPECT_EQ(enumerator->Next(5, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 3u) << "the entries of the moment it was made";
    for (ULONG i = 0; i < fetched; ++i) {
        EXPECT_EQ(items[i].vt, VT_DISPATCH);
        VariantClear(&items[i]);
    }
    EXPECT_EQ(enumerator->Next(1, items, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    // The fetched count may be left out only when a single item is asked for, as the reader thread
    // of the next test does.
    EXPECT_EQ(enumerator->Next(2, items, nullptr), E_POINTER);
    EXPECT_EQ(enumerator->Next(1, nullptr, nullptr), E_POINTER);
    // Reset puts the position back to the start, so Skip(4) runs past the end of three entries and
    // not from an end already reached.
    EXPECT_EQ(enumerator->Reset(), S_OK);
    EXPECT_EQ(enumerator->Skip(4), S_FALSE);
}

// Lists are changed on one thread while others enumerate, count and read them.
TEST(CalibrationCollections, EnumeratingWhileAnotherThreadChangesTheListIsSafe)
{
    auto list = create<IEepromRxGainModeCollection>(CLSID_EepromRxGainModeCollection);
    auto mode = create<IEepromRxGainMode>(CLSID_EepromRxGainMode);
    // Each round adds two entries and removes one, and each tenth round clears, so the list peaks
    // at 11. Only this thread changes it, so index 0 exists when RemoveAt asks for it. One object
    // fills all entries, so its reference count is worked from both threads.
    std::thread writer([&] {
        for (int round = 0; round < 200; ++round) {
            list->Add(mode);
            list->Add(mode);
            list->RemoveAt(0);
            if (round % 10 == 0)
                list->Clear();
        }
    });
    std::thread reader([&] {
        for (int round = 0; round < 200; ++round) {
            ComPtr<IUnknown> unknown;
            ASSERT_EQ(list->get__NewEnum(unknown.put()), S_OK);
            auto enumerator = comQuery<IEnumVARIANT>(unknown.get());
            VARIANT item;
            while (enumerator->Next(1, &item, nullptr) == S_OK) {
                EXPECT_EQ(item.vt, VT_DISPATCH);
                VariantClear(&item);
            }
            ComPtr<IEepromRxGainMode> entry;
            // The result goes unchecked: right after a Clear the list is empty and index 0 is
            // refused, which is a proper answer here.
            list->get_Item(0, entry.put());
        }
    });
    // Both threads use the locals by reference and have to finish before the test returns;
    // destroying a joinable std::thread would end the program.
    writer.join();
    reader.join();
}

TEST(CalibrationVersions, TheReceiversFirstVersionKeepsItsVapdPairElsewhere)
{
    auto children = Image()
                        .append(newSupplyCurrentImage())
                        .emptyList(CLSID_EepromApdCollection)
                        .emptyList(CLSID_EepromTzCollection)
                        .emptyList(CLSID_EepromVampCollection)
                        .append(newVampImage())
                        .bytes();
    auto image = Image()
                     .header(CLSID_EepromRxSection, 1)
                     .append(children)
                     .f64(4e7).u8(14).f64(0).f64(0).f64(0)
                     .u8(0).f64(0).f64(0).f64(0)
                     .u8(0).f64(0).f64(0).f64(0)
                     .u8(12)
                     .f64(3.5).f64(0.0175) // the VApd pair, low scale, under its old place
                     .f64(1e-7).f64(0)
                     .i16(1).i16(2).i16(3).i16(4)
                     .f64(0).f64(0.0625).f64(0).f64(0.01).f64(2.5e-8).f64(2.5e-8).f64(1e-6).f64(1e-6).f64(20.0)
                     .bytes();
    // Checks the hand-written image before the loader sees it: 23 doubles, 4 single bytes and 4
    // shorts make 184 + 4 + 8 = 196 after the header and the children.
    ASSERT_EQ(image.size(), 20 + children.size() + 196);
    auto rx = create<IEepromRxSection4>(CLSID_EepromRxSection);
    // Set before the load to tell a field that the load leaves alone from one it resets: 9.0 has
    // to survive.
    ASSERT_EQ(rx->put_VapdDacC0HighScale(9.0), S_OK);
    ASSERT_EQ(loadImage(rx, image), S_OK);
    double value = 0.0;
    rx->get_VapdDacC0LowScale(&value);
    EXPECT_EQ(value, 3.5);
    rx->get_VapdDacC1LowScale(&value);
    EXPECT_EQ(value, 0.0175);
    rx->get_VapdDacC0HighScale(&value);
    EXPECT_EQ(value, 9.0) << "version 1 has no high-scale pair";
    rx->get_VapdDacDelay(&value);
    EXPECT_EQ(value, 1e-7);
    SHORT epp = 0;
    rx->get_EPPd(&epp);
    EXPECT_EQ(epp, 4);
    // One byte short, the last double can no longer be read in full, so the load has to fail.
    image.pop_back();
    EXPECT_EQ(loadImage(rx, image), E_FAIL);
}

// The laser's optimisation sequence before it was stored: the 10 km sequence on any fibre but B
// and A.
TEST(CalibrationVersions, AnOldLasersSequenceFollowsItsFibre)
{
    auto newest = saveImage(create<IUnknown>(CLSID_EepromLaser));
    const size_t fiberCode = 68 + 120;
    // Versions 1 to 3 take the sequence from the fibre. Version 4 on fibre C expects the safe
    // start, because from there on the stored sequence decides.
    const struct {
        DWORD version;
        LONG fiber;
        LONG sequence;
    } cases[] = {
        {1, FiberC, Start10KmThenOptimize}, {3, FiberD, Start10KmThenOptimize}, {1, FiberA, StartSafeThenOptimize},
        {2, FiberB, StartSafeThenOptimize}, {4, FiberC, StartSafeThenOptimize},
    };
    const size_t sizes[] = {280, 288, 345, 350};
    for (const auto& c : cases) {
        // Older images are made by cutting a new laser's image, as each older layout is a prefix
        // of the newest. Version 3 is the first 345 bytes, with the version patched at offset 16
        // and the fibre at 68 + 120 = 188.
        std::vector<BYTE> image(newest.begin(), newest.begin() + static_cast<std::ptrdiff_t>(sizes[c.version - 1]));
        putU32(image, 16, c.version);
        putU32(image, fiberCode, static_cast<DWORD>(c.fiber));
        auto laser = create<IEepromLaser5>(CLSID_EepromLaser);
        ASSERT_EQ(loadImage(laser, image), S_OK);
        EOptimizationSequenceType sequence = StartSafeThenOptimize;
        laser->get_OptimizationSequenceType(&sequence);
        EXPECT_EQ(sequence, c.sequence) << c.version << " " << c.fiber;
    }
}

TEST(CalibrationVersions, AnOldRootSupportsFibreBAlone)
{
    auto newest = newCalibrationImage();
    // Version 1 ends with the ADC patch's 16 zero bytes: 4 + 16 + 4 + 4 + 4 bytes before the end.
    std::vector<BYTE> image(newest.begin(), newest.end() - (4 + 16 + 4 + 4 + 4));
    // The cut leaves the newest version in the header; without this patch the loader would look
    // for the 32 bytes that are gone.
    putU32(image, 16, 1);
    auto root = create<IEepromCalibration2>(CLSID_EepromCalibration);
    ASSERT_EQ(loadImage(root, image), S_OK);
    Bstr codes;
    root->get_SupportedFiberCodes(codes.put());
    EXPECT_EQ(codes.utf8(), "B");
    // The object came from version 1 but saves in a layout that holds the text, so an empty text
    // has to come back empty and not as the B that version 1 implies.
    ASSERT_EQ(root->put_SupportedFiberCodes(Bstr(u"")), S_OK);
    auto copy = create<IEepromCalibration2>(CLSID_EepromCalibration);
    ASSERT_EQ(loadImage(copy, saveImage(root)), S_OK);
    copy->get_SupportedFiberCodes(codes.put());
    EXPECT_EQ(codes.utf8(), "") << "a newer image keeps its own text";
}

// Data from before output ports: the second optical block, and the APDs and lasers on its
// fibre, go to port 1.
struct PortsOfATree {
    // Collects the five objects that carry an output port. The tree needs a second optical block
    // and two entries in each list, each pulsor with a laser, as realisticCalibration() has them;
    // otherwise a null pointer would be called through.
    explicit PortsOfATree(IEepromCalibration* root)
    {
        auto second = childOf(comQuery<IEepromCalibration2>(root).get(), &IEepromCalibration2::get_Optical2);
        optical2 = comQuery<IEepromOptical3>(second.get());
        auto apds = childOf(childOf(root, &IEepromCalibration::get_RxSection).get(), &IEepromRxSection::get_ApdList);
        auto pulsors = childOf(childOf(root, &IEepromCalibration::get_TxSection).get(), &IEepromTxSection::get_PulsorList);
        for (LONG i = 0; i < 2; ++i) {
            ComPtr<IEepromApd> apd;
            apds->get_Item(i, apd.put());
            this->apds.push_back(comQuery<IEepromApd3>(apd.get()));
            ComPtr<IEepromPulsor> pulsor;
            pulsors->get_Item(i, pulsor.put());
            lasers.push_back(comQuery<IEepromLaser4>(childOf(pulsor.get(), &IEepromPulsor::get_Laser).get()));
        }
    }
    // The order is second optical block, APD 0, APD 1, laser 0, laser 1.
    std::vector<BYTE> ports()
    {
        std::vector<BYTE> result;
        BYTE port = 0;
        optical2->get_OutputPort(&port);
        result.push_back(port);
        for (auto& apd : apds) {
            apd->get_OutputPort(&port);
            result.push_back(port);
        }
        for (auto& laser : lasers) {
            laser->get_OutputPort(&port);
            result.push_back(port);
        }
        return result;
    }
    void clear()
    {
        // Port 0 everywhere imitates data from before ports. The puts act on the tree's own
        // objects, so a later save of the tree writes the zeros.
        optical2->put_OutputPort(0);
        for (auto& apd : apds)
            apd->put_OutputPort(0);
        for (auto& laser : lasers)
            laser->put_OutputPort(0);
    }

    ComPtr<IEepromOptical3> optical2;
    std::vector<ComPtr<IEepromApd3>> apds;
    std::vector<ComPtr<IEepromLaser4>> lasers;
};

TEST(CalibrationRoot, ALoadPutsTheSecondOpticalPathOnItsPort)
{
    auto tree = realisticTree();
    PortsOfATree(tree.get()).clear();
    auto loaded = create<IEepromCalibration>(CLSID_EepromCalibration);
    ASSERT_EQ(loadImage(loaded, saveImage(tree)), S_OK);
    // The second block, the fibre-C APD and laser move; those on fibre B stay.
    EXPECT_EQ(PortsOfATree(loaded.get()).ports(), (std::vector<BYTE>{1, 0, 1, 0, 1}));

    // The tree still has its ports at 0, since they are assigned to the loaded objects and not to
    // the saved ones. The bag therefore tests the same rule as the stream.
    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(tree, bag), S_OK);
    auto fromBag = create<IEepromCalibration>(CLSID_EepromCalibration);
    ASSERT_EQ(loadFromBag(fromBag, bag), S_OK);
    EXPECT_EQ(PortsOfATree(fromBag.get()).ports(), (std::vector<BYTE>{1, 0, 1, 0, 1}));

    // A new tree is needed because clear() altered the first. Its ports are 1, 0, 1, 0, 1 from the
    // record itself, and the load has to leave them so.
    auto placed = realisticTree();
    const auto before = PortsOfATree(placed.get()).ports();
    ASSERT_EQ(loadImage(loaded, saveImage(placed)), S_OK);
    EXPECT_EQ(PortsOfATree(loaded.get()).ports(), before) << "data with ports keeps them";
}

} // namespace
} // namespace module_orcad::calibration_test
