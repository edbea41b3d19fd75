/*
 * Queues scene requests and carries out the front one at the end of a frame. A request becomes a
 * shared handle in the queue; its JSON is read by a worker for background loads, or on the spot
 * when an immediate load reaches the front. The new objects are built, still inactive, beside the
 * old scene, which is destroyed only once the build has reported no problem. A failure therefore
 * leaves the current scene in place.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/ObjectBuilder.h"

namespace kv {

SceneLoader::SceneLoader(World& world, std::filesystem::path contentRoot)
    : world_(world), root_(std::move(contentRoot)), templates_(root_) {
    ContentProblems problems;
    list_ = SceneList::read(root_, problems);
    for (const ContentProblem& p : problems)
        Log::error("Scene list " + p.text());
}

// Workers write into handles that the queue keeps alive, and destroying a std::thread that is
// still joinable ends the process, so each is joined first.
SceneLoader::~SceneLoader() {
    for (Pending& p : pending_)
        if (p.worker.joinable())
            p.worker.join();
}

SceneLoader& SceneLoader::install(World& world, std::filesystem::path contentRoot) {
    return world.emplaceSubsystem(std::make_unique<SceneLoader>(world, std::move(contentRoot)));
}

SceneLoader* SceneLoader::current() {
    World* w = World::current();
    return w ? w->findSubsystem<SceneLoader>() : nullptr;
}

std::shared_ptr<SceneLoad> SceneLoader::load(int position, bool background) {
    return request(list_.at(position), "position " + std::to_string(position), background);
}

std::shared_ptr<SceneLoad> SceneLoader::load(std::string_view name, bool background) {
    return request(list_.named(name), "name '" + std::string(name) + "'", background);
}

std::shared_ptr<SceneLoad> SceneLoader::request(const SceneEntry* entry, std::string what,
                                                bool background) {
    auto load = std::make_shared<SceneLoad>();
    // An unknown scene gives a handle that is already done and failed, so callers can poll it like
    // any other.
    if (!entry) {
        Log::error("Scene " + what + " is not in the scene list (" +
                   (root_ / SceneList::kFile).string() + "); the current scene goes on");
        load->entry_.position = -1;
        load->failed_ = true;
        load->done_ = true;
        return load;
    }
    // Two components asking for the same change in one frame (a timer and a tap that both
    // move on) mean one change, not the scene built twice.
    if (!background && !pending_.empty()) {
        // Only the newest request is compared: A, A in one frame share a handle, while A, B, A
        // queue three loads.
        const Pending& last = pending_.back();
        if (!last.load->background_ && last.requestFrame == world_.time().frameCount &&
            last.load->entry_.position == entry->position)
            return last.load;
    }
    // The entry must be in place before the worker starts, because the worker reads the file name
    // from it.
    load->entry_ = *entry;
    load->background_ = background;
    Pending p{load, {}, world_.time().frameCount};
    if (background) {
        SceneLoad* raw = load.get();
        std::filesystem::path root = root_;
        // Only the file and the JSON are touched off the main thread.
        p.worker = std::thread([raw, root] {
            raw->doc_ =
                ContentFiles::readJson(root, raw->entry_.file, raw->problems_, &raw->progress_);
            // Set even when reading failed, so the request still gets its turn and apply() reports
            // the fault.
            raw->parsed_.store(true);
        });
    }
    pending_.push_back(std::move(p));
    return load;
}

void SceneLoader::beginFrame() {
    if (!waitForWork_)
        return;
    // Requests of the current frame are left running: one made in frame 10 is joined when frame 11
    // begins.
    for (Pending& p : pending_)
        if (p.worker.joinable() && p.requestFrame < world_.time().frameCount)
            p.worker.join();
}

void SceneLoader::endFrame() {
    if (!pending_.empty())
        runFront(true);
}

// Joining first guarantees that the front is parsed, and the gate isn't asked, so each pass
// removes one request and the loop ends.
void SceneLoader::finishPending() {
    while (!pending_.empty()) {
        if (pending_.front().worker.joinable())
            pending_.front().worker.join();
        runFront(false);
    }
}

bool SceneLoader::runFront(bool gated) {
    Pending& front = pending_.front();
    SceneLoad& load = *front.load;
    // A front request that has to wait also holds back those behind it, immediate ones included,
    // which keeps the order of requests.
    if (load.background_ && !load.parsed_.load())
        return false;
    if (load.background_ && gated && gate_ && !gate_(backgroundApplied_))
        return false;
    if (load.background_)
        ++backgroundApplied_;
    if (front.worker.joinable())
        front.worker.join();
    if (!load.background_)
        load.doc_ =
            ContentFiles::readJson(root_, load.entry_.file, load.problems_, &load.progress_);
    // The queue may hold the last reference to the handle, so this copy keeps `load` valid through
    // apply(). Popping first also means that a request made while the new objects wake isn't
    // compared with this one.
    auto keep = front.load;
    pending_.pop_front();
    apply(load);
    return true;
}

void SceneLoader::fail(SceneLoad& load, const ContentProblems& problems) {
    std::string text = "Scene '" + load.entry_.name + "' could not be loaded: ";
    text += problems.empty() ? load.entry_.file + ": unknown fault" : problems.front().text();
    // With three problems the message gives the first and adds "(and 2 more problems)".
    if (problems.size() > 1)
        text += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    Log::error(text + "; the current scene goes on");
    load.failed_ = true;
    load.done_ = true;
}

const nlohmann::json* SceneLoader::sceneObjects(const nlohmann::json& doc, const std::string& file,
                                                ContentProblems& problems) {
    auto objects = doc.is_object() ? doc.find("objects") : doc.end();
    if (objects == doc.end()) {
        problems.push_back({file, "", "expected {\"objects\": [...]}"});
        return nullptr;
    }
    // An unknown key doesn't stop the search for the array, but apply() refuses a scene with any
    // problem at all.
    for (auto& [key, v] : doc.items())
        if (key != "objects")
            problems.push_back({file, "/" + key, "unknown key '" + key + "'"});
    return &*objects;
}

void SceneLoader::apply(SceneLoad& load) {
    ContentProblems problems = load.problems_;
    if (!load.doc_) {
        fail(load, problems);
        return;
    }
    // Moved into a local so that a handle kept by a caller doesn't keep the parsed file; it must
    // outlive the builder's work, as `objects` points into it.
    nlohmann::json doc = std::move(*load.doc_);
    load.doc_.reset();
    const nlohmann::json* objects = sceneObjects(doc, load.entry_.file, problems);
    if (!objects) {
        fail(load, problems);
        return;
    }
    int previous = world_.activeScene();
    int scene = world_.newSceneId();
    // The builder puts new objects into the active scene, so the new id has to be active before
    // build() and the previous one restored on failure.
    world_.setActiveScene(scene);
    ObjectBuilder builder(
        load.entry_.file, problems, [this](std::string_view n) { return templates_.find(n); },
        false);
    builder.build(*objects, "/objects");
    if (!problems.empty()) {
        builder.discard();
        world_.flushDestroyed();
        world_.setActiveScene(previous);
        fail(load, problems);
        return;
    }

    // Only roots are picked; kept objects, assets and the scene just built are passed over.
    for (GameObject* o : world_.objects())
        if (!o->transform().parent() && o->scene() != kKeptScene && !o->isAsset() &&
            o->scene() != scene)
            world_.destroy(*o);
    world_.flushDestroyed();
    // Position, name, clock and render settings change before activate(), so waking components see
    // the new scene and what they set isn't reset afterwards. The handle turns done only after
    // they have woken.
    activePosition_ = load.entry_.position;
    activeName_ = load.entry_.name;
    world_.markSceneLoaded();
    RenderSettings::reset();
    builder.activate();
    load.progress_.store(1.0f);
    load.done_.store(true);
}

} // namespace kv
