"""assets/scenes/Menu.json: the main menu, laid out on the 1280 x 720 canvas of a 16:9 screen
(a wider one widens the canvas: the wallet keeps to its corner, the rest to the middle).

Panels that hold texts in both languages start active, tagged "PannelsToClose": the
language manager switches the texts it finds active at the start and then hides those
panels.
"""
from parts import (ALERT, CREAM, GOLD, GREEN, INK, RED, SAND, click, image, label, obj, rect,
                   stretch, texts)
from parts import button as framed_button
from settings_panel import open_button as settings_button


def button(name, english, georgian, size, pos, target, operation, arg=None, color=SAND,
           font_size=30, ink=INK):
    return framed_button(name, english, georgian, size, pos, click(target, operation, arg),
                         color, font_size, ink)


def boxed_panel(name, box_size, children, cancel=None, first=None, tag="PannelsToClose",
                active=None):
    """A panel over a dimmed screen with a framed cream box in the middle."""
    panel = {"type": "Panel"}
    if cancel:
        panel["cancelButton"] = "Canvas/" + name + "/Box/" + cancel
    if first:
        panel["firstFocus"] = "Canvas/" + name + "/Box/" + first
    box = obj("Box", [rect(box_size), image("ui_panel", CREAM)], children, pos=(0, 0))
    return obj(name, [stretch(),
                      {"type": "Image", "color": [0.05, 0.03, 0.02, 0.7]}, panel],
               [box], tag=tag, active=active)


def language_buttons():
    # Each language's button shows that language's own name, in both languages: one
    # untagged caption each.
    return [
        framed_button("EnglishButton", "English", None, (260, 88), (-150, -30),
                      click("Language", "SelectLanguage", 1), GREEN),
        # The Georgian button passes 2: any value other than 1 is Georgian.
        framed_button("GeorgianButton", "qarTuli", None, (260, 88), (150, -30),
                      click("Language", "SelectLanguage", 2), GREEN, georgian_font=True),
    ]


def main_screen():
    column = [
        ("PlayButton", "Play", "TamaSi", "PlayButton", GREEN),
        ("ShopButton", "Shop", "maRazia", "ShopButton", GOLD),
        ("CreditsButton", "Credits", "avtorebi", "Credits", SAND),
        ("LanguageButton", "Language", "ena", "ChangeLanguage", SAND),
        ("ExitButton", "Exit", "gasvla", "AppExit", RED),
    ]
    # Thumb-sized: 88 tall (45 pixels on a phone 375 pixels high), 8 apart.
    buttons = []
    y = 168
    for name, en, ge, op, color in column:
        size = (340, 88) if name == "PlayButton" else (300, 88)
        buttons.append(button(name, en, ge, size, (0, y), "MenuButtons", op, color=color,
                              font_size=40 if name == "PlayButton" else 30))
        y -= 96
    # A channel's name is the same in both languages, in Latin letters: one caption.
    links = [
        ("ChannelGe", "Quellaron GE", None, "OpenQuellaronGe", -320),
        ("ChannelEn", "Quellaron EN", None, "OpenQuellaronEn", 0),
        ("Stickers", "Stickers", "stikerebi", "OpenStickers", 320),
    ]
    for name, en, ge, op, x in links:
        buttons.append(button(name, en, ge, (280, 88), (x, -310), "MenuButtons", op,
                              color=CREAM, font_size=24))
    # The column is full: the settings wait in the top right corner.
    buttons.append(settings_button((-150, -70), anchor=(1, 1)))
    title = [
        label("Title", "Tenth Wave", (900, 110), 86, GOLD, (0, 300), "English"),
        label("TitleGe", "meaTe talRa", (900, 110), 80, GOLD, (0, 300), "Georgian", True),
    ]
    subtitle = texts("Subtitle", "ten waves, one boss, no retreat",
                     "aTi talRa, erTi bosi, ukan dasaxeva ar aris", (900, 40), 26,
                     CREAM, (0, 234))
    # Blocks no touches: it is the bottom of the menu and only gives its buttons the focus.
    return obj("MainScreen",
               [stretch(), {"type": "Panel", "blocksTouches": False,
                                             "firstFocus": "Canvas/MainScreen/PlayButton"}],
               title + subtitle + buttons)


def backdrop():
    def picture(name, sprite, anchor_min, anchor_max, color=(1, 1, 1, 1)):
        return obj(name, [{"type": "UiRect", "anchor": list(anchor_min),
                           "anchorMax": list(anchor_max), "size": [0, 0]},
                          {"type": "Image", "sprite": sprite, "color": list(color)}])
    return obj("Backdrop", [stretch(), {"type": "Image", "color": "#7ec8e3"}], [
        picture("Sky", "bg_sky", (0, 0), (1, 1)),
        picture("Mountains", "bg_mountains", (0, 0.12), (1, 0.75)),
        picture("Hills", "bg_hills", (0, 0), (1, 0.42)),
        # A soft shade behind the buttons, so the texts stand out from the hills.
        obj("Shade", [rect((400, 500), anchor=(0.5, 0.5)),
                      {"type": "Image", "sprite": "ui_panel", "color": [0.25, 0.16, 0.1, 0.55]}],
            pos=(0, -24)),
    ])


def libraries(name, english, size, color, y):
    """The libraries' line: their names are not words, so the Georgian line writes them in
    the English font after its Georgian words."""
    names = label(name + "GeNames", "SDL2, Box2D", (220, 50), size, color, (210, 0))
    georgian = label(name + "Ge", "agebulia:", (220, 50), size, color, (-100, y), "Georgian",
                     True)
    georgian["children"] = [names]
    return [label(name, english, (760, 50), size, color, (0, y), "English"), georgian]


def credits_panel():
    lines = [
        # Red as every panel title: gold on the cream box could hardly be read.
        ("Tenth Wave", "meaTe talRa", 44, ALERT),
        ("Game design and code: the Tenth Wave team", "dizaini da kodi: meaTe talRas gundi", 26,
         INK),
        ("Pixel art and sounds made for this game", "pikselebi da xmebi Seqmnilia am TamaSisTvis",
         26, INK),
        ("Built on SDL2 and Box2D", None, 26, INK),
        ("Thank you for playing!", "gmadlobT, rom TamaSobT!", 30, INK),
    ]
    children = []
    y = 170
    for i, (en, ge, size, color) in enumerate(lines):
        name = "Line%d" % (2 * i)  # Line0, Line2, ...: the names the lines have always had
        if ge:
            children += texts(name, en, ge, (760, 50), size, color, (0, y))
        else:
            children += libraries(name, en, size, color, y)
        y -= 62
    children.append(button("CloseButton", "Close", "daxurva", (220, 88), (0, -185),
                           "MenuButtons", "CloseAnything", "Canvas/CreditsPanel", RED, 26))
    return boxed_panel("CreditsPanel", (840, 500), children, cancel="CloseButton")


def language_panel(name, closable):
    children = texts("Question", "Choose your language", "airCie ena", (600, 60), 40, INK,
                     (0, 80))
    children += language_buttons()
    if closable:
        children.append(button("CloseButton", "Close", "daxurva", (220, 88), (0, -140),
                               "MenuButtons", "CloseAnything", "Canvas/" + name, RED, 24))
    if closable:
        return boxed_panel(name, (700, 380), children, cancel="CloseButton")
    # The first-run panel is shown by the language manager before it looks for the tagged
    # texts (so it finds the panel's own) and must not be closed with the others.
    return boxed_panel(name, (700, 320), children, tag=None, active=False)


def ad_answer_panel(name, english, georgian):
    children = texts("Message", english, georgian, (600, 60), 32, INK, (0, 50))
    children.append(button("OkButton", "OK", "kargi", (200, 88), (0, -70), "MenuButtons",
                           "CloseAnything", "Canvas/" + name, SAND, 28))
    return boxed_panel(name, (660, 260), children, cancel="OkButton")


def shop():
    inner = ["BuyConfirm", "HeavyBuyConfirm", "UpgradeConfirm", "HeavyUpgradeConfirm",
             "WatchAdPanel"]
    overrides = {
        "ShopPanel": {"active": True, "tag": "PannelsToClose",
                      "Panel": {"cancelButton": "ShopPanel/CloseButton",
                                "firstFocus": "ShopPanel/Light/BuyPanel/BuyButton"}},
        "ShopPanel/CloseButton": {"Button": {"onClick": {"target": "MenuButtons",
                                                         "operation": "ShopButtonClose"}}},
        "ShopPanel/WatchAdPanel/Box/WatchButton": {
            "Button": {"onClick": {"target": "AdsManager", "operation": "ShowRewardedAd"}}},
        "ShopPanel/WatchAdPanel": {"Panel": {"cancelButton":
                                             "ShopPanel/WatchAdPanel/Box/CloseButton"}},
    }
    for p in inner[:-1]:
        overrides["ShopPanel/" + p] = {"active": True, "tag": "PannelsToClose",
                                       "Panel": {"cancelButton": "ShopPanel/%s/Box/No" % p}}
    overrides["ShopPanel/WatchAdPanel"]["active"] = True
    overrides["ShopPanel/WatchAdPanel"]["tag"] = "PannelsToClose"
    return {"template": "ShopPanel", "overrides": overrides}


def level_select():
    return {"template": "LevelSelectPanel", "overrides": {
        "LevelSelectPanel": {"active": True, "tag": "PannelsToClose",
                             "Panel": {"cancelButton": "LevelSelectPanel/CloseButton",
                                       "firstFocus": "LevelSelectPanel/Level1/PlayButton"}},
        "LevelSelectPanel/MorePanel": {"active": True, "tag": "PannelsToClose",
                                       "Panel": {"cancelButton":
                                                 "LevelSelectPanel/MorePanel/Box/OkButton"}},
    }}


def scene():
    canvas = obj("Canvas", [{"type": "Canvas"}], [
        backdrop(),
        main_screen(),
        credits_panel(),
        language_panel("LanguagePanel", True),
        level_select(),
        shop(),
        # Over the shop and the level selection, which spend and read it.
        {"template": "MenuWallet"},
        {"template": "SettingsPanel"},
        # The answers to the shop's Watch: over the shop that asked and the wallet.
        ad_answer_panel("NoAdPanel", "No video right now. Try again later.",
                        "axla video ar aris. scade mogvianebiT."),
        ad_answer_panel("AdsLimitPanel", "No more videos for now",
                        "jerjerobiT meti video ar aris"),
        # Last: on the first run it covers everything else.
        language_panel("LanguageSelectPanel", False),
    ])
    objects = [
        obj("Main Camera", [{"type": "Camera"}]),
        canvas,
        obj("MenuButtons", [{"type": "MenuButtonsManager",
                             "levelSelection": "Canvas/LevelSelectPanel",
                             "shopPanel": "Canvas/ShopPanel",
                             "credits": "Canvas/CreditsPanel",
                             "languagePanel": "Canvas/LanguagePanel",
                             "exitButton": "Canvas/MainScreen/ExitButton"}]),
        obj("Language", [{"type": "LanguageManager",
                          "languageSelectPanel": "Canvas/LanguageSelectPanel"}]),
        obj("SaveLoad", [{"type": "SaveLoad", "noSaveNotice": "Canvas/MenuWallet/SaveNotice",
                          "restoredNotice": "Canvas/MenuWallet/RestoredNotice",
                          "lostNotice": "Canvas/MenuWallet/LostNotice"}]),
        obj("AdsManager", [{"type": "AdsManager", "adsLimitPanel": "Canvas/AdsLimitPanel",
                            "checkInternetConnection": "Canvas/NoAdPanel"}]),
        {"template": "SoundManager", "overrides": {"SoundManager": {"SoundManagerScript": {
            "Songs": [{"name": "MenuSong", "clip": "MenuSong", "volume": 0.5, "pitch": 1,
                       "Loop": True}]}}}},
    ]
    return {"objects": objects}

