/*
 * Turns the state of a running world into a sorted map of readable text, so that two runs can be
 * compared key by key. The constructor puts recording wrappers in place of the process-wide store,
 * sound output and address handler. `begin` empties their records and notes the world's counters;
 * `observe` joins those records with a walk over static values, objects and components;
 * `differences` merges two such maps. Call `begin` before each run, or the records and counts
 * still include the run before it.
 */
#include "PressEffects.h"

#include "LayoutCheck.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticFields.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/FieldJson.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace kv::test {

namespace {
// Three decimals let values that differ only by rounding compare equal: 0.50001 and 0.50002 both
// give "0.500". Negative zero equals 0.0, so it is replaced by plain zero and does not print as
// "-0.000".
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v) == 0.0 ? 0.0 : v);
    return text;
}
std::string vector(const Vector3& v) {
    return number(v.x) + " " + number(v.y) + " " + number(v.z);
}
} // namespace

// Passes everything to the store it wraps and keeps, per key written, the value before the
// first write and the last one.
class PressEffects::WatchedStore : public Store {
public:
    // The wrapped store is borrowed, not owned, and has to outlive this object.
    explicit WatchedStore(Store& inner) : inner_(inner) {}
    Store& inner() { return inner_; }

    // `before` is empty when the key did not exist at its first write. Both members carry the kind
    // in front, as in "int 5", so an integer 5 and a text "5" count as different.
    struct Change {
        std::optional<std::string> before;
        std::string after;
    };
    std::map<std::string, Change> changes;
    bool cleared = false;

    int getInt(const std::string& key, int def) override { return inner_.getInt(key, def); }
    void setInt(const std::string& key, int value) override {
        // Noted ahead of the write, because `note` reads the old value from the inner store and
        // the write would replace it. The other setters keep the same order.
        note(key, "int " + std::to_string(value));
        inner_.setInt(key, value);
    }
    float getFloat(const std::string& key, float def) override { return inner_.getFloat(key, def); }
    void setFloat(const std::string& key, float value) override {
        note(key, "float " + number(value));
        inner_.setFloat(key, value);
    }
    std::string getString(const std::string& key, const std::string& def) override {
        return inner_.getString(key, def);
    }
    void setString(const std::string& key, const std::string& value) override {
        note(key, "text " + value);
        inner_.setString(key, value);
    }
    bool hasKey(const std::string& key) override { return inner_.hasKey(key); }
    // Only the flag records a clear; the keys it removes are not listed in `changes`. A key first
    // written after the clear is noted as absent before.
    void deleteAll() override {
        cleared = true;
        inner_.deleteAll();
    }
    void save() override { inner_.save(); }
    void commitFrame() override { inner_.commitFrame(); }
    void close() override { inner_.close(); }
    std::size_t unsavedWrites() const override { return inner_.unsavedWrites(); }
    std::string writeProblem() const override { return inner_.writeProblem(); }

private:
    // The value as it reads now, in the form `note` writes: a read of another kind gives the
    // default, so a kind is the one whose reads do not follow two defaults.
    std::optional<std::string> current(const std::string& key) {
        // Absence is kept apart from a stored default, so creating a key with the value 0 is a
        // change from nothing to "int 0".
        if (!inner_.hasKey(key))
            return std::nullopt;
        // A stored integer 7 answers 7 to both defaults and becomes "int 7"; a text answers 1 and
        // then 2, so it falls through to the next test.
        if (inner_.getInt(key, 1) == inner_.getInt(key, 2))
            return "int " + std::to_string(inner_.getInt(key, 0));
        if (inner_.getFloat(key, 1.0f) == inner_.getFloat(key, 2.0f))
            return "float " + number(inner_.getFloat(key, 0.0f));
        return "text " + inner_.getString(key, "");
    }
    void note(const std::string& key, std::string value) {
        // Only the first write of a key looks up the old value; later ones replace `after`. A key
        // that goes from 5 to 6 and back to 5 ends with "int 5" on both sides, and `observe` then
        // reports nothing.
        auto it = changes.find(key);
        if (it == changes.end())
            it = changes.emplace(key, Change{current(key), {}}).first;
        it->second.after = std::move(value);
    }

    Store& inner_;
};

// A silent output that also lists the clips started.
class PressEffects::WatchedSound : public NullAudioBackend {
public:
    std::vector<std::string> started;

    // The press click is still played through the base class, only not listed, so `observe` has to
    // filter it again among the voices. The name is read before the clip is moved away.
    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                  std::optional<Vector3> worldPoint) override {
        if (clip && clip->name() != kPressClick)
            started.push_back(clip->name());
        return NullAudioBackend::start(std::move(clip), volume, loop, worldPoint);
    }
};

// Without an installed store `store_` stays null, and `begin`, `observe` and the destructor skip
// their store parts.
PressEffects::PressEffects() {
    if (Store* store = Prefs::store()) {
        store_ = std::make_unique<WatchedStore>(*store);
        Prefs::use(store_.get());
    }
    // Held here as well as installed, so that `observe` can read its lists.
    sound_ = std::make_shared<WatchedSound>();
    AudioBackend::install(sound_);
    // The handler keeps `this`, so the destructor has to withdraw it before the object is gone.
    Application::setUrlHandler([this](const std::string& url) {
        opened_.push_back(url);
        return true;
    });
}

// The members are destroyed after this body, so the preferences point back at the inner store
// before the wrapper is freed. Sound gets a new silent output, not the one installed before the
// constructor ran.
PressEffects::~PressEffects() {
    Application::setUrlHandler(nullptr);
    AudioBackend::install(std::make_shared<NullAudioBackend>());
    if (store_)
        Prefs::use(&store_->inner());
}

void PressEffects::begin(World& world) {
    if (store_) {
        store_->changes.clear();
        store_->cleared = false;
    }
    sound_->started.clear();
    opened_.clear();
    // These are baselines to subtract later: 12 calls requested here and 15 at the end read as
    // "3". Two runs that start from different totals can therefore still match.
    invokesAtBegin_ = world.invokes().requested();
    routinesAtBegin_ = world.routines().lastStarted();
    sceneAtBegin_ = world.activeScene();
}

PressEffects::Observation PressEffects::observe(World& world) const {
    Observation out;
    out["scene"] = SceneManager::activeScene().name + " at " +
                   std::to_string(SceneManager::activeScene().buildIndex);
    out["scene loads"] = std::to_string(world.activeScene() - sceneAtBegin_);
    out["clock speed"] = number(Time::timeScale());
    out["master volume"] = number(AudioListener::volume());
    out["sound paused"] = AudioListener::pause() ? "yes" : "no";
    out["quality level"] = std::to_string(QualitySettings::getQualityLevel());
    const Color ambient = RenderSettings::ambientLight();
    out["ambient light"] = number(ambient.r) + " " + number(ambient.g) + " " + number(ambient.b) +
                           " " + number(ambient.a);
    out["quit asked"] = Application::isQuitRequested() ? "yes" : "no";
    out["calls queued"] = std::to_string(world.invokes().requested() - invokesAtBegin_);
    out["calls pending"] = std::to_string(world.invokes().count());
    out["routines started"] = std::to_string(world.routines().lastStarted() - routinesAtBegin_);
    out["routines running"] = std::to_string(world.routines().count());
    // Started sounds keep their order, so the same clips started in another order count as a
    // difference. The voices still playing are sorted below, which makes their order irrelevant.
    std::string sounds;
    for (const std::string& s : sound_->started)
        sounds += s + " ";
    out["sounds started"] = sounds;
    std::vector<std::string> playing;
    // A voice without a clip is kept under an empty name; only the press click is dropped.
    for (const AudioVoice& v : sound_->voices())
        if (!v.clip || v.clip->name() != kPressClick)
            playing.push_back((v.clip ? v.clip->name() : "") + " at " + number(v.volume));
    std::sort(playing.begin(), playing.end());
    // The key is created by the first voice, so silence leaves it out of the map altogether.
    for (const std::string& p : playing)
        out["sounds playing"] += p + "; ";
    for (const std::string& url : opened_)
        out["address opened " + url] = "yes";
    if (store_) {
        if (store_->cleared)
            out["store cleared"] = "yes";
        // An empty `before` differs from any text, so a newly created key is always listed; a key
        // rewritten with its old value is not.
        for (const auto& [key, change] : store_->changes)
            if (change.before != change.after)
                out["store " + key] = change.after;
    }
    // The last branch uses `std::get`, which throws for a kind other than text, so a further kind
    // of static value needs its own branch before it.
    StaticFields::forEach([&](const std::string& name, const StaticFields::Pointer& value) {
        std::string shown;
        if (auto* i = std::get_if<int*>(&value))
            shown = std::to_string(**i);
        else if (auto* f = std::get_if<float*>(&value))
            shown = number(**f);
        else if (auto* b = std::get_if<bool*>(&value))
            shown = **b ? "true" : "false";
        else
            shown = *std::get<std::string*>(value);
        out["value " + name] = shown;
    });

    // Objects by path, the n-th of a path counted in creation order.
    std::map<std::string, int> seen;
    // References are written as paths because pointers would differ from run to run even when they
    // lead to the same object. A null reference becomes JSON null.
    auto refer = [](const Object* o) -> nlohmann::json {
        if (const auto* g = dynamic_cast<const GameObject*>(o))
            return LayoutCheck::pathOf(*g);
        if (const auto* c = dynamic_cast<const Component*>(o))
            return LayoutCheck::pathOf(c->gameObject()) + ":" + c->type().name();
        return nullptr;
    };
    for (const GameObject* o : world.objects()) {
        if (o->isAsset() || o->isDestroyPending())
            continue;
        std::string path = LayoutCheck::pathOf(*o);
        // The count is read with the bare path as key before the suffix is added: two objects at
        // "A/B" become "A/B#0" and "A/B#1". Assets and objects about to be destroyed were skipped
        // above, so they use up no number.
        path += "#" + std::to_string(seen[path]++);
        const Transform& t = o->transform();
        out[path] = o->activeInHierarchy() ? "shown" : "hidden";
        out[path + " place"] = vector(t.localPosition()) + " / " +
                               vector(t.localRotation().eulerAngles()) + " / " +
                               vector(t.localScale());
        std::map<std::string, int> kinds;
        for (const auto& c : o->components()) {
            const std::string name = c->type().name();
            const std::string at = path + " " + name + "#" + std::to_string(kinds[name]++);
            // The type test is what makes the cast below valid; other components get no on/off
            // entry.
            if (c->type().isA(Behaviour::staticType()))
                out[at] = static_cast<const Behaviour&>(*c).enabled() ? "on" : "off";
            for (const FieldInfo* f : c->type().fields())
                out[at + "." + f->name] =
                    FieldJson::write(f->address(c.get()), *f->type, refer).dump();
        }
    }
    return out;
}

// One pass over two maps sorted by key: the smaller key cannot turn up later on the other side, so
// it belongs to one map alone. With a = {x:1, y:2} and b = {y:3, z:4} the result is x, y, z, again
// in key order.
std::vector<std::string> PressEffects::differences(const Observation& a, const Observation& b) {
    std::vector<std::string> out;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() || j != b.end()) {
        // The end tests come first because an end iterator must not be read. When `j` is at its
        // end, the loop condition guarantees that `i` is not.
        if (j == b.end() || (i != a.end() && i->first < j->first)) {
            out.push_back(i->first);
            ++i;
        } else if (i == a.end() || j->first < i->first) {
            out.push_back(j->first);
            ++j;
        } else {
            if (i->second != j->second)
                out.push_back(i->first);
            ++i;
            ++j;
        }
    }
    return out;
}

} // namespace kv::test
