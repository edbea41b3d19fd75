#!/usr/bin/env python3
# Writes the mission content made of primitives: the HUD templates (content/templates/MissionHud.json),
# the civilians, escort, mine, tether and radar templates (Civilians.json, Escort.json,
# RangeGroups.json) and the practice range scene (content/scenes/MissionRange.json).
# Usage: python3 tools/mission_content.py content
import json
import sys

def rt(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5), amin=None, amax=None):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(amin or anchor), "anchorMax": list(amax or anchor), "pivot": list(pivot),
        "sizeDelta": list(size), "anchoredPosition": list(pos)}}

def image(color, raycast=False, extra=None, id=None):
    c = {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}
    if extra: c["fields"].update(extra)
    if id: c["id"] = id
    return c

def text(s, size=22, align="MiddleCenter", id=None, color=None):
    c = {"type": "Text", "fields": {"text": s, "fontSize": size, "alignment": align, "raycastTarget": False}}
    if color: c["fields"]["color"] = color
    if id: c["id"] = id
    return c

def button(label, calls, anchor, size, pos, color=(0.15, 0.2, 0.25, 0.9), name=None):
    return {"name": name or label.title().replace(" ", "") + "Button",
            "components": [rt(anchor, size, pos), image(list(color), True),
                           {"type": "Button", "fields": {"onClick": calls}}],
            "children": [{"name": (name or label.title().replace(" ", "") + "Button") + " Label",
                          "components": [rt((0.5, 0.5), size, (0, 0)), text(label, 20)]}]}

def canvas(name, order, children, extra=None, tid=None):
    comps = [{"type": "Canvas", "fields": {"sortingOrder": order}},
             {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720]}}]
    if extra: comps += extra
    o = {"name": name, "components": comps, "children": children}
    return o

# ---- HUD templates -------------------------------------------------------------------------
def minimap():
    icons = [{"name": "PlayerIcon", "components": [rt((0.5, 0.5), (10, 16), (0, 0)), image([0.3, 0.7, 1, 1], id="playerIcon")]}]
    for i in range(4):
        icons.append({"name": "TargetIcon %d" % i, "components": [rt((0.5, 0.5), (9, 9), (0, 0)), image([1, 0.25, 0.2, 1], id="tIcon%d" % i)]})
    for i in range(2):
        icons.append({"name": "FriendIcon %d" % i, "components": [rt((0.5, 0.5), (12, 12), (0, 0)), image([0.4, 1, 0.5, 1], id="fIcon%d" % i)]})
    panel = {"name": "MiniMap", "components": [
        rt((0, 0), (150, 150), (95, 88)), image([0.05, 0.12, 0.08, 0.75]),
        {"type": "SimpleMiniMap", "fields": {"playerIcon": {"ref": "playerIcon"}, "terrainScale": [400, 400]}}],
        "children": [
            {"name": "MiniMap Frame", "components": [rt((0.5, 0.5), (154, 154), (0, 0)), image([0.4, 0.9, 0.5, 0.35])]},
            {"name": "MiniMap Cross H", "components": [rt((0.5, 0.5), (150, 1), (0, 0)), image([0.4, 0.9, 0.5, 0.3])]},
            {"name": "MiniMap Cross V", "components": [rt((0.5, 0.5), (1, 150), (0, 0)), image([0.4, 0.9, 0.5, 0.3])]},
        ] + icons}
    # The frame is drawn first so the panel's fill covers its middle.
    panel["children"][0], _ = panel["children"][0], None
    return canvas("MiniMap Panel", 4, [panel])

def markers():
    kids = [{"name": "DummyIcon", "active": True, "components": [rt((0.5, 0.5), (1, 1), (0, 0)), dict(image([0, 0, 0, 0], id="dummy"), enabled=False)]}]
    for i in range(4):
        kids.append({"name": "Marker %d" % i, "active": False, "components": [rt((0.5, 0.5), (26, 26), (0, 0)), image([1, 0.3, 0.2, 0.8], id="in%d" % i)]})
        kids.append({"name": "Edge Marker %d" % i, "active": False, "components": [rt((0.5, 0.5), (18, 30), (0, 0)), image([1, 0.85, 0.2, 0.95], id="out%d" % i)]})
    border = [{"name": "ViewArea %s" % side, "components": [rt(a, s, (0, 0), amin=a, amax=b), image([1, 1, 1, 0.25])]} for side, a, b, s in [
        ("Top", (0, 1), (1, 1), (0, 2)), ("Bottom", (0, 0), (1, 0), (0, 2)), ("Left", (0, 0), (0, 1), (2, 0)), ("Right", (1, 0), (1, 1), (2, 0))]]
    view = {"name": "ViewArea", "id": "view", "components": [rt((0.5, 0.5), (900, 480), (0, 0))], "children": border + kids}
    layer = {"name": "MarkerLayer", "components": [rt((0.5, 0.5), (1280, 720), (0, 0), amin=(0, 0), amax=(1, 1)),
             {"type": "MiniMapKLV", "fields": {"dummyIcon": {"ref": "dummy"}, "viewArea": {"ref": "view"}}}],
             "children": [view]}
    layer["components"][0]["fields"]["sizeDelta"] = [0, 0]
    return canvas("Target Markers", 2, [layer])

def objective():
    t = {"name": "ObjectiveText", "components": [
        rt((0.5, 0.5), (560, 60), (0, -8)), text("", 22, color=[0.75, 1, 0.8, 1]),
        {"type": "AudioSource", "fields": {"clip": "typing", "loop": True, "volume": 0.35}},
        {"type": "Typing"}]}
    panel = {"name": "ObjectivePanel", "components": [
        rt((0.5, 1), (600, 100), (0, -110)), image([0, 0.08, 0.04, 0.7]), {"type": "Menu"},
        {"type": "AudioSource", "fields": {"volume": 0.8}},
        {"type": "LevelObjectiveSound", "fields": {"Clip": "objective"}},
        {"type": "DeactivateTime", "fields": {"Time_Active": 12}}],
        "children": [{"name": "ObjectiveTitle", "components": [rt((0.5, 1), (560, 30), (0, -20)), text("OBJECTIVE", 18, color=[0.4, 1, 0.5, 1])]}, t]}
    return canvas("Objective Panel", 6, [panel])

def lockoffer():
    store = {"name": "LockStorePanel", "active": False, "components": [
        rt((0.5, 0.5), (440, 180), (0, 0)), image([0.1, 0.08, 0.05, 0.95], True), {"type": "Menu", "id": "store"},
        {"type": "Escape_RecieveMsg", "id": "storeClose"}],
        "children": [{"name": "LockStoreText", "components": [rt((0.5, 0.5), (400, 80), (0, 30)), text("Not enough money.\nEarn more in missions.", 20)]},
                     button("CLOSE", [{"target": {"ref": "storeClose"}, "component": "Escape_RecieveMsg", "operation": "EscapeIsClicked"}],
                            (0.5, 0.5), (160, 50), (0, -55), name="LockStoreClose")]}
    offer = {"name": "LockOfferPanel", "id": "offer", "active": False, "components": [
        rt((0.5, 0.5), (480, 240), (0, 0)), image([0.05, 0.1, 0.15, 0.95], True), {"type": "Menu"},
        {"type": "IncreaseTargetValue", "id": "buy", "fields": {"Store_Menu": {"ref": "store"}}},
        {"type": "Escape_RecieveMsg", "id": "offerClose"}],
        "children": [{"name": "LockOfferText", "components": [rt((0.5, 0.5), (440, 90), (0, 50)), text("Lock up to 20 targets at once\nfor 50000 money", 22)]},
                     button("BUY", [{"target": {"ref": "buy"}, "component": "IncreaseTargetValue", "operation": "SpendMoney"}],
                            (0.5, 0.5), (160, 56), (-90, -60), color=(0.15, 0.45, 0.2, 0.95), name="LockBuy"),
                     button("LATER", [{"target": {"ref": "offerClose"}, "component": "Escape_RecieveMsg", "operation": "EscapeIsClicked"}],
                            (0.5, 0.5), (160, 56), (90, -60), name="LockLater")]}
    opener = button("LOCKS +", [{"target": {"ref": "opener"}, "component": "ActivateObject", "operation": "ActivatMe"}],
                    (1, 1), (120, 50), (-190, -65), name="LockOfferButton")
    opener["components"].append({"type": "ActivateObject", "id": "opener", "fields": {"MyObject": {"ref": "offer"}}})
    return canvas("Lock Offer", 7, [opener, offer, store])

def challenges():
    rows, labels = [], []
    for i in range(3):
        rows.append({"name": "ChallengeRow %d" % i, "id": "row%d" % i, "active": False, "components": [
            rt((0, 1), (300, 30), (160, -40 - 34 * i)), image([0, 0, 0, 0.5])],
            "children": [{"name": "ChallengeText %d" % i, "components": [rt((0.5, 0.5), (290, 30), (0, 0)), text("", 17, "MiddleLeft", id="label%d" % i)]}]})
    panel = {"name": "ChallengesPanel", "id": "chPanel", "active": False, "components": [
        rt((0, 1), (320, 140), (10, -200), pivot=(0, 1)), {"type": "Menu", "id": "chMenu"}],
        "children": [{"name": "ChallengesTitle", "components": [rt((0, 1), (300, 26), (160, -12)), text("SIDE CHALLENGES", 16, "MiddleLeft", color=[1, 0.85, 0.3, 1])]}] + rows}
    return canvas("LevelUIarrangments", 3, [panel], extra=[{"type": "LevelArrangment_UI", "fields": {
        "ChallengesMenu": {"ref": "chMenu"},
        "Challenges": [{"ref": "row%d" % i} for i in range(3)],
        "ChallengesText": [{"ref": "label%d" % i} for i in range(3)]}}])

hud = {"templates": [minimap(), markers(), objective(), lockoffer(), challenges()]}
json.dump(hud, open(sys.argv[1] + "/templates/MissionHud.json", "w"), indent=1)


def mesh(name, kind, pos, scale, mat, rot=None, id=None):
    t = {"position": pos, "scale": scale}
    if rot: t["rotation"] = rot
    c = {"type": "MeshRenderer", "fields": {"mesh": kind, "sharedMaterials": [mat]}}
    if id: c["id"] = id
    return {"name": name, "transform": t, "components": [c]}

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
    bar = {"name": "HealthCanvas", "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 3}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720]}}],
        "children": [{"name": "EscortBar", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                                                 "sizeDelta": [260, 18], "anchoredPosition": [0, -185]}},
            {"type": "Image", "fields": {"color": [0, 0, 0, 0.6], "raycastTarget": False}}],
            "children": [
                {"name": "EscortFill", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                                         "sizeDelta": [254, 12], "anchoredPosition": [0, 0]}},
                    {"type": "Image", "id": "bar", "fields": {"color": [0.3, 0.9, 0.4, 1], "raycastTarget": False,
                                                              "type": "Filled", "fillMethod": "Horizontal"}}]},
                {"name": "EscortLabel", "components": [
                    {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                                         "sizeDelta": [260, 24], "anchoredPosition": [0, 20]}},
                    {"type": "Text", "fields": {"text": "ESCORT", "fontSize": 16, "alignment": "MiddleCenter", "raycastTarget": False}}]}]}]}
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

json.dump({"templates": [civilian(), car(), bomber()]}, open(sys.argv[1] + "/templates/Civilians.json", "w"), indent=1)
json.dump({"templates": [friendly_tank(), mine(), tether(), radar()]}, open(sys.argv[1] + "/templates/Escort.json", "w"), indent=1)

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

json.dump({"templates": [market(), escort(), minefield(), carrier()]}, open(sys.argv[1] + "/templates/RangeGroups.json", "w"), indent=1)


# ---- the practice range ----------------------------------------------------------------------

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
json.dump({"objects": objs}, open(sys.argv[1] + "/scenes/MissionRange.json", "w"), indent=1)
