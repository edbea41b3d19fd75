"""The level-script rigs (templates/LevelRigs.json): one template per level script, each the
"Mission Rig" with the script already wired to the shared HUD (objective panel, lock-limit offer,
result sounds, the control that calls `shootBtnPopup`) and the panels only that script uses. A
mission file places one of them as its root and sets only what is its own: the script's targets,
its objects (captain, tower, boat, ...) and where its trigger stands.

    {"template": "Level13 Rig", "name": "Mission 11", "overrides": [
      {"path": "Level Script", "component": "Level13Manager", "fields": {"HumanNum": 8}}]}
"""
from .builders import button, canvas, click, comp, image, json_compact, obj, path, rect, text

WEAPONS = "Drone Rig/Drone HUD/Controls/Weapons"
HUD_BUTTON = (0.15, 0.2, 0.25, 0.9)

# What each script is made of: its parts (as the scripts register them) and its extras.
#   typing  - hides the objective panel (TypingMenu)
#   win/lose - plays LevelCompleteSound / GameOverSound on SoundSource
#   offer   - the lock-limit offer (IncreaseTargetMenu), opened by shootBtnPopup
#   entry   - decides on bodies entering its own trigger volume
SCRIPTS = {
    "Level1Manager": dict(typing=True, win=True),
    "Level2Manager": dict(typing=True, win=True),
    "Level3Manager": dict(typing=True, win=True),
    "Level4Manager": dict(typing=True, win=True, offer=True),
    "Level5Manager": dict(typing=True, win=True),
    "Level6Manager": dict(typing=True, win=True, lose=True, offer=True, entry=True),
    "Level7Manager": dict(typing=True, win=True, lose=True, offer=True, entry=True),
    "Level8Manager": dict(typing=True, win=True, offer=True),
    "Level9Manager": dict(typing=True, win=True, lose=True, offer=True, entry=True),
    "Level10Manager": dict(typing=True, win=True, lose=True, offer=True, entry=True),
    "Level12Manager": dict(typing=True, win=True, lose=True, offer=True),
    "Level13Manager": dict(typing=True, win=True, lose=True),
    "Level16Manager": dict(typing=True, win=True, lose=True),
    "Level17Manager": dict(typing=True, win=True, lose=True, offer=True),
    "Level19Manager": dict(typing=True, win=True, lose=True, entry=True),
    "Level20Manager": dict(typing=True, win=True, lose=True, entry=True),
    "Level22Manager": dict(typing=True, win=True, lose=True, entry=True),
    "Level31Manager": dict(),
    "Level33Manager": dict(),
    "Level36Manager": dict(),
}


def rig_name(script):
    return script.replace("Manager", "") + " Rig"


def hud_button(name, label, pos, size, calls, color=HUD_BUTTON):
    return button(name, label, pos, size, calls, color, 20, label_name=name + " Label", label_fills=False)


def countdown(root):
    """Level31Manager's countdown: a big number under the objective panel."""
    number = obj("Timer_Text", [rect((0, -10), (200, 90)), text("9", 64, color=(1, 0.35, 0.25, 1))])
    panel = obj("StartTimerMenu", [rect((0, -250), (260, 150), (0.5, 1)), image((0.1, 0, 0, 0.6)), comp("Menu")],
                [obj("Countdown Title", [rect((0, 52), (240, 30)), text("NEXT BOMBER IN", 18, color=(1, 0.85, 0.3, 1))]),
                 number], active=False)
    return canvas("Countdown", [panel], 8)


def missile_offer(root, script):
    """Level33Manager's offer of the target missile, and the shop note when the player is short."""
    me = path(root + "/Level Script")
    store = obj("Missile Store", [rect((0, 0), (440, 180)), image((0.1, 0.08, 0.05, 0.95), True), comp("Menu"),
                                  comp("Escape_RecieveMsg", id="storeClose")],
                [obj("Missile Store Text", [rect((0, 30), (400, 80)), text("Not enough coins or money.\nWatch a video or earn more in missions.", 20)]),
                 hud_button("Missile Store Close", "CLOSE", (0, -55), (160, 50), [click("storeClose", "Escape_RecieveMsg", "EscapeIsClicked")])],
                active=False)
    offer = obj("Missile Offer", [rect((0, 40), (560, 260)), image((0.05, 0.1, 0.15, 0.95), True), comp("Menu"),
                                  comp("Escape_RecieveMsg", id="offerClose")],
                [obj("Missile Offer Text", [rect((0, 70), (520, 100)),
                                            text("TARGET MISSILES\nOne missile for every locked target.", 22)]),
                 hud_button("Buy With Coins", "10 COINS", (-170, -50), (150, 56),
                            [click(me, script, "BuyWithCoins"), click("offerClose", "Escape_RecieveMsg", "EscapeIsClicked")],
                            (0.6, 0.45, 0.1, 0.95)),
                 hud_button("Buy With Money", "10000 $", (0, -50), (150, 56),
                            [click(me, script, "BuyWithMoney"), click("offerClose", "Escape_RecieveMsg", "EscapeIsClicked")],
                            (0.15, 0.45, 0.2, 0.95)),
                 hud_button("Missile Offer Later", "LATER", (170, -50), (150, 56),
                            [click("offerClose", "Escape_RecieveMsg", "EscapeIsClicked")])],
                active=False)
    return canvas("Missile Shop", [offer, store], 9)


def level_rig(script):
    kind = SCRIPTS[script]
    root = rig_name(script)
    n = script[len("Level"):-len("Manager")]  # ids are per file: each rig numbers its own
    rig = root + "/Mission Rig"
    fields = {}
    if kind.get("typing"):
        fields["TypingMenu"] = path(rig + "/Objective Panel/ObjectivePanel")
    if kind.get("win") or kind.get("lose"):
        fields["SoundSource"] = {"ref": "sound" + n}
    if kind.get("win"):
        fields["LevelCompleteSound"] = "success"
    if kind.get("lose"):
        fields["GameOverSound"] = "failure"
    if kind.get("offer"):
        fields["IncreaseTargetMenu"] = path(rig + "/Lock Offer/LockOfferPanel")

    overrides, extras = [], []
    if kind.get("offer"):
        # Choosing the target missiles with the basic lock limit brings the offer 10 s later.
        overrides.append({"path": WEAPONS + "/Weapon3", "component": "Button", "fields": {"onClick": [
            click(path(rig + "/Drone Rig/Fighter"), "WeaponController", "SwitchWeapon", 3),
            click("script" + n, script, "shootBtnPopup")]}})
    if script == "Level4Manager":
        fields["P_Controler"] = path(rig + "/Drone Rig/Fighter")
        fields["ShootBtn"] = path(rig + "/Drone Rig/Drone HUD/Controls/FireButton")
        overrides.append({"path": "Drone Rig/Drone HUD/Controls/FireButton", "active": False})
    if script == "Level22Manager":
        # The rig waits while the intro camera shows the friend's start; the script hands over.
        fields["Player"] = path(rig + "/Drone Rig")
        fields["cam"] = path(root + "/Intro Camera")
        overrides.append({"path": "Drone Rig", "active": False})
        # The drone's filters belong on its own camera, not on the intro camera that is the
        # main one while the scene starts.
        eye = path(rig + "/Drone Rig/Main Camera")
        overrides.append({"path": "Drone Vision", "component": "DroneVisionSetup", "fields": {"sceneCamera": eye}})
        overrides.append({"path": "Drone Vision", "component": "DroneVisionManager", "fields": {"droneCamera": eye}})
        extras.append(obj("Intro Camera", [comp("Camera", {"fieldOfView": 50, "nearClipPlane": 0.5, "farClipPlane": 700,
                                                           "backgroundColor": [0.52, 0.64, 0.76, 1]})],
                          tag="MainCamera", transform={"position": [0, 60, -90], "rotation": [40, 0, 0]}))
    if script == "Level31Manager":
        fields["StartTimerMenu"] = path(root + "/Countdown/StartTimerMenu")
        fields["Timer_Text"] = path(root + "/Countdown/StartTimerMenu/Timer_Text")
        extras.append(countdown(root))
    if script == "Level33Manager":
        fields["StoreMenu"] = path(root + "/Missile Shop/Missile Store")
        fields["BuyTargetmessileMenu"] = path(root + "/Missile Shop/Missile Offer")
        fields["MessileBtn"] = path(rig + "/" + WEAPONS + "/Weapon3")
        overrides.append({"path": WEAPONS + "/Weapon3", "active": False})
        extras.append(missile_offer(root, script))

    comps = [comp("AudioSource", {"playOnAwake": False}, id="sound" + n), comp(script, fields)]
    if kind.get("entry"):
        # The script's own trigger volume; a mission moves the script and sizes the box.
        comps.append(comp("BoxCollider", {"size": [40, 12, 40], "center": [0, 6, 0], "isTrigger": True}))
    if script == "Level13Manager":
        # Off unless a mission sets a limit: the timed missions switch it on.
        comps.append(comp("TimeMission", {"TimeMissionBool": False, "MissionTimeInSec": 0}))
    children = [{"template": "Mission Rig", "name": "Mission Rig", "overrides": overrides} if overrides
                else {"template": "Mission Rig", "name": "Mission Rig"},
                obj("Level Script", comps, oid="script" + n)] + extras
    return obj(root, children=children)


def outputs():
    return {"templates/LevelRigs.json": json_compact({"templates": [level_rig(s) for s in SCRIPTS]}, 160)}
