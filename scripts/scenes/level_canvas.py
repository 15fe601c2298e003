"""assets/templates/LevelCanvas.json: a level's interface, placed by every level: the
on-screen controls, the health and the counts, the notices at the top, and the panels of
the tutorial, the inventory, the level's end, the pause, the knock-out and the videos.

The panels start active, tagged "PannelsToClose": the language manager switches the texts
it finds active at the start and then hides them."""
from level_select_panel import LEVELS
from parts import (ALERT, CREAM, DARK, DIM, GOLD, GREEN, INK, ON_GREEN, ON_RED, RED, SAND,
                   button, click, image, label, obj, rect, stretch, texts)
from settings_panel import open_button as settings_button

PALE_RED = "#e0b07a"
GREEN_INK = "#2e6b1a"  # good news on the cream box
COIN = "#ffd23f"
CLOSE = "PannelsToClose"
TOP = (0.5, 1)  # the notices hang from the top edge


def control(name, pos, anchor, size, sprite, press, active=None):
    return obj(name, [rect(size, anchor, hideWithGamepad=True), image(sprite), press],
               pos=pos, active=active)


def joystick(name, pos, anchor, active=None, area=None):
    stick = {"type": "Joystick", "knob": "Canvas/Controllers/%s/Knob" % name,
             "handleRange": 96.0, "deadZone": 0.15}
    if area:
        stick["floatingArea"] = area
    o = control(name, pos, anchor, (240, 240), "ui_joystick_base", stick, active)
    o["children"] = [obj("Knob", [rect((108.0, 108.0)), image("ui_joystick_knob")])]
    return o


def held(target, down, up):
    """A button that acts while it is held down."""
    return {"type": "Button", "onPress": click(target, down), "onRelease": click(target, up)}


# Where a thumb takes the floating movement stick: the lower left of the screen, below the
# counters (mirrored with the controls for the left hand).
STICK_AREA = "Canvas/StickArea"


def stick_area():
    return obj("StickArea", [{"type": "UiRect", "anchor": [0, 0], "anchorMax": [0.45, 0.75],
                              "size": [0, 0]}])


def controllers():
    fire = held("Hero/Arm", "PlayerAimTouch", "PlayerAimTouchDone")
    # The pause button is no control the settings move: it keeps its corner.
    moved = ["MoveJoystick", "AimJoystick", "ShootButton", "ShootButtonLeft", "JumpButton",
             "SlideButton"]
    layout = {"type": "ControlLayout",
              "controls": ["Canvas/Controllers/" + name for name in moved],
              "moveJoystick": "Canvas/Controllers/MoveJoystick", "stickArea": STICK_AREA}
    return obj("Controllers", [layout], children=[
        joystick("MoveJoystick", (180, 170), (0, 0), area=STICK_AREA),
        joystick("AimJoystick", (-170, 170), (1, 0), active=False),
        control("ShootButton", (-140, 140), (1, 0), (160, 160), "ui_button_fire", fire),
        control("ShootButtonLeft", (160, 400), (0, 0), (140, 140), "ui_button_fire", fire,
                active=False),
        control("JumpButton", (-360, 90), (1, 0), (120, 120), "ui_button_jump",
                held("Hero", "PlayerJumpTouch", "StopInputJump")),
        control("SlideButton", (-110, 360), (1, 0), (110, 110), "ui_button_slide",
                held("Hero", "PlayerSlideTouch", "stopSlidinTouch")),
        control("PauseButton", (-60, -60), (1, 1), (88, 88), "ui_button_pause",
                {"type": "Button", "onClick": click("GameplayButtons", "PauseGame")}),
    ])


def corner(size):
    """A rectangle by the top left corner."""
    return rect(size, (0, 1), pivot=[0, 1])


def hud():
    def count(name, color, y, icon, sprite):
        return obj(name, [corner((120, 36)), {"type": "TextLabel", "text": "0", "fontSize": 30,
                                              "color": color, "alignment": "left"}],
                   [obj(icon, [rect((32, 32)), image(sprite, preserveAspect=True)],
                        pos=(-84, 0))], pos=(64, y))
    bar = {"type": "Slider", "value": 100, "maxValue": 100, "fill": "Canvas/HUD/HealthBar/Fill"}
    return obj("HUD", children=[
        obj("HeartIcon", [corner((40, 40)), image("ui_icon_heart", preserveAspect=True)],
            pos=(16, -14)),
        obj("HealthBar", [corner((210, 28)), image(color=DARK), bar],
            [obj("Fill", [stretch((-6, -6)), image(color="#4caf50")])], pos=(64, -20)),
        count("CoinCount", COIN, -58, "CoinIcon", "ui_icon_coin"),
        count("KhinkaliCount", CREAM, -96, "KhinkaliIcon", "ui_icon_khinkali"),
    ])


def notice(name, pos, size, children):
    """A notice in a nine-sliced box at the top of the screen that lets touches through."""
    return obj(name, [rect(size, TOP, pivot=[0.5, 1]), image("ui_panel", CREAM),
                      {"type": "Panel", "blocksTouches": False}],
               children, pos=pos, tag=CLOSE, active=True)


def framed_panel(name, box_size, children, panel=None, more=()):
    """A dimmed panel with a nine-sliced box in the middle, which holds `children`."""
    box = obj("Box", [rect(box_size), image("ui_panel", CREAM)], children)
    return obj(name, [stretch(), image(color=DIM), dict({"type": "Panel"}, **(panel or {})),
                      *more], [box], tag=CLOSE, active=True)


def inside(panel, name):
    return "Canvas/%s/Box/%s" % (panel, name)


def earnings(prefix):
    """The khinkali and coins a run earned, shown at its end."""
    out = []
    for what, sprite, x in (("Khinkali", "ui_icon_khinkali", -90), ("Coin", "ui_icon_coin", 150)):
        text = label(prefix + what + "Text", "+ 0", (150, 44), 34, INK, (x, -32))
        text["children"] = [obj(prefix + what + "Icon", [
            rect((38, 38)), image(sprite, preserveAspect=True)], pos=(-95, 0))]
        out.append(text)
    return out


def action(name, english, georgian, size, pos, operation, color, ink, font_size, text_size,
           georgian_size=None, arg=None):
    """A button of the game's panels, calling the gameplay buttons' `operation`."""
    return button(name, english, georgian, size, pos, click("GameplayButtons", operation, arg),
                  color, font_size, ink, text_size, georgian_size)


def tutorial():
    lines = [
        ("Move", "Move with the stick at the bottom left.",
         "imoZrave marcxena qveda joistikiT."),
        ("Jump", "Jump with the arrow button; tap it again in the air.",
         "xti isris RilakiT; haerSi kidev erTxel daaWire."),
        ("Slide", "Slide under danger with the slide button.",
         "saSiSroebas qveS gasriale srialis RilakiT."),
        ("Fire", "Hold the fire button: you aim at the nearest enemy.",
         "daaWire srolis Rilaks: umizneb uaxloes mters."),
        ("House", "Walk into the house to keep khinkali: they open levels.",
         "Sedi saxlSi da Seinaxe xinkali: is axal doneebs xsnis."),
        ("Inventory", "Between waves, the house opens your inventory.",
         "talRebs Soris saxli inventars gixsnis."),
        ("KhinkaliLost", "Khinkali you carry are lost if you are knocked out.",
         "nokautisas Tan wamoRebuli xinkali ikargeba."),
        ("Goal", "Survive ten waves and beat the boss!", "gadaurCi aT talRas da daamarcxe bosi!"),
    ]
    children = texts("TutorialTitle", "How to play", "rogor viTamaSoT", (760, 60), 46, ALERT,
                     (0, 190), georgian_size=33)
    for i, (name, en, ge) in enumerate(lines):
        children += texts("Tutorial" + name, en, ge, (740, 34), 25, INK, (0, 140 - 34 * i))
    children.append(action("TutorialCloseButton", "Let's go!", "wavediT!", (240, 88), (0, -172),
                           "CloseAnyPanel", GREEN, ON_GREEN, 30, (216, 72),
                           arg="Canvas/TutorialPanel"))
    return framed_panel("TutorialPanel", (820, 500), children,
                        {"cancelButton": inside("TutorialPanel", "TutorialCloseButton")})


def level_complete():
    box = inside("LevelCompletePanel", "")
    offer = {"type": "NextLevelOffer", "nextLevelButton": box + "NextLevelButton",
             "openedLine": box + "LevelOpened",
             "openedText": box + "LevelOpened/Text",
             "openedTextGe": box + "LevelOpened/TextGe",
             "levelPrices": [price for price, _, _ in LEVELS]}
    # The offer writes the line's words with the number of the level opened.
    [opened] = texts("LevelOpened", "Level 2 is open!", "done 2 gaixsna!", (600, 40), 30,
                     GREEN_INK, (0, -45))
    return framed_panel("LevelCompletePanel", (840, 480), [
        *texts("LevelCompleteTitle", "Level complete!", "done gavlilia!", (600, 64), 50, ALERT,
               (0, 170)),
        *texts("LevelCompleteText", "Ten waves and the boss are beaten.",
               "aTive talRa da bosi damarcxebulia.", (600, 40), 28, INK, (0, 95)),
        *[dict(e, position=[e["position"][0], e["position"][1] + 60]) for e in
          earnings("LevelComplete")],
        opened,
        action("PlayAgainButton", "Play again", "Tavidan TamaSi", (250, 88), (-270, -160),
               "RestartGame", GREEN, ON_GREEN, 30, (230, 72), 24),
        button("NextLevelButton", "Next level", "Semdegi done", (250, 88), (0, -160),
               click("Canvas/LevelCompletePanel", "NextLevel"), GREEN, 30, ON_GREEN, (230, 72),
               24),
        action("CompleteMainMenuButton", "Main menu", "mTavari meniu", (250, 88), (270, -160),
               "MainMenu", SAND, INK, 28, (230, 72), 24),
    ], more=[offer])


def pause_menu():
    pause = framed_panel("PauseMenu", (520, 480), [
        *texts("PauseTitle", "Paused", "pauza", (460, 64), 50, ALERT, (0, 160)),
        action("ResumeButton", "Resume", "gagrZeleba", (300, 88), (0, 65), "ResumeGame", GREEN,
               ON_GREEN, 30, (276, 72)),
        action("RestartButton", "Restart", "Tavidan", (300, 88), (0, -33), "RestartGame", SAND,
               INK, 28, (276, 72)),
        action("MainMenuButton", "Main menu", "mTavari meniu", (300, 88), (0, -131), "MainMenu",
               RED, ON_RED, 28, (276, 72), 24),
    ], {"cancelButton": inside("PauseMenu", "ResumeButton")})
    # Below the box, which is full.
    pause["children"].append(settings_button((0, -295)))
    return pause


def die_panel():
    revive = inside("DiePanel", "ReviveButton")
    # Wide enough for the Georgian sentence with a margin, and for three buttons whose
    # captions keep a size near the English ones.
    return framed_panel("DiePanel", (920, 400), [
        *texts("DieTitle", "You were knocked out", "nokauti!", (580, 60), 44, ALERT, (0, 110)),
        *texts("DieText", "Watch a video to fight on, or start the waves again.",
               "uyure videos da gaagrZele brZola, an daiwye Tavidan.", (800, 40), 26, INK,
               (0, 30)),
        *earnings("Die"),
        action("TryAgainButton", "Try again", "kidev scade", (260, 88), (0, -115), "RestartGame",
               GREEN, ON_GREEN, 30, (240, 72)),
        action("ReviveButton", "Revive", "gacocxleba", (260, 88), (-285, -115), "ReviveButton",
               GREEN, ON_GREEN, 28, (240, 72)),
        action("DieMainMenuButton", "Main menu", "mTavari meniu", (260, 88), (285, -115),
               "MainMenu", RED, ON_RED, 28, (240, 72), 24),
    ], {"firstFocus": revive}, [{"type": "ReviveOffer", "reviveButton": revive}])


def ad_panel():
    # Each level wires Watch to its ads manager.
    return framed_panel("AdPanel", (620, 380), [
        *texts("AdTitle", "Back into the fight?", "brZolas ubrundebi?", (580, 60), 44, ALERT,
               (0, 100)),
        *texts("AdText", "Watch a short video to be revived.", "uyure mokle videos da gacocxldi.",
               (580, 40), 26, INK, (0, 25)),
        action("AdCloseButton", "No, thanks", "ara, madloba", (250, 88), (150, -100),
               "AdPanelClose", PALE_RED, ON_GREEN, 30, (230, 72)),
        button("WatchAdButton", "Watch", "yureba", (250, 88), (-150, -100), None, GREEN, 28,
               ON_GREEN, (230, 72)),
    ], {"cancelButton": inside("AdPanel", "AdCloseButton"),
        "firstFocus": inside("AdPanel", "WatchAdButton")})


def video_answer(name, title, text, title_size=38, georgian_title_size=None):
    """The answer to a video that cannot be shown, closed with OK."""
    box = obj("Box", [rect((660, 290)), image(color=CREAM)], [
        *texts(name + "Title", *title, (620, 56), title_size, ALERT, (0, 80),
               georgian_size=georgian_title_size),
        *texts(name + "Text", *text, (620, 40), 24, INK, (0, 10)),
        action(name + "CloseButton", "OK", "kargi", (220, 88), (0, -82), "CloseAnyPanel",
               PALE_RED, ON_GREEN, 30, (200, 72), arg="Canvas/" + name),
    ])
    return obj(name, [stretch(), image(color=DIM), {"type": "Panel"}], [box], tag=CLOSE,
               active=True)


def template():
    # Over the bottom edge; the house shows it between waves.
    inventory_button = button("InventoryButton", "Inventory", "inventari", (260, 88), (0, 150),
                              None, GOLD, 30, INK, (236, 72), anchor=(0.5, 0))
    inventory_button.update(tag=CLOSE, active=True)
    inventory = {"template": "InventoryPanel", "overrides": {
        "InventoryPanel": {"active": True, "tag": CLOSE,
                           "Panel": {"cancelButton": "InventoryPanel/Box/CloseButton"}},
        "InventoryPanel/NotBoughtPanel": {
            "active": True, "tag": CLOSE,
            "Panel": {"cancelButton": "InventoryPanel/NotBoughtPanel/Box/OkButton"}}}}
    children = [
        stick_area(),
        controllers(),
        inventory_button,
        hud(),
        notice("CooldownPanel", (0, -14), (400, 88), [
            *texts("CooldownTitle", "Next wave in", "Semdegi talRa", (260, 60), 30, INK,
                   (-50, 0), georgian_size=27),
            label("CountDownText", "10", (100, 60), 46, ALERT, (130, 0))]),
        # Below the wave banner, which stands in the world under the notices at the top
        # (two lines of "Wave 10 / FINAL ROUND" reach 245 px down).
        notice("BossPanel", (0, -256), (560, 96),
               texts("BossText", "The boss is coming!", "bosi modis!", (520, 70), 42, ALERT)),
        notice("ReminderPanel", (0, -14), (700, 112), [
            *texts("ReminderTitle", "All waves beaten!", "yvela talRa daZleulia!", (660, 44), 34,
                   INK, (0, 20), georgian_size=26),
            *texts("ReminderText", "Walk into the house to finish the level",
                   "Sedi saxlSi, rom done daasrulo", (660, 36), 26, INK, (0, -22))]),
        # Low in the middle, above the jump button and the inventory button, clear of the
        # banners and notices at the top.
        obj("KhinkaliReminder", [rect((660, 60), (0.5, 0), pivot=[0.5, 0]),
                                 image(color=[0.17, 0.11, 0.1, 0.85]),
                                 {"type": "Panel", "blocksTouches": False}],
            texts("KhinkaliReminderText", "Take the khinkali into the house to keep them!",
                  "Seitane xinkali saxlSi, rom Seinaxo!", (640, 48), 26, COIN),
            pos=(0, 200), tag=CLOSE, active=True),
        {"template": "HousePointer"},
        tutorial(),
        inventory,
        level_complete(),
        pause_menu(),
        {"template": "SettingsPanel"},
        die_panel(),
        ad_panel(),
        video_answer("AdsLimitPanel", ("No more videos", "videoebi amoiwura"),
                     ("You have used this level's videos.", "am donis videoebi ukve gamoiyene."),
                     georgian_title_size=31),
        video_answer("NoAdPanel", ("No video right now", "axla video ar aris"),
                     ("Check your internet connection and try again.",
                      "Seamowme internet kavSiri da scade Tavidan.")),
    ]
    return {"object": obj("Canvas", [{"type": "Canvas"}], children)}
