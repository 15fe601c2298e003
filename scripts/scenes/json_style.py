"""The one layout of the game's JSON files (scripts/check-json checks every file under assets/
against it): two-space steps, and a line holds what fits in its width.

A value that fits where it starts is written on one line. One that does not opens its bracket
there and goes on filling lines: an object's first member beside its brace, then as many
members as fit on each line; a list's items from the next line, numbers and texts packed as
many to a line as fit, objects one to a line. Members and items that do not fit on a line of
their own are broken the same way, hanging from where they start; closing brackets end the
last line of what they close. The layout is a function of the value alone, so writing a
file that was read gives the same text back."""
import json

WIDTH = 100
STEP = 2


def _inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _column_after(start, text):
    return len(text) - text.rfind("\n") - 1 if "\n" in text else start + len(text)


def _emit(value, line_indent, column, tail):
    """`value` written from `column` on a line indented by `line_indent`, with `tail`
    characters (commas, closing brackets) still to come after it on its last line."""
    one = _inline(value)
    if not isinstance(value, (dict, list)) or not value or column + len(one) + tail <= WIDTH:
        return one
    is_dict = isinstance(value, dict)
    items = ([(json.dumps(k, ensure_ascii=False) + ": ", v) for k, v in value.items()]
             if is_dict else [("", v) for v in value])
    inner = line_indent + STEP
    out = "{" if is_dict else "["
    col = column + 1
    row = line_indent  # the indent of the line being filled
    used = False  # whether the line being filled holds a member of this value already
    for i, (prefix, item) in enumerate(items):
        after = 1 + tail if i == len(items) - 1 else 1
        text = prefix + _inline(item)
        # A list's first item and the objects in a list start lines of their own.
        may_join = is_dict or (i > 0 and not isinstance(item, dict))
        sep = " " if used else ""
        if may_join and col + len(sep) + len(text) + after <= WIDTH:
            out += sep + text
            col += len(sep) + len(text)
        elif inner + len(text) + after <= WIDTH or not isinstance(item, (dict, list)):
            out += "\n" + " " * inner + text
            col, row = inner + len(text), inner
        else:
            if may_join and col + len(sep) + len(prefix) + 1 + after <= WIDTH:
                out += sep
                col += len(sep)
            else:
                out += "\n" + " " * inner
                col, row = inner, inner
            written = prefix + _emit(item, row, col + len(prefix), after)
            out += written
            if "\n" in written:
                row = inner
            col = _column_after(col, written)
        used = True
        if i < len(items) - 1:
            out += ","
            col += 1
    return out + ("}" if is_dict else "]")


def dumps(value):
    """The text of a file holding `value`, without its final newline."""
    return _emit(value, 0, 0, 0)


def file_text(value):
    return dumps(value) + "\n"


def _refuse_constant(name):
    raise ValueError("not JSON: " + name)


def _object_without_duplicates(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise ValueError("the key %s is written twice in one object" % json.dumps(key))
        seen[key] = value
    return seen


def loads(text):
    """Strict JSON: no duplicate keys, no NaN or Infinity (trailing commas and comments are
    errors of the parser itself). Raises ValueError naming the fault."""
    return json.loads(text, object_pairs_hook=_object_without_duplicates,
                      parse_constant=_refuse_constant)
