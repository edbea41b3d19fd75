"""The mission content made of primitives: the HUD templates (templates/MissionHud.json), the
civilians, escort, mine, tether and radar templates (Civilians.json, Escort.json), the groups the
range places by one line each (RangeGroups.json) and the practice range scene
(scenes/MissionRange.json)."""
from .builders import button, canvas, comp, image, json_indented, mesh_renderer, obj, rect, text

HUD_BUTTON = (0.15, 0.2, 0.25, 0.9)


def hud_button(name, label, pos, size, calls, color=HUD_BUTTON, anchor=(0.5, 0.5)):
    return button(name, label, pos, size, calls, color, 20, anchor=anchor, label_name=name + " Label",
                  label_fills=False)

# ---- HUD templates -------------------------------------------------------------------------
def minimap():
    icons = [{"name": "PlayerIcon", "components": [rect((0, 0), (10, 16)), image([0.3, 0.7, 1, 1], id="playerIcon")]}]
    for i in range(4):
        icons.append({"name": "TargetIcon %d" % i, "components": [rect((0, 0), (9, 9)), image([1, 0.25, 0.2, 1], id="tIcon%d" % i)]})
    for i in range(2):
        icons.append({"name": "FriendIcon %d" % i, "components": [rect((0, 0), (12, 12)), image([0.4, 1, 0.5, 1], id="fIcon%d" % i)]})
    panel = {"name": "MiniMap", "components": [
        rect((95, 88), (150, 150), (0, 0)), image([0.05, 0.12, 0.08, 0.75]),
        {"type": "SimpleMiniMap", "fields": {"playerIcon": {"ref": "playerIcon"}, "terrainScale": [400, 400]}}],
        "children": [
            {"name": "MiniMap Frame", "components": [rect((0, 0), (154, 154)), image([0.4, 0.9, 0.5, 0.35])]},
            {"name": "MiniMap Cross H", "components": [rect((0, 0), (150, 1)), image([0.4, 0.9, 0.5, 0.3])]},
            {"name": "MiniMap Cross V", "components": [rect((0, 0), (1, 150)), image([0.4, 0.9, 0.5, 0.3])]},
        ] + icons}
    return canvas("MiniMap Panel", [panel], 4)

def markers():
    kids = [{"name": "DummyIcon", "active": True, "components": [rect((0, 0), (1, 1)), dict(image([0, 0, 0, 0], id="dummy"), enabled=False)]}]
    for i in range(4):
        kids.append({"name": "Marker %d" % i, "active": False, "components": [rect((0, 0), (26, 26)), image([1, 0.3, 0.2, 0.8], id="in%d" % i)]})
        kids.append({"name": "Edge Marker %d" % i, "active": False, "components": [rect((0, 0), (18, 30)), image([1, 0.85, 0.2, 0.95], id="out%d" % i)]})
    border = [{"name": "ViewArea %s" % side, "components": [rect((0, 0), s, a, amin=a, amax=b), image([1, 1, 1, 0.25])]} for side, a, b, s in [
        ("Top", (0, 1), (1, 1), (0, 2)), ("Bottom", (0, 0), (1, 0), (0, 2)), ("Left", (0, 0), (0, 1), (2, 0)), ("Right", (1, 0), (1, 1), (2, 0))]]
    view = {"name": "ViewArea", "id": "view", "components": [rect((0, 0), (900, 480))], "children": border + kids}
    layer = {"name": "MarkerLayer", "components": [rect(size=(0, 0), stretch=True),
             {"type": "MiniMapKLV", "fields": {"dummyIcon": {"ref": "dummy"}, "viewArea": {"ref": "view"}}}],
             "children": [view]}
    return canvas("Target Markers", [layer], 2)

def objective():
    t = {"name": "ObjectiveText", "components": [
        rect((0, -8), (560, 60)), text("", 22, extra={"color": [0.75, 1, 0.8, 1]}),
        {"type": "AudioSource", "fields": {"clip": "typing", "loop": True, "volume": 0.35}},
        {"type": "Typing"}]}
    panel = {"name": "ObjectivePanel", "components": [
        rect((0, -110), (600, 100), (0.5, 1)), image([0, 0.08, 0.04, 0.7]), {"type": "Menu"},
        {"type": "AudioSource", "fields": {"volume": 0.8}},
        {"type": "LevelObjectiveSound", "fields": {"Clip": "objective"}}],
        "children": [{"name": "ObjectiveTitle", "components": [rect((0, -20), (560, 30), (0.5, 1)), text("OBJECTIVE", 18, extra={"color": [0.4, 1, 0.5, 1]})]}, t]}
    return canvas("Objective Panel", [panel], 6)

def lockoffer():
    store = {"name": "LockStorePanel", "active": False, "components": [
        rect((0, 0), (440, 180)), image([0.1, 0.08, 0.05, 0.95], True), {"type": "Menu", "id": "store"},
        {"type": "Escape_RecieveMsg", "id": "storeClose"}],
        "children": [{"name": "LockStoreText", "components": [rect((0, 30), (400, 80)), text("Not enough money.\nEarn more in missions.", 20)]},
                     hud_button("LockStoreClose", "CLOSE", (0, -55), (160, 50),
                                [{"target": {"ref": "storeClose"}, "component": "Escape_RecieveMsg", "operation": "EscapeIsClicked"}])]}
    offer = {"name": "LockOfferPanel", "id": "offer", "active": False, "components": [
        rect((0, 0), (480, 240)), image([0.05, 0.1, 0.15, 0.95], True), {"type": "Menu"},
        {"type": "IncreaseTargetValue", "id": "buy", "fields": {"Store_Menu": {"ref": "store"}}},
        {"type": "Escape_RecieveMsg", "id": "offerClose"}],
        "children": [{"name": "LockOfferText", "components": [rect((0, 50), (440, 90)), text("Lock up to 20 targets at once\nfor 50000 money", 22)]},
                     hud_button("LockBuy", "BUY", (-90, -60), (160, 56),
                                [{"target": {"ref": "buy"}, "component": "IncreaseTargetValue", "operation": "SpendMoney"}],
                                color=(0.15, 0.45, 0.2, 0.95)),
                     hud_button("LockLater", "LATER", (90, -60), (160, 56),
                                [{"target": {"ref": "offerClose"}, "component": "Escape_RecieveMsg", "operation": "EscapeIsClicked"}])]}
    # The level script shows the offer (its "ShowTargetLockMenu"); nothing else opens it.
    return canvas("Lock Offer", [offer, store], 7)

def challenges():
    rows, labels = [], []
    for i in range(3):
        rows.append({"name": "ChallengeRow %d" % i, "id": "row%d" % i, "active": False, "components": [
            rect((160, -40 - 34 * i), (300, 30), (0, 1)), image([0, 0, 0, 0.5])],
            "children": [{"name": "ChallengeText %d" % i, "components": [rect((0, 0), (290, 30)), text("", 17, "MiddleLeft", id="label%d" % i)]}]})
    panel = {"name": "ChallengesPanel", "id": "chPanel", "active": False, "components": [
        rect((16, -168), (320, 140), (0, 1), pivot=(0, 1)), {"type": "Menu", "id": "chMenu"}],
        "children": [{"name": "ChallengesTitle", "components": [rect((160, -12), (300, 26), (0, 1)), text("SIDE CHALLENGES", 16, "MiddleLeft", extra={"color": [1, 0.85, 0.3, 1]})]}] + rows}
    return canvas("LevelUIarrangments", [panel], 3, comps=[{"type": "LevelArrangment_UI", "fields": {
        "ChallengesMenu": {"ref": "chMenu"},
        "Challenges": [{"ref": "row%d" % i} for i in range(3)],
        "ChallengesText": [{"ref": "label%d" % i} for i in range(3)]}}])

def hud():
    return {"templates": [minimap(), markers(), objective(), lockoffer(), challenges()]}


# ---- civilians, escort and range pieces -----------------------------------------------------
def mesh(name, kind, pos, scale, mat, rot=None, id=None):
    t = {"position": pos, "scale": scale}
    if rot: t["rotation"] = rot
    return {"name": name, "transform": t, "components": [mesh_renderer(kind, mat, id)]}

def point(name, pos, id):
    return {"name": name, "id": id, "transform": {"position": pos}}

def civilian():
    return {"name": "Civilian", "tag": "Crowd", "transform": {"scale": [1.7, 1.7, 1.7]},
            "components": [
                {"type": "BoxCollider", "fields": {"size": [1.2, 2.6, 1.2], "center": [0, 1.3, 0]}},
                {"type": "CrowdAI", "fields": {"MuscleSkinnedMesh": {"ref": "shirt"}, "MaterialRed": "CrowdRed",
                                                "Effect": "SoldierDown", "Rotationspeed": 1.5, "moveSpeed": 1.6,
                                                "random": True}}],
            "children": [mesh("Body", "Capsule", [0, 1.1, 0], [0.8, 0.65, 0.6], "CivilianShirt", id="shirt"),
                         mesh("Legs", "Box", [0, 0.35, 0], [0.6, 0.7, 0.45], "CivilianTrousers"),
                         mesh("Head", "Sphere", [0, 2.2, 0], [0.55, 0.55, 0.55], "CivilianSkin")]}

def car():
    wheels = [mesh("Wheel %d" % i, "Cylinder", [x, 0.45, z], [0.9, 0.2, 0.9], "DarkRubber", rot=[0, 0, 90])
              for i, (x, z) in enumerate([(-1.1, 1.4), (1.1, 1.4), (-1.1, -1.4), (1.1, -1.4)])]
    return {"name": "CivilianCar", "tag": "Crowd",
            "components": [
                {"type": "BoxCollider", "fields": {"size": [2.4, 2.2, 4.6], "center": [0, 1.1, 0]}},
                {"type": "CrowdAI", "fields": {"car": True, "CarMaterial": {"ref": "paint"}, "MaterialRed": "CrowdRed",
                                                "Effect": "Blast", "Rotationspeed": 0.6, "moveSpeed": 5,
                                                "random": False}}],
            "children": [mesh("CarBody", "Box", [0, 0.9, 0], [2.2, 0.8, 4.4], "CivilianCarPaint", id="paint"),
                         mesh("Cabin", "Box", [0, 1.6, -0.3], [1.9, 0.7, 2.2], "CarGlass")] + wheels}

def bomber():
    return {"name": "Bomber", "tag": "Human", "transform": {"scale": [1.7, 1.7, 1.7]},
            "components": [
                {"type": "BoxCollider", "fields": {"size": [2.2, 3, 2.2], "center": [0, 1.5, 0]}},
                {"type": "EnemyAI", "fields": {"Human": True, "scoreValue": 300, "MyDestroyEffect": "Blast",
                                                "DeathSound": "explosion", "Red_Zone": True, "StopMe": True,
                                                "Lock_UI": {"path": "Bomber/LockMark"}}}],
            "children": [
                mesh("Body", "Capsule", [0, 1.1, 0], [0.9, 0.7, 0.9], "EnemyRed"),
                mesh("Vest", "Box", [0, 1.2, 0], [1.05, 0.8, 1.0], "BomberVest"),
                mesh("Head", "Sphere", [0, 2.3, 0], [0.6, 0.6, 0.6], "CivilianSkin"),
                {"name": "LockMark", "active": False, "transform": {"position": [0, 4.2, 0]}, "children": [
                    mesh("Arrow", "Cone", [0, 0, 0], [1.6, 1.6, 1.6], "FuseRed", rot=[180, 0, 0])]},
                # The danger zone: a trigger that moves with the bomber, drawn as a flat red disc.
                {"name": "DangerZone", "transform": {"position": [0, 0.5, 0]},
                 "components": [
                     {"type": "SphereCollider", "fields": {"radius": 4.5, "isTrigger": True}},
                     {"type": "CheckEffectedCrowd"}],
                 "children": [mesh("ZoneDisc", "Cylinder", [0, -0.45, 0], [9, 0.02, 9], "DangerZoneRed")]}]}

def friendly_tank():
    fill = comp("Image", {"color": [0.3, 0.9, 0.4, 1], "raycastTarget": False, "type": "Filled",
                          "fillMethod": "Horizontal"}, id="bar")
    bar = canvas("HealthCanvas", [
        # Under the objective panel, its caption beside it rather than above.
        obj("EscortBar", [rect((40, -180), (260, 18), (0.5, 1)), image([0, 0, 0, 0.6])], [
            obj("EscortFill", [rect((0, 0), (254, 12)), fill]),
            obj("EscortLabel", [rect((-180, 0), (90, 24)), text("ESCORT", 16, "MiddleRight")])])], 3)
    return {"name": "FriendlyTank", "tag": "Friend",
            "components": [
                {"type": "BoxCollider", "fields": {"size": [5, 3.5, 7.5], "center": [0, 1.75, 0]}},
                {"type": "FreindTankAI", "fields": {"MyDestroyEffect": "TankWreck", "moveSpeed": 4, "MyHealthBar": {"ref": "bar"},
                                                     "Sound_Attack": "failure"}}],
            "children": [
                mesh("TrackL", "Box", [-2.1, 0.6, 0], [0.9, 1.2, 7.2], "DarkRubber"),
                mesh("TrackR", "Box", [2.1, 0.6, 0], [0.9, 1.2, 7.2], "DarkRubber"),
                mesh("Hull", "Box", [0, 1.4, 0], [3.6, 1.2, 6.6], "FriendTankGreen"),
                mesh("Turret", "Cylinder", [0, 2.4, -0.4], [2.6, 0.45, 2.6], "FriendTankGreen"),
                mesh("Barrel", "Cylinder", [0, 2.5, 2.4], [0.35, 1.6, 0.35], "DarkRubber", rot=[90, 0, 0]),
                mesh("Flag", "Box", [0.9, 3.6, -1.6], [0.05, 0.7, 1.0], "FriendFlag"),
                bar]}

def mine():
    return {"name": "Mine", "tag": "Untagged",
            "components": [
                {"type": "BoxCollider", "fields": {"size": [2.2, 1.0, 2.2], "center": [0, 0.7, 0], "isTrigger": True}},
                {"type": "MinesAI", "fields": {"MyDestroyEffect": "Blast"}}],
            "children": [mesh("Casing", "Cylinder", [0, 0.12, 0], [1.6, 0.12, 1.6], "MineGrey"),
                         mesh("Fuse", "Sphere", [0, 0.3, 0], [0.35, 0.2, 0.35], "FuseRed")]}

def tether():
    # A unit cable along +z from the object's origin; the tether stretches it to its length.
    return {"name": "Tether", "components": [{"type": "CylenderLookat"}],
            "children": [mesh("Cable", "Cylinder", [0, 0, 0.5], [1, 0.5, 1], "TetherCable", rot=[90, 0, 0])]}

def radar():
    return {"name": "RadarMast",
            "children": [mesh("Mast", "Cylinder", [0, 4, 0], [0.6, 4, 0.6], "SteelGrey"),
                         {"name": "RadarHead", "transform": {"position": [0, 8.4, 0]}, "components": [{"type": "RotateRadar"}],
                          "children": [mesh("Dish", "Box", [0, 0.6, 0.4], [5, 1.6, 0.25], "RadarGreen", rot=[-15, 0, 0]),
                                       mesh("Hub", "Sphere", [0, 0, 0], [1, 1, 1], "SteelGrey")]}]}


# ---- groups placed in a scene by one line each ----------------------------------------------
# The bomber, the market crowd, the escort with its gunners and the tethered carrier use the
# enemy templates of the combat range.
def market():
    walk = [(-9, 0, -6), (8, 0, -7), (10, 0, 7), (-7, 0, 9), (0, 0, 0), (-12, 0, 2), (13, 0, 0)]
    pts = [point("Market Point %d" % i, list(p), "mp%d" % i) for i, p in enumerate(walk)]
    refs = [{"ref": "mp%d" % i} for i in range(len(walk))]
    people = []
    for i, start in enumerate([(-5, 0, -3), (6, 0, 4), (-2, 0, 7), (9, 0, -5)]):
        people.append({"template": "Civilian", "name": "Civilian %d" % i, "transform": {"position": list(start)},
                       "overrides": [{"path": "", "component": "CrowdAI", "fields": {"patrol": refs}}]})
    road = [(-22, 0, -14), (22, 0, -14), (22, 0, 14), (-22, 0, 14)]
    rpts = [point("Market Road %d" % i, list(p), "mr%d" % i) for i, p in enumerate(road)]
    car = {"template": "CivilianCar", "name": "Civilian Car", "transform": {"position": list(road[0])},
           "overrides": [{"path": "", "component": "CrowdAI", "fields": {"patrol": [{"ref": "mr%d" % i} for i in range(4)]}}]}
    bomber = {"template": "Bomber", "name": "Bomber", "transform": {"position": [1, 0, 1]}}
    return {"name": "Market Crowd", "children": [
        {"name": "Market Points", "children": pts + rpts}, bomber, car] + people}

def escort():
    route = [(-70, 0, -40), (-70, 0, 0), (-40, 0, 30), (0, 0, 60), (40, 0, 90)]
    pts = [point("Escort Point %d" % i, list(p), "ep%d" % i) for i, p in enumerate(route)]
    tank = {"template": "FriendlyTank", "id": "friend", "name": "Friendly Tank", "transform": {"position": list(route[0])},
            "overrides": [{"path": "", "component": "FreindTankAI", "fields": {"patrol": [{"ref": "ep%d" % i} for i in range(len(route))]}}]}
    gunners = [{"template": "Gunner", "name": "Escort Gunner %d" % i, "transform": {"position": list(p)},
                "overrides": [{"path": "", "component": "EnemyShooting", "fields": {"Targets": [{"ref": "friend"}], "MinDistance": 40}}]}
               for i, p in enumerate([(-88, 0, -6), (-52, 0, 42)])]
    return {"name": "Escort", "children": [{"name": "Escort Route", "children": pts}, tank] + gunners}

def minefield():
    spots = [(-6, 0, -4), (0, 0, 0), (6, 0, -3), (-3, 0, 5), (4, 0, 6), (-8, 0, 3)]
    return {"name": "Mine Field", "children": [
        {"template": "Mine", "name": "Mine %d" % i, "transform": {"position": list(p)}} for i, p in enumerate(spots)]}

def carrier():
    # The hung tank stands on the ground under a hovering carrier; it cannot be hit until the
    # carrier is shot down.
    return {"name": "Tethered Target", "children": [
        {"template": "Helicopter", "id": "carrier", "name": "Carrier", "transform": {"position": [0, 22, 0]}},
        {"template": "Tank", "id": "hung", "name": "Tethered Tank", "transform": {"position": [0, 0, 0]}},
        {"name": "Tether End", "id": "end", "transform": {"position": [0, 3.5, 0]}},
        {"template": "Tether", "name": "Carrier Tether", "overrides": [{"path": "", "component": "CylenderLookat", "fields": {
            "parentPos": {"ref": "carrier"}, "Target": {"ref": "end"}, "Tank": {"ref": "hung"}}}]}]}



# ---- the practice range ----------------------------------------------------------------------

def practice_range():
    objs = []
    objs.append({"name": "Sun", "transform": {"position": [0, 50, 0], "rotation": [55, -35, 0]}, "components": [{"type": "Light"}]})
    objs.append({"name": "Camera", "id": "cam", "tag": "MainCamera", "transform": {"position": [0, 55, -70], "rotation": [42, 0, 0]},
                 "components": [{"type": "Camera", "fields": {"fieldOfView": 55, "farClipPlane": 600}}]})
    objs.append({"name": "Ground", "tag": "Scene", "transform": {"scale": [40, 1, 40]},
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "sharedMaterials": ["DemoGround"]}},
                                {"type": "TerrainCollider"}]})
    # Market with a danger zone standing in for a bomber (the zone is any object's trigger child).
    walk = [(-9, 0, -6), (8, 0, -7), (10, 0, 7), (-7, 0, 9), (0, 0, 0), (-12, 0, 2), (13, 0, 0)]
    market = [point("Market Point %d" % i, [x - 20, y, z + 10], "mp%d" % i) for i, (x, y, z) in enumerate(walk)]
    objs.append({"name": "Market Points", "children": market})
    for i, st in enumerate([(-5, 0, -3), (6, 0, 4), (-2, 0, 7), (9, 0, -5), (-10, 0, 5)]):
        objs.append({"template": "Civilian", "name": "Civilian %d" % i, "transform": {"position": [st[0] - 20, 0, st[2] + 10]},
                     "overrides": [{"path": "", "component": "CrowdAI", "fields": {"patrol": [{"ref": "mp%d" % k} for k in range(len(walk))]}}]})
    road = [(-44, 0, -6), (4, 0, -6), (4, 0, 26), (-44, 0, 26)]
    objs.append({"name": "Market Road", "children": [point("Market Road %d" % i, list(p), "mr%d" % i) for i, p in enumerate(road)]})
    objs.append({"template": "CivilianCar", "name": "Civilian Car", "transform": {"position": list(road[0])},
                 "overrides": [{"path": "", "component": "CrowdAI", "fields": {"patrol": [{"ref": "mr%d" % i} for i in range(4)]}}]})
    objs.append({"name": "Danger Zone Post", "transform": {"position": [-20, 0, 10]}, "children": [
        {"name": "DangerZone", "transform": {"position": [0, 0.8, 0]},
         "components": [{"type": "SphereCollider", "fields": {"radius": 7.5, "isTrigger": True}}, {"type": "CheckEffectedCrowd"}],
         "children": [mesh("ZoneDisc", "Cylinder", [0, -0.75, 0], [15, 0.02, 15], "DangerZoneRed")]}]})
    # Escort route.
    route = [(30, 0, -30), (30, 0, 0), (45, 0, 20), (60, 0, 40)]
    objs.append({"name": "Escort Route", "children": [point("Escort Point %d" % i, list(p), "ep%d" % i) for i, p in enumerate(route)]})
    objs.append({"template": "FriendlyTank", "id": "friend", "name": "Friendly Tank", "transform": {"position": list(route[0])},
                 "overrides": [{"path": "", "component": "FreindTankAI", "fields": {"patrol": [{"ref": "ep%d" % i} for i in range(len(route))]}}]})
    objs.append({"template": "Mine Field", "name": "Mine Field", "transform": {"position": [-10, 0, 40]}})
    # Tether from a pylon head to a tethered crate; shooting the pylon's head frees the crate.
    objs.append({"name": "Tether Pylon", "transform": {"position": [5, 0, 45]}, "children": [mesh("Pylon", "Cylinder", [0, 8, 0], [0.8, 8, 0.8], "SteelGrey")]})
    objs.append({"name": "Pylon Head", "id": "head", "transform": {"position": [5, 16.5, 45]}, "components": [{"type": "MeshRenderer", "fields": {"mesh": "Sphere", "sharedMaterials": ["FuseRed"]}}]})
    objs.append({"name": "Tethered Crate", "id": "crate", "transform": {"position": [14, 1.5, 50]},
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "sharedMaterials": ["CivilianCarPaint"]}},
                                {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}], "transform": {"position": [14, 1.5, 50], "scale": [3, 3, 3]}})
    objs.append({"name": "Tether End", "id": "end", "transform": {"position": [14, 3, 50]}})
    objs.append({"template": "Tether", "name": "Pylon Tether", "overrides": [{"path": "", "component": "CylenderLookat", "fields": {
        "parentPos": {"ref": "head"}, "Target": {"ref": "end"}, "Tank": {"ref": "crate"}}}]})
    objs.append({"template": "RadarMast", "name": "Radar Mast", "transform": {"position": [-45, 0, 45]}})
    # HUD: minimap with the camera, the tank and civilians; markers on the tank and the crate.
    objs.append({"template": "MiniMap Panel", "name": "MiniMap Panel", "overrides": [
        {"path": "MiniMap", "component": "SimpleMiniMap", "fields": {
            "player": {"ref": "cam"}, "terrainScale": [200, 200],
            "targets": [{"transform": {"ref": "friend"}, "icon": {"path": "MiniMap Panel/MiniMap/FriendIcon 0"}},
                        {"transform": {"path": "Civilian 0"}, "icon": {"path": "MiniMap Panel/MiniMap/TargetIcon 0"}},
                        {"transform": {"path": "Civilian 1"}, "icon": {"path": "MiniMap Panel/MiniMap/TargetIcon 1"}},
                        {"transform": {"path": "Civilian Car"}, "icon": {"path": "MiniMap Panel/MiniMap/TargetIcon 2"}},
                        {"transform": {"ref": "crate"}, "icon": {"path": "MiniMap Panel/MiniMap/TargetIcon 3"}}]}}]})
    objs.append({"template": "Target Markers", "name": "Target Markers", "overrides": [
        {"path": "MarkerLayer", "component": "MiniMapKLV", "fields": {
            "mainCamera": {"ref": "cam"},
            "targets": [{"transform": {"ref": "friend"}, "icon": {"path": "Target Markers/MarkerLayer/ViewArea/Marker 0"}, "outScreenIcon": {"path": "Target Markers/MarkerLayer/ViewArea/Edge Marker 0"}},
                        {"transform": {"ref": "crate"}, "icon": {"path": "Target Markers/MarkerLayer/ViewArea/Marker 1"}, "outScreenIcon": {"path": "Target Markers/MarkerLayer/ViewArea/Edge Marker 1"}},
                        {"transform": {"path": "Radar Mast"}, "icon": {"path": "Target Markers/MarkerLayer/ViewArea/Marker 2"}, "outScreenIcon": {"path": "Target Markers/MarkerLayer/ViewArea/Edge Marker 2"}}]}}]})
    objs.append({"template": "Objective Panel", "name": "Objective Panel"})
    objs.append({"template": "LevelUIarrangments", "name": "LevelUIarrangments"})
    return {"objects": objs}


def outputs():
    return {
        "templates/MissionHud.json": json_indented(hud()),
        "templates/Civilians.json": json_indented({"templates": [civilian(), car(), bomber()]}),
        "templates/Escort.json": json_indented({"templates": [friendly_tank(), mine(), tether(), radar()]}),
        "templates/RangeGroups.json": json_indented({"templates": [market(), escort(), minefield(), carrier()]}),
        "scenes/MissionRange.json": json_indented(practice_range()),
    }
