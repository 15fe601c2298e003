"""assets/templates/InventoryPanel.json: the hero's bought weapons between waves, light and
heavy, to take one up (placed by the level canvas)."""
from parts import (ALERT, CREAM, GREEN, INK, ON_GREEN, ON_RED, RED, SAND, WHITE, boxed, button,
                   click, dimmed, image, label, obj, rect, texts)

SIDES = [
    ("Light", -215, ("Light weapons", "msubuqi iaraRi"), "weapon_pistol",
     {"type": "InventoryPanel1", "weapons": "catalogue", "weaponCounter": 2}),
    ("Heavy", 215, ("Heavy weapons", "mZime iaraRi"), "weapon_rpg",
     {"type": "InventoryPanel2", "Heavyweapons": "catalogue"}),
]


def side(name, x, title, sprite, browser):
    at = "InventoryPanel/Box/" + name
    weapon = at + "/Weapon"
    browser = dict(browser, iyidePanel="InventoryPanel/NotBoughtPanel",
                   inventoryPanel="InventoryPanel", levelText=at + "/LevelText",
                   levelPanel=at + "/LevelBadge")
    return obj(name, [rect((400, 360))], [
        *texts("Title", *title, (300, 44), 28, ALERT, (0, 150)),
        obj("Weapon", [rect((260, 140)), image(sprite, preserveAspect=True), browser],
            pos=(0, 20)),
        button("Left", "<", None, (88, 96), (-175, 20), click(weapon, "WeaponLeft"), SAND, 36),
        button("Right", ">", None, (88, 96), (175, 20), click(weapon, "WeaponRight"), SAND, 36),
        obj("LevelBadge", [rect((150, 34)), image(color=WHITE)], pos=(0, -75)),
        label("LevelText", "LEVEL :", (150, 34), 24, INK, (0, -75)),
        button("SelectButton", "Select", "arCeva", (200, 88), (0, -140),
               click(weapon, "SelectButtonWeapon"), GREEN, 28, ON_GREEN),
    ], pos=(x, -20))


def template():
    rules = obj("Rules", [
        {"type": "WeaponInventoryRules", "weapons": "catalogue", "heavyWeapons": "catalogue"},
        {"type": "HeavyWeaponInventoryRules", "Heavyweapons": "catalogue"}])
    box = obj("Box", [rect((900, 520)), image("ui_panel", CREAM)], [
        *texts("Title", "Inventory", "inventari", (600, 60), 44, ALERT, (0, 220)),
        *[side(*s) for s in SIDES],
        rules,
        button("CloseButton", "Close", "daxurva", (150, 88), (365, 210),
               click("InventoryPanel", "Hide"), RED, 24, ON_RED),
    ], pos=(0, 0))
    not_bought = boxed("NotBoughtPanel", (600, 240), [
        *texts("Message", "Buy this weapon in the shop first", "jer iyide es iaraRi maRaziaSi",
               (560, 60), 30, ALERT, (0, 45)),
        button("OkButton", "OK", "kargi", (200, 88), (0, -60),
               click("InventoryPanel/NotBoughtPanel", "Hide"), GREEN, 28, ON_GREEN),
    ])
    return {"object": dimmed("InventoryPanel", [box, not_bought], active=False)}
