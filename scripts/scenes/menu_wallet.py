"""assets/templates/MenuWallet.json: the khinkali and coins in the menu's top left corner,
and the notices about the save file under them."""
from parts import TITLE, image, label, obj, rect, texts

NOTICES = [
    ("SaveNotice", "Progress will not be kept: saves cannot be written",
     "progresi ar Seinaxeba: Senaxva SeuZlebelia"),
    ("RestoredNotice", "Progress was restored from a backup",
     "progresi aRdgenilia sarezervo aslidan"),
    ("LostNotice", "Saved progress could not be restored", "Senaxuli progresi ver aRdga"),
]


def count(name, sprite, y):
    return [obj(name + "Icon", [rect((44, 44)), image(sprite)], pos=(-110, y)),
            label(name + "Text", "0", (170, 44), 32, TITLE, (10, y), align="left")]


def notice(name, english, georgian):
    # One place under the wallet: the save manager shows at most one of them.
    return obj(name, [rect((600, 44)), image(color=[0.3, 0.05, 0.03, 0.85])],
               texts("Text", english, georgian, (580, 40), 24, TITLE, (0, 0)), pos=(240, -94),
               active=False)


def template():
    wallet = {"type": "ScoreMenu", "khinkaliText": "MenuWallet/KhinkaliText",
              "coinText": "MenuWallet/CoinText"}
    children = count("Khinkali", "ui_icon_khinkali", 18) + count("Coin", "ui_icon_coin", -32)
    children += [notice(*n) for n in NOTICES]
    return {"object": obj("MenuWallet", [rect((260, 110), (0, 1)), wallet], children,
                          pos=(150, -75))}
