"""The JSON layout (scripts/scenes/json_style.py), its check over files (scripts/check-json)
and the interface generator's --check (scripts/scenes/generate), on small files of their own."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts", "scenes"))

import json_style  # noqa: E402

LONG = "x" * 40


class Layout(unittest.TestCase):
    def test_each_shape_is_laid_out_as_documented(self):
        cases = [
            ("a value that fits stays on one line",
             {"name": "A", "position": [0, 1]}, '{"name": "A", "position": [0, 1]}'),
            ("an object opens with its first member and fills its lines",
             {"name": "A", "a": LONG, "b": LONG, "c": 1},
             '{"name": "A", "a": "%s",\n  "b": "%s", "c": 1}' % (LONG, LONG)),
            ("numbers pack as many to a line as fit, from the line after the bracket",
             list(range(40)),
             "[\n  " + ", ".join(map(str, range(27))) + ",\n  " +
             ", ".join(map(str, range(27, 40))) + "]"),
            ("objects in a list take a line each though two would fit",
             [{"a": LONG}, {"b": 1}, {"c": LONG}],
             '[\n  {"a": "%s"},\n  {"b": 1},\n  {"c": "%s"}]' % (LONG, LONG)),
            ("a member too long for a line breaks, hanging from where it starts",
             {"name": "A", "children": [{"name": LONG}, {"name": LONG}, {"name": LONG}]},
             '{"name": "A", "children": [\n  {"name": "%s"},\n  {"name": "%s"},\n'
             '  {"name": "%s"}]}' % (LONG, LONG, LONG)),
            ("empty containers and texts", {"a": [], "b": {}, "c": "é"},
             '{"a": [], "b": {}, "c": "é"}'),
        ]
        for what, value, text in cases:
            with self.subTest(what):
                self.assertEqual(json_style.dumps(value), text)

    def test_lines_keep_to_the_width_and_a_file_reads_back_as_written(self):
        deep = {"name": "Root", "components": [{"type": "T%d" % i, "size": [i, i * 2],
                                                "text": LONG[:i]} for i in range(30)],
                "children": [{"name": "C%d" % i, "children": [{"name": LONG, "v": [1.5] * i}]}
                             for i in range(12)]}
        for value in (deep, [deep, deep], {"objects": [deep]}):
            text = json_style.file_text(value)
            self.assertEqual(json.loads(text), value)
            self.assertEqual(json_style.file_text(json_style.loads(text)), text)
            for line in text.splitlines():
                self.assertLessEqual(len(line), json_style.WIDTH, line)

    def test_only_strict_json_is_read(self):
        cases = [
            ("a key written twice", '{"a": 1, "b": 2, "a": 3}', "written twice"),
            ("twice in a nested object", '[{"x": {"k": 1, "k": 1}}]', "written twice"),
            ("a trailing comma", '{"a": [1, 2,]}', ""),
            ("NaN", '{"a": NaN}', "NaN"),
            ("Infinity", '[-Infinity]', "Infinity"),
        ]
        for what, text, message in cases:
            with self.subTest(what):
                with self.assertRaisesRegex(ValueError, message):
                    json_style.loads(text)


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True)


class CheckJson(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def file(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def read(self, path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    def test_it_names_what_is_wrong_and_fixes_only_the_layout(self):
        check = os.path.join(ROOT, "scripts", "check-json")
        good = self.file("good.json", json_style.file_text({"a": [1, 2]}))
        spread = self.file("spread.json", '{\n  "a": [\n    1,\n    2\n  ]\n}\n')
        twice = '{"a": 1, "a": 2}\n'
        duplicate = self.file("duplicate.json", twice)
        comma = self.file("comma.json", '{"a": 1,}\n')

        self.assertEqual(run(check, good).returncode, 0)
        result = run(check, good, spread, duplicate, comma)
        self.assertEqual(result.returncode, 1)
        self.assertNotIn("good.json", result.stderr)
        self.assertIn("spread.json: not laid out", result.stderr)
        self.assertIn("duplicate.json: not strict JSON", result.stderr)
        self.assertIn("comma.json: not strict JSON", result.stderr)

        fixed = run(check, "--fix", spread, duplicate)
        self.assertEqual(fixed.returncode, 1, "a file it cannot read is still a failure")
        self.assertEqual(self.read(spread), '{"a": [1, 2]}\n')
        self.assertEqual(self.read(duplicate), twice, "what it cannot read it leaves alone")
        self.assertEqual(run(check, spread).returncode, 0)


class GenerateCheck(unittest.TestCase):
    """The generator in a copy of its folder, writing into a tree of its own."""

    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        here = os.path.join(self.root, "scripts", "scenes")
        shutil.copytree(os.path.join(ROOT, "scripts", "scenes"), here,
                        ignore=shutil.ignore_patterns("__pycache__"))
        for folder in ("scenes", "templates"):
            os.makedirs(os.path.join(self.root, "assets", folder))
        self.generate = os.path.join(here, "generate")

    def files(self):
        return {os.path.join(d, f): open(os.path.join(d, f), encoding="utf-8").read()
                for d, _, names in os.walk(os.path.join(self.root, "assets")) for f in names}

    def test_check_writes_nothing_and_names_each_stale_file(self):
        missing = run(self.generate, "--check")
        self.assertEqual(missing.returncode, 1)
        self.assertIn("assets/scenes/Menu.json", missing.stdout)
        self.assertIn("assets/templates/ShopPanel.json", missing.stdout)
        self.assertEqual(self.files(), {})

        self.assertEqual(run(self.generate).returncode, 0)
        written = self.files()
        self.assertTrue(written)
        self.assertEqual(run(self.generate, "--check").returncode, 0)

        wallet = os.path.join(self.root, "assets", "templates", "MenuWallet.json")
        with open(wallet, "a", encoding="utf-8") as f:
            f.write(" ")
        stale = run(self.generate, "--check")
        self.assertEqual(stale.returncode, 1)
        self.assertEqual(stale.stdout.splitlines(),
                         ["out of date (run scripts/scenes/generate): "
                          "assets/templates/MenuWallet.json"])
        self.assertEqual(self.files()[wallet], written[wallet] + " ")
        self.assertEqual(run(self.generate, "--nonsense").returncode, 2)


if __name__ == "__main__":
    unittest.main()
