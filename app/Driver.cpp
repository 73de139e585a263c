/*
 * Carries out text commands on the live scene and answers each with a Result: JSON output, or an
 * error. Execute splits a line into command, target and rest; most commands that act on an object
 * find it through ResolveTarget and then call its pointer handlers, scroll view or input field
 * directly. Frames and Wait move the game on through Step, while a press or a scroll runs no frame
 * of its own. RunScript feeds Execute from a stream, prints one JSON line for each answer and
 * stops at the first failure. Game records and pictures come from providers that must be
 * registered beforehand.
 */
#include "app/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/Pressables.h"
#include "app/Replay.h"
#include "app/SaveCommands.h"
#include "app/SceneDump.h"
#include "app/Session.h"
#include "engine/Button.h"
#include "engine/CanvasWalk.h"
#include "engine/EventTrigger.h"
#include "engine/HitTest.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/PlayerActions.h"
#include "engine/PointerHandler.h"
#include "engine/ProcessState.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace App {

namespace {

// Provider tables are filled once at start-up by the game; they are wiring, not game state.
std::map<std::string, Driver::DumpProvider>& DumpProviders() {
    // Built on the first call, so a provider can be registered during static initialisation,
    // whatever order the source files are initialised in.
    static std::map<std::string, Driver::DumpProvider> providers;
    return providers;
}

Driver::ShotProvider& Shooter() {
    static Driver::ShotProvider shooter;
    return shooter;
}

Driver::Result Fail(std::string error) { return Driver::Result{false, {}, std::move(error)}; }

// Where an object comes in the scene's order (the roots as the scene lists them, each object before its
// children): the index of its root among the roots, then its index among its parent's children at each level
// down. False when the object is not in the scene's tree.
bool PlaceInTree(const Engine::GameObject& object, const std::vector<Engine::GameObject*>& roots,
                 std::vector<std::size_t>& place) {
    place.clear();
    const Engine::GameObject* at = &object;
    // The climb goes from the object up to its root, so the indexes are gathered backwards: the
    // third child of the second root gives [2, 1], which the reverse below turns into [1, 2].
    for (const Engine::GameObject* parent = at->GetParent(); parent != nullptr; parent = at->GetParent()) {
        const auto& children = parent->GetTransform().GetChildren();
        const auto it = std::find(children.begin(), children.end(), &at->GetTransform());
        if (it == children.end()) return false;
        place.push_back(static_cast<std::size_t>(it - children.begin()));
        at = parent;
    }
    const auto root = std::find(roots.begin(), roots.end(), at);
    if (root == roots.end()) return false;
    place.push_back(static_cast<std::size_t>(root - roots.begin()));
    std::reverse(place.begin(), place.end());
    return true;
}

// Of the candidates, the first in the scene's order, as a walk of the tree from the first root would meet
// them; null when none is in the tree. The candidates come from the lists of live components, so only the
// few that match are placed rather than every object of the scene visited.
Engine::GameObject* FirstInTreeOrder(const std::vector<Engine::GameObject*>& candidates) {
    if (candidates.empty()) return nullptr;
    const std::vector<Engine::GameObject*> roots = Engine::World::Instance().Roots();
    Engine::GameObject* first = nullptr;
    std::vector<std::size_t> best;
    std::vector<std::size_t> place;
    for (Engine::GameObject* candidate : candidates) {
        // The list may hold an object more than once, for instance when it has both a bound button
        // and a bound trigger. A repeat never displaces the one already chosen.
        if (candidate == first || !PlaceInTree(*candidate, roots, place)) continue;
        // Vectors compare element by element and a prefix sorts first, which is just the order of
        // the walk: the root [1] comes before its child [1, 0], and that before [1, 1].
        if (first == nullptr || place < best) {
            first = candidate;
            // Swapping keeps both buffers in use; the old contents left in `place` do no harm, as
            // PlaceInTree clears it first.
            best.swap(place);
        }
    }
    return first;
}

// The first object in tree order that is shown and whose first button (or first trigger) calls `method` of
// class `typeName` on a click, a press or a release.
Engine::GameObject* FirstShownBoundTo(const std::string& typeName, const std::string& method) {
    std::vector<Engine::GameObject*> bound;
    for (const Engine::Button* button : Engine::Button::Live()) {
        Engine::GameObject& object = button->GetGameObject();
        if (button->Binds(typeName, method) && object.ActiveInHierarchy() &&
            Engine::CanvasWalk::Find<Engine::Button>(object) == button) {
            bound.push_back(&object);
        }
    }
    for (const Engine::EventTrigger* trigger : Engine::EventTrigger::Live()) {
        Engine::GameObject& object = trigger->GetGameObject();
        if (trigger->Binds(typeName, method) && object.ActiveInHierarchy() &&
            Engine::CanvasWalk::Find<Engine::EventTrigger>(object) == trigger) {
            bound.push_back(&object);
        }
    }
    return FirstInTreeOrder(bound);
}

// The first object in tree order, shown or hidden, with a component of the type.
Engine::GameObject* FirstWith(const Engine::TypeInfo& type) {
    std::vector<Engine::GameObject*> having;
    for (const Engine::Component* component : Engine::World::Instance().ComponentsOfType(type)) {
        having.push_back(&component->GetGameObject());
    }
    return FirstInTreeOrder(having);
}

// Reads a number of canvas units.
bool ReadDistance(const std::string& text, float& out) {
    // stof throws on empty or out-of-range text, which becomes false here. It also stops early at
    // "12px" and accepts "inf" and "nan", hence the checks on the length used and on finiteness.
    // `out` may have been written even when the answer is false, so callers must test the result
    // first.
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void Driver::RegisterDump(const std::string& name, DumpProvider provider) {
    // Registering a name again replaces its earlier provider.
    DumpProviders()[name] = std::move(provider);
}

void Driver::SetShotProvider(ShotProvider provider) { Shooter() = std::move(provider); }

// Tries the readings of a target in a fixed order: what World finds under the whole text, then
// PATH[N], then Class.Method, then a component class. Because the whole text goes first, an object
// found under a name that itself ends in "[2]" is not mistaken for an index. `why` is set only
// when null is returned.
Engine::GameObject* Driver::ResolveTarget(const std::string& target, std::string& why) {
    if (target.empty()) {
        why = "no target given";
        return nullptr;
    }
    if (Engine::GameObject* object = Engine::World::Instance().Find(target)) return object;
    // "PATH[N]": the N-th object at that path (from 0, in scene order), where the rows of a list share a name.
    if (const std::size_t open = target.rfind('['); open != std::string::npos && target.back() == ']') {
        // The last bracket is the one that counts: "List/Row[2]" becomes the path "List/Row" and
        // the place 2. Brackets that hold no whole number, such as "Row[]" or "Row[a]", fall
        // through to the readings below.
        int place = -1;
        const char* first = target.data() + open + 1;
        const char* last = target.data() + target.size() - 1;
        auto [end, ec] = std::from_chars(first, last, place);
        if (ec == std::errc() && end == last && first != last) {
            if (Engine::GameObject* object = Engine::PlayerActions::AtPath(target.substr(0, open), place))
                return object;
            why = "no object at '" + target + "'";
            return nullptr;
        }
    }
    // Split at the first dot: "Shop.Buy" asks for method Buy of class Shop. A slash marks the text
    // as a path, so a path with a dot in it is not read this way.
    auto dot = target.find('.');
    if (dot != std::string::npos && target.find('/') == std::string::npos) {
        std::string typeName = target.substr(0, dot);
        std::string method = target.substr(dot + 1);
        if (Engine::GameObject* object = FirstShownBoundTo(typeName, method)) return object;
        why = "no shown button is bound to " + target;
        return nullptr;
    }
    if (target.find('/') == std::string::npos) {
        // A known class that no object carries gets its own message; an unknown one drops to the
        // general message at the end.
        if (const Engine::TypeInfo* type = Engine::TypeRegistry::Find(target)) {
            if (Engine::GameObject* object = FirstWith(*type)) return object;
            why = "no object has a " + target;
            return nullptr;
        }
    }
    why = "no object at '" + target + "' and no component class of that name";
    return nullptr;
}

// The step is copied here and not asked for on each frame, so whatever changes the session's step
// must refresh the copy, as the replay command does.
Driver::Driver() : m_headlessStep(Session::HeadlessStep()) {}

// Runs one frame, with the session told before the world moves. A StepFrame hook, when set, takes
// over the whole frame; otherwise a positive headless step gives each frame that fixed length, and
// anything else leaves the length to the world.
void Driver::Step() {
    Session::BeginFrame();
    if (StepFrame) {
        StepFrame();
    } else if (m_headlessStep > 0.0f) {
        Engine::World::Instance().Tick(m_headlessStep);
    } else {
        Engine::World::Instance().Step();
    }
}

// Presses a target in full: down, up and, if the target still takes the pointer, click. With
// `onlyIfPressable`, a target that is missing, hidden, not pressable or covered is a successful
// answer with "pressed" false, so a script can go on; without it each of these is an error.
Driver::Result Driver::Press(const std::string& target, bool onlyIfPressable) {
    std::string why;
    Engine::GameObject* object = ResolveTarget(target, why);
    nlohmann::ordered_json out{{"command", onlyIfPressable ? "press-if" : "press"}, {"target", target}};
    const bool pressable = object != nullptr && Pressables::Pressable(*object);
    // An empty text means that the pointer can reach the object; anything else is the reason it
    // cannot.
    if (pressable) why = Pressables::Unreachable(*object);
    if (!pressable || !why.empty()) {
        if (onlyIfPressable) {
            out["pressed"] = false;
            return Result{true, out, {}};
        }
        // `why` holds ResolveTarget's reason when there is no object, or the reason it is out of
        // reach. An object that was found but is not pressable has left it empty, so that message
        // is made below.
        if (object == nullptr || !why.empty()) return Fail(why);
        return Fail("'" + object->GetPath() + "' is " + (object->ActiveInHierarchy() ? "not pressable" : "not shown"));
    }
    // A finger goes down and up on the middle of the target within one frame; as in the window, the click
    // counts only if what takes the pointer there is still the target when it lifts.
    Engine::Ref<Engine::GameObject> ref(object);
    // The path is copied before any handler runs, because a handler may destroy the object; from
    // here on it is reached only through `ref`, which is tested again before each use.
    std::string path = object->GetPath();
    const Engine::Vector2 middle = Engine::HitTest::MiddleOf(*object);
    // Set before the handlers are called, so one that reads the pointer's position finds it on the
    // target.
    Engine::Input::SetPointerPosition(middle);
    for (auto* h : Engine::HitTest::HandlersOf(*object)) h->OnPointerDown();
    if (ref) {
        for (auto* h : Engine::HitTest::HandlersOf(*ref)) h->OnPointerUp();
    }
    // Tested after the up handlers have run: if the handlers moved the target away or put
    // something over it, another object is found at the same point and no click is sent.
    const bool clicked = ref && Engine::HitTest::TargetAt(middle) == ref.Get();
    if (clicked) {
        for (auto* h : Engine::HitTest::HandlersOf(*ref)) h->OnPointerClick();
    }
    out["object"] = path;
    // A press that lost its click is still a successful command; only this value tells the script
    // so.
    out["pressed"] = clicked;
    return Result{true, out, {}};
}

// One half of a press, for holding across frames: "down X", "frames 30", "up X" keeps X held for
// thirty frames. No click is sent by either half, and the release has the same demands as the
// press: the target must be shown and within reach.
Driver::Result Driver::Pointer(const std::string& target, bool down) {
    std::string why;
    Engine::GameObject* object = ResolveTarget(target, why);
    if (object == nullptr) return Fail(why);
    if (!object->ActiveInHierarchy()) return Fail("'" + object->GetPath() + "' is not shown");
    if (std::string covered = Pressables::Unreachable(*object); !covered.empty()) return Fail(covered);
    Engine::Input::SetPointerPosition(Engine::HitTest::MiddleOf(*object));
    for (auto* h : Engine::HitTest::HandlersOf(*object)) {
        if (down) {
            h->OnPointerDown();
        } else {
            h->OnPointerUp();
        }
    }
    return Result{true, {{"command", down ? "down" : "up"}, {"target", target}, {"object", object->GetPath()}}, {}};
}

Driver::Result Driver::Move(const std::string& dx, const std::string& dy) {
    Engine::Vector2 delta;
    // Both numbers are read before the pointer moves, so a bad second one leaves it where it was.
    // `dy` is all the rest of the line: "move 10 -5 3" fails, as "-5 3" is not a single number.
    if (!ReadDistance(dx, delta.x) || !ReadDistance(dy, delta.y)) return Fail("move needs two distances, DX DY");
    Engine::Input::MovePointer(delta);
    // The answer gives the pointer's position after the move, not the distance asked for.
    const Engine::Vector3 at = Engine::Input::MousePosition();
    return Result{true, {{"command", "move"}, {"x", at.x}, {"y", at.y}}, {}};
}

Driver::Result Driver::ScrollBy(const std::string& target, const std::string& distances) {
    std::string why;
    Engine::GameObject* object = ResolveTarget(target, why);
    if (object == nullptr) return Fail(why);
    std::istringstream words(distances);
    std::string dx;
    std::string dy;
    std::string more;
    // A missing distance stays empty and is refused by ReadDistance; the third word is read only
    // so that surplus text can be refused.
    words >> dx >> dy >> more;
    Engine::Vector2 delta;
    if (!ReadDistance(dx, delta.x) || !ReadDistance(dy, delta.y) || !more.empty()) {
        return Fail("scroll needs a target and two distances, DX DY");
    }
    // A swipe that starts on the object drags the first scroll view from it upwards, as in the window.
    for (Engine::GameObject* at = object; at != nullptr; at = at->GetParent()) {
        // A scroll view that is switched off is passed over, and the climb goes on to the next one
        // above.
        if (auto* scroll = at->GetComponent<Engine::ScrollRect>(); scroll != nullptr && scroll->IsActiveAndEnabled()) {
            scroll->Scroll(delta);
            return Result{true, {{"command", "scroll"}, {"target", target}, {"object", at->GetPath()}}, {}};
        }
    }
    return Fail("'" + object->GetPath() + "' is in no shown scroll view");
}

Driver::Result Driver::Type(const std::string& target, const std::string& text) {
    std::string why;
    Engine::GameObject* object = ResolveTarget(target, why);
    if (object == nullptr) return Fail(why);
    auto* field = object->GetComponent<Engine::InputField>();
    if (field == nullptr) return Fail("'" + object->GetPath() + "' has no input field");
    if (!field->IsInteractable()) return Fail("'" + object->GetPath() + "' cannot be typed into");
    // The field is clicked before its text is set and the edit is closed after it, the order in
    // which a player would go through it.
    field->OnPointerClick();
    field->SetText(text);
    field->EndEdit();
    // The text is read back from the field, so the answer shows what it holds after the edit and
    // not what was sent.
    return Result{true, {{"command", "type"}, {"target", target}, {"text", field->GetText()}}, {}};
}

Driver::Result Driver::Frames(const std::string& count) {
    int n = 0;
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    // Zero is accepted and runs no frame; a negative count, trailing text or a number too large
    // for an int is refused.
    if (ec != std::errc() || end != count.data() + count.size() || n < 0) return Fail("frames needs a whole number");
    for (int i = 0; i < n; ++i) Step();
    return Result{true, {{"command", "frames"}, {"frames", n}, {"time", Engine::Time::TimeAsDouble()}}, {}};
}

Driver::Result Driver::Wait(const std::string& seconds) {
    double s = 0.0;
    try {
        std::size_t used = 0;
        s = std::stod(seconds, &used);
        if (used != seconds.size() || s < 0.0 || !std::isfinite(s)) return Fail("wait needs a number of seconds");
    } catch (const std::exception&) {
        return Fail("wait needs a number of seconds");
    }
    // Waiting is measured on the game's clock, so the loop ends only if Step moves that clock on.
    // "wait 0" runs no frame.
    double start = Engine::Time::TimeAsDouble();
    int frames = 0;
    // The same epsilon as wait routines: 0.1 s at 60 frames a second is six frames.
    while (Engine::Time::TimeAsDouble() - start + 1e-6 < s) {
        Step();
        ++frames;
    }
    return Result{
        true, {{"command", "wait"}, {"seconds", s}, {"frames", frames}, {"time", Engine::Time::TimeAsDouble()}}, {}};
}

// The built-in names are tested first, so a provider registered as "scene" or "log" would not be
// reached. "run" and "profile" are known even without a provider, while names such as "journal"
// are accepted only once one is registered.
Driver::Result Driver::Dump(const std::string& what, const std::string& argument) {
    nlohmann::ordered_json out{{"command", "dump"}, {"what", what}};
    if (what == "scene") {
        out["scene"] = SceneDump::Scene();
    } else if (what == "log") {
        auto lines = nlohmann::ordered_json::array();
        for (const auto& e : Engine::Log::History())
            lines.push_back({{"level", Engine::Log::LevelName(e.Level)}, {"message", e.Message}});
        out["log"] = std::move(lines);
    } else if (what == "page") {
        if (argument.empty()) return Fail("dump page needs a page class");
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(argument);
        if (type == nullptr) return Fail("no component class '" + argument + "'");
        Engine::GameObject* root = FirstWith(*type);
        if (root == nullptr) return Fail("no object has a " + argument);
        out["page"] = SceneDump::Page(*root, argument);
    } else if (what == "buttons") {
        auto buttons = nlohmann::ordered_json::array();
        for (const auto& listed : Pressables::Now()) {
            buttons.push_back({{"object", listed.Object->GetPath()}, {"handlers", listed.Handlers}});
        }
        out["buttons"] = std::move(buttons);
    } else if (what == "run" || what == "profile" || DumpProviders().count(what) != 0) {
        // The argument is a list of field names parted by spaces; with no argument the provider
        // gets an empty list.
        std::vector<std::string> fields;
        std::istringstream names(argument);
        for (std::string name; names >> name;) fields.push_back(name);
        auto it = DumpProviders().find(what);
        // Before the game has registered its records there is nothing to show; say so rather than guess.
        nlohmann::ordered_json record;
        std::string why;
        if (it != DumpProviders().end() && !it->second(fields, record, why)) return Fail(why);
        out[what] = std::move(record);
    } else {
        return Fail("dump needs run, profile, journal, history, scene, log, buttons or page CLASS");
    }
    return Result{true, out, {}};
}

Driver::Result Driver::Shot(const std::string& file) {
    if (file.empty()) return Fail("shot needs a file name");
    // An empty std::function tests false, so this is the case where SetShotProvider was never
    // given a callable.
    if (!Shooter()) return Fail("this build cannot draw pictures yet");
    std::string error;
    if (!Shooter()(file, error)) return Fail(error);
    return Result{true, {{"command", "shot"}, {"file", file}}, {}};
}

Driver::Result Driver::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    // getline leaves the carriage return on lines that end in CR LF, and it would otherwise become
    // part of the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string command;
    words >> command;
    // Blank lines and comments succeed with null output, which RunScript takes as nothing to
    // print.
    if (command.empty() || command[0] == '#') return Result{true, nullptr, {}};
    std::string target;
    words >> target;
    std::string rest;
    std::getline(words, rest);
    // Only the one space that parts the target from the rest is dropped, so typed text keeps its
    // own: two spaces before "hi" send " hi".
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);

    Result result;
    if (command == "press") {
        result = Press(target, false);
    } else if (command == "press-if") {
        result = Press(target, true);
    } else if (command == "down" || command == "up") {
        result = Pointer(target, command == "down");
    } else if (command == "move") {
        result = Move(target, rest);
    } else if (command == "type") {
        result = Type(target, rest);
    } else if (command == "scroll") {
        result = ScrollBy(target, rest);
    } else if (command == "frames") {
        result = Frames(target);
    } else if (command == "wait") {
        result = Wait(target);
    } else if (command == "dump") {
        result = Dump(target, rest);
    } else if (command == "shot") {
        result = Shot(target);
    } else if (command == "export" || command == "import") {
        result = SaveCommands::Run(command, target);
    } else if (command == "replay") {
        // A StepFrame hook means that something else runs the frames, so a replay is refused here
        // instead of being run inside it.
        if (StepFrame) {
            result = Fail("a replay in the window is started as vexalo --replay FILE --window");
        } else {
            result = Replay::Command(target, rest);
            // Taken again after the replay, so that later frames use the step the session has now
            // and not the one from construction.
            m_headlessStep = Session::HeadlessStep();
        }
    } else {
        result = Fail("unknown command");
    }
    // The command and target go in front, so an error reads on its own: "press Shop.Buy: no shown
    // button is bound to Shop.Buy".
    if (!result.Ok) result.Error = command + (target.empty() ? "" : " " + target) + ": " + result.Error;
    return result;
}

// Runs commands until the stream ends, returning 0, or until one fails, returning 1 with the
// remaining lines unread. Blank and comment lines are counted too, so the numbers printed match
// the script's own lines.
int Driver::RunScript(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    m_lineNumber = 0;
    while (std::getline(in, line)) {
        ++m_lineNumber;
        Result result = Execute(line);
        if (!result.Ok) {
            nlohmann::ordered_json failure{{"line", m_lineNumber}, {"ok", false}, {"error", result.Error}};
            // With the `replace` handler, bytes that are not valid UTF-8 are substituted; the
            // default would throw from dump. endl flushes each line, so a program reading through
            // a pipe gets the answer before it sends its next command.
            out << failure.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
            err << "line " << m_lineNumber << ": " << result.Error << std::endl;
            return 1;
        }
        if (result.Output.is_null()) continue;
        // An ordered object keeps insertion order, so "line" and "ok" come first in each printed
        // answer, ahead of the command's own keys.
        nlohmann::ordered_json printed{{"line", m_lineNumber}, {"ok", true}};
        for (auto& [key, value] : result.Output.items()) printed[key] = value;
        out << printed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
    }
    return 0;
}

}  // namespace App
