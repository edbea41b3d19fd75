"""scenes/Menu.json, the menu scene: every panel, the hangar's item cards and their models built
from primitives. Prices and upgrade costs are in ITEMS below; mission texts come from
content/missions.json at run time."""
import math

from . import builders
from .builders import REF_H, REF_W, click, image, json_compact, obj, override, path, place, rect, ref, text

WHITE = (1, 1, 1, 1)


# Colours of the interface: dark steel panels, amber accents.
PANEL = (0.07, 0.09, 0.12, 0.92)
PANEL_LIGHT = (0.13, 0.16, 0.21, 0.95)
SHADE = (0.0, 0.0, 0.0, 0.6)
AMBER = (0.98, 0.66, 0.12, 1)
AMBER_DARK = (0.55, 0.35, 0.05, 1)
STEEL = (0.22, 0.27, 0.34, 1)
GREEN = (0.25, 0.75, 0.35, 1)
RED = (0.8, 0.22, 0.18, 1)
BLUE = (0.2, 0.5, 0.9, 1)
MUTED = (0.65, 0.7, 0.78, 1)
GOLD = (1.0, 0.83, 0.25, 1)
CASH = (0.45, 0.9, 0.45, 1)

MANAGER = "manager"


def sound():
    return click(MANAGER, "ButtonClickSoundEffect", "PlayClip", "click")


def button(name, label, pos, size, calls, color=STEEL, text_size=24, anchor=(0.5, 0.5),
           pivot=(0.5, 0.5), oid=None, active=True, label_color=WHITE, label_id=None):
    """Every menu button clicks audibly before its own calls."""
    return builders.button(name, label, pos, size, [sound()] + calls, color, text_size, anchor, pivot, oid,
                           active, label_color, label_id)


def label(name, t, pos, size, size_px=22, align="MiddleCenter", color=WHITE, anchor=(0.5, 0.5),
          pivot=(0.5, 0.5), oid=None, comps=()):
    return obj(name, [rect(pos, size, anchor, pivot), text(t, size_px, align, color)] + list(comps), oid=oid)


def box(name, pos, size, color, children=(), anchor=(0.5, 0.5), pivot=(0.5, 0.5), oid=None, active=True,
        raycast=False, comps=()):
    return obj(name, [rect(pos, size, anchor, pivot), image(color, raycast)] + list(comps), children,
               oid=oid, active=active)


def icon(name, sprite, pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5), oid=None):
    """A picture of the interface's atlas (textures.py draws them), in its own colours."""
    return obj(name, [rect(pos, size, anchor, pivot), image(WHITE, False, sprite=sprite)], oid=oid)


def panel(name, children, oid, active=False, comps=(), backdrop=PANEL_LIGHT):
    """A full-screen panel with the Menu marker; a translucent backdrop keeps the world visible."""
    return obj(name, [rect(size=(0, 0), stretch=True), image(backdrop, True), {"type": "Menu", "id": oid + "Menu"}]
               + list(comps), children, active=active, oid=oid)


def dialog(name, title, body, buttons, oid, size=(620, 320), active=False, extra=()):
    return obj(name, [rect(size=(0, 0), stretch=True), image(SHADE, True), {"type": "Menu", "id": oid + "Menu"}],
               [box("Frame", (0, 0), size, PANEL, [
                   box("Header", (0, size[1] / 2 - 30), (size[0], 60), AMBER_DARK),
                   label("Title", title, (0, size[1] / 2 - 30), (size[0] - 40, 50), 30),
                   label("Body", body, (0, 20), (size[0] - 60, size[1] - 160), 22, color=MUTED),
               ] + list(extra) + buttons)], active=active, oid=oid)


def menu_ref(panel_id):
    return ref(panel_id + "Menu")


# ---------------------------------------------------------------- top bar (always shown)

def top_bar():
    bar = {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                               "sizeDelta": [0, 72], "anchoredPosition": [0, 0]}}
    return obj("TopBar", [bar], [
        box("Strip", (0, 0), (REF_W, 72), (0.03, 0.04, 0.06, 0.85)),
        label("MenuTitle", "KORVESSA", (30, 0), (300, 60), 40, "MiddleLeft", AMBER, anchor=(0, 0.5),
              pivot=(0, 0.5)),
        label("RankTitle", "", (240, 0), (200, 40), 20, "MiddleLeft", MUTED, anchor=(0, 0.5), pivot=(0, 0.5),
              comps=[{"type": "SetRankText", "fields": {"RankText": ref("rankText")}}], oid="rankText"),
        # energy
        icon("EnergyIcon", "IconEnergy", (-222, 12), (20, 20)),
        label("EnergyLabel", "ENERGY", (-150, 12), (120, 24), 16, "MiddleLeft", MUTED),
        box("EnergyBack", (-90, -10), (240, 22), (0.15, 0.17, 0.2, 1)),
        obj("EnergyBar", [rect((-90, -10), (236, 18)), {"type": "SetEnergyBar",
                                                         "fields": {"EnergyText": ref("energyText")}}], [
            obj("Fill", [rect(size=(0, 0), stretch=True), image((0.3, 0.85, 1.0, 1), False, fill=1.0)]),
        ]),
        label("EnergyValue", "10/10", (60, -10), (70, 24), 18, oid="energyText"),
        label("EnergyTimer", "30:00", (60, 12), (90, 22), 16, color=AMBER, oid="energyTimer"),
        # currencies
        icon("CoinIcon", "IconCoin", (-330, 0), (26, 26), anchor=(1, 0.5)),
        label("CoinsValue", "0", (-300, 0), (110, 40), 24, "MiddleLeft", GOLD, anchor=(1, 0.5), pivot=(0, 0.5),
              comps=[{"type": "SetCoinsText", "fields": {"myText": ref("coinsText")}}], oid="coinsText"),
        icon("CashIcon", "IconMoney", (-160, 0), (26, 26), anchor=(1, 0.5)),
        label("MoneyValue", "0", (-130, 0), (120, 40), 24, "MiddleLeft", CASH, anchor=(1, 0.5), pivot=(0, 0.5),
              comps=[{"type": "SetMoneyText", "fields": {"myText": ref("moneyText")}}], oid="moneyText"),
    ])


# ---------------------------------------------------------------- main panel

def main_panel():
    col = []
    entries = [("PlayButton", "PLAY", AMBER, [click(MANAGER, "MenuManger", "ShowMenu", menu_ref("levels"))]),
               ("HangarButton", "HANGAR", STEEL, [click(MANAGER, "MenuManger", "ShowMenu", menu_ref("drones"))]),
               ("SettingsButton", "SETTINGS", STEEL,
                [click(MANAGER, "MenuManger", "othermenuopen", menu_ref("settings"))]),
               ("StoreButton", "STORE", STEEL, [click(MANAGER, "MenuManger", "othermenuopen", menu_ref("store"))])]
    for i, (n, t, c, calls) in enumerate(entries):
        col.append(button(n, t, (120, 120 - i * 84), (320, 66), calls, c, 30, anchor=(0, 0.5), pivot=(0, 0.5),
                          label_color=(0.05, 0.05, 0.05, 1) if c == AMBER else (1, 1, 1, 1)))
    small = [("RemoveAdsButton", "REMOVE ADS", [click(MANAGER, "MenuManger", "Remove_Ads")], "removeAdsBtn"),
             ("RateButton", "RATE US", [click(MANAGER, "MenuManger", "RateUs")], None),
             ("MoreGamesButton", "MORE GAMES", [click(MANAGER, "MenuManger", "MoreApps")], None),
             ("QuitButton", "QUIT", [click(MANAGER, "MenuManger", "Quit")], None)]
    for i, (n, t, calls, oid) in enumerate(small):
        col.append(button(n, t, (-40 - (3 - i) * 190, 50), (170, 48), calls, (0.16, 0.19, 0.24, 1), 18,
                          anchor=(1, 0), pivot=(1, 0), oid=oid))
    col.append(label("Tagline", "DRONE STRIKE COMMAND", (120, 200), (500, 40), 22, "MiddleLeft", MUTED,
                     anchor=(0, 0.5), pivot=(0, 0.5)))
    return panel("MainPanel", col, "main", backdrop=(0, 0, 0, 0),
                 comps=[{"type": "StageLink", "fields": {"stage": ref("hero")}}, {"type": "BannerAdz"}])


# ---------------------------------------------------------------- settings and its warning

def toggle_row(name, caption, y, op, icon_id, sprite):
    return obj(name, [rect((0, y), (520, 64))], [
        label("Caption", caption, (-120, 0), (240, 50), 26, "MiddleLeft"),
        obj(op + "Toggle", [rect((150, 0), (180, 54)), image(STEEL, True),
                       {"type": "Button", "fields": {"onClick": [sound(), click(MANAGER, "MenuManger", op)]}}], [
            icon("Icon", sprite, (-55, 0), (40, 40), oid=icon_id),
            label("State", "ON / OFF", (25, 0), (110, 40), 18, color=MUTED),
        ]),
    ])


def settings_panel():
    slider = obj("SensitivitySlider", [rect((150, -30), (260, 24)),
                                       {"type": "Slider", "fields": {"minValue": 1, "maxValue": 8, "value": 4,
                                                                     "fillRect": ref("sensFill"),
                                                                     "handleRect": ref("sensHandle")}},
                                       image((0.15, 0.17, 0.2, 1), True), {"type": "SensitivitySetting"}], [
        obj("Fill", [rect(size=(0, 0), stretch=True), image(AMBER_DARK, False)], oid="sensFill"),
        obj("Handle", [rect((0, 0), (20, 34)), image(AMBER, False)], oid="sensHandle"),
    ])
    rows = [toggle_row("SoundRow", "SOUND", 90, "Sound", "soundIcon", "IconSound"),
            toggle_row("MusicRow", "MUSIC", 20, "Music", "musicIcon", "IconMusic"),
            obj("SensitivityRow", [rect((0, 0), (520, 64))], [
                label("Caption", "SENSITIVITY", (-120, -30), (240, 50), 26, "MiddleLeft"), slider])]
    # No achievements or leaderboard buttons: the games service here only logs, so they
    # would do nothing a player sees.
    buttons = [
        button("ClearSaveButton", "CLEAR SAVED DATA", (-140, -175), (250, 50),
               [click(MANAGER, "MenuManger", "othermenuopen", menu_ref("saveWarning"))], RED, 18),
        button("SettingsClose", "CLOSE", (140, -175), (250, 50),
               [click(MANAGER, "MenuManger", "OtherMenu", menu_ref("settings"))], AMBER, 20,
               label_color=(0.05, 0.05, 0.05, 1)),
    ]
    return obj("SettingsPanel", [rect(size=(0, 0), stretch=True), image(SHADE, True),
                                 {"type": "Menu", "id": "settingsMenu"}],
               [box("Frame", (0, 0), (660, 470), PANEL, [
                   box("Header", (0, 205), (660, 60), AMBER_DARK),
                   label("Title", "SETTINGS", (0, 205), (600, 50), 32)] + rows + buttons)],
               active=False, oid="settings")


def save_warning():
    return dialog("SaveWarningPanel", "CLEAR SAVED DATA?",
                  "All progress, currencies, items and upgrades are deleted. This cannot be undone.",
                  [button("Yes", "DELETE", (-130, -110), (220, 54), [click(MANAGER, "MenuManger", "ClearSaveOk")], RED),
                   button("No", "KEEP", (130, -110), (220, 54),
                          [click(MANAGER, "MenuManger", "OtherMenu", menu_ref("saveWarning"))], STEEL)],
                  "saveWarning")


# ---------------------------------------------------------------- level selection

PAGE_SIZES = [5, 8, 8, 7, 7, 5]  # missions 0-4, 5-12, 13-20, 21-27, 28-34, 35-39
LEVEL_W, LEVEL_H = 720, 440
# A button and the steps between buttons: five fit side by side on a page.
MISSION_W, MISSION_H = 136, 170
MISSION_STEP_X, MISSION_STEP_Y = 146, 190


def mission_button():
    """One button of the level selection; the scene gives its place, number and click sound."""
    w, h = MISSION_W, MISSION_H
    return obj("Mission Button", [rect((0, 0), (w, h)), image(STEEL, True),
                                  {"type": "Button", "fields": {"onClick": []}}], [
        obj("Highlight", [rect(size=(10, 10), stretch=True), image(AMBER, False)], active=False),
        box("Face", (0, 0), (w - 10, h - 10), (0.1, 0.13, 0.17, 1)),
        # Under the number and caption, which stay readable: the face darkens and a padlock
        # sits in the corner where a cleared mission shows its tick.
        obj("Lock", [rect(size=(0, 0), stretch=True), image((0.02, 0.03, 0.05, 0.7), False)],
            [icon("Padlock", "IconLock", (w / 2 - 23, 60), (30, 30), oid=None)]),
        label("Number", "00", (0, 25), (w - 10, 70), 52, color=AMBER),
        label("Caption", "MISSION", (0, -25), (w - 10, 30), 16, color=MUTED),
        obj("Stars", [rect((0, -60), (w - 30, 14)), image((0.2, 0.2, 0.2, 1), False)], [
            obj("Fill", [rect(size=(0, 0), stretch=True), image(GOLD, False, fill=0.0)])]),
        obj("Tick", [rect((w / 2 - 21, 62), (30, 30)), image(WHITE, False, sprite="IconTick")], active=False),
    ])


def page_places(count):
    """Where the buttons of a page of `count` sit: up to five make one row, more take rows of
    four columns, the buttons shared out evenly over them (7 is four over three); each row is
    centred on the page and the rows between its top and bottom."""
    rows = -(-count // 5) if count <= 5 else -(-count // 4)
    per_row = [count // rows + (1 if r < count % rows else 0) for r in range(rows)]
    places = []
    for r, n in enumerate(per_row):
        y = (rows - 1) / 2 * MISSION_STEP_Y - r * MISSION_STEP_Y
        for c in range(n):
            x = (c - (n - 1) / 2) * MISSION_STEP_X
            places.append([int(v) if v == int(v) else v for v in (x, y)])
    return places


def level_panel():
    pages, elements, mission = [], [], 0
    for p, count in enumerate(PAGE_SIZES):
        buttons = []
        for x, y in page_places(count):
            m = mission
            buttons.append(place("Mission Button", f"Mission{m}", oid=f"btn{m}", overrides=[
                override("", "RectTransform", {"anchoredPosition": [x, y]}),
                override("", "Button", {"onClick": [sound()]}),
                override("Number", "Text", {"text": f"{m + 1:02d}"})]))
            at = f"Canvas/LevelPanel/LevelCarousel/Pages/Page{p}/Mission{m}"
            elements.append({"myBtn": ref(f"btn{m}"), "GraphicsImage": path(f"{at}/Highlight"),
                             "LockTexture": path(f"{at}/Lock"), "StarsLevelBtn": path(f"{at}/Stars/Fill"),
                             "Tick": path(f"{at}/Tick")})
            mission += 1
        pages.append(obj(f"Page{p}", [rect((0, 0), (LEVEL_W, LEVEL_H)), {"type": "CanvasGroup"}], buttons))
    dots = [obj(f"Dot{p}", [rect((-50 + p * 20, 0), (12, 12)), image(MUTED, False, sprite="PageDot")])
            for p in range(len(PAGE_SIZES))]
    carousel = obj("LevelCarousel", [rect((-250, -10), (LEVEL_W, LEVEL_H)), image((0, 0, 0, 0.01), True),
                                      {"type": "ScrollRect", "fields": {"content": ref("levelPages"), "horizontal": True,
                                                                        "vertical": False, "inertia": False,
                                                                        "movementType": "Unrestricted"}},
                                      {"type": "AudioSource", "id": "pageSound",
                                       "fields": {"clip": "click", "playOnAwake": False, "volume": 0.5}},
                                      {"type": "ScrollSnapRect", "fields": {
                                          "prevButton": ref("levelPrev"), "nextButton": ref("levelNext"),
                                          "unselectedPage": "PageDot", "selectedPage": "PageDotOn",
                                          "pageSelectionIcons": ref("levelDots"), "changeSound": ref("pageSound")}}],
                   [obj("Pages", [rect((0, 0), (LEVEL_W, LEVEL_H))], pages, oid="levelPages")])
    rows, row_objs, row_ids = [], [], []
    for d in range(3):
        rid = f"chRow{d}"
        rows.append(obj(f"Challenge{d}", [rect((0, -40 - d * 62), (440, 56)), image((0.1, 0.13, 0.17, 1), False)], [
            label("Description", "", (-60, 0), (300, 50), 17, "MiddleLeft", oid=f"chDesc{d}"),
            icon("CashIcon", "IconMoney", (110, 10), (14, 14)), label("Money", "", (160, 10), (80, 22), 16, "MiddleLeft",
                                                            CASH, oid=f"chMoney{d}"),
            icon("CoinIcon", "IconCoin", (110, -12), (14, 14)), label("Coins", "", (160, -12), (80, 22), 16, "MiddleLeft",
                                                             GOLD, oid=f"chCoins{d}"),
        ], oid=rid))
        row_objs.append(ref(rid))
        row_ids.append({"Challenge_Discription_Text": ref(f"chDesc{d}"), "Challenge_Money_Text": ref(f"chMoney{d}"),
                        "Challenge_Coins_Text": ref(f"chCoins{d}")})
    details = box("Details", (-30, -10), (480, 520), PANEL, [
        label("LevelName", "", (0, 215), (440, 50), 30, color=AMBER, oid="levelName"),
        label("Objective", "", (0, 150), (440, 80), 19, color=(0.9, 0.9, 0.9, 1), oid="levelObjective"),
        label("TypeCaption", "DIFFICULTY", (-150, 95), (140, 24), 15, "MiddleLeft", MUTED),
        obj("TypeGauge", [rect((40, 95), (200, 16)), image((0.2, 0.2, 0.2, 1), False)],
            [obj("Fill", [rect(size=(0, 0), stretch=True), image(RED, False, fill=0.5)], oid="typeFill")]),
        label("TypeText", "", (180, 95), (90, 24), 15, color=MUTED, oid="typeText"),
        label("StarsCaption", "CHALLENGES", (-150, 55), (140, 24), 15, "MiddleLeft", MUTED),
        obj("StarsMain", [rect((40, 55), (200, 16)), image((0.2, 0.2, 0.2, 1), False)],
            [obj("Fill", [rect(size=(0, 0), stretch=True), image(GOLD, False, fill=0.0)], oid="starsMain")]),
    ] + rows + [
        button("StartButton", "START MISSION", (0, -225), (300, 58),
               [click(MANAGER, "MenuManger", "othermenuopen", menu_ref("loading")),
                click(MANAGER, "MenuManger", "StartMission")], AMBER, 26, label_color=(0.05, 0.05, 0.05, 1)),
    ], anchor=(1, 0.5), pivot=(1, 0.5))
    children = [
        label("Title", "SELECT MISSION", (60, 250), (500, 50), 34, "MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5)),
        carousel,
        obj("Dots", [rect((-250, -230), (200, 16))], dots, oid="levelDots"),
        button("PrevPage", "<", (-400, -230), (50, 44), [], STEEL, 30, oid="levelPrev"),
        button("NextPage", ">", (-100, -230), (50, 44), [], STEEL, 30, oid="levelNext"),
        button("LevelsBack", "BACK", (60, 50), (160, 50), [click(MANAGER, "MenuManger", "ShowMenu", menu_ref("main"))],
               anchor=(0, 0), pivot=(0, 0)),
        details,
    ]
    comps = [{"type": "LevelSelection", "fields": {
        "Buttons_Textures": elements, "Total_Chalenges": row_ids, "TotalChallengesObjects": row_objs,
        "Level_Name": ref("levelName"), "Level_Objective": ref("levelObjective"), "_Type_Text": ref("typeText"),
        "StarsMain": ref("starsMain"), "TypeFillImage": ref("typeFill")}},
        {"type": "Show_InterstitialAd", "fields": {"isFirst": True}}]
    return panel("LevelPanel", children, "levels", comps=comps, backdrop=(0.04, 0.05, 0.07, 0.75))


# ---------------------------------------------------------------- hangar

# name, description, money price, coin price, upgrade tier factor
ITEMS = {
    "drones": {"key": "DroneSelected", "carousel": "ScrollSnapRect1", "object": "DroneModel", "title": "DRONES",
               "upgrades": ["ARMOR", "FIRE RATE", "OPTICS", "MAGAZINE"],
               "items": [("SCOUT", "Light frame, 2 loadout slots", 0, 0),
                         ("HAWK", "Fast interceptor, 3 slots", 2500, 25),
                         ("RAVEN", "Night-capable, 3 slots", 6000, 50),
                         ("VIPER", "Heavy strike, 3 slots", 12000, 90),
                         ("TITAN", "Armoured gunship, 3 slots", 20000, 140),
                         ("SPECTER", "Stealth command drone, 4 slots", 35000, 220)]},
    "guns": {"key": "MiniGunSelected", "carousel": "ScrollSnapRect2", "object": "MiniGunModel", "title": "MINI-GUNS",
             "upgrades": ["DAMAGE", "FIRE RATE", "ACCURACY", "MAGAZINE"],
             "items": [("M-6 VULCAN", "Damage x1.3", 0, 0), ("M-8 HORNET", "Damage x1.6", 1500, 15),
                       ("M-12 RIPPER", "Damage x2.0", 4000, 35), ("M-16 STORM", "Damage x2.5", 8000, 60),
                       ("M-20 FURY", "Damage x2.8", 15000, 100), ("M-24 HAVOC", "Damage x3.0", 25000, 160)]},
    "missiles": {"key": "MessileSelected", "carousel": "ScrollSnapRect3", "object": "MissileModel",
                 "title": "MISSILES", "upgrades": ["WARHEAD", "RELOAD", "GUIDANCE", "MAGAZINE"],
                 "items": [("HX-1 NEEDLE", "Damage x1.3", 0, 0), ("HX-2 LANCE", "Damage x1.6", 3000, 30),
                           ("HX-3 TALON", "Damage x2.0", 9000, 70), ("HX-4 THUNDER", "Damage x2.5", 18000, 120)]},
}
ACCENTS = ["MenuAccentSteel", "MenuAccentBlue", "MenuAccentGreen", "MenuAccentRed", "MenuAccentGold",
           "MenuAccentPurple"]
CARD_W, CARD_H = 520, 470


def upgrade_cost(tier, k):
    """Coins and money of upgrade k (1..4) of the item at `tier`: dearer items upgrade dearer."""
    coins = 5 + 5 * tier + 3 * (k - 1)
    money = 600 + 500 * tier + 250 * (k - 1)
    return [coins, money]


def part(name, mesh, material, pos, scale, rot=(0, 0, 0)):
    return obj(name, [{"type": "MeshRenderer", "fields": {"mesh": mesh, "sharedMaterials": [material]}}],
               transform={"position": list(pos), "rotation": list(rot), "scale": list(scale)})


def drone_model(i, accent):
    s = 1.0 + 0.08 * i
    parts = [part("Body", "Box", "MenuDroneDark", (0, 0, 0), (0.9 * s, 0.25, 1.1 * s)),
             part("Canopy", "Sphere", accent, (0, 0.12, 0.25), (0.5, 0.25, 0.6)),
             part("Camera", "Sphere", "MenuLens", (0, -0.2, 0.45 * s), (0.25, 0.25, 0.25))]
    for n, (x, z) in enumerate([(1, 1), (-1, 1), (1, -1), (-1, -1)]):
        parts.append(part(f"Arm{n}", "Box", "MenuDroneGrey", (0.55 * x * s, 0, 0.55 * z * s), (0.12, 0.08, 1.3 * s),
                          (0, 45 * x * z, 0)))
        parts.append(part(f"Rotor{n}", "Cylinder", accent, (1.0 * x * s, 0.12, 1.0 * z * s), (0.8, 0.02, 0.8)))
        parts.append(part(f"Hub{n}", "Cylinder", "MenuDroneDark", (1.0 * x * s, 0.08, 1.0 * z * s), (0.12, 0.1, 0.12)))
    if i >= 3:
        parts.append(part("Pod", "Capsule", "MenuGunMetal", (0, -0.25, -0.1), (0.25, 0.4, 0.25), (90, 0, 0)))
    return parts


def gun_model(i, accent):
    barrels = 4 + (i // 2) * 2
    parts = [part("Housing", "Box", "MenuGunMetal", (0, 0, -0.5), (0.55, 0.5, 0.8)),
             part("Band", "Cylinder", accent, (0, 0, 0.4), (0.5, 0.06, 0.5), (90, 0, 0)),
             part("Grip", "Box", "MenuDroneDark", (0, -0.4, -0.6), (0.15, 0.4, 0.2), (20, 0, 0))]
    for b in range(barrels):
        a = 2 * math.pi * b / barrels
        parts.append(part(f"Barrel{b}", "Cylinder", "MenuDroneGrey", (0.16 * math.cos(a), 0.16 * math.sin(a), 0.5),
                          (0.07, 0.9 + 0.05 * i, 0.07), (90, 0, 0)))
    return parts


def missile_model(i, accent):
    length = 1.4 + 0.2 * i
    parts = [part("Body", "Cylinder", "MenuMissileWhite", (0, 0, 0), (0.28, length / 2, 0.28), (90, 0, 0)),
             part("Nose", "Cone", accent, (0, 0, length / 2 + 0.2), (0.28, 0.4, 0.28), (90, 0, 0)),
             part("Band", "Cylinder", accent, (0, 0, -length / 4), (0.3, 0.05, 0.3), (90, 0, 0))]
    for f in range(4):
        rot_z = 45 + 90 * f
        parts.append(part(f"Fin{f}", "Box", "MenuDroneDark", (0, 0, -length / 2 + 0.15), (0.02, 0.5, 0.35),
                          (0, 0, rot_z)))
    return parts


def upgrade_row():
    """One upgrade of an item card: its gauge, its price and the button that buys it."""
    return obj("Upgrade Row", [rect((0, 0), (480, 50)), image((0.1, 0.13, 0.17, 1), False)], [
        label("Name", "UPGRADE", (-150, 10), (170, 24), 16, "MiddleLeft"),
        obj("Bar", [rect((-150, -12), (170, 10)), image((0.2, 0.2, 0.2, 1), False)],
            [obj("Fill", [rect(size=(0, 0), stretch=True), image(AMBER, False, fill=0.0)])]),
        obj("Prices", [rect((40, 0), (150, 46))], [
            icon("CoinIcon", "IconCoin", (-60, 10), (14, 14)),
            label("Coins", "0", (-5, 10), (90, 22), 16, "MiddleLeft", GOLD),
            icon("CashIcon", "IconMoney", (-60, -12), (14, 14)),
            label("Money", "0", (-5, -12), (90, 22), 16, "MiddleLeft", CASH),
        ]),
        builders.button("Buy", "UPGRADE", (175, 0), (120, 40), [], AMBER, 16, label_color=(0.05, 0.05, 0.05, 1)),
        label("Maxed", "MAXED", (175, 0), (120, 40), 18, color=GREEN),
    ])


def item_card():
    """A card of the hangar carousel with four upgrade rows; the scene gives its texts, the names
    of its upgrades and buttons, and whether it starts locked."""
    rows = [place("Upgrade Row", f"Upgrade{k}", overrides=[
        override("", "RectTransform", {"anchoredPosition": [0, -52 - (k - 1) * 52]})]) for k in range(1, 5)]
    return obj("Item Card", [rect((0, 0), (CARD_W, CARD_H)), image(PANEL, False), {"type": "CanvasGroup"}], [
        box("Header", (0, 205), (CARD_W, 60), AMBER_DARK),
        label("Name", "ITEM", (0, 205), (CARD_W - 40, 50), 30),
        label("Index", "1 / 1", (210, 205), (80, 30), 16, color=(1, 0.9, 0.7, 1)),
        box("Spotlight", (0, 95), (CARD_W - 40, 120), (0.1, 0.13, 0.17, 1)),
        label("Kind", "ITEM", (0, 130), (CARD_W - 60, 30), 16, color=MUTED),
        label("Description", "", (0, 90), (CARD_W - 60, 40), 26, color=(0.95, 0.95, 0.95, 1)),
        label("Price", "FREE", (0, 55), (CARD_W - 60, 30), 18, color=AMBER),
        label("UpgradesCaption", "UPGRADES", (-150, -14), (200, 24), 16, "MiddleLeft", MUTED),
    ] + rows + [
        obj("Lock", [rect((0, -130), (CARD_W - 30, 210)), image((0.02, 0.03, 0.05, 0.88), True)],
            [label("Text", "LOCKED - BUY TO UPGRADE", (0, 0), (CARD_W - 60, 40), 24, color=AMBER)]),
    ])


def hangar(kind):
    spec = ITEMS[kind]
    builders = {"drones": drone_model, "guns": gun_model, "missiles": missile_model}
    models, cards, lock_refs, model_refs = [], [], [], []
    for i, (name, desc, cash, coins) in enumerate(spec["items"]):
        title = spec['title'].title().replace('-', '')
        at = f"Canvas/Hangar{title}/Carousel/Cards/Card{i}"
        changes = [override("Name", "Text", {"text": name}),
                   override("Index", "Text", {"text": f"{i + 1} / {len(spec['items'])}"}),
                   override("Kind", "Text", {"text": spec["title"][:-1] if kind != "guns" else "MINI-GUN"}),
                   override("Description", "Text", {"text": desc}),
                   override("Price", "Text", {"text": "FREE" if i == 0 else f"{cash} MONEY  OR  {coins} COINS"})]
        for k in range(1, 5):
            changes += [override(f"Upgrade{k}/Name", "Text", {"text": spec["upgrades"][k - 1]}),
                        override(f"Upgrade{k}/Buy", "Button", {"onClick": [sound()]}, name=f"Upgrade{k}Buy{title}{i}")]
        if i == 0:
            changes.append(override("Lock", active=False))
        cards.append(place("Item Card", f"Card{i}", overrides=changes))
        lock_refs.append(path(f"{at}/Lock"))
        accent = ACCENTS[i % len(ACCENTS)]
        model_id = f"{kind}{i}model"
        model_refs.append(ref(model_id))
        specs = {"type": "DroneSpecs", "fields": {
            "LoadOut": i, "ModelWorthCash": cash, "ModelWorthCoin": coins, "StoreMenu": menu_ref("store"),
            "FirstObject": i == 0, "ModelNumber": str(i), "ModelPrefName": spec["key"]}}
        for k in range(1, 5):
            row = f"{at}/Upgrade{k}"
            specs["fields"].update({f"Spec{k}Btn": path(f"{row}/Upgrade{k}Buy{title}{i}"),
                                    f"Sp{k}TxtMaxed": path(f"{row}/Maxed"), f"CoinsMoney{k}": path(f"{row}/Prices"),
                                    f"Spec{k}Bar": path(f"{row}/Bar/Fill"), f"Worth{k}": upgrade_cost(i, k),
                                    f"Coins{k}": path(f"{row}/Prices/Coins"), f"Money{k}": path(f"{row}/Prices/Money")})
        models.append(obj(f"{spec['object']}{i}", [specs, {"type": "TurningModel"}], builders[kind](i, accent),
                          oid=model_id, transform={"position": [0, 0, 0], "rotation": [15, 30, 0]}))
    stage_id = f"{kind}Stage"
    stage = obj(f"{spec['title'].title().replace('-', '')}Stage", [], [
        obj("Models", [], models, transform={"position": [-1.9, 1.9, 0], "scale": [1.1, 1.1, 1.1]})],
        active=False, oid=stage_id)

    sel_id = f"{kind}Selection"
    n = len(spec["items"])
    dots = [obj(f"Dot{j}", [rect((-(n - 1) * 10 + j * 20, 0), (12, 12)), image(MUTED, False, sprite="PageDot")])
            for j in range(n)]
    carousel = obj("Carousel", [rect((-60, -20), (CARD_W, CARD_H), anchor=(1, 0.5), pivot=(1, 0.5)),
                                image((0, 0, 0, 0.01), True),
                                {"type": "ScrollRect", "fields": {"content": ref(f"{kind}Cards"), "horizontal": True,
                                                                  "vertical": False, "inertia": False,
                                                                  "movementType": "Unrestricted"}},
                                {"type": spec["carousel"], "fields": {
                                    "prevButton": ref(f"{kind}Prev"), "nextButton": ref(f"{kind}Next"),
                                    "unselectedPage": "PageDot", "selectedPage": "PageDotOn",
                                    "pageSelectionIcons": ref(f"{kind}Dots"), "Model_Selection": ref(sel_id)}}],
                   [obj("Cards", [rect((0, 0), (CARD_W, CARD_H))], cards, oid=f"{kind}Cards")])
    tabs = []
    for j, (k2, t) in enumerate([("drones", "DRONES"), ("guns", "MINI-GUNS"), ("missiles", "MISSILES")]):
        tabs.append(button(f"Tab{t.title().replace('-', '')}", t, (60 + j * 200, -110), (190, 50),
                           [click(MANAGER, "MenuManger", "ShowMenu", menu_ref(k2))], AMBER if k2 == kind else STEEL,
                           20, anchor=(0, 1), pivot=(0, 0.5),
                           label_color=(0.05, 0.05, 0.05, 1) if k2 == kind else (1, 1, 1, 1)))
    buy_dialog = dialog(f"{spec['title'].title().replace('-', '')}BuyDialog", "UNLOCK ITEM",
                        "Pay with money or with coins.",
                        [button(f"PayMoney{spec['title'].title().replace('-', '')}", "PAY MONEY", (-140, -100), (240, 56), [], (0.2, 0.5, 0.25, 1),
                                oid=f"{kind}PayMoney"),
                         button(f"PayCoins{spec['title'].title().replace('-', '')}", "PAY COINS", (140, -100), (240, 56), [], AMBER_DARK, oid=f"{kind}PayCoins"),
                         button("Close", "X", (280, 130), (50, 50),
                                [click(MANAGER, "MenuManger", "OtherMenu", menu_ref(f"{kind}Buy"))], RED)],
                        f"{kind}Buy",
                        extra=[icon("CashIcon", "IconMoney", (-190, -30), (18, 18)),
                               label(f"BuyMoney{spec['title'].title().replace('-', '')}", "0", (-110, -30), (140, 30), 24, "MiddleLeft", CASH,
                                     oid=f"{kind}BuyMoney"),
                               icon("CoinIcon", "IconCoin", (90, -30), (18, 18)),
                               label(f"BuyCoins{spec['title'].title().replace('-', '')}", "0", (170, -30), (140, 30), 24, "MiddleLeft", GOLD,
                                     oid=f"{kind}BuyCoins")])
    children = [
    ] + tabs + [
        carousel,
        obj("Dots", [rect((-320, 40), (200, 16), anchor=(1, 0), pivot=(0.5, 0.5))], dots, oid=f"{kind}Dots"),
        button(f"Prev{spec['title'].title().replace('-', '')}", "<", (-560, 40), (60, 50), [], STEEL, 30, anchor=(1, 0), oid=f"{kind}Prev"),
        button(f"Next{spec['title'].title().replace('-', '')}", ">", (-80, 40), (60, 50), [], STEEL, 30, anchor=(1, 0), oid=f"{kind}Next"),
        obj("PriceTag", [rect((250, 235), (300, 70), anchor=(0, 0))], [
            icon("CashIcon", "IconMoney", (-110, 14), (18, 18)),
            label(f"CashPrice{spec['title'].title().replace('-', '')}", "", (0, 14), (200, 30), 24, "MiddleLeft", CASH, oid=f"{kind}CashShow"),
            icon("CoinIcon", "IconCoin", (-110, -18), (18, 18)),
            label(f"CoinPrice{spec['title'].title().replace('-', '')}", "", (0, -18), (200, 30), 24, "MiddleLeft", GOLD, oid=f"{kind}CoinShow"),
        ]),
        button(f"Unlock{spec['title'].title().replace('-', '')}", "BUY", (250, 150), (220, 58), [], AMBER, 26, anchor=(0, 0), oid=f"{kind}Unlock",
               label_color=(0.05, 0.05, 0.05, 1)),
        button(f"Done{spec['title'].title().replace('-', '')}", "DONE", (250, 150), (220, 58), [click(MANAGER, "MenuManger", "ShowMenu", menu_ref("main"))],
               GREEN, 26, anchor=(0, 0), oid=f"{kind}Done"),
        button(f"Back{spec['title'].title().replace('-', '')}", "BACK", (60, 50), (160, 50), [click(MANAGER, "MenuManger", "ShowMenu", menu_ref("main"))],
               anchor=(0, 0), pivot=(0, 0)),
        buy_dialog,
    ]
    if kind == "drones":
        slots = [obj(f"Slot{s}", [rect((-45 + s * 30, 0), (26, 26)), image(AMBER, False, sprite="IconMissile")],
                     oid=f"slot{s}") for s in range(4)]
        children.insert(1, obj("Loadout", [rect((220, -170), (300, 30), anchor=(0, 1)),
                                           {"type": "SetLoadOuts", "fields": {
                                               f"Loadout{s + 1}": ref(f"slot{s}") for s in range(4)}}],
                               [label("Caption", "LOADOUT", (-110, 0), (100, 30), 16, "MiddleLeft", MUTED)] + slots))
    selection = {"type": "ModelSelection", "id": sel_id, "fields": {
        "Model": model_refs, "LockImg": lock_refs, "UnlockButton": ref(f"{kind}Unlock"),
        "DoneButton": ref(f"{kind}Done"), "SpendMoneyButton": ref(f"{kind}PayMoney"),
        "SpendCoinsButton": ref(f"{kind}PayCoins"), "ModelPrefName": spec["key"],
        "CoinsWorthShow": ref(f"{kind}CashShow"), "CashWorthShow": ref(f"{kind}CoinShow"),
        "ItemLockedMenu": menu_ref(f"{kind}Buy"), "StoreMenu": menu_ref("store"),
        "MoneyText": ref(f"{kind}BuyMoney"), "CoinsText": ref(f"{kind}BuyCoins")}}
    ui = panel(f"Hangar{spec['title'].title().replace('-', '')}", children, kind,
               comps=[selection, {"type": "StageLink", "fields": {"stage": ref(stage_id)}}]
               + ([{"type": "Show_InterstitialAd", "fields": {"isSecond": True}}] if kind == "drones" else []),
               backdrop=(0, 0, 0, 0))
    return ui, stage


# ---------------------------------------------------------------- energy, store, popups

def energy_panel():
    return obj("EnergyPanel", [rect(size=(0, 0), stretch=True), image(SHADE, True), {"type": "Menu", "id": "energyMenu"},
                               {"type": "EnergyRefillManager", "fields": {"StoreMenu": menu_ref("store"),
                                                                          "LevelSelectionMenu": menu_ref("levels")}},
                               {"type": "ShowMediumRectangle"}],
               [box("Frame", (0, 0), (640, 420), PANEL, [
                   box("Header", (0, 180), (640, 60), AMBER_DARK),
                   label("Title", "OUT OF ENERGY", (0, 180), (600, 50), 32),
                   label("Body", "Energy refills by itself when the countdown ends.", (0, 110), (580, 40), 20,
                         color=MUTED),
                   label("EnergyCountdown", "30:00", (0, 50), (300, 70), 56, color=AMBER, oid="energyTimer2"),
                   button("RefillButton", "REFILL  -  20 COINS", (-150, -60), (280, 60),
                          [click("energy", "EnergyRefillManager", "RefillEnergy", 20)], BLUE, 20),
                   button("UnlimitedButton", "UNLIMITED  -  250 COINS", (150, -60), (280, 60),
                          [click("energy", "EnergyRefillManager", "InfiniteEnergy", 250)], AMBER_DARK, 18),
                   button("Later", "LATER", (0, -150), (200, 50),
                          [click(MANAGER, "MenuManger", "ShowMenu", menu_ref("main"))], STEEL, 20),
               ])], active=False, oid="energy")


def store_panel():
    store = dialog("StorePanel", "CURRENCY STORE",
                   "Earn money by destroying enemies and completing mission challenges; "
                   "free coins arrive every 4 hours, or watch a video for 3 coins and 300 money.",
                   [button("RewardVideoButton", "WATCH VIDEO  +3 COINS  +300", (-120, -110), (300, 54), [], BLUE, 18,
                           oid="storeRewardBtn"),
                    button("StoreClose", "OK", (170, -110), (200, 54),
                           [click(MANAGER, "MenuManger", "OtherMenu", menu_ref("store"))], AMBER,
                           label_color=(0.05, 0.05, 0.05, 1))], "store")
    # The reward button is bound by the store manager itself, so it carries no call of its own.
    store["components"].append({"type": "StoreManager", "fields": {"RewardBtn": ref("storeRewardBtn")}})
    return store


def remove_ads_panel():
    return obj("RemoveAdsPanel", [rect(size=(0, 0), stretch=True), image(SHADE, True)], [
        box("Frame", (0, 0), (600, 300), PANEL, [
            box("Header", (0, 120), (600, 60), AMBER_DARK),
            label("Title", "REMOVE ADS", (0, 120), (560, 50), 30),
            label("Body", "Removing ads costs 150 coins and 10000 money.", (0, 30), (540, 80), 22, color=MUTED),
            button("Ok", "OK", (0, -90), (200, 54), [click(MANAGER, "MenuManger", "Disable_RemoveAdsPanel")], AMBER,
                   label_color=(0.05, 0.05, 0.05, 1))])], active=False, oid="removeAdsPanel")


def popup(name, title, body, buttons, oid, comps=()):
    return obj(name, [rect(size=(0, 0), stretch=True), image(SHADE, True)] + list(comps), [
        box("Frame", (0, 0), (560, 300), PANEL, [
            box("Header", (0, 120), (560, 60), AMBER_DARK),
            label("Title", title, (0, 120), (520, 50), 30),
            label("Body", body, (0, 30), (500, 80), 22, color=MUTED)] + buttons)], active=False, oid=oid)


def loading_panel():
    """Shown for the wait before a mission loads: its bar fills over that wait (the LoadingFill
    clip, as long as the menu's mission-start delay) and the number below mirrors the fill.
    LoadingPercentage follows the menu's own load slot, which nothing fills: it only gives the
    number its "0%" at the start."""
    bar = obj("LoadingBar", [rect(size=(-6, -6), stretch=True), image(AMBER, False, fill=0.0),
                             {"type": "Animation", "fields": {"clip": "LoadingFill"}},
                             {"type": "LoadingPercentage", "fields": {"_MyText": ref("loadingPercent")}}],
              oid="loadingBar")
    return obj("LoadingPanel", [rect(size=(0, 0), stretch=True), image((0.02, 0.03, 0.05, 0.97), True),
                                {"type": "Menu", "id": "loadingMenu"},
                                {"type": "LoadingNumbers", "fields": {"loadingImg": ref("loadingBar"),
                                                                      "loadingText": ref("loadingPercent")}}], [
        label("Text", "PREPARING MISSION...", (0, 60), (800, 80), 40, color=AMBER),
        label("Hint", "Tap enemies to lock them, then fire.", (0, 0), (800, 40), 22, color=MUTED),
        box("LoadingBarFrame", (0, -70), (720, 28), (0.2, 0.23, 0.28, 1), [bar]),
        label("LoadingPercentage", "0%", (0, -125), (200, 50), 30, oid="loadingPercent")],
               active=False, oid="loading")


# ---------------------------------------------------------------- world

def world(stages):
    floor = part("Floor", "Plane", "MenuFloor", (0, 0, 0), (40, 1, 40))
    walls = [part("BackWall", "Box", "MenuWall", (0, 6, 14), (60, 12, 1)),
             part("LeftWall", "Box", "MenuWall", (-16, 6, 0), (1, 12, 40)),
             part("RightWall", "Box", "MenuWall", (16, 6, 0), (1, 12, 40))]
    for n, x in enumerate([-10, -4, 4, 10]):
        walls.append(part(f"Beam{n}", "Box", "MenuBeam", (x, 6, 13), (0.6, 12, 0.6)))
    walls += [part("Pad", "Cylinder", "MenuPad", (-1.9, 0.05, 0), (3.2, 0.05, 3.2)),
              part("PadRing", "Cylinder", "MenuAccentGold", (-1.9, 0.03, 0), (3.5, 0.03, 3.5))]
    for n, (x, z) in enumerate([(6, 6), (8, 3), (-8, 8), (10, 9)]):
        walls.append(part(f"Crate{n}", "Box", "MenuCrate", (x, 0.6, z), (1.2, 1.2, 1.2), (0, 20 * n, 0)))
    hero = obj("HeroDrone", [{"type": "TurningModel", "fields": {"degreesPerSecond": 12}}],
               drone_model(5, "MenuAccentGold"), oid="hero", active=False, transform={"position": [3.5, 2.6, 3], "rotation": [10, -30, 0],
                                                            "scale": [1.4, 1.4, 1.4]})
    return [
        obj("MainCamera", [{"type": "Camera", "fields": {"fieldOfView": 50, "backgroundColor": [0.05, 0.07, 0.1, 1]}}],
            tag="MainCamera", transform={"position": [0, 2.6, -7], "rotation": [8, 0, 0]}),
        obj("Sun", [{"type": "Light", "fields": {"lightType": "Directional", "intensity": 1.1,
                                                 "color": [1, 0.95, 0.85, 1]}}],
            transform={"rotation": [50, -30, 0]}),
        obj("Hangar", [], [floor] + walls + [hero]),
    ] + stages


def scene():
    hangars = [hangar(k) for k in ("drones", "guns", "missiles")]
    panels = [main_panel(), level_panel()] + [h[0] for h in hangars] + [energy_panel()]
    overlays = [settings_panel(), save_warning(), store_panel(), remove_ads_panel(),
                popup("RatePopup", "ENJOYING KORVESSA?", "Rate the game and help other pilots find it.",
                      [button("Rate", "RATE", (-110, -90), (180, 54), [click("rate", "PopupsScript", "RateUs")], AMBER,
                              label_color=(0.05, 0.05, 0.05, 1)),
                       button("Later", "LATER", (110, -90), (180, 54),
                              [click("rate", "PopupsScript", "DisablePopsuppanel")])], "ratePopup"),
                popup("EnergyFullPopup", "ENERGY FULL", "Your energy has been refilled.",
                      [button("Ok", "OK", (0, -90), (200, 54),
                              [click(MANAGER, "NotificationsScript", "CloseEnergyNotification")], AMBER,
                              label_color=(0.05, 0.05, 0.05, 1))], "energyPopup"),
                popup("FreeCoinsPopup", "FREE COINS", "5 coins were added to your account.",
                      [button("Ok", "OK", (0, -90), (200, 54),
                              [click(MANAGER, "NotificationsScript", "CloseCoinNotification")], AMBER,
                              label_color=(0.05, 0.05, 0.05, 1))], "coinPopup"),
                loading_panel()]
    canvas = obj("Canvas", [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {
        "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [REF_W, REF_H],
        "screenMatchMode": "Expand"}}],
                 panels + [top_bar()] + overlays)
    menus = ["loading", "main", "levels", "drones", "guns", "missiles", "energy", "store", "settings"]
    manager = obj("MenuManager", [
        {"type": "MenuManger", "fields": {
            "Menus": [menu_ref(m) for m in menus], "EnergyRefillMenu": menu_ref("energy"),
            "SoundImage": ref("soundIcon"), "MusicImg": ref("musicIcon"), "RemoveAds": ref("removeAdsBtn"),
            "RemoveAdsPanel": ref("removeAdsPanel"), "saveWarningPanel": ref("saveWarning"),
            "settingsgPanel": ref("settings")}},
        {"type": "NotificationsScript", "fields": {
            "energyRefillTimer": [ref("energyTimer"), ref("energyTimer2")], "energyRefillTimeMinutes": 30,
            "goldCoinTimeHours": 4.0, "energyNotification": ref("energyPopup"),
            "coinNotification": ref("coinPopup")}},
        {"type": "SelectionUnlockManager", "fields": {
            "droneSelection": ref("dronesSelection"), "miniGunSelection": ref("gunsSelection"),
            "missileSelection": ref("missilesSelection")}},
        {"type": "PopupsScript", "id": "rate", "fields": {"Popsuppanel": ref("ratePopup")}},
        {"type": "GPSScript"},
        {"type": "AudioSource", "fields": {"playOnAwake": False}},
        {"type": "ButtonClickSoundEffect"},
    ], oid=MANAGER)
    return {"objects": world([h[1] for h in hangars]) + [manager, canvas]}


def outputs():
    # A template file cannot place copies of its own templates, so the row the card places
    # has a file of its own.
    return {"scenes/Menu.json": json_compact(scene()),
            "templates/MenuPieces.json": json_compact({"templates": [mission_button(), item_card()]}),
            "templates/MenuUpgradeRow.json": json_compact({"templates": [upgrade_row()]})}
