"""templates/DroneVision.json, the "Drone Vision" template every mission places: the vision
components, the open button and the panel with one button per mode of MODES."""
from .builders import comp, json_compact, obj, rect, ref, text

# Panel caption, mode name of the profile, icon colour and the icon's letters; four a row.
MODES = [("PRE FILTERS", "PreFilters", (0.35, 0.85, 0.35, 1), "PF"),
         ("POSTERIZE", "NewPosterize", (0.95, 0.6, 0.2, 1), "PO"),
         ("THERMAL", "ThermalVision", (1, 0.35, 0.1, 1), "TH"),
         ("BLUEPRINT", "BluePrint", (0.3, 0.55, 1, 1), "BP"),
         ("HSV", "HSV", (0.85, 0.3, 0.9, 1), "HSV"),
         ("NEON", "Neon", (0.2, 1, 0.95, 1), "NE"),
         ("THRESHOLD", "Threshold", (0.9, 0.9, 0.9, 1), "TR"),
         ("B.C.S.", "BrightContrastSaturation", (1, 0.85, 0.2, 1), "BCS")]
WHITE = (1, 1, 1, 1)
TOP, BOTTOM = (0.5, 1), (0.5, 0)


def fill(grow=(0, 0)):
    return rect(size=grow, stretch=True)


def caption(name, t, size, color=WHITE, pos=(0, 0), box=None, anchor=None, comps=(), oid=None, active=True):
    at = fill() if box is None else rect(pos, box, anchor, anchor)
    return obj(name, [at, text(t, size, color=color)] + list(comps), oid=oid, active=active)


def mode_button(k, title, mode, color, glyph):
    n = k + 1
    return obj(f"Mode {title}", [rect((-369 + 246 * (k % 4), 80 - 140 * (k // 4)), (232, 120)),
                                 comp("Image", {"color": [0, 0, 0, 0]}, id=f"mode{n}bg"), comp("Button")], [
        obj("Frame", [fill((-8, -8)), {"type": "Image", "fields": {"color": [0.08, 0.1, 0.13, 0.95],
                                                                   "raycastTarget": False}}]),
        obj("Icon", [rect((0, -12), (46, 46), TOP, TOP), {"type": "Image", "fields": {"color": list(color),
                                                                                     "raycastTarget": False}}],
            oid=f"mode{n}icon"),
        obj("Label", [rect((0, 6), (-10, 56), pivot=(0.5, 0), amin=(0, 0), amax=(1, 0)), text(mode, 16, color=WHITE)],
            oid=f"mode{n}label"),
        caption("Icon Glyph", glyph, 18, (0.05, 0.05, 0.05, 1), (0, -12), (46, 46), TOP),
    ], oid=f"mode{n}")


def drone_vision():
    mappings = [{"mode": mode, "button": ref(f"mode{k + 1}"), "iconImage": ref(f"mode{k + 1}icon"),
                 "backgroundImage": ref(f"mode{k + 1}bg"), "buttonLabel": ref(f"mode{k + 1}label")}
                for k, (_, mode, _, _) in enumerate(MODES)]
    toggle = obj("Vision Toggle", [rect((-28, 400), (190, 60), (1, 0), (1, 0)),
                                   comp("Image", {"color": [0.15, 0.2, 0.25, 0.9]}), comp("Button")],
                 [caption("Vision Toggle Label", "VISION [V]", 20)], oid="open")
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
    canvas = obj("DroneCanvas", [comp("Canvas", {"sortingOrder": 5}, id="dronecanvascomp"),
                                 comp("CanvasScaler", {"uiScaleMode": "ScaleWithScreenSize",
                                                       "referenceResolution": [1280, 720]})],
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
