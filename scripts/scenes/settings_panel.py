"""assets/templates/SettingsPanel.json: the player's settings, in a panel placed by the menu
and the level canvas, and the button that opens it, placed where each screen has room.

Each row is a setting: a - and + pair around its value (volumes, the controls' size and
opacity) or a two-way choice whose chosen button the panel paints green. The panel starts
active, tagged "PannelsToClose", as the other panels do: the language manager switches its
texts at the start and then hides it."""
from parts import (ALERT, CREAM, GREEN, ON_GREEN, button, click, image, label, obj, rect,
                   stretch, texts)

ROOT = "SettingsPanel"
TARGET = 88  # a thumb's target, canvas units (44 CSS px on a 375-px-high phone)
ROWS = (185, 60, -65, -190)  # the rows' heights in the box
LEFT, RIGHT = -300, 300  # the two columns' middles


def caption(name, english, georgian, x, y):
    return texts(name, english, georgian, (230, 44), 28, pos=(x - 165, y))


def stepper(prefix, column, y, english, georgian, operation):
    def sign(name, text, step, dx):
        return button(prefix + name, text, None, (TARGET, TARGET), (column + dx, y),
                      click(ROOT, operation, step), font_size=44, text_size=(70, 60))
    return [*caption(prefix + "Label", english, georgian, column, y),
            sign("Less", "-", -1, 15),
            label(prefix + "Value", "100%", (120, 50), 30, pos=(column + 125, y)),
            sign("More", "+", 1, 235)]


def choice(prefix, column, y, english, georgian, operation, options):
    """`options`: (name, English, Georgian or None for one caption, the argument)."""
    out = caption(prefix + "Label", english, georgian, column, y)
    for i, (name, en, ge, arg) in enumerate(options):
        out.append(button(prefix + name, en, ge, (155, TARGET), (column + 40 + 165 * i, y),
                          click(ROOT, operation, arg), font_size=26, text_size=(140, 50),
                          georgian_font=ge is None and name == "Georgian"))
    return out


def template():
    rows = [
        *stepper("Music", LEFT, ROWS[0], "Music", "musika", "MusicVolumeBy"),
        *stepper("Sound", LEFT, ROWS[1], "Sounds", "xmebi", "SoundVolumeBy"),
        *stepper("Size", LEFT, ROWS[2], "Control size", "zoma", "ControlSizeBy"),
        *stepper("Opacity", LEFT, ROWS[3], "Opacity", "xilvadoba", "ControlOpacityBy"),
        *choice("Vibration", RIGHT, ROWS[0], "Vibration", "vibracia", "SetVibration",
                [("Off", "Off", "ara", 0), ("On", "On", "ki", 1)]),
        *choice("Hand", RIGHT, ROWS[1], "Left-handed", "marcxena xeli", "SetLeftHanded",
                [("Right", "No", "ara", 0), ("Left", "Yes", "ki", 1)]),
        *choice("Stick", RIGHT, ROWS[2], "Stick", "joistiki", "SetFloatingStick",
                [("Fixed", "Fixed", "uZravi", 0), ("Floating", "Floating", "moZravi", 1)]),
        # Each language's name in its own letters, the same in both languages.
        *choice("Language", RIGHT, ROWS[3], "Language", "ena", "SetLanguage",
                [("English", "English", None, 1), ("Georgian", "qarTuli", None, 2)]),
    ]
    title = texts("Title", "Settings", "parametrebi", (600, 60), 44, ALERT, (0, 290))
    close = button("SettingsCloseButton", "Close", "daxurva", (260, TARGET), (0, -295),
                   click(ROOT, "Close"), GREEN, 32, ON_GREEN, (230, 60))
    box = obj("Box", [rect((1220, 700)), image("ui_panel", CREAM)], title + rows + [close])
    inside = ROOT + "/Box/"
    script = {"type": "SettingsPanelScript"}
    for field, name in [("musicValue", "MusicValue"), ("soundValue", "SoundValue"),
                        ("sizeValue", "SizeValue"), ("opacityValue", "OpacityValue"),
                        ("vibrationOff", "VibrationOff"), ("vibrationOn", "VibrationOn"),
                        ("rightHanded", "HandRight"), ("leftHanded", "HandLeft"),
                        ("fixedStick", "StickFixed"), ("floatingStick", "StickFloating"),
                        ("english", "LanguageEnglish"), ("georgian", "LanguageGeorgian")]:
        script[field] = inside + name
    panel = {"type": "Panel", "cancelButton": inside + "SettingsCloseButton",
             "firstFocus": inside + "MusicMore"}
    return {"object": obj(ROOT, [stretch(), image(color=[0.05, 0.03, 0.02, 0.7]), panel,
                                 script], [box], tag="PannelsToClose", active=True)}


def open_button(pos, anchor=None):
    """The button that opens the placing file's Canvas/SettingsPanel, at `pos` from `anchor`
    (default: the middle of its parent)."""
    placed = button("SettingsButton", "Settings", "parametrebi", (240, TARGET), pos,
                    click("Canvas/" + ROOT, "Open"), GREEN, 30, ON_GREEN, (220, 60))
    if anchor:
        placed["overrides"]["TextButton"]["UiRect"]["anchor"] = list(anchor)
    return placed
