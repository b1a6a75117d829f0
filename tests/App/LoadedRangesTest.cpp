#include "LiveFixture.h"

#include "Account/AccountClient.h"
#include "Account/Model/PresetFile.h"
#include "Account/Model/PresetValues.h"
#include "WithAccountService.h"
#include "Link/DeviceModel.h"
#include "Pages/Kestrel/Model/KestrelSettings.h"
#include "Pages/Osprey/Model/OspreyBlock.h"
#include "Pages/Pipit/Model/PipitBlock.h"

namespace
{
using Bytes = EmulatedController::Bytes;
using Family = EmulatedController::Family;

// One field of the settings a controller is sent, by its place on the wire, and the values it may take.
// A field of two bytes is low + 128 x high; a field ruled by a mode byte holds 0 while that byte is 0.
struct Field
{
    int at, lowest, highest;
    int high = -1;
    int zeroWhileOff = -1;
};
using Fields = std::vector<Field>;

constexpr int controller = 127, channel = 16;

Fields kestrelFields()
{
    Fields f{{0, 0, 14},       {1, 0, channel},   {2, 0, 3},   {3, 0, 127}, {4, 0, 127},  {5, 0, 4},
             {6, 1, channel},  {7, 0, 20},        {8, 0, 1},   {9, 0, 7},   {11, 0, 127}, {12, 50, 75},
             {13, 0, 7},       {14, 30, 300, 15}, {16, 0, 6},  {17, 0, 3},  {18, 5, 95},  {19, 0, 100},
             {20, 0, 1},       {21, 0, 2},        {40, 0, 16}, {41, 0, 16}, {42, 15, 75}, {43, 0, 2},
             {45, 0, 128, 44}, {46, 0, channel}};
    for (int pedal = 0; pedal < 3; ++pedal)
    {
        const int b = 22 + 6 * pedal;
        for (const Field& p : {Field{b, 0, 1}, Field{b + 1, 0, controller}, Field{b + 2, 0, channel},
                               Field{b + 3, 0, 1}, Field{b + 4, 0, 127, -1, b}, Field{b + 5, 0, channel}})
            f.push_back (p);
    }
    for (int n = 0; n < 5; ++n)
    {
        auto add = [&] (int r, int lowest, int highest, int high = -1, int zeroWhileOff = -1)
        {
            auto at = [n] (int recordByte)
            { return recordByte < 0 ? -1 : EmulatedController::kestrelRecordPosition (n, recordByte); };
            f.push_back ({at (r), lowest, highest, at (high), at (zeroWhileOff)});
        };
        for (int s = 1; s <= 6; ++s)
        {
            add (3 * s - 2, 0, 1);
            add (3 * s - 1, 0, controller);
            add (3 * s, 0, channel);
        }
        for (int k = 1; k <= 8; ++k)
            for (int first : {18, 35})
            {
                add (first + 2 * k, 0, controller);
                add (first + 1 + 2 * k, 0, channel);
            }
        for (int b = 0; b < 8; ++b)
        {
            const int base = 55 + 6 * b;
            add (base, 0, controller);
            add (base + 1, 0, channel);
            add (base + 2, 0, 1);
            add (base + 3, 0, 211, base + 4); // the voice
        }
        for (int p = 0; p < 16; ++p)
        {
            const int base = 105 + 6 * p;
            add (base, 0, 127);
            add (base + 1, 0, channel);
            add (base + 3, 0, controller);
            add (base + 4, 0, channel);
            add (base + 5, 0, 1);
        }
        add (201, 0, 1);
        add (202, 0, controller, -1, 201);
    }
    return f;
}

Fields pipitFields()
{
    Fields f{{0, 0, 1},   {1, 0, controller},  {2, 0, channel},  {11, 0, 2}, {30, 0, 15},
             {31, 0, 4},  {32, 0, 127},        {33, 0, 16},      {35, 0, 1}, {36, 0, controller},
             {37, 0, 16}, {38, 0, controller}, {39, 0, channel}, {40, 0, 1}, {41, 0, controller},
             {42, 0, 16}, {43, 0, controller}, {44, 0, channel}};
    for (int k = 0; k < 4; ++k)
    {
        f.push_back ({3 + 2 * k, 0, controller});
        f.push_back ({4 + 2 * k, 0, channel});
    }
    for (int n = 0; n < 6; ++n)
    {
        f.push_back ({12 + 3 * n, 0, controller});
        f.push_back ({13 + 3 * n, 0, channel});
        f.push_back ({14 + 3 * n, 0, 1});
    }
    return f;
}

Fields ospreyFields()
{
    // The transport's controller mode goes out as 1.
    Fields f{{1, 0, controller}, {2, 0, channel},    {3, 0, controller},   {4, 0, channel},      {5, 1, 4},
             {40, 0, 1},         {73, 1, 16},        {74, 1, 5},           {75, 0, 16},          {76, 0, 1},
             {77, 0, 1},         {86, 0, channel},   {111, 0, controller}, {112, 0, channel},    {113, 0, controller},
             {114, 0, channel},  {116, 0, 128, 115}, {117, 0, channel},    {118, 0, controller}, {119, 0, channel},
             {120, 0, 127}};
    for (int b = 0; b < 6; ++b)
    {
        f.push_back ({6 + 3 * b, 0, controller});
        f.push_back ({7 + 3 * b, 0, channel});
        f.push_back ({8 + 3 * b, 0, 1});
    }
    for (int k = 0; k < 8; ++k)
    {
        f.push_back ({24 + 2 * k, 0, controller});
        f.push_back ({25 + 2 * k, 0, channel});
        f.push_back ({41 + 4 * k, 0, controller});
        f.push_back ({42 + 4 * k, 0, channel});
        f.push_back ({43 + 4 * k, 0, 1});
        f.push_back ({44 + 4 * k, 0, 127});
        f.push_back ({78 + k, 0, 127});
        f.push_back ({87 + 3 * k, 0, controller});
        f.push_back ({88 + 3 * k, 0, channel});
        f.push_back ({89 + 3 * k, 0, 1});
    }
    return f;
}

void expectInRange (const Bytes& sent, const Fields& fields)
{
    for (const auto& f : fields)
    {
        const int v = sent[(size_t)f.at] + (f.high >= 0 ? 128 * sent[(size_t)f.high] : 0);
        if (f.zeroWhileOff >= 0 && sent[(size_t)f.zeroWhileOff] == 0)
            EXPECT_EQ (v, 0) << "byte " << f.at << " while byte " << f.zeroWhileOff << " is 0";
        else
            EXPECT_TRUE (v >= f.lowest && v <= f.highest)
                << "byte " << f.at << " = " << v << ", outside " << f.lowest << ".." << f.highest;
    }
}

// A controller family as the tests plug it in, and where it keeps its velocity curve.
struct Controller
{
    const char* name;
    Family family;
    const char *input, *output;
    int modelByte, id;
    int curveByte;
    Fields (*fields)();
};
const Controller kestrelB{"Kestrel",
                          Family::kestrel,
                          "Kestrel B MIDI In",
                          "Kestrel B MIDI Out",
                          0x2a,
                          DeviceModel::kestrel,
                          KestrelSettings::velocityCurveByte,
                          kestrelFields};
const Controller pipit{"Pipit",
                       Family::pipit,
                       "Pipit B MIDI In1",
                       "Pipit B MIDI Out1",
                       4,
                       DeviceModel::pipit,
                       PipitBlock::velocityCurveByte,
                       pipitFields};
const Controller osprey{"Osprey",
                        Family::osprey,
                        "Osprey B IN1",
                        "Osprey B OUT1",
                        2,
                        DeviceModel::osprey,
                        OspreyBlock::velocityCurveByte,
                        ospreyFields};

enum class Route
{
    dump,          // the controller's dump, its page shown
    dumpOtherPage, // the controller's dump while another model's page is shown
    presetFile,    // values past every field: -1, 128, 255, 127
    cloudPreset,   // the same, in another order
    factoryPreset
};

struct Case
{
    const Controller* controller;
    Route route;
};

const char* const routeNames[] = {"Dump", "DumpWithAnotherPageShown", "PresetFile", "CloudPreset", "FactoryPreset"};

void PrintTo (const Case& c, std::ostream* out)
{
    *out << c.controller->name << routeNames[(int)c.route];
}

const char* const serial = "WBJ08A77001";

// Every way of loading settings, for each family that reads its curve byte as the others read theirs.
class LoadedRanges : public WithAccountService<LiveFixture>, public testing::WithParamInterface<Case>
{
protected:
    void unplugControllers() override { live = nullptr; }

    // Values out of every range the preset form lets through; a few fields take only their own.
    static std::vector<int> farValues (const Controller& c, int shift)
    {
        constexpr int far[] = {127, -1, 128, 255};
        std::vector<int> values ((size_t)PresetValues::count (c.id));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = far[(i + (size_t)shift) % 4];
        if (c.id == DeviceModel::kestrel)
            std::fill_n (values.begin(), 5, 3); // the scenes' palette indices
        if (c.id == DeviceModel::pipit)
            values[PipitBlock::keyboardChannelByte] = 15;
        return values;
    }

    // A program started signed in, the controller plugged in and chosen, its cloud list fetched.
    void connect (const Controller& c, bool holdsFarValues)
    {
        makeLiveMain().storeLogin ("ann", service.issueToken ("ann"));
        makeLiveMain();
        live = std::make_unique<LiveController> (ports, c.family, c.input, c.output, juce::String(), c.modelByte);
        live->controller().setModelCode (serial);
        if (holdsFarValues)
            holdFarValues();
        ASSERT_TRUE (tickToConnect());
        ASSERT_TRUE (pumpUntil ([&] { return insideOf (*main).deviceSelector().getSelectedId() == c.id; }));
        ASSERT_TRUE (pumpUntil ([this] { return insideOf (*main).accountClient().pendingRequests() == 0; }, 10000));
        settle();
    }

    void holdFarValues()
    {
        auto& c = live->controller();
        std::fill (c.settingsData().begin(), c.settingsData().end(), 0x7F);
        std::fill (c.kestrelPitchBend().begin(), c.kestrelPitchBend().end(), 0x7F);
    }

    void choose (int id)
    {
        insideOf (*main).deviceSelector().setSelectedId (id, juce::sendNotificationSync);
        settle();
    }

    int curveKept (const Controller& c)
    {
        auto& stores = main->settingsStores();
        if (c.id == DeviceModel::kestrel)
            return stores.get<KestrelSettings>().get (c.curveByte);
        if (c.id == DeviceModel::pipit)
            return stores.get<PipitBlock>().get (c.curveByte);
        return stores.get<OspreyBlock>().get (c.curveByte);
    }

    std::unique_ptr<LiveController> live;
};

TEST_P (LoadedRanges, SendCarriesEveryFieldInRangeAndTheCurveThePageKeeps)
{
    const auto& c = *GetParam().controller;
    const auto route = GetParam().route;

    const auto fileValues = farValues (c, 0);
    const auto file = program.folder.getChildFile (juce::String ("far.") + c.name);
    const auto encoded = PresetFile::encode (c.id, fileValues);
    ASSERT_TRUE (file.replaceWithData (encoded.getData(), encoded.getSize()));
    const std::string cloudSerial = c.id == DeviceModel::kestrel ? "KV00012345" : serial;
    service.addPreset ("ann", cloudSerial, c.name, "far", PresetValues::toText (c.id, farValues (c, 2)).toStdString());

    ASSERT_NO_FATAL_FAILURE (connect (c, route == Route::dump));
    auto& prompts = RecordingPrompts::instance();
    switch (route)
    {
    case Route::dump:
        break;
    case Route::dumpOtherPage:
    {
        // Another model is chosen; its Read reaches this controller by its port, or its dump comes late.
        holdFarValues();
        const int other = c.id == DeviceModel::kestrel ? DeviceModel::pipit : DeviceModel::kestrel;
        choose (other);
        const int read = prompts.countText ("Read from device successfully");
        if (c.id == DeviceModel::kestrel)
            insideOf (*main).readButton().triggerClick();
        else
            live->sendToHost (live->controller().settingsDump());
        ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") > read; }));
        settle();
        ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), other);
        choose (c.id);
        break;
    }
    case Route::presetFile:
        main->importPreset (file);
        break;
    case Route::cloudPreset:
    {
        int row = -1;
        for (int r = 0; r < insideOf (*main).presetListModel().getNumRows() && row < 0; ++r)
            if (main->cloudPresetAt (r).has_value())
                row = r;
        ASSERT_GE (row, 0);
        main->loadPresetRow (row);
        break;
    }
    case Route::factoryPreset:
        main->loadPresetRow (0);
        break;
    }
    settle();
    EXPECT_EQ (prompts.countText ("Unable to load file, please verify and try again"), 0);
    EXPECT_EQ (prompts.countText ("The preset cannot be loaded, the file may be damaged or incomplete!"), 0);

    ASSERT_NO_FATAL_FAILURE (sendAndSettle());
    const auto& sent = live->controller().settingsData();
    expectInRange (sent, c.fields());
    // The curve button shows the curve the page keeps: it is the one sent.
    EXPECT_EQ (curveKept (c), sent[(size_t)c.curveByte]);
    if (c.id == DeviceModel::kestrel)
    {
        for (auto range : live->controller().kestrelPitchBend())
            EXPECT_LE (range, 11);
    }
}

std::string caseName (const testing::TestParamInfo<Case>& info)
{
    return std::string (info.param.controller->name) + routeNames[(int)info.param.route];
}

INSTANTIATE_TEST_SUITE_P (EveryRoute, LoadedRanges,
                          testing::Values (Case{&kestrelB, Route::dump}, Case{&kestrelB, Route::dumpOtherPage},
                                           Case{&kestrelB, Route::presetFile}, Case{&kestrelB, Route::cloudPreset},
                                           Case{&kestrelB, Route::factoryPreset}, Case{&pipit, Route::dump},
                                           Case{&pipit, Route::dumpOtherPage}, Case{&pipit, Route::presetFile},
                                           Case{&pipit, Route::cloudPreset}, Case{&pipit, Route::factoryPreset},
                                           Case{&osprey, Route::dump}, Case{&osprey, Route::presetFile},
                                           Case{&osprey, Route::cloudPreset}, Case{&osprey, Route::factoryPreset}),
                          caseName);
} // namespace
