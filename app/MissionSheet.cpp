/*
 * Draws one captioned tile per mission into a single picture and returns 0, or 1 when something
 * failed. run() starts a host on a temporary data folder, loads each mission's scene in turn, lets
 * it settle for some frames and places the screen in the tile with the mission's number. The host,
 * label and backdrop are shared by all tiles, so each pass has to set the caption and the backdrop
 * afresh.
 */
#include "MissionSheet.h"

#include "GameHost.h"
#include "PictureSheet.h"
#include "frontend/FrameRenderer.h"
#include "game/ILevelObjective.h"
#include "game/MissionScenes.h"
#include "game/ProgressKeys.h"
#include "game/Seams.h"
#include "menus/MissionTable.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace kv {

namespace {

constexpr int kSettleFrames = 10; // what the player sees before the first touch

// A fresh folder for the run's progress, log and analytics files, removed with them.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvessa-sheet-XXXXXX").string();
        // mkdtemp replaces the X's in pattern itself, so path_ is taken only afterwards. On
        // failure path_ stays empty, which run() reports and the destructor takes as nothing to
        // remove.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Leaves only what is kept through scene changes (the label and the backdrop), so a tile
// without a mission shows nothing of the one before, not even the markers drawn over all.
void clearScene(World& world) {
    // Several components can share one root, so isDestroyPending() keeps it from being destroyed
    // twice. The flush waits until the walk is over, since the list still points into the marked
    // objects.
    for (Component* c : world.findComponents(Component::staticType(), true)) {
        GameObject& root = c->transform().root().gameObject();
        if (root.scene() != kKeptScene && !root.isAsset() && !root.isDestroyPending())
            world.destroy(root);
    }
    world.flushDestroyed();
}

std::string scriptOfLoadedScene() {
    if (ILevelObjective* script = Seams::find<ILevelObjective>())
        return Seams::component(script)->type().name();
    return "no level script";
}

} // namespace

int MissionSheet::run(const Options& o) {
    std::vector<std::string> tableProblems;
    const MissionTable table =
        MissionTable::load(o.contentDir / MissionTable::kFile, tableProblems);
    // Table problems are only printed: they neither stop the sheet nor change the returned status.
    for (const std::string& p : tableProblems)
        std::fprintf(stderr, "korvessa: %s\n", p.c_str());

    ScratchFolder data;
    if (data.path().empty()) {
        std::fprintf(stderr, "korvessa: no temporary folder for the run's data\n");
        return 1;
    }
    HostOptions ho;
    ho.contentDir = o.contentDir;
    ho.dataDir = data.path();
    ho.seed = o.seed;
    auto stage = PictureSheet::openStage(ho);
    if (!stage)
        return 1;
    GameHost& host = *stage->host;

    // A scene can exist for a mission the table lacks, so the larger count wins: 5 table entries
    // and a scene for mission index 6 give 7 tiles.
    int count = static_cast<int>(table.missions().size());
    for (const SceneEntry& e : host.scenes().list().entries())
        count = std::max(count, MissionScenes::missionIndexOfScene(e.position) + 1);
    if (count == 0) {
        std::fprintf(stderr, "korvessa: %s has no missions\n", o.contentDir.string().c_str());
        return 1;
    }
    // The row count rounds up so a part-filled last row still fits: with 4 columns, 9 missions
    // would give (9 + 3) / 4 = 3 rows.
    PictureSheet sheet(kColumns, (count + kColumns - 1) / kColumns, kShrink);

    int status = 0;
    // Kept through the scene changes: one label and one backdrop serve every tile.
    Text* label = PictureSheet::makeLabel({720, 170}, 60);
    label->transform().root().gameObject().keepThroughSceneChanges();
    GameObject* backdrop = PictureSheet::makeBackdrop();
    backdrop->keepThroughSceneChanges();
    for (int m = 0; m < count; ++m) {
        const MissionEntry* entry = table.mission(m);
        // A mission without a scene keeps this text and leaves status alone. A scene that fails to
        // load sets status to 1, yet the loop goes on and the remaining tiles are still drawn.
        std::string script = "no scene";
        bool shown = false;
        if (host.scenes().list().at(MissionScenes::missionScenePosition(m))) {
            // Stored before the load, so that whatever reads the selection while the scene starts
            // gets this mission and not the one before.
            Prefs::setInt(keys::MissionSelected, m);
            const bool loaded = !host.scenes().load(MissionScenes::missionScenePosition(m))->failed();
            host.scenes().finishPending();
            if (loaded) {
                host.world().runFrames(kSettleFrames);
                script = scriptOfLoadedScene();
                shown = true;
            } else {
                std::fprintf(stderr, "korvessa: mission %d could not be loaded (see above)\n", m);
                script = "could not be loaded";
                status = 1;
            }
        }
        if (!shown)
            clearScene(host.world());
        backdrop->setActive(!shown);
        label->setText(std::to_string(m) + "  " + (entry ? entry->name : "not in missions.json") +
                       "\n" + script);
        // One more frame draws the new caption and backdrop; without it readScreen() would return
        // the picture from before they changed.
        host.world().frame();
        sheet.place(stage->renderer->readScreen(), m);
    }
    if (!sheet.write(o.file))
        status = 1;
    // Ends the host while its data folder still exists; label and backdrop belong to its world and
    // must not be used after this.
    stage.reset();
    return status;
}

} // namespace kv
