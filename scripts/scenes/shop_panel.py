"""assets/templates/ShopPanel.json: the weapon shop, a browser of light weapons beside one of
heavy weapons, and the questions they ask before spending."""
from parts import (ALERT, CREAM, DARKER, GOLD, GREEN, INK, ON_GREEN, ON_RED, RED, SAND, TITLE,
                   WHITE, boxed, button, click, dimmed, image, label, obj, rect, texts)

# Each side's browser and the operations its buttons call on it: the heavy side's names
# are its own.
SIDES = [
    {"name": "Light", "x": -300, "title": ("Light weapons", "msubuqi iaraRi"),
     "sprite": "weapon_ak47", "browser": "ShopPanel1", "list": "weapons",
     "confirm": "BuyConfirm", "upgrade": "UpgradeConfirm",
     "ops": {"left": "WeaponLeft", "right": "WeaponRight", "buy": "BuyButton",
             "upgrade": "UpgradeButton", "sureYes": "SureYes", "sureNo": "SureNo",
             "upgradeYes": "UpgradeYes", "upgradeNo": "UpgradeNo"}},
    {"name": "Heavy", "x": 300, "title": ("Heavy weapons", "mZime iaraRi"),
     "sprite": "weapon_rpg", "browser": "ShopPanel2", "list": "heavyWeapons",
     "confirm": "HeavyBuyConfirm", "upgrade": "HeavyUpgradeConfirm",
     "ops": {"left": "HeavyWeaponLeft", "right": "HeavyWeaponRight",
             "buy": "HeavyWeaponBuyButton", "upgrade": "HeavyWeaponsUpgradeButton",
             "sureYes": "HeavyWeaponSureYes", "sureNo": "HeavyWeaponSureNo",
             "upgradeYes": "HeavyWeaponUpgradeYesButton",
             "upgradeNo": "HeavyWeaponUpgradeNoButton"}},
]


def arrow(name, text, x, browser, operation):
    return button(name, text, None, (88, 100), (x, 40), click(browser, operation), SAND, 40)


def side(s):
    at = "ShopPanel/" + s["name"]
    browser = at + "/Weapon"
    ops = s["ops"]
    shop = {"type": s["browser"], s["list"]: "catalogue",
            "areYouSure": "ShopPanel/" + s["confirm"],
            "areYouSureUpgrade": "ShopPanel/" + s["upgrade"],
            "areYouSureText": "ShopPanel/%s/Box/Question" % s["confirm"],
            "georgianFont": "georgian", "englishFont": "english",
            "priceTextPanel": at + "/PricePanel", "buyPanel": at + "/BuyPanel",
            "upgradePanel": at + "/UpgradePanel", "priceText": at + "/PricePanel/PriceText",
            "levelText": at + "/LevelText", "levelPanel": at + "/LevelBadge",
            "watchAdPanel": "ShopPanel/WatchAdPanel"}
    children = texts("Title", *s["title"], (420, 50), 32, ALERT, (0, 200))
    children += [
        obj("Weapon", [rect((320, 170)), image(s["sprite"], preserveAspect=True), shop],
            pos=(0, 40)),
        arrow("Left", "<", -222, browser, ops["left"]),
        arrow("Right", ">", 222, browser, ops["right"]),
        obj("LevelBadge", [rect((150, 36)), image(color=WHITE)], pos=(-120, -75)),
        label("LevelText", "LEVEL :", (150, 36), 24, INK, (-120, -75)),
        obj("PricePanel", [rect((170, 40))], [
            obj("CoinIcon", [rect((32, 32)), image("ui_icon_coin")], pos=(-65, 0)),
            label("PriceText", "0", (120, 40), 28, INK, (15, 0))], pos=(110, -75)),
        obj("BuyPanel", [rect((220, 88))], [
            button("BuyButton", "Buy", "yidva", (220, 88), (0, 0), click(browser, ops["buy"]),
                   GREEN, 28, ON_GREEN)], pos=(0, -150)),
        obj("UpgradePanel", [rect((220, 88))], [
            button("UpgradeButton", "Upgrade", "gaumjobeseba", (220, 88), (0, 0),
                   click(browser, ops["upgrade"]), GOLD, 28, INK)],
            pos=(0, -150)),
    ]
    return obj(s["name"], [rect((560, 480)), image("ui_panel", CREAM)], children,
               pos=(s["x"], -10))


def question(name, browser, yes, no, asked):
    """A yes/no question about the weapon in view; `asked` is its text, or None where the
    browser writes it."""
    if asked:
        ask = texts("Question", *asked, (560, 90), 34, INK, (0, 50))
    else:
        # The browser writes the question with the weapon's name, up to some 750 pixels.
        ask = [label("Question", "", (820, 90), 40, INK, (0, 50))]
    return boxed(name, (880, 280), ask + [
        button("Yes", "Yes", "diax", (200, 88), (-120, -66), click(browser, yes), GREEN, 28,
               ON_GREEN),
        button("No", "No", "ara", (200, 88), (120, -66), click(browser, no), RED, 28, ON_RED),
    ])


def questions():
    upgrade = ("Do you want to upgrade it?", "gsurs gaumjobeseba ?")
    out = []
    for s in SIDES:
        browser = "ShopPanel/%s/Weapon" % s["name"]
        out.append(question(s["confirm"], browser, s["ops"]["sureYes"], s["ops"]["sureNo"],
                            None))
    for s in SIDES:
        browser = "ShopPanel/%s/Weapon" % s["name"]
        out.append(question(s["upgrade"], browser, s["ops"]["upgradeYes"],
                            s["ops"]["upgradeNo"], upgrade))
    return out


def watch_ad_panel():
    # The menu wires Watch to the ads manager, which is not part of this template.
    return boxed("WatchAdPanel", (640, 300), [
        *texts("Message", "Not enough coins", "ar gaqvs sakmarisi moneta", (580, 56), 36, ALERT,
               (0, 85)),
        *texts("Offer", "Watch a video and get 500 coins", "uyure videos da miiRe 500 moneta",
               (580, 50), 28, INK, (0, 25)),
        button("WatchButton", "Watch", "yureba", (220, 88), (-120, -88), None, GREEN, 28,
               ON_GREEN),
        button("CloseButton", "Close", "daxurva", (220, 88), (120, -88),
               click("ShopPanel/WatchAdPanel", "Hide"), RED, 28, ON_RED),
    ])


def template():
    rules = obj("Rules", [
        {"type": "WeaponShopRules", "weapons": "catalogue", "heavyWeapons": "catalogue"},
        {"type": "HeavyWeaponShopRules", "HeavyWeapons": "catalogue"}])
    # The place that opens the shop wires its Close button.
    close = button("CloseButton", "Close", "daxurva", (150, 88), (540, 300), None, RED, 24,
                   ON_RED)
    children = texts("Title", "Weapon shop", "iaraRis maRazia", (700, 64), 48, TITLE, (0, 315))
    children += [side(s) for s in SIDES] + [rules, close] + questions() + [watch_ad_panel()]
    panel = dimmed("ShopPanel", children, color=DARKER, active=False)
    return {"object": panel}
