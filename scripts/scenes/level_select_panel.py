"""assets/templates/LevelSelectPanel.json: the four levels side by side, each with the
khinkali it takes to open and its Play button."""
from parts import (ALERT, CREAM, DARKER, GREEN, INK, ON_GREEN, ON_RED, RED, SAND, TITLE, boxed,
                   button, click, dimmed, image, label, obj, rect, texts)

# Khinkali needed, and the note under each level, in its order.
LEVELS = [
    (0, "Green hills", "mwvane gorakebi"),
    (50, "An old town", "Zveli qalaqi"),
    (150, "Mountains at dusk", "mTebi dabindebisas"),
    (300, "A city at night", "Rameuli qalaqi"),
]


def locked(number, price):
    """What stands for the Play button while the level is shut: a padlock and the khinkali
    it takes; pressed, it says to collect more."""
    return obj("Locked", [rect((200, 88))], [
        button("LockedButton", str(price), None, (200, 88), (0, 0),
               click("LevelSelectPanel", "SelectLevel", number), SAND, 28, INK),
        obj("LockIcon", [rect((32, 32)), image("ui_icon_lock", preserveAspect=True)],
            pos=(-62, 0)),
        obj("KhinkaliIcon", [rect((32, 32)), image("ui_icon_khinkali", preserveAspect=True)],
            pos=(62, 0)),
    ], pos=(0, -68))


def level(number, price, note):
    return obj("Level%d" % number, [rect((280, 320)), image("ui_panel", CREAM)], [
        # Shown once the level has been finished.
        obj("DoneMark", [rect((40, 40)), image("ui_icon_done", preserveAspect=True)],
            pos=(110, 125)),
        *texts("Name", "Level %d" % number, "done %d" % number, (220, 50), 34, ALERT, (0, 70)),
        obj("KhinkaliIcon", [rect((36, 36)), image("ui_icon_khinkali")], pos=(-80, 0)),
        label("PriceText", "0 / %d" % price, (170, 44), 28, INK, (20, 0)),
        button("PlayButton", "Play", "TamaSi", (200, 88), (0, -68),
               click("LevelSelectPanel", "SelectLevel", number), GREEN, 28, ON_GREEN),
        locked(number, price),
        *texts("Note", *note, (266, 30), 24, INK, (0, -136)),
    ], pos=(-444 + 296 * (number - 1), 0))


def template():
    selection = {"type": "LevelSelection", "panel": "LevelSelectPanel",
                 "morePanel": "LevelSelectPanel/MorePanel",
                 "levelPrices": [price for price, _, _ in LEVELS],
                 "levelPriceTexts": ["LevelSelectPanel/Level%d/PriceText" % (i + 1)
                                     for i in range(len(LEVELS))],
                 "levelPlayButtons": ["LevelSelectPanel/Level%d/PlayButton" % (i + 1)
                                      for i in range(len(LEVELS))],
                 "levelLocks": ["LevelSelectPanel/Level%d/Locked" % (i + 1)
                                for i in range(len(LEVELS))],
                 "levelDoneMarks": ["LevelSelectPanel/Level%d/DoneMark" % (i + 1)
                                    for i in range(len(LEVELS))]}
    more = boxed("MorePanel", (600, 260), [
        *texts("Message", "Collect more khinkali", "Seagrove meti xinkali", (560, 60), 36, ALERT,
               (0, 50)),
        button("OkButton", "OK", "kargi", (200, 88), (0, -70),
               click("LevelSelectPanel/MorePanel", "Hide"), GREEN, 28, ON_GREEN),
    ])
    children = texts("Title", "Choose a level", "airCie done", (700, 64), 48, TITLE, (0, 250))
    children += [level(i + 1, price, (en, ge)) for i, (price, en, ge) in enumerate(LEVELS)]
    children += [
        button("CloseButton", "Close", "daxurva", (150, 88), (540, 300),
               click("LevelSelectPanel", "ClosePanel"), RED, 24, ON_RED),
        more,
    ]
    return {"object": dimmed("LevelSelectPanel", children, [selection], DARKER, active=False)}
