"""Writes JSON the way the hand-kept scene and template files are laid out: two-space
indents, and any object or list that fits on its line written on one line."""
import json

WIDTH = 100


def _inline(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dumps(value, indent=0, key_prefix=""):
    pad = " " * indent
    one = _inline(value)
    if not isinstance(value, (dict, list)) or len(pad) + len(key_prefix) + len(one) <= WIDTH:
        return one
    inner = " " * (indent + 2)
    if isinstance(value, dict):
        if not value:
            return "{}"
        parts = []
        for k, v in value.items():
            prefix = json.dumps(k, ensure_ascii=False) + ": "
            parts.append(inner + prefix + dumps(v, indent + 2, prefix))
        return "{\n" + ",\n".join(parts) + "\n" + pad + "}"
    if not value:
        return "[]"
    parts = [inner + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(parts) + "\n" + pad + "]"
