// Presses go where a finger would: on the middle of the target as drawn, taken by what the hit test finds on
// top there. Small scenes of covered, clipped and pass-through buttons, pressed through the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/HitTest.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/ProcessState.h"
#include "engine/SceneLoader.h"
#include "engine/ScrollRect.h"
#include "engine/TypeBuilder.h"
#include "engine/World.h"

namespace {

// Records the buttons pressed, in order.
class PressProbe : public Engine::Component {
    VEXALO_COMPONENT(PressProbe, Engine::Component)

public:
    // Kept on the component, so the list belongs to the loaded scene: a reloaded scene starts with
    // an empty one.
    std::vector<std::string> Presses;
    void Button_Start() { Presses.push_back("start"); }
    void Button_Row() { Presses.push_back("row"); }
    void Button_Dialog() { Presses.push_back("dialog"); }
};

// The strings are the method half of the names in the scene's onClick entries:
// "PressProbe.Button_Row" is this class and the second handler. A renamed string here has to be
// renamed in SCENE and in the driver commands too.
VEXALO_DEFINE_COMPONENT(PressProbe, type.Handler("Button_Start", &PressProbe::Button_Start);
                        type.Handler("Button_Row", &PressProbe::Button_Row);
                        type.Handler("Button_Dialog", &PressProbe::Button_Dialog))

// A start button with a label, under a see-through glass and a hidden overlay; a list of rows in a scroll view
// showing the first; a page sliding in; and a dialog on a canvas of a higher order that comes earlier in the file.
constexpr const char* SCENE = R"({"objects": [
    {"name": "Popups", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas", "sortingOrder": 10}],
     "children": [
        {"name": "Dialog", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [500, 300]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Canvas", "handler": "PressProbe.Button_Dialog"}]}]}]},
    {"name": "Canvas", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"}, {"type": "PressProbe"}],
     "children": [
        {"name": "Start", "components": [{"type": "RectTransform", "anchoredPosition": [0, 600], "sizeDelta": [300, 120]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Canvas", "handler": "PressProbe.Button_Start"}]}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "Start"}]}]},
        {"name": "Glass", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#FFFFFF40", "raycastTarget": false}]},
        {"name": "List", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 200]}, {"type": "ScrollRect", "content": "Canvas/List/Content"}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 800]}],
            "children": [
                {"name": "Row0", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [400, 200]}, {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "Canvas", "handler": "PressProbe.Button_Row"}]}]},
                {"name": "Row3", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [400, 200]}, {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "Canvas", "handler": "PressProbe.Button_Row"}]}]}]}]},
        {"name": "Sliding", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"},
            {"type": "Animator", "states": [{"name": "eu_move", "length": 1.0, "fromOffset": [0, -400]}]}]},
        {"name": "Overlay", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#00000080"}]}]}]})";

// Loads SCENE afresh for each test and drives it only through the public command line of the
// driver. Tests that loop over cases call TearDown and SetUp themselves between cases; m_driver is
// kept through that, so it has to cope with the scene being replaced under it.
class DriverPressTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto result = Engine::SceneLoader::LoadSceneText(SCENE, "PressTest");
        ASSERT_TRUE(result.Ok()) << Engine::FormatContentErrors(result.Errors);
    }
    void TearDown() override { Engine::ProcessState::TearDown(); }

    // What the driver says to a command: "ok" or its error.
    std::string Say(const std::string& command) {
        // A failed command's error starts with the command's own text and a colon, which is why
        // the tests below expect strings such as "press Canvas/Start: ...".
        auto result = m_driver.Execute(command);
        return result.Ok ? "ok" : result.Error;
    }
    // Dereferences what Find gives without a check, so the path must exist. Hidden objects are
    // found too: the tests rely on that to show the overlay and the dialog.
    static Engine::GameObject& At(const std::string& path) { return *Engine::World::Instance().Find(path); }
    // The reference is into the current scene's probe and must not be held over a TearDown.
    static std::vector<std::string>& Presses() { return At("Canvas").GetComponent<PressProbe>()->Presses; }

    App::Driver m_driver;
};

// The label fills the button and is its child, so the widget on top at (0, 600) is the label,
// which has no button of its own. The press has to climb from there to the parent, and has to skip
// the glass, whose raycastTarget is false.
TEST_F(DriverPressTest, APressPassesThroughSeeThroughWidgetsAndUpFromALabelToItsButton) {
    // The middle of the start button is its label's, under a glass that lets the pointer through.
    EXPECT_EQ(Engine::HitTest::WidgetAt({0, 600}), &At("Canvas/Start/Label"));
    // WidgetAt names the topmost widget itself, TargetAt the object that would take the press.
    EXPECT_EQ(Engine::HitTest::TargetAt({0, 600}), &At("Canvas/Start"));
    // The same button is named once by its bound handler and once by its path; both must end in
    // one call of the handler, hence two entries below.
    EXPECT_EQ(Say("press PressProbe.Button_Start"), "ok");
    EXPECT_EQ(Say("press Canvas/Start"), "ok");
    EXPECT_EQ(Presses(), (std::vector<std::string>{"start", "start"}));
    // The pointer stays where the last press put it, so the position can be read after the command
    // is over.
    const Engine::Vector3 pointer = Engine::Input::MousePosition();
    EXPECT_FLOAT_EQ(pointer.x, 0.0f);
    EXPECT_FLOAT_EQ(pointer.y, 600.0f) << "the finger is on the button's middle";
}

// Each cover is put over the start button in a newly loaded scene, and each command that needs the
// button is tried. The overlay fills the whole canvas; the dialog is 500 by 300 on the same centre
// as the button's 300 by 120, so it hides the button entirely.
TEST_F(DriverPressTest, ACoveredButtonTakesNoPressAndTheDriverNamesWhatCoversIt) {
    const std::string covered = "'Canvas/Start' is covered by ";
    struct Case {
        const char* what;
        std::function<void()> cover;
        std::string coveredBy;  // empty: the press reaches the button
    };
    // The first two covers stop the press, the last two do not: what counts is an enabled picture
    // that takes the pointer, not merely an active object on top.
    const Case cases[] = {
        {"an overlay with no button", [] { At("Canvas/Overlay").SetActive(true); }, "Canvas/Overlay"},
        {"a dialog on a canvas of a higher order, earlier in the file", [] { At("Popups/Dialog").SetActive(true); },
         "Popups/Dialog"},
        {"an overlay whose picture is disabled",
         [] {
             // The object has to be active here, or the case would only show that hidden objects
             // do not cover.
             At("Canvas/Overlay").SetActive(true);
             At("Canvas/Overlay").GetComponent<Engine::Image>()->SetEnabled(false);
         },
         ""},
        {"an overlay that lets the pointer through",
         [] {
             At("Canvas/Overlay").SetActive(true);
             // Asked for by the base class Graphic, which finds the overlay's Image.
             At("Canvas/Overlay").GetComponent<Engine::Graphic>()->SetRaycastTarget(false);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken down before it is set up, so the scene from the fixture's own SetUp goes first and
        // the last case's scene is left for the fixture's TearDown. Without the reload the covers
        // would pile up and the presses of one case would show in the next.
        TearDown();
        SetUp();
        c.cover();
        // An empty coveredBy means the press goes through exactly once; the checks for a refusal
        // after the continue would not hold for it.
        if (c.coveredBy.empty()) {
            EXPECT_EQ(Say("press Canvas/Start"), "ok");
            EXPECT_EQ(Presses(), std::vector<std::string>{"start"});
            continue;
        }
        EXPECT_EQ(Say("press Canvas/Start"), "press Canvas/Start: " + covered + c.coveredBy);
        EXPECT_EQ(Say("press PressProbe.Button_Start"), "press PressProbe.Button_Start: " + covered + c.coveredBy);
        // The two halves of a press are refused like the whole, with the same reason, so a script
        // cannot get round a cover by sending them apart.
        EXPECT_EQ(Say("down Canvas/Start"), "down Canvas/Start: " + covered + c.coveredBy);
        EXPECT_EQ(Say("up Canvas/Start"), "up Canvas/Start: " + covered + c.coveredBy);
        // The conditional press treats a covered button as nothing to do: the command succeeds and
        // reports pressed as false where "press" gives an error.
        auto skipped = m_driver.Execute("press-if Canvas/Start");
        EXPECT_TRUE(skipped.Ok);
        EXPECT_EQ(skipped.Output["pressed"], false);
        EXPECT_TRUE(Presses().empty()) << "nothing under the cover was pressed";
    }
}

// The view spans y -400 to -200. Content is 800 high with its centre at -300 - 300 = -600, so it
// starts level with the view's top: Row0 lies at -300 and fills the view, Row3 lies at -600 - 300
// = -900, far below it.
TEST_F(DriverPressTest, ARowScrolledOutOfItsScrollViewTakesNoPressUntilScrolledIn) {
    EXPECT_EQ(Say("press Canvas/List/Content/Row0"), "ok");
    // Being scrolled out has its own message, apart from the one for a cover, since no widget is
    // in the way.
    EXPECT_EQ(Say("press Canvas/List/Content/Row3"),
              "press Canvas/List/Content/Row3: 'Canvas/List/Content/Row3' is scrolled out of its scroll view");
    EXPECT_EQ(Engine::HitTest::TargetAt({0, -900}), nullptr) << "below the view the row is clipped away";
    EXPECT_EQ(Presses(), std::vector<std::string>{"row"});

    // Zero is the bottom end of the scroll. The content moves up by 600, which brings Row3 from
    // -900 to -300 and takes Row0 to 300. No frame is run in between, so the next press must
    // already use the new place.
    At("Canvas/List").GetComponent<Engine::ScrollRect>()->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(Say("press Canvas/List/Content/Row3"), "ok");
    EXPECT_EQ(Say("press Canvas/List/Content/Row0"),
              "press Canvas/List/Content/Row0: 'Canvas/List/Content/Row0' is scrolled out of its scroll view");
    EXPECT_EQ(Presses(), (std::vector<std::string>{"row", "row"}));
}

// The slide starts 400 below the resting place of (300, 0) and lasts one second. The button is 200
// high, so until it has risen by 300 it does not reach y 0, and a press aimed at the resting place
// would miss it.
TEST_F(DriverPressTest, AFingerPressesAWidgetWhereItIsDrawnInItsMotion) {
    At("Canvas/Sliding").GetComponent<Engine::Animator>()->Play("eu_move");
    Engine::World::Instance().Step();
    EXPECT_EQ(Engine::HitTest::TargetAt({300, 0}), nullptr) << "not yet where it lands";
    // This button has no onClick entries; the press still counts as one that reached its target.
    EXPECT_EQ(Say("press Canvas/Sliding"), "ok");
    EXPECT_LT(Engine::Input::MousePosition().y, -300.0f) << "pressed on its way in, far below its place";
}

// The page is the object that carries PressProbe, so only buttons under Canvas are listed. The
// dialog is on another root and appears just as the thing that covers the start button.
TEST_F(DriverPressTest, DumpPageTellsWhetherAPressWouldReachEachButton) {
    At("Popups/Dialog").SetActive(true);
    // Printed and parsed again, so the check is on the JSON text a reader of the driver's output
    // would get.
    const nlohmann::json page = nlohmann::json::parse(m_driver.Execute("dump page PressProbe").Output.dump())["page"];
    std::vector<std::string> seen;
    for (const auto& b : page["buttons"]) {
        std::string line = b["path"].get<std::string>() + (b["reachable"] == true ? " reachable" : " unreachable");
        // The key is there only when a widget is in the way. Row3 is unreachable without it,
        // because it is clipped and not covered.
        if (b.contains("coveredBy")) line += " under " + b["coveredBy"].get<std::string>();
        seen.push_back(line);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Canvas/Start unreachable under Popups/Dialog",
                                              "Canvas/List/Content/Row0 reachable",
                                              "Canvas/List/Content/Row3 unreachable", "Canvas/Sliding reachable"}));
}

// Unlike the page dump, this list leaves out what cannot be pressed: the start button is under the
// dialog and Row3 is outside the view, so three of the five buttons remain.
TEST_F(DriverPressTest, DumpButtonsListsInTheScenesOrderWhateverOrderTheCanvasesAreDrawnIn) {
    // The dialog's canvas is drawn last but comes first in the file; the list once followed the drawing.
    At("Popups/Dialog").SetActive(true);
    const nlohmann::json listed = nlohmann::json::parse(m_driver.Execute("dump buttons").Output.dump())["buttons"];
    std::vector<std::string> seen;
    for (const auto& b : listed) seen.push_back(b["object"].get<std::string>());
    EXPECT_EQ(seen, (std::vector<std::string>{"Popups/Dialog", "Canvas/List/Content/Row0", "Canvas/Sliding"}));
}

TEST_F(DriverPressTest, AButtonThatComesToARootOfDataIsFoundByTheNextPress) {
    // The hit test passes over roots that hold nothing drawn or pressable (the game's events and milestones);
    // each way a button can come to such a root must be seen at once.
    auto widget = [](Engine::GameObject& o) {
        // A spot clear of the others: the view ends at y -400 and Row3, which would touch -800, is
        // clipped there. The new button is therefore neither covered nor covering.
        o.GetTransform().SetAnchoredPosition({0, -800});
        o.AddComponent<Engine::Image>();
        o.AddComponent<Engine::Button>();
    };
    struct Case {
        const char* what;
        // Sets up what must already be in the tree when the first press looks at it; only the last
        // case needs it.
        std::function<void(Engine::GameObject& note)> prepare;       // before the first walk
        std::function<std::string(Engine::GameObject& note)> bring;  // gives the button's path
    };
    const Case cases[] = {
        {"a picture and a button added to one of its objects", [](Engine::GameObject&) {},
         [&](Engine::GameObject& note) {
             widget(note);
             return std::string("Data/Note");
         }},
        {"a button moved under it", [](Engine::GameObject&) {},
         [](Engine::GameObject& note) {
             // The button keeps its components and changes its path, so the old path
             // "Canvas/Start" is no longer the one to press.
             At("Canvas/Start").GetTransform().SetParent(&note.GetTransform());
             return std::string("Data/Note/Start");
         }},
        {"a new object with a button made under it", [](Engine::GameObject&) {},
         [&](Engine::GameObject& note) {
             widget(*Engine::GameObject::Create("Made", &note));
             return std::string("Data/Note/Made");
         }},
        {"a hidden button of it shown",
         [&](Engine::GameObject& note) {
             Engine::GameObject* hidden = Engine::GameObject::Create("Hidden", &note);
             widget(*hidden);
             // Hidden before the first walk, so that walk meets a root with no shown button in it.
             hidden->SetActive(false);
         },
         [](Engine::GameObject&) {
             // Only the active flag changes here; nothing is added or moved, so the change has to
             // be noticed by itself.
             At("Data/Note/Hidden").SetActive(true);
             return std::string("Data/Note/Hidden");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Data is made without a parent and so is a root of its own, outside the canvas; Note is
        // its child and holds nothing to draw yet.
        Engine::GameObject* note = Engine::GameObject::Create("Note", Engine::GameObject::Create("Data"));
        c.prepare(*note);
        EXPECT_EQ(Say("press Canvas/Start"), "ok");  // the canvas is walked with the root of data in it
        // Has to come after the press above. With the order turned round, the root would hold a
        // button from the start and a stale memory of it could not show.
        const std::string path = c.bring(*note);
        EXPECT_EQ(Say("press " + path), "ok");
        const nlohmann::json listed = nlohmann::json::parse(m_driver.Execute("dump buttons").Output.dump())["buttons"];
        std::vector<std::string> seen;
        for (const auto& b : listed) seen.push_back(b["object"].get<std::string>());
        // Looked for by path alone, since the rest of the list differs from case to case.
        EXPECT_NE(std::find(seen.begin(), seen.end(), path), seen.end()) << path << " is not listed";
    }
}

// The steps build on one another in a single scene, with no reload between them, so their order
// matters: each expected result depends on all the changes above it.
TEST_F(DriverPressTest, AHandlerOrClassTargetIsTheFirstInTheScenesOrderAsTheTreeChanges) {
    // Targets are found from the lists of live buttons and of components by type rather than by walking the
    // tree: each change below must be seen by the next lookup, in the order a walk from the first root gives.
    auto found = [](const std::string& target) {
        // Gives the path when a target is found and the reason when not, so both outcomes can be
        // compared as one string.
        std::string why;
        Engine::GameObject* object = App::Driver::ResolveTarget(target, why);
        return object != nullptr ? object->GetPath() : why;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        std::string row;    // what "PressProbe.Button_Row" names after the change
        std::string probe;  // what "PressProbe" names after the change
    };
    // Shown means active here, not reachable: Row3 is chosen in the second step although it still
    // lies outside the scroll view. Once it is hidden the lookup falls to Row0, and with Row0
    // destroyed none is left. The probe goes to Popups while that root has one, since it comes
    // before Canvas.
    const Step steps[] = {
        {"as loaded", [] {}, "Canvas/List/Content/Row0", "Canvas"},
        {"the last row put first among its siblings",
         [] { At("Canvas/List/Content/Row3").GetTransform().SetSiblingIndex(0); }, "Canvas/List/Content/Row3",
         "Canvas"},
        {"that row hidden", [] { At("Canvas/List/Content/Row3").SetActive(false); }, "Canvas/List/Content/Row0",
         "Canvas"},
        {"a probe added to a root earlier in the scene", [] { At("Popups").AddComponent<PressProbe>(); },
         "Canvas/List/Content/Row0", "Popups"},
        {"the other row and that probe destroyed",
         [] {
             Engine::Destroy(&At("Canvas/List/Content/Row0"));
             Engine::Destroy(At("Popups").GetComponent<PressProbe>());
             // The flush comes before the lookups, so they are made on a tree from which the row
             // and the probe are gone.
             Engine::World::Instance().FlushDestroyed();
         },
         "no shown button is bound to PressProbe.Button_Row", "Canvas"},
        {"the hidden row shown again", [] { At("Canvas/List/Content/Row3").SetActive(true); },
         "Canvas/List/Content/Row3", "Canvas"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(found("PressProbe.Button_Row"), step.row);
        EXPECT_EQ(found("PressProbe"), step.probe);
    }
}

}  // namespace
