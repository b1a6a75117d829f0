#pragma once

#include "LiveFixture.h"

#include "Curves/CurveChoice.h"
#include "Link/DeviceModel.h"
#include "Link/FamilyDescriptor.h"
#include "VelocityCurve/Window3Component.h"

#include <array>
#include <typeinfo>

// One model's controller connected to the real main component, its model chosen by the connection, and
// a user who has worked on its page: values edited and not sent, selectors and modes moved. What the
// user has is taken as a whole (the chosen model, what Send would carry, what the page shows and its
// view, the curve graphs), so a step can be checked to leave it alone. The page worked on and taken is
// the chosen model's, which may be another than the connected one.
class ChosenModelFixture : public LiveFixture
{
public:
    struct Model
    {
        int id;
        EmulatedController::Family family;
    };

    static const std::vector<Model>& models()
    {
        using F = EmulatedController::Family;
        static const std::vector<Model> all{
            {DeviceModel::wrenB, F::wrenB},     {DeviceModel::wrenA, F::wrenA},   {DeviceModel::heronA, F::heron},
            {DeviceModel::heronB, F::heron},    {DeviceModel::heronC, F::heron},  {DeviceModel::heronD, F::heron},
            {DeviceModel::ibisSeries, F::ibis}, {DeviceModel::midge, F::midge},   {DeviceModel::midgeTwo, F::midgeTwo},
            {DeviceModel::kestrel, F::kestrel}, {DeviceModel::osprey, F::osprey}, {DeviceModel::pipit, F::pipit},
        };
        return all;
    }

    // The model byte the controller behind a port answers to.
    static int modelByteOf (const Model& m, const juce::String& inputPort)
    {
        const auto pid = DeviceModel::pidTextOfPortName (inputPort, {});
        switch (m.id)
        {
        case DeviceModel::kestrel:
            return DeviceModel::kestrelModelByte (pid);
        case DeviceModel::osprey:
            return DeviceModel::ospreyModelByte (pid);
        case DeviceModel::pipit:
            return DeviceModel::pipitModelByte (pid);
        default:
            return -1;
        }
    }

    // Everything the user has: compared whole before and after a step.
    struct UserState
    {
        int chosen = 0;
        std::vector<SysExBytes> send; // what Send would carry now
        juce::StringArray page;       // every shown widget of the page: kind, value, text, toggle
        std::array<int, 24> curves{}; // the points of both curve graphs

        bool operator== (const UserState& o) const
        {
            return chosen == o.chosen && send == o.send && page == o.page && curves == o.curves;
        }
        bool operator!= (const UserState& o) const { return !(*this == o); }
    };

protected:
    std::unique_ptr<LiveController> live;
    Model model{};

    // A controller of the model on its own ports, connected until its model is chosen and read.
    void connectModel (const Model& m)
    {
        model = m;
        makeLiveMain();
        main->setDropoutGrace (60 * 1000); // far longer than any step takes
        const auto input = DeviceModel::firstPortOf (m.id, true);
        const auto output = DeviceModel::firstPortOf (m.id, false);
        live =
            std::make_unique<LiveController> (ports, m.family, input, output, juce::String(), modelByteOf (m, input));
        ASSERT_TRUE (tickToConnect());
        ASSERT_TRUE (pumpUntil ([this] { return main->selectedModelId() == model.id; }));
        settle();
        ASSERT_NE (page(), nullptr);
    }

    void disconnect()
    {
        live = nullptr;
        main = nullptr;
        settle();
    }

    EditorPage* page() { return main->pageOf (main->selectedModelId()); }

    // The velocity-curve window opened, its fourth preset applied, and the window closed.
    void applyFourthCurvePreset()
    {
        insideOf (*main).velocityCurveButton().triggerClick();
        settle();
        auto* window = insideOf (*main).velocityCurveDialog().window();
        ASSERT_NE (window, nullptr);
        window->presetButton (3).triggerClick();
        settle();
        window->applyButton.triggerClick();
        settle();
        insideOf (*main).velocityCurveDialog().close();
        settle();
    }

    std::vector<SysExBytes> sendBytes()
    {
        const int chosen = main->selectedModelId();
        auto* family = Families::ofModel (chosen);
        auto* store = insideOf (*main).stores().of (chosen);
        if (family == nullptr || store == nullptr)
            return {};
        return family->settingsWrites (*store, insideOf (*main).link().devicePidText);
    }

    UserState userState()
    {
        settle();
        UserState s;
        s.chosen = main->selectedModelId();
        s.send = sendBytes();
        if (auto* p = page())
            describe (*p, {}, s.page);
        const auto& graph = insideOf (*main).velocityCurve().values;
        const auto& wrenAGraph = insideOf (*main).wrenACurve().values;
        std::copy (graph.begin(), graph.end(), s.curves.begin());
        std::copy (wrenAGraph.begin(), wrenAGraph.end(), s.curves.begin() + 12);
        return s;
    }

    // The first line where two page descriptions part, for the failure message.
    static juce::String firstDifference (const UserState& a, const UserState& b)
    {
        if (a.chosen != b.chosen)
            return "chosen " + juce::String (a.chosen) + " -> " + juce::String (b.chosen);
        for (size_t m = 0; m < juce::jmax (a.send.size(), b.send.size()); ++m)
        {
            const auto none = SysExBytes{};
            const auto& x = m < a.send.size() ? a.send[m] : none;
            const auto& y = m < b.send.size() ? b.send[m] : none;
            juce::String differences;
            for (size_t i = 0; i < juce::jmax (x.size(), y.size()); ++i)
                if (i >= x.size() || i >= y.size() || x[i] != y[i])
                    differences << " byte " << (int)i << ": " << (i < x.size() ? x[i] : -1) << " -> "
                                << (i < y.size() ? y[i] : -1);
            if (differences.isNotEmpty())
                return "what Send carries, message " + juce::String ((int)m) + differences;
        }
        for (int i = 0; i < juce::jmax (a.page.size(), b.page.size()); ++i)
            if (a.page[i] != b.page[i])
                return a.page[i] + "  ->  " + b.page[i];
        for (size_t i = 0; i < a.curves.size(); ++i)
            if (a.curves[i] != b.curves[i])
                return (i < 12 ? "curve graph, value " : "Wren A curve graph, value ") + juce::String ((int)i % 12) +
                       ": " + juce::String (a.curves[i]) + " -> " + juce::String (b.curves[i]);
        return {};
    }

    // The user works on the page: every shown knob one step on (values and the selectors of slots,
    // pads and pages alike), then every shown switch and mode button flipped. Nothing is sent.
    // The curve is left as the connection read it, so that Apply of the same curve changes no byte.
    void workOnPage()
    {
        const auto sentBefore = sendBytes();
        juce::Array<juce::Slider*> sliders;
        juce::Array<juce::Button*> switches;
        juce::Array<juce::ComboBox*> boxes;
        collect (*page(), sliders, switches, boxes);
        const auto curveKept = [this] (std::function<void()> edit, std::function<void()> undo)
        {
            const int curve = storedCurve();
            edit();
            settle();
            if (storedCurve() != curve)
            {
                undo();
                settle();
            }
        };
        for (auto* s : sliders)
        {
            const auto range = s->getRange();
            const auto step = juce::jmax (1.0, s->getInterval());
            const auto was = s->getValue();
            curveKept (
                [&]
                { s->setValue (was + step <= range.getEnd() ? was + step : was - step, juce::sendNotificationSync); },
                [&] { s->setValue (was, juce::sendNotificationSync); });
        }
        for (auto* b : boxes)
        {
            const auto was = b->getSelectedItemIndex();
            curveKept ([&] { b->setSelectedItemIndex ((was + 1) % b->getNumItems(), juce::sendNotificationSync); },
                       [&] { b->setSelectedItemIndex (was, juce::sendNotificationSync); });
        }
        for (auto* b : switches)
            curveKept ([&] { b->triggerClick(); }, [&] { b->triggerClick(); });
        settle();
        ASSERT_NE (sendBytes(), sentBefore) << "the user's work changed no setting";
    }

    int storedCurve()
    {
        const auto curveModel = CurveChoice::modelOf (main->getModelKey(), insideOf (*main).devicePidText());
        return CurveChoice::storedCode (curveModel, insideOf (*main).stores());
    }

    // Bytes the controller sends by itself, as if it answered something.
    void controllerSends (const EmulatedController::Bytes& bytes)
    {
        live->sendToHost (bytes);
        settle();
    }

    // What a controller of this family answers to a host message, without changing the one connected.
    std::vector<EmulatedController::Bytes> answersTo (const EmulatedController::Bytes& hostMessage)
    {
        auto copy = live->controller();
        copy.takeReplies();
        copy.receive (hostMessage);
        return copy.takeReplies();
    }

private:
    static void collect (juce::Component& c, juce::Array<juce::Slider*>& sliders, juce::Array<juce::Button*>& switches,
                         juce::Array<juce::ComboBox*>& boxes)
    {
        for (auto* child : c.getChildren())
        {
            if (!child->isVisible())
                continue;
            if (auto* s = dynamic_cast<juce::Slider*> (child); s != nullptr && s->isEnabled())
                if (s->getRange().getLength() > 0)
                    sliders.add (s);
            // Switches and mode buttons hold their state; picture buttons open windows.
            if (auto* b = dynamic_cast<juce::Button*> (child);
                b != nullptr && b->isEnabled() && dynamic_cast<juce::ImageButton*> (b) == nullptr &&
                (b->getClickingTogglesState() || b->getRadioGroupId() != 0))
                switches.add (b);
            if (auto* b = dynamic_cast<juce::ComboBox*> (child); b != nullptr && b->isEnabled() && b->getNumItems() > 1)
                boxes.add (b);
            collect (*child, sliders, switches, boxes);
        }
    }

    static void describe (juce::Component& c, const juce::String& path, juce::StringArray& out)
    {
        int index = 0;
        for (auto* child : c.getChildren())
        {
            const auto at = path + "/" + juce::String (index++);
            if (!child->isVisible())
                continue;
            juce::String line = at + " " + typeid (*child).name() + " '" + child->getName() + "'";
            if (auto* s = dynamic_cast<juce::Slider*> (child))
                line << " value " << s->getValue();
            else if (auto* b = dynamic_cast<juce::ComboBox*> (child))
                line << " id " << b->getSelectedId() << " '" << b->getText() << "'";
            else if (auto* l = dynamic_cast<juce::Label*> (child))
                line << " '" << l->getText() << "'";
            else if (auto* t = dynamic_cast<juce::TextEditor*> (child))
                line << " '" << t->getText() << "'";
            else if (auto* btn = dynamic_cast<juce::Button*> (child))
                line << " on " << (int)btn->getToggleState() << " '" << btn->getButtonText() << "'";
            out.add (line);
            describe (*child, at, out);
        }
    }
};
