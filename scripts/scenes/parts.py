"""The pieces every interface file is built of: objects, rectangles, labels, and the small
templates the panels place (written by the generator too): TextPair, a text in both
languages; TextButton, a framed button with such a caption; SignButton, one with a single
caption (a sign or a name). A placement overrides only what differs from the template.

Every text that differs by language is two objects, tagged "English" and "Georgian" (the
Georgian one in the Latin letters the `georgian` font shows as Georgian script)."""

INK = "#4e2f1d"
CREAM = "#f3e2c2"
SAND = "#e4cfa8"
GREEN = "#8fd16a"
RED = "#e98b7a"
GOLD = "#f7c948"
DARK = "#2b1d1a"
WHITE = "#ffffff"
TITLE = "#ffe9c7"  # titles over a dark screen
ALERT = "#b3261e"  # panel titles and warnings
ON_GREEN = "#1f3b12"  # the caption of a green button
ON_RED = "#4a1410"  # the caption of a red button
DIM = [0.05, 0.03, 0.02, 0.6]  # the screen behind a question
DARKER = [0.12, 0.08, 0.06, 0.92]  # the screen behind a whole-screen panel


def rect(size, anchor=(0.5, 0.5), **more):
    c = {"type": "UiRect", "anchor": list(anchor), "size": list(size)}
    c.update(more)
    return c


def stretch(inset=(0, 0)):
    """A rectangle over the whole parent, `inset` smaller (negative) or larger."""
    return {"type": "UiRect", "anchor": [0, 0], "anchorMax": [1, 1], "size": list(inset)}


def image(sprite=None, color=None, **more):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color is not None:
        c["color"] = color
    c.update(more)
    return c


def obj(name, components=None, children=None, pos=None, tag=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if components is not None:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, text, size, font_size, color=INK, pos=None, tag=None, georgian=False,
          align=None):
    c = {"type": "TextLabel", "text": text, "fontSize": font_size, "color": color}
    if georgian:
        c["font"] = "georgian"
    if align:
        c["alignment"] = align
    return obj(name, [rect(size), c], pos=pos, tag=tag)


def click(target, operation, arg=None):
    c = {"target": target, "operation": operation}
    if arg is not None:
        c["arg"] = arg
    return c


# The small templates below start their words at this size, in INK; a placement overrides
# only what differs.
WORDS_SIZE = 28
CAPTION_INSET = (-20, -12)  # a button's caption is this much smaller than the button


def words(name, tag, georgian, inset=(0, 0)):
    """A template's label, filling its parent but for `inset`, its text left to the
    placement."""
    text = {"type": "TextLabel", "text": "", "fontSize": WORDS_SIZE, "color": INK}
    if georgian:
        text["font"] = "georgian"
    return obj(name, [stretch(inset), text], tag=tag)


def wording(text, font_size, ink, align=None, georgian_font=False):
    """The overrides of a template's label."""
    changes = {"text": text}
    if font_size != WORDS_SIZE:
        changes["fontSize"] = font_size
    if ink != INK:
        changes["color"] = ink
    if align:
        changes["alignment"] = align
    if georgian_font:
        changes["font"] = "georgian"
    return {"TextLabel": changes}


def placed(template, name, pos, overrides):
    o = {"template": template, "name": name}
    if pos is not None:
        o["position"] = list(pos)
    o["overrides"] = overrides
    return o


def text_pair():
    """TextPair: a text in both languages, each filling the pair's rectangle."""
    return {"object": obj("TextPair", [rect((200, 40))], [
        words("Text", "English", False), words("TextGe", "Georgian", True)])}


def texts(name, english, georgian, size, font_size, color=INK, pos=None, align=None,
          georgian_size=None):
    """The two language versions of one text, a placed TextPair (in a list, to go beside
    other children); `georgian_size` where the Georgian words are longer."""
    return [placed("TextPair", name, pos, {
        "TextPair": {"UiRect": {"size": list(size)}},
        "TextPair/Text": wording(english, font_size, color, align),
        "TextPair/TextGe": wording(georgian, georgian_size or font_size, color, align)})]


def button_template(kind, languages):
    """A framed button, SAND, that calls nothing until placed."""
    if languages:
        captions = [words("Text", "English", False, CAPTION_INSET),
                    words("TextGe", "Georgian", True, CAPTION_INSET)]
    else:
        captions = [words("Text", None, False, CAPTION_INSET)]
    return {"object": obj(kind, [rect((200, 64)), image("ui_panel", SAND), {"type": "Button"}],
                          captions)}


def text_button():
    return button_template("TextButton", True)


def sign_button():
    return button_template("SignButton", False)


def button(name, english, georgian, size, pos, on_click=None, color=SAND, font_size=30,
           ink=INK, text_size=None, georgian_size=None, georgian_font=False, anchor=None):
    """A framed button with its caption in both languages (a placed TextButton), or with
    one untagged caption the same in both where `georgian` is None (SignButton: a sign, a
    name); the caption is CAPTION_INSET smaller than the button unless `text_size` says."""
    kind = "SignButton" if georgian is None else "TextButton"
    frame = {"UiRect": {"size": list(size)}}
    if anchor:
        frame["UiRect"]["anchor"] = list(anchor)
    if color != SAND:
        frame["Image"] = {"color": color}
    if on_click:
        frame["Button"] = {"onClick": on_click}
    inset = (text_size[0] - size[0], text_size[1] - size[1]) if text_size else CAPTION_INSET

    def caption(text, size_of_font, georgian_face=False):
        changes = wording(text, size_of_font, ink, georgian_font=georgian_face)
        if tuple(inset) != CAPTION_INSET:
            changes["UiRect"] = {"size": list(inset)}
        return changes
    overrides = {kind: frame, kind + "/Text": caption(english, font_size, georgian_font)}
    if georgian is not None:
        overrides[kind + "/TextGe"] = caption(georgian, georgian_size or font_size)
    return placed(kind, name, pos, overrides)


def dimmed(name, children, components=(), color=DIM, active=None, tag=None):
    """A panel over the whole screen, dimming what is behind it."""
    return obj(name, [stretch(), image(color=color), {"type": "Panel"}, *components],
               children, active=active, tag=tag)


def boxed(name, box_size, children, color=DIM, active=False, box_color=CREAM):
    """A dimmed panel with a framed box in the middle, which holds `children`."""
    box = obj("Box", [rect(box_size), image("ui_panel", box_color)], children, pos=(0, 0))
    return dimmed(name, [box], color=color, active=active)
