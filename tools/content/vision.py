"""templates/DroneVision.json, the "Drone Vision" template every mission places: the vision
components, the open button and the panel with one button per mode of MODES."""
from .builders import comp, json_compact, obj, rect, ref, text

# Panel caption, mode name of the profile and the icon's sprite (UiAtlas); four a row.
MODES = [("PRE FILTERS", "PreFilters", "ModePreFilters"),
         ("POSTERIZE", "NewPosterize", "ModePosterize"),
         ("THERMAL", "ThermalVision", "ModeThermal"),
         ("BLUEPRINT", "BluePrint", "ModeBlueprint"),
         ("HSV", "HSV", "ModeHSV"),
         ("NEON", "Neon", "ModeNeon"),
         ("THRESHOLD", "Threshold", "ModeThreshold"),
         ("B.C.S.", "BrightContrastSaturation", "ModeBCS")]
WHITE = (1, 1, 1, 1)
TOP, BOTTOM = (0.5, 1), (0.5, 0)


def fill(grow=(0, 0)):
    return rect(size=grow, stretch=True)


def caption(name, t, size, color=WHITE, pos=(0, 0), box=None, anchor=None, comps=(), oid=None, active=True):
    at = fill() if box is None else rect(pos, box, anchor, anchor)
    return obj(name, [at, text(t, size, color=color)] + list(comps), oid=oid, active=active)


def mode_button(k, title, mode, sprite):
    n = k + 1
    return obj(f"Mode {title}", [rect((-369 + 246 * (k % 4), 80 - 140 * (k // 4)), (232, 120)),
                                 comp("Image", {"color": [0, 0, 0, 0]}, id=f"mode{n}bg"), comp("Button")], [
        obj("Frame", [fill((-8, -8)), {"type": "Image", "fields": {"color": [0.08, 0.1, 0.13, 0.95],
                                                                   "raycastTarget": False}}]),
        obj("Icon", [rect((0, -10), (50, 50), TOP, TOP), {"type": "Image", "fields": {
            "color": list(WHITE), "raycastTarget": False, "sprite": sprite}}], oid=f"mode{n}icon"),
        obj("Label", [rect((0, 6), (-10, 56), pivot=(0.5, 0), amin=(0, 0), amax=(1, 0)), text(mode, 16, color=WHITE)],
            oid=f"mode{n}label"),
    ], oid=f"mode{n}")


def drone_vision():
    # An idle icon keeps its own colours; the chosen one takes the highlight's.
    mappings = [{"mode": mode, "button": ref(f"mode{k + 1}"), "iconImage": ref(f"mode{k + 1}icon"),
                 "backgroundImage": ref(f"mode{k + 1}bg"), "buttonLabel": ref(f"mode{k + 1}label"),
                 "inactiveColor": list(WHITE)}
                for k, (_, mode, _) in enumerate(MODES)]
    toggle = obj("Vision Toggle", [rect((-28, 400), (190, 60), (1, 0), (1, 0)),
                                   comp("Image", {"color": [0.15, 0.2, 0.25, 0.9]}), comp("Button")],
                 [obj("Vision Toggle Icon", [rect((7, 0), (30, 30), (0, 0.5), (0, 0.5)), {"type": "Image", "fields": {
                     "color": list(WHITE), "raycastTarget": False, "sprite": "IconVision"}}]),
                  obj("Vision Toggle Label", [rect((18, 0), (-40, 0), stretch=True), text("VISION [V]", 20)])],
                 oid="open")
    panel = obj("Vision Panel", [fill(), comp("Image", {"color": [0.02, 0.04, 0.06, 0.72]}),
                                 comp("CanvasGroup", {"alpha": 0, "blocksRaycasts": False, "interactable": False},
                                      id="panelgroup")], [
        caption("Vision Title", "DRONE VISION", 36, pos=(0, -70), box=(700, 60), anchor=TOP),
        caption("Tier Label", "Quality:", 20, (0.7, 0.85, 1, 1), (0, -124), (700, 36), TOP,
                comps=[comp("DroneVisionTierLabel")]),
    ] + [mode_button(k, *m) for k, m in enumerate(MODES)] + [
        obj("Close Vision Panel", [rect((0, 40), (240, 64), BOTTOM, BOTTOM),
                                   comp("Image", {"color": [0.2, 0.5, 0.7, 0.95]}), comp("Button")],
            [caption("Close Label", "CLOSE  [V]", 22)], oid="close"),
        caption("Quality Warning", "", 22, (1, 0.5, 0.2, 1), (0, 130), (700, 90), BOTTOM, oid="warning",
                active=False),
    ], oid="panel")
    # Over the mission's HUD and panels (10): the open panel covers the pause button. Every
    # mission panel hides the toggle while it is up.
    canvas = obj("DroneCanvas", [comp("Canvas", {"sortingOrder": 12}, id="dronecanvascomp"),
                                 comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize",
                                                       "referenceResolution": [1280, 720],
                                                       "screenMatchMode": "Expand"})],
                 [toggle, panel], oid="dronecanvas")
    return obj("Drone Vision", [
        comp("DroneVisionSetup", {"autoSetup": True, "runSetupOnPlay": True, "profile": "MissionVision",
                                  "visionPanel": ref("panelgroup"), "droneCanvas": ref("dronecanvascomp"),
                                  "openPanelButton": ref("open"), "closePanelButton": ref("close")}),
        comp("DroneVisionManager", {"autoSetup": True, "useProfileSettings": True, "profile": "MissionVision"}),
        comp("DroneVisionPerformanceManager", {"adaptiveQuality": True}),
        comp("DroneVisionUIController", {"buttonMappings": mappings, "qualityWarningText": ref("warning")}),
    ], [canvas])


def outputs():
    return {"templates/DroneVision.json": json_compact({"templates": [drone_vision()]}, width=120)}
